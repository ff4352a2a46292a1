/*
 * Reads a study description from JSON and checks every key and value against the study's mode.
 * Each check throws a TRefusal holding the offending item's path and a translated reason;
 * ParseStudy catches it, or a JSON library error, and returns the first problem as text.
 * ReadVariable takes one variable's single source (values, range, uniform or normal) and refuses
 * sources the mode cannot use: a grid needs values or range, sizing a range with from < to.
 * ReadStudyFile limits the file's size before parsing, and VariantCount gives the number of
 * variants a study makes, saturating above a limit instead of overflowing.
 */
#include "study/StudyFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/LocalNames.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"

namespace zod9 {

namespace {

using Json = nlohmann::json;

// The largest study file: a list of values for every variant of the largest study.
constexpr std::uintmax_t kMaxStudyFileSize = 64 * 1024 * 1024;
// The most steps a range may have, so a range gives at most 1000001 values.
constexpr int kMaxRangeSteps = 1000000;

// Thrown by every check in this file and caught only in ParseStudy.
struct TRefusal {
  std::string text;
};

[[noreturn]] void Refuse(const std::string& item, std::string_view what) {
  throw TRefusal{item + " : " + Tr(what)};
}

// A missing key is reported as item.key.
const Json& Member(const Json& object, const std::string& key, const std::string& item) {
  const auto found = object.find(key);
  if (found == object.end()) Refuse(item + "." + key, "manque");
  return *found;
}

// Whole numbers in JSON pass too; only finite values are kept.
double Number(const Json& value, const std::string& item) {
  if (!value.is_number()) Refuse(item, "pas un nombre");
  const double v = value.get<double>();
  if (!std::isfinite(v)) Refuse(item, "pas un nombre");
  return v;
}

long long Whole(const Json& value, const std::string& item, long long low, long long high) {
  if (!value.is_number_integer() && !value.is_number_unsigned())
    Refuse(item, "pas un nombre entier");
  // An unsigned value above the signed range becomes the largest long long, so the range check
  // sees it instead of a wrapped negative.
  const long long v = value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX
                          ? std::numeric_limits<long long>::max()
                          : value.get<long long>();
  if (v < low || v > high) {
    throw TRefusal{
        item + " : " +
        Placed(Tr("hors limites (%1 .. %2)"), {std::to_string(low), std::to_string(high)})};
  }
  return v;
}

std::string Text(const Json& value, const std::string& item) {
  // An empty text is refused like a non-text.
  if (!value.is_string() || value.get<std::string>().empty()) Refuse(item, "pas un texte");
  return value.get<std::string>();
}

void CheckKeys(const Json& object, const std::string& item,
               std::initializer_list<std::string_view> known) {
  if (!object.is_object()) Refuse(item, "pas un objet");
  // Every key must be among known; keys in known may be absent.
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || key == k;
    if (!found) Refuse(item + "." + key, "clé inconnue");
  }
}

TStudyVariable ReadVariable(const Json& v, const std::string& item, TStudyMode mode) {
  CheckKeys(v, item, {"path", "linked", "values", "range", "uniform", "normal", "start"});
  TStudyVariable var;
  var.path = Text(Member(v, "path", item), item + ".path");
  if (v.contains("linked")) {
    const Json& linked = v["linked"];
    if (!linked.is_array()) Refuse(item + ".linked", "pas une liste");
    for (size_t i = 0; i < linked.size(); ++i) {
      var.linked.push_back(Text(linked[i], item + ".linked[" + std::to_string(i) + "]"));
    }
  }
  int sources = 0;
  // Exactly one source: both values and range, or none, is refused.
  for (const char* key : {"values", "range", "uniform", "normal"}) sources += v.contains(key);
  if (sources != 1) Refuse(item, "values, range, uniform ou normal : un seul");
  if (v.contains("values")) {
    const Json& values = v["values"];
    const std::string at = item + ".values";
    if (!values.is_array() || values.empty()) Refuse(at, "pas une liste de nombres");
    if (values.size() > static_cast<size_t>(kMaxStudyVariants)) Refuse(at, "trop de valeurs");
    for (size_t i = 0; i < values.size(); ++i) {
      var.values.push_back(Number(values[i], at + "[" + std::to_string(i) + "]"));
    }
    var.source = TStudyVariable::TSource::List;
    // A list's from and to are its first and last entries, not its smallest and largest.
    var.from = var.values.front();
    var.to = var.values.back();
  } else if (v.contains("range")) {
    const Json& r = v["range"];
    const std::string at = item + ".range";
    CheckKeys(r, at, {"from", "to", "steps"});
    var.source = TStudyVariable::TSource::Range;
    var.from = Number(Member(r, "from", at), at + ".from");
    var.to = Number(Member(r, "to", at), at + ".to");
    // Sizing reads no steps (a given one passes CheckKeys and is ignored); other modes need 1 to
    // kMaxRangeSteps. Example: from 10, to 20, steps 4 gives 10, 12.5, 15, 17.5, 20.
    if (mode == TStudyMode::Sizing) {
      if (!(var.from < var.to)) Refuse(at, "from < to");
    } else {
      const long long steps = Whole(Member(r, "steps", at), at + ".steps", 1, kMaxRangeSteps);
      // Equal steps; the last value is to itself, not a sum that rounds.
      for (long long i = 0; i <= steps; ++i) {
        var.values.push_back(i == steps ? var.to
                                        : var.from + (var.to - var.from) * static_cast<double>(i) /
                                                         static_cast<double>(steps));
      }
    }
  } else if (v.contains("uniform")) {
    const Json& u = v["uniform"];
    const std::string at = item + ".uniform";
    CheckKeys(u, at, {"from", "to"});
    var.source = TStudyVariable::TSource::Uniform;
    var.from = Number(Member(u, "from", at), at + ".from");
    var.to = Number(Member(u, "to", at), at + ".to");
    // Equal from and to are allowed here, unlike a sizing range.
    if (!(var.from <= var.to)) Refuse(at, "from <= to");
  } else {
    const Json& n = v["normal"];
    const std::string at = item + ".normal";
    CheckKeys(n, at, {"mean", "sd"});
    var.source = TStudyVariable::TSource::Normal;
    var.mean = Number(Member(n, "mean", at), at + ".mean");
    var.sd = Number(Member(n, "sd", at), at + ".sd");
    // A deviation of 0 is allowed.
    if (var.sd < 0) Refuse(at + ".sd", "négatif");
  }
  const bool random = var.source == TStudyVariable::TSource::Uniform ||
                      var.source == TStudyVariable::TSource::Normal;
  // Checked after reading, so a malformed source reports its own fault first.
  if (mode == TStudyMode::Grid && random) Refuse(item, "une grille demande values ou range");
  if (mode == TStudyMode::Sizing && var.source != TStudyVariable::TSource::Range) {
    Refuse(item, "un dimensionnement demande range (from, to)");
  }
  if (v.contains("start")) {
    if (mode != TStudyMode::Sizing) Refuse(item + ".start", "seulement pour un dimensionnement");
    var.hasStart = true;
    var.start = Number(v["start"], item + ".start");
    // Both ends are included.
    if (var.start < var.from || var.start > var.to) Refuse(item + ".start", "hors de from .. to");
  }
  return var;
}

}  // namespace

