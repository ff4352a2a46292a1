#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/MathConstants.h"
#include "calc/ShaftFixtures.h"
#include "model/GearDataFile.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "shell/edit/GearLoads.h"
#include "shell/edit/MassEditor.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

// Answers from the queues, except that prompt number cancelAt (any kind,
// 1-based) is cancelled; records every choice dialog with its preselection.
class TGearUi : public ScriptedUi {
 public:
  int cancelAt = 0;
  int prompts = 0;
  struct TSelect {
    std::string prompt;
    std::vector<std::string> items;
    int preselected = 0;
  };
  std::vector<TSelect> selects;

  TAnswer AskYesNoCancel(const std::string& caption, const std::string& question) override {
    if (Cancelled()) return TAnswer::Cancel;
    return ScriptedUi::AskYesNoCancel(caption, question);
  }
  int SelectFromList(const std::string& prompt, const std::vector<std::string>& items,
                     int preselected, bool listBox, int helpNumber) override {
    selects.push_back({prompt, items, preselected});
    if (Cancelled()) return 0;
    return ScriptedUi::SelectFromList(prompt, items, preselected, listBox, helpNumber);
  }
  std::optional<std::string> ReadText(const std::string& prompt, const std::string& text,
                                      int maxLength, int helpNumber) override {
    if (Cancelled()) return std::nullopt;
    return ScriptedUi::ReadText(prompt, text, maxLength, helpNumber);
  }
  std::optional<bool> ReadYesNo(const std::string& prompt, bool flag, int helpNumber) override {
    if (Cancelled()) return std::nullopt;
    return ScriptedUi::ReadYesNo(prompt, flag, helpNumber);
  }
  std::optional<std::string> OpenFileDialog(const TFileDialogRequest& request) override {
    if (Cancelled()) return std::nullopt;
    return ScriptedUi::OpenFileDialog(request);
  }

  // The prompt texts shown so far, of every kind, in order.
  std::vector<std::string> TextPrompts() const {
    std::vector<std::string> texts;
    for (const TShown& s : Entries("text")) texts.push_back(s.text);
    return texts;
  }

 private:
  bool Cancelled() { return ++prompts == cancelAt; }
};

bool SameBits(Real a, Real b) {
  return std::memcmp(&a, &b, 10) == 0;
}

bool SameWheel(const TGearLoad& a, const TGearLoad& b) {
  return SameBits(a.AlphaN, b.AlphaN) && SameBits(a.BetaH, b.BetaH) && SameBits(a.d, b.d) &&
         SameBits(a.a, b.a) && SameBits(a.u, b.u) && SameBits(a.b, b.b) && SameBits(a.x, b.x) &&
         SameBits(a.PhiPos, b.PhiPos) && a.HelixHand == b.HelixHand &&
         a.DriveKind == b.DriveKind && SameBits(a.FtWork, b.FtWork) &&
         SameBits(a.FxWork, b.FxWork) && SameBits(a.FrWork, b.FrWork) && SameBits(a.dw, b.dw) &&
         SameBits(a.Ft, b.Ft) && SameBits(a.Fx, b.Fx) && SameBits(a.Fr, b.Fr) &&
         SameBits(a.Mt, b.Mt);
}

bool SameDrive(const TDriveData& a, const TDriveData& b) {
  return SameBits(a.Power, b.Power) && SameBits(a.Speed, b.Speed) &&
         a.RotationSense == b.RotationSense;
}

double D(Real x) {
  return static_cast<double>(x);
}

// The spur wheel of the worked example: 10 kW at 1500 1/min, d 100, a 200,
// u 3, b 20 at x 50; the torque is taken, then the loads, no attached mass.
// 16 prompts.
void QueueSpurMode1(ScriptedUi& u, int sense) {
  u.QueueText("Rad");
  for (const char* t : {"10", "1500"}) u.QueueText(t);
  u.QueueChoice(sense);
  for (const char* t : {"20", "0", "100", "200", "3", "20"}) u.QueueText(t);
  u.QueueChoice(1);  // mené
  for (const char* t : {"50", "0"}) u.QueueText(t);
  u.QueueAnswer(TAnswer::Yes);  // the torque
  u.QueueAnswer(TAnswer::Yes);  // recevoir 2xFq, Fx, Mb
  u.QueueYesNo(false);
}

