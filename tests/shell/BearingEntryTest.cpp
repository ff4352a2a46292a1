// The bearing of a support as an entry of the model editor, on the gearbox
// example: the form of its operating data, the catalogue rows that fit the
// shaft with the life each reaches, and the catalogue choice.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Units.h"
#include "model/DataFileWriter.h"
#include "platform/ScriptedUi.h"
#include "shell/DataFiles.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/OperatingData.h"
#include "shell/Workspace.h"
#include "shell/editor/BearingEntry.h"
#include "shell/editor/EntryForms.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

const char* const kExample = "gearbox_input_shaft";

class BearingEntry : public ::testing::Test {
 protected:
  BearingEntry() { Load(ws); }

  void Load(Workspace& w) {
    w.settings.DbfDir = test::kBuiltData;
    w.settings.TempDir = temp.Dir();
    EXPECT_TRUE(ReadDataFile(w, test::ExamplePath(kExample)));
    w.model.Modified = false;
  }

  // The data file of a model: every value the user can set, as stored.
  std::string DataFile(const TShaftModel& m) const {
    TShaftModel model = m;
    if (model.ResultsValid) UndoDerivedLoads(model);
    TSettings metric = ws.settings;  // the same file whatever the units shown
    metric.UnitSystem = 0;
    std::ostringstream out;
    WriteDataFile(out, model, ws.documentation, metric);
    return out.str();
  }

  // The results document the command line writes for a data file.
  nlohmann::json ResultsDocument(const std::string& dataFile) {
    const test::TUnattendedRun run = test::RunUnattended(temp, dataFile, "/JSON", ".json");
    EXPECT_TRUE(run.written) << run.shown;
    return nlohmann::json::parse(run.output);
  }

  test::TTempDir temp;
  ScriptedUi ui;
  Workspace ws{ui};
};

Ui::TFormField& FieldOf(TEntryForm& entry, const std::string& name) {
  Ui::TFormField* field = entry.form.Field(name);
  EXPECT_NE(field, nullptr) << name;
  static Ui::TFormField none;
  return field ? *field : none;
}

TEST_F(BearingEntry, FormShowsTheOperatingDataOfEachSupportInTheConfiguredUnits) {
  ws.model.Supports.Bearings[2].Theta = 40;
  for (int unitSystem : {0, 1}) {
    ws.settings.UnitSystem = unitSystem;
    const bool english = EnglishUnits(ws.settings);
    for (int k : {1, 2}) {
      SCOPED_TRACE(std::to_string(k) + (english ? " english" : " metric"));
      const TRollingBearing& b = ws.model.Supports.Bearings[k];
      const std::unique_ptr<TEntryForm> entry = BearingEntryForm(ws, k);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(FieldOf(*entry, "Edit_designation").text, Cp850ToUtf8(b.Designation));
      EXPECT_FALSE(FieldOf(*entry, "Edit_designation").enabled);
      EXPECT_FALSE(FieldOf(*entry, "Edit_type").text.empty());
      // Read back in the unit the field names, each text is the model's value.
      const Ui::TFormField& theta = FieldOf(*entry, "Edit_theta");
      const Real celsius = english ? (ParseReal(theta.text) - 32) * 5 / 9 : ParseReal(theta.text);
      EXPECT_NEAR(celsius, b.Theta, 1e-3);
      EXPECT_EQ(theta.unit, english ? "°F" : "°C");
      const Ui::TFormField& frMin = FieldOf(*entry, "Edit_frmin");
      EXPECT_NEAR(ParseReal(frMin.text) * (english ? 4.4482216 : 1), b.FrMin, 1e-3 * b.FrMin);
      EXPECT_EQ(frMin.unit, english ? "lbf" : "N");
      EXPECT_NEAR(ParseReal(FieldOf(*entry, "Edit_n").text), ws.model.Drive.Speed * 60, 1e-2);
      EXPECT_NEAR(ParseReal(FieldOf(*entry, "Edit_viscosity").text), b.NuN, 1e-3);
      EXPECT_EQ(FieldOf(*entry, "RadioGroup_a23").choice, b.A23Mode);
      EXPECT_EQ(FieldOf(*entry, "Edit_a23").enabled, b.A23Mode == 2);
    }
  }
  // Only the supports the support code uses have a bearing entry.
  EXPECT_EQ(BearingEntryForm(ws, 3), nullptr);
  ws.model.Supports.Kind = 1;
  EXPECT_EQ(BearingEntryForm(ws, 1), nullptr);
}

