/*
 * Maps a world window onto a rectangular frame on the sheet and draws diagrams through the drawing
 * primitives. All of its state lives in the drawing state's diagram mapping: DiagSetFrameSize and
 * DiagSetOrigin place the frame, DiagSetWindow or DrawDiagramAxes set the world window, and the
 * Diag drawing calls map through whatever frame and window are set at that moment. DiagMoveTo and
 * DiagLineTo chain through the stored last point, and DiagClippedLine takes world values, applies
 * the logarithm on a logarithmic axis and cuts the segment at the window. DrawDiagramAxes derives
 * rounded axis scales from the data range, may let the user replace them, and then draws axes,
 * ticks, labels and grid.
 */
#include "cad/DiagramFrame.h"

#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "base/NumericHelpers.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

// Bound on ticks and grid lines of one axis: a degenerate step cannot hang
// the drawing.
constexpr int kMaxTicks = 1000;

// Integer part, less 1 for negative values (so F(-2) = -3).
Real F(Real v) {
  const Real i = std::trunc(v);
  return v < 0 ? i - 1 : i;
}

// Log modes 2 and 3 take the logarithm of y, modes 3 and 4 of x; mode 0 and any other value are
// linear.
bool LogY(int mode) {
  return mode == 2 || mode == 3;
}
bool LogX(int mode) {
  return mode == 3 || mode == 4;
}

// The ticks lo, lo + step, ... up to hi (hi included).
int TickCount(const TAxisScale& s) {
  // A non-positive or NaN step, or an infinite range, yields the single tick lo. The 1e-5 absorbs
  // rounding: range 60 and step 10 with a quotient of 5.9999999 still give n = 6, so 7 ticks; the
  // clamp allows at most 1001.
  if (!(s.step > 0) || !std::isfinite(s.hi - s.lo)) return 1;
  const Real n = std::floor((s.hi - s.lo) / s.step + 1e-5L);
  return static_cast<int>(std::clamp(n, 0.0L, static_cast<Real>(kMaxTicks))) + 1;
}

// WxRange and WyRange are cached, so every change of the window limits must end here; the margins,
// tick offsets and grid tolerance read them.
void Recompute(TDiagramMapping& m) {
  m.WxRange = m.WxMax - m.WxMin;
  m.WyRange = m.WyMax - m.WyMin;
}

// Open bounds widened on each side by margin times the range: with margin 0.01 and a y window of 0
// to 100, y = 100.5 still counts as inside.
bool Inside(const TDiagramMapping& m, Real x, Real y, Real margin) {
  const Real mx = margin * m.WxRange;
  const Real my = margin * m.WyRange;
  return x > m.WxMin - mx && x < m.WxMax + mx && y > m.WyMin - my && y < m.WyMax + my;
}

bool InsideClosed(const TDiagramMapping& m, Real x, Real y) {
  return x >= m.WxMin && x <= m.WxMax && y >= m.WyMin && y <= m.WyMax;
}

// Where the segment from the inside point p to the outside point q leaves
// the window: the first border crossed in the order right, bottom, left, top.
void ClipToBorder(const TDiagramMapping& m, Real px, Real py, Real& qx, Real& qy) {
  // Only q is moved, onto the crossing found by the parameter t along p to q; a border counts only
  // for t in [0, 1] and a crossing within the other axis's range. The test order decides only for
  // a segment leaving through a corner, and if no test hits, q stays as it was.
  const Real dx = qx - px;
  const Real dy = qy - py;
  auto onVertical = [&](Real bx) {
    if (dx == 0) return false;
    const Real t = (bx - px) / dx;
    const Real y = py + t * dy;
    if (t < 0 || t > 1 || y < m.WyMin || y > m.WyMax) return false;
    qx = bx;
    qy = y;
    return true;
  };
  auto onHorizontal = [&](Real by) {
    if (dy == 0) return false;
    const Real t = (by - py) / dy;
    const Real x = px + t * dx;
    if (t < 0 || t > 1 || x < m.WxMin || x > m.WxMax) return false;
    qx = x;
    qy = by;
    return true;
  };
  if (onVertical(m.WxMax)) return;
  if (onHorizontal(m.WyMin)) return;
  if (onVertical(m.WxMin)) return;
  onHorizontal(m.WyMax);
}

