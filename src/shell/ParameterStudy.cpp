#include "shell/ParameterStudy.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "base/CodePage.h"
#include "base/LocalNames.h"
#include "base/Paths.h"
#include "base/SameFile.h"
#include "base/Translation.h"
#include "cad/CadState.h"
#include "cad/StudyDiagram.h"
#include "messages/Messages.h"
#include "shell/Calculation.h"
#include "shell/CurrentFile.h"
#include "shell/Workspace.h"
#include "study/StudyRun.h"

namespace zod9 {

namespace {

using Json = nlohmann::ordered_json;

std::string T(const char* french) {
  return Tr(french);
}

// The results the window offers, when the model's document holds a number
// there.
struct TOutputChoice {
  const char* path;
  const char* french;
  bool safety;
};

constexpr TOutputChoice kOutputChoices[] = {
    {"results.safety.din743.fatigue.s_min", "Sécurité contre la rupture par fatigue DIN 743", true},
    {"results.safety.din743.yield.s_min", "Sécurité contre la déformation plastique DIN 743", true},
    {"results.mass.shaft_mass_kg", "Masse de l'arbre [kg]", false},
    {"results.extremes.deflection_mm.value", "Flèche maximale [mm]", false},
    {"results.extremes.slope_rad.value", "Inclinaison maximale [rad]", false},
    {"results.extremes.bending_stress_mpa.value", "Contrainte de flexion maximale [N/mm²]", false},
    {"results.extremes.equivalent_stress_mpa.value", "Contrainte équivalente maximale [N/mm²]",
     false},
    {"results.extremes.twist_deg", "Angle de torsion [°]", false},
    {"results.bending_critical_speeds.kull_per_min", "Vitesse critique de flexion (Kull) [1/min]",
     false},
    {"results.finite_element_modes.bending[0].n_per_min",
     "Première vitesse critique de flexion (éléments finis) [1/min]", false},
};

struct TOutputOffer {
  std::string path;
  std::string label;  // UTF-8
  bool safety = false;
};

struct TWindowStudy {
  TShaftModel base;
  TCalcInputs inputs;
  std::vector<TModelFieldEntry> fields;
  std::vector<TOutputOffer> offers;
  std::string title;  // the model's drawing name, code page 850
  // The checked choice.
  TStudyPlan plan;
  std::vector<int> variableFields;
  std::vector<size_t> outputOffers;
  // The run.
  std::vector<TVariantRow> rows;
  double seconds = 0;
};

const char* kUnits[][2] = {
    {"_n_per_mm", "N/mm"}, {"_kg_per_dm3", "kg/dm³"},
    {"_per_s", "1/s"},     {"_kgm2", "kgm²"},
    {"_nmm", "Nmm"},       {"_mpa", "N/mm²"},
    {"_deg", "°"},         {"_mm", "mm"},
    {"_kg", "kg"},         {"_um", "µm"},
    {"_w", "W"},           {"_n", "N"},
};

std::string GroupLabel(const TModelFieldEntry& f) {
  const auto numbered = [&f](const char* french) {
    return Tr("editor", french) + " " + std::to_string(f.index + 1);
  };
  if (f.group.empty()) return Tr("editor", "Gradins d'arbre");
  if (f.group == "sections")
    return Placed(Tr("editor", "Gradin %1"), {std::to_string(f.index + 1)});
  if (f.group == "point_forces") return numbered("Forces de cisaillement");
  if (f.group == "line_loads") return numbered("Charges linéaires");
  if (f.group == "bending_moments") return numbered("Moments de flexion");
  if (f.group == "torques") return numbered("Moments d'un couple");
  if (f.group == "axial_forces") return numbered("Forces axiales");
  if (f.group == "added_masses") return numbered("Masses rapportées");
  if (f.group == "notch_zones") return numbered("Zones d'entaille");
  if (f.group == "gear_loads") return numbered("Roues dentées");
  if (f.group == "material") return Tr("editor", "Matériau");
  if (f.group == "supports") return Tr("editor", "Appuis");
  return Tr("editor", "Réglages du calcul");
}

// A number as the result file writes it, without a ".0" a whole number
// does not need.
std::string Number(double v) {
  std::string text = StudyNumberText(v);
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

// The range proposed for a field: a fifth either side of its value, within
// what it may take.
std::pair<double, double> ProposedRange(const TModelFieldEntry& f) {
  const double v = static_cast<double>(f.value);
  double lo = v != 0 ? v - 0.2 * std::fabs(v) : 0;
  double hi = v != 0 ? v + 0.2 * std::fabs(v) : 1;
  lo = std::clamp(lo, static_cast<double>(f.range.low), static_cast<double>(f.range.high));
  hi = std::clamp(hi, static_cast<double>(f.range.low), static_cast<double>(f.range.high));
  // Round to three significant digits, as a designer would type them.
  const auto round3 = [](double x) {
    if (x == 0 || !std::isfinite(x)) return x;
    const double scale = std::pow(10.0, 2 - std::floor(std::log10(std::fabs(x))));
    return std::round(x * scale) / scale;
  };
  return {round3(lo), round3(hi)};
}

// The offers: the fixed results where the model's document has numbers,
// then each bearing's life and each support's force.
std::vector<TOutputOffer> OutputOffers(const TShaftModel& base, const TCalcInputs& inputs) {
  std::vector<std::string> paths;
  for (const TOutputChoice& c : kOutputChoices) paths.emplace_back(c.path);
  constexpr size_t kMaxSupports = 5;
  for (size_t k = 0; k < kMaxSupports; ++k) {
    const std::string at = "[" + std::to_string(k) + "]";
    paths.push_back("results.bearing_lives" + at + ".lna_h");
    paths.push_back("results.bearing_lives" + at + ".l10_h");
    paths.push_back("results.reactions" + at + ".fr_n");
  }
  const std::vector<double> numbers = DocumentNumbers(base, inputs, paths);
  std::vector<TOutputOffer> offers;
  for (size_t k = 0; k < std::size(kOutputChoices); ++k) {
    const TOutputChoice& c = kOutputChoices[k];
    if (std::isfinite(numbers[k])) offers.push_back({c.path, T(c.french), c.safety});
  }
  const char* letters = "ABCDE";
  const size_t first = std::size(kOutputChoices);
  for (size_t sp = 0; sp < kMaxSupports; ++sp) {
    const std::string letter(1, letters[sp]);
    const size_t at = first + 3 * sp;
    // The life with a23 where the calculation gives it, else L10.
    if (std::isfinite(numbers[at])) {
      offers.push_back({paths[at], Placed(T("Durée de vie Lna du roulement %1 [h]"), {letter})});
    } else if (std::isfinite(numbers[at + 1])) {
      offers.push_back(
          {paths[at + 1], Placed(T("Durée de vie L10 du roulement %1 [h]"), {letter})});
    }
  }
  for (size_t sp = 0; sp < kMaxSupports; ++sp) {
    const size_t at = first + 3 * sp + 2;
    if (std::isfinite(numbers[at])) {
      offers.push_back(
          {paths[at], Placed(T("Réaction d'appui %1 [N]"), {std::string(1, letters[sp])})});
    }
  }
  return offers;
}

bool Parse(const std::string& text, double& value) {
  Real r = 0;
  if (!TryParseReal(text, r) || !std::isfinite(r)) return false;
  value = static_cast<double>(r);
  return true;
}

// The dialog's choice as a study file's text, read by the study file's own
// reader, so that the window and "/STUDY" mean the same by a range.
std::string Check(TWindowStudy& s, const Ui::TParameterStudy& request) {
  Json doc;
  doc["base"] = "model";
  doc["mode"] = "grid";
  Json variables = Json::array();
  s.variableFields.clear();
  for (size_t v = 0; v < request.variables.size(); ++v) {
    const Ui::TStudyVariableChoice& c = request.variables[v];
    const std::string which = Placed(T("Valeur variée %1"), {std::to_string(v + 1)});
    if (c.field < 0) {
      if (v == 0) return which + " : " + T("choisissez une valeur du modèle");
      continue;
    }
    if (static_cast<size_t>(c.field) >= s.fields.size()) return which + " : " + T("inconnue");
    double from = 0, to = 0;
    long long steps = 0;
    if (!Parse(c.from, from)) return which + " : " + T("début n'est pas un nombre");
    if (!Parse(c.to, to)) return which + " : " + T("fin n'est pas un nombre");
    if (!TryParseInt(c.steps, steps) || steps < 1 || steps > 1000) {
      return which + " : " + T("pas : un nombre entier de 1 à 1000");
    }
    if (from == to) return which + " : " + T("début et fin sont égaux");
    const std::string& path = s.fields[static_cast<size_t>(c.field)].path;
    if (v == 1 && !s.variableFields.empty() &&
        s.fields[static_cast<size_t>(s.variableFields[0])].path == path) {
      return which + " : " + T("est déjà la valeur variée 1");
    }
    variables.push_back(
        {{"path", path}, {"range", {{"from", from}, {"to", to}, {"steps", steps}}}});
    s.variableFields.push_back(c.field);
  }
  doc["variables"] = variables;
  Json outputs = Json::array();
  s.outputOffers.clear();
  for (size_t k = 0; k < request.outputs.size() && k < s.offers.size(); ++k) {
    if (!request.outputs[k].second) continue;
    outputs.push_back(s.offers[k].path);
    s.outputOffers.push_back(k);
  }
  if (outputs.empty()) return T("Choisissez au moins un résultat");
  doc["outputs"] = outputs;

  TStudy study;
  std::string why;
  if (!ParseStudy(doc.dump(), "", study, why)) return why;
  if (VariantCount(study) > kMaxWindowStudyVariants) {
    return Placed(T("%1 variantes, au plus %2 dans la fenêtre"),
                  {std::to_string(VariantCount(study)), std::to_string(kMaxWindowStudyVariants)});
  }
  if (!PrepareStudy(study, s.base, s.inputs, s.plan, why)) return why;
  return "";
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

// A number of the table: six significant digits, as a designer reads it
// (the exported files keep every digit).
std::string ValueText(double v) {
  if (!std::isfinite(v)) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// The table of the variants: number, varied values, results, state.
void FillTable(const TWindowStudy& s, Ui::TParameterStudy& request) {
  request.columns = {"#"};
  for (const int f : s.variableFields) {
    const TModelFieldEntry& field = s.fields[static_cast<size_t>(f)];
    request.columns.push_back(GroupLabel(field) + ": " + StudyFieldLabel(field.key));
  }
  for (const size_t k : s.outputOffers) request.columns.push_back(s.offers[k].label);
  request.columns.push_back(T("État"));
  request.rows.clear();
  for (const TVariantRow& row : s.rows) {
    std::vector<std::string> cells = {std::to_string(row.index + 1)};
    for (const double v : row.variables) cells.push_back(ValueText(v));
    for (const double v : row.outputValues) cells.push_back(ValueText(v));
    cells.push_back(row.status == "ok" ? T("ok") : row.message.empty() ? row.status : row.message);
    request.rows.push_back(std::move(cells));
  }
}

TStudyDiagram Diagram(const TWindowStudy& s) {
  TStudyDiagram d;
  const TModelFieldEntry& first = s.fields[static_cast<size_t>(s.variableFields[0])];
  d.xLabel = Oem(StudyFieldLabel(first.key));
  d.current = first.value;
  d.currentShown = true;
  d.header = s.title + "   " +
             Oem(GroupLabel(first) + ": " + StudyFieldLabel(first.key) + ", " +
                 Placed(T("%1 variantes"), {std::to_string(s.rows.size())}));
  const std::vector<double>& xs = s.plan.study.variables[0].values;
  const size_t nx = xs.size();
  const size_t nc = s.plan.study.variables.size() > 1 ? s.plan.study.variables[1].values.size() : 1;
  const TModelFieldEntry* second =
      s.variableFields.size() > 1 ? &s.fields[static_cast<size_t>(s.variableFields[1])] : nullptr;
  for (size_t k = 0; k < s.outputOffers.size() && k < kStudyDiagramPanels; ++k) {
    const TOutputOffer& offer = s.offers[s.outputOffers[k]];
    TStudyPanel panel;
    panel.title = Oem(offer.label);
    panel.requiredSafety = offer.safety;
    for (size_t c = 0; c < nc; ++c) {
      TStudyCurve curve;
      if (second) {
        curve.label =
            Oem(StudyFieldLabel(second->key)) + " = " + Number(s.plan.study.variables[1].values[c]);
      }
      // The last variable changes fastest: variant i * nc + c.
      for (size_t i = 0; i < nx; ++i) {
        const size_t row = i * nc + c;
        if (row >= s.rows.size()) break;
        curve.x.push_back(xs[i]);
        curve.y.push_back(s.rows[row].outputValues[k]);
      }
      panel.curves.push_back(std::move(curve));
    }
    d.panels.push_back(std::move(panel));
  }
  return d;
}

std::string ExportFiles(Workspace& ws, const TWindowStudy& s) {
  std::string bare = LocalBaseName(ws.shell.currentFileName);
  if (bare.empty()) bare = kShortName;
  TFileDialogRequest request;
  request.caption = T("Étude de paramètres");
  request.directory =
      ws.shell.currentFileName.empty() ? ws.shell.fileDirectory : DirectoryOf(CurrentFilePath(ws));
  request.fileName = bare + "_study.csv";
  request.filter = "CSV|*.csv";
  const std::optional<std::string> chosen = ws.ui.SaveFileDialog(request);
  if (!chosen || chosen->empty()) return "";
  std::string base = *chosen;
  const std::string name = FileNameOf(base);
  if (name.size() > 4 && name.ends_with(".csv")) base.resize(base.size() - 4);
  TStudyFiles files(base, PrivateTemporaryDirectory(TemporaryDirectory()));
  for (const std::string& target : files.Targets()) {
    if (!ws.shell.currentFileName.empty() && SameFile(target, CurrentFilePath(ws))) {
      return Placed(T("Erreur : %1 serait remplacé par le résultat !"), {target});
    }
  }
  std::string why;
  if (!files.Open(s.plan, T("Étude de paramètres"), why)) return why;
  for (const TVariantRow& row : s.rows) files.Add(row);
  const bool complete = static_cast<long long>(s.rows.size()) == s.plan.variantCount;
  if (!files.Finish(complete, s.plan.variantCount, why)) return why;
  ws.ui.SetStatusText(Placed(T("Écrit : %1"), {base + ".csv, .xlsx, .results.json"}));
  return "";
}

}  // namespace

std::string StudyFieldLabel(const std::string& key) {
  for (const auto& [suffix, unit] : kUnits) {
    const std::string s = suffix;
    if (key.size() > s.size() && key.ends_with(s)) {
      return key.substr(0, key.size() - s.size()) + " [" + unit + "]";
    }
  }
  return key;
}

void RunParameterStudyCommand(Workspace& ws) {
  // The study starts from a model that calculates: its results name the
  // outputs a study can follow.
  if (!ResultsForOutput(ws)) return;
  auto s = std::make_shared<TWindowStudy>();
  s->base = ws.model;
  s->inputs = CalcInputs(ws);
  s->fields = ModelFieldList(ws.model);
  s->offers = OutputOffers(s->base, s->inputs);
  s->title = ws.model.Title.drawingName;

  Ui::TParameterStudy request;
  request.caption = T("Étude de paramètres");
  for (const TModelFieldEntry& f : s->fields) {
    Ui::TStudyFieldItem item;
    item.group = GroupLabel(f);
    item.label = StudyFieldLabel(f.key);
    item.path = f.path;
    item.value = Number(static_cast<double>(f.value));
    const auto [from, to] = ProposedRange(f);
    item.from = Number(from);
    item.to = Number(to);
    request.fields.push_back(std::move(item));
  }
  for (const TOutputOffer& offer : s->offers) {
    request.outputs.emplace_back(offer.label, offer.safety || offer.path.ends_with("mass_kg"));
  }
  request.variables[0].steps = "10";
  request.variables[1].steps = "4";
  // The first section's outer diameter, a designer's first question.
  for (size_t k = 0; k < s->fields.size(); ++k) {
    if (s->fields[k].key == "de0_mm") {
      request.variables[0].field = static_cast<int>(k);
      request.variables[0].from = request.fields[k].from;
      request.variables[0].to = request.fields[k].to;
      break;
    }
  }

  request.check = [s](const Ui::TParameterStudy& r) { return Check(*s, r); };
  request.run = [s](const std::atomic<bool>& cancel,
                    const std::function<void(long long, long long)>& progress) {
    s->rows.clear();
    const auto start = std::chrono::steady_clock::now();
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    RunStudyVariants(
        s->plan, s->base, s->inputs, threads, 0, s->plan.variantCount,
        [&s](const TVariantRow& row) { s->rows.push_back(row); }, cancel,
        [&progress](const TStudyProgress& p) {
          if (progress) progress(p.done, p.total);
        });
    s->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  request.finished = [s, &ws](Ui::TParameterStudy& r) {
    FillTable(*s, r);
    long long fatal = 0;
    for (const TVariantRow& row : s->rows) fatal += row.status != "ok";
    const long long done = static_cast<long long>(s->rows.size());
    r.summary = Placed(T("%1 de %2 variantes calculées en %3 s, %4 sans résultat"),
                       {std::to_string(done), std::to_string(s->plan.variantCount),
                        SecondsText(s->seconds), std::to_string(fatal)});
    if (done == 0) return;
    ws.messages.AbortFlag = false;
    DrawStudyDiagram(ws, cdScreen, Diagram(*s));
    ws.messages.AbortFlag = false;
  };
  request.exportAs = [s, &ws](const std::string& kind) -> std::string {
    if (s->rows.empty()) return T("Aucune variante calculée");
    if (kind == "dxf") {
      ws.messages.AbortFlag = false;
      DrawStudyDiagram(ws, cdDxf, Diagram(*s));
      ws.messages.AbortFlag = false;
      // The screen shows the diagram again (a file drawing leaves it alone).
      return "";
    }
    return ExportFiles(ws, *s);
  };
  request.takeOver = [s, &ws](int row) {
    if (row < 0 || static_cast<size_t>(row) >= s->rows.size()) return false;
    ws.model = VariantModel(s->plan, s->base, s->rows[static_cast<size_t>(row)].variables);
    ws.model.ResultsValid = false;
    ws.model.Modified = true;
    return true;
  };
  ws.ui.EditParameterStudy(request);
}

}  // namespace zod9
