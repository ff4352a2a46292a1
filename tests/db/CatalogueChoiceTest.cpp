// The shipped catalogues through the choices that read them.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/CodePage.h"
#include "cad/MaterialDataSheet.h"
#include "db/BearingRow.h"
#include "db/DbfBuilder.h"
#include "db/Din743Material.h"
#include "db/DynamicStrength.h"
#include "db/FieldValues.h"
#include "db/GrooveTable.h"
#include "db/MaterialRows.h"
#include "db/TableAccess.h"
#include "model/DataFileReader.h"
#include "model/DataFileWriter.h"
#include "platform/ScriptedUi.h"
#include "shell/BearingChoice.h"
#include "shell/Calculation.h"
#include "shell/CatalogueViewers.h"
#include "shell/DataFiles.h"
#include "shell/OperatingData.h"
#include "shell/Workspace.h"
#include "shell/edit/MaterialChoice.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

// The tables the build made beside the program.
std::string BuiltDataDir() {
  // The data folder sits beside the built program. The trailing slash lets table names be appended
  // directly.
  return (std::filesystem::path(ZOD9_BINARY).parent_path() / "data").string() + "/";
}

// ui is declared before ws because ws is built with a reference to it, and members are constructed
// in declaration order.
class CatalogueChoice : public ::testing::Test {
 protected:
  CatalogueChoice() {
    ws.settings.DbfDir = BuiltDataDir();
    ws.settings.TempDir = temp.Dir();
  }

  bool AnyFatal() const {
    // Errors are numbered from 1 to ErrorCount. rfind with start 0 tests whether the text begins
    // with "Fatal".
    for (int i = 1; i <= ws.messages.ErrorCount; ++i)
      if (ws.messages.Error(i).rfind("Fatal", 0) == 0) return true;
    return ws.messages.FatalFlag;
  }

  test::TTempDir temp;
  ScriptedUi ui;
  Workspace ws{ui};
};

TEST_F(CatalogueChoice, EveryBearingTableGivesABearingThatEvaluates) {
  for (int type = 1; type <= 8; ++type) {
    // Bearings are indexed from 1. Resetting the bearing on each pass stops one type's values from
    // leaking into the next.
    TRollingBearing& b = ws.model.Supports.Bearings[1];
    b = TRollingBearing{};
    b.NuN = 68, b.Theta = 60;
    // Messages are cleared so that AnyFatal judges only this type.
    ws.messages = TMessages{};
    ui.QueueBrowse(0);                 // take the row the browse opens on
    if (type == 1) ui.QueueChoice(2);  // normal clearance
    ASSERT_TRUE(ChooseBearing(ws, type, 1, 1, 2, true, 1500, 200, 3000, 40)) << type;
    EXPECT_FALSE(b.Designation.empty()) << type;
    // Every catalogue holds a 40 mm bore, where the browse opens.
    EXPECT_EQ(b.d, 40) << type;
    EXPECT_EQ(b.BearingType, type);
    EXPECT_GT(b.CatalogueCode, 0) << type;
    EXPECT_GT(b.C, 0) << type;
    EXPECT_GT(b.L10, 0) << type;
    EXPECT_FALSE(AnyFatal()) << type << ": " << ws.messages.Error(1);
    // Each choice must leave the table closed for the next one.
    EXPECT_FALSE(TableOpen(ws.table));
  }
}

