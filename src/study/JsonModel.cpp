/*
 * Reads a JSON object tree into a shaft model and refuses the whole document at the first key that
 * is missing, unknown, of the wrong JSON type, out of range or not representable. TObject wraps
 * one object node together with its dotted path. It reads each key into a model member and
 * remembers which keys it read, so End can refuse the rest. Child objects and list entries are
 * TObjects with longer paths. The Read functions walk the model in a fixed order, and each refusal
 * throws TRefused up to ReadJsonModel, which turns it into false and the reason. Range checks go
 * through ResolveModelPath, so only the fields its tables name get one.
 */
#include "study/JsonModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/CodePage.h"
#include "base/Translation.h"
#include "model/DataFileReader.h"
#include "study/ModelPaths.h"
#include "study/StudyVariants.h"

namespace zod9 {

namespace {

using Json = nlohmann::ordered_json;

// Thrown by Refuse and caught only in ReadJsonModel, so it unwinds out of any depth of nested
// objects and lists with the finished message.
struct TRefused {
  std::string why;
};

// The pattern is translated first and the values are then placed into its %1, %2, ... markers, so
// keys and numbers stay untranslated.
[[noreturn]] void Refuse(const std::string& pattern, std::initializer_list<std::string> values) {
  std::vector<std::string> texts(values);
  throw TRefused{Placed(Tr(pattern), texts)};
}

// The domain as a refusal shows it: "low .. high", followed by the translated " ou 0" when zero is
// also accepted outside the range.
std::string RangeText(const TValueRange& r) {
  return StudyNumberText(static_cast<double>(r.low)) + " .. " +
         StudyNumberText(static_cast<double>(r.high)) + (r.zeroAllowed ? Tr(" ou 0") : "");
}

// The keys of one object of the document, read into the model; the range
// of a number is that of the field its path names in the model.
class TObject {
 public:
  // node is held by reference, so the JSON document must outlive the object. A node that is not an
  // object is refused at once, naming the path.
  TObject(const Json& node, std::string path, TShaftModel& model)
      : node_(node), path_(std::move(path)), model_(model) {
    if (!node_.is_object()) Refuse("%1 : un objet attendu", {path_});
  }

  // Paths grow as "model", then ".sections[2]", then ".de0_mm". That text is both the refusal's
  // wording and the path ResolveModelPath takes.
  std::string PathOf(const std::string& key) const { return path_ + "." + key; }

  // The key is marked as known before the lookup. A missing key is refused: no key has a default.
  const Json& At(const std::string& key) {
    known_.push_back(key);
    const auto found = node_.find(key);
    if (found == node_.end()) Refuse("%1 : clé manquante", {PathOf(key)});
    return *found;
  }

  // Reads a finite number, rounds it through ModelValue and checks it against the range of the
  // model field that the same path names. The check is made only when the path resolves to this
  // very member (field.value == &value). Keys the path tables do not list, such as the gear's
  // alpha_n_rad, take any finite value. The value is stored before the check, so a refused number
  // stays in the model.
  void Field(const std::string& key, Real& value) {
    const Json& v = At(key);
    if (!v.is_number()) Refuse("%1 : un nombre attendu", {PathOf(key)});
    const double d = v.get<double>();
    if (!std::isfinite(d)) Refuse("%1 : un nombre attendu", {PathOf(key)});
    value = ModelValue(d);
    TModelField field;
    std::string unused;
    // For a list entry this resolves only because the list's count was set before its entries are
    // read, since ResolveModelPath reports indices at or beyond the count as missing.
    if (ResolveModelPath(model_, PathOf(key), field, unused) && field.value == &value &&
        !field.range.Holds(value)) {
      Refuse("%1 : %2 hors du domaine (%3)",
             {PathOf(key), StudyNumberText(d), RangeText(field.range)});
    }
  }
  // Codes take JSON integers 0..65535. Whole refuses both 65536 and 1.0, because 1.0 is a float in
  // JSON.
  void Field(const std::string& key, Code& value) {
    value = static_cast<Code>(Whole(key, 0, 65535));
  }
  // Any value a 32-bit signed integer holds; no model range applies.
  void Field(const std::string& key, std::int32_t& value) {
    value = static_cast<std::int32_t>(Whole(key, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()));
  }
  // Only JSON true or false is accepted; 0 and 1 are refused.
  void Field(const std::string& key, bool& value) {
    const Json& v = At(key);
    if (!v.is_boolean()) Refuse("%1 : true ou false attendu", {PathOf(key)});
    value = v.get<bool>();
  }
  // Model texts are code page 850: a character it lacks is refused rather
  // than changed.
  void Field(const std::string& key, std::string& value) {
    // The text is converted to code page 850 and back. Any difference from the UTF-8 given means a
    // character did not survive the conversion, and the key is refused.
    const Json& v = At(key);
    if (!v.is_string()) Refuse("%1 : un texte attendu", {PathOf(key)});
    const std::string& utf8 = v.get_ref<const std::string&>();
    value = Utf8ToCp850(utf8);
    if (Cp850ToUtf8(value) != utf8) {
      Refuse("%1 : caractère hors de la page de code 850", {PathOf(key)});
    }
  }

