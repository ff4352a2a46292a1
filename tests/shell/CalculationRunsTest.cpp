// The calculation as a function of its inputs: it asks nothing, leaves the
// model it is given alone, and runs in several threads at once with the same
// reports as one run after the other.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/FileLines.h"
#include "calc/Calculate.h"
#include "calc/ShaftFixtures.h"
#include "model/DataFileReader.h"
#include "model/DataFileWriter.h"
#include "platform/BatchUi.h"
#include "platform/ScriptedUi.h"
#include "report/CalculationReport.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/ReportInputs.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

const std::string kBuiltData = std::string(ZOD9_BIN_DATA_DIR) + "/";
const std::vector<std::string> kExamples = {"cantilever", "fan_shaft_with_masses",
                                            "gearbox_input_shaft", "line_shaft_three_supports",
                                            "stepped_hollow_shaft"};

bool ReadExample(Workspace& ws, const std::string& name) {
  ws.settings.DbfDir = kBuiltData;
  ws.settings.PltDir = kBuiltData;
  return ReadDataFile(ws, kBuiltData + "examples/" + name + ".ax9");
}

// The model as its data file stores it, with the flags a run sets.
std::string Stored(const TShaftModel& model, const TDocumentation& doc, const TSettings& s) {
  std::ostringstream out;
  WriteDataFile(out, model, doc, s);
  return out.str() + (model.ResultsValid ? "valid" : "stale") +
         std::to_string(model.LineLoads.count) + "/" + std::to_string(model.PointForces.count) +
         "/" + std::to_string(model.AddedMasses.count);
}

// A model the check refuses: a section of negative diameter.
void FatalModel(TShaftModel& m) {
  test::UniformShaft(m);
  m.Sections[1].De0 = -40;
}

TEST(CalculationRuns, NoRunAsksOrShowsAnything) {
  struct TCase {
    std::string name;
    bool completes;
  };
  std::vector<TCase> cases;
  for (const std::string& name : kExamples) cases.push_back({name, true});
  cases.push_back({"fatal", false});
  cases.push_back({"five supports", true});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;  // holds no answers: any prompt or box is recorded
    Workspace ws(ui);
    if (c.name == "fatal") {
      FatalModel(ws.model);
    } else if (c.name == "five supports") {
      test::SteppedShaftOnSupports(ws.model, 6, 200);
    } else {
      ASSERT_TRUE(ReadExample(ws, c.name));
    }
    ui.shown.clear();
    EXPECT_EQ(Calculate(ws), c.completes);
    EXPECT_EQ(ws.model.ResultsValid, c.completes);
    EXPECT_EQ(ws.messages.FatalFlag, !c.completes);
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().kind << ": " << ui.shown.front().text;
    EXPECT_EQ(ui.unanswered, 0);
  }
}

TEST(CalculationRuns, RefusedModelGivesItsFatalMessagesAndChangesNothingElse) {
  BatchUi ui;
  Workspace ws(ui);
  FatalModel(ws.model);
  const TShaftModel before = ws.model;
  const std::string stored = Stored(ws.model, ws.documentation, ws.settings);

  const TCalculation run = Calculate(ws.model, CalcInputs(ws));
  EXPECT_FALSE(run.completed);
  EXPECT_TRUE(run.messages.FatalFlag);
  EXPECT_FALSE(run.model.ResultsValid);
  const std::vector<TRunMessage> messages = RunMessages(run);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front().severity, "fatal");
  EXPECT_EQ(messages.front().text, "Fatal  : De < 0 !  (1)");
  // Nothing outside the result moved: the model, the workspace's list.
  EXPECT_EQ(Stored(ws.model, ws.documentation, ws.settings), stored);
  EXPECT_EQ(ws.messages.ErrorCount, 0);
  EXPECT_FALSE(ws.messages.FatalFlag);

  // The workspace's run shows the same list.
  EXPECT_FALSE(Calculate(ws));
  ASSERT_EQ(ws.messages.ErrorCount, run.messages.ErrorCount);
  for (int i = 1; i <= run.messages.ErrorCount; ++i) {
    EXPECT_EQ(ws.messages.FullError(i), run.messages.FullError(i));
  }
}

TEST(CalculationRuns, CalculatedModelLeavesItsInputAlone) {
  BatchUi ui;
  Workspace ws(ui);
  ASSERT_TRUE(ReadExample(ws, "gearbox_input_shaft"));
  const std::string stored = Stored(ws.model, ws.documentation, ws.settings);
  const TCalculation run = Calculate(ws.model, CalcInputs(ws));
  EXPECT_TRUE(run.completed);
  EXPECT_TRUE(run.model.ResultsValid);
  // The run derived the gear wheels' loads in its own copy only.
  EXPECT_GT(run.model.LineLoads.count + run.model.PointForces.count,
            ws.model.LineLoads.count + ws.model.PointForces.count);
  EXPECT_EQ(Stored(ws.model, ws.documentation, ws.settings), stored);
}

// The batch report of an example, written to a file of the job's own; the
// date, time and file name of its head change from run to run.
std::string Report(const std::string& example, const std::string& target) {
  BatchUi ui;
  Workspace ws(ui);
  if (!ReadExample(ws, example)) return "unreadable " + example;
  ws.settings.TempDir = std::filesystem::path(target).parent_path().string() + "/";
  ws.report.deliverTo = target;
  Calculate(ws);
  if (!WriteBatchReport(ws, CalculationReportInput(ws))) return "no report of " + example;
  std::vector<std::string> lines;
  ReadTextLines(target, lines);
  std::filesystem::remove(target);
  if (lines.size() > 0) lines[0] = lines[0].substr(0, lines[0].find('\t'));
  if (lines.size() > 1) lines[1].clear();
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Threads that each calculate and report examples, job after job; every
// report must equal the one of the same example made alone.
void ReportsInThreads(int threads, int rounds) {
  test::TTempDir dir;
  std::vector<std::string> serial;
  for (const std::string& example : kExamples) {
    serial.push_back(Report(example, dir.File("serial.txt")));
    ASSERT_GT(serial.back().size(), 1000u) << serial.back();
  }
  std::vector<std::vector<int>> mismatches(static_cast<size_t>(threads));
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      for (int round = 0; round < rounds; ++round) {
        for (size_t e = 0; e < kExamples.size(); ++e) {
          // Each thread starts with another example, so different models run at once.
          const size_t k = (e + static_cast<size_t>(t)) % kExamples.size();
          const std::string target = dir.File("t" + std::to_string(t) + ".txt");
          if (Report(kExamples[k], target) != serial[k]) {
            mismatches[static_cast<size_t>(t)].push_back(static_cast<int>(k));
          }
        }
      }
    });
  }
  for (std::thread& thread : pool) thread.join();
  for (int t = 0; t < threads; ++t) {
    EXPECT_TRUE(mismatches[static_cast<size_t>(t)].empty()) << "thread " << t;
  }
}

TEST(CalculationRuns, TwoThreadsReportAsOneAfterTheOther) {
  ReportsInThreads(2, 1);
}

TEST(CalculationRuns, EightThreadsTwentyRoundsReportAsOneAfterTheOther) {
  ReportsInThreads(8, 20);
}

}  // namespace
}  // namespace zod9
