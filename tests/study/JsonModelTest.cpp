// The model read back from the result document's "model": the shipped
// examples through the document and back give the same document and the
// same data file, and a bad object is refused naming its key.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "model/DataFileWriter.h"
#include "model/Documentation.h"
#include "platform/BatchUi.h"
#include "report/JsonResultTree.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "study/JsonModel.h"

namespace zod9 {
namespace {

using Json = nlohmann::ordered_json;

const std::string kBuiltData = std::string(ZOD9_BIN_DATA_DIR) + "/";
const std::string kExamples = kBuiltData + "examples/";

// The document's model without the strengths, which the material tables
// give and the reader passes over.
Json ModelDocument(const TShaftModel& model) {
  const TShaftResults results;
  const TMessages messages;
  const TJsonResultInput input{model, results, messages, {}};
  Json doc = JsonResultTree(input, model, "", false)["model"];
  doc["material"].erase("strengths");
  return doc;
}

std::string DataFileText(const TShaftModel& model, const TSettings& settings) {
  TDocumentation doc;
  InitDocumentation(doc, settings);
  std::ostringstream out;
  WriteDataFile(out, model, doc, settings);
  return out.str();
}

TEST(JsonModel, ExamplesComeBackAsTheyWere) {
  for (const char* name : {"cantilever.ax9", "fan_shaft_with_masses.ax9", "gearbox_input_shaft.ax9",
                           "line_shaft_three_supports.ax9", "stepped_hollow_shaft.ax9"}) {
    SCOPED_TRACE(name);
    BatchUi ui;
    Workspace ws(ui);
    ws.settings.DbfDir = kBuiltData;
    ASSERT_TRUE(ReadDataFile(ws, kExamples + name));
    const Json doc = ModelDocument(ws.model);
    TShaftModel back;
    std::string why;
    ASSERT_TRUE(ReadJsonModel(doc, back, why)) << why;
    EXPECT_EQ(ModelDocument(back), doc);
    EXPECT_EQ(DataFileText(back, ws.settings), DataFileText(ws.model, ws.settings));
  }
}

TEST(JsonModel, RefusalsNameTheKey) {
  BatchUi ui;
  Workspace ws(ui);
  ws.settings.DbfDir = kBuiltData;
  ASSERT_TRUE(ReadDataFile(ws, kExamples + "gearbox_input_shaft.ax9"));
  const Json good = ModelDocument(ws.model);
  struct TCase {
    const char* pointer;  // where the document is changed
    Json value;           // null: the key is removed
    const char* named;
  };
  const TCase cases[] = {
      {"/sections/2/de0_mm", "45", "model.sections[2].de0_mm"},
      {"/sections/2/de0_mm", -1.0, "model.sections[2].de0_mm"},
      {"/supports/bearings/4/clearance", -1, "model.supports.bearings[4].clearance"},
      {"/supports/bearings/1/support", "A", "model.supports.bearings[1].support"},
      {"/drive/power_w", nullptr, "model.drive.power_w"},
      {"/settings/shear", 1, "model.settings.shear"},
      {"/gear_loads", Json::array({1}), "model.gear_loads[0]"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.pointer);
    Json bad = good;
    const Json::json_pointer at(c.pointer);
    if (c.value.is_null())
      bad.at(at.parent_pointer()).erase(at.back());
    else
      bad[at] = c.value;
    TShaftModel model;
    std::string why;
    EXPECT_FALSE(ReadJsonModel(bad, model, why));
    EXPECT_EQ(why.rfind(std::string(c.named) + " : ", 0), 0u) << why;
  }
}

}  // namespace
}  // namespace zod9