// Forces given: Ft 2000, Fr 800, Fx 500 N, Mt 100 N·m, b 20 at x 50.
void QueueSpurMode2(ScriptedUi& u, TAnswer torque, TAnswer loads) {
  u.QueueText("Rad2");
  u.QueueChoice(1);  // sense
  for (const char* t : {"2000", "800", "500", "100", "20"}) u.QueueText(t);
  u.QueueChoice(1);  // mené
  u.QueueChoice(1);  // helix à droite
  for (const char* t : {"50", "0"}) u.QueueText(t);
  u.QueueAnswer(torque);
  u.QueueAnswer(loads);
}

class GearLoads : public ::testing::Test {
 protected:
  GearLoads() {
    test::UniformShaft(ws.model, 200, 40);
    // Something of an earlier wheel and drive that the one-off conversions must not touch.
    ws.model.Drive = {1234.5L, 7.7L, 2};
    ws.model.GearLoads[1].x = 33;
    ws.model.GearLoads[1].Fx = -0.0L;
  }

  void RunItem(const std::string& name) {
    const TMenuItem* item = FindMenuItem(name);
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(item->available) << name;
    RunMenuCommand(ws, *item);
  }

  std::vector<std::string> Errors() const { return ui.Boxes(TBoxKind::Error); }

  TGearUi ui;
  Workspace ws{ui};
};

TEST_F(GearLoads, SpurGearFromPowerAndGeometry) {
  TGearLoad g;
  g.AlphaN = 20 * kPi / 180;
  g.BetaH = 0;
  g.d = 100;
  g.u = 3;
  g.a = 200;
  const TDriveData drive{10000, 25, 1};
  SpurGearForces(ws, g, drive);
  // d·u = 300 = 2a - d, so the working pressure angle is the reference one
  // and dw = d; Ft = P / (π dw n).
  EXPECT_NEAR(D(g.dw), 100, 1e-12);
  EXPECT_NEAR(D(g.Ft), 10000 / (kPi * 0.1 * 25), 1e-9);
  EXPECT_NEAR(D(g.Ft), 1273.24, 0.005);
  EXPECT_NEAR(D(g.Fr), 463.42, 0.005);
  EXPECT_EQ(g.Fx, 0);
  EXPECT_NEAR(D(g.Mt), 63.662, 0.0005);
}

TEST_F(GearLoads, SpurConversionAppendsTheWorkedExample) {
  for (int sense : {1, 2}) {
    TGearUi u;
    Workspace w{u};
    test::UniformShaft(w.model, 200, 40);
    QueueSpurMode1(u, sense);
    const TDriveData drive = w.model.Drive;
    const TGearLoad wheel = w.model.GearLoads[1];
    ConvertSpurGear(w, kGearFromGeometry);
    ASSERT_FALSE(w.messages.AbortFlag) << sense;
    EXPECT_TRUE(u.QueuesEmpty());
    const TShaftModel& m = w.model;
    ASSERT_EQ(m.LineLoads.count, 2);
    EXPECT_NEAR(D(m.LineLoads[1].q), 23.171, 0.0005);
    EXPECT_NEAR(D(m.LineLoads[1].w), 180, 1e-12);
    EXPECT_NEAR(D(m.LineLoads[2].q), 63.662, 0.0005);
    EXPECT_NEAR(D(m.LineLoads[2].w), sense == 1 ? 90 : 270, 1e-12);
    for (int i : {1, 2}) {
      EXPECT_EQ(m.LineLoads[i].x1, 40);
      EXPECT_EQ(m.LineLoads[i].x2, 60);
      EXPECT_EQ(m.LineLoads[i].Name, "Rad");
    }
    ASSERT_EQ(m.BendingMoments.count, 1);
    EXPECT_EQ(m.BendingMoments[1].Mb, 0);
    ASSERT_EQ(m.AxialForces.count, 1);
    EXPECT_EQ(m.AxialForces[1].Fx, 0);
    ASSERT_EQ(m.Torques.count, 1);
    EXPECT_NEAR(D(m.Torques[1].T), 63662, 0.5);
    EXPECT_EQ(m.Torques[1].x, 50);
    // A spur wheel without helix is not asked for its helix hand.
    for (const TGearUi::TSelect& s : u.selects)
      EXPECT_EQ(s.prompt.find("direction de denture"), std::string::npos);
    // The drive data and wheel 1 were only the conversion's scratch record.
    EXPECT_TRUE(SameDrive(m.Drive, drive));
    EXPECT_TRUE(SameWheel(m.GearLoads[1], wheel));
    EXPECT_TRUE(m.Modified);
  }
}

