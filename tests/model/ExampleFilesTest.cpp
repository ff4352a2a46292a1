// The shipped start template and examples are the models of
// ExampleModels.h as the writer stores them after a calculation. After a deliberate change of
// the models or the writer, regenerate the files with
//   ZOD9_REGENERATE_DATA=1 ./build/tests/zod9_tests --gtest_filter='ShippedModels.*'
// and review the difference like code.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/DataFileReader.h"
#include "model/DataFileTestSupport.h"
#include "model/DataFileWriter.h"
#include "model/ExampleModels.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/StartUp.h"
#include "shell/Workspace.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ShippedPath(const std::string& file) {
  return std::string(ZOD9_DATA_DIR) + "/" + file;
}

TEST(ShippedModels, FilesAreTheWritersOutputAndRoundTrip) {
  const bool regenerate = std::getenv("ZOD9_REGENERATE_DATA") != nullptr;
  for (const test::TExample& example : test::ShippedModels()) {
    ScriptedUi ui;
    Workspace built{ui};
    example.build(built.model, built.documentation);
    // Stored as a designer stores it: written, opened, calculated and saved
    // again, so that the bearings' blocks hold the results of that run and
    // a save after the next run gives the same bytes.
    if (example.calculates) {
      test::TTempDir first;
      ASSERT_TRUE(WriteDataFile(built, first.File("first.ax9")));
      built.model = TShaftModel{};
      built.settings.DbfDir = test::kBuiltData;
      ASSERT_TRUE(ReadDataFile(built, first.File("first.ax9"))) << example.file;
      ASSERT_TRUE(Calculate(built)) << example.file;
      UndoDerivedLoads(built.model);
    }
    const std::string text = test::WrittenText(built.model, built.documentation);
    const std::string path = ShippedPath(example.file);
    if (regenerate) {
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path, std::ios::binary) << text;
    }
    EXPECT_EQ(ReadAll(path), text) << example.file << " differs from its model (see the comment "
                                   << "at the top of this test to regenerate)";

    // Read through the workspace as the program opens it, then store again.
    Workspace read{ui};
    ASSERT_TRUE(ReadDataFile(read, path)) << example.file;
    EXPECT_EQ(
        test::FirstDifference(built.model, built.documentation, read.model, read.documentation), "")
        << example.file;
    test::TTempDir dir;
    ASSERT_TRUE(WriteDataFile(read, dir.File("again.ax9")));
    EXPECT_EQ(dir.Read("again.ax9"), text) << example.file;
  }
}

TEST(ShippedModels, ExamplesCalculateWithoutFatalFindings) {
  for (const test::TExample& example : test::ShippedModels()) {
    if (!example.calculates) continue;
    ScriptedUi ui;
    Workspace ws{ui};
    example.build(ws.model, ws.documentation);
    const bool calculated = Calculate(ws);
    std::string messages;
    for (int i = 1; i <= ws.messages.ErrorCount; ++i) messages += ws.messages.Error(i) + "; ";
    EXPECT_TRUE(calculated) << example.file << ": " << messages;
    EXPECT_FALSE(ws.messages.FatalFlag) << example.file << ": " << messages;
    // Stiff enough for its purpose: the largest deflection stays below L/1000.
    const TShaftResults& r = ws.results;
    const long double w = r.Station(r.StationMaxW).W;
    EXPECT_TRUE(std::isfinite(w)) << example.file;
    EXPECT_LT(std::fabs(w), ws.model.TotalLength / 1000) << example.file;
  }
}

// At start the template of the data directory replaces whatever model was there.
TEST(ShippedModels, TemplateIsTheUnnamedStartModel) {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dataDir;
  dataDir.Write("null.ax9", ReadAll(ShippedPath("null.ax9")));
  ws.settings.DataDir = dataDir.Dir();
  test::examples::GearboxInputShaft(ws.model, ws.documentation);
  StartProgram(ws, {"welle.ax9", "/E"});
  TShaftModel expected;
  TDocumentation expectedDoc;
  test::examples::StartTemplate(expected, expectedDoc);
  EXPECT_EQ(test::FirstDifference(expected, expectedDoc, ws.model, ws.documentation), "");
  EXPECT_EQ(ws.model.SectionCount, 0);
  EXPECT_EQ(ws.shell.currentFileName, "");
  // The directory checks may complain about the bare data directory; the template read may not.
  for (const auto& box : ui.Boxes(TBoxKind::Error)) {
    EXPECT_EQ(box.find("null.ax9"), std::string::npos) << box;
  }
}

}  // namespace
}  // namespace zod9
