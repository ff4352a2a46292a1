// File New's guided input driven through ScriptedUi: the gearbox example
// rebuilt through the dialogs alone, and a cancel at every step.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "base/NumberFormat.h"
#include "base/TextConversion.h"
#include "model/DataFileReader.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

// Points the workspace at the data directory beside the test binary; the path ends in "/", as the
// other directory settings in these tests do.
std::string BuiltDataDir() {
  return (std::filesystem::path(ZOD9_BINARY).parent_path() / "data").string() + "/";
}

std::string GearboxPath() {
  return std::string(ZOD9_DATA_DIR) + "/examples/gearbox_input_shaft.ax9";
}

// Prints with 19 significant digits, so typed text keeps far more precision than the 1e-7
// comparison needs; ostream's default format still writes 1500 as "1500", with no trailing zeros.
std::string Typed(Real value) {
  std::ostringstream out;
  out.precision(19);
  out << value;
  return out.str();
}

using TEdit = std::function<bool(Ui::TForm&)>;

// Builds a dialog answer that sets each named field's text. A missing field records a non-fatal
// failure carrying its name, and the rest are still filled. Returning true accepts the form; the
// cancel cases answer false instead.
TEdit Fill(std::vector<std::pair<std::string, std::string>> texts) {
  return [texts = std::move(texts)](Ui::TForm& form) {
    for (const auto& [name, text] : texts) {
      Ui::TFormField* f = form.Field(name);
      EXPECT_NE(f, nullptr) << name;
      if (f) f->text = text;
    }
    return true;
  };
}

// A list filled with one new entry per form, then OK.
void QueueList(ScriptedUi& ui, const std::vector<TEdit>& entries) {
  // Each entry is a "New" press followed by the form it opens, so the list and form answers
  // alternate in this order. With no entries, only the final OK is queued.
  for (const TEdit& e : entries) {
    ui.QueueList(Ui::kListNew);
    ui.QueueForm(e);
  }
  ui.QueueList(Ui::kListOk);
}

// The reference: the shipped file read and calculated; the gear's derived
// line loads, moment and axial force are what the designer types.
struct TReference {
  // Declared before ws, so the ui already exists when ws is built from it.
  ScriptedUi ui;
  Workspace ws{ui};
  TShaftModel user;
  TReference() {
    ws.settings.DbfDir = BuiltDataDir();
    EXPECT_TRUE(ReadDataFile(ws, GearboxPath()));
    // Copied before Calculate, so user holds the model as read. ws.model afterwards also holds the
    // entries the calculation derives.
    user = ws.model;
    EXPECT_TRUE(Calculate(ws));
    EXPECT_FALSE(ws.messages.FatalFlag);
  }
};