// One changed field stores that value and nothing else: the fields left
// alone keep their exact values, not the ones their texts round to.
TEST_F(BearingEntry, CommittingOneChangedFieldChangesExactlyThatValue) {
  ws.model.Drive.Speed = 1450.123456789L / 60;
  ws.model.Supports.Bearings[1].Theta = 70.000123456L;
  const struct {
    const char* field;
    const char* text;
    std::function<void(TShaftModel&)> expect;
  } cases[] = {
      {"Edit_frmin", "250", [](TShaftModel& m) { m.Supports.Bearings[1].FrMin = 250; }},
      {"Edit_n", "1500", [](TShaftModel& m) { m.Drive.Speed = 1500.0L / 60; }},
      {"Edit_theta", "85", [](TShaftModel& m) { m.Supports.Bearings[1].Theta = 85; }},
      {"Edit_viscosity", "150", [](TShaftModel& m) { m.Supports.Bearings[1].NuN = 150; }},
      {"Edit_a23", "1.75",
       [](TShaftModel& m) {
         m.Supports.Bearings[1].a23 = 1.75L;
         m.Supports.Bearings[1].A23Mode = 2;
       }},
      {"RadioGroup_reliability", "",
       [](TShaftModel& m) { m.Supports.Bearings[1].Reliability = 6; }},
  };
  const TShaftModel before = ws.model;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    ws.model = before;
    ws.model.Modified = false;
    const std::unique_ptr<TEntryForm> entry = BearingEntryForm(ws, 1);
    ASSERT_NE(entry, nullptr);
    if (std::string(c.field) == "RadioGroup_reliability") {
      FieldOf(*entry, c.field).choice = 6;
    } else {
      FieldOf(*entry, c.field).text = c.text;
    }
    if (std::string(c.field) == "Edit_a23") FieldOf(*entry, "RadioGroup_a23").choice = 2;
    ASSERT_TRUE(entry->form.onAccept(entry->form));
    TShaftModel expected = before;
    c.expect(expected);
    const TRollingBearing& got = ws.model.Supports.Bearings[1];
    const TRollingBearing& want = expected.Supports.Bearings[1];
    EXPECT_EQ(ws.model.Drive.Speed, expected.Drive.Speed);
    EXPECT_EQ(got.FrMin, want.FrMin);
    EXPECT_EQ(got.Theta, want.Theta);
    EXPECT_EQ(got.NuN, want.NuN);
    EXPECT_EQ(got.a23, want.a23);
    EXPECT_EQ(got.A23Mode, want.A23Mode);
    EXPECT_EQ(got.Reliability, want.Reliability);
    EXPECT_EQ(DataFile(ws.model), DataFile(expected));
    EXPECT_TRUE(ws.model.Modified);
    EXPECT_FALSE(ws.model.ResultsValid);
  }
  // OK on the form as shown changes nothing at all.
  ws.model = before;
  ws.model.Modified = false;
  const std::unique_ptr<TEntryForm> entry = BearingEntryForm(ws, 1);
  ASSERT_TRUE(entry->form.onAccept(entry->form));
  EXPECT_FALSE(ws.model.Modified);
  EXPECT_EQ(ws.model.Drive.Speed, before.Drive.Speed);
  EXPECT_EQ(ws.model.Supports.Bearings[1].Theta, before.Supports.Bearings[1].Theta);
}