std::string TickText(const TCadTarget& tg, Real v) {
  return FormatSigOrEng(tg.settings, v);
}

}  // namespace

// Non-finite values are refused first; the negated comparisons also refuse an equal minimum and
// maximum. The y minimum must be positive on a logarithmic axis because the caller takes its
// logarithm.
bool DiagramLimitsValid(const std::array<Real, 4>& l, bool logY) {
  for (Real v : l) {
    if (!std::isfinite(v)) return false;
  }
  if (!(l[0] < l[2]) || !(l[1] < l[3])) return false;
  return !logY || l[1] > 0;
}

TAxisScale NiceAxisScale(Real a, Real b, int n) {
  // Non-finite ends become 0 and are then widened like equal ends below; the trace then gives lo =
  // -1.5, hi = 1 with step 0.5.
  if (!std::isfinite(a) || !std::isfinite(b)) a = b = 0;
  if (n < 1) n = 1;
  if (std::fabs(b - a) < 1e-5L) {
    a -= 1;
    b += 1;
  }
  // The shrink keeps an exact multiple from gaining a step: a = 0, b = 37, n = 6 gives d = 6.1666,
  // e = 0, m = 6.17, so step 5, hi = (F(7.4) + 1) * 5 = 40, lo = 0; and b = 40 also gives hi = 40,
  // not 45.
  b -= (b - a) * 1e-5L;
  const Real d = (b - a) / n;
  // e is the decade of d: d = 0.033 gives e = F(-1.48) = -2, m = 3.3, factor 5 and a step of 0.05.
  const Real e = d == 0 ? 0 : F(std::log10(std::fabs(d)));
  const Real m = d / std::pow(10.0L, e);
  Real factor = 10;
  if (m < 1.5L) {
    factor = 1;
  } else if (m < 3) {
    factor = 2;
  } else if (m < 8) {
    factor = 5;
  }
  TAxisScale s;
  s.step = factor * std::pow(10.0L, e);
  s.hi = (F(b / s.step) + 1) * s.step;
  // Through F an exact negative multiple goes one step further down: a = -5 with step 5 gives lo =
  // -10.
  s.lo = F(a / s.step) * s.step;
  return s;
}

// A t within 1e-5 of an integer is a decade and stays. Otherwise the fractional digits of |t|
// become a mantissa of the decade trunc(t + 1): t = 1.4 gives log10(0.4 * 100) = log10(40), and t
// = -0.2 gives log10(0.2).
Real LogTickPosition(Real t) {
  if (std::fabs(t - std::trunc(t)) < 1e-5L) return t;
  const Real whole = std::trunc(t + 1);
  Real fraction = std::fabs(t) - std::trunc(std::fabs(t));
  return std::log10(fraction * std::pow(10.0L, whole));
}

// Linear map from window to frame: window x 0 to 40 on a frame 160 wide at OriginX 20 puts x = 10
// at 20 + 10 / 40 * 160 = 60. A zero-width window maps everything to the origin instead of
// dividing by zero.
Real DiagX(const TDiagramMapping& m, Real x) {
  const Real range = m.WxMax - m.WxMin;
  if (range == 0) return m.OriginX;
  return (x - m.WxMin) / range * m.FrameWidth + m.OriginX;
}

Real DiagY(const TDiagramMapping& m, Real y) {
  const Real range = m.WyMax - m.WyMin;
  if (range == 0) return m.OriginY;
  return (y - m.WyMin) / range * m.FrameHeight + m.OriginY;
}

// A length, not a position: scaled by the y ratio only, without origin or window minimum;
// DiagCircle takes its radius from it, so circles follow the y scale.
Real DiagDY(const TDiagramMapping& m, Real d) {
  const Real range = m.WyMax - m.WyMin;
  if (range == 0) return 0;
  return d / range * m.FrameHeight;
}