// study is reset first, so after a refusal it holds whatever was read before the fault.
bool ParseStudy(const std::string& text, const std::string& dir, TStudy& study, std::string& why) {
  study = TStudy{};
  try {
    const Json doc = Json::parse(text);
    CheckKeys(doc, "study",
              {"$schema", "schema", "base", "mode", "samples", "seed", "variables", "outputs",
               "objective", "constraints", "max_evaluations"});
    study.baseFile = Text(Member(doc, "base", "study"), "base");
    // A relative path gets dir prefixed as it is, with no separator added.
    study.basePath = ResolveGivenPath(study.baseFile);
    if (!study.basePath.empty() && study.basePath.front() != '/')
      study.basePath = dir + study.basePath;

    // A file without mode is a grid.
    const std::string mode = doc.contains("mode") ? Text(doc["mode"], "mode") : "grid";
    if (mode == "grid")
      study.mode = TStudyMode::Grid;
    else if (mode == "random")
      study.mode = TStudyMode::Random;
    else if (mode == "sizing")
      study.mode = TStudyMode::Sizing;
    else
      Refuse("mode", "grid, random ou sizing");

    if (study.mode == TStudyMode::Random) {
      // Random alone needs samples, 1 to kMaxStudyVariants.
      study.samples = Whole(Member(doc, "samples", "study"), "samples", 1, kMaxStudyVariants);
    } else if (doc.contains("samples")) {
      Refuse("samples", "seulement pour mode random");
    }
    if (doc.contains("seed")) {
      study.seed = static_cast<std::uint64_t>(
          Whole(doc["seed"], "seed", 0, std::numeric_limits<long long>::max()));
    }

    const Json& variables = Member(doc, "variables", "study");
    if (!variables.is_array() || variables.empty()) Refuse("variables", "aucune variable");
    for (size_t i = 0; i < variables.size(); ++i) {
      study.variables.push_back(
          ReadVariable(variables[i], "variables[" + std::to_string(i) + "]", study.mode));
    }

    if (doc.contains("outputs")) {
      const Json& outputs = doc["outputs"];
      if (!outputs.is_array()) Refuse("outputs", "pas une liste");
      for (size_t i = 0; i < outputs.size(); ++i) {
        study.outputs.push_back(Text(outputs[i], "outputs[" + std::to_string(i) + "]"));
      }
    }

    if (study.mode == TStudyMode::Sizing) {
      const Json& objective = Member(doc, "objective", "study");
      CheckKeys(objective, "objective", {"minimise", "maximise"});
      // CheckKeys has limited the keys to minimise and maximise; this refuses both and neither,
      // and the one value names the output.
      if (objective.size() != 1) Refuse("objective", "minimise ou maximise");
      study.maximise = objective.contains("maximise");
      study.objective = Text(objective.begin().value(), "objective");
      if (doc.contains("constraints")) {
        const Json& constraints = doc["constraints"];
        if (!constraints.is_array()) Refuse("constraints", "pas une liste");
        for (size_t i = 0; i < constraints.size(); ++i) {
          const std::string item = "constraints[" + std::to_string(i) + "]";
          const Json& c = constraints[i];
          CheckKeys(c, item, {"output", ">=", "<="});
          TStudyConstraint constraint;
          constraint.output = Text(Member(c, "output", item), item + ".output");
          // Exactly one of >= and <= per constraint.
          if (c.contains(">=") == c.contains("<=")) Refuse(item, ">= ou <=");
          constraint.atLeast = c.contains(">=");
          constraint.bound = Number(c.contains(">=") ? c[">="] : c["<="], item);
          study.constraints.push_back(constraint);
        }
      }
      // Without max_evaluations, TStudy's own default stays.
      if (doc.contains("max_evaluations")) {
        study.maxEvaluations =
            static_cast<int>(Whole(doc["max_evaluations"], "max_evaluations", 1, 100000));
      }
    } else {
      for (const char* key : {"objective", "constraints", "max_evaluations"}) {
        if (doc.contains(key)) Refuse(key, "seulement pour mode sizing");
      }
      // Sizing may list no outputs, as its objective is one.
      if (study.outputs.empty()) Refuse("outputs", "aucune sortie");
    }
    if (study.mode != TStudyMode::Sizing) {
      // Sizing is skipped: its count would be max_evaluations, already capped at 100000.
      const long long count = VariantCount(study);
      if (count > kMaxStudyVariants) {
        throw TRefusal{
            "variables : " +
            Placed(Tr("%1 variantes, au plus %2"),
                   {count > kMaxStudyVariants * 1000 ? std::string("> 1e9") : std::to_string(count),
                    std::to_string(kMaxStudyVariants)})};
      }
    }
  } catch (const TRefusal& refusal) {
    why = refusal.text;
    return false;
  } catch (const nlohmann::json::exception& error) {
    why = Tr("pas un fichier JSON lisible") + std::string(" (") + error.what() + ")";
    return false;
  }
  return true;
}

// The file must be a regular file that opens and is no larger than kMaxStudyFileSize; each message
// is prefixed with the path.
bool ReadStudyFile(const std::string& path, TStudy& study, std::string& why) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  if (!IsRegularFile(path) || !in) {
    why = path + " : " + Tr("fichier illisible");
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxStudyFileSize) {
    why = path + " : " + Tr("fichier illisible");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!ParseStudy(text.str(), DirectoryOf(path), study, why)) {
    why = path + " : " + why;
    return false;
  }
  return true;
}

// Random gives its samples and sizing its evaluation cap; a grid gives the product of the value
// counts of all its variables.
long long VariantCount(const TStudy& study) {
  if (study.mode == TStudyMode::Random) return study.samples;
  if (study.mode == TStudyMode::Sizing) return study.maxEvaluations;
  long long count = 1;
  for (const TStudyVariable& v : study.variables) {
    const long long n = static_cast<long long>(v.values.size());
    // Beyond the limit the exact count does not matter.
    if (count > kMaxStudyVariants * 1000 / std::max(n, 1LL)) return kMaxStudyVariants * 1000 + 1;
    count *= n;
  }
  return count;
}

}  // namespace zod9