// Everything the designer types, from the title block to the settings.
void QueueGearboxInput(ScriptedUi& ui, const TReference& ref, const TSettings& s) {
  // The queued answers must follow the order in which File New asks: title, section list, material
  // browse and its two texts, the load choice loop, supports, then settings. Any shift would hand
  // an answer to the wrong dialog.
  const TShaftModel& u = ref.user;
  const TShaftModel& d = ref.ws.model;  // with the derived entries
  const TTitleBlock& t = u.Title;
  ui.QueueForm(Fill({{"Edit_name", ToDisplayText(s, t.drawingName)},
                     {"Edit_name2", ToDisplayText(s, t.drawingName2)},
                     {"Edit_number", ToDisplayText(s, t.drawingNumber)},
                     {"Edit_info1", ToDisplayText(s, t.info1)},
                     {"Edit_info2", ToDisplayText(s, t.info2)}}));

  std::vector<TEdit> sections;
  for (int i = 1; i <= u.SectionCount; ++i) {
    const TShaftSection& sec = u.Section(i);
    // The section's end is the next section's start, or for the last one the first start plus the
    // total length; starts 0 and 50 with a total of 120 give lengths 50 and 70.
    const Real next = i < u.SectionCount ? u.Section(i + 1).x0 : u.Section(1).x0 + u.TotalLength;
    // Captures the section by value, since the form runs later, when the queue reaches it.
    sections.push_back([sec, next, total = u.TotalLength](Ui::TForm& form) {
      Fill({{"Edit_x0", Typed(sec.x0)},
            {"Edit_De0", Typed(sec.De0)},
            {"Edit_Den", Typed(sec.Den)},
            {"Edit_Di0", Typed(sec.Di0)},
            {"Edit_Din", Typed(sec.Din)},
            {"Edit_Rn", Typed(sec.Rn)},
            {"Edit_l", Typed(next - sec.x0)},
            {"Edit_L", Typed(total)}})(form);
      // A section whose end diameter equals its start diameter is entered as cylindrical through
      // the check box.
      form.Field("CheckBox_decyl")->checked = sec.Den == sec.De0;
      form.Field("CheckBox_dicyl")->checked = sec.Din == sec.Di0;
      return true;
    });
  }
  QueueList(ui, sections);

  // 42CrMo4 from the DIN 743 table, with the surface values.
  ui.QueueBrowse(u.Material.RecordNo);
  // The two text prompts after the browse take Rz first, then Kv.
  ui.QueueText(Typed(u.Material.Rz));
  ui.QueueText(Typed(u.Material.Kv));

  // Loads: torques, the gear's line loads, its moment and axial force, notch zones.
  ui.QueueChoice(4);
  std::vector<TEdit> torques;
  for (int i = 1; i <= u.Torques.count; ++i)
    torques.push_back(
        Fill({{"Edit_T", Typed(u.Torques[i].T / 1000)}, {"Edit_x", Typed(u.Torques[i].x)}}));
  QueueList(ui, torques);
  ui.QueueChoice(2);
  std::vector<TEdit> lineLoads;
  // Only the entries past the user's count are typed, namely those the reference calculation
  // appended; if the file held 2 line loads and the calculation left 5, entries 3 to 5 are typed.
  for (int i = u.LineLoads.count + 1; i <= d.LineLoads.count; ++i) {
    const TLineLoad& q = d.LineLoads[i];
    lineLoads.push_back(Fill({{"Edit_q", Typed(q.q)},
                              {"Edit_x1", Typed(q.x1)},
                              {"Edit_x2", Typed(q.x2)},
                              {"Edit_w", Typed(q.w)}}));
  }
  QueueList(ui, lineLoads);
  ui.QueueChoice(3);
  std::vector<TEdit> moments;
  for (int i = u.BendingMoments.count + 1; i <= d.BendingMoments.count; ++i) {
    const TBendingMomentLoad& mb = d.BendingMoments[i];
    moments.push_back(
        Fill({{"Edit_Mb", Typed(mb.Mb / 1000)}, {"Edit_x", Typed(mb.x)}, {"Edit_w", Typed(mb.w)}}));
  }
  QueueList(ui, moments);
  ui.QueueChoice(5);
  std::vector<TEdit> axial;
  for (int i = u.AxialForces.count + 1; i <= d.AxialForces.count; ++i)
    axial.push_back(
        Fill({{"Edit_Fx", Typed(d.AxialForces[i].Fx)}, {"Edit_x", Typed(d.AxialForces[i].x)}}));
  QueueList(ui, axial);
  ui.QueueChoice(8);
  std::vector<TEdit> notches;
  for (int i = 1; i <= u.NotchZones.count; ++i) {
    const TNotchZone& z = u.NotchZones[i];
    // Copies the zone into the form answer, which runs only when its dialog opens.
    notches.push_back([z](Ui::TForm& form) {
      // The keyway helper knows the material by now: it suggests factors.
      Fill({{"Edit_x1", Typed(z.x1)}, {"Edit_x2", Typed(z.x2)}})(form);
      // Presses the keyway helper as the dialog would, checks that it proposed a torsion factor
      // above 1, then overwrites all three factors with the file's values.
      form.onButton(form, "Button_key");
      EXPECT_GT(ParseReal(form.Field("Edit_bkt")->text), 1);
      return Fill({{"Edit_bk", Typed(z.BetaK)},
                   {"Edit_bkb", Typed(z.BetaKb)},
                   {"Edit_bkt", Typed(z.BetaKt)}})(form);
    });
  }
  QueueList(ui, notches);
  ui.QueueChoice(9);  // "continuer"

  const TSupportSet& sup = u.Supports;
  ui.QueueForm([sup](Ui::TForm& form) {
    // The kind is chosen and its change handler run before the arrangement is set, as a click
    // would do, so whatever the handler changes comes before the arrangement choice.
    form.Field("RadioGroup_kind")->choice = sup.Kind;
    form.onChange(form, "RadioGroup_kind");
    form.Field("RadioGroup_arrangement")->choice = sup.BearingArrangement;
    return Fill({{"Edit_xA", Typed(sup.xA)}, {"Edit_xB", Typed(sup.xB)}})(form);
  });

  const TCalcSettings c = u.Settings;
  const Real speed = u.Drive.Speed;
  ui.QueueForm([c, speed](Ui::TForm& form) {
    form.Field("RadioGroup_torque")->choice = c.TorqueLoadKind;
    form.Field("RadioGroup_axial")->choice = c.AxialLoadKind;
    form.Field("RadioGroup_shear")->choice = c.ShearMode;
    form.Field("RadioGroup_stress")->choice = c.StressMode;
    form.Field("CheckBox_shaftweight")->checked = c.ShaftWeightAsLineLoad;
    form.Field("CheckBox_massweight")->checked = c.MassWeightAsLineLoad;
    form.Field("CheckBox_steps")->checked = c.StepsAsMasses;
    form.Field("CheckBox_bending")->checked = c.BendingVibrations;
    form.Field("CheckBox_dunkerley")->checked = c.Dunkerley;
    form.Field("CheckBox_torsion")->checked = c.TorsionalVibrations;
    form.Field("CheckBox_jadyn")->checked = c.DynamicDeflection;
    form.Field("CheckBox_resonance")->checked = c.ResonanceDamping;
    form.Field("CheckBox_stiffness")->checked = c.RespectStiffness;
    form.Field("CheckBox_buckling")->checked = c.Buckling;
    return Fill({{"Edit_segments", Typed(c.SegmentCount)},
                 {"Edit_passes", Typed(c.DynamicPasses)},
                 {"Edit_nwelle", Typed(speed * 60)},
                 {"Edit_damping", Typed(c.Damping)},
                 {"Edit_eps", Typed(c.Eps)}})(form);
  });
}