// The checks that refuse damaged rows take every row the build ships.
TEST_F(CatalogueChoice, EveryShippedRowIsReadable) {
  // Opens one catalogue, runs the reader on every record from 1 to RecordCount, and closes it so
  // the next table finds ws.table free. An ASSERT inside the lambda returns only from the lambda,
  // so the loop goes on to the next table.
  auto eachRow = [&](const std::string& table, const std::function<std::string()>& read) {
    OpenCatalogue(ws.table, ws, ws.settings, table);
    ASSERT_TRUE(TableOpen(ws.table)) << table;
    ASSERT_GT(RecordCount(ws.table), 0) << table;
    for (int r = 1; r <= RecordCount(ws.table); ++r) {
      GoToRecord(ws.table, ws, r);
      // Each reader returns a fault text, empty when the row is accepted. A failure names the
      // table and the record number.
      EXPECT_EQ(read(), "") << table << " #" << r;
    }
    CloseTable(ws.table, ws);
  };
  // One TMaterial is reused, and each row read overwrites it.
  TMaterial mat;
  eachRow("ax9wst", [&] { return ReadListMaterialRow(ws.table, mat); });
  eachRow("rux3base", [&] { return ReadRux3BaseRow(ws.table, mat); });
  eachRow("mat_743", [&] { return ReadDin743Row(ws.table, mat); });
  eachRow("rux3dyn", [&] {
    // rux3dyn has no reader of its own. Fields 2 to 9 are each marked required, and Fault gives
    // the text of any problem, empty when all of them read.
    TCatalogueRow row(ws.table, "rux3dyn");
    for (int k = 2; k <= 9; ++k) row.Required(k);
    return row.Fault();
  });
  for (int type = 1; type <= 8; ++type) {
    TRollingBearing b;
    // BearingTable gives the table name for each of the eight types.
    eachRow(BearingTable(type), [&] { return TakeBearingRow(ws.table, type, b); });
  }
}