TEST_F(GearLoads, RatioProposalAndCentreDistance) {
  TGearLoad& g = ws.model.GearLoads[1];
  g.u = 7;
  ws.model.Drive = {10000, 25, 1};
  for (const char* t : {"20", "0", "100", "200", "2"}) ui.QueueText(t);
  // Stop after the geometry: the face width prompt is cancelled.
  ui.cancelAt = 6;
  AskGearWheel(ws, 1, kGearFromGeometry, {});
  const std::vector<ScriptedUi::TShown> texts = ui.Entries("text");
  ASSERT_EQ(texts.size(), 5u);
  // The stored ratio 7 is more than 5 % off 2a/d - 1 = 3: 3 is proposed.
  EXPECT_EQ(texts[4].caption, "3");
  EXPECT_NE(texts[4].text.find("1.gradin: rapport de changement de vitesse u (0=proposition)"),
            std::string::npos);
  EXPECT_EQ(g.u, 2);
  EXPECT_EQ(g.a, 150);
  EXPECT_NEAR(D(g.dw), 100, 1e-9);
}

TEST_F(GearLoads, CancelAtEveryPromptRestoresTheScratchRecord) {
  // The mode, then the 16 prompts of the spur sequence.
  const int prompts = 17;
  for (int k = 1; k <= prompts + 1; ++k) {
    TGearUi u;
    Workspace w{u};
    test::UniformShaft(w.model, 200, 40);
    w.model.Drive = {1234.5L, 7.7L, 2};
    w.model.GearLoads[1].x = 33;
    w.model.GearLoads[1].Fx = -0.0L;
    w.model.Modified = false;
    const TDriveData drive = w.model.Drive;
    const TGearLoad wheel = w.model.GearLoads[1];
    u.cancelAt = k;
    u.QueueChoice(1);  // mode 1
    QueueSpurMode1(u, 1);
    ConvertSpurGear(w, 0);
    EXPECT_EQ(u.prompts, std::min(k, prompts)) << k;
    EXPECT_TRUE(SameDrive(w.model.Drive, drive)) << k;
    EXPECT_TRUE(SameWheel(w.model.GearLoads[1], wheel)) << k;
    // The torque is taken at prompt 15, the loads at 16; what was taken
    // stays and marks the model modified.
    EXPECT_EQ(w.model.Torques.count, k > 15 ? 1 : 0) << k;
    EXPECT_EQ(w.model.LineLoads.count, k > 16 ? 2 : 0) << k;
    EXPECT_EQ(w.model.Modified, k > 15) << k;
  }
}

TEST_F(GearLoads, FullListsTakeNothingAndSaySo) {
  struct TCase {
    const char* what;
    std::function<void(TShaftModel&)> fill;
    const char* message;
  };
  const TCase cases[] = {
      {"line loads at 49", [](TShaftModel& m) { m.LineLoads.count = 49; },
       "Trop de charges linéaires !"},
      {"bending moments at 20", [](TShaftModel& m) { m.BendingMoments.count = 20; },
       "Trop de moments de flexion !"},
      {"axial forces at 10", [](TShaftModel& m) { m.AxialForces.count = 10; },
       "Trop de forces axiales!"},
  };
  for (const TCase& c : cases) {
    TGearUi u;
    Workspace w{u};
    test::UniformShaft(w.model, 200, 40);
    c.fill(w.model);
    const TShaftModel before = w.model;
    QueueSpurMode2(u, TAnswer::No, TAnswer::Yes);
    ConvertSpurGear(w, kGearFromForces);
    EXPECT_EQ(w.model.LineLoads.count, before.LineLoads.count) << c.what;
    EXPECT_EQ(w.model.BendingMoments.count, before.BendingMoments.count) << c.what;
    EXPECT_EQ(w.model.AxialForces.count, before.AxialForces.count) << c.what;
    EXPECT_EQ(u.Boxes(TBoxKind::Error), std::vector<std::string>{c.message}) << c.what;
    EXPECT_TRUE(w.messages.AbortFlag) << c.what;
    EXPECT_EQ(w.messages.ErrorCount, 0) << c.what;
  }

  // A full torque list refuses the torque aloud and the conversion goes on.
  ws.model.Torques.count = kMaxTorques;
  QueueSpurMode2(ui, TAnswer::Yes, TAnswer::Yes);
  ConvertSpurGear(ws, kGearFromForces);
  EXPECT_EQ(ws.model.Torques.count, kMaxTorques);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Trop de moments d'un couple!"});
  EXPECT_EQ(ws.model.LineLoads.count, 2);
}

