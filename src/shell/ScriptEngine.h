#pragma once
// The engine as a library for scripts (the Python module): data files and
// models as the result document's JSON, calculations and design studies,
// with the settings and catalogues the program itself would use. Every
// call works in a workspace of its own, so calls may run at once on
// several threads. Failures come back as the program's message (UTF-8).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/Settings.h"

namespace zod9 {

struct TScriptResult {
  bool ok = false;
  std::string error;  // UTF-8, when not ok
};

// A study ready to run anywhere: the study file's text and the base data
// file's content travel together, so a machine that has neither file
// calculates exactly the same variants.
struct TScriptStudy {
  std::string text;        // the study file (JSON)
  std::string base;        // the base data file's bytes
  std::string baseName;    // as the study names it, for messages
  long long variants = 0;  // grid and random; 0 for a sizing
  bool sizing = false;
};

class TScriptEngine {
 public:
  // programDir: where the program would run from (its data/ beside it, or
  // share/zod9 beside its bin/ when installed); the configuration is
  // found from there and from the current directory as the program finds
  // it at its start.
  explicit TScriptEngine(const std::string& programDir);

  const TSettings& Settings() const { return settings_; }

  // The "model" of the document "/JSON" writes of the file.
  TScriptResult ReadModel(const std::string& path, nlohmann::ordered_json& model) const;
  // The whole document "/JSON" writes of the file, or of a model given as
  // that document's "model" (file_name then ""). A fatal calculation
  // gives the document with "fatal": true, as the file does.
  TScriptResult CalculateFile(const std::string& path, nlohmann::ordered_json& doc) const;
  TScriptResult CalculateModel(const nlohmann::ordered_json& model,
                               nlohmann::ordered_json& doc) const;
  // The model as a data file at path, replacing one only when complete.
  TScriptResult WriteModel(const nlohmann::ordered_json& model, const std::string& path) const;

  // Reads and checks a study (its text; dir is where a relative base file
  // lies) against its base model.
  TScriptResult LoadStudy(const std::string& text, const std::string& dir,
                          TScriptStudy& study) const;
  // Variants first .. first + count - 1 (from 0) of a grid or random
  // study, on threads threads, as STUDY.results.json holds its rows; a
  // sizing (first and count ignored) gives its evaluations.
  TScriptResult RunStudy(const TScriptStudy& study, long long first, long long count, int threads,
                         std::vector<nlohmann::ordered_json>& rows) const;

 private:
  TSettings settings_;
};

}  // namespace zod9