TEST_F(BearingEntry, ARefusedValueSaysItsRangeAndLeavesTheModel) {
  const std::string original = DataFile(ws.model);
  const struct {
    int unitSystem;
    const char* field;
    const char* text;
    const char* says;  // the range as shown, in the field's unit
  } cases[] = {
      {0, "Edit_theta", "400", "-100 .. 300 !"},
      {1, "Edit_theta", "700", "-148 .. 572 !"},  // in degrees F
      {0, "Edit_theta", "warm", "-100 .. 300 !"},
      {0, "Edit_n", "0", "0.1 .. "},
      {0, "Edit_viscosity", "-5", "1 .. "},
      {0, "Edit_frmin", "", "0 .. "},
      {0, "Edit_a23", "500", "0.01 .. 100 !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.text);
    ws.settings.UnitSystem = c.unitSystem;
    const std::unique_ptr<TEntryForm> entry = BearingEntryForm(ws, 1);
    ASSERT_NE(entry, nullptr);
    FieldOf(*entry, "Edit_viscosity").text = "120";  // a good change goes with the bad one
    FieldOf(*entry, c.field).text = c.text;
    FieldOf(*entry, "RadioGroup_a23").choice = 2;
    const size_t boxes = ui.Boxes(TBoxKind::Error).size();
    EXPECT_FALSE(entry->form.onAccept(entry->form));
    ASSERT_EQ(ui.Boxes(TBoxKind::Error).size(), boxes + 1);
    const std::string said = ui.Boxes(TBoxKind::Error).back();
    EXPECT_NE(said.find("Donnée valide: "), std::string::npos) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_EQ(DataFile(ws.model), original);
    EXPECT_FALSE(ws.model.Modified);
  }
  // An a23 that is computed is not the user's entry: its text is not checked.
  ws.settings.UnitSystem = 0;
  const std::unique_ptr<TEntryForm> entry = BearingEntryForm(ws, 1);
  FieldOf(*entry, "RadioGroup_a23").choice = 1;
  FieldOf(*entry, "Edit_a23").text = "500";
  EXPECT_TRUE(entry->form.onAccept(entry->form));
}

// The "<" of the a23 field proposes what the bearing menu's dialog proposes
// for the same data, without storing anything before OK; OK with the
// proposal takes its exact value.
TEST_F(BearingEntry, TheA23ProposalIsTheDialogsAndWaitsForOk) {
  Workspace dialogWs{ui};
  Load(dialogWs);
  std::string dialogProposal;
  ui.QueueChoice(1);  // support A
  ui.QueueOperatingData([&](Ui::TOperatingData& d) {
    d.theta = "95";
    d.computeA23(d);
    dialogProposal = d.a23;
    return false;
  });
  EditOperatingData(dialogWs, 1);
  ASSERT_FALSE(dialogProposal.empty());

  const std::string original = DataFile(ws.model);
  const std::unique_ptr<TEntryForm> entry = BearingEntryForm(ws, 1);
  FieldOf(*entry, "Edit_theta").text = "95";
  entry->form.onButton(entry->form, "Edit_a23");
  EXPECT_EQ(FieldOf(*entry, "Edit_a23").text, dialogProposal);
  EXPECT_NE(dialogProposal, FormatSig(ws.settings, ws.model.Supports.Bearings[1].a23));
  EXPECT_EQ(DataFile(ws.model), original);

  FieldOf(*entry, "RadioGroup_a23").choice = 2;
  ASSERT_TRUE(entry->form.onAccept(entry->form));
  const TRollingBearing& b = ws.model.Supports.Bearings[1];
  EXPECT_EQ(b.A23Mode, 2);
  // Not the value of the text: the one the dialog's "<" put into its model.
  EXPECT_EQ(b.a23, dialogWs.model.Supports.Bearings[1].a23);
  EXPECT_NE(b.a23, ParseReal(dialogProposal));
}

// The rows offered for A and B have the bore of the shaft there. With the
// example's bearings taken from the catalogue, the row of each reaches the
// life the results document of that model gives.
TEST_F(BearingEntry, CandidatesFitTheBoreAndTheChosenRowReachesTheReportedLife) {
  for (int k : {1, 2}) {
    TRollingBearing& now = ws.model.Supports.Bearings[k];
    for (const TBearingCandidate& c : BearingCandidates(ws, k, now.BearingType))
      if (c.bearing.Designation == now.Designation) now = c.bearing;
  }
  const nlohmann::json lives = ResultsDocument(DataFile(ws.model))["results"]["bearing_lives"];
  ASSERT_EQ(lives.size(), 2u);

  const std::string original = DataFile(ws.model);
  const bool resultsBefore = ws.model.ResultsValid;
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    const TRollingBearing& now = ws.model.Supports.Bearings[k];
    const std::vector<TBearingCandidate> rows = BearingCandidates(ws, k, now.BearingType);
    ASSERT_GT(rows.size(), 1u);
    const TBearingCandidate* same = nullptr;
    for (const TBearingCandidate& c : rows) {
      EXPECT_NEAR(c.bearing.d, now.d, 0.05) << c.bearing.Designation;
      EXPECT_TRUE(c.lifeKnown) << c.reason;
      if (c.record == now.CatalogueCode) same = &c;
    }
    ASSERT_NE(same, nullptr);
    const nlohmann::json& life = lives[static_cast<size_t>(k - 1)];
    ASSERT_EQ(life["support"], k == 1 ? "A" : "B");
    const double l10h = life["l10_h"].get<double>();
    const double lnah = life["lna_h"].get<double>();
    // Both are the same long double arithmetic; the document keeps doubles.
    EXPECT_NEAR(static_cast<double>(same->l10h), l10h, 1e-9 * l10h);
    EXPECT_NEAR(static_cast<double>(same->lnah), lnah, 1e-9 * lnah);
    EXPECT_GT(same->l10h, 0);
  }
  EXPECT_EQ(DataFile(ws.model), original);
  EXPECT_EQ(ws.model.ResultsValid, resultsBefore);

  // Without a viscosity the life cannot be found; the rows say why.
  ws.model.Supports.Bearings[1].NuN = 0;
  const std::vector<TBearingCandidate> rows = BearingCandidates(ws, 1, 1);
  ASSERT_FALSE(rows.empty());
  for (const TBearingCandidate& c : rows) {
    EXPECT_FALSE(c.lifeKnown);
    EXPECT_NE(c.reason.find(Oem("Viskosität")), std::string::npos) << c.reason;
  }
}