TEST_F(GearLoads, ForcesGivenConvertWithTheSignRules) {
  QueueSpurMode2(ui, TAnswer::No, TAnswer::Yes);
  ConvertSpurGear(ws, kGearFromForces);
  ASSERT_FALSE(ws.messages.AbortFlag);
  const TShaftModel& m = ws.model;
  ASSERT_EQ(m.LineLoads.count, 2);
  // r = -800 over 20 mm: 40 N/mm turned to 180°; t = 2000: 100 N/mm at 90°;
  // a = -Fx = -500 with dw = Mt/Ft·2000 = 100 mm.
  EXPECT_NEAR(D(m.LineLoads[1].q), 40, 1e-12);
  EXPECT_NEAR(D(m.LineLoads[1].w), 180, 1e-12);
  EXPECT_NEAR(D(m.LineLoads[2].q), 100, 1e-12);
  EXPECT_NEAR(D(m.LineLoads[2].w), 90, 1e-12);
  EXPECT_NEAR(D(m.BendingMoments[1].Mb), 25000, 1e-9);
  EXPECT_NEAR(D(m.AxialForces[1].Fx), -500, 1e-12);
  EXPECT_EQ(m.Torques.count, 0);
  // No attached-mass question when the forces were given.
  EXPECT_TRUE(ui.Entries("yesno").empty());
}

TEST_F(GearLoads, RotationSenseAndDriveKindTogetherKeepTheSigns) {
  TGearLoad g;
  g.Ft = 2000;
  g.Fr = 800;
  g.Fx = 500;
  g.dw = 100;
  g.b = 20;
  g.x = 50;
  TGearLoad same = g;
  same.DriveKind = 2;
  ASSERT_TRUE(GearToLoads(ws, {0, 0, 1}, g, "a"));
  ASSERT_TRUE(GearToLoads(ws, {0, 0, 2}, same, "b"));
  const TShaftModel& m = ws.model;
  for (int i : {1, 2}) {
    EXPECT_EQ(m.LineLoads[i].q, m.LineLoads[i + 2].q);
    EXPECT_EQ(m.LineLoads[i].w, m.LineLoads[i + 2].w);
  }
  EXPECT_EQ(m.BendingMoments[1].Mb, m.BendingMoments[2].Mb);
  EXPECT_EQ(m.AxialForces[1].Fx, m.AxialForces[2].Fx);

  // Without face width there is no line load to spread: refused aloud,
  // and nothing is fatal for the next calculation.
  TGearLoad flat = g;
  flat.b = 0;
  EXPECT_FALSE(GearToLoads(ws, {0, 0, 1}, flat, "c"));
  EXPECT_EQ(m.LineLoads.count, 4);
  EXPECT_FALSE(ws.messages.FatalFlag);
  EXPECT_EQ(Errors(), std::vector<std::string>{"b = 0 !"});
}

