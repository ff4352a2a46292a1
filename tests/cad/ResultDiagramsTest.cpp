// The result diagrams: curves, ticks and hatch lines read back from the DXF
// by an outside reader (ezdxf), the logarithmic safety axis, the page
// layouts, the CAD sequence and the frequency response.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/Paths.h"
#include "cad/FrequencyResponse.h"
#include "cad/ResultDiagrams.h"
#include "cad/ShaftDrawingTestSupport.h"
#include "calc/ShaftFixtures.h"
#include "shell/Calculation.h"

namespace zod9::test {
namespace {

struct TDiagramFixture : TCadFixture {
  // The stepped shaft on A and B with n segments, moved along by x0.
  void Calculated(int n, Real x0 = 0) {
    TShaftModel& m = ws.model;
    SteppedShaftOnSupports(m, 2, n);
    for (int i = 1; i <= m.SectionCount + 1; ++i) m.Sections[i].x0 += x0;
    m.Supports.xA += x0;
    m.Supports.xB += x0;
    for (int i = 1; i <= m.PointForces.count; ++i) m.PointForces[i].x += x0;
    for (int i = 1; i <= m.LineLoads.count; ++i) {
      m.LineLoads[i].x1 += x0;
      m.LineLoads[i].x2 += x0;
    }
    for (int i = 1; i <= m.BendingMoments.count; ++i) m.BendingMoments[i].x += x0;
    ASSERT_TRUE(Calculate(ws));
    ASSERT_FALSE(ws.messages.FatalFlag);
  }
};

struct TEntity {
  bool text = false;
  std::string layer;
  Real x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // text: insert, height, width factor
  std::string content;
};

struct TDxfRead {
  int errors = -1;
  std::vector<TEntity> entities;
};

// One run of the outside reader over every file: audit and the lines and
// texts of the model space.
std::map<std::string, TDxfRead> ReadBack(const std::vector<std::string>& files, bool& skipped) {
  TTempDir scratch;
  const std::string script = scratch.Write("dump.py", R"(import sys
import ezdxf
for name in sys.argv[1:]:
    doc = ezdxf.readfile(name)
    print("F", name)
    print("E", len(doc.audit().errors))
    for e in doc.modelspace():
        t = e.dxftype()
        if t == "LINE":
            s, f = e.dxf.start, e.dxf.end
            print("L", e.dxf.layer, "%.7f %.7f %.7f %.7f" % (s[0], s[1], f[0], f[1]))
        elif t == "TEXT":
            i = e.dxf.insert
            print("T", e.dxf.layer, "%.7f %.7f %.7f %.7f" % (i[0], i[1], e.dxf.height, e.dxf.width), e.dxf.text)
)");
  std::string command = "/usr/bin/python3 " + script;
  for (const std::string& f : files) command += " " + f;
  command += " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 4096> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  skipped = output.find("No module named 'ezdxf'") != std::string::npos;
  std::map<std::string, TDxfRead> read;
  std::istringstream in(output);
  std::string line;
  TDxfRead* current = nullptr;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    if (tag == "F") {
      std::string name;
      words >> name;
      current = &read[name];
    } else if (current && tag == "E") {
      words >> current->errors;
    } else if (current && (tag == "L" || tag == "T")) {
      TEntity e;
      e.text = tag == "T";
      words >> e.layer >> e.x1 >> e.y1 >> e.x2 >> e.y2;
      if (e.text) {
        words.get();
        std::getline(words, e.content);
      }
      current->entities.push_back(e);
    }
  }
  return read;
}

bool IsNumber(const std::string& text, Real& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtold(text.c_str(), &end);
  return end && *end == '\0';
}

struct TFrame {
  Real x, y, w, h;
};

struct TCase {
  int kind, plane, n;
  Real x0;
  std::string file;
};

// The display value of a station: moments in N·m, slopes in degrees.
Real DisplayValue(const TStationResult& st, int kind, int plane) {
  switch (kind) {
    case 1:
      return plane == 1 ? st.Qxy : plane == 2 ? st.Qxz : st.Q;
    case 2:
      return 0.001L * (plane == 1 ? st.Mxy : plane == 2 ? st.Mxz : st.M);
    case 4:
      return 180 / kPi * (plane == 1 ? st.SlopeXy : plane == 2 ? st.SlopeXz : st.Slope);
    default:
      return st.WDyn;
  }
}

// Checks one page: the curve equals the stations, the hatch lines stand
// every n/60 stations, every tick text sits at its tick.
void CheckPage(const TCase& c, const TDxfRead& dxf, const TShaftResults& r) {
  SCOPED_TRACE("kind " + std::to_string(c.kind) + " plane " + std::to_string(c.plane) + " n " +
               std::to_string(c.n) + " x0 " + std::to_string(static_cast<int>(c.x0)));
  EXPECT_EQ(dxf.errors, 0);
  const TFrame f = c.plane == 3 ? TFrame{15, 6, 130, 40} : TFrame{15, 6, 130, 60};
  const int n = r.StationCount;
  ASSERT_EQ(n, c.n);
  Real lo = 1e300L, hi = -1e300L;
  for (int i = 0; i <= n; ++i) {
    lo = std::min(lo, DisplayValue(r.Station(i), c.kind, c.plane));
    hi = std::max(hi, DisplayValue(r.Station(i), c.kind, c.plane));
  }
  const TAxisScale xs = NiceAxisScale(r.Station(0).X, r.Station(n).X, 6);
  const TAxisScale ys = NiceAxisScale(lo, hi, 6);
  auto sx = [&](Real x) { return f.x + (x - xs.lo) / (xs.hi - xs.lo) * f.w; };
  auto sy = [&](Real y) { return f.y + (y - ys.lo) / (ys.hi - ys.lo) * f.h; };
  const Real tol = 1e-6L * f.h;

  const std::string layer = std::to_string(DiagramLayer(c.kind));
  std::vector<const TEntity*> lines;
  for (const TEntity& e : dxf.entities) {
    if (!e.text && e.layer == layer) lines.push_back(&e);
  }
  // The curve: station 0 to n in order.
  auto at = [&](int i) { return DisplayValue(r.Station(i), c.kind, c.plane); };
  size_t start = lines.size();
  for (size_t j = 0; j < lines.size(); ++j) {
    const TEntity& e = *lines[j];
    if (std::fabs(e.x1 - sx(r.Station(0).X)) < tol && std::fabs(e.y1 - sy(at(0))) < tol &&
        std::fabs(e.x2 - sx(r.Station(1).X)) < tol && std::fabs(e.y2 - sy(at(1))) < tol) {
      start = j;
      break;
    }
  }
  ASSERT_LT(start + n, lines.size() + 1) << "curve not found";
  for (int i = 1; i <= n; ++i) {
    const TEntity& e = *lines[start + static_cast<size_t>(i) - 1];
    ASSERT_NEAR(e.x1, sx(r.Station(i - 1).X), tol) << i;
    ASSERT_NEAR(e.y1, sy(at(i - 1)), tol) << i;
    ASSERT_NEAR(e.x2, sx(r.Station(i).X), tol) << i;
    ASSERT_NEAR(e.y2, sy(at(i)), tol) << i;
  }
  // Hatch lines: vertical, from the curve towards the axis, at every
  // max(1, n div 60)-th station.
  const int step = std::max(1, n / 60);
  int hatches = 0;
  for (size_t j = start + static_cast<size_t>(n); j < lines.size(); ++j) {
    const TEntity& e = *lines[j];
    const int k = (hatches + 1) * step;
    if (k > n || std::fabs(e.x1 - e.x2) > tol || std::fabs(e.x1 - sx(r.Station(k).X)) > tol) break;
    EXPECT_NEAR(e.y1, sy(at(k)), tol);
    ++hatches;
  }
  EXPECT_EQ(hatches, n / step);

  // Ticks below and left of the frame, and the texts beside them.
  std::vector<Real> xTicks, yTicks;
  for (const TEntity& e : dxf.entities) {
    if (e.text) continue;
    if (std::fabs(e.x1 - e.x2) < 1e-6 && std::fabs(e.y1 - f.y) < 1e-6 &&
        std::fabs(e.y2 - (f.y - 0.01L * f.h)) < 1e-6) {
      xTicks.push_back(e.x1);
    }
    if (std::fabs(e.y1 - e.y2) < 1e-6 && std::fabs(e.x1 - f.x) < 1e-6 &&
        std::fabs(e.x2 - (f.x - 0.01L * f.w)) < 1e-6 && e.y1 > f.y - 1e-6 &&
        e.y1 < f.y + f.h + 1e-6) {
      yTicks.push_back(e.y1);
    }
  }
  ASSERT_GE(xTicks.size(), 3u);
  ASSERT_GE(yTicks.size(), 3u);
  size_t xTexts = 0, yTexts = 0;
  for (const TEntity& e : dxf.entities) {
    Real value = 0;
    if (!e.text || !IsNumber(e.content, value)) continue;
    const Real width = static_cast<Real>(e.content.size()) * e.x2 * e.y2;
    if (e.y1 < f.y - 0.03L * f.h && e.y1 > f.y - 0.15L * f.h) {
      ++xTexts;
      const Real centre = e.x1 + width / 2;
      Real nearest = 1e9;
      for (Real t : xTicks) nearest = std::min(nearest, std::fabs(t - centre));
      EXPECT_LE(nearest, 1.0) << e.content;
      EXPECT_NEAR(value, xs.lo + (centre - f.x) / f.w * (xs.hi - xs.lo), 0.02L * (xs.hi - xs.lo))
          << e.content;
    } else if (e.x1 + width <= f.x && e.y1 > f.y - 2 && e.y1 < f.y + f.h + 1) {
      ++yTexts;
      const Real centre = e.y1 + e.x2 / 2;
      Real nearest = 1e9;
      for (Real t : yTicks) nearest = std::min(nearest, std::fabs(t - centre));
      EXPECT_LE(nearest, 1.0) << e.content;
      EXPECT_LE(std::fabs(e.x1 + width - (f.x - 0.01L * f.w)), 1.0) << e.content;
    }
  }
  EXPECT_EQ(xTexts, xTicks.size());
  EXPECT_EQ(yTexts, yTicks.size());
}

TEST(ResultDiagrams, DxfPagesReadBackByTheOutsideReader) {
  if (!FileExists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  TTempDir out;
  std::vector<std::pair<TCase, std::shared_ptr<TShaftResults>>> written;
  struct TModel {
    int n;
    Real x0;
  };
  for (const TModel model : {TModel{50, 0}, TModel{1000, 0}, TModel{10000, 0}, TModel{50, 1000}}) {
    TDiagramFixture f;
    f.Calculated(model.n, model.x0);
    auto results = std::make_shared<TShaftResults>(f.ws.results);
    for (int kind : {1, 2, 4, 11}) {
      for (int plane = 1; plane <= 3; ++plane) {
        if (kind == 11 && plane > 1) continue;
        if (model.x0 != 0 && plane == 2) continue;
        TCase c{kind, plane, model.n, model.x0, ""};
        c.file = out.File("d" + std::to_string(written.size()) + ".dxf");
        f.ui.QueueFile(c.file);
        DrawDiagramPage(f.ws, cdDxf, plane, kind);
        ASSERT_FALSE(f.ws.messages.AbortFlag);
        written.emplace_back(c, results);
      }
    }
  }
  std::vector<std::string> files;
  for (const auto& w : written) files.push_back(w.first.file);
  bool skipped = false;
  const std::map<std::string, TDxfRead> read = ReadBack(files, skipped);
  if (skipped) GTEST_SKIP() << "python3-ezdxf is not installed (tools/install-deps.sh)";
  for (const auto& [c, results] : written) {
    ASSERT_EQ(read.count(c.file), 1u) << c.file;
    CheckPage(c, read.at(c.file), *results);
  }
}

TEST(ResultDiagrams, LogarithmicSafetyAxis) {
  for (const Real maxS : {100.0L, 5.0L, 2.0L, 0.05L}) {
    SCOPED_TRACE(static_cast<double>(maxS));
    TDiagramFixture f;
    f.Calculated(50);
    TShaftResults& r = f.ws.results;
    r.MaxS = maxS;
    for (int i = 0; i <= 50; ++i) r.Station(i).SD = i == 0 ? 0 : 0.05L * std::pow(1.2L, i);
    auto log = f.Record();
    DrawDiagramPage(f.ws, cdScreen, 1, 15);
    const Real top = std::log10(std::max(1.0L, std::min(100.0L, maxS)));
    // Unique labels, each inside the frame's height, 0.1 .. top.
    std::set<std::string> labels;
    for (const TRecordedOp& t : Ops(*log, "TEXT")) {
      Real v = 0;
      const Real width = static_cast<Real>(t.text.size()) * t.numbers[2] * t.numbers[3];
      if (!IsNumber(t.text, v) || t.numbers[0] + width > 15 + 1e-9) continue;
      EXPECT_TRUE(labels.insert(t.text).second) << t.text;
      const Real centre = t.numbers[1] + t.numbers[2] / 2;
      EXPECT_GE(centre, 6 - 1e-9);
      EXPECT_LE(centre, 66 + 1e-9) << t.text;
      const Real mantissa = v / std::pow(10.0L, std::floor(std::log10(v) + 1e-9L));
      const std::set<long long> mantissas = {1, 2, 4, 6, 8};
      EXPECT_EQ(mantissas.count(std::llround(mantissa)), 1u) << t.text;
      EXPECT_LE(std::log10(v), top + 1e-9) << t.text;
    }
    EXPECT_TRUE(labels.count("0.2") && labels.count("1")) << labels.size();
    // The curve is clipped at the frame and every coordinate is finite.
    for (const TRecordedOp& o : *log) {
      for (Real v : o.numbers) EXPECT_TRUE(std::isfinite(v)) << o.op;
    }
    // (Segments within 1 % of the window's height beyond it are drawn as they are.)
    for (const TRecordedOp& l : Ops(*log, "LINE", "25")) {
      EXPECT_LE(std::max(l.numbers[1], l.numbers[3]), 66 + 0.6 + 1e-6);
      EXPECT_GE(std::min(l.numbers[1], l.numbers[3]), 6 - 0.6 - 1e-6);
    }
  }
}

// Every coordinate and every text of a recorded page inside 160 x 120.
void ExpectInsideSheet(const TRecording& log) {
  for (const TRecordedOp& o : log) {
    if (o.op == "LINE") {
      for (int k : {0, 2}) {
        EXPECT_GE(o.numbers[k], -1e-9);
        EXPECT_LE(o.numbers[k], 160 + 1e-9);
        EXPECT_GE(o.numbers[k + 1], -1e-9);
        EXPECT_LE(o.numbers[k + 1], 120 + 1e-9);
      }
    } else if (o.op == "TEXT") {
      const Real width = static_cast<Real>(o.text.size()) * o.numbers[2] * o.numbers[3];
      EXPECT_GE(o.numbers[0], -1e-9) << o.text;
      EXPECT_LE(o.numbers[0] + width, 160 + 1e-9) << o.text;
      EXPECT_GE(o.numbers[1], -1e-9) << o.text;
      EXPECT_LE(o.numbers[1] + o.numbers[2], 120 + 1e-9) << o.text;
    }
  }
}

TEST(ResultDiagrams, PageLayoutsStayOnTheSheet) {
  TDiagramFixture f;
  f.Calculated(200);
  f.ws.model.Settings.StressMode = 3;  // the longest titles
  struct TLayout {
    int plane;
    std::vector<std::array<Real, 2>> frames;  // bottom and top of each frame
  };
  for (const TLayout& l : {TLayout{1, {{6, 66}}}, TLayout{3, {{6, 46}, {62, 94}}},
                           TLayout{4, {{4, 32}, {45, 73}, {85, 113}}}}) {
    for (int kind : {1, 5, 8}) {
      auto log = f.Record();
      if (l.plane == 4) {
        DrawDiagramPageAllPlanes(f.ws, cdScreen, kind);
      } else {
        DrawDiagramPage(f.ws, cdScreen, l.plane, kind);
      }
      SCOPED_TRACE("plane " + std::to_string(l.plane) + " kind " + std::to_string(kind));
      ExpectInsideSheet(*log);
      // The grid closes each frame at its bottom and top, 130 wide from x = 15.
      for (const auto& frame : l.frames) {
        EXPECT_TRUE(HasLine(*log, 15, frame[0], 145, frame[0], "17")) << frame[0];
        EXPECT_TRUE(HasLine(*log, 15, frame[1], 145, frame[1], "17")) << frame[1];
      }
    }
  }
  // The all-plane page of the direction-less kinds falls back to x-y.
  auto log = f.Record();
  DrawDiagramPage(f.ws, cdScreen, 3, 6);
  EXPECT_TRUE(HasLine(*log, 15, 66, 145, 66, "17"));
}

// Above a one-plane diagram: the supports with their reactions and the load
// components of that plane, each above its x position.
TEST(ResultDiagrams, OnePlanePageShowsTheSupportsAndLoadsOfItsPlane) {
  TDiagramFixture f;
  f.Calculated(200);
  TShaftModel& m = f.ws.model;
  m.ShowLoadValues = true;
  m.PointForces.Append({500, 400, 90, "F 3"});  // in the x-z plane only
  m.LineLoads.Append({1, 300, 300, 0, "q 2"});  // no length: one arrow
  const int third = m.PointForces.count;
  for (int plane : {1, 2}) {
    SCOPED_TRACE(plane);
    auto log = f.Record();
    DrawDiagramPage(f.ws, cdScreen, plane, 1);
    ExpectInsideSheet(*log);
    const TShaftResults& r = f.ws.results;
    const Real reactionA = plane == 1 ? r.ReactionXy[1] : r.ReactionXz[1];
    EXPECT_TRUE(HasText(*log, "FrA=" + FormatSig(f.ws.settings, reactionA) + "N"));
    const std::string label = "F" + std::to_string(third) + "=500N";
    EXPECT_EQ(HasText(*log, label), plane == 2);
    // The arrow of the third force has its tip on the row above x = 400.
    const Real x = DiagX(f.ws.cad.diagram, 400);
    bool tip = false;
    for (const TRecordedOp& o : Ops(*log, "SOLID", "17")) {
      tip |= Near(o.numbers[0], x) && Near(o.numbers[1], 100);
    }
    EXPECT_EQ(tip, plane == 2);
    // Six arrows of the long line load, one of the short one, which acts in
    // the x-y plane only.
    EXPECT_EQ(Ops(*log, "SOLID", "18").size(), plane == 1 ? 7u : 6u);
  }
}

TEST(ResultDiagrams, ZeroQuantityGetsTheAxisFromMinusOneAndAHalfToOne) {
  TDiagramFixture f;
  f.Calculated(50);
  for (int i = 0; i <= 50; ++i) f.ws.results.Station(i).Tau = 0;
  auto log = f.Record();
  DrawDiagramPage(f.ws, cdScreen, 1, 6);
  EXPECT_EQ(f.ws.cad.diagram.WyMin, -1.5L);
  EXPECT_EQ(f.ws.cad.diagram.WyMax, 1);
  EXPECT_TRUE(HasText(*log, "-1.5"));
}

TEST(ResultDiagrams, TitlesLabelsAndSlopeInDegrees) {
  TDiagramFixture f;
  f.Calculated(50);
  f.ws.model.Settings.StressMode = 4;
  EXPECT_EQ(DiagramTitle(f.ws, 2, 1, false), "loi du moment de flexion (xy-plan)");
  EXPECT_EQ(DiagramTitle(f.ws, 8, 2, true),
            "            contrainte de comparaison (3.Hyp.) DIN 743 (xz-plan)");
  EXPECT_EQ(DiagramYLabel(f.ws, 2), "M [Nm]");
  // Slope: the curve's values are degrees, as its axis.
  auto log = f.Record();
  DrawDiagramPage(f.ws, cdScreen, 1, 4);
  const TDiagramMapping& m = f.ws.cad.diagram;
  const TStationResult& st = f.ws.results.Station(10);
  // The window holds stored units (radians): the mapped point lies where
  // the value in degrees lies on the axis.
  EXPECT_NEAR(
      DiagY(m, st.SlopeXy),
      6 + (st.SlopeXy * 180 / kPi - m.WyMin * 180 / kPi) / ((m.WyMax - m.WyMin) * 180 / kPi) * 60,
      1e-9);
  EXPECT_TRUE(HasText(*log, "phi [" + Oem("°") + "]") || HasText(*log, "phi [deg]"));
}

TEST(ResultDiagrams, CadSequenceProposesOneNamePerPageAndAsksBeforeOverwriting) {
  TDiagramFixture f;
  f.Calculated(50);
  f.ws.shell.currentFileName = "welle";
  f.ws.shell.fileDirectory = f.dir.Dir();
  // Moment (2): DXF in x-y, then "retourner"; then the next kind (3) is
  // offered, cancelled.
  f.ui.QueueChoice(2);  // diagram
  f.ui.QueueChoice(1);  // plane x-y
  f.ui.QueueChoice(1);  // device DXF
  f.ui.QueueFile(f.dir.File("welle_M_xy.dxf"));
  f.ui.QueueChoice(2);                           // plane x-z
  f.ui.QueueChoice(1);                           // DXF
  f.ui.QueueFile(f.dir.File("welle_M_xy.dxf"));  // the same file again
  f.ui.QueueAnswer(TAnswer::No);                 // not overwritten
  ChooseResultDiagrams(f.ws);
  ASSERT_GE(f.ui.fileRequests.size(), 2u);
  EXPECT_EQ(f.ui.fileRequests[0].fileName, "welle_M_xy");
  EXPECT_EQ(f.ui.fileRequests[1].fileName, "welle_M_xz");
  EXPECT_TRUE(FileExists(f.dir.File("welle_M_xy.dxf")));
  EXPECT_EQ(DiagramFileSuffix(15, 1), "_SD");
  EXPECT_EQ(DiagramFileSuffix(1, 4), "_Q_all");
}

TEST(ResultDiagrams, FatalCalculationDrawsNothing) {
  TDiagramFixture f;
  f.Calculated(50);
  f.ws.messages.FatalFlag = true;
  auto log = f.Record();
  EXPECT_FALSE(DrawResultDiagramDirect(f.ws, 2, 1));
  EXPECT_TRUE(log->empty());
}

TEST(FrequencyResponse, CurveAxisAndMissingResonance) {
  TDiagramFixture f;
  f.Calculated(50);
  f.ws.model.Drive.Speed = 20;
  f.ws.model.Settings.Damping = 0;
  const TFrequencyCurve c = FrequencyCurve(f.ws, 20);  // resonance at the shaft speed
  ASSERT_EQ(c.n.size(), 1001u);
  EXPECT_NEAR(c.nMax, 60 * 40, 1e-9);
  EXPECT_TRUE(std::isfinite(c.yTop));
  EXPECT_LT(c.yTop, 1e6);
  EXPECT_TRUE(FrequencyCurve(f.ws, 0).n.empty());

  // f0 = 0: a message, no drawing.
  f.ws.results.FKull = 0;
  f.ws.model.Settings.Dunkerley = false;
  auto log = f.Record();
  DrawFrequencyResponse(f.ws, cdScreen);
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(f.ui.Boxes(TBoxKind::Error).size(), 1u);

  f.ws.results.FKull = 25;
  f.ws.messages.AbortFlag = false;  // as every command starts
  DrawFrequencyResponse(f.ws, cdScreen);
  ASSERT_FALSE(log->empty());
  ExpectInsideSheet(*log);
  EXPECT_TRUE(HasText(*log, "f0 = 1500/min"));
}

}  // namespace
}  // namespace zod9::test

