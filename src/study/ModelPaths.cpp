/*
 * Maps dotted paths such as "model.sections[3].de0_mm" onto the model's numeric fields, each with
 * a kind and a range. Each record type has a table that pairs a key with its kind, its range and a
 * pointer to the member. ParsePath splits the text into steps, and ResolveModelPath picks the
 * table from the first step after "model" and returns the member's address. ModelFieldList and
 * ModelPathExamples walk the same tables to list the fields. Indices in paths count from 0, while
 * the model's lists count from 1.
 */
#include "study/ModelPaths.h"

#include <charconv>
#include <cmath>

#include "base/NumberFormat.h"
#include "base/Translation.h"

namespace zod9 {

namespace {

// Ranges of the model check that model/ValueRanges.h does not name.
constexpr TValueRange kPower{-1e10L, 1e10L};   // W
// The range for the material's rz_um.
constexpr TValueRange kRoughness{0, 1e6L};     // µm
constexpr TValueRange kWideDiameter{0, 1e6L};  // bores, gear and mass diameters

// One row of a table: the key as paths and the JSON document write it, the kind reported with the
// field, and the range a value must lie in.
struct TFieldRow {
  const char* key;
  const char* kind;
  TValueRange range;
};

// A linear search by key. On a hit, field points at the member of this entry. An unknown key
// returns false and leaves field untouched.
template <typename Entry>
bool FieldOf(Entry& entry, const std::vector<std::pair<TFieldRow, Real Entry::*>>& rows,
             const std::string& key, TModelField& field) {
  for (const auto& [row, member] : rows) {
    if (key != row.key) continue;
    field.value = &(entry.*member);
    field.range = row.range;
    field.kind = row.kind;
    return true;
  }
  return false;
}

template <typename Entry>
using TRows = std::vector<std::pair<TFieldRow, Real Entry::*>>;

// Each table is built once, on its first call, and shared afterwards. Its row order is the order
// in which ModelFieldList and ModelPathExamples produce the fields.
const TRows<TShaftSection>& SectionRows() {
  static const TRows<TShaftSection> rows = {
      {{"x0_mm", "position", range::kPosition}, &TShaftSection::x0},
      {{"de0_mm", "diameter", range::kDiameter}, &TShaftSection::De0},
      {{"den_mm", "diameter", range::kDiameter}, &TShaftSection::Den},
      {{"di0_mm", "diameter", kWideDiameter}, &TShaftSection::Di0},
      {{"din_mm", "diameter", kWideDiameter}, &TShaftSection::Din},
      {{"rn_mm", "radius", range::kLength}, &TShaftSection::Rn}};
  return rows;
}

const TRows<TPointForce>& PointForceRows() {
  static const TRows<TPointForce> rows = {{{"f_n", "force", range::kForce}, &TPointForce::F},
                                          {{"x_mm", "position", range::kPosition}, &TPointForce::x},
                                          {{"angle_deg", "angle", range::kAngle}, &TPointForce::w}};
  return rows;
}

const TRows<TLineLoad>& LineLoadRows() {
  static const TRows<TLineLoad> rows = {{{"q_n_per_mm", "line_load", range::kForce}, &TLineLoad::q},
                                        {{"x1_mm", "position", range::kPosition}, &TLineLoad::x1},
                                        {{"x2_mm", "position", range::kPosition}, &TLineLoad::x2},
                                        {{"angle_deg", "angle", range::kAngle}, &TLineLoad::w}};
  return rows;
}

const TRows<TBendingMomentLoad>& BendingMomentRows() {
  static const TRows<TBendingMomentLoad> rows = {
      {{"mb_nmm", "moment", range::kMoment}, &TBendingMomentLoad::Mb},
      {{"x_mm", "position", range::kPosition}, &TBendingMomentLoad::x},
      {{"angle_deg", "angle", range::kAngle}, &TBendingMomentLoad::w}};
  return rows;
}

const TRows<TTorqueLoad>& TorqueRows() {
  static const TRows<TTorqueLoad> rows = {
      {{"t_nmm", "moment", range::kMoment}, &TTorqueLoad::T},
      {{"x_mm", "position", range::kPosition}, &TTorqueLoad::x}};
  return rows;
}

const TRows<TAxialForceLoad>& AxialForceRows() {
  static const TRows<TAxialForceLoad> rows = {
      {{"fx_n", "force", range::kForce}, &TAxialForceLoad::Fx},
      {{"x_mm", "position", range::kPosition}, &TAxialForceLoad::x}};
  return rows;
}

const TRows<TAddedMass>& AddedMassRows() {
  static const TRows<TAddedMass> rows = {
      {{"de_mm", "diameter", kWideDiameter}, &TAddedMass::De},
      {{"di_mm", "diameter", kWideDiameter}, &TAddedMass::Di},
      {{"b_mm", "width", range::kMassWidth}, &TAddedMass::b},
      {{"density_kg_per_dm3", "density", range::kMassDensity}, &TAddedMass::rho},
      {{"m_kg", "mass", range::kMass}, &TAddedMass::m},
      {{"j_kgm2", "inertia", range::kInertia}, &TAddedMass::J},
      {{"x_mm", "position", range::kPosition}, &TAddedMass::x}};
  return rows;
}

const TRows<TNotchZone>& NotchZoneRows() {
  static const TRows<TNotchZone> rows = {
      {{"beta_k", "notch_factor", range::kNotchFactor}, &TNotchZone::BetaK},
      {{"beta_kb", "notch_factor", range::kNotchFactor}, &TNotchZone::BetaKb},
      {{"beta_kt", "notch_factor", range::kNotchFactor}, &TNotchZone::BetaKt},
      {{"x1_mm", "position", range::kPosition}, &TNotchZone::x1},
      {{"x2_mm", "position", range::kPosition}, &TNotchZone::x2}};
  return rows;
}

const TRows<TGearLoad>& GearLoadRows() {
  static const TRows<TGearLoad> rows = {
      {{"d_mm", "diameter", range::kGearDiameter}, &TGearLoad::d},
      {{"b_mm", "width", range::kGearFaceWidth}, &TGearLoad::b},
      {{"x_mm", "position", range::kPosition}, &TGearLoad::x},
      {{"phi_pos_deg", "angle", range::kAngle}, &TGearLoad::PhiPos}};
  return rows;
}

const TRows<TMaterial>& MaterialRows() {
  static const TRows<TMaterial> rows = {
      {{"e_mpa", "modulus", range::kModulus}, &TMaterial::E},
      {{"g_mpa", "modulus", range::kModulus}, &TMaterial::G},
      {{"surface_factor", "factor", range::kFactor}, &TMaterial::SurfaceOk},
      {{"eta_k", "factor", range::kFactor}, &TMaterial::EtaK},
      {{"density_kg_per_dm3", "density", range::kDensity}, &TMaterial::rho},
      {{"alpha0", "factor", range::kFactor}, &TMaterial::Alpha0},
      {{"rz_um", "roughness", kRoughness}, &TMaterial::Rz},
      {{"kv", "factor", range::kFactor}, &TMaterial::Kv}};
  return rows;
}

const TRows<TSupportSet>& SupportRows() {
  static const TRows<TSupportSet> rows = {
      {{"x_clamp_mm", "position", range::kPosition}, &TSupportSet::xClamp},
      {{"x_a_mm", "position", range::kPosition}, &TSupportSet::xA},
      {{"x_b_mm", "position", range::kPosition}, &TSupportSet::xB},
      {{"x_c_mm", "position", range::kPosition}, &TSupportSet::xC},
      {{"x_d_mm", "position", range::kPosition}, &TSupportSet::xD},
      {{"x_e_mm", "position", range::kPosition}, &TSupportSet::xE},
      {{"c_a_n_per_mm", "spring_rate", range::kSpringRate}, &TSupportSet::cA},
      {{"c_b_n_per_mm", "spring_rate", range::kSpringRate}, &TSupportSet::cB},
      {{"c_c_n_per_mm", "spring_rate", range::kSpringRate}, &TSupportSet::cC},
      {{"c_d_n_per_mm", "spring_rate", range::kSpringRate}, &TSupportSet::cD},
      {{"c_e_n_per_mm", "spring_rate", range::kSpringRate}, &TSupportSet::cE},
      {{"angle_a_deg", "contact_angle", range::kContactAngle}, &TSupportSet::AngleA},
      {{"angle_b_deg", "contact_angle", range::kContactAngle}, &TSupportSet::AngleB},
      {{"pitch_dia_a_mm", "diameter", range::kPitchDiameter}, &TSupportSet::PitchDiaA},
      {{"pitch_dia_b_mm", "diameter", range::kPitchDiameter}, &TSupportSet::PitchDiaB}};
  return rows;
}

const TRows<TDriveData>& DriveRows() {
  static const TRows<TDriveData> rows = {
      {{"power_w", "power", kPower}, &TDriveData::Power},
      {{"speed_per_s", "speed", range::kSpeed}, &TDriveData::Speed}};
  return rows;
}

// Only the damping among the settings has a path; no path reaches the other settings.
const TRows<TCalcSettings>& SettingsRows() {
  static const TRows<TCalcSettings> rows = {
      {{"damping", "damping", range::kDamping}, &TCalcSettings::Damping}};
  return rows;
}

// Entry i (from 0) of a list of the model; null beyond its entries.
template <typename List>
auto EntryOf(List& list, int i) -> decltype(&list[1]) {
  // The lists count from 1 and keep a count: i = 0 maps to list[1], and i = count or a negative i
  // gives null.
  return i >= 0 && i < list.count ? &list[i + 1] : nullptr;
}

std::string Unknown(const std::string& path) {
  return Placed(Tr("%1 : chemin inconnu dans le modèle"), {path});
}

// count is the list's size, so index 5 on a list of 2 entries reports 2.
std::string NoEntry(const std::string& path, int count) {
  return Placed(Tr("%1 : le modèle n'a que %2 entrées (de 0)"), {path, std::to_string(count)});
}

}  // namespace

// The grammar is a key with an optional [digits], then ".key" again. Each step holds at most one
// index, and the code treats a negative index as a step without brackets. For example,
// "model.sections[3].de0_mm" gives model, sections[3] and de0_mm.
bool ParsePath(const std::string& text, std::vector<TPathStep>& steps) {
  steps.clear();
  size_t i = 0;
  // i reaches text.size() here only just after a dot, and the empty key then fails. A trailing dot
  // is refused this way, and so is empty text.
  while (i <= text.size()) {
    TPathStep step;
    while (i < text.size() && text[i] != '.' && text[i] != '[') step.key += text[i++];
    if (step.key.empty()) return false;
    if (i < text.size() && text[i] == '[') {
      const size_t close = text.find(']', i);
      // An unclosed bracket or an empty "[]" fails.
      if (close == std::string::npos || close == i + 1) return false;
      int index = 0;
      const char* first = text.data() + i + 1;
      const char* last = text.data() + close;
      const auto result = std::from_chars(first, last, index);
      // The whole bracket content must parse. from_chars takes no '+' and no spaces. A minus sign
      // yields a negative index, which is refused, and a number too large fails as out of range.
      if (result.ec != std::errc() || result.ptr != last || index < 0) return false;
      step.index = index;
      i = close + 1;
    }
    steps.push_back(step);
    if (i == text.size()) return true;
    // After a key or a ']' only a dot or the end may follow, so "a[1][2]" and "a[1]b" fail.
    if (text[i] != '.') return false;
    ++i;
  }
  return false;
}

bool ResolveModelPath(TShaftModel& model, const std::string& path, TModelField& field,
                      std::string& why) {
  std::vector<TPathStep> steps;
  // field is cleared first, so on every false return it holds no address.
  field = {};
  // The first step must be exactly "model", with no index. It is then dropped, so the remaining
  // steps start with the group.
  if (!ParsePath(path, steps) || steps.front().key != "model" || steps.front().index >= 0) {
    why = Unknown(path);
    return false;
  }
  steps.erase(steps.begin());
  // A list entry and a field: "sections[3].de0_mm".
  const auto listField = [&](auto& list, const auto& rows) {
    // Exactly two steps are needed: an indexed list, then an unindexed key.
    if (steps.size() != 2 || steps[0].index < 0 || steps[1].index >= 0) {
      why = Unknown(path);
      return false;
    }
    auto* entry = EntryOf(list, steps[0].index);
    // When the entry is missing, the key is checked against element 1 instead. A misspelt key is
    // therefore reported as unknown even on an empty list, while a valid key beyond the count is
    // reported as a missing entry.
    if (!FieldOf(entry ? *entry : list[1], rows, steps[1].key, field)) {
      why = Unknown(path);
      return false;
    }
    if (!entry) {
      // FieldOf has just pointed field at element 1. It is cleared so the failure returns no
      // address.
      field = {};
      why = NoEntry(path, list.count);
      return false;
    }
    return true;
  };
  // A field of a block: "supports.x_b_mm", or of the model itself.
  const auto blockField = [&](auto& block, const auto& rows, size_t depth) {
    // depth counts the steps after "model", which is 2 for "material.e_mpa". An index on the key,
    // or a step more or less, fails.
    if (steps.size() != depth || steps.back().index >= 0 ||
        !FieldOf(block, rows, steps.back().key, field)) {
      why = Unknown(path);
      return false;
    }
    return true;
  };
  const std::string& first = steps.front().key;
  // The only field that sits on the model itself.
  if (steps.size() == 1 && first == "total_length_mm" && steps[0].index < 0) {
    field = {&model.TotalLength, range::kShaftLength, "length"};
    return true;
  }
  // The sections keep their number in SectionCount rather than in a count member, so EntryOf
  // cannot serve them. The same order applies as in listField: the key is checked first, then the
  // index.
  if (first == "sections") {
    // The sections are a record array with a count of their own.
    if (steps.size() != 2 || steps[0].index < 0 || steps[1].index >= 0) {
      why = Unknown(path);
      return false;
    }
    if (!FieldOf(model.Sections[1], SectionRows(), steps[1].key, field)) {
      why = Unknown(path);
      return false;
    }
    if (steps[0].index >= model.SectionCount) {
      field = {};
      why = NoEntry(path, model.SectionCount);
      return false;
    }
    // Resolves again, this time on the addressed section: index i of the path is Sections[i + 1].
    return FieldOf(model.Sections[steps[0].index + 1], SectionRows(), steps[1].key, field);
  }
  if (first == "point_forces") return listField(model.PointForces, PointForceRows());
  if (first == "line_loads") return listField(model.LineLoads, LineLoadRows());
  if (first == "bending_moments") return listField(model.BendingMoments, BendingMomentRows());
  if (first == "torques") return listField(model.Torques, TorqueRows());
  if (first == "axial_forces") return listField(model.AxialForces, AxialForceRows());
  if (first == "added_masses") return listField(model.AddedMasses, AddedMassRows());
  if (first == "notch_zones") return listField(model.NotchZones, NotchZoneRows());
  if (first == "gear_loads") return listField(model.GearLoads, GearLoadRows());
  // Blocks take no index, so "material[0].e_mpa" ends as an unknown path.
  if (steps.front().index < 0) {
    if (first == "material") return blockField(model.Material, MaterialRows(), 2);
    if (first == "supports") return blockField(model.Supports, SupportRows(), 2);
    if (first == "drive") return blockField(model.Drive, DriveRows(), 2);
    if (first == "settings") return blockField(model.Settings, SettingsRows(), 2);
  }
  why = Unknown(path);
  return false;
}

Real ModelValue(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  Real stored = value;
  if (result.ec == std::errc() && TryParseReal(std::string_view(text, result.ptr), stored)) {
    return stored;
  }
  return value;
}

// Lists every field the model has now, with its value and its path. It gives one row per table row
// for each section and each list entry up to their counts, and then the blocks. Paths count
// entries from 0, as ParsePath expects.
std::vector<TModelFieldEntry> ModelFieldList(const TShaftModel& model) {
  std::vector<TModelFieldEntry> list;
  const auto add = [&list](const std::string& group, int index, const auto& rows, auto& entry) {
    for (const auto& [row, member] : rows) {
      TModelFieldEntry e;
      e.group = group;
      e.index = index;
      e.key = row.key;
      e.kind = row.kind;
      e.range = row.range;
      e.value = entry.*member;
      e.path =
          "model." + group + (index >= 0 ? "[" + std::to_string(index) + "]" : "") + "." + e.key;
      list.push_back(std::move(e));
    }
  };
  const auto addList = [&add](const std::string& group, const auto& entries, const auto& rows) {
    for (int i = 0; i < entries.count; ++i) add(group, i, rows, entries[i + 1]);
  };
  // total_length_mm comes first, with an empty group and index -1.
  list.push_back({"model.total_length_mm", "", -1, "total_length_mm", "length", model.TotalLength,
                  range::kShaftLength});
  for (int i = 0; i < model.SectionCount; ++i) {
    add("sections", i, SectionRows(), model.Sections[i + 1]);
  }
  addList("point_forces", model.PointForces, PointForceRows());
  addList("line_loads", model.LineLoads, LineLoadRows());
  addList("bending_moments", model.BendingMoments, BendingMomentRows());
  addList("torques", model.Torques, TorqueRows());
  addList("axial_forces", model.AxialForces, AxialForceRows());
  addList("added_masses", model.AddedMasses, AddedMassRows());
  addList("notch_zones", model.NotchZones, NotchZoneRows());
  addList("gear_loads", model.GearLoads, GearLoadRows());
  add("material", -1, MaterialRows(), model.Material);
  // The supports the support kind has: the clamp alone, or A and B and
  // with three to five supports C, D, E.
  const int kind = model.Supports.Kind;
  // Kind 1 keeps only the clamp, kinds 4, 5 and 6 keep 3, 4 and 5 supports, and any other kind
  // keeps A and B. For example, kind 5 gives present = 4, so the keys of A to D pass and those of
  // E are dropped.
  const int present = kind == 1 ? 0 : (kind >= 4 && kind <= 6 ? kind - 1 : 2);
  TRows<TSupportSet> supportRows;
  for (const auto& row : SupportRows()) {
    const std::string key = row.first.key;
    if (key == "x_clamp_mm") {
      // The clamp's position is listed only for kind 1.
      if (kind == 1) supportRows.push_back(row);
      continue;
    }
    // The support's letter stands between underscores: "x_b_mm", "c_a_n_per_mm".
    char letter = 0;
    // The letters are tried from a to e, and the first one found counts. "pitch_dia_a_mm" yields
    // a, since "_dia_" does not contain "_d_".
    for (char l = 'a'; l <= 'e' && !letter; ++l) {
      if (key.find(std::string("_") + l + "_") != std::string::npos) letter = l;
    }
    // A key with no letter between underscores is dropped.
    if (letter && letter - 'a' < present) supportRows.push_back(row);
  }
  add("supports", -1, supportRows, model.Supports);
  add("drive", -1, DriveRows(), model.Drive);
  add("settings", -1, SettingsRows(), model.Settings);
  return list;
}

// One path per table row, with index 0 for each list and independent of any model. Every support
// key appears, the clamp included, whatever support kind a model has.
std::vector<std::string> ModelPathExamples() {
  std::vector<std::string> paths = {"model.total_length_mm"};
  const auto add = [&paths](const std::string& prefix, const auto& rows) {
    for (const auto& row : rows) paths.push_back(prefix + row.first.key);
  };
  add("model.sections[0].", SectionRows());
  add("model.point_forces[0].", PointForceRows());
  add("model.line_loads[0].", LineLoadRows());
  add("model.bending_moments[0].", BendingMomentRows());
  add("model.torques[0].", TorqueRows());
  add("model.axial_forces[0].", AxialForceRows());
  add("model.added_masses[0].", AddedMassRows());
  add("model.notch_zones[0].", NotchZoneRows());
  add("model.gear_loads[0].", GearLoadRows());
  add("model.material.", MaterialRows());
  add("model.supports.", SupportRows());
  add("model.drive.", DriveRows());
  add("model.settings.", SettingsRows());
  return paths;
}

}  // namespace zod9
