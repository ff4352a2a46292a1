// The plot device chosen like a user: the command line to use, the plot
// settings form opened with it, the line confirmed, the program started
// with the line's words; a cancel at any step keeps the stored lines.

#include <gtest/gtest.h>

#include "base/Paths.h"
#include "cad/CadTestSupport.h"
#include "cad/PlotCommand.h"
#include "cad/PlotSettingsForm.h"
#include "messages/HelpNumbers.h"
#include "messages/HelpTexts.h"

namespace zod9::test {
namespace {

struct PlotDeviceChoice : ::testing::Test {
  TCadFixture f;
  void SetUp() override {
    f.ws.settings.PltDir = ZOD9_BIN_DATA_DIR;  // the help texts
    f.ws.settings.PlotLineCount = 2;
    f.ws.settings.PlotLines[1] = "C:\\LYNTRAX\\WLYNTRAX LYNTRAX.DXF /M1.0";
    f.ws.settings.PlotLines[2] = "/opt/plot/wlyntrax /srv/out/lyntrax /CPLT /D1 /P3 /M2.5 /R /Q9";
  }
};

TEST_F(PlotDeviceChoice, TheFormOpensWithTheChosenLineAndItsValuesBuildTheLine) {
  f.ui.QueueChoice(cdPlot);  // "code CAD"
  f.ui.QueueChoice(2);       // "LYNTRAX Command Line"
  f.ui.QueuePlotSettings([](Ui::TPlotSettings& form) {
    form.fields.outputCode = 2;  // PostScript
    form.fields.postscriptFont = "Courier";
    form.fields.xOffset = "-12.5";
    return true;
  });
  const std::string built =
      "/opt/plot/wlyntrax /srv/out/lyntrax /CPS /D1 /P3 /M2.5 /X-12.5 /R /TCourier";
  f.ui.QueueText(built);  // "LYNTRAX commande (0=Parameter)" confirmed
  CadOpen(f.ws, 0);
  ASSERT_FALSE(f.ws.messages.AbortFlag);
  EXPECT_TRUE(f.ui.QueuesEmpty());

  ASSERT_EQ(f.ui.plotSettingsRequests.size(), 1u);
  const Ui::TPlotSettings& form = f.ui.plotSettingsRequests[0];
  // The form gets the raw line as well as its fields: /CPLT becomes output code 3, /D1 interface
  // 1, and /P3 the COM port. The directory keeps its trailing slash.
  EXPECT_EQ(form.line, "/opt/plot/wlyntrax /srv/out/lyntrax /CPLT /D1 /P3 /M2.5 /R /Q9");
  EXPECT_EQ(form.fields.program, "/opt/plot/wlyntrax");
  EXPECT_EQ(form.fields.outputDir, "/srv/out/");
  EXPECT_EQ(form.fields.outputCode, 3);
  EXPECT_EQ(form.fields.interface, 1);
  EXPECT_EQ(form.fields.comPort, "3");
  EXPECT_EQ(form.fields.scale, "2.5");
  EXPECT_TRUE(form.fields.rotate);
  EXPECT_EQ(form.helpNumber, help::PlotCommandLine);
  EXPECT_EQ(form.postscriptFonts.size(), 35u);

  // The confirmation shows the line the form built; it is stored and run.
  const auto texts = f.ui.Entries("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].caption, built);
  EXPECT_EQ(f.ws.settings.PlotLines[2], built);
  EXPECT_EQ(f.ws.settings.PlotLines[1], "C:\\LYNTRAX\\WLYNTRAX LYNTRAX.DXF /M1.0");
  EXPECT_EQ(f.ws.cad.SelectedPlotLine, 2);

  // The program start is answered with NotFound and code 2, which must give exactly one error box,
  // "file not found".
  f.ui.QueueStartResult({Ui::TStartStatus::NotFound, 2});
  CadLimits(f.ws, 0, 0, 1, 1);
  // Closing the drawing starts the plot program with the first word of the line as the program and
  // each later word as a separate argument.
  CadClose(f.ws);
  ASSERT_EQ(f.ui.startedPrograms.size(), 1u);
  EXPECT_EQ(f.ui.startedPrograms[0].program, "/opt/plot/wlyntrax");
  EXPECT_EQ(f.ui.startedPrograms[0].arguments,
            (std::vector<std::string>{"/srv/out/lyntrax", "/CPS", "/D1", "/P3", "/M2.5", "/X-12.5",
                                      "/R", "/TCourier"}));
  EXPECT_EQ(f.ui.Boxes(TBoxKind::Error), std::vector<std::string>{"file not found"});
}

TEST_F(PlotDeviceChoice, AFormLeftUnchangedKeepsTheLineExactly) {
  // One line configured: no choice of lines, the form opens with line 1.
  f.ws.settings.PlotLineCount = 1;
  f.ui.QueueChoice(cdPlot);
  f.ui.QueuePlotSettings([](Ui::TPlotSettings&) { return true; });
  f.ui.QueueText("C:\\LYNTRAX\\WLYNTRAX LYNTRAX.DXF /M1.0");
  CadOpen(f.ws, 0);
  ASSERT_FALSE(f.ws.messages.AbortFlag);
  ASSERT_EQ(f.ui.plotSettingsRequests.size(), 1u);
  // The program keeps the drive letter, upper case and backslashes it had in the line.
  EXPECT_EQ(f.ui.plotSettingsRequests[0].fields.program, "C:\\LYNTRAX\\WLYNTRAX");
  // The /M1.0 switch shows as 1 in the scale field.
  EXPECT_EQ(f.ui.plotSettingsRequests[0].fields.scale, "1");
  // The file has no directory: it is plotted from the temporary directory.
  EXPECT_EQ(f.ui.plotSettingsRequests[0].fields.outputDir, DirWithSlash(f.dir.Dir()));
  // Confirming the same text leaves the stored line exactly as it was.
  EXPECT_EQ(f.ws.settings.PlotLines[1], "C:\\LYNTRAX\\WLYNTRAX LYNTRAX.DXF /M1.0");
  EXPECT_EQ(f.ws.cad.SelectedPlotLine, 1);
}

TEST_F(PlotDeviceChoice, ACancelAtAnyStepStopsTheDrawingAndKeepsTheLines) {
  const std::string changed = "/opt/plot/wlyntrax /srv/out/lyntrax /CPLT /D1 /P3 /M4 /R";
  // Builds a form answer that changes the scale, then gives OK when ok is true and a cancel when
  // it is false.
  const auto changeTheScale = [](bool ok) {
    return [ok](Ui::TPlotSettings& form) {
      form.fields.scale = "4";
      return ok;  // false: "Annuler" after the change
    };
  };
  struct TCase {
    const char* step;
    int answered;  // steps answered before the one cancelled
    bool formStored;
  };
  for (const TCase& c : {TCase{"code CAD", 0, false}, TCase{"LYNTRAX Command Line", 1, false},
                         TCase{"settings form", 2, false}, TCase{"LYNTRAX commande", 3, true}}) {
    SCOPED_TRACE(c.step);
    // SetUp runs again so each case starts from the stored lines. AbortFlag is cleared because the
    // previous case's cancel set it.
    SetUp();
    f.ws.messages.AbortFlag = false;
    const std::string before = f.ws.settings.PlotLines[2];
    // A choice of 0 cancels. Each step is queued only up to the cancelled one, so an empty queue
    // afterwards shows that no later question was asked.
    f.ui.QueueChoice(c.answered >= 1 ? cdPlot : 0);
    if (c.answered >= 1) f.ui.QueueChoice(c.answered >= 2 ? 2 : 0);
    if (c.answered >= 2) f.ui.QueuePlotSettings(changeTheScale(c.answered >= 3));
    // A missing text cancels the confirmation after the form's OK has already stored the changed
    // line.
    if (c.answered >= 3) f.ui.QueueText(std::nullopt);
    CadOpen(f.ws, 0);
    EXPECT_TRUE(f.ws.messages.AbortFlag);
    EXPECT_TRUE(f.ui.QueuesEmpty());
    // The form's "OK" has stored its line before the confirmation.
    EXPECT_EQ(f.ws.settings.PlotLines[2], c.formStored ? changed : before);
    EXPECT_EQ(f.ws.settings.PlotLines[1], "C:\\LYNTRAX\\WLYNTRAX LYNTRAX.DXF /M1.0");
    EXPECT_FALSE(f.ws.cad.device);
  }
  // startedPrograms builds up over all four cases, so one empty check covers every cancel.
  EXPECT_TRUE(f.ui.startedPrograms.empty());
}

TEST_F(PlotDeviceChoice, TheParameterDialogsRebuildTheLineAfterTheForm) {
  // "0" at the confirmation runs the step-by-step questions; cancelling
  // them keeps the line the form stored.
  f.ui.QueueChoice(cdPlot);
  f.ui.QueueChoice(1);
  f.ui.QueuePlotSettings([](Ui::TPlotSettings&) { return true; });
  f.ui.QueueText("0");
  f.ui.QueueChoice(0);  // WLYNTRAX/LYNTRAX cancelled
  CadOpen(f.ws, 0);
  EXPECT_TRUE(f.ws.messages.AbortFlag);
  EXPECT_TRUE(f.ui.QueuesEmpty());
  EXPECT_EQ(f.ws.settings.PlotLines[1], "C:\\LYNTRAX\\WLYNTRAX LYNTRAX.DXF /M1.0");
}

// With HelpLevel 1, each listed control has a hint equal to its help text; with HelpLevel 0 the
// form has no hints.
TEST_F(PlotDeviceChoice, TheControlsCarryTheirHelpTextsAsHintsWhenHintsAreOn) {
  f.ws.settings.HelpLevel = 1;
  const Ui::TPlotSettings form = PlotSettingsForm(f.ws, "", help::PlotCommandLine);
  const std::pair<const char*, int> expected[] = {
      {"RadioGroup_outcode", help::PlotOutputCode},
      {"Edit_com", help::PlotPort},
      {"Edit_lpt", help::PlotPort},
      {"Edit_scale", help::PlotScale},
      {"Edit_outdir", help::PlotOutputFile},
      {"ComboBox_psfont", help::PlotPostscriptFont},
      {"CheckBox_rotate", help::PlotRotate},
      {"Edit_xnull", help::PlotOffset},
      {"Edit_textbreitenfaktor", help::PlotTextWidth},
      {"Edit_lyntraxPath", help::PlotProgramDir},
  };
  for (const auto& [control, number] : expected) {
    SCOPED_TRACE(control);
    const auto hint = std::find_if(form.hints.begin(), form.hints.end(),
                                   [&](const auto& h) { return h.first == control; });
    ASSERT_NE(hint, form.hints.end());
    EXPECT_EQ(hint->second, HelpText(f.ws.settings, f.ws.messages, number));
    // The hint texts come from the help files under PltDir set in SetUp, and none may contain
    // "Aucune Aide".
    EXPECT_EQ(hint->second.find("Aucune Aide"), std::string::npos);
  }
  f.ws.settings.HelpLevel = 0;
  EXPECT_TRUE(PlotSettingsForm(f.ws, "", help::PlotCommandLine).hints.empty());
}

// Every line the form builds opens the form again with the same values.
TEST(PlotSettingsLine, ALineTheFormBuildsGivesTheFormItsValuesBack) {
  TSettings s;
  s.TempDir = "/tmp/plot/";
  // Each case is a copy of case 0 with a few fields changed: PostScript over serial, file output
  // fitted and rotated, a printer port with offsets and code 5, a small scale with code 4, or a
  // different output directory.
  std::vector<TPlotParameters> cases(6);
  cases[0].program = "/usr/bin/wlyntrax";
  cases[0].outputDir = "/tmp/plot/";
  cases[1] = cases[0];
  cases[1].outputCode = 2;
  cases[1].postscriptFont = "Times-Roman";
  cases[1].interface = TPlotInterface::Serial;
  cases[1].comPort = 4;
  cases[2] = cases[0];
  cases[2].interface = TPlotInterface::File;
  cases[2].scale = 0;
  cases[2].rotate = true;
  cases[3] = cases[0];
  cases[3].lptPort = 3;
  cases[3].xOffset = -1.5L;
  cases[3].yOffset = 250;
  cases[3].textWidth = 0.8L;
  cases[3].outputCode = 5;
  cases[4] = cases[0];
  cases[4].scale = 0.125L;
  cases[4].outputCode = 4;
  cases[5] = cases[0];
  cases[5].outputDir = "/srv/spool/";
  cases[5].interface = TPlotInterface::Parallel;
  cases[5].lptPort = 2;
  // Each line, parsed back and then rebuilt, must give the same line both directly and through the
  // form's text fields (PlotFieldsOf, then PlotParametersOf). A value dropped by either conversion
  // would change the line.
  for (const TPlotParameters& p : cases) {
    const std::string line = PlotCommandLine(s, p);
    SCOPED_TRACE(line);
    const TPlotParameters back = PlotParametersOfLine(s, line);
    EXPECT_EQ(PlotCommandLine(s, back), line);
    EXPECT_EQ(PlotCommandLine(s, PlotParametersOf(PlotFieldsOf(s, back))), line);
  }
  // An empty line opens the form with its initial values.
  const TPlotParameters empty = PlotParametersOfLine(s, "");
  EXPECT_EQ(empty.program, TPlotParameters().program);
  EXPECT_EQ(empty.outputDir, "/tmp/plot/");
  EXPECT_EQ(empty.outputCode, 1);
  EXPECT_EQ(empty.interface, TPlotInterface::Parallel);
}

}  // namespace
}  // namespace zod9::test