void DiagSetFrameSize(const TCadTarget& tg, Real width, Real height) {
  tg.cad.diagram.FrameWidth = width;
  tg.cad.diagram.FrameHeight = height;
}

void DiagSetOrigin(const TCadTarget& tg, Real x, Real y) {
  tg.cad.diagram.OriginX = x;
  tg.cad.diagram.OriginY = y;
}

void DiagSetWindow(const TCadTarget& tg, Real xmin, Real ymin, Real xmax, Real ymax) {
  TDiagramMapping& m = tg.cad.diagram;
  m.WxMin = xmin;
  m.WyMin = ymin;
  m.WxMax = xmax;
  m.WyMax = ymax;
  Recompute(m);
}

// Divides the window, and XStep with x, by the factors: fx = 2 turns x 0 to 40 into 0 to 20. A
// zero factor leaves that axis as it is; LastX, LastY and the typed limits are not rescaled.
void DiagScaleWindow(const TCadTarget& tg, Real fx, Real fy) {
  TDiagramMapping& m = tg.cad.diagram;
  if (fx != 0) {
    m.WxMin /= fx;
    m.WxMax /= fx;
    m.XStep /= fx;
  }
  if (fy != 0) {
    m.WyMin /= fy;
    m.WyMax /= fy;
  }
  Recompute(m);
}

// Moves the pen without logarithm or clipping and records the world point the next DiagLineTo
// starts from.
void DiagMoveTo(const TCadTarget& tg, Real x, Real y) {
  TDiagramMapping& m = tg.cad.diagram;
  CadMoveTo(tg, DiagX(m, x), DiagY(m, y));
  m.LastX = x;
  m.LastY = y;
}

// The last point is kept in world values, so DiagClippedLine takes the logarithm of both ends
// afresh.
void DiagLineTo(const TCadTarget& tg, Real x, Real y) {
  TDiagramMapping& m = tg.cad.diagram;
  DiagClippedLine(tg, m.LastX, m.LastY, x, y);
  m.LastX = x;
  m.LastY = y;
}

void DiagLineToUnclipped(const TCadTarget& tg, Real x, Real y) {
  TDiagramMapping& m = tg.cad.diagram;
  CadLineTo(tg, DiagX(m, x), DiagY(m, y));
  m.LastX = x;
  m.LastY = y;
}

void DiagClippedLine(const TCadTarget& tg, Real x1, Real y1, Real x2, Real y2) {
  const TDiagramMapping& m = tg.cad.diagram;
  if (LogY(m.LogMode)) {
    y1 = Log10(y1);
    y2 = Log10(y2);
  }
  if (LogX(m.LogMode)) {
    x1 = Log10(x1);
    x2 = Log10(x2);
  }
  // Segments with both ends inside the window widened by 1 % per side are drawn whole; only the
  // others are tested against the closed window and cut there. With a y window of 0 to 100, a
  // segment from 50 to 150 ends at 100, one from 50 to 100.5 is drawn as given.
  if (!(Inside(m, x1, y1, 0.01L) && Inside(m, x2, y2, 0.01L))) {
    const bool in1 = InsideClosed(m, x1, y1);
    const bool in2 = InsideClosed(m, x2, y2);
    if (in1 == in2) return;  // both outside: not drawn even if the segment crosses
    if (in1) {
      ClipToBorder(m, x1, y1, x2, y2);
    } else {
      ClipToBorder(m, x2, y2, x1, y1);
    }
  }
  CadLine(tg, DiagX(m, x1), DiagY(m, y1), DiagX(m, x2), DiagY(m, y2));
}

// No logarithm and no clipping: used for axes, ticks and grid, whose values are already window
// coordinates.
void DiagLine(const TCadTarget& tg, Real x1, Real y1, Real x2, Real y2) {
  const TDiagramMapping& m = tg.cad.diagram;
  CadLine(tg, DiagX(m, x1), DiagY(m, y1), DiagX(m, x2), DiagY(m, y2));
}