// Compares two result sets: reactions, the largest moment, deflection and stress and the least
// safeties within tolerance, and the stations where they occur exactly.
void ExpectSameResults(const TShaftResults& a, const TShaftResults& b) {
  // The data file keeps 7 decimals: a typed line load of some 30 N/mm comes
  // back with 9 significant digits, where the shipped file derives it from
  // the gear's forces unrounded. 1e-7 relative covers that and nothing more.
  auto same = [](Real x, Real y, const char* what) {
    // The tolerance is absolute below a magnitude of 1 and relative above it: for y = 30000 it is
    // 0.003, for y = 0.2 it is 1e-7.
    EXPECT_NEAR(static_cast<double>(x), static_cast<double>(y),
                1e-7 * std::max(1.0, std::fabs(static_cast<double>(y))))
        << what;
  };
  // Two supports, indexed from 1.
  for (int k = 1; k <= 2; ++k) {
    same(a.Reaction[k], b.Reaction[k], "reaction");
    same(a.ReactionXy[k], b.ReactionXy[k], "reaction x-y");
    same(a.ReactionXz[k], b.ReactionXz[k], "reaction x-z");
  }
  same(a.AxialA, b.AxialA, "axial reaction A");
  EXPECT_EQ(a.StationMaxM, b.StationMaxM);
  EXPECT_EQ(a.StationMaxW, b.StationMaxW);
  EXPECT_EQ(a.StationMaxSigV, b.StationMaxSigV);
  same(a.Station(a.StationMaxM).M, b.Station(b.StationMaxM).M, "largest moment");
  same(a.Station(a.StationMaxW).W, b.Station(b.StationMaxW).W, "largest deflection");
  same(a.Station(a.StationMaxSigV).SigV, b.Station(b.StationMaxSigV).SigV, "largest sigma v");
  same(a.MinSD, b.MinSD, "fatigue safety");
  same(a.MinSF, b.MinSF, "yield safety");
  EXPECT_EQ(a.StationMinSD, b.StationMinSD);
}