// A DIN 743 row names its delivery condition: 42CrMo4 of the table is the
// quenched and tempered steel the shipped examples call "42CrMo4+QT".
TEST(Din743Material, NameCarriesTheDeliveryCondition) {
  // The token after "+" in the standard is appended to the name. "+QT800" is kept whole; "+QT
  // (40<d<=100)" contributes only up to the space. A standard without "+", an empty one, a bare
  // "+", or a name that already holds "+" leaves the name unchanged.
  const struct {
    const char* name;
    const char* standard;
    const char* expected;
  } cases[] = {
      {"42CrMo4", "EN 10083-3 +QT", "42CrMo4+QT"},
      {"S235JR", "EN 10025-2 +AR/+N", "S235JR+AR/+N"},
      {"X20Cr13", "EN 10088-3 +QT800", "X20Cr13+QT800"},
      {"31CrMo12", "EN 10085 +QT (40<d<=100)", "31CrMo12+QT"},
      {"16MnCr5", "EN 10084 blank-hardened core", "16MnCr5"},
      {"E295", "EN 10025-2", "E295"},
      {"C45E+N", "EN 10083-2 +QT", "C45E+N"},
      {"E295", "", "E295"},
      {"E295", "EN 10025-2 +", "E295"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithDeliveryCondition(c.name, c.standard), c.expected) << c.standard;
}

// A damaged row is said and not taken; the bearing stays as it was.
TEST_F(CatalogueChoice, ADamagedBearingRowIsNotTaken) {
  // The damage is made on a copy, so the built table stays intact for the other tests.
  test::TTempDir data;
  const std::string table = data.File("rikula.dbf");
  std::filesystem::copy_file(BuiltDataDir() + "rikula.dbf", table);
  // C of the first record, a field of the record after the deletion mark.
  OpenTableFile(ws.table, ws, table);
  ASSERT_TRUE(TableOpen(ws.table));
  const TTzDbf& t = *ws.table.tzdbf;
  const std::string name = FieldName(ws.table, 6);
  // Field 6 of record 1 starts at the header length plus the field's offset. The table is closed
  // before a separate stream writes into the file.
  const long at = t.HeaderLength() + t.Field(6).offset;
  const int width = t.Field(6).length;
  CloseTable(ws.table, ws);
  {
    std::fstream f(table, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(at);
    // Spaces followed by "abc" fill the field exactly. For a width of 8 that is five spaces and
    // three letters, so the neighbouring fields are untouched.
    f << std::string(static_cast<size_t>(width - 3), ' ') << "abc";
  }
  // From here the choice reads the damaged copy.
  ws.settings.DbfDir = data.Dir();
  TRollingBearing& b = ws.model.Supports.Bearings[1];
  b = TRollingBearing{};
  b.Designation = "before";
  // Record 1 is the damaged one.
  ui.QueueBrowse(1);
  EXPECT_FALSE(ChooseBearing(ws, 1, 1, 1, 2, true, 1500, 200, 3000, 40));
  EXPECT_EQ(b.Designation, "before");
  ASSERT_EQ(ui.Boxes(TBoxKind::Error).size(), 1u);
  // The text gives the file, the record number, the field name and what was found there.
  EXPECT_EQ(ui.Boxes(TBoxKind::Error)[0], "Fatal  : rikula.dbf #1 " + name + " illisible (abc) !");
}

// The type list and the browse title name each type in full: the
// cylindrical and the tapered roller bearings read apart.
TEST_F(CatalogueChoice, TypeNamesAreShownWhole) {
  ws.model.Supports.Kind = 2;
  ws.settings.HelpLevel = 0;
  ui.QueueChoice(0);
  ChooseSupportBearing(ws, 1);
  // The list holds eight entries, one per type. The loop below checks every pair for a duplicate
  // name.
  ASSERT_EQ(ui.lastItems.size(), 8u);
  EXPECT_EQ(ui.lastItems[4], "Roulement \u00e0 rouleaux cylindriques");
  EXPECT_EQ(ui.lastItems[5], "Roulement \u00e0 rouleaux coniques");
  EXPECT_EQ(ui.lastItems[3], "Roulement \u00e0 aiguilles sans bague int\u00e9rieure");
  for (size_t i = 0; i < ui.lastItems.size(); ++i)
    for (size_t j = i + 1; j < ui.lastItems.size(); ++j)
      EXPECT_NE(ui.lastItems[i], ui.lastItems[j]) << i << " " << j;

  ws.messages.AbortFlag = false;
  // A browse answered with nullopt is dismissed. The choice fails, but the request, and with it
  // the title, is still recorded.
  ui.QueueBrowse(std::nullopt);
  EXPECT_FALSE(ChooseBearing(ws, 6, 1, 1, 2, true, 1500, 0, 3000, 40));
  ASSERT_EQ(ui.browseRequests.size(), 1u);
  // The title is compared with the Oem form of the text.
  EXPECT_NE(ui.browseRequests[0].title.find(Oem("rouleaux coniques")), std::string::npos)
      << ui.browseRequests[0].title;
}

TEST_F(CatalogueChoice, TypeRulesOfTheChoice) {
  TRollingBearing& b = ws.model.Supports.Bearings[2];
  b.NuN = 68, b.Theta = 60;
  ui.QueueBrowse(0);
  ASSERT_TRUE(ChooseBearing(ws, 8, 2, 1, 3, true, 1500, 500, 3000, 50));
  // This choice is type 8 on bearing 2.
  EXPECT_EQ(b.CatalogueValue(14), 40);

  // A drawn cup's value 3 is three quarters of its speed column.
  ui.QueueBrowse(1);
  ASSERT_TRUE(ChooseBearing(ws, 3, 2, 1, 2, true, 1500, 0, 3000, 0));
  EXPECT_EQ(b.Designation, "HK0709");
  EXPECT_EQ(b.CatalogueValue(4), 23000);
  // 23000 × 3/4 = 17250.
  EXPECT_EQ(b.CatalogueValue(3), 17250);
}

TEST_F(CatalogueChoice, ChoosingTheSameTypeAgainOpensOnThePreviousRow) {
  TRollingBearing& b = ws.model.Supports.Bearings[1];
  b.NuN = 68, b.Theta = 60;
  // The same row is used again below, to check where the second browse opens.
  ui.QueueBrowse(89);  // 6205
  ui.QueueChoice(2);
  ASSERT_TRUE(ChooseBearing(ws, 1, 1, 1, 2, true, 1500, 0, 3000, 60));
  EXPECT_EQ(b.Designation, "6205");
  EXPECT_EQ(b.CatalogueCode, 89);
  ui.QueueBrowse(std::nullopt);  // Esc
  const TRollingBearing before = b;
  EXPECT_FALSE(ChooseBearing(ws, 1, 1, 1, 2, true, 1500, 0, 3000, 60));
  // The second browse opens on the CatalogueCode the first choice stored.
  EXPECT_EQ(ui.browseRequests.back().currentRecord, 89);
  // Esc sets AbortFlag, and the bearing keeps every value it had.
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(b.Designation, before.Designation);
}

TEST_F(CatalogueChoice, AMissingCatalogueCancelsAndKeepsTheModel) {
  // The scratch folder holds no tables, so rikula.dbf cannot be found.
  ws.settings.DbfDir = temp.Dir();
  TRollingBearing& b = ws.model.Supports.Bearings[1];
  b.Designation = "6205";
  EXPECT_FALSE(ChooseBearing(ws, 1, 1, 1, 2, true, 1500, 0, 3000, 25));
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(b.Designation, "6205");
  ASSERT_EQ(ui.Boxes(TBoxKind::Error).size(), 1u);
  EXPECT_NE(ui.Boxes(TBoxKind::Error)[0].find("rikula.dbf"), std::string::npos);

  // The flag is cleared so that the material part is judged on its own.
  ws.messages.AbortFlag = false;
  const TMaterial material = ws.model.Material;
  // StressMode 4 makes ChooseMaterial read the DIN 743 table, as the next test shows. That table
  // is missing here too.
  ws.model.Settings.StressMode = 4;
  ChooseMaterial(ws);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ws.model.Material.Name, material.Name);
}

TEST_F(CatalogueChoice, Din743MaterialWithItsDerivedStrengths) {
  ws.model.Settings.StressMode = 4;
  ui.QueueBrowse(20);  // 42CrMo4
  ui.QueueText("10");  // Rz
  ui.QueueText("1");   // Kv
  ChooseMaterial(ws);
  ASSERT_FALSE(ws.messages.AbortFlag);
  const TMaterial& m = ws.model.Material;
  EXPECT_EQ(m.MaterialSource, 4);
  EXPECT_EQ(m.Name, "42CrMo4+QT");  // the condition of "EN 10083-3 +QT"
  EXPECT_EQ(m.Rm, 1100);
  EXPECT_EQ(m.Re, 900);
  // 0.577 × 900 = 519.3, which rounds to 519.
  EXPECT_EQ(m.TauTF, 519);     // round(0.577·900)
  // 0.6 × 460 = 276, and 440 + 276 = 716.
  EXPECT_EQ(m.SigmaSch, 716);  // 440 + 0.6·(900 − 440)
  // 0.6 × 189 = 113.4, giving 443.4, which rounds to 443.
  EXPECT_EQ(m.TauSch, 443);    // round(330 + 0.6·189)
  // The exact comparison with 0.85 holds only if 0.847 is rounded to two places.
  EXPECT_EQ(m.EtaK, 0.85L);    // 1100/1700 + 0.2 = 0.847
  EXPECT_EQ(m.RecordNo, 20);
  EXPECT_EQ(m.Din743Type, 1);
}

TEST_F(CatalogueChoice, ListMaterialTakesItsDynamicValues) {
  ws.model.Settings.StressMode = 1;
  ui.QueueChoice(1);
  ui.QueueBrowse(3);  // S355J2
  std::string reviewedName;
  // The form callback records the name shown for review. Returning true accepts the form.
  ui.QueueForm([&reviewedName](Ui::TForm& form) {
    reviewedName = form.Field("Edit_name")->text;
    return true;
  });
  ChooseMaterial(ws);
  ASSERT_FALSE(ws.messages.AbortFlag);
  EXPECT_EQ(reviewedName, ws.model.Material.Name);  // the row is shown for review
  EXPECT_EQ(ws.model.Material.MaterialNumber, "1.0577");
  // The two dynamic values come from the rux3dyn row found through the material number.
  EXPECT_EQ(ws.model.Material.SigmaBW, 255);
  EXPECT_EQ(ws.model.Material.TauSch, 246);

  // A number without a dynamic row zeroes all eight values.
  TMaterial other = ws.model.Material;
  other.MaterialNumber = "9.9999";
  // The number has no dynamic row, so the lookup must clear all eight values rather than keep the
  // old ones.
  LookupDynamicValues(ws.table, ws, ws.settings, other);
  for (Real v : {other.SigmaBF, other.TauTF, other.SigmaW, other.SigmaBW, other.TauW,
                 other.SigmaSch, other.SigmaBSch, other.TauSch})
    EXPECT_EQ(v, 0);
}

TEST_F(CatalogueChoice, ReviewAndFreeInputGoThroughTheMaterialDialog) {
  ws.model.Settings.StressMode = 1;
  const TMaterial before = ws.model.Material;
  // "Annuler" in the review keeps the material as it was.
  ui.QueueChoice(3);
  ui.QueueBrowse(1);
  // Returning false from the form is the "Annuler" of the review. The choice then aborts and keeps
  // the material as it was.
  ui.QueueForm([](Ui::TForm&) { return false; });
  ChooseMaterial(ws);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ws.model.Material.MaterialNumber, before.MaterialNumber);
  EXPECT_EQ(ws.model.Material.Rux3Key, before.Rux3Key);

  // Source 2: the typed values; no table strengths.
  ws.messages.AbortFlag = false;
  // A strength that was set beforehand must not survive free input; it reads back as 0.
  ws.model.Material.Rm = 700;
  ui.QueueChoice(2);
  ui.QueueForm([](Ui::TForm& form) {
    form.Field("Edit_name")->text = "Stahl Sonder";
    form.Field("Edit_E")->text = "200000";
    form.Field("Edit_rho")->text = "abc";  // does not convert: 0
    form.Field("RadioGroup_hypothesis")->choice = 2;
    return true;
  });
  ChooseMaterial(ws);
  ASSERT_FALSE(ws.messages.AbortFlag);
  const TMaterial& m = ws.model.Material;
  EXPECT_EQ(m.MaterialSource, 2);
  EXPECT_EQ(m.Name, "Stahl Sonder");
  EXPECT_EQ(m.E, 200000);
  // A field the form never touched keeps its exact value through the dialog.
  EXPECT_EQ(m.G, before.G);  // untouched field, exact value
  EXPECT_EQ(m.rho, 0);
  EXPECT_EQ(m.Hypothesis, 2);
  EXPECT_EQ(m.Rm, 0);
  EXPECT_TRUE(ws.model.Modified);
}

