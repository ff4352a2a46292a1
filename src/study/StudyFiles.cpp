/*
 * Writes a study's three result files side by side, with each variant row going out as a CSV line,
 * a worksheet row in XML and a JSON object. Open creates a scratch file beside each target plus a
 * sheet part in the scratch directory, then writes the headings. Add appends one row to all three
 * streams. Finish writes the endings, builds the workbook from the sheet part and commits the
 * scratch files over the targets. Every failure, and the destructor, goes through Discard, which
 * closes the streams, drops the scratch files and deletes the sheet part.
 */
#include "study/StudyFiles.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/Translation.h"
#include "exchange/XlsxWriter.h"

namespace zod9 {

namespace {

using Json = nlohmann::ordered_json;

// Variable values use the same shortest round-trip text as the result file, so a CSV value reads
// back as the variant's exact double.
std::string NumberText(double v) {
  return StudyNumberText(v);
}

// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
  // Text without any of these characters goes out bare; otherwise each quote is doubled inside
  // surrounding quotes, so a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// An output's JSON text as a cell: numbers as they are, texts without
// their quotes, nothing for null.
Json OutputValue(const std::string& json) {
  // Parsed without exceptions: text that is not JSON yields a discarded value, which the callers
  // treat as no value.
  return Json::parse(json, nullptr, false);
}

std::string OutputText(const Json& value) {
  // Discarded covers an output text that failed to parse; both it and null give an empty cell.
  if (value.is_null() || value.is_discarded()) return "";
  if (value.is_string()) return value.get<std::string>();
  // Numbers, booleans, objects and arrays keep their compact JSON text; invalid UTF-8 is replaced
  // instead of throwing.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// errorNumber is an errno value, turned into the C library's message for it.
std::string Reason(const std::string& path, int errorNumber) {
  return path + " : " + std::strerror(errorNumber);
}

}  // namespace

// Each path is rebuilt from its steps, with keys joined by dots and a non-negative index added in
// brackets, so the steps results, shafts with index 2, mass give results.shafts[2].mass.
std::vector<std::string> StudyOutputNames(const TStudyPlan& plan) {
  std::vector<std::string> names;
  for (const auto& steps : plan.outputSteps) {
    std::string path;
    for (const TPathStep& step : steps) {
      if (!path.empty()) path += '.';
      path += step.key;
      if (step.index >= 0) path += "[" + std::to_string(step.index) + "]";
    }
    names.push_back(path);
  }
  return names;
}

// outputNames must have at least as many entries as row.outputs, in the same order; an output text
// that does not parse is written as null.
nlohmann::ordered_json VariantRowJson(const TVariantRow& row,
                                      const std::vector<std::string>& outputNames) {
  Json values = Json::array();
  for (double v : row.variables) values.push_back(v);
  Json outputs = Json::object();
  for (size_t k = 0; k < row.outputs.size(); ++k) {
    const Json value = OutputValue(row.outputs[k]);
    outputs[outputNames[k]] = value.is_discarded() ? Json(nullptr) : value;
  }
  // Variants are numbered from 1 in the file, so row.index 0 is variant 1.
  return {{"variant", row.index + 1},
          {"values", values},
          {"outputs", outputs},
          {"status", row.status},
          {"message", row.message.empty() ? Json(nullptr) : Json(row.message)}};
}

TStudyFiles::TStudyFiles(std::string base, std::string scratchDir)
    : base_(std::move(base)), scratchDir_(std::move(scratchDir)) {}

// An object destroyed without a successful Finish removes its scratch files, so the targets stay
// as they were.
TStudyFiles::~TStudyFiles() {
  Discard();
}

std::vector<std::string> TStudyFiles::Targets() const {
  return {base_ + ".csv", base_ + ".xlsx", base_ + ".results.json"};
}

// The sheet part's name is cleared after removal, so a later call does not try to remove it again.
void TStudyFiles::Discard() {
  csvOut_.close();
  sheetOut_.close();
  jsonOut_.close();
  csv_.Discard();
  xlsx_.Discard();
  json_.Discard();
  if (!sheetPart_.empty()) std::remove(sheetPart_.c_str());
  sheetPart_.clear();
}

bool TStudyFiles::Open(const TStudyPlan& plan, const std::string& studyName, std::string& why) {
  const std::vector<std::string> targets = Targets();
  TScratchBeside* scratch[] = {&csv_, &xlsx_, &json_};
  // Scratch files are opened in target order; the first failure names its target and undoes what
  // was already opened.
  for (size_t k = 0; k < 3; ++k) {
    if (!scratch[k]->Open(targets[k])) {
      why = Reason(targets[k], scratch[k]->errorNumber);
      Discard();
      return false;
    }
  }
  int errorNumber = 0;
  // The worksheet XML grows in its own file in scratchDir_; Finish packs it into the workbook.
  sheetPart_ = CreateScratchFile(scratchDir_, "study", ".xml", errorNumber);
  if (sheetPart_.empty()) {
    why = Reason(scratchDir_, errorNumber);
    Discard();
    return false;
  }
  csvOut_.open(csv_.ScratchName(), std::ios::binary | std::ios::trunc);
  sheetOut_.open(sheetPart_, std::ios::binary | std::ios::trunc);
  jsonOut_.open(json_.ScratchName(), std::ios::binary | std::ios::trunc);
  if (!csvOut_ || !sheetOut_ || !jsonOut_) {
    // Names the first stream that failed to open, checked in the order CSV, sheet, JSON, with the
    // errno left by the failed open.
    why = Reason(csvOut_ ? (sheetOut_ ? json_.ScratchName() : sheetPart_) : csv_.ScratchName(),
                 errno);
    Discard();
    return false;
  }

  outputs_.clear();
  outputs_ = StudyOutputNames(plan);
  // The column order in all three files is the variant number, each variable's main path (linked
  // paths get no column), the outputs, then status and message.
  std::vector<std::string> heading = {"variant"};
  for (const TStudyVariable& v : plan.study.variables) heading.push_back(v.path);
  heading.insert(heading.end(), outputs_.begin(), outputs_.end());
  heading.push_back("status");
  heading.push_back("message");

  std::vector<TSheetCell> cells;
  for (size_t k = 0; k < heading.size(); ++k) {
    csvOut_ << (k ? "," : "") << CsvField(heading[k]);
    cells.push_back({TSheetCell::Kind::Text, heading[k], 0});
  }
  csvOut_ << "\r\n";
  // Row 1 of the sheet is the heading, so variant rows start at row 2.
  sheetOut_ << kWorksheetHead << kWorksheetRowsStart << WorksheetRowXml(1, cells);

  Json variables = Json::array();
  for (const TStudyVariable& v : plan.study.variables) {
    Json linked = Json::array();
    for (const std::string& l : v.linked) linked.push_back(l);
    variables.push_back({{"path", v.path}, {"linked", linked}});
  }
  // Indexed by the enum's value, so this array must follow the order Grid, Random, Sizing.
  const char* modes[] = {"grid", "random", "sizing"};
  const std::string head = Json{
      {"study", studyName},
      {"base", plan.study.baseFile},
      {"mode", modes[static_cast<int>(plan.study.mode)]},
      {"variables", variables},
      {"outputs", outputs_}}.dump(2, ' ', false, Json::error_handler_t::replace);
  // The rows go in before the closing brace, the state after them.
  std::string opening = head.substr(0, head.rfind('}'));
  while (!opening.empty() && (opening.back() == '\n' || opening.back() == ' ')) opening.pop_back();
  // The dumped head ends in a newline and a brace. Cutting at the last brace and trimming leaves
  // the object open, so the variants array can be appended as one more member and closed in
  // Finish.
  jsonOut_ << opening << ",\n  \"variants\": [";
  // rows_ counts the variants written and sets their sheet row numbers.
  rows_ = 0;
  // Reports whether the heading writes left every stream good.
  return static_cast<bool>(csvOut_ && sheetOut_ && jsonOut_);
}

// Each row goes to the three streams in the heading's column order. Nothing reorders rows here, so
// the caller must pass them in variant order.
void TStudyFiles::Add(const TVariantRow& row) {
  std::vector<TSheetCell> cells;
  const auto number = [&cells](double v) { cells.push_back({TSheetCell::Kind::Number, "", v}); };
  const auto text = [&cells](const std::string& t) {
    cells.push_back({TSheetCell::Kind::Text, t, 0});
  };

  csvOut_ << row.index + 1;
  number(static_cast<double>(row.index + 1));
  for (double v : row.variables) {
    csvOut_ << "," << NumberText(v);
    number(v);
  }
  for (size_t k = 0; k < row.outputs.size(); ++k) {
    const Json value = OutputValue(row.outputs[k]);
    csvOut_ << "," << CsvField(OutputText(value));
    // Numeric outputs become number cells; texts, booleans, null and structures become text cells
    // holding the same text as the CSV.
    if (value.is_number())
      number(value.get<double>());
    else
      text(OutputText(value));
  }
  csvOut_ << "," << row.status << "," << CsvField(row.message) << "\r\n";
  text(row.status);
  text(row.message);
  ++rows_;
  // rows_ is already counted, so the first variant lands on row 2 below the heading; the row
  // number is capped at kSheetMaxRows.
  sheetOut_ << WorksheetRowXml(static_cast<int>(std::min<long long>(rows_ + 1, kSheetMaxRows)),
                               cells);
  // The first row opens the array on a new line; each later row is preceded by a comma.
  jsonOut_ << (rows_ > 1 ? ",\n    " : "\n    ")
           << VariantRowJson(row, outputs_).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool TStudyFiles::Finish(bool complete, long long total, std::string& why) {
  // An incomplete study carries a translated state giving the variants done out of total, and that
  // state goes into all three files.
  const std::string state = complete ? "complete"
                                     : Placed(Tr("incomplet : %1 variantes sur %2"),
                                              {std::to_string(rows_), std::to_string(total)});
  if (!complete) {
    // A last line that no reader takes for a variant.
    csvOut_ << "# " << state << "\r\n";
    // In the sheet, the state takes the row after the last variant.
    std::vector<TSheetCell> cells = {{TSheetCell::Kind::Text, state, 0}};
    sheetOut_ << WorksheetRowXml(static_cast<int>(std::min<long long>(rows_ + 2, kSheetMaxRows)),
                                 cells);
  }
  sheetOut_ << kWorksheetTail;
  // With no rows the array closes right after its opening bracket, giving "variants": [], followed
  // by complete, variants_done and variants_total to end the object.
  jsonOut_ << (rows_ > 0 ? "\n  ],\n" : "],\n")
           << "  \"complete\": " << (complete ? "true" : "false")
           << ",\n  \"variants_done\": " << rows_ << ",\n  \"variants_total\": " << total
           << "\n}\n";
  csvOut_.flush();
  sheetOut_.flush();
  jsonOut_.flush();
  // Stream state is read before closing; a stream that failed on any earlier write stays not good,
  // so one check covers every row.
  const bool written = csvOut_.good() && sheetOut_.good() && jsonOut_.good();
  csvOut_.close();
  sheetOut_.close();
  jsonOut_.close();
  if (!written) {
    why = base_ + " : " + Tr("erreur d'écriture");
    Discard();
    return false;
  }
  std::string error;
  // The workbook is built into the xlsx scratch file from the finished sheet part; the targets are
  // still untouched at this point.
  if (!WriteWorkbookFileWithSheetPart(xlsx_.ScratchName(), sheetPart_, "study", error)) {
    why = base_ + ".xlsx : " + error;
    Discard();
    return false;
  }
  TScratchBeside* scratch[] = {&csv_, &xlsx_, &json_};
  const std::vector<std::string> targets = Targets();
  for (size_t k = 0; k < 3; ++k) {
    // Commits in the order CSV, workbook, JSON; a failure stops there and discards the rest.
    if (!scratch[k]->Commit()) {
      why = Reason(targets[k], scratch[k]->errorNumber);
      Discard();
      return false;
    }
  }
  // Here Discard removes the sheet part, which is no longer needed once the workbook holds it.
  Discard();
  return true;
}

}  // namespace zod9