TEST(GuidedInput, TheGearboxRebuiltFromFileNewCalculatesAsTheShippedFile) {
  TReference ref;
  // The rebuild chooses the material by its record number in a browse, so it can reproduce the
  // reference only for a material with this source.
  ASSERT_EQ(ref.user.Material.MaterialSource, 4);
  test::TTempDir temp;
  ScriptedUi ui;
  Workspace ws{ui};
  ws.settings.DbfDir = BuiltDataDir();
  ws.settings.TempDir = temp.Dir();
  ws.shell.fileDirectory = temp.Dir();
  QueueGearboxInput(ui, ref, ws.settings);
  RunMenuCommand(ws, *FindMenuItem("mi_fileGuided"));
  // Every queued answer was used and no dialog went unanswered, so the dialogs came in exactly the
  // order queued.
  EXPECT_TRUE(ui.QueuesEmpty());
  EXPECT_EQ(ui.unanswered, 0);
  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_TRUE(ws.model.Modified);
  EXPECT_EQ(ws.model.Material.Name, "42CrMo4+QT");
  // The text after << is built only when the expectation fails, so front() is reached only when a
  // box exists.
  EXPECT_TRUE(ui.Boxes(TBoxKind::Message).empty()) << ui.Boxes(TBoxKind::Message).front();
  // The screen shows the new model's result view, not the material's data
  // sheet of the last step that drew.
  const std::vector<std::string> shown = ws.cad.window.list.Records();
  // Clears the list and redraws the result view; equal records show that the screen after File New
  // was that view.
  ws.cad.window.list.Clear();
  ASSERT_TRUE(DrawResultView(ws));
  EXPECT_FALSE(shown.empty());
  EXPECT_TRUE(shown == ws.cad.window.list.Records());

  const std::string path = temp.File("rebuilt.ax9");
  ui.QueueFile(path);
  // The model is saved and read back in a fresh workspace, so the results come from the file as
  // written, with its 7 decimals.
  ASSERT_TRUE(SaveModelAs(ws));

  ScriptedUi ui2;
  Workspace reopened{ui2};
  reopened.settings.DbfDir = BuiltDataDir();
  ASSERT_TRUE(ReadDataFile(reopened, path));
  EXPECT_EQ(reopened.model.Title.drawingName, ref.user.Title.drawingName);
  EXPECT_EQ(reopened.model.Title.headerLine, ref.user.Title.headerLine);
  ASSERT_TRUE(Calculate(reopened));
  ASSERT_FALSE(reopened.messages.FatalFlag);
  ExpectSameResults(reopened.results, ref.ws.results);
}

// A cancel at any step ends the input, keeps what the earlier steps
// entered, marks the model modified and says so.
TEST(GuidedInput, ACancelAtEveryStepKeepsTheEarlierSteps) {
  // A case holds the answers up to the cancelled step, plus the section count and drawing name the
  // model must keep afterwards.
  struct TCase {
    const char* step;
    std::function<void(ScriptedUi&)> queue;
    int sections;  // what the model keeps
    std::string name;
  };
  const TEdit title = Fill({{"Edit_name", "Welle 1"}});
  // The least a section needs: outer diameter 40 and a length of 100 that is also the total
  // length.
  const TEdit section = Fill({{"Edit_De0", "40"}, {"Edit_l", "100"}, {"Edit_L", "100"}});
  auto upToMaterial = [title, section](ScriptedUi& u) {
    u.QueueForm(title);
    QueueList(u, {section});
  };
  auto upToLoads = [upToMaterial](ScriptedUi& u) {
    upToMaterial(u);
    // Table record 20, then Rz 10 and Kv 1, in the same order as the gearbox input.
    u.QueueBrowse(20);
    u.QueueText("10");
    u.QueueText("1");
  };
  const TCase cases[] = {
      {"title", [](ScriptedUi& u) { u.QueueForm([](Ui::TForm&) { return false; }); }, 0, ""},
      {"sections",
       [title](ScriptedUi& u) {
         u.QueueForm(title);
         u.QueueList(Ui::kListCancel);
       },
       0, "Welle 1"},
      {"material",
       [upToMaterial](ScriptedUi& u) {
         upToMaterial(u);
         // No record chosen in the browse cancels the material step.
         u.QueueBrowse(std::nullopt);
       },
       1, "Welle 1"},
      {"load choice",
       [upToLoads](ScriptedUi& u) {
         upToLoads(u);
         u.QueueChoice(0);
       },
       1, "Welle 1"},
      {"load editor",
       [upToLoads](ScriptedUi& u) {
         upToLoads(u);
         u.QueueChoice(1);
         u.QueueList(Ui::kListNew);
         // The load form is accepted with bad text; the list cancel that follows ends the input.
         u.QueueForm(Fill({{"Edit_F", "text"}, {"Edit_x", ""}}));
         u.QueueList(Ui::kListCancel);
       },
       1, "Welle 1"},
      {"supports",
       [upToLoads](ScriptedUi& u) {
         upToLoads(u);
         u.QueueChoice(6);  // the gear loads: none chosen, back to the choice
         u.QueueChoice(3);
         u.QueueChoice(9);
         u.QueueForm([](Ui::TForm&) { return false; });
       },
       1, "Welle 1"},
      {"settings",
       [upToLoads](ScriptedUi& u) {
         upToLoads(u);
         u.QueueChoice(9);
         // The supports form gets unparseable and out-of-range text; the next queued form cancels.
         u.QueueForm(Fill({{"Edit_xA", "abc"}, {"Edit_xB", "1e9"}}));
         u.QueueForm([](Ui::TForm&) { return false; });
       },
       1, "Welle 1"},
  };
  for (const TCase& c : cases) {
    // Each case gets its own directory, ui and workspace, so no answer or model carries into the
    // next case.
    test::TTempDir temp;
    ScriptedUi ui;
    Workspace ws{ui};
    ws.settings.DbfDir = BuiltDataDir();
    ws.settings.TempDir = temp.Dir();
    ws.shell.fileDirectory = temp.Dir();
    c.queue(ui);
    RunMenuCommand(ws, *FindMenuItem("mi_fileGuided"));
    // An empty queue shows that the input stopped at the cancelled step and asked for nothing
    // more.
    EXPECT_TRUE(ui.QueuesEmpty()) << c.step;
    EXPECT_EQ(ws.model.SectionCount, c.sections) << c.step;
    EXPECT_EQ(ws.model.Title.drawingName, c.name) << c.step;
    EXPECT_TRUE(ws.model.Modified) << c.step;
    const auto boxes = ui.Boxes(TBoxKind::Message);
    ASSERT_FALSE(boxes.empty()) << c.step;
    // The last message box reports that the input was interrupted.
    EXPECT_NE(boxes.back().find("interrompue"), std::string::npos) << c.step;
  }
}

