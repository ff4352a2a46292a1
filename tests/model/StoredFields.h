/*
 * Walks every stored field of a model and its documentation, record by record, and hands each one
 * to a visitor together with a name. StoredFields runs that walk with a visitor that collects each
 * value into a flat vector of name and value pairs. FirstDifference builds two such vectors and
 * compares them position by position. The walk's order is the whole contract: both sides must
 * produce their fields in the same sequence, or each later comparison pairs unrelated fields.
 */
#pragma once
// Every field the data file stores, listed in the order of the records
// (not of the file), so that tests can fill a model to the brim and compare
// what comes back without relying on the file layout itself.

#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "model/Documentation.h"
#include "model/ShaftModel.h"

namespace zod9::test {

// The visitor gets each field with a name; texts come with their limit,
// list counts with their capacity (as int).
template <typename V>
void ForEachStoredField(TShaftModel& m, TDocumentation& doc, V&& v) {
  // Texts reach the visitor as three arguments (name, string, length limit) and reals and codes as
  // two, so a visitor needs both overload shapes.
  v("headerLine", m.Title.headerLine, 65);
  v("info1", m.Title.info1, 65);
  v("info2", m.Title.info2, 65);
  v("drawingName", m.Title.drawingName, 25);
  v("drawingName2", m.Title.drawingName2, 30);
  v("drawingNumber", m.Title.drawingNumber, 18);
  // The count is visited before the loop reads it, so a visitor that changes SectionCount decides
  // how many sections follow. Sections are indexed from 1 to SectionCount.
  v("SectionCount", m.SectionCount, kMaxSections);
  for (int i = 1; i <= m.SectionCount; ++i) {
    TShaftSection& s = m.Sections[i];
    // All six reals of a section share the name "section", so names are not unique;
    // FirstDifference reports the field's index alongside its name for that reason.
    for (Real* r : {&s.x0, &s.De0, &s.Den, &s.Di0, &s.Din, &s.Rn}) v("section", *r);
  }
  v("TotalLength", m.TotalLength);
  // Each list's count comes before its entries, just as SectionCount does for the sections.
  v("PointForces", m.PointForces.count, kMaxPointForces);
  for (TPointForce& p : m.PointForces) {
    v("F", p.F), v("x", p.x), v("w", p.w), v("Name", p.Name, 10);
  }
  v("LineLoads", m.LineLoads.count, kMaxLineLoads);
  for (TLineLoad& q : m.LineLoads) {
    v("q", q.q), v("x1", q.x1), v("x2", q.x2), v("w", q.w), v("Name", q.Name, 10);
  }
  v("BendingMoments", m.BendingMoments.count, kMaxBendingMoments);
  for (TBendingMomentLoad& b : m.BendingMoments) {
    v("Mb", b.Mb), v("x", b.x), v("w", b.w), v("Name", b.Name, 10);
  }
  v("Torques", m.Torques.count, kMaxTorques);
  for (TTorqueLoad& t : m.Torques) v("T", t.T), v("x", t.x), v("Name", t.Name, 10);
  v("AxialForces", m.AxialForces.count, kMaxAxialForces);
  for (TAxialForceLoad& a : m.AxialForces) v("Fx", a.Fx), v("x", a.x), v("Name", a.Name, 10);
  v("AddedMasses", m.AddedMasses.count, kMaxAddedMasses);
  for (TAddedMass& a : m.AddedMasses) {
    for (Real* r : {&a.De, &a.Di, &a.b, &a.rho, &a.m, &a.J, &a.x}) v("mass", *r);
    v("Name", a.Name, 10);
  }
  v("NotchZones", m.NotchZones.count, kMaxNotchZones);
  for (TNotchZone& z : m.NotchZones) {
    for (Real* r : {&z.BetaK, &z.BetaKb, &z.BetaKt, &z.x1, &z.x2}) v("zone", *r);
    v("Name", z.Name, 10);
  }
  v("GearLoads", m.GearLoads.count, kMaxGearLoads);
  for (TGearLoad& g : m.GearLoads) {
    // A gear record holds eight reals, then the two codes, then five more reals; the split keeps
    // the codes at their place between them.
    for (Real* r : {&g.AlphaN, &g.BetaH, &g.d, &g.a, &g.u, &g.b, &g.x, &g.PhiPos}) v("gear", *r);
    v("HelixHand", g.HelixHand), v("DriveKind", g.DriveKind);
    for (Real* r : {&g.dw, &g.Ft, &g.Fx, &g.Fr, &g.Mt}) v("gear", *r);
  }
  v("GearInputMode", m.GearInputMode);
  TMaterial& mat = m.Material;
  v("Material.Name", mat.Name, 40);
  for (Real* r : {&mat.E, &mat.G, &mat.SurfaceOk, &mat.EtaK, &mat.rho}) v("material", *r);
  v("RecordNo", mat.RecordNo);
  v("Hypothesis", mat.Hypothesis);
  v("Alpha0", mat.Alpha0);
  v("MaterialSource", mat.MaterialSource);
  v("Rux3Key", mat.Rux3Key, 40);
  v("Rz", mat.Rz), v("Kv", mat.Kv);
  TSupportSet& sup = m.Supports;
  v("Kind", sup.Kind);
  v("BearingArrangement", sup.BearingArrangement);
  for (Real* r :
       {&sup.xClamp, &sup.xA, &sup.xB, &sup.xC, &sup.xD, &sup.xE, &sup.cA, &sup.cB, &sup.cC,
        &sup.cD, &sup.cE, &sup.AngleA, &sup.AngleB, &sup.PitchDiaA, &sup.PitchDiaB}) {
    v("support", *r);
  }
  for (int k = 1; k <= kSupportCount; ++k) {
    TRollingBearing& b = sup.Bearings[k];
    // Bearings D and E are stored only when their supports exist.
    const bool stored = k <= 3 || (k == 4 && (sup.Kind == 5 || sup.Kind == 6)) || sup.Kind == 6;
    if (stored) {
      v("BearingType", b.BearingType);
      v("CatalogueCode", b.CatalogueCode);
      v("Designation", b.Designation, 12);
      for (Real* r :
           {&b.C0, &b.C, &b.X, &b.Y, &b.P, &b.P0, &b.Frm, &b.FaPerm, &b.L10, &b.D, &b.d, &b.B}) {
        v("bearing", *r);
      }
      for (int i = 1; i <= kCatalogueValueCount; ++i) v("catalogue", b.CatalogueValue(i));
      v("Price", b.Price);
      v("ExtraText", b.ExtraText, 21);
      for (Real* r : {&b.S, &b.S0, &b.FrMin, &b.NuN, &b.Nu1, &b.NuB, &b.Theta, &b.Kappa, &b.a23}) {
        v("bearing", *r);
      }
      v("Reliability", b.Reliability);
      v("Lna", b.Lna);
    }
    // Unlike the block above, these two fields do not depend on the support kind: Clearance
    // belongs to the first three bearings and A23Mode to every k.
    if (k <= 3) v("Clearance", b.Clearance);
    v("A23Mode", b.A23Mode);
  }
  TCalcSettings& s = m.Settings;
  v("TorqueLoadKind", s.TorqueLoadKind), v("AxialLoadKind", s.AxialLoadKind);
  v("ShaftWeightAsLineLoad", s.ShaftWeightAsLineLoad);
  v("MassWeightAsLineLoad", s.MassWeightAsLineLoad);
  v("StepsAsMasses", s.StepsAsMasses);
  v("SegmentCount", s.SegmentCount);
  v("BendingVibrations", s.BendingVibrations), v("Dunkerley", s.Dunkerley);
  v("FiniteElementModes", s.FiniteElementModes);
  v("TorsionalVibrations", s.TorsionalVibrations);
  v("DynamicDeflection", s.DynamicDeflection), v("DynamicPasses", s.DynamicPasses);
  v("ResonanceDamping", s.ResonanceDamping), v("Damping", s.Damping);
  v("RespectStiffness", s.RespectStiffness), v("Eps", s.Eps);
  v("ShearMode", s.ShearMode), v("Buckling", s.Buckling), v("StressMode", s.StressMode);
  v("Power", m.Drive.Power), v("Speed", m.Drive.Speed);
  v("RotationSense", m.Drive.RotationSense);
  v("custom", m.DrawingSettings.custom);
  v("spacing", m.DrawingSettings.spacing), v("textHeight", m.DrawingSettings.textHeight);
  v("ShowLoadValues", m.ShowLoadValues);
  v("WorkValue", m.WorkValue);
  v("ReservedValue", m.ReservedValue), v("ReservedCode", m.ReservedCode);
  // The modified-life fields of every bearing are visited in their own later pass after the drive
  // and drawing settings, whether or not that bearing's block above was stored.
  for (int k = 1; k <= kSupportCount; ++k) {
    TBearingModifiedLife& l = sup.Bearings[k].ModifiedLife;
    v("ContaminationLevel", l.ContaminationLevel);
    v("EcEntered", l.EcEntered), v("CuEntered", l.CuEntered);
  }
  v("DutyCases", m.DutyCycle.Cases.count, kMaxDutyCases);
  for (TDutyCase& c : m.DutyCycle.Cases) {
    v("Name", c.Name, kDutyCaseNameLength);
    for (Real* r : {&c.Share, &c.Speed, &c.Factor, &c.ForceFactor, &c.MomentFactor, &c.TorqueFactor,
                    &c.AxialFactor, &c.GearFactor}) {
      v("duty", *r);
    }
  }

  // After the last model field, the documentation fields follow in the same walk.
  v("changes", doc.changes.count, kMaxChanges);
  for (AendRecord& c : doc.changes) {
    v("modification", c.modification, 20), v("date", c.date, 10);
    v("responsible", c.responsible, 5), v("description", c.description, 255);
  }
  TDrawingInformation& info = doc.info;
  // Each of the four signature rows gives a date and then a name.
  for (TSignature* row : {&info.responsible, &info.verification, &info.standards, &info.approval}) {
    v("sign.date", row->date, 10), v("sign.name", row->name, 10);
  }
  v("replaces", info.replaces, 15), v("replacedBy", info.replacedBy, 15);
  v("texts", info.texts.count, kMaxDrawingTexts);
  for (TDrawingText& t : info.texts) {
    v("text.x", t.x), v("text.y", t.y), v("text.h", t.h), v("text.phi", t.phi);
    v("text", t.text, 80);
  }
  v("links", doc.links.count, kDocumentLinkCount);
  for (TDocumentLink& l : doc.links) v("program", l.program, 50), v("file", l.file, 50);
}

// Each stored field as a name and a value, for comparisons.
struct TFieldValue {
  std::string name;
  // Reals use the long double alternative, which is the one FirstDifference compares with a
  // tolerance. Integer codes and list counts are widened to long long; texts are kept as strings.
  std::variant<long double, long long, bool, std::string> value;
};

// ForEachStoredField takes non-const references, so the walk runs over copies, which keeps the
// const arguments untouched.
inline std::vector<TFieldValue> StoredFields(const TShaftModel& model, const TDocumentation& doc) {
  TShaftModel m = model;
  TDocumentation d = doc;
  std::vector<TFieldValue> fields;
  struct {
    std::vector<TFieldValue>& out;
    void operator()(const char* n, Real& r) { out.push_back({n, r}); }
    void operator()(const char* n, std::int32_t& i) { out.push_back({n, (long long)i}); }
    void operator()(const char* n, Code& c) { out.push_back({n, (long long)c}); }
    void operator()(const char* n, bool& b) { out.push_back({n, b}); }
    // The text overload drops the length limit, and the count overload below drops the capacity;
    // only the values themselves are compared.
    void operator()(const char* n, std::string& s, size_t) { out.push_back({n, s}); }
    void operator()(const char* n, int& count, int) { out.push_back({n, (long long)count}); }
  } collect{fields};
  ForEachStoredField(m, d, collect);
  return fields;
}

// Equal field by field; reals within half a unit of the file's seventh
// decimal (the drawing texts' three digits are compared where a test
// gives them exact).
inline std::string FirstDifference(const TShaftModel& a, const TDocumentation& da,
                                   const TShaftModel& b, const TDocumentation& db) {
  const auto fa = StoredFields(a, da);
  const auto fb = StoredFields(b, db);
  for (size_t i = 0; i < fa.size() && i < fb.size(); ++i) {
    const auto* ra = std::get_if<long double>(&fa[i].value);
    const auto* rb = std::get_if<long double>(&fb[i].value);
    // Variant equality also requires the same alternative, so a real compared against an integer
    // never counts as equal.
    bool same = fa[i].value == fb[i].value;
    // 5e-8 is half a unit in the seventh decimal, and the small extra allows rounding slack. For
    // example, 1.23456785 against 1.2345678 passes, while 1.2345679 against 1.2345678 (a
    // difference of 1e-7) fails. The relative term only matters for large magnitudes.
    if (ra && rb) same = std::fabs(*ra - *rb) <= 5.0001e-8L + std::fabs(*ra) * 1e-15L;
    if (!same) return "field " + std::to_string(i) + " (" + fa[i].name + ")";
  }
  // The size check comes after the loop, so a differing value in the shared prefix is reported
  // before a difference in the number of fields. An empty result means equal.
  if (fa.size() != fb.size()) return "field count";
  return {};
}

}  // namespace zod9::test