  // The child keeps this object's path plus the key, and the same model for its range checks. Its
  // reader must call End on it.
  TObject Object(const std::string& key) { return TObject(At(key), PathOf(key), model_); }

  // A list of at most capacity entries; its size.
  int List(const std::string& key, int capacity) {
    // Only the array's type and size are checked here; the entries are read one by one through
    // Entry. The size returned never exceeds capacity.
    const Json& v = At(key);
    if (!v.is_array()) Refuse("%1 : une liste attendue", {PathOf(key)});
    if (v.size() > static_cast<size_t>(capacity)) {
      Refuse("%1 : au plus %2 entrées", {PathOf(key), std::to_string(capacity)});
    }
    return static_cast<int>(v.size());
  }
  // i counts from 0, as the JSON array does, and the path shows it that way: "sections[0]".
  // Callers call List for the key first, so the key exists and i lies below its size.
  TObject Entry(const std::string& key, int i) {
    return TObject(node_.at(key)[static_cast<size_t>(i)],
                   PathOf(key) + "[" + std::to_string(i) + "]", model_);
  }

  // Keys the document does not write are refused: a misspelt key would
  // otherwise pass unnoticed.
  void Ignore(const std::string& key) { known_.push_back(key); }
  // Must run after every Field, Object, List and Ignore of this object. The keys are walked in
  // document order (ordered_json), so the first unknown key is the one named.
  void End() const {
    for (const auto& [key, value] : node_.items()) {
      if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
        Refuse("%1 : clé inconnue", {PathOf(key)});
      }
    }
  }

 private:
  // Only integer JSON numbers pass. An unsigned number needs only the upper check, because both
  // callers' low bounds are at most 0; a signed one is held against both ends. For a Code, -1
  // fails as below 0 and 70000 as above 65535, and the message quotes the number as written
  // (v.dump()).
  long long Whole(const std::string& key, long long low, long long high) {
    const Json& v = At(key);
    if (!v.is_number_integer()) Refuse("%1 : un nombre entier attendu", {PathOf(key)});
    const bool inRange = v.is_number_unsigned()
                             ? v.get<unsigned long long>() <= static_cast<unsigned long long>(high)
                             : v.get<long long>() >= low && v.get<long long>() <= high;
    if (!inRange) {
      Refuse("%1 : %2 hors du domaine (%3)",
             {PathOf(key), v.dump(), std::to_string(low) + " .. " + std::to_string(high)});
    }
    return v.get<long long>();
  }

