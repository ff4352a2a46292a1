#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "messages/PlotFile.h"

namespace zod9 {
namespace {

// Every canvas call as one text line, numbers rounded to 0.001 mm.
class TRecordingCanvas : public TPlotCanvas {
 public:
  std::vector<std::string> calls;
  void SetColor(int palette) override { calls.push_back("colour " + std::to_string(palette)); }
  void Line(Real x1, Real y1, Real x2, Real y2) override { Add("line", {x1, y1, x2, y2}); }
  void Circle(Real cx, Real cy, Real r) override { Add("circle", {cx, cy, r}); }
  void Arc(Real cx, Real cy, Real r, Real a, Real b) override { Add("arc", {cx, cy, r, a, b}); }
  void SetTextStyle(int font, Real w, Real h, Real angle) override {
    Add("style " + std::to_string(font), {w, h, angle});
  }
  void Text(Real x, Real y, const std::string& text) override { Add("text " + text, {x, y}); }

 private:
  void Add(const std::string& what, std::initializer_list<Real> values) {
    std::ostringstream s;
    s << what;
    for (Real v : values) {
      const double r = std::round(static_cast<double>(v) * 1000) / 1000;
      s << ' ' << (r == 0 ? 0.0 : r);
    }
    calls.push_back(s.str());
  }
};

std::vector<std::string> Read(const std::string& plot) {
  TRecordingCanvas canvas;
  ReadPlotFile(plot, canvas);
  return canvas.calls;
}

using Calls = std::vector<std::string>;

TEST(PlotReader, PenMovesAndLines) {
  struct Case {
    const char* plot;
    Calls calls;
  };
  const Case cases[] = {
      // The first point is a move: no line from the undefined start point.
      {"PD400,400,800,400;", {"line 10 10 20 10"}},
      {"IN;PU;PA400,400;PD400,800,800,800;",
       {"line 10 10 10 20", "line 10 20 20 20"}},
      {"PU400,400;PU;PD;PA0,0;", {"line 10 10 0 0"}},  // PU and PD without points move nothing
      {"pu 400 , 400 ;\r\n pd 800,\n400 ;", {"line 10 10 20 10"}},  // blanks and line ends
      {"PU40,40;PDP80,A40;", {"line 1 1 2 1"}},  // the letters P and A are dropped
      {"PU40,40;PD80;PD,80;", {"line 1 1 0 2"}},  // a lone coordinate is dropped; empty is 0
      {"PU40,40;CI80;PU0,0;CI80;", {"circle 1 1 2", "circle 0 0 2"}},
      {"CI80;RO90;IW0,0,10,10;XX;PU0,0;", {}},  // nothing to circle; other commands skipped
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.plot), c.calls) << c.plot;
}

TEST(PlotReader, PensTakeThePaletteAndStayInside) {
  EXPECT_EQ(Read("SP1;SP2;SP3;SP4;SP5;SP6;SP7;SP;SP0;SP8;SP99;SP-3;"),
            (Calls{"colour 12", "colour 14", "colour 10", "colour 11", "colour 9", "colour 13",
                   "colour 15", "colour 12", "colour 0", "colour 8", "colour 15", "colour 0"}));
}

TEST(PlotReader, LabelsWithSizeDirectionAndTheCharacterSetSwitch) {
  EXPECT_EQ(Read("PU400,400;SI0.2,0.3;DI0,1;LBA}b; c\x03"),
            (Calls{"style 2 2 3 90", "text A}b; c 10 10"}));
  const std::string umlauts = "\x8e\x99\x9a\x84\x94\x81";
  EXPECT_EQ(Read("CS3;PU0,0;LBA}O}U}a}o}u}x}\x03"),
            (Calls{"style 2 1.9 2.7 0", "text " + umlauts + "x} 0 0"}));
  // A label runs to ETX or to the end of the file, 255 characters at most.
  const Calls long_ = Read("PU0,0;LB" + std::string(300, 'x'));
  ASSERT_EQ(long_.size(), 2u);
  EXPECT_EQ(long_[1], "text " + std::string(255, 'x') + " 0 0");
}

TEST(PlotReader, ArcsEndWhereThePenStops) {
  // A quarter circle around (10, 0) from (20, 0): the pen ends at (10, 10).
  EXPECT_EQ(Read("PU800,0;PD;AA400,0,90;PD400,800;"),
            (Calls{"arc 10 0 10 0 90", "line 10 10 10 20"}));
  EXPECT_EQ(Read("PU800,0;PD;AA400,0,-90;"), (Calls{"arc 10 0 10 -90 0"}));
  EXPECT_EQ(Read("PU800,0;AA400,0,180;PD0,800;"), (Calls{"line 0 0 0 20"}));  // pen up: a move
}

TEST(PlotReader, EncodedPolylines) {
  long long v = 0;
  size_t pos = 0;
  EXPECT_TRUE(DecodePlotNumber("\xc2", pos, false, v));
  EXPECT_EQ(v, 3);  // -1 plotter unit
  pos = 0;
  EXPECT_TRUE(DecodePlotNumber("\x47\xc2", pos, false, v));
  EXPECT_EQ(v, 200);  // 100 plotter units
  pos = 0;
  EXPECT_FALSE(DecodePlotNumber("\x47;", pos, false, v));
  // 8 bit: a move to (100, 100) units, then relative steps of (-1, 100) and (100, -1).
  EXPECT_EQ(Read("PE<=\x47\xc2\x47\xc2\xc2\x47\xc2\x47\xc2\xc2;"),
            (Calls{"line 2.5 2.5 2.475 5", "line 2.475 5 4.975 4.975"}));
  // 7 bit: 100 units are 200 = 8 + 6 * 32, the characters 71 and 101.
  EXPECT_EQ(Read("PE7<=\x47\x65\x47\x65\x47\x65\x5f;"), (Calls{"line 2.5 2.5 5 2.5"}));
  // ":" selects a pen (encoded: 4 is pen 2), ">" skips one character, "=" an absolute point.
  EXPECT_EQ(Read("PU0,0;PE:\xc3>\x41=\x47\xc2\xbf;"), (Calls{"colour 14", "line 0 0 2.5 0"}));
  // Cut short: what is complete is drawn, the rest ends at the end of the file.
  EXPECT_EQ(Read("PU0,0;PE\x47\xc2\xbf\x47"), (Calls{"line 0 0 2.5 0"}));
}

TEST(PlotReader, HugeNumbersStayFinite) {
  TRecordingCanvas canvas;
  ReadPlotFile("PU0,0;PD1e999,-1e999;PE" + std::string(200, '\x7e') + "\xfe\xfe;", canvas);
  for (const std::string& call : canvas.calls)
    EXPECT_EQ(call.find("inf"), std::string::npos) << call;
}

}  // namespace
}  // namespace zod9
