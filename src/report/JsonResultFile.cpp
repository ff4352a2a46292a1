/*
 * Builds the JSON result document of a run with nlohmann's ordered_json, so keys come out in the
 * order written here. The order is schema and program, file name, fatal flag, the model as read,
 * the results or null, and last the messages. Each model and result block has its own builder.
 * ResultsJson assembles them either whole or by requested key. JsonResultText serialises the tree,
 * and WriteBatchJson writes it to the current directory under the data file's base name, replacing
 * any earlier file and reporting a failed write as a message.
 */
#include "report/JsonResultFile.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "base/CodePage.h"
#include "base/LocalNames.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "calc/FiniteElementModes.h"
#include "calc/ModifiedLifeFactor.h"
#include "calc/StationGrid.h"
#include "calc/TorsionalVibration.h"
#include "config/ConfigFile.h"
#include "messages/FileChecks.h"
#include "messages/MessageKinds.h"
#include "messages/Messages.h"
#include "report/ErrorReport.h"
#include "report/JsonResultTree.h"
#include "report/ResultTables.h"

namespace zod9 {

namespace {

using Json = nlohmann::ordered_json;

// Numbers leave as doubles, which JSON readers take at full precision; a
// value that is no number (never expected) becomes null rather than text
// no reader accepts.
Json Num(Real v) {
  const double d = static_cast<double>(v);
  // std::isfinite rejects infinities as well as NaN, so both become null.
  return std::isfinite(d) ? Json(d) : Json(nullptr);
}

// Model texts are code page 850.
Json Text(const std::string& text) {
  return Cp850ToUtf8(text);
}

// Support 1 gives "A" and 5 gives "E".
std::string SupportLetter(int k) {
  return std::string(1, static_cast<char>('A' + k - 1));
}

// Counts the supports that carry reactions. A clamp (kind 1) gives 0. Kinds 4 to 6 give Kind - 1,
// so kind 5 gives 4 (supports A to D). Any other kind gives 2.
int SupportCount(const TSupportSet& s) {
  if (s.Kind == 1) return 0;
  return s.Kind >= 4 && s.Kind <= 6 ? s.Kind - 1 : 2;
}

// ----- the model -----

Json TitleJson(const TTitleBlock& t) {
  return {{"drawing_name", Text(t.drawingName)},
          {"drawing_name_2", Text(t.drawingName2)},
          {"drawing_number", Text(t.drawingNumber)},
          {"header_line", Text(t.headerLine)},
          {"info_1", Text(t.info1)},
          {"info_2", Text(t.info2)}};
}

Json SectionsJson(const TShaftModel& m) {
  Json list = Json::array();
  // Sections are read through the 1-based m.Section(i). The lengths are written as the model
  // stores them.
  for (int i = 1; i <= m.SectionCount; ++i) {
    const TShaftSection& s = m.Section(i);
    list.push_back({{"x0_mm", Num(s.x0)},
                    {"de0_mm", Num(s.De0)},
                    {"den_mm", Num(s.Den)},
                    {"di0_mm", Num(s.Di0)},
                    {"din_mm", Num(s.Din)},
                    {"rn_mm", Num(s.Rn)}});
  }
  return list;
}

template <typename List, typename Fn>
Json ListJson(const List& list, Fn entry) {
  Json out = Json::array();
  for (const auto& item : list) out.push_back(entry(item));
  return out;
}

Json GearJson(const TGearLoad& g) {
  return {{"alpha_n_rad", Num(g.AlphaN)},
          {"beta_h_rad", Num(g.BetaH)},
          {"d_mm", Num(g.d)},
          {"a_mm", Num(g.a)},
          {"u", Num(g.u)},
          {"b_mm", Num(g.b)},
          {"x_mm", Num(g.x)},
          {"phi_pos_deg", Num(g.PhiPos)},
          {"helix_hand", g.HelixHand},
          {"drive_kind", g.DriveKind},
          {"dw_mm", Num(g.dw)},
          {"ft_n", Num(g.Ft)},
          {"fx_n", Num(g.Fx)},
          {"fr_n", Num(g.Fr)},
          {"mt_nm", Num(g.Mt)}};
}

Json StrengthsJson(const TMaterial& m) {
  return {{"rm_mpa", Num(m.Rm)},
          {"re_mpa", Num(m.Re)},
          {"sigma_bf_mpa", Num(m.SigmaBF)},
          {"tau_tf_mpa", Num(m.TauTF)},
          {"sigma_w_mpa", Num(m.SigmaW)},
          {"sigma_bw_mpa", Num(m.SigmaBW)},
          {"tau_w_mpa", Num(m.TauW)},
          {"sigma_sch_mpa", Num(m.SigmaSch)},
          {"sigma_bsch_mpa", Num(m.SigmaBSch)},
          {"tau_sch_mpa", Num(m.TauSch)},
          {"din743_type", m.Din743Type},
          {"din743_designation", Text(m.Din743Designation)},
          {"sigma_zdw_mpa", Num(m.SigmaZdW)},
          {"tau_tw_mpa", Num(m.TauTW)}};
}

// strengths come from the calculated model: the tables fill them in, the
// data file does not hold them.
Json MaterialJson(const TMaterial& m, const TMaterial& strengths) {
  return {{"material_number", Text(m.MaterialNumber)},
          {"name", Text(m.Name)},
          {"e_mpa", Num(m.E)},
          {"g_mpa", Num(m.G)},
          {"surface_factor", Num(m.SurfaceOk)},
          {"eta_k", Num(m.EtaK)},
          {"density_kg_per_dm3", Num(m.rho)},
          {"record_no", m.RecordNo},
          {"hypothesis", m.Hypothesis},
          {"alpha0", Num(m.Alpha0)},
          {"material_source", m.MaterialSource},
          {"rux3_key", Text(m.Rux3Key)},
          {"rz_um", Num(m.Rz)},
          {"kv", Num(m.Kv)},
          {"strengths", StrengthsJson(strengths)}};
}

Json BearingJson(const TRollingBearing& b, int k) {
  Json values = Json::array();
  // The array holds catalogue value v at position v - 1.
  for (int v = 1; v <= kCatalogueValueCount; ++v) values.push_back(Num(b.CatalogueValue(v)));
  return {{"support", SupportLetter(k)},
          {"bearing_type", b.BearingType},
          {"catalogue_code", b.CatalogueCode},
          {"designation", Text(b.Designation)},
          {"c0_n", Num(b.C0)},
          {"c_n", Num(b.C)},
          {"x", Num(b.X)},
          {"y", Num(b.Y)},
          {"p_n", Num(b.P)},
          {"p0_n", Num(b.P0)},
          {"l10_mio_rev", Num(b.L10)},
          {"frm_n", Num(b.Frm)},
          {"fa_perm_n", Num(b.FaPerm)},
          {"outer_diameter_mm", Num(b.D)},
          {"bore_mm", Num(b.d)},
          {"width_mm", Num(b.B)},
          {"catalogue_values", values},
          {"price", Num(b.Price)},
          {"extra_text", Text(b.ExtraText)},
          {"s", Num(b.S)},
          {"s0", Num(b.S0)},
          {"fr_min_n", Num(b.FrMin)},
          {"nu_n_mm2_per_s", Num(b.NuN)},
          {"nu_1_mm2_per_s", Num(b.Nu1)},
          {"nu_b_mm2_per_s", Num(b.NuB)},
          {"theta_deg_c", Num(b.Theta)},
          {"kappa", Num(b.Kappa)},
          {"a23", Num(b.a23)},
          {"reliability", b.Reliability},
          {"lna_mio_rev", Num(b.Lna)},
          {"clearance", b.Clearance},
          {"a23_mode", b.A23Mode},
          {"modified_life",
           {{"contamination_level", b.ModifiedLife.ContaminationLevel},
            {"ec_entered", Num(b.ModifiedLife.EcEntered)},
            {"cu_entered_n", Num(b.ModifiedLife.CuEntered)}}}};
}

Json SupportsJson(const TSupportSet& s) {
  Json bearings = Json::array();
  // One entry is written for each slot from kSupportA to kSupportE, whatever the support kind. The
  // array length therefore does not depend on the arrangement.
  for (int k = kSupportA; k <= kSupportE; ++k) bearings.push_back(BearingJson(s.Bearings[k], k));
  return {{"kind", s.Kind},
          {"bearing_arrangement", s.BearingArrangement},
          {"x_clamp_mm", Num(s.xClamp)},
          {"x_a_mm", Num(s.xA)},
          {"x_b_mm", Num(s.xB)},
          {"x_c_mm", Num(s.xC)},
          {"x_d_mm", Num(s.xD)},
          {"x_e_mm", Num(s.xE)},
          {"c_a_n_per_mm", Num(s.cA)},
          {"c_b_n_per_mm", Num(s.cB)},
          {"c_c_n_per_mm", Num(s.cC)},
          {"c_d_n_per_mm", Num(s.cD)},
          {"c_e_n_per_mm", Num(s.cE)},
          {"angle_a_deg", Num(s.AngleA)},
          {"angle_b_deg", Num(s.AngleB)},
          {"pitch_dia_a_mm", Num(s.PitchDiaA)},
          {"pitch_dia_b_mm", Num(s.PitchDiaB)},
          {"bearings", bearings}};
}

Json SettingsJson(const TCalcSettings& c) {
  return {{"torque_load_kind", c.TorqueLoadKind},
          {"axial_load_kind", c.AxialLoadKind},
          {"shaft_weight_as_line_load", c.ShaftWeightAsLineLoad},
          {"mass_weight_as_line_load", c.MassWeightAsLineLoad},
          {"steps_as_masses", c.StepsAsMasses},
          {"segment_count", c.SegmentCount},
          {"bending_vibrations", c.BendingVibrations},
          {"dunkerley", c.Dunkerley},
          {"finite_element_modes", c.FiniteElementModes},
          {"torsional_vibrations", c.TorsionalVibrations},
          {"dynamic_deflection", c.DynamicDeflection},
          {"dynamic_passes", c.DynamicPasses},
          {"resonance_damping", c.ResonanceDamping},
          {"damping", Num(c.Damping)},
          {"respect_stiffness", c.RespectStiffness},
          {"eps", Num(c.Eps)},
          {"shear_mode", c.ShearMode},
          {"buckling", c.Buckling},
          {"stress_mode", c.StressMode}};
}

// A load case of the duty cycle as entered (speed in the drive's unit).
Json DutyCaseJson(const TDutyCase& c) {
  // Speed stays per second here, as stored. DutyCycleJson in the results writes the same speed
  // multiplied by 60.
  return {{"name", Text(c.Name)},
          {"share_percent", Num(c.Share)},
          {"speed_per_s", Num(c.Speed)},
          {"factor", Num(c.Factor)},
          {"force_factor", Num(c.ForceFactor)},
          {"moment_factor", Num(c.MomentFactor)},
          {"torque_factor", Num(c.TorqueFactor)},
          {"axial_factor", Num(c.AxialFactor)},
          {"gear_factor", Num(c.GearFactor)}};
}

// The model written is the one passed as asRead. Only the material strengths come from the
// separately passed calculated material.
Json ModelJson(const TShaftModel& m, const TMaterial& strengths) {
  return {{"title", TitleJson(m.Title)},
          {"sections", SectionsJson(m)},
          {"total_length_mm", Num(m.TotalLength)},
          {"keep_total_length", m.KeepTotalLength},
          {"point_forces", ListJson(m.PointForces,
                                    [](const TPointForce& p) -> Json {
                                      return {{"name", Text(p.Name)},
                                              {"f_n", Num(p.F)},
                                              {"x_mm", Num(p.x)},
                                              {"angle_deg", Num(p.w)}};
                                    })},
          {"line_loads", ListJson(m.LineLoads,
                                  [](const TLineLoad& q) -> Json {
                                    return {{"name", Text(q.Name)},
                                            {"q_n_per_mm", Num(q.q)},
                                            {"x1_mm", Num(q.x1)},
                                            {"x2_mm", Num(q.x2)},
                                            {"angle_deg", Num(q.w)}};
                                  })},
          {"bending_moments", ListJson(m.BendingMoments,
                                       [](const TBendingMomentLoad& b) -> Json {
                                         return {{"name", Text(b.Name)},
                                                 {"mb_nmm", Num(b.Mb)},
                                                 {"x_mm", Num(b.x)},
                                                 {"angle_deg", Num(b.w)}};
                                       })},
          {"torques",
           ListJson(m.Torques,
                    [](const TTorqueLoad& t) -> Json {
                      return {{"name", Text(t.Name)}, {"t_nmm", Num(t.T)}, {"x_mm", Num(t.x)}};
                    })},
          {"axial_forces",
           ListJson(m.AxialForces,
                    [](const TAxialForceLoad& a) -> Json {
                      return {{"name", Text(a.Name)}, {"fx_n", Num(a.Fx)}, {"x_mm", Num(a.x)}};
                    })},
          {"added_masses", ListJson(m.AddedMasses,
                                    [](const TAddedMass& a) -> Json {
                                      return {{"name", Text(a.Name)},
                                              {"de_mm", Num(a.De)},
                                              {"di_mm", Num(a.Di)},
                                              {"b_mm", Num(a.b)},
                                              {"density_kg_per_dm3", Num(a.rho)},
                                              {"m_kg", Num(a.m)},
                                              {"j_kgm2", Num(a.J)},
                                              {"x_mm", Num(a.x)}};
                                    })},
          {"notch_zones", ListJson(m.NotchZones,
                                   [](const TNotchZone& z) -> Json {
                                     return {{"name", Text(z.Name)},     {"beta_k", Num(z.BetaK)},
                                             {"beta_kb", Num(z.BetaKb)}, {"beta_kt", Num(z.BetaKt)},
                                             {"x1_mm", Num(z.x1)},       {"x2_mm", Num(z.x2)}};
                                   })},
          {"gear_loads", ListJson(m.GearLoads, GearJson)},
          {"gear_input_mode", m.GearInputMode},
          {"material", MaterialJson(m.Material, strengths)},
          {"supports", SupportsJson(m.Supports)},
          {"settings", SettingsJson(m.Settings)},
          {"drive",
           {{"power_w", Num(m.Drive.Power)},
            {"speed_per_s", Num(m.Drive.Speed)},
            {"rotation_sense", m.Drive.RotationSense}}},
          {"drawing",
           {{"custom", m.DrawingSettings.custom},
            {"spacing_mm", Num(m.DrawingSettings.spacing)},
            {"text_height_mm", Num(m.DrawingSettings.textHeight)}}},
          {"show_load_values", m.ShowLoadValues},
          {"work_value", Num(m.WorkValue)},
          {"reserved_value", Num(m.ReservedValue)},
          {"reserved_code", m.ReservedCode},
          {"duty_cycle_cases", ListJson(m.DutyCycle.Cases, DutyCaseJson)}};
}

// ----- the results -----

// A station value with where it lies.
Json AtStation(const TShaftResults& r, Real value, int station) {
  // The station index must be one r.Station accepts. x_mm is that station's position, not an
  // entered coordinate.
  return {{"value", Num(value)}, {"x_mm", Num(r.Station(station).X)}};
}

Json AtStation(const TShaftResults& r, Real value, int station, Real directionDeg) {
  Json j = AtStation(r, value, station);
  j["direction_deg"] = Num(directionDeg);
  return j;
}

Json ReactionsJson(const TShaftModel& m, const TShaftResults& r) {
  Json list = Json::array();
  // Element 0 is a placeholder, so the support number indexes the array directly: k = 1 reads xA.
  const Real xs[] = {0, m.Supports.xA, m.Supports.xB, m.Supports.xC, m.Supports.xD, m.Supports.xE};
  // Only the supports with reactions are listed. For a clamp SupportCount is 0, the array stays
  // empty, and ClampJson carries the reactions instead.
  for (int k = kSupportA; k <= SupportCount(m.Supports); ++k) {
    const size_t i = static_cast<size_t>(k);
    // Only supports A and B report an axial reaction. C to E are written with 0.
    const Real axial = k == kSupportA ? r.AxialA : k == kSupportB ? r.AxialB : 0;
    list.push_back({{"support", SupportLetter(k)},
                    {"x_mm", Num(xs[i])},
                    {"fxy_n", Num(r.ReactionXy[i])},
                    {"fxz_n", Num(r.ReactionXz[i])},
                    {"fr_n", Num(r.Reaction[i])},
                    {"direction_deg", Num(Direction(r.ReactionXy[i], r.ReactionXz[i]))},
                    {"fa_n", Num(axial)}});
  }
  return list;
}

Json ClampJson(const TShaftModel& m, const TShaftResults& r) {
  // The key stays in the document as null for every other support kind.
  if (m.Supports.Kind != 1) return nullptr;
  return {{"x_mm", Num(m.Supports.xClamp)},  {"fxy_n", Num(r.ClampFxy)},
          {"fxz_n", Num(r.ClampFxz)},        {"f_n", Num(r.ClampF)},
          {"mxy_nmm", Num(r.ClampMxy)},      {"mxz_nmm", Num(r.ClampMxz)},
          {"m_nmm", Num(r.ClampM)},          {"axial_n", Num(r.ClampAxial)},
          {"torque_nmm", Num(r.ClampTorque)}};
}

Json ExtremesJson(const TShaftModel& m, const TShaftResults& r) {
  // Each extreme is read at the station stored as its maximum, and its direction comes from that
  // same station.
  const TStationResult& mm = r.Station(r.StationMaxM);
  const TStationResult& sl = r.Station(r.StationMaxSlope);
  const TStationResult& w = r.Station(r.StationMaxW);
  const TStationResult& b = r.Station(r.StationMaxSigB);
  const TStationResult& v = r.Station(r.StationMaxSigV);
  Json j = {
      {"bending_moment_nmm", AtStation(r, mm.M, r.StationMaxM, mm.PhiM)},
      {"slope_rad", AtStation(r, sl.Slope, r.StationMaxSlope, sl.PhiSlope)},
      {"deflection_mm", AtStation(r, w.W, r.StationMaxW, w.PhiW)},
      {"twist_deg", Num(r.LargestTwist())},
      {"bending_stress_mpa", AtStation(r, b.SigB, r.StationMaxSigB, b.PhiSigB)},
      {"shear_stress_mpa", AtStation(r, r.Station(r.StationMaxTau).Tau, r.StationMaxTau)},
      {"tension_stress_mpa", AtStation(r, r.Station(r.StationMaxSigZ).SigZ, r.StationMaxSigZ)},
      {"equivalent_stress_mpa", AtStation(r, v.SigV, r.StationMaxSigV, v.PhiSigV)},
      {"axial_deflection_increment_mm", Num(r.BucklingIncrement)},
      {"dynamic_deflection_mm", nullptr}};
  // dynamic_deflection_mm stays null unless there are added masses and the dynamic deflection
  // setting is on.
  if (m.AddedMasses.count > 0 && m.Settings.DynamicDeflection) {
    Json d = AtStation(r, r.Station(r.StationMaxWDyn).WDyn, r.StationMaxWDyn);
    d["damped_frequency_per_s"] = Num(r.FDamped);
    d["amplification"] = Num(r.Amplification);
    j["dynamic_deflection_mm"] = d;
  }
  return j;
}

Json SafetyJson(const TShaftModel& m, const TShaftResults& r) {
  Json j = {{"stress_mode", m.Settings.StressMode},       {"ratio_tension", Num(r.RatioTension)},
            {"ratio_bending", Num(r.RatioBending)},       {"ratio_torsion", Num(r.RatioTorsion)},
            {"ratio_comparison", Num(r.RatioComparison)}, {"din743", nullptr}};
  // Only stress mode 4 fills the din743 block. Every other mode keeps the ratios and "din743":
  // null.
  if (m.Settings.StressMode != 4) return j;
  j["din743"] = {{"fatigue",
                  {{"s_min", Num(r.MinSD)},
                   {"x_mm", Num(r.Station(r.StationMinSD).X)},
                   {"sigma_mv_mpa", Num(r.SigMvAtMinSD)},
                   {"sigma_zd_adk_mpa", Num(r.SigZdADK)},
                   {"sigma_b_adk_mpa", Num(r.SigBADK)},
                   {"tau_t_adk_mpa", Num(r.TauTADK)},
                   {"sigma_zd_mpa", Num(r.SigZAtMinSD)},
                   {"sigma_b_mpa", Num(r.SigBAtMinSD)},
                   {"tau_t_mpa", Num(r.TauAtMinSD)}}},
                 {"yield",
                  {{"s_min", Num(r.MinSF)},
                   {"x_mm", Num(r.Station(r.StationMinSF).X)},
                   {"sigma_zd_fk_mpa", Num(r.SigZdFK)},
                   {"sigma_b_fk_mpa", Num(r.SigBFK)},
                   {"tau_t_fk_mpa", Num(r.TauTFK)},
                   {"sigma_zd_mpa", Num(r.SigZAtMinSF)},
                   {"sigma_b_mpa", Num(r.SigBAtMinSF)},
                   {"tau_t_mpa", Num(r.TauAtMinSF)}}},
                 {"allowable_min",
                  {{"sigma_zd_wk_mpa", AtStation(r, r.MinSigZdWK, r.StationMinSigZdWK)},
                   {"sigma_b_wk_mpa", AtStation(r, r.MinSigBWK, r.StationMinSigBWK)},
                   {"tau_t_wk_mpa", AtStation(r, r.MinTauTWK, r.StationMinTauTWK)}}}};
  return j;
}

// The curves at the rows of the "/TAB" tables for the model's segment
// count, so that both files hold the same values.
Json StationsJson(const TShaftModel& m, const TShaftResults& r) {
  struct TCurve {
    const char* key;
    Real TStationResult::*member;
  };
  static constexpr TCurve kCurves[] = {
      {"diameter_moment_of_inertia_mm4", &TStationResult::I},
      {"shear_xy_n", &TStationResult::Qxy},
      {"shear_xz_n", &TStationResult::Qxz},
      {"shear_n", &TStationResult::Q},
      {"moment_xy_nmm", &TStationResult::Mxy},
      {"moment_xz_nmm", &TStationResult::Mxz},
      {"moment_nmm", &TStationResult::M},
      {"slope_xy_rad", &TStationResult::SlopeXy},
      {"slope_xz_rad", &TStationResult::SlopeXz},
      {"slope_rad", &TStationResult::Slope},
      {"deflection_xy_mm", &TStationResult::Wxy},
      {"deflection_xz_mm", &TStationResult::Wxz},
      {"deflection_mm", &TStationResult::W},
      {"dynamic_deflection_mm", &TStationResult::WDyn},
      {"twist_deg", &TStationResult::Twist},
      {"torque_nmm", &TStationResult::T},
      {"axial_force_n", &TStationResult::N},
      {"bending_stress_xy_mpa", &TStationResult::SigBxy},
      {"bending_stress_xz_mpa", &TStationResult::SigBxz},
      {"bending_stress_mpa", &TStationResult::SigB},
      {"bending_stress_direction_deg", &TStationResult::PhiSigB},
      {"tension_stress_mpa", &TStationResult::SigZ},
      {"shear_stress_mpa", &TStationResult::Tau},
      {"equivalent_stress_xy_mpa", &TStationResult::SigVxy},
      {"equivalent_stress_xz_mpa", &TStationResult::SigVxz},
      {"equivalent_stress_mpa", &TStationResult::SigV},
      {"equivalent_stress_direction_deg", &TStationResult::PhiSigV},
      {"sigma_zd_wk_mpa", &TStationResult::SigZdWK},
      {"sigma_b_wk_mpa", &TStationResult::SigBWK},
      {"tau_t_wk_mpa", &TStationResult::TauTWK},
      {"fatigue_safety", &TStationResult::SD},
      {"yield_safety", &TStationResult::SF},
  };
  // The positions follow the "/TAB" tables for the model's segment count. Each position is mapped
  // to its station, so every curve column has the same length and order as x_mm.
  const std::vector<Real> xs = ResultTablePositions(m, SegmentsOf(m));
  std::vector<int> stations;
  for (Real x : xs) stations.push_back(StationOf(r.Geometry, x));
  Json j;
  Json column = Json::array();
  for (Real x : xs) column.push_back(Num(x));
  j["x_mm"] = column;
  for (const TCurve& curve : kCurves) {
    column = Json::array();
    // The pointer to member picks the curve's field from each sampled station.
    for (int s : stations) column.push_back(Num(r.Station(s).*curve.member));
    j[curve.key] = column;
  }
  return j;
}

Json BendingJson(const TShaftModel& m, const TShaftResults& r) {
  const TCalcSettings& c = m.Settings;
  // The block is null without added masses, with bending vibrations off, or with more than three
  // supports.
  if (m.AddedMasses.count == 0 || !c.BendingVibrations || SupportCount(m.Supports) > 3) {
    return nullptr;
  }
  Json masses = Json::array();
  for (const TAddedMass& a : m.AddedMasses) {
    masses.push_back({{"x_mm", Num(a.x)},
                      {"m_kg", Num(a.m)},
                      {"j_kgm2", Num(a.J)},
                      {"f_hz", Num(a.f)},
                      {"y_mm", Num(a.y)}});
  }
  // The per-minute values are the Hz values times 60, so 25 Hz gives 1500. The Dunkerley values
  // are null when Dunkerley is not selected.
  return {{"kull_hz", Num(r.FKull)},
          {"kull_per_min", Num(r.FKull * 60)},
          {"dunkerley_hz", c.Dunkerley ? Num(r.FDunkerley) : Json(nullptr)},
          {"dunkerley_per_min", c.Dunkerley ? Num(r.FDunkerley * 60) : Json(nullptr)},
          {"masses", masses}};
}

// The finite-element frequencies where the report shows them: beside the
// estimates, or with the torsion table.
Json FiniteElementJson(const TShaftModel& m, const TShaftResults& r) {
  const bool bending = FiniteElementBendingWanted(m);
  const bool torsion = FiniteElementTorsionWanted(m);
  if (!bending && !torsion) return nullptr;
  const TFiniteElementModes fe = FiniteElementModesOfRun(m);
  // The block is also null when the modes of the run were not computed.
  if (!fe.computed) return nullptr;
  Json modes = Json::array();
  if (bending) {
    for (const TBendingMode& mode : fe.bending) {
      modes.push_back(
          {{"f_hz", Num(mode.f)}, {"n_per_min", Num(mode.f * 60)}, {"x_max_mm", Num(mode.xMax)}});
    }
  }
  // The ratios stand beside the estimates, where those are given.
  const bool estimates =
      m.AddedMasses.count > 0 && m.Settings.BendingVibrations && SupportCount(m.Supports) <= 3;
  // f1 is the first bending frequency. It is 0 when bending is not wanted or no mode exists, and
  // then every ratio is null.
  const Real f1 = bending && !fe.bending.empty() ? fe.bending[0].f : 0;
  const auto ratio = [f1, estimates](Real estimate) {
    // A ratio compares an estimate with the first finite-element mode: 48 Hz against 50 Hz gives
    // 0.96.
    return estimates && estimate > 0 && f1 > 0 ? Num(estimate / f1) : Json(nullptr);
  };
  return {
      {"beam_theory", "euler_bernoulli"},
      {"gyroscopic", false},
      {"elements", fe.elements},
      {"bending", modes},
      {"kull_ratio", ratio(r.FKull)},
      {"dunkerley_ratio", ratio(r.FDunkerley)},
      {"torsion_f_hz", torsion && fe.torsionF > 0 ? Num(fe.torsionF) : Json(nullptr)},
      {"torsion_n_per_min", torsion && fe.torsionF > 0 ? Num(fe.torsionF * 60) : Json(nullptr)}};
}

Json TorsionJson(const TJsonResultInput& input) {
  const TShaftModel& m = input.model;
  // The torsion table is computed only here, by calling input.torsion, and only when there are
  // added masses and torsional vibrations are on.
  if (m.AddedMasses.count == 0 || !m.Settings.TorsionalVibrations) return nullptr;
  const TTorsionTable table = input.torsion();
  Json rows = Json::array();
  for (const TTorsionRow& row : table.rows) {
    rows.push_back({{"i", row.i},
                    {"j", row.j},
                    {"c_nm_per_rad", Num(row.cD)},
                    {"f_hz", Num(row.f)},
                    {"omega_per_s", Num(row.omega)},
                    {"n_per_min", Num(row.n)}});
  }
  return {{"pairs", rows},
          {"dunkerley_per_min", table.hasDunkerley ? Num(table.dunkerleySpeed) : Json(nullptr)}};
}

// The method of the modified life and, for aISO, what it took.
template <typename Hours>
Json ModifiedLifeJson(const TRollingBearing& b, const Hours& hours) {
  const bool iso = b.A23Mode == kModifiedLifeMode;
  // A23Mode kModifiedLifeMode maps to "a_iso", mode 2 to "a23_entered", and any other to "a23".
  // The aISO fields are null unless the mode is kModifiedLifeMode.
  const char* method = iso ? "a_iso" : (b.A23Mode == 2 ? "a23_entered" : "a23");
  const TBearingModifiedLife& m = b.ModifiedLife;
  return {{"method", method},
          {"kappa", Num(b.Kappa)},
          {"ec", iso ? Num(m.Ec) : Json(nullptr)},
          {"cu_n", iso ? Num(m.Cu) : Json(nullptr)},
          {"a_iso", iso ? Num(m.aIso) : Json(nullptr)},
          {"lnm_mio_rev", iso ? Num(b.Lna) : Json(nullptr)},
          {"lnm_h", iso ? hours(b.Lna) : Json(nullptr)}};
}

Json BearingLivesJson(const TShaftModel& m) {
  Json list = Json::array();
  const Real n = m.Drive.Speed * 60;
  for (int k = kSupportA; k <= kSupportE; ++k) {
    const TRollingBearing& b = m.Supports.Bearings[k];
    // Slots without a designation or with a bore of 0 are skipped. The support letter tells which
    // bearing each entry is.
    if (b.Designation.empty() || b.d == 0) continue;
    // Hours are life in millions of revolutions times 1e6, divided by the speed in 1/min and by
    // 60. 50 million revolutions at 1500 1/min gives about 555.6 h. A speed of zero or below gives
    // null.
    const auto hours = [n](Real life) { return n > 0 ? Num(life * 1e6L / n / 60) : Json(nullptr); };
    list.push_back({{"support", SupportLetter(k)},
                    {"designation", Text(b.Designation)},
                    {"p_n", Num(b.P)},
                    {"p0_n", Num(b.P0)},
                    {"s0", Num(b.S0)},
                    {"l10_mio_rev", Num(b.L10)},
                    {"l10_h", hours(b.L10)},
                    {"a23", Num(b.a23)},
                    {"lna_mio_rev", Num(b.Lna)},
                    {"lna_h", hours(b.Lna)},
                    {"modified_life", ModifiedLifeJson(b, hours)}});
  }
  return list;
}

// The cases of the duty cycle as entered, with what each gave, and the
// bearing lives over the cycle.
Json DutyCycleJson(const TJsonResultInput& input) {
  const TShaftModel& m = input.model;
  // The cycle is computed only here, by calling input.dutyCycle. Without entered cases or without
  // that callback the block is null.
  if (m.DutyCycle.Cases.count == 0 || !input.dutyCycle) return nullptr;
  const TDutyCycleResult cycle = input.dutyCycle();
  // A governing number of 0 is written as null.
  const auto caseNumber = [](int i) { return i > 0 ? Json(i) : Json(nullptr); };
  Json cases = Json::array();
  for (int i = 1; i <= m.DutyCycle.Cases.count; ++i) {
    const TDutyCase& c = m.DutyCycle.Cases[i];
    // The pointer is null when the result holds fewer cases than were entered. Such a case is
    // written with "calculated": false.
    const TDutyCaseResult* r = i <= static_cast<int>(cycle.cases.size())
                                   ? &cycle.cases[static_cast<size_t>(i - 1)]
                                   : nullptr;
    const bool calculated = r != nullptr && r->calculated;
    // The results of an uncalculated case are null, so the 0 passed for a missing result never
    // appears in the file.
    const auto result = [calculated](Real v) { return calculated ? Num(v) : Json(nullptr); };
    Json bearings = Json::array();
    // The calculated test in the loop condition leaves the bearing list empty for a case that was
    // not calculated.
    for (int k = kSupportA; k <= kSupportE && calculated; ++k) {
      const TDutyCaseBearing& b = r->bearings[static_cast<size_t>(k)];
      if (!b.present) continue;
      bearings.push_back({{"support", SupportLetter(k)},
                          {"p_n", Num(b.P)},
                          {"kappa", Num(b.Kappa)},
                          {"life_factor", Num(b.LifeFactor)},
                          {"l10_h", Num(b.L10h)},
                          {"lna_h", Num(b.Lnah)}});
    }
    cases.push_back({{"name", Text(c.Name)},
                     {"share_percent", Num(c.Share)},
                     {"speed_per_min", Num(c.Speed * 60)},
                     {"factor", Num(c.Factor)},
                     {"force_factor", Num(c.ForceFactor)},
                     {"moment_factor", Num(c.MomentFactor)},
                     {"torque_factor", Num(c.TorqueFactor)},
                     {"axial_factor", Num(c.AxialFactor)},
                     {"gear_factor", Num(c.GearFactor)},
                     {"calculated", calculated},
                     {"s_a", result(r ? r->minSD : 0)},
                     {"s_f", result(r ? r->minSF : 0)},
                     {"s_vbw", result(r ? r->ratioComparison : 0)},
                     {"bearings", bearings}});
  }
  Json bearings = Json::array();
  // The bearings over the cycle are listed only for a valid cycle. Otherwise the array stays
  // empty.
  for (int k = kSupportA; k <= kSupportE && cycle.valid; ++k) {
    const TDutyCycleBearing& b = cycle.bearings[static_cast<size_t>(k)];
    if (!b.present) continue;
    bearings.push_back({{"support", SupportLetter(k)},
                        {"designation", Text(b.designation)},
                        {"l10_h", Num(b.L10h)},
                        {"lna_h", Num(b.Lnah)},
                        {"equivalent_load_n", Num(b.equivalentLoad)},
                        {"equivalent_speed_per_min", Num(b.equivalentSpeed)}});
  }
  return {{"valid", cycle.valid},
          {"fault", cycle.fault.empty() ? Json(nullptr) : Text(cycle.fault)},
          {"din_743", cycle.din743},
          {"governing_case", caseNumber(cycle.governing)},
          {"governing_yield_case", caseNumber(cycle.governingYield)},
          {"cases", cases},
          {"bearings", bearings}};
}

Json LoadSumsJson(const TShaftResults& r) {
  return {{"fxy_n", Num(r.SumFxy)},   {"fxz_n", Num(r.SumFxz)},   {"f_n", Num(r.SumF)},
          {"mxy_nmm", Num(r.SumMxy)}, {"mxz_nmm", Num(r.SumMxz)}, {"m_nmm", Num(r.SumM)},
          {"fx_n", Num(r.SumFx)}};
}

Json MassJson(const TShaftResults& r) {
  return {{"shaft_mass_kg", Num(r.ShaftMass)},
          {"centre_of_gravity_mm", Num(r.CentreOfGravity)},
          {"shaft_j_kgm2", Num(r.ShaftJ)},
          {"total_j_kgm2", Num(r.TotalJ)}};
}

Json ResultsJson(const TJsonResultInput& input, const std::vector<std::string>* sections) {
  const TShaftModel& m = input.model;
  const TShaftResults& r = input.results;
  // Only the keys given are written, in the order asked. Unknown keys are ignored, a repeated key
  // writes the same value again, and an empty list gives {}.
  if (sections) {
    // Only the parts asked for, each built as the whole document builds it.
    Json part = Json::object();
    for (const std::string& key : *sections) {
      if (key == "segment_count")
        part[key] = SegmentsOf(m);
      else if (key == "reactions")
        part[key] = ReactionsJson(m, r);
      else if (key == "clamp")
        part[key] = ClampJson(m, r);
      else if (key == "extremes")
        part[key] = ExtremesJson(m, r);
      else if (key == "stations")
        part[key] = StationsJson(m, r);
      else if (key == "safety")
        part[key] = SafetyJson(m, r);
      else if (key == "bending_critical_speeds")
        part[key] = BendingJson(m, r);
      else if (key == "finite_element_modes")
        part[key] = FiniteElementJson(m, r);
      else if (key == "torsional_vibrations")
        part[key] = TorsionJson(input);
      else if (key == "bearing_lives")
        part[key] = BearingLivesJson(m);
      else if (key == "load_sums")
        part[key] = LoadSumsJson(r);
      else if (key == "mass")
        part[key] = MassJson(r);
      else if (key == "duty_cycle")
        part[key] = DutyCycleJson(input);
    }
    return part;
  }
  // With no list given, every block is written in this order.
  return {{"segment_count", SegmentsOf(m)},
          {"reactions", ReactionsJson(m, r)},
          {"clamp", ClampJson(m, r)},
          {"load_sums", LoadSumsJson(r)},
          {"extremes", ExtremesJson(m, r)},
          {"mass", MassJson(r)},
          {"stations", StationsJson(m, r)},
          {"safety", SafetyJson(m, r)},
          {"bending_critical_speeds", BendingJson(m, r)},
          {"finite_element_modes", FiniteElementJson(m, r)},
          {"torsional_vibrations", TorsionJson(input)},
          {"bearing_lives", BearingLivesJson(m)},
          {"duty_cycle", DutyCycleJson(input)}};
}

// The messages say what they are by their first word (in French, as the
// list keeps them).
const char* Severity(std::string_view text) {
  // "Fatal" is tested first. Three prefixes count as errors. Anything that matches no prefix is a
  // "note".
  if (text.starts_with("Fatal")) return "fatal";
  if (text.starts_with("Erreur") || text.starts_with("Error") || text.starts_with("Fehler")) {
    return "error";
  }
  if (text.starts_with("Averti")) return "warning";
  return "note";
}

Json MessagesJson(const TMessages& messages) {
  Json list = Json::array();
  for (int i = 1; i <= messages.ErrorCount; ++i) {
    const std::string& text = messages.FullError(i);
    // The code is taken from the full text, and the shown part is converted to UTF-8.
    list.push_back({{"code", MessageCode(text)},
                    {"severity", Severity(text)},
                    {"text", Text(ShownMessage(text))}});
  }
  return list;
}

}  // namespace

nlohmann::ordered_json JsonResultTree(const TJsonResultInput& input, const TShaftModel& asRead,
                                      const std::string& fileName, bool withResults,
                                      const std::vector<std::string>* resultParts) {
  Json doc;
  doc["schema"] = kJsonSchemaFile;
  doc["schema_version"] = kJsonResultVersion;
  doc["program"] = {{"name", "zod9"}, {"version", kProgramVersion}};
  doc["file_name"] = fileName;
  doc["fatal"] = input.messages.FatalFlag;
  doc["model"] = ModelJson(asRead, input.model.Material);
  // A null resultParts builds every block. Without results the key stays, with null.
  doc["results"] = withResults ? ResultsJson(input, resultParts) : Json(nullptr);
  // Taken last: producing the results may still add a message.
  doc["messages"] = MessagesJson(input.messages);
  return doc;
}

std::string JsonResultText(const TJsonResultInput& input, const TShaftModel& asRead,
                           const std::string& fileName, bool withResults) {
  // The tree is written with an indent of two spaces and ensure_ascii off, followed by a final
  // newline.
  const Json doc = JsonResultTree(input, asRead, fileName, withResults);
  // A file name from the command line need not be UTF-8: what is not is
  // replaced rather than breaking the file.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::unique_ptr<TShaftModel> ModelAsRead(const TShaftModel& model) {
  auto asRead = std::make_unique<TShaftModel>(model);
  // The derived loads are removed from the copy only when results are valid. The model passed in
  // is not changed.
  if (asRead->ResultsValid) UndoDerivedLoads(*asRead);
  return asRead;
}

bool WriteBatchJson(const TUserIo& io, const TJsonResultInput& input, const TShaftModel& asRead,
                    const std::string& dataFileName, const std::string& fileName, bool calculated) {
  const bool fatal = io.messages.FatalFlag;
  // Nothing is written unless the run was calculated or ended fatally. A fatal run writes a file
  // with the results set to null.
  if (!calculated && !fatal) return false;

  std::string bare = LocalBaseName(dataFileName);
  // A data file name with no base name falls back to kShortName, so the file becomes kShortName +
  // ".json".
  if (bare.empty()) bare = kShortName;
  const std::string path = CurrentDirectory() + bare + ".json";
  const std::string text =
      JsonResultText(input, asRead, LocalFileName(fileName), calculated && !fatal);
  const TSaveResult saved = WriteFileReplacing(path, [&text](std::ostream& out) {
    out << text;
    return static_cast<bool>(out);
  });
  // On a failed write the message names the path, the error text and the error string, and the
  // function returns false before the fatal messages are listed.
  if (!saved.ok) {
    ShowError(io, Utf8ToCp850(Placed(
                      Tr("fichier %1 : %2 (%3)"),
                      {path, Cp850ToUtf8(CreateErrorText(saved.errorNumber)), saved.error})));
    return false;
  }
  // After a fatal run the messages also go to the unattended channel.
  if (fatal) ListErrorsUnattended(io);
  // True only for a run that was calculated without a fatal message.
  return calculated && !fatal;
}

}  // namespace zod9