TEST(Rux3NotchSensitivity, ByGroupOrFromRm) {
  // For groups 59, 40, 52 and 80 the value does not follow Rm in these cases. Group 70 gives 0.79
  // at Rm 1000 (compared with a tolerance) and 0.95 at 2000.
  EXPECT_EQ(Rux3NotchSensitivity(59, 400), 0.5L);
  EXPECT_EQ(Rux3NotchSensitivity(40, 200), 0.3L);
  EXPECT_EQ(Rux3NotchSensitivity(52, 1200), 0.4L);
  EXPECT_NEAR(Rux3NotchSensitivity(70, 1000), 0.79L, 1e-15L);
  EXPECT_EQ(Rux3NotchSensitivity(70, 2000), 0.95L);
  EXPECT_EQ(Rux3NotchSensitivity(80, 200), 0.4L);
}

TEST_F(CatalogueChoice, GrooveByShaftDiameter) {
  TGroove g;
  // The key is the diameter as padded text, and a found row fills g.
  ASSERT_TRUE(LookupGroove(ws.table, ws, ws.settings, "  25.0", g));
  EXPECT_EQ(g.shaftDiameter, 25);
  EXPECT_GT(g.grooveDiameter, 23);
  EXPECT_LT(g.grooveDiameter, 25);
  EXPECT_FALSE(LookupGroove(ws.table, ws, ws.settings, "  31.0", g));  // not a DIN 471 size shipped
}