// Under the radial thrust arrangement a row brings its pressure angle and
// mean diameter to the support, which move the axial reactions: the life
// shown for a row is the life the model has once that row is chosen.
TEST_F(BearingEntry, UnderTheRadialThrustArrangementTheShownLifeIsTheLifeAfterTheChoice) {
  ws.model.Supports.Kind = 3;
  const int angular = 8;
  const std::vector<TBearingCandidate> rows = BearingCandidates(ws, 1, angular);
  const TBearingCandidate* row = nullptr;
  for (const TBearingCandidate& c : rows)
    if (c.lifeKnown && c.bearing.CatalogueValue(14) > 0) row = &c;
  ASSERT_NE(row, nullptr);

  ws.settings.HelpLevel = 1;
  ui.QueueChoice(angular);
  ui.QueueBrowse(row->record);
  ui.QueueAnswer(TAnswer::Yes);  // the life found, "Continuer ?"
  ASSERT_TRUE(ChooseBearingForSupport(ws, 1));
  EXPECT_TRUE(ui.QueuesEmpty());
  EXPECT_EQ(ui.unanswered, 0);
  ASSERT_EQ(ws.model.Supports.Bearings[1].CatalogueCode, row->record);
  EXPECT_EQ(ws.model.Supports.AngleA, row->bearing.CatalogueValue(14));

  const nlohmann::json lives = ResultsDocument(DataFile(ws.model))["results"]["bearing_lives"];
  ASSERT_FALSE(lives.empty());
  ASSERT_EQ(lives[0]["support"], "A");
  const double l10h = lives[0]["l10_h"].get<double>();
  EXPECT_NEAR(static_cast<double>(row->l10h), l10h, 1e-9 * l10h);
}