void DiagCircle(const TCadTarget& tg, Real x, Real y, Real r) {
  const TDiagramMapping& m = tg.cad.diagram;
  if (LogY(m.LogMode)) y = Log10(y);
  if (LogX(m.LogMode)) x = Log10(x);
  CadCircle(tg, DiagX(m, x), DiagY(m, y), DiagDY(m, r));
}

void DiagText(const TCadTarget& tg, const std::string& text, Real x, Real y) {
  const TDiagramMapping& m = tg.cad.diagram;
  CadText(tg, text, DiagX(m, x), DiagY(m, y));
}

void DiagTextStyle(const TCadTarget& tg, int font, Real angle, Real height, Real width) {
  const TDiagramMapping& m = tg.cad.diagram;
  // Text sizes are relative to the frame: f is the larger of 1 % of its height and 0.625 % of its
  // width, so a 240 by 100 frame gives f = 1.5 and height 3.5 becomes 5.25.
  const Real f = std::max(0.01L * m.FrameHeight, 0.00625L * m.FrameWidth);
  CadSetTextStyle(tg, font, angle, height * f, width * f);
}

void DiagArrowHead(const TCadTarget& tg, int kind, Real x, Real y, Real s) {
  // b is half the base width, so the head is s long and s / 4 wide; the fourth corner repeats the
  // tip, making the solid a triangle.
  const Real b = s / 8;
  switch (kind) {
    case 0:
    case 1:
      CadSolid(tg, x, y, x - s, y + b, x - s, y - b, x, y);
      break;
    case 2:
      CadSolid(tg, x, y, x - b, y - s, x + b, y - s, x, y);
      break;
    case 3:
      CadSolid(tg, x, y, x + s, y + b, x + s, y - b, x, y);
      break;
    case 4:
      CadSolid(tg, x, y, x - b, y + s, x + b, y + s, x, y);
      break;
    default:
      break;
  }
}

