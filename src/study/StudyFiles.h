#pragma once
// The files of a study: STUDY.csv, STUDY.xlsx and STUDY.results.json, one
// row per variant in variant order. Rows are streamed to scratch files
// beside the targets, which replace them only once complete, so a study
// of any length holds one row at a time and never leaves half a file. A
// study that stopped early says so in each file.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/SafeFile.h"
#include "study/StudyVariants.h"

namespace zod9 {

// Where the rows of a running study go, one at a time in variant order.
class TStudyRowSink {
 public:
  virtual ~TStudyRowSink() = default;
  virtual void Add(const TVariantRow& row) = 0;
};

// The rows held in memory, for a study of the window that is shown and
// exported once it has run.
class TStudyTable : public TStudyRowSink {
 public:
  void Add(const TVariantRow& row) override { rows.push_back(row); }
  std::vector<TVariantRow> rows;
};

class TStudyFiles : public TStudyRowSink {
 public:
  // base: the names without extension (".csv", ".xlsx", ".results.json"
  // are added); scratchDir holds the workbook's sheet while it grows.
  TStudyFiles(std::string base, std::string scratchDir);
  ~TStudyFiles() override;

  // Creates the scratch files and writes the headings. False with the
  // reason (UTF-8); nothing is left behind.
  bool Open(const TStudyPlan& plan, const std::string& studyName, std::string& why);
  void Add(const TVariantRow& row) override;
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