namespace zod9::test {
namespace {

TEST(DiagramLimits, ProposedUntilTypedBadLimitsRefusedSafetiesTypedAsValues) {
  TCadFixture f;
  f.ws.settings.EnterDiagramLimits = true;
  f.Open(cdDxf, "limits.dxf");
  DiagSetFrameSize(f.ws, 130, 60);
  f.ui.QueueDiagramLimits(std::nullopt);
  DrawDiagramAxes(f.ws, "x", "y", "t", 0, 0, 100, 10, 2);
  ASSERT_EQ(f.ui.diagramLimitRequests.size(), 1u);
  EXPECT_EQ(f.ui.diagramLimitRequests[0].limits, f.ui.diagramLimitRequests[0].automatic);

  // xmin = xmax is refused: the automatic window stays.
  f.ui.QueueDiagramLimits(std::array<long double, 4>{0, 5, 0, 10});
  DrawDiagramAxes(f.ws, "x", "y", "t", 0, 0, 100, 10, 2);
  EXPECT_EQ(f.ws.cad.diagram.WxMax, 100);
  EXPECT_FALSE(f.ws.messages.AbortFlag);

  f.ui.QueueDiagramLimits(std::array<long double, 4>{0, 0, 50, 1});
  DrawDiagramAxes(f.ws, "x", "y", "t", 0, 0, 100, 10, 2);
  f.ui.QueueDiagramLimits(std::nullopt);
  DrawDiagramAxes(f.ws, "x", "y", "t", 0, 0, 100, 10, 2);
  EXPECT_EQ(f.ui.diagramLimitRequests.back().limits, (std::array<long double, 4>{0, 0, 50, 1}));

  // On the logarithmic safety axis the limits are safeties, not logarithms.
  f.ws.cad.diagram.LogMode = 2;
  f.ui.QueueDiagramLimits(std::array<long double, 4>{0, 0.5L, 100, 20});
  DrawDiagramAxes(f.ws, "x", "SA", "t", 0, 0.11L, 100, 100, 2);
  const Ui::TDiagramLimitsRequest& asked = f.ui.diagramLimitRequests.back();
  EXPECT_NEAR(asked.automatic[1], 0.1L, 1e-12);
  EXPECT_NEAR(asked.automatic[3], 100, 1e-9);
  EXPECT_TRUE(asked.positiveY);
  EXPECT_LE(f.ws.cad.diagram.WyMin, std::log10(0.5L));
  EXPECT_GE(f.ws.cad.diagram.WyMax, std::log10(20.0L));
  EXPECT_LT(f.ws.cad.diagram.WyMax, 1.5L);
  f.ws.cad.diagram.LogMode = 0;
}

}  // namespace
}  // namespace zod9::test
