// The bearing block of the report and the operating data of a bearing.

#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "calc/BearingLife.h"
#include "calc/ShaftFixtures.h"
#include "messages/HelpNumbers.h"
#include "messages/HelpTexts.h"
#include "report/BearingReport.h"
#include "report/ChannelFixture.h"
#include "shell/Calculation.h"
#include "shell/OperatingData.h"

namespace zod9 {
namespace {

struct BearingReportTest : test::ChannelTest {
  void SetUp() override {
    ChannelTest::SetUp();
    ws.settings.DbfDir = ZOD9_DATA_DIR;
    test::UniformShaft(ws.model, 400, 25);
    ws.model.Drive.Speed = 25;  // 1500 1/min
    ws.model.PointForces.Append({4000, 200, 0, "F 1"});
    for (int k : {1, 2}) {
      TRollingBearing& b = ws.model.Supports.Bearings[k];
      b.BearingType = 1;
      b.Designation = "6205";
      b.d = 25, b.D = 52, b.B = 15;
      b.C = 14800, b.C0 = 7800;
      b.NuN = 68, b.Theta = 40;
      b.Clearance = 2;
      b.Reliability = 6;
      b.FrMin = 1e9L;
    }
  }
  bool HasLine(const std::vector<std::string>& lines, const std::string& start,
               const std::string& value) {
    for (const auto& line : lines) {
      if (line.find(start) != std::string::npos && line.find(value) != std::string::npos) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(BearingReportTest, BlockOfAnEvaluatedBearing) {
  // A 2000 N radial load: P = 2000, L10 = (14800/2000)³ = 405.2 million revolutions.
  BearingLife(ws, 1, 2, 1, 1500, 0, 2000);
  ws.settings.TabTextSeparator = 1;  // rows of this device are tab-separated
  Open(tdBatchText);
  BearingReport(ws, ws.model, 1, "Palier A", 1500);
  BearingReport(ws, ws.model, 3, "Palier C", 1500);  // no bearing at C: nothing
  // The report's scratch file goes with the channel's close.
  const auto lines = WrittenLines();
  OutputClose(ws);
  EXPECT_TRUE(HasLine(lines, "Palier A", "6205"));
  EXPECT_TRUE(HasLine(lines, Oem("Charge équivalente dynamique"), "2000"));
  EXPECT_TRUE(HasLine(lines, "Jeu de coussinet normal", "(X=1, Y=0)"));
  EXPECT_TRUE(HasLine(lines, "L10", "405.2"));
  // 405.2e6 revolutions at 1500 1/min.
  EXPECT_TRUE(HasLine(lines, "L10h", "4502"));
  // Probability index 6: 1 % failure, a1 = 0.21.
  EXPECT_TRUE(HasLine(lines, "a1", "0.21"));
  EXPECT_TRUE(HasLine(lines, "L1a", "Mill."));
  for (const auto& line : lines) EXPECT_EQ(line.find("Palier C"), std::string::npos);
}

TEST_F(BearingReportTest, OperatingDataEditsTheChosenBearing) {
  ws.model.Supports.Bearings[1].FrMin = 111;
  ws.model.Supports.Bearings[2].FrMin = 222;
  std::string shownMinimum;
  ui.QueueChoice(2);  // support B
  ui.QueueOperatingData([&shownMinimum](Ui::TOperatingData& d) {
    shownMinimum = d.frMin;
    d.frMin = "333";
    d.theta = "70";
    d.viscosity = "100";
    d.reliability = 1;
    return true;
  });
  EXPECT_EQ(EditOperatingData(ws, 1), 2);
  const TRollingBearing& b = ws.model.Supports.Bearings[2];
  EXPECT_EQ(b.Theta, 70);
  EXPECT_EQ(b.NuN, 100);
  EXPECT_EQ(b.Reliability, 1);
  // The minimum load shown and stored is that of the bearing chosen.
  EXPECT_EQ(shownMinimum.find("111"), std::string::npos) << shownMinimum;
  EXPECT_NE(shownMinimum.find("222"), std::string::npos) << shownMinimum;
  EXPECT_EQ(b.FrMin, 333);
  EXPECT_EQ(ws.model.Supports.Bearings[1].FrMin, 111);
  EXPECT_TRUE(ws.model.Modified);
  // Evaluated with B's reaction of the calculation: half the force.
  EXPECT_NEAR(static_cast<double>(b.P), 2000, 1e-6);
  EXPECT_GT(b.L10, 0);

  // Cancelling leaves the bearing as it was.
  ui.QueueChoice(2);
  ui.QueueOperatingData([](Ui::TOperatingData& d) {
    d.theta = "20";
    return false;
  });
  EXPECT_EQ(EditOperatingData(ws, 2), 0);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ws.model.Supports.Bearings[2].Theta, 70);
}

// With help level 1 or more every field and group of the dialog carries
// the text of its help number as its hint; level 0 shows none.
TEST_F(BearingReportTest, OperatingDataHintsFollowTheHelpLevel) {
  ws.settings.PltDir = std::string(ZOD9_BIN_DATA_DIR) + "/";
  const int numbers[6] = {help::BearingFrMin,     help::BearingSpeed, help::BearingTemperature,
                          help::BearingViscosity, help::BearingA23,   help::BearingReliability};
  // A word of each shipped entry, so that a wrong number cannot pass.
  const char* const words[6] = {"Fr min", "1/min", "°C", "mm²/s", "a23", "Probabilit"};
  for (int level : {0, 1, 2}) {
    ws.settings.HelpLevel = level;
    ws.messages.AbortFlag = false;  // as every command begins
    std::array<std::string, 6> hints;
    ui.QueueChoice(1);
    ui.QueueOperatingData([&hints](Ui::TOperatingData& d) {
      hints = d.hints;
      return false;
    });
    EditOperatingData(ws, 1);
    for (size_t i = 0; i < 6; ++i) {
      if (level == 0) {
        EXPECT_EQ(hints[i], "") << i;
        continue;
      }
      EXPECT_EQ(hints[i], HelpText(ws.settings, ws.messages, numbers[i])) << i;
      EXPECT_NE(hints[i].find(words[i]), std::string::npos) << hints[i];
      EXPECT_EQ(hints[i].find("Aucune Aide"), std::string::npos) << hints[i];
    }
  }
}

}  // namespace
}  // namespace zod9