// Reading each file must restore its strengths from the tables. Without that, the calculation
// would report "Rm = 0".
TEST_F(CatalogueChoice, ShippedExamplesGetTheirStrengthsBackWhenRead) {
  for (const char* file : {"gearbox_input_shaft.ax9", "cantilever.ax9", "stepped_hollow_shaft.ax9",
                           "line_shaft_three_supports.ax9"}) {
    ASSERT_TRUE(ReadDataFile(ws, std::string(ZOD9_DATA_DIR) + "/examples/" + file));
    EXPECT_GT(ws.model.Material.Rm, 0) << file;
    EXPECT_TRUE(Calculate(ws)) << file;
    for (int i = 1; i <= ws.messages.ErrorCount; ++i)
      EXPECT_EQ(ws.messages.Error(i).find("Rm = 0"), std::string::npos) << file;
    EXPECT_FALSE(ws.messages.FatalFlag) << file;
  }
  // No error box is shown across all four files.
  EXPECT_TRUE(ui.Boxes(TBoxKind::Error).empty());
}

TEST_F(CatalogueChoice, AMaterialNoLongerInItsTableIsReportedOnce) {
  test::TTempDir dir;
  ASSERT_TRUE(ReadDataFile(ws, std::string(ZOD9_DATA_DIR) + "/examples/cantilever.ax9"));
  // This key is absent from the table, so the file read back names a material that cannot be
  // found.
  ws.model.Material.Rux3Key = "1.9999";
  ASSERT_TRUE(WriteDataFile(ws, dir.File("gone.ax9")));
  ASSERT_TRUE(ReadDataFile(ws, dir.File("gone.ax9")));
  EXPECT_EQ(ws.model.Material.Rm, 0);
  ASSERT_EQ(ui.Boxes(TBoxKind::Error).size(), 1u);
  EXPECT_NE(ui.Boxes(TBoxKind::Error)[0].find("introuvable"), std::string::npos);
  // The missing material is reported once and sets Rm to 0, but the read is not aborted.
  EXPECT_FALSE(ws.messages.AbortFlag);
}

}  // namespace
}  // namespace zod9