  const Json& node_;
  std::string path_;
  TShaftModel& model_;
  // Keys read or ignored so far. A key read twice is listed twice, which End does not mind.
  std::vector<std::string> known_;
};

// Each entry of a list object with the fields fill reads.
template <typename List, typename Fill>
void ReadList(TObject& parent, const std::string& key, List& list, int capacity, Fill fill) {
  // The count is stored before the entries are read, so the range checks of their fields can
  // resolve "key[i]". JSON entry i becomes list element i + 1, because the model's lists count
  // from 1.
  list.count = parent.List(key, capacity);
  for (int i = 0; i < list.count; ++i) {
    TObject entry = parent.Entry(key, i);
    fill(entry, list[i + 1]);
    // Each entry refuses any key that fill did not read.
    entry.End();
  }
}

// Takes the object by value and ends it itself, as ReadMaterial, ReadSupports and ReadSettings
// also do. ReadGear and ReadBearing take a reference and leave End to their caller.
void ReadTitle(TObject t, TTitleBlock& title) {
  t.Field("drawing_name", title.drawingName);
  t.Field("drawing_name_2", title.drawingName2);
  t.Field("drawing_number", title.drawingNumber);
  t.Field("header_line", title.headerLine);
  t.Field("info_1", title.info1);
  t.Field("info_2", title.info2);
  t.End();
}

// Used as ReadList's fill, and ReadList calls End on each entry.
void ReadGear(TObject& g, TGearLoad& gear) {
  g.Field("alpha_n_rad", gear.AlphaN);
  g.Field("beta_h_rad", gear.BetaH);
  g.Field("d_mm", gear.d);
  g.Field("a_mm", gear.a);
  g.Field("u", gear.u);
  g.Field("b_mm", gear.b);
  g.Field("x_mm", gear.x);
  g.Field("phi_pos_deg", gear.PhiPos);
  g.Field("helix_hand", gear.HelixHand);
  g.Field("drive_kind", gear.DriveKind);
  g.Field("dw_mm", gear.dw);
  g.Field("ft_n", gear.Ft);
  g.Field("fx_n", gear.Fx);
  g.Field("fr_n", gear.Fr);
  g.Field("mt_nm", gear.Mt);
}

void ReadMaterial(TObject m, TMaterial& material) {
  m.Field("material_number", material.MaterialNumber);
  m.Field("name", material.Name);
  m.Field("e_mpa", material.E);
  m.Field("g_mpa", material.G);
  m.Field("surface_factor", material.SurfaceOk);
  m.Field("eta_k", material.EtaK);
  m.Field("density_kg_per_dm3", material.rho);
  m.Field("record_no", material.RecordNo);
  m.Field("hypothesis", material.Hypothesis);
  m.Field("alpha0", material.Alpha0);
  m.Field("material_source", material.MaterialSource);
  m.Field("rux3_key", material.Rux3Key);
  m.Field("rz_um", material.Rz);
  m.Field("kv", material.Kv);
  // Marked as known without being read, so a document that carries it still passes End.
  m.Ignore("strengths");  // the calculation's, from the material tables
  m.End();
}

// k is the support's number counting from 1. The entry must name its own letter, so k = 2 expects
// "B", and entries written in the wrong order are refused.
void ReadBearing(TObject& b, TRollingBearing& bearing, int k) {
  const std::string letter(1, static_cast<char>('A' + k - 1));
  std::string support;
  b.Field("support", support);
  if (support != letter) Refuse("%1 : %2 attendu", {b.PathOf("support"), letter});
  b.Field("bearing_type", bearing.BearingType);
  b.Field("catalogue_code", bearing.CatalogueCode);
  b.Field("designation", bearing.Designation);
  b.Field("c0_n", bearing.C0);
  b.Field("c_n", bearing.C);
  b.Field("x", bearing.X);
  b.Field("y", bearing.Y);
  b.Field("p_n", bearing.P);
  b.Field("p0_n", bearing.P0);
  b.Field("l10_mio_rev", bearing.L10);
  b.Field("frm_n", bearing.Frm);
  b.Field("fa_perm_n", bearing.FaPerm);
  b.Field("outer_diameter_mm", bearing.D);
  b.Field("bore_mm", bearing.d);
  b.Field("width_mm", bearing.B);
  // Read by hand rather than through Field. The value must be an array of exactly
  // kCatalogueValueCount finite numbers, and JSON entry v - 1 becomes CatalogueValue(v). These
  // numbers have no model path, so no range applies to them.
  const Json& values = b.At("catalogue_values");
  if (!values.is_array() || values.size() != static_cast<size_t>(kCatalogueValueCount)) {
    Refuse("%1 : une liste de %2 nombres attendue",
           {b.PathOf("catalogue_values"), std::to_string(kCatalogueValueCount)});
  }
  for (int v = 1; v <= kCatalogueValueCount; ++v) {
    const Json& value = values[static_cast<size_t>(v - 1)];
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
      Refuse("%1 : un nombre attendu",
             {b.PathOf("catalogue_values") + "[" + std::to_string(v - 1) + "]"});
    }
    bearing.CatalogueValue(v) = ModelValue(value.get<double>());
  }
  b.Field("price", bearing.Price);
  b.Field("extra_text", bearing.ExtraText);
  b.Field("s", bearing.S);
  b.Field("s0", bearing.S0);
  b.Field("fr_min_n", bearing.FrMin);
  b.Field("nu_n_mm2_per_s", bearing.NuN);
  b.Field("nu_1_mm2_per_s", bearing.Nu1);
  b.Field("nu_b_mm2_per_s", bearing.NuB);
  b.Field("theta_deg_c", bearing.Theta);
  b.Field("kappa", bearing.Kappa);
  b.Field("a23", bearing.a23);
  b.Field("reliability", bearing.Reliability);
  b.Field("lna_mio_rev", bearing.Lna);
  b.Field("clearance", bearing.Clearance);
  b.Field("a23_mode", bearing.A23Mode);
  // A nested object with its own End, run before the bearing's remaining keys are checked by the
  // caller.
  TObject life = b.Object("modified_life");
  life.Field("contamination_level", bearing.ModifiedLife.ContaminationLevel);
  life.Field("ec_entered", bearing.ModifiedLife.EcEntered);
  life.Field("cu_entered_n", bearing.ModifiedLife.CuEntered);
  life.End();
}