TEST_F(GearLoads, ConvertedWheelCalculatesLikeTheSameForcesByHand) {
  // Statically determinate on A and B: a line load acts on the reactions
  // like its resultant at its middle, so point forces stand in for it.
  auto reactions = [](Workspace& w) {
    EXPECT_TRUE(Calculate(w));
    const TShaftResults& r = w.results;
    return std::vector<double>{D(r.ReactionXy[kSupportA]), D(r.ReactionXy[kSupportB]),
                               D(r.ReactionXz[kSupportA]), D(r.ReactionXz[kSupportB])};
  };
  TGearLoad g;
  g.Ft = 2000;
  g.Fr = 800;
  g.Fx = 500;
  g.dw = 100;
  g.b = 20;
  g.x = 60;
  g.PhiPos = 30;
  g.HelixHand = 2;

  ASSERT_TRUE(GearToLoads(ws, {0, 0, 2}, g, "Rad"));
  const std::vector<double> converted = reactions(ws);

  ScriptedUi handUi;
  Workspace hand{handUi};
  test::UniformShaft(hand.model, 200, 40);
  // Sense 2 turns t and a, helix hand 2 turns a back: t = -Ft, a = -Fx, r = -Fr.
  hand.model.PointForces.Append({-800, 60, 30, "r"});
  hand.model.PointForces.Append({-2000, 60, 120, "t"});
  hand.model.BendingMoments.Append({500 * 100 * 0.5L, 60, 30, "Mb"});
  hand.model.AxialForces.Append({-500, 60, "Fx"});
  const std::vector<double> byHand = reactions(hand);

  // The same wheel kept in the model, converted by the calculation itself.
  ScriptedUi keptUi;
  Workspace kept{keptUi};
  test::UniformShaft(kept.model, 200, 40);
  kept.model.Drive.RotationSense = 2;
  kept.model.GearLoads.Append(g);
  const std::vector<double> asWheel = reactions(kept);

  for (size_t i = 0; i < converted.size(); ++i) {
    // Sums of a few products of values near 1e3: agreement to rounding.
    EXPECT_NEAR(converted[i], byHand[i], 1e-9 * (1 + std::abs(byHand[i]))) << i;
    EXPECT_NEAR(converted[i], asWheel[i], 1e-9 * (1 + std::abs(asWheel[i]))) << i;
  }
  EXPECT_GT(std::abs(converted[0]) + std::abs(converted[2]), 100);
}

TEST_F(GearLoads, SpurFileImportOpensTheChosenName) {
  test::TTempDir dir;
  const std::string path = dir.Write(
      "gear.edi", "PYR1+\r\n1100 20\r\n1102 0\r\n1124 20\r\n1130 100\r\n1740 1000\r\n"
                  "1744 400\r\n1748 50\r\n");
  ui.QueueText("Import");
  ui.QueueChoice(1);  // sense
  ui.QueueFile(path);
  ui.QueueChoice(1);  // roue1
  ui.QueueChoice(1);  // mené
  for (const char* t : {"50", "0"}) ui.QueueText(t);
  ui.QueueAnswer(TAnswer::No);
  ui.QueueAnswer(TAnswer::Yes);
  ui.QueueYesNo(false);
  ConvertSpurGear(ws, kGearFromFile);
  ASSERT_FALSE(ws.messages.AbortFlag) << (Errors().empty() ? "" : Errors()[0]);
  EXPECT_TRUE(ui.QueuesEmpty());
  const std::vector<ScriptedUi::TShown> opened = ui.Entries("open");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].text.find("*.EDI"), std::string::npos);
  EXPECT_NE(opened[0].text.find("*.edi"), std::string::npos);
  EXPECT_EQ(ws.settings.EdiDir, dir.Dir());
  ASSERT_EQ(ws.model.LineLoads.count, 2);
  EXPECT_NEAR(D(ws.model.LineLoads[1].q), 20, 1e-12);  // Fr 400 over 20 mm
  EXPECT_NEAR(D(ws.model.LineLoads[2].q), 50, 1e-12);  // Ft 1000 over 20 mm
  // dw = Mt / Ft · 2000 = 100 mm; no axial force.
  EXPECT_EQ(ws.model.BendingMoments[1].Mb, 0);
}

