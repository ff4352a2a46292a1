/*
 * Checks the duty-cycle block, which the writer appends after every line of a file without it. One
 * test writes two cases and entered modified-life values, then checks that the plain lines are an
 * unchanged prefix and that the whole round-trips. Reading the plain lines over a model that had a
 * cycle must clear the cases and restore the modified-life defaults. A second test raises the case
 * count to 21 and expects the reader to refuse the file with an out-of-range reason.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/DataFileTestSupport.h"
#include "model/DutyCycleFile.h"
#include "model/ExampleModels.h"

namespace zod9 {
namespace {

using test::CrLfLines;
using test::FirstDifference;
using test::WrittenText;

struct TFresh {
  TShaftModel model;
  TDocumentation doc;
  TFresh() { InitDocumentation(doc, TSettings{}); }
};

TEST(DutyCycleFile, CycleAndModifiedLifeEntriesRoundTripAtTheEnd) {
  TFresh source;
  test::examples::FanShaftWithMasses(source.model, source.doc);
  const auto plain = CrLfLines(WrittenText(source.model, source.doc));

  TDutyCase c;
  c.Name = Oem("Démarrage");
  // Comma expressions set several fields per line. The second case keeps the factors and changes
  // only its name and share.
  c.Share = 12.5L, c.Speed = 24.25L, c.Factor = 1.5L;
  c.ForceFactor = 2, c.MomentFactor = 3, c.TorqueFactor = 4, c.AxialFactor = 5, c.GearFactor = 6;
  source.model.DutyCycle.Cases.Append(c);
  c.Name = "Nominal", c.Share = 87.5L;
  source.model.DutyCycle.Cases.Append(c);
  TBearingModifiedLife& l = source.model.Supports.Bearings[2].ModifiedLife;
  l.ContaminationLevel = 0, l.EcEntered = 0.35L, l.CuEntered = 1250;
  const auto lines = CrLfLines(WrittenText(source.model, source.doc));
  // The block follows everything a file without it holds.
  ASSERT_GT(lines.size(), plain.size());
  // Every line of the file without the block is unchanged and comes first.
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), lines.begin()));
  EXPECT_EQ(lines[plain.size()], kDutyCycleHeading);

  TFresh read;
  TDataFileError error;
  ASSERT_TRUE(ReadDataFileLines(lines, read.model, read.doc, error)) << error.reason;
  EXPECT_EQ(FirstDifference(source.model, source.doc, read.model, read.doc), "");
  EXPECT_EQ(read.model.DutyCycle.Cases[1].Name, Oem("Démarrage"));

  // A file from before the block, read over a model that had a cycle: no
  // cycle and the defaults of the modified life.
  TFresh old;
  // The target starts with a cycle and entered values, so anything left after reading the plain
  // file would come from the old model.
  old.model = read.model;
  ASSERT_TRUE(ReadDataFileLines(plain, old.model, old.doc, error)) << error.reason;
  EXPECT_EQ(old.model.DutyCycle.Cases.count, 0);
  EXPECT_EQ(old.model.Supports.Bearings[2].ModifiedLife.CuEntered, 0);
  EXPECT_EQ(old.model.Supports.Bearings[2].ModifiedLife.ContaminationLevel,
            TBearingModifiedLife{}.ContaminationLevel);
}

TEST(DutyCycleFile, MoreThanTwentyCasesAreRefused) {
  TFresh source;
  test::examples::Cantilever(source.model, source.doc);
  source.model.DutyCycle.Cases.Append(TDutyCase{"a", 100, 1});
  auto lines = CrLfLines(WrittenText(source.model, source.doc));
  // The count sits 2 + 3 · `kSupportCount` lines after the heading, behind the per-bearing lines.
  const size_t count =
      static_cast<size_t>(std::find(lines.begin(), lines.end(), kDutyCycleHeading) -
                          lines.begin()) +
      2 + 3 * kSupportCount;
  ASSERT_LT(count, lines.size());
  // Checks that the computed index really holds the count of the one case before it is changed to
  // 21.
  ASSERT_EQ(lines[count], "1");
  lines[count] = "21";
  TFresh read;
  TDataFileError error;
  EXPECT_FALSE(ReadDataFileLines(lines, read.model, read.doc, error));
  EXPECT_NE(error.reason.find("hors limites"), std::string::npos) << error.reason;
}

}  // namespace
}  // namespace zod9