void ReadSupports(TObject s, TSupportSet& supports) {
  s.Field("kind", supports.Kind);
  s.Field("bearing_arrangement", supports.BearingArrangement);
  s.Field("x_clamp_mm", supports.xClamp);
  s.Field("x_a_mm", supports.xA);
  s.Field("x_b_mm", supports.xB);
  s.Field("x_c_mm", supports.xC);
  s.Field("x_d_mm", supports.xD);
  s.Field("x_e_mm", supports.xE);
  s.Field("c_a_n_per_mm", supports.cA);
  s.Field("c_b_n_per_mm", supports.cB);
  s.Field("c_c_n_per_mm", supports.cC);
  s.Field("c_d_n_per_mm", supports.cD);
  s.Field("c_e_n_per_mm", supports.cE);
  s.Field("angle_a_deg", supports.AngleA);
  s.Field("angle_b_deg", supports.AngleB);
  s.Field("pitch_dia_a_mm", supports.PitchDiaA);
  s.Field("pitch_dia_b_mm", supports.PitchDiaB);
  // The list must be full, not merely within capacity: there is one entry for each support.
  if (s.List("bearings", kSupportCount) != kSupportCount) {
    Refuse("%1 : %2 entrées attendues", {s.PathOf("bearings"), std::to_string(kSupportCount)});
  }
  // JSON entry k - 1 is support k and is read into Bearings[k]; ReadBearing checks its letter.
  for (int k = kSupportA; k <= kSupportE; ++k) {
    TObject b = s.Entry("bearings", k - 1);
    ReadBearing(b, supports.Bearings[k], k);
    b.End();
  }
  s.End();
}

void ReadSettings(TObject c, TCalcSettings& settings) {
  c.Field("torque_load_kind", settings.TorqueLoadKind);
  c.Field("axial_load_kind", settings.AxialLoadKind);
  c.Field("shaft_weight_as_line_load", settings.ShaftWeightAsLineLoad);
  c.Field("mass_weight_as_line_load", settings.MassWeightAsLineLoad);
  c.Field("steps_as_masses", settings.StepsAsMasses);
  c.Field("segment_count", settings.SegmentCount);
  c.Field("bending_vibrations", settings.BendingVibrations);
  c.Field("dunkerley", settings.Dunkerley);
  c.Field("finite_element_modes", settings.FiniteElementModes);
  c.Field("torsional_vibrations", settings.TorsionalVibrations);
  c.Field("dynamic_deflection", settings.DynamicDeflection);
  c.Field("dynamic_passes", settings.DynamicPasses);
  c.Field("resonance_damping", settings.ResonanceDamping);
  c.Field("damping", settings.Damping);
  c.Field("respect_stiffness", settings.RespectStiffness);
  c.Field("eps", settings.Eps);
  c.Field("shear_mode", settings.ShearMode);
  c.Field("buckling", settings.Buckling);
  c.Field("stress_mode", settings.StressMode);
  c.End();
}