TEST_F(GearLoads, RefusedGearFilesChangeNothing) {
  test::TTempDir dir;
  std::string binary(3000, '\0');
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 37 % 256);
  struct TCase {
    const char* what;
    std::string name;
    std::string content;
    const char* message;
  };
  const TCase cases[] = {
      {"face width 0", "flat.edi", "1124 0\n1130 100\n1740 1000\n1748 50\n", "roue1 : b = 0 !"},
      {"no known code", "other.edi", "PYR6 Kegelrad\n3618 80\n", "pas de données"},
      {"empty", "empty.edi", "", "pas de données"},
      {"binary", "binary.edi", binary, "pas de données"},
      {"tiny Ft", "tiny.edi", "1124 20\n1748 50\n1740 1e-30\n", "dw ="},
      {"angle out of range", "angle.edi", "1124 20\n1100 45\n", "code 1100 = 45"},
      {"huge", "huge.edi", std::string(kMaxGearFileBytes + 1, '\n'), "fichier trop grand"},
      {"missing", "", "", "introuvable"},
  };
  for (const TCase& c : cases) {
    TGearUi u;
    Workspace w{u};
    test::UniformShaft(w.model, 200, 40);
    w.model.GearLoads.Append(TGearLoad{});
    w.model.GearLoads[1].x = 33;
    w.model.GearInputMode = 3;
    const TGearLoad wheel = w.model.GearLoads[1];
    const TDriveData drive = w.model.Drive;
    const std::string path = c.name.empty() ? dir.File("none.edi") : dir.Write(c.name, c.content);
    u.QueueChoice(1);  // one wheel
    u.QueueChoice(3);  // from a file
    u.QueueChoice(1);  // sense
    u.QueueFile(path);
    u.QueueChoice(1);  // roue1
    DefineGearLoads(w);
    EXPECT_TRUE(w.messages.AbortFlag) << c.what;
    EXPECT_FALSE(w.messages.FatalFlag) << c.what;
    const std::vector<std::string> errors = u.Boxes(TBoxKind::Error);
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << c.what << ": " << errors[0];
    EXPECT_TRUE(SameWheel(w.model.GearLoads[1], wheel)) << c.what;
    EXPECT_TRUE(SameDrive(w.model.Drive, drive)) << c.what;
    EXPECT_EQ(w.model.GearLoads.count, 1) << c.what;
    EXPECT_EQ(w.model.LineLoads.count, 0) << c.what;
  }
}

TEST_F(GearLoads, BevelFileWithTheOtherRotationSense) {
  test::TTempDir dir;
  const std::string path = dir.Write(
      "bevel_pyr2.edi",
      "3618 80.5\n3702 50\n3776 1242.2\n3912 150.2\n3916 -120.3\n3920 430.1\n3924 -380\n");
  ui.QueueFile(path);
  ui.QueueChoice(1);       // roue1
  ui.QueueText("Kegel");   // designation
  ui.QueueChoice(2);       // à gauche
  ui.QueueChoice(1);       // mené
  ui.QueueChoice(1);       // helix à droite
  for (const char* t : {"100", "0"}) ui.QueueText(t);
  ui.QueueAnswer(TAnswer::Yes);  // torque
  ui.QueueAnswer(TAnswer::Yes);  // loads
  ConvertBevelGear(ws);
  ASSERT_FALSE(ws.messages.AbortFlag);
  EXPECT_TRUE(ui.QueuesEmpty());
  // The file's name is the proposed designation.
  EXPECT_EQ(ui.Entries("text")[0].caption, "bevel_pyr2");
  const TShaftModel& m = ws.model;
  EXPECT_EQ(m.Drive.RotationSense, 2);
  ASSERT_EQ(m.PointForces.count, 2);
  // Sense 2 selects Fr2 and Fa2; Fr2 = -380 acts at φ + 180°.
  EXPECT_NEAR(D(m.PointForces[1].F), 380, 1e-12);
  EXPECT_NEAR(D(m.PointForces[1].w), 180, 1e-12);
  // The tangential force turns with the rotation sense, as on a spur wheel.
  EXPECT_NEAR(D(m.PointForces[2].F), 1242.2, 1e-9);
  EXPECT_NEAR(D(m.PointForces[2].w), 270, 1e-12);
  ASSERT_EQ(m.BendingMoments.count, 1);
  EXPECT_NEAR(D(m.BendingMoments[1].Mb), 120.3 * 80.5 / 2, 1e-9);
  ASSERT_EQ(m.AxialForces.count, 1);
  EXPECT_NEAR(D(m.AxialForces[1].Fx), -120.3, 1e-12);
  ASSERT_EQ(m.Torques.count, 1);
  EXPECT_EQ(m.Torques[1].T, 50000);
  EXPECT_EQ(m.Torques[1].Name, "Kegel");
  for (int i : {1, 2}) EXPECT_EQ(m.PointForces[i].x, 100);
}