// The choice of the model editor stores what the bearing menu's choice
// stores for the same row and answers; its catalogue shows each fitting
// row's life beside the designation.
TEST_F(BearingEntry, ChoosingStoresWhatTheBearingMenuStores) {
  ws.settings.HelpLevel = 1;
  const std::vector<TBearingCandidate> rows = BearingCandidates(ws, 1, 1);
  int record = 0;
  std::string lifeText;
  for (const TBearingCandidate& c : rows) {
    if (c.bearing.Designation != ws.model.Supports.Bearings[1].Designation && c.lifeKnown) {
      record = c.record;
      lifeText = " " + FormatSig(ws.settings, c.l10h);
      break;
    }
  }
  ASSERT_NE(record, 0);

  Workspace menuWs{ui};
  Load(menuWs);
  menuWs.settings.HelpLevel = 1;
  ui.QueueChoice(2);  // "choix des paliers de la base des données"
  ui.QueueChoice(1);  // support A
  ui.QueueChoice(1);  // deep groove ball bearing
  ui.QueueBrowse(record);
  ui.QueueChoice(2);  // normal clearance
  ui.QueueAnswer(TAnswer::Yes);
  ui.QueueChoice(4);  // "retourner"
  RunMenuCommand(menuWs, *FindMenuItem("mi_editwaelzlager"));
  ASSERT_TRUE(ui.QueuesEmpty());

  const std::unique_ptr<TEntryForm> entry = BearingEntryForm(ws, 1);
  ui.QueueChoice(1);
  std::vector<std::string> titles;
  int besideFirst = 0;
  std::string shownLife, shownElsewhere = "?";
  ui.QueueBrowseScript([&](const Ui::TTableBrowse& browse) -> std::optional<int> {
    titles = browse.columnTitles;
    besideFirst = browse.besideFirst;
    shownLife = browse.row(record).back();
    // A row of another bore has no life to show.
    for (int r = 1; r <= browse.rowCount(); ++r) {
      const int other = browse.recordAt(r);
      bool fits = false;
      for (const TBearingCandidate& c : rows) fits = fits || c.record == other;
      if (!fits) {
        shownElsewhere = browse.row(other).back();
        break;
      }
    }
    return record;
  });
  ui.QueueChoice(2);
  ui.QueueAnswer(TAnswer::Yes);
  entry->form.onButton(entry->form, "Button_catalogue");
  EXPECT_TRUE(ui.QueuesEmpty());
  EXPECT_EQ(ui.unanswered, 0);

  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back(), "L10h");
  EXPECT_EQ(besideFirst, static_cast<int>(titles.size()));
  EXPECT_EQ(shownLife, lifeText);
  EXPECT_EQ(shownElsewhere, "");

  const TRollingBearing& chosen = ws.model.Supports.Bearings[1];
  EXPECT_EQ(chosen.CatalogueCode, record);
  EXPECT_EQ(DataFile(ws.model), DataFile(menuWs.model));
  EXPECT_TRUE(ws.model.Modified);
  EXPECT_EQ(FieldOf(*entry, "Edit_designation").text, Cp850ToUtf8(chosen.Designation));

  // Removing it clears the bearing as the menu's "Remettre tout" does.
  entry->form.onButton(entry->form, "Button_remove");
  EXPECT_TRUE(ws.model.Supports.Bearings[1].Designation.empty());
  EXPECT_EQ(ws.model.Supports.Bearings[1].d, 0);
  EXPECT_EQ(FieldOf(*entry, "Edit_designation").text, "");
  EXPECT_FALSE(FieldOf(*entry, "Button_remove").enabled);
}

}  // namespace
}  // namespace zod9

