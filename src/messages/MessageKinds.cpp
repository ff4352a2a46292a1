#include "messages/MessageKinds.h"

#include "base/CodePage.h"
#include "base/Translation.h"

namespace zod9 {

namespace {

// Values the catalogue translates inside a message: field names and the
// reasons a table gives; a number finds no entry and stays.
constexpr std::string_view kValueContext = "message value";

const std::vector<TMessageKind> kKinds = {
    // The shaft and its sections.
    {"shaft.none", "pas d'arbre defini !"},
    {"shaft.length_invalid", "longitude totale invalide !"},
    {"shaft.length_inconsistent", "longitude totale inconsistent !"},
    {"shaft.mass_zero", "Fatal  : Masse d'arbre = 0 !"},
    {"shaft.point_outside_sections", "Fatal  : Falsche Welleneingabe !"},
    {"shaft.point_outside_sections_note", "Falsche Welleneingabe !"},
    {"section.outer_diameter_zero", "Fatal  : De = 0 !  (%1)"},
    {"section.inner_not_below_outer", "Fatal  : Di >= De !  (%1)"},
    {"section.order", "Erreur : Arbre: x%1 >= x%2 !"},
    {"section.shorter_than_step", "longitude minimum x%1->x%2 !"},
    {"section.radius_too_large", "r%1 trop grand(e) !"},
    {"section.radius_zero", "Fatal  : r = 0 !  (%1)"},
    {"section.longer_than_l5", "Averti.: dx > L/5 !"},
    {"section.inertia_zero", "Fatal  : I (%1) = 0 !"},
    {"section.cone_inertia", "Fatal  : GetJKegelstumpf"},
    // Supports.
    {"support.outside", "Fatal  : Palier au dehors de l'arbre !"},
    {"support.a_equals_b", "Fatal  : Palier xa = xb !"},
    {"support.a_after_b", "Erreur : Palier xa > xb !"},
    {"support.on_other_support", "Erreur : Palier %1 sur autre palier !"},
    {"support.c_beyond_b", "Averti.: xC > xB !"},
    {"support.code_unknown", "Fatal  : Code palier !"},
    {"support.arrangement_unknown", "Fatal  : Lageroxcode !"},
    {"support.reaction_not_converged", "Erreur : Valeur definitive C pas attaint"},
    {"support.elastic_line_iteration", "Erreur : Iteration"},
    {"support.dimensions", "Fatal  : %1: dimensions !"},
    // Loads.
    {"line_load.zero_length", "Fatal  : Charge linéaire %1: x1=x2"},
    {"line_load.outside", "Charge linéaire au dehors (de) Arbre (%1) !"},
    {"force.outside", "Force au dehors (de) Arbre (%1) !"},
    {"axial_force.outside", "Force axial au dehors (de) Arbre (%1) !"},
    {"bending_moment.outside", "Moment de flexion au dehors (de) Arbre (%1) !"},
    {"torque.outside", "Moment d'un couple au dehors (de) Arbre (%1) !"},
    {"mass.outside", "Masse au dehors (de) Arbre (%1) !"},
    {"mass.value_negative", "Fatal  : Masse: valeur < 0 (%1)"},
    {"mass.inertia_zero", "Fatal  : J Masse = 0 !"},
    {"torque.sum_not_zero", "Somme Mt <> 0 !"},
    {"load.axial_kind_unknown", "Fatal  : Faxialv=%1"},
    {"load.torsion_kind_unknown", "Fatal  : Mv = %1"},
    // Notches.
    {"notch.outside", "Zone d'entaille au dehors (de) Arbre !"},
    {"notch.factor_below_one", "Averti.: beta k < 1 (%1)"},
    {"notch.bending_factor_below_one", "Averti.: beta kb < 1 (%1)"},
    {"notch.torsion_factor_below_one", "Averti.: beta kt < 1 (%1)"},
    {"notch.factor_not_positive", "Fatal  : beta k <= 0 (%1)"},
    {"notch.reversed", "Erreur : beta k: x2 > x1 (%1)"},
    {"notch.on_shoulder", "Averti.: betaKi * betaKW (%1)"},
    {"notch.overlap", "Note   : betaKi * betaKj (%1,%2)"},
    {"notch.code_unknown", "Fatal  : Code d'entaille !"},
    // Material.
    {"material.e_zero", "Fatal  : Coeff. d'élasticité = 0 !"},
    {"material.g_zero", "Fatal  : Module de glissement = 0 !"},
    {"material.density_zero", "Fatal  : Masse volumique = 0 !"},
    {"material.eta_k_zero", "Fatal  : eta k = 0 !"},
    {"material.ok_below_one", "Erreur : ok < 1 !"},
    {"material.alpha0_zero", "Erreur : alpha 0 = 0 !"},
    {"material.rm_zero", "Fatal  : Rm = 0 !"},
    {"material.hypothesis_unknown", "SigVCode !"},
    {"material.din743_type", "Erreur : DIN 743 Typ 1..5!"},
    {"material.not_din743", "Erreur : Material DIN 743 !"},
    // Gears and the loads they give.
    {"gear.width_zero", "Fatal  : b = 0 !"},
    {"gear.tangential_force_zero", "Erreur : Ft = 0 !"},
    {"gear.diameter_not_positive", "Fatal  : Roue dentée: d <= 0 (%1)"},
    {"list.line_loads_full", "Erreur : q > qmax !"},
    {"list.gear_line_load_full", "Erreur : Fq !"},
    {"list.bending_moments_full", "Erreur : Mb !"},
    {"list.axial_forces_full", "Erreur : Fx !"},
    {"list.point_forces_full", "Erreur : F !"},
    {"list.masses_full", "Erreur : m > mmax !"},
    {"list.torques_full", "Erreur : Trop de moments d'un couple"},
    // Results and their checks.
    {"stress.din743_radius_zero", "Fatal  : Rayon transitionel = 0 !"},
    {"stress.din743_r_zero", "Fatal  : r = 0 ! (DIN 743)"},
    {"safety.fatigue_below_1_2", "Erreur : S a < 1.2 !"},
    {"safety.yield_below_1_2", "Erreur : S f < 1.2 !"},
    {"safety.comparison_below_1", "Erreur : S vbw < 1 (%1)"},
    {"buckling.not_converged", "Averti.: Flambage !"},
    {"buckling.no_deflection", "Averti.: Fr=0 ! (Flambage)"},
    {"buckling.supports", "Averti.: Pliage pour 2 dépots´"},
    {"critical_speed.no_deflection", "Erreur : f biege Kull ! !"},
    {"critical_speed.negative", "Erreur : f biege Kull ! < 0 !"},
    {"critical_speed.dunkerley", "Erreur : f dunkerley"},
    {"critical_speed.resonance", "Averti.: Résonance !"},
    {"critical_speed.supercritical", "Averti.: Zone surcritique"},
    {"settings.stiff_supports_with_critical_speeds", "Averti.: Kull !"},
    {"dynamic.damping_too_high", "Erreur : theta > 0.707 !"},
    {"dynamic.too_many_forces", "Erreur : F > %1 (dyn)"},
    {"result.undefined", "Fatal  : résultat non défini !"},
    // Rolling bearings.
    {"bearing.type_undefined", "Fatal  : Wälzlager undefiniert ! (%1: type %2)"},
    {"bearing.undefined", "Fatal  : Wälzlager undefiniert ! (%1: %2)"},
    {"bearing.viscosity_missing", "Fatal  : Viskosität Wälzlager %1 ! (nue n = %2)"},
    {"bearing.viscosity_at_temperature", "Fatal  : Viskosität Wälzlager %1 ! (theta = %2)"},
    {"bearing.speed_zero", "Fatal  : n = 0 !"},
    {"bearing.equivalent_load_zero", "Fatal  : P = 0  Wälzlager %1"},
    {"bearing.xy_zero", "Fatal  : X, Y = 0  Wälzlager %1"},
    {"bearing.a23_mode", "Erreur : a23 mode"},
    {"bearing.contamination_level", "Fatal  : ec  Wälzlager %1 (%2)"},
    {"bearing.contamination_out_of_range", "Fatal  : ec hors 0..1  Wälzlager %1 (ec = %2)"},
    {"bearing.fatigue_load_limit_missing", "Fatal  : Pu = 0  Wälzlager %1 (aISO)"},
    {"bearing.c0_zero", "Fatal  : C0 = 0 !"},
    {"bearing.unloaded", "Fatal  : Fr=0, Fa=0 !"},
    {"bearing.no_forces", "Fatal  : Keine Kräfte definiert !"},
    {"bearing.speed_limit", "Zulässige Drehzahl Lager %1 !"},
    {"bearing.minimum_load", "Mindestbelastung Lager %1 ! (%2>%3)"},
    {"bearing.axial_load_limit", "Zul.Axialkraft Lager %1 !"},
    {"bearing.temperature", "Averti.: Temperatur %1 !"},
    // Catalogue tables and data files.
    {"table.clearance_damaged", "Fatal  : Jeu %1 ligne %2 : %3 !"},
    {"table.field_unreadable", "Fatal  : %1.dbf #%2 %3 illisible (%4) !"},
    {"table.field_missing", "Fatal  : %1.dbf #%2 %3 manque !"},
    {"table.field_empty", "Fatal  : %1.dbf #%2 %3 vide !"},
    {"table.record_not_found", "Fatal  : %1.dbf #%2 introuvable !"},
    {"table.not_found", "Fatal  : %1.dbf introuvable !"},
    {"table.unreadable", "Fatal  : %1.dbf illisible !"},
    {"table.record_number", "DBF #%1 not found."},
    // Drawings.
    {"drawing.hatch_points", "Fatal  : n schraff !"},
    {"drawing.hatch_intersections", "Fatal  : schraff schnittp"},
    {"drawing.hatch_sort", "Fatal  : QSORT2 error"},
    {"drawing.hatch_contour", "Schraffurfehler"},
    {"drawing.arc_angle", "Fehler in GetArcCenter (dphi = %1 ! "},
    {"drawing.arc_points", "GetArcCenter l12=0"},
    {"drawing.block_not_found", "Blockname %1 not found !"},
    {"drawing.temp_directory", "Invalid temp directory"},
    // Arithmetic kept in range.
    {"math.tan", "Error: function tan in Unit math"},
    {"math.arcsin", "Error: ArcSin in unit math"},
    {"math.arccos", "Error: function ArcCos in math"},
    // Values out of range, then the counts the lists can hold: a count
    // begins like a range and is told apart by its missing " !".
    {"value.undefined", "Fatal  : %1 non défini !%2"},
    {"value.below_range", "Fatal  : %1 < %2 !%3"},
    {"value.above_range", "Fatal  : %1 > %2 !%3"},
    {"count.bending_moments", "Fatal  : Mb > %1"},
    {"count.torques", "Fatal  : Mt > %1"},
    {"count.axial_forces", "Fatal  : Fax > %1"},
    {"count.point_forces", "Fatal  : Fr > %1"},
    {"count.line_loads", "Fatal  : q > %1"},
    {"count.sections", "Fatal  : n > %1"},
    {"math.power_of_negative", "%1 (pow)"},
};

// The pieces of a kind's text: literal texts between its markers.
struct TPattern {
  std::vector<std::string> literals;  // one more than markers
  std::vector<int> markers;           // 0-based value index of each marker
};

TPattern Split(std::string_view french) {
  TPattern p;
  p.literals.emplace_back();
  for (size_t i = 0; i < french.size(); ++i) {
    const char c = french[i];
    if (c == '%' && i + 1 < french.size() && french[i + 1] >= '1' && french[i + 1] <= '9') {
      p.markers.push_back(french[i + 1] - '1');
      p.literals.emplace_back();
      ++i;
      continue;
    }
    if (c == '%' && i + 1 < french.size() && french[i + 1] == '%') ++i;
    p.literals.back() += c;
  }
  return p;
}

// Whether text is literal 0, value, literal 1, value, ...; the values are
// as short as the rest allows.
bool Match(const TPattern& p, size_t piece, std::string_view text,
           std::vector<std::string>& values) {
  const std::string& literal = p.literals[piece];
  if (!text.starts_with(literal)) return false;
  text.remove_prefix(literal.size());
  if (piece == p.markers.size()) return text.empty();
  const size_t slot = static_cast<size_t>(p.markers[piece]);
  if (values.size() <= slot) values.resize(slot + 1);
  for (size_t length = 0; length <= text.size(); ++length) {
    values[slot] = std::string(text.substr(0, length));
    if (Match(p, piece + 1, text.substr(length), values)) return true;
  }
  return false;
}

bool IsLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
}

// A value as the catalogue has it ("Roue dentée: b"), else word by word
// ("Palier C: Prix"); what it does not know stays.
std::string TranslatedValue(const std::string& value) {
  const std::string whole = Tr(kValueContext, value);
  if (whole != value) return whole;
  std::string shown;
  for (size_t at = 0; at < value.size();) {
    size_t end = at;
    while (end < value.size() && IsLetter(value[end])) ++end;
    if (end == at) {
      shown += value[at++];
      continue;
    }
    const std::string word = value.substr(at, end - at);
    shown += word.size() > 1 ? Tr(kValueContext, word) : word;
    at = end;
  }
  return shown;
}

}  // namespace