void DrawDiagramAxes(const TCadTarget& tg, const std::string& xLabel, const std::string& yLabel,
                     const std::string& title, Real xmin, Real ymin, Real xmax, Real ymax,
                     int labelMode) {
  TCadState& cad = tg.cad;
  TDiagramMapping& m = cad.diagram;
  cad.SheetKind = 1;

  CadSetLayer(tg, 4);
  DiagTextStyle(tg, 2, 0, 3.5L, 2.5L);
  // The title is centred over the frame by its length; a title too long
  // for the frame is drawn narrower so that it stays on the sheet.
  const Real titleRoom = m.FrameWidth + 10;
  // Reckoned from the current text height and width factor: a 60-character title at height 3.5 and
  // factor 1 takes 210, more than the 170 of room beside a frame 160 wide.
  Real titleWidth = Real(title.size()) * cad.TextHeight * cad.TextWidthFactor;
  if (titleWidth > titleRoom && tg.settings.CadTextWidthFactor > 0) {
    CadSetTextStyle(tg, 2, 0, cad.TextHeight,
                    titleRoom / Real(title.size()) / tg.settings.CadTextWidthFactor);
    titleWidth = titleRoom;
  }
  // The max keeps a long title from starting left of the frame's origin.
  CadText(tg, title, std::max(m.OriginX, m.OriginX + m.FrameWidth / 2 - titleWidth / 2),
          m.OriginY + m.FrameHeight + 3);
  CadSetLayer(tg, 17);

  const bool logX = LogX(m.LogMode);
  const bool logY = LogY(m.LogMode);
  // Logarithmic axes are scaled in decades; the logarithmic y axis gets 12 intervals instead of 6.
  TAxisScale xs = logX ? NiceAxisScale(Log10(xmin), Log10(xmax), 6) : NiceAxisScale(xmin, xmax, 6);
  TAxisScale ys = logY ? NiceAxisScale(Log10(ymin), Log10(ymax), 12) : NiceAxisScale(ymin, ymax, 6);

  // The dialog is offered only when DrawingKind differs from cdScreen, the setting asks for it and
  // the command line holds fewer than two entries.
  if (cad.DrawingKind != cdScreen && tg.settings.EnterDiagramLimits &&
      tg.io.messages.commandLine.size() < 2) {
    // On a logarithmic axis the limits shown and typed are values, not
    // their logarithms.
    auto shownY = [logY](Real v) { return logY ? std::pow(10.0L, v) : v; };
    Ui::TDiagramLimitsRequest request;
    request.caption = Cp850ToUtf8(title);
    request.xLabel = Cp850ToUtf8(xLabel);
    request.yLabel = Cp850ToUtf8(yLabel);
    request.automatic = {logX ? std::pow(10.0L, xs.lo) : xs.lo, shownY(ys.lo),
                         logX ? std::pow(10.0L, xs.hi) : xs.hi, shownY(ys.hi)};
    // Until the user types limits, the dialog proposes this diagram's own.
    const TDiagramLimits& l = m.DiagramLimits;
    request.limits =
        m.LimitsTyped ? std::array<Real, 4>{l.xmin, l.ymin, l.xmax, l.ymax} : request.automatic;
    request.helpNumber = help::DiagramLimits;
    request.positiveY = logY;
    const auto answer = tg.io.ui.EditDiagramLimits(request);
    // Typed limits pass through NiceAxisScale too, so they are rounded outward: typed x 0 to 37
    // becomes 0 to 40. The x scale takes the typed values directly, the y scale their logarithm
    // when logarithmic.
    if (answer && DiagramLimitsValid(*answer, logY)) {
      m.DiagramLimits = {(*answer)[0], (*answer)[1], (*answer)[2], (*answer)[3]};
      m.LimitsTyped = true;
      xs = NiceAxisScale(m.DiagramLimits.xmin, m.DiagramLimits.xmax, 6);
      ys = logY ? NiceAxisScale(Log10(m.DiagramLimits.ymin), Log10(m.DiagramLimits.ymax), 12)
                : NiceAxisScale(m.DiagramLimits.ymin, m.DiagramLimits.ymax, 6);
    } else {
      tg.io.messages.AbortFlag = false;  // a cancelled dialog keeps the automatic scale
    }
  }

  DiagSetWindow(tg, xs.lo, ys.lo, xs.hi, ys.hi);
  m.XStep = xs.step;

  // The x axis line is drawn only when y = 0 lies in the window; it runs 5 % of the range past the
  // last tick to an arrow 4 % of the frame width long.
  if (ys.lo <= 0 && 0 <= ys.hi) {
    const Real end = xs.hi + 0.05L * m.WxRange;
    DiagLine(tg, xs.lo, 0, end, 0);
    DiagArrowHead(tg, 1, DiagX(m, end), DiagY(m, 0), 0.04L * m.FrameWidth);
  }

  // Tick texts are placed from the window's range, centred under their
  // x ticks and ending left of their y ticks, wherever the axis starts.
  DiagTextStyle(tg, 2, 0, 2.3L, 1.9L);
  CadSetTextAlign(tg, 1, 0);
  const int xTicks = TickCount(xs);
  // Tick marks hang 1 % of the y range below the window with labels 7 % below, or 10 % on a
  // logarithmic x axis, where each tick goes through LogTickPosition and the label shows 10 to
  // that position.
  for (int k = 0; k < xTicks; ++k) {
    const Real t = xs.lo + k * xs.step;
    if (logX) {
      const Real p = LogTickPosition(t);
      DiagLine(tg, p, ys.lo, p, ys.lo - 0.01L * m.WyRange);
      DiagText(tg, TickText(tg, std::pow(10.0L, p)), p, ys.lo - 0.1L * m.WyRange);
    } else {
      DiagLine(tg, t, ys.lo, t, ys.lo - 0.01L * m.WyRange);
      DiagText(tg, TickText(tg, t), t, ys.lo - 0.07L * m.WyRange);
    }
  }
  CadSetTextAlign(tg, 0, 0);

  // Label modes 0 and 1 put the x label beyond the axis end at the tick labels' height, mode 2
  // just above the axis near its end; any other mode draws none.
  if (labelMode == 0 || labelMode == 1) {
    DiagText(tg, xLabel, xs.hi + 0.06L * m.WxRange, ys.lo - 0.07L * m.WyRange);
  } else if (labelMode == 2) {
    DiagText(tg, xLabel, xs.hi + 0.01L * m.WxRange, ys.lo + 0.03L * m.WyRange);
  }

  if (xs.lo <= 0 && 0 <= xs.hi) {
    const Real end = ys.hi + 0.05L * m.WyRange;
    DiagLine(tg, 0, ys.lo, 0, end);
    DiagArrowHead(tg, 2, DiagX(m, 0), DiagY(m, end), 0.04L * m.FrameHeight);
  }

  DiagTextStyle(tg, 2, 0, 2.3L, 1.9L);
  CadSetTextAlign(tg, 2, 1);
  std::vector<Real> yPositions;
  if (logY) {
    // Ticks at 1, 2, 4, 6 and 8 times the powers of ten inside the window.
    constexpr Real kMantissas[] = {1, 2, 4, 6, 8};
    // The tolerance keeps ticks that miss the window ends only by rounding; it scales with the
    // range but is at least 1e-9.
    const Real eps = 1e-9L * std::max<Real>(1, std::fabs(m.WyRange));
    // The decades are clamped to plus or minus 400 so the int conversion and the loop stay
    // bounded; a window of 0 to 2 yields 11 positions, five each for decades 0 and 1 and only
    // mantissa 1 of decade 2.
    const int lowest = static_cast<int>(std::clamp(std::floor(ys.lo), -400.0L, 400.0L));
    const int highest = static_cast<int>(std::clamp(std::ceil(ys.hi), -400.0L, 400.0L));
    for (int e = lowest; e <= highest && static_cast<int>(yPositions.size()) < kMaxTicks; ++e) {
      for (Real mantissa : kMantissas) {
        const Real p = std::log10(mantissa) + e;
        if (p >= ys.lo - eps && p <= ys.hi + eps) yPositions.push_back(p);
      }
    }
  } else {
    const int yTicks = TickCount(ys);
    for (int k = 0; k < yTicks; ++k) yPositions.push_back(ys.lo + k * ys.step);
  }
  // Y ticks point left 1 % of the x range, and their labels end 1.5 % left of the axis, showing 10
  // to the position on a logarithmic axis.
  const Real tickEnd = xs.lo - 0.01L * m.WxRange;
  for (Real p : yPositions) {
    DiagLine(tg, xs.lo, p, tickEnd, p);
    DiagText(tg, TickText(tg, logY ? std::pow(10.0L, p) : p), xs.lo - 0.015L * m.WxRange, p);
  }
  CadSetTextAlign(tg, 0, 0);
  DiagText(tg, yLabel, xs.lo - 0.1L * m.WxRange, ys.hi + 0.07L * m.WyRange);

  // The grid's x lines follow the data range; lines outside the window
  // (user limits) are left out and horizontal lines kept inside it.
  CadSetLayer(tg, 17);
  CadSetScreenLineStyle(tg, 1);
  // The grid is scaled from the data range, not the window: with data 0 to 37 and a typed window
  // of 10 to 30, vertical lines fall at 10, 15, ... 30 and the others fail the relative tolerance
  // test.
  const TAxisScale grid =
      logX ? NiceAxisScale(Log10(xmin), Log10(xmax), 60) : NiceAxisScale(xmin, xmax, 6);
  const int gridLines = TickCount(grid);
  constexpr Real kEps = 1e-9L;
  for (int k = 0; k < gridLines; ++k) {
    const Real x = grid.lo + k * grid.step;
    if (x < m.WxMin - kEps * std::fabs(m.WxRange) || x > m.WxMax + kEps * std::fabs(m.WxRange)) {
      continue;
    }
    DiagLine(tg, x, ys.lo, x, ys.hi);
  }
  // Horizontal lines span only where grid and window overlap, 10 to 30 in that example; without
  // overlap none are drawn.
  const Real gx1 = std::max(grid.lo, m.WxMin);
  const Real gx2 = std::min(grid.hi, m.WxMax);
  if (gx1 < gx2) {
    for (Real p : yPositions) DiagLine(tg, gx1, p, gx2, p);
  }
}

}  // namespace zod9