namespace zod9 {
namespace {

TEST_F(BearingEntry, TheModifiedLifeMethodIsChosenWithItsCleanlinessAndShownAgain) {
  ws.model.Modified = false;
  {
    const std::unique_ptr<TEntryForm> entry = BearingEntryForm(ws, 1);
    ASSERT_NE(entry, nullptr);
    // The inputs of the method show with the method only.
    EXPECT_FALSE(FieldOf(*entry, "RadioGroup_contamination").visible);
    FieldOf(*entry, "RadioGroup_a23").choice = 3;
    entry->form.onChange(entry->form, "RadioGroup_a23");
    EXPECT_TRUE(FieldOf(*entry, "RadioGroup_contamination").visible);
    EXPECT_TRUE(FieldOf(*entry, "Edit_cu").visible);
    EXPECT_FALSE(FieldOf(*entry, "Edit_a23").enabled);
    // ec is typed only where no cleanliness level gives it.
    EXPECT_FALSE(FieldOf(*entry, "Edit_ec").enabled);
    FieldOf(*entry, "RadioGroup_contamination").choice = 1;
    entry->form.onChange(entry->form, "RadioGroup_contamination");
    EXPECT_TRUE(FieldOf(*entry, "Edit_ec").enabled);
    FieldOf(*entry, "Edit_ec").text = "0.35";
    ASSERT_TRUE(entry->form.onAccept(entry->form));
  }
  const TRollingBearing& b = ws.model.Supports.Bearings[1];
  EXPECT_EQ(b.A23Mode, 3);
  EXPECT_EQ(b.ModifiedLife.ContaminationLevel, 0);
  EXPECT_EQ(b.ModifiedLife.EcEntered, ParseReal("0.35"));
  EXPECT_EQ(b.ModifiedLife.CuEntered, 0);
  EXPECT_TRUE(ws.model.Modified);

  // Shown again, the form keeps the method and its inputs: OK changes nothing.
  ws.model.Modified = false;
  const std::unique_ptr<TEntryForm> again = BearingEntryForm(ws, 1);
  EXPECT_EQ(FieldOf(*again, "RadioGroup_a23").choice, 3);
  EXPECT_EQ(FieldOf(*again, "RadioGroup_contamination").choice, 1);
  EXPECT_EQ(FieldOf(*again, "Edit_ec").text, FormatSig(ws.settings, ParseReal("0.35")));
  ASSERT_TRUE(again->form.onAccept(again->form));
  EXPECT_FALSE(ws.model.Modified);
  EXPECT_EQ(ws.model.Supports.Bearings[1].A23Mode, 3);

  // The operating data of the Bearing menu keep the method too.
  const TOperatingTexts shown = ShowOperatingData(ws.settings, ws.model, 1);
  EXPECT_EQ(shown.a23Mode, 3);
  TShaftModel stored = ws.model;
  StoreOperatingData(ws.settings, stored, 1, shown, shown);
  EXPECT_EQ(stored.Supports.Bearings[1].A23Mode, 3);

  // The example's catalogue row has no fatigue load limit: the run says which
  // bearing lacks it. With Cu entered, the bearing is rated with ec and Cu.
  nlohmann::json doc = ResultsDocument(DataFile(ws.model));
  ASSERT_FALSE(doc["messages"].empty());
  EXPECT_EQ(doc["messages"][0]["code"], "bearing.fatigue_load_limit_missing");
  const std::unique_ptr<TEntryForm> cu = BearingEntryForm(ws, 1);
  FieldOf(*cu, "Edit_cu").text = "1340";
  ASSERT_TRUE(cu->form.onAccept(cu->form));
  EXPECT_EQ(ws.model.Supports.Bearings[1].ModifiedLife.CuEntered, 1340);
  doc = ResultsDocument(DataFile(ws.model));
  ASSERT_TRUE(doc["results"].is_object()) << doc["messages"].dump();
  const nlohmann::json& life = doc["results"]["bearing_lives"][0]["modified_life"];
  EXPECT_EQ(life["method"], "a_iso");
  EXPECT_DOUBLE_EQ(life["ec"].get<double>(), 0.35);
  EXPECT_DOUBLE_EQ(life["cu_n"].get<double>(), 1340);
  EXPECT_GT(life["a_iso"].get<double>(), 0.1);
}

TEST_F(BearingEntry, ModifiedLifeInputsOutsideTheirRangeAreRefusedWithTheModelLeft) {
  ws.model.Supports.Bearings[1].A23Mode = 3;
  ws.model.Supports.Bearings[1].ModifiedLife.ContaminationLevel = 0;
  const std::string before = DataFile(ws.model);
  const struct {
    const char* field;
    const char* text;
    const char* named;
  } cases[] = {{"Edit_ec", "1.5", "ec"}, {"Edit_ec", "x", "ec"}, {"Edit_cu", "-5", "Cu"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.text);
    std::unique_ptr<TEntryForm> entry = EntryForm(ws, {TEntryKind::Bearing, 1});
    ASSERT_NE(entry, nullptr);
    FieldOf(*entry, c.field).text = c.text;
    const std::string refusal = CommitEntryForm(ws, *entry);
    EXPECT_NE(refusal.find(c.named), std::string::npos) << refusal;
    EXPECT_EQ(DataFile(ws.model), before);
  }
}

}  // namespace
}  // namespace zod9
