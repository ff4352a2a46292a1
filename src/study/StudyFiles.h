#pragma once
// The files of a study: STUDY.csv, STUDY.xlsx and STUDY.results.json, one
// row per variant in variant order. Rows are streamed to scratch files
// beside the targets, which replace them only once complete, so a study
// of any length holds one row at a time and never leaves half a file. A
// study that stopped early says so in each file.

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/SafeFile.h"
#include "study/StudyVariants.h"

namespace zod9 {

// The names of the study's outputs as the files head their columns.
std::vector<std::string> StudyOutputNames(const TStudyPlan& plan);
// A row as STUDY.results.json holds it: variant (from 1), values,
// outputs by name, status and message (null when none).
nlohmann::ordered_json VariantRowJson(const TVariantRow& row,
                                      const std::vector<std::string>& outputNames);

class TStudyFiles {
 public:
  // base: the names without extension (".csv", ".xlsx", ".results.json"
  // are added); scratchDir holds the workbook's sheet while it grows.
  TStudyFiles(std::string base, std::string scratchDir);
  ~TStudyFiles();

  // Creates the scratch files and writes the headings. False with the
  // reason (UTF-8); nothing is left behind.
  bool Open(const TStudyPlan& plan, const std::string& studyName, std::string& why);
  void Add(const TVariantRow& row);
  // Writes the ends and replaces the targets: complete says whether every
  // variant is in. False with the reason; the targets are then untouched.
  bool Finish(bool complete, long long total, std::string& why);

  std::vector<std::string> Targets() const;

 private:
  void Discard();

  std::string base_;
  std::string scratchDir_;
  TScratchBeside csv_, xlsx_, json_;
  std::string sheetPart_;
  std::ofstream csvOut_, sheetOut_, jsonOut_;
  long long rows_ = 0;
  std::vector<std::string> outputs_;
};

}  // namespace zod9