// The keys are read in a fixed order, and End at the end refuses any key beyond them.
void ReadModel(TObject& m, TShaftModel& model) {
  ReadTitle(m.Object("title"), model.Title);
  // SectionCount is set before any section is read, which lets the range checks on "sections[i]"
  // resolve. JSON entry i becomes Sections[i + 1].
  model.SectionCount = m.List("sections", kMaxSections);
  for (int i = 0; i < model.SectionCount; ++i) {
    TObject s = m.Entry("sections", i);
    TShaftSection& section = model.Sections[i + 1];
    s.Field("x0_mm", section.x0);
    s.Field("de0_mm", section.De0);
    s.Field("den_mm", section.Den);
    s.Field("di0_mm", section.Di0);
    s.Field("din_mm", section.Din);
    s.Field("rn_mm", section.Rn);
    s.End();
  }
  m.Field("total_length_mm", model.TotalLength);
  m.Field("keep_total_length", model.KeepTotalLength);
  ReadList(m, "point_forces", model.PointForces, kMaxPointForces, [](TObject& e, TPointForce& p) {
    e.Field("name", p.Name);
    e.Field("f_n", p.F);
    e.Field("x_mm", p.x);
    e.Field("angle_deg", p.w);
  });
  ReadList(m, "line_loads", model.LineLoads, kMaxLineLoads, [](TObject& e, TLineLoad& q) {
    e.Field("name", q.Name);
    e.Field("q_n_per_mm", q.q);
    e.Field("x1_mm", q.x1);
    e.Field("x2_mm", q.x2);
    e.Field("angle_deg", q.w);
  });
  ReadList(m, "bending_moments", model.BendingMoments, kMaxBendingMoments,
           [](TObject& e, TBendingMomentLoad& b) {
             e.Field("name", b.Name);
             e.Field("mb_nmm", b.Mb);
             e.Field("x_mm", b.x);
             e.Field("angle_deg", b.w);
           });
  ReadList(m, "torques", model.Torques, kMaxTorques, [](TObject& e, TTorqueLoad& t) {
    e.Field("name", t.Name);
    e.Field("t_nmm", t.T);
    e.Field("x_mm", t.x);
  });
  ReadList(m, "axial_forces", model.AxialForces, kMaxAxialForces,
           [](TObject& e, TAxialForceLoad& a) {
             e.Field("name", a.Name);
             e.Field("fx_n", a.Fx);
             e.Field("x_mm", a.x);
           });
  ReadList(m, "added_masses", model.AddedMasses, kMaxAddedMasses, [](TObject& e, TAddedMass& a) {
    e.Field("name", a.Name);
    e.Field("de_mm", a.De);
    e.Field("di_mm", a.Di);
    e.Field("b_mm", a.b);
    e.Field("density_kg_per_dm3", a.rho);
    e.Field("m_kg", a.m);
    e.Field("j_kgm2", a.J);
    e.Field("x_mm", a.x);
  });
  ReadList(m, "notch_zones", model.NotchZones, kMaxNotchZones, [](TObject& e, TNotchZone& z) {
    e.Field("name", z.Name);
    e.Field("beta_k", z.BetaK);
    e.Field("beta_kb", z.BetaKb);
    e.Field("beta_kt", z.BetaKt);
    e.Field("x1_mm", z.x1);
    e.Field("x2_mm", z.x2);
  });
  // ReadGear is passed directly as the fill, so ReadList ends each gear entry.
  ReadList(m, "gear_loads", model.GearLoads, kMaxGearLoads, ReadGear);
  m.Field("gear_input_mode", model.GearInputMode);
  ReadMaterial(m.Object("material"), model.Material);
  ReadSupports(m.Object("supports"), model.Supports);
  ReadSettings(m.Object("settings"), model.Settings);
  // drive and drawing are read inline, and each is ended before the next key of the model is read.
  TObject drive = m.Object("drive");
  drive.Field("power_w", model.Drive.Power);
  drive.Field("speed_per_s", model.Drive.Speed);
  drive.Field("rotation_sense", model.Drive.RotationSense);
  drive.End();
  TObject drawing = m.Object("drawing");
  drawing.Field("custom", model.DrawingSettings.custom);
  drawing.Field("spacing_mm", model.DrawingSettings.spacing);
  drawing.Field("text_height_mm", model.DrawingSettings.textHeight);
  drawing.End();
  m.Field("show_load_values", model.ShowLoadValues);
  m.Field("work_value", model.WorkValue);
  m.Field("reserved_value", model.ReservedValue);
  m.Field("reserved_code", model.ReservedCode);
  // The duty cycle cases go through the same ReadList as the load lists, up to kMaxDutyCases
  // entries.
  ReadList(m, "duty_cycle_cases", model.DutyCycle.Cases, kMaxDutyCases,
           [](TObject& e, TDutyCase& c) {
             e.Field("name", c.Name);
             e.Field("share_percent", c.Share);
             e.Field("speed_per_s", c.Speed);
             e.Field("factor", c.Factor);
             e.Field("force_factor", c.ForceFactor);
             e.Field("moment_factor", c.MomentFactor);
             e.Field("torque_factor", c.TorqueFactor);
             e.Field("axial_factor", c.AxialFactor);
             e.Field("gear_factor", c.GearFactor);
           });
  m.End();
}

}  // namespace

bool ReadJsonModel(const nlohmann::ordered_json& node, TShaftModel& model, std::string& why) {
  // The model is reset first, so nothing from an earlier content remains. On a refusal it holds
  // whatever was read up to the refused key.
  model = TShaftModel{};
  try {
    TObject m(node, "model", model);
    ReadModel(m, model);
  } catch (const TRefused& refused) {
    why = refused.why;
    return false;
  }
  // As a model read from a data file.
  FinishReadModel(model);
  // Reached only when every key was accepted, after the same finishing step that a model read from
  // a data file gets.
  return true;
}

}  // namespace zod9
