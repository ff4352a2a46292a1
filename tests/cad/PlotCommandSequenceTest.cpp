// The plot program's command line asked step by step from the device
// choice: a long line stays one line of arguments (no batch file), a
// missing program is asked for again, a cancel keeps the line.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Paths.h"
#include "cad/CadTestSupport.h"
#include "cad/PlotCommandSequence.h"

namespace zod9::test {
namespace {

TEST(PlotCommandSequence, LongLineStartsAsArgumentsWithoutABatchFile) {
  TCadFixture f;
  const std::string programDir = f.dir.File("plot");
  std::filesystem::create_directory(programDir);
  TTempDir other;
  other.Write("x", "");
  f.dir.Write("plot/wlyntrax", "#!/bin/sh\n");
  f.ws.settings.PlotLines[1] = "c:\\lyntrax\\wlyntrax lyntrax.dxf /M1.0";
  f.ws.settings.PlotLineCount = 1;

  f.ui.QueueChoice(cdPlot);     // "code CAD"
  f.ui.QueuePlotSettings([](Ui::TPlotSettings&) { return true; });  // the form: OK
  f.ui.QueueText("0");          // "LYNTRAX commande (0=Parameter)"
  f.ui.QueueChoice(1);          // WLYNTRAX
  f.ui.QueueText(other.Dir());  // no program there: asked again
  f.ui.QueueText(programDir);   // répertoire du programme
  f.ui.QueueChoice(2);          // PostScript
  f.ui.QueueChoice(1);          // serial
  f.ui.QueueText("3");          // COM-Port
  f.ui.QueueText("0");          // scale: fit
  f.ui.QueueYesNo(true);        // rotated
  f.ui.QueueText("-10");        // x offset
  f.ui.QueueText("0.25");       // y offset
  f.ui.QueueText("0.8");        // text width
  f.ui.QueueText("Courier");    // PostScript font
  CadOpen(f.ws, 0);
  ASSERT_FALSE(f.ws.messages.AbortFlag);
  EXPECT_TRUE(f.ui.QueuesEmpty());

  const std::string program = DirWithSlash(programDir) + "wlyntrax";
  const std::string file = DirWithSlash(f.dir.Dir()) + "lyntrax";
  const std::string line =
      program + " " + file + " /CPS /D1 /P3 /M* /X-10 /R /Y0.25 /B0.8 /TCourier";
  EXPECT_GT(line.size(), 60u);
  EXPECT_EQ(f.ws.settings.PlotLines[1], line);
  EXPECT_EQ(f.ui.Boxes(TBoxKind::Error).size(), 1u);  // the missing program

  CadLimits(f.ws, 0, 0, 1, 1);
  CadClose(f.ws);
  ASSERT_EQ(f.ui.startedPrograms.size(), 1u);
  EXPECT_EQ(f.ui.startedPrograms[0].program, program);
  EXPECT_EQ(f.ui.startedPrograms[0].arguments,
            (std::vector<std::string>{file, "/CPS", "/D1", "/P3", "/M*", "/X-10", "/R", "/Y0.25",
                                      "/B0.8", "/TCourier"}));
  for (const auto& entry : std::filesystem::directory_iterator(f.dir.Dir())) {
    EXPECT_NE(UpperCase(entry.path().extension().string()), ".BAT") << entry.path();
  }
}

TEST(PlotCommandSequence, ACancelledStepKeepsTheLine) {
  TCadFixture f;
  f.dir.Write("wlyntrax", "");
  std::string line = "wlyntrax lyntrax.dxf";
  f.ui.QueueChoice(1);
  f.ui.QueueText(f.dir.Dir());
  f.ui.QueueChoice(1);
  f.ui.QueueChoice(0);  // the interface is cancelled
  EXPECT_FALSE(BuildPlotCommand(f.ws, 0, line));
  EXPECT_TRUE(f.ws.messages.AbortFlag);
  EXPECT_EQ(line, "wlyntrax lyntrax.dxf");
  EXPECT_EQ(f.ws.messages.HelpNumber, 2110);

  // Mode 1 asks for the file to plot after the program's directory.
  f.ws.messages.AbortFlag = false;
  f.dir.Write("lyntrax.exe", "");
  for (int choice : {2, 3, 3}) f.ui.QueueChoice(choice);  // LYNTRAX, HP-GL, into a file
  for (const std::string& text :
       std::vector<std::string>{f.dir.Dir(), "*.plt", "out.plt", "1", "0", "0", "1"}) {
    f.ui.QueueText(text);
  }
  f.ui.QueueYesNo(false);
  ASSERT_TRUE(BuildPlotCommand(f.ws, 1, line));
  EXPECT_EQ(line, DirWithSlash(f.dir.Dir()) + "lyntrax.exe *.plt /CPLT /D3 /Fout.plt");
}

}  // namespace
}  // namespace zod9::test