const std::vector<TMessageKind>& MessageKinds() {
  return kKinds;
}

const TMessageKind* FindMessageKind(std::string_view messageCp850,
                                    std::vector<std::string>* values) {
  const std::string text = Cp850ToUtf8(messageCp850);
  std::vector<std::string> found;
  for (const TMessageKind& kind : kKinds) {
    found.clear();
    if (Match(Split(kind.french), 0, text, found)) {
      if (values) *values = found;
      return &kind;
    }
  }
  return nullptr;
}

std::string MessageCode(std::string_view messageCp850) {
  const TMessageKind* kind = FindMessageKind(messageCp850);
  return kind ? kind->code : kUnlistedMessageCode;
}

std::string ShownMessage(std::string_view messageCp850) {
  if (TextLanguage() == TLanguage::French) return std::string(messageCp850);
  std::vector<std::string> values;
  const TMessageKind* kind = FindMessageKind(messageCp850, &values);
  if (!kind) return TrCp850(messageCp850);
  for (std::string& value : values) {
    if (!value.empty()) value = TranslatedValue(value);
  }
  const std::string shown = Utf8ToCp850(Placed(Tr(kind->french), values));
  // A translation that lost its text would leave the user nothing to read.
  return shown.empty() ? std::string(messageCp850) : shown;
}

std::string ShownExplanation(std::string_view lineCp850) {
  return TrCp850(lineCp850);
}

}  // namespace zod9