TEST_F(GearLoads, DefineTwoWheelsFromForces) {
  TShaftModel& m = ws.model;
  ui.QueueChoice(2);  // two wheels
  ui.QueueChoice(2);  // forces given
  ui.QueueChoice(1);  // sense
  for (int n = 1; n <= 2; ++n) {
    for (const char* t : {"2000", "800", "0", "100", "20"}) ui.QueueText(t);
    ui.QueueChoice(n == 1 ? 1 : 2);  // mené, then menant as proposed
    ui.QueueText(n == 1 ? "50" : "150");
    ui.QueueText("0");
    ui.QueueAnswer(TAnswer::No);
  }
  DefineGearLoads(ws);
  ASSERT_FALSE(ws.messages.AbortFlag);
  EXPECT_TRUE(ui.QueuesEmpty());
  EXPECT_EQ(m.GearLoads.count, 2);
  EXPECT_EQ(m.GearInputMode, 2);
  EXPECT_EQ(m.GearLoads[2].x, 150);
  EXPECT_EQ(m.GearLoads[2].DriveKind, 2);
  EXPECT_NEAR(D(m.GearLoads[1].dw), 100, 1e-12);
  // Wheel 2 is proposed the opposite drive kind of wheel 1.
  std::vector<int> driveKindPreselected;
  for (const TGearUi::TSelect& s : ui.selects) {
    if (s.prompt.find("nature de moteur") != std::string::npos) {
      driveKindPreselected.push_back(s.preselected);
      EXPECT_EQ(s.items, (std::vector<std::string>{"mené", "menant"}));
    }
  }
  EXPECT_EQ(driveKindPreselected, (std::vector<int>{1, 2}));
  EXPECT_EQ(ui.selects[0].items.back(), "pas de roues cylindriques");
  // The wheels stay wheels: nothing is appended to the load lists.
  EXPECT_EQ(m.LineLoads.count, 0);
  EXPECT_TRUE(m.Modified);

  // Asked again, the third item now removes them.
  ui.QueueChoice(3);
  DefineGearLoads(ws);
  EXPECT_EQ(ui.selects.back().items.back(), "Effacer charge par roues cylindriques");
  EXPECT_EQ(ui.selects.back().preselected, 2);
  EXPECT_EQ(m.GearLoads.count, 0);
}

TEST_F(GearLoads, WheelsAsAttachedMasses) {
  TShaftModel& m = ws.model;
  ui.QueueChoice(1);  // one wheel
  ui.QueueChoice(1);  // from power and geometry
  for (const char* t : {"10", "1500"}) ui.QueueText(t);
  ui.QueueChoice(1);
  for (const char* t : {"20", "0", "100", "200", "3", "20"}) ui.QueueText(t);
  ui.QueueChoice(1);
  for (const char* t : {"50", "0"}) ui.QueueText(t);
  ui.QueueAnswer(TAnswer::No);
  ui.QueueYesNo(true);
  DefineGearLoads(ws);
  ASSERT_FALSE(ws.messages.AbortFlag);
  ASSERT_EQ(m.AddedMasses.count, 1);
  const TAddedMass& mass = m.AddedMasses[1];
  EXPECT_EQ(mass.De, 100);
  EXPECT_EQ(mass.Di, 40);  // the shaft at x 50
  EXPECT_EQ(mass.b, 20);
  EXPECT_EQ(mass.x, 50);
  EXPECT_EQ(mass.rho, 7.8L);
  const TMassInertia expected = MassFromDimensions(100, 40, 20, 7.8L);
  EXPECT_EQ(mass.m, expected.m);
  EXPECT_EQ(mass.J, expected.J);
  // The ring of steel: 7.8 kg/dm³ · 0.2 dm · π/4 (1 - 0.16) dm².
  EXPECT_NEAR(D(mass.m), 7.8 * 0.2 * kPi / 4 * 0.84, 1e-12);
}

TEST_F(GearLoads, SpurConversionFromTheEditMenu) {
  ws.model.Modified = false;
  ui.QueueChoice(2);
  QueueSpurMode2(ui, TAnswer::No, TAnswer::Yes);
  RunItem("mi_editstirnrad");
  EXPECT_TRUE(ui.QueuesEmpty());
  EXPECT_EQ(ws.model.LineLoads.count, 2);
  EXPECT_TRUE(ws.model.Modified);
}

TEST_F(GearLoads, ImportRefusedWhileTheModelIsUnusable) {
  ws.model.SectionCount = 0;
  RunItem("mi_fileEdi1");
  EXPECT_TRUE(ui.Entries("open").empty());
  for (const char* name : {"mi_editkomplex", "mi_editstirnrad", "mi_editkegelrad", "mi_fileEdi2"})
    EXPECT_TRUE(FindMenuItem(name)->available) << name;
}

}  // namespace
}  // namespace zod9