namespace zod9 {
namespace {

// Every shipped table opens with our engine and with python3-dbfread, with
// the rows of its source in their order.
TEST_F(CatalogueChoice, ShippedTablesOpenHereAndInAnOutsideReader) {
  // The expected row count of each shipped table is checked first by the engine and then by the
  // outside reader.
  const std::pair<const char*, int> tables[] = {
      {"ax9wst", 36},  {"rux3dyn", 36}, {"rux3base", 58}, {"mat_743", 39}, {"din471", 81},
      {"rikula", 144}, {"pekula", 82},  {"nadelhul", 45}, {"nalaoi", 99},  {"zyrola", 128},
      {"kerola", 91},  {"perola", 48},  {"schrkula", 81}, {"printout", 1}};
  for (const auto& [name, rows] : tables) {
    OpenCatalogue(ws.table, ws, ws.settings, name);
    ASSERT_TRUE(TableOpen(ws.table)) << name;
    EXPECT_EQ(RecordCount(ws.table), rows) << name;
    CloseTable(ws.table, ws);
    // Python prints the row count, a space, and the first field of the first row, reading in
    // cp850. The test needs /usr/bin/python3 with dbfread installed.
    const std::string command =
        "/usr/bin/python3 -c 'import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1], encoding=\"cp850\")\n"
        "print(len(list(t)), list(t)[0][t.field_names[0]])' " +
        BuiltDataDir() + name + ".dbf";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256] = {};
    // When fgets gets nothing, out stays empty and the count check fails.
    const std::string out = fgets(buffer, sizeof buffer, pipe) ? buffer : "";
    // A status of 0 means the Python process exited normally.
    EXPECT_EQ(pclose(pipe), 0) << name;
    // Only the text before the first space is compared. With no space, find gives npos and the
    // whole line is used.
    EXPECT_EQ(out.substr(0, out.find(' ')), std::to_string(rows)) << name << ": " << out;
  }
}

}  // namespace
}  // namespace zod9