// File New empties the screen before its first dialog: the shaft and the
// bearings drawn before do not stay behind the guided input.
TEST(GuidedInput, TheScreenIsEmptiedBeforeTheFirstStep) {
  test::TTempDir temp;
  ScriptedUi ui;
  Workspace ws{ui};
  ws.settings.DbfDir = BuiltDataDir();
  ws.settings.TempDir = temp.Dir();
  ws.shell.fileDirectory = temp.Dir();
  ASSERT_TRUE(ReadDataFile(ws, GearboxPath()));
  // Draws the shaft first, so the screen has records to clear.
  RunMenuCommand(ws, *FindMenuItem("mi_viewwelle"));
  ASSERT_FALSE(ws.cad.window.list.Records().empty());
  int replays = 0;
  // Starts at 1 and with no redraws, so the check fails unless a redraw leaves the list empty
  // before the first form.
  size_t shown = 1;
  ui.onDrawingChanged = [&] {
    ++replays;
    shown = ws.cad.window.list.Records().size();
  };
  bool emptiedFirst = false;
  ui.QueueForm([&](Ui::TForm&) {
    // Read at the first dialog: at least one redraw happened, and the last one left the screen
    // empty.
    emptiedFirst = replays > 0 && shown == 0;
    return false;
  });
  RunMenuCommand(ws, *FindMenuItem("mi_fileGuided"));
  EXPECT_TRUE(ui.QueuesEmpty());
  EXPECT_TRUE(emptiedFirst);
}

// The start template's material was never taken from a table: File New
// says nothing about it.
TEST(GuidedInput, TheTemplateMaterialIsNoMissingCatalogueRow) {
  test::TTempDir temp;
  ScriptedUi ui;
  Workspace ws{ui};
  ws.settings.ProgramDir = std::filesystem::path(ZOD9_BINARY).parent_path().string() + "/";
  ws.settings.DbfDir = BuiltDataDir();
  ws.shell.fileDirectory = temp.Dir();
  // Cancels at the title, so the model is the one File New starts from.
  ui.QueueForm([](Ui::TForm&) { return false; });
  RunMenuCommand(ws, *FindMenuItem("mi_fileGuided"));
  EXPECT_EQ(ws.model.Material.Name, "42CrMo4");
  // As above, front() is reached only on failure, when an error box exists.
  EXPECT_TRUE(ui.Boxes(TBoxKind::Error).empty()) << ui.Boxes(TBoxKind::Error).front();
}

}  // namespace
}  // namespace zod9