namespace zod9 {
namespace {

// A table of the shipped layout in the scratch directory, from rows given
// in column order.
void FixtureTable(const std::string& path, const std::vector<std::string>& specs,
                  const std::vector<std::string>& rows) {
  // Each spec is parsed into a field before the rows are built. An ASSERT here ends only this
  // helper, not the test that called it.
  std::vector<TDbfField> fields;
  for (const auto& spec : specs) {
    TDbfField field;
    std::string error;
    ASSERT_TRUE(ParseFieldSpec(spec, field, error)) << error;
    fields.push_back(field);
  }
  std::string error;
  // Each row is comma-separated in field order. An empty place between commas leaves that field
  // blank.
  ASSERT_TRUE(BuildDbfFromCsv(rows, fields, path, error)) << error;
}

TEST_F(CatalogueChoice, SphericalRollerDesignationKeepsTwelveCharacters) {
  // The scratch folder holds only this fixture table, so type 7 reads perola.dbf from it.
  ws.settings.DbfDir = temp.Dir();
  FixtureTable(temp.File("perola.dbf"),
               {"BEZEICH:C:14", "D:N:6:1",     "DA:N:6:1",    "B:N:7:2",   "C:N:8:0",    "C0:N:8:0",
                "NREF:N:6:0",   "NLIM:N:6:0",  "NOEL:N:6:0",  "D1:N:7:1",  "DA1:N:7:1",  "R:N:5:1",
                "MASSE:N:8:4",  "PU:N:7:0",    "R34:N:5:1",   "E:N:6:3",   "Y1:N:6:3",   "Y2:N:6:3",
                "Y0:N:6:3",     "ALPHA:N:6:2", "PREIS:N:9:2", "TEXT:C:20", "QUELLE:C:50"},
               {"22208-E1-XL-K5,40,80,23,97000,90000,7000,8500,,49,71,1.1,0.51,10600,,0.28,"
                "2.4,3.6,2.5,,,,fixture"});
  ui.QueueBrowse(0);
  ASSERT_TRUE(ChooseBearing(ws, 7, 1, 1, 2, true, 1500, 0, 3000, 40));
  // "22208-E1-XL-K5" has 14 characters and fits the field, but the bearing keeps only the first
  // 12: "22208-E1-XL-".
  EXPECT_EQ(ws.model.Supports.Bearings[1].Designation, "22208-E1-XL-");
}

TEST_F(CatalogueChoice, DinMaterialWithoutNameTakesItsDesignation) {
  ws.settings.DbfDir = temp.Dir();
  FixtureTable(temp.File("mat_743.dbf"),
               {"TYP:N:1:0", "BEZEICH:C:15", "WSTNR:C:10", "BEZ3:C:15", "BEZ4:C:15", "BEZ5:C:10",
                "NAME:C:10", "RM:N:6:0", "RE:N:6:0", "SIGZDW:N:6:0", "SIGBW:N:6:0", "TAUTW:N:6:0",
                "E:N:7:0", "G:N:7:0", "RHO:N:6:2", "DB:N:5:0", "ZUSTAND:C:40", "KONFIDENZ:C:1"},
               {"1,34CrNiMo6,1.6582,,,,,1200,1000,480,600,360,210000,81000,7.85,16,QT,A"});
  ws.model.Settings.StressMode = 4;
  ui.QueueBrowse(1);
  ui.QueueText("10");
  ui.QueueText("1");
  ChooseMaterial(ws);
  ASSERT_FALSE(ws.messages.AbortFlag);
  // With NAME empty, the designation becomes the name. The condition "QT" in ZUSTAND adds nothing
  // here.
  EXPECT_EQ(ws.model.Material.Name, "34CrNiMo6");
  EXPECT_EQ(ws.model.Material.Rm, 1200);
}

}  // namespace
}  // namespace zod9

namespace zod9 {
namespace {

TEST_F(CatalogueChoice, ViewersShowTheTablesAndChangeNothing) {
  const TMaterial before = ws.model.Material;
  ui.QueueBrowse(3);
  // Type 4 shows the MAT_743 table of 39 rows. The groove viewer shows 81 rows, the row count of
  // din471.
  ViewMaterialTable(ws, 4);
  ui.QueueBrowse(std::nullopt);
  ViewGrooveTable(ws);
  ASSERT_EQ(ui.browseRequests.size(), 2u);
  EXPECT_EQ(ui.browseRequests[0].caption, " MAT_743 ");
  EXPECT_EQ(ui.browseRequests[0].recordCount, 39);
  EXPECT_EQ(ui.browseRequests[1].recordCount, 81);
  EXPECT_EQ(ws.model.Material.Name, before.Name);
  EXPECT_EQ(ws.model.Material.RecordNo, before.RecordNo);
  // Viewing leaves the material unchanged and the table closed.
  EXPECT_FALSE(TableOpen(ws.table));
}

TEST_F(CatalogueChoice, MaterialDataSheetListsTheStrengths) {
  ws.model.Settings.StressMode = 4;
  ui.QueueBrowse(20);
  ui.QueueText("10");
  ui.QueueText("1");
  ChooseMaterial(ws);
  const auto lines = MaterialDataSheetLines(ws, ws.model.Material);
  // A text needs only to appear somewhere within some line of the sheet.
  const auto has = [&lines](const std::string& text) {
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("42CrMo4"));
  EXPECT_TRUE(has("1100"));
  EXPECT_TRUE(has("900"));
  EXPECT_TRUE(has("550"));
}

TEST_F(CatalogueChoice, BearingMenuClearsEveryBearing) {
  for (int k = 1; k <= 2; ++k) {
    ws.model.Supports.Bearings[k].Designation = "6205";
    ws.model.Supports.Bearings[k].d = 25;
  }
  // Choice 3 with Yes clears both bearings, then choice 4 leaves the menu. unanswered at 0 means
  // every queued answer was used.
  ui.QueueChoice(3);  // "Remettre tout"
  ui.QueueAnswer(TAnswer::Yes);
  ui.QueueChoice(4);  // "retourner"
  BearingMenu(ws);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(ws.model.Supports.Bearings[k].Designation, "");
    EXPECT_EQ(ws.model.Supports.Bearings[k].d, 0);
  }
  EXPECT_TRUE(ws.model.Modified);
  EXPECT_EQ(ui.unanswered, 0);

  // A clamped shaft has no rolling bearings.
  ws.model.Supports.Kind = 1;
  // Nothing is queued, so the menu only shows its message.
  BearingMenu(ws);
  EXPECT_EQ(ui.Boxes(TBoxKind::Message).back(),
            "Pas de palier à roulement pour des encastrements !");
}

}  // namespace
}  // namespace zod9

namespace zod9 {
namespace {

// Older files name the list material by its record number only.
TEST_F(CatalogueChoice, AFileWithoutKeyTakesTheStrengthsOfItsRecord) {
  test::TTempDir dir;
  OpenCatalogue(ws.table, ws, ws.settings, "ax9wst");
  ASSERT_TRUE(TableOpen(ws.table));
  ASSERT_GE(RecordCount(ws.table), 5);
  TMaterial first, fifth;
  GoToRecord(ws.table, ws, 1);
  ReadListMaterialRow(ws.table, first);
  GoToRecord(ws.table, ws, 5);
  ReadListMaterialRow(ws.table, fifth);
  CloseTable(ws.table, ws);
  // The two records must differ, or the check below could pass by chance.
  ASSERT_NE(first.Rm, fifth.Rm);

  ASSERT_TRUE(ReadDataFile(ws, std::string(ZOD9_DATA_DIR) + "/examples/cantilever.ax9"));
  ws.model.Material.MaterialSource = 1;
  ws.model.Material.RecordNo = 5;
  ws.model.Material.Rux3Key.clear();
  ASSERT_TRUE(WriteDataFile(ws, dir.File("old.ax9")));
  // Rm is cleared only in memory. The value 5 in RecordNo, with no key, must lead the read to fill
  // Rm and Re from record 5.
  ws.model.Material.Rm = 0;
  ASSERT_TRUE(ReadDataFile(ws, dir.File("old.ax9")));
  EXPECT_EQ(ws.model.Material.RecordNo, 5);
  EXPECT_EQ(ws.model.Material.Rm, fifth.Rm);
  EXPECT_EQ(ws.model.Material.Re, fifth.Re);
}

}  // namespace
}  // namespace zod9
