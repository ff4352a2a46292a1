#include "messages/PlotFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/MathConstants.h"
#include "base/Translation.h"

namespace zod9 {

namespace {
constexpr int kMaxLabel = 255;
constexpr char kEtx = 3;
// Plotter coordinates beyond this are held here: a drawing of 25 km is
// no help image, and the arithmetic stays finite.
constexpr Real kMaxPlotUnits = 1e9L;

bool Skippable(char c) {
  return c == ' ' || c == '\r' || c == '\n';
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

Real HeldCoordinate(Real v) {
  if (!std::isfinite(v)) return 0;
  return std::clamp(v, -kMaxPlotUnits, kMaxPlotUnits);
}

// The signed value of a decoded number: even values are positive.
Real SignedPlotValue(long long v) {
  return (v % 2 == 0) ? static_cast<Real>(v / 2) : -static_cast<Real>((v - 1) / 2);
}

class TPlotReader {
 public:
  TPlotReader(std::string_view data, TPlotCanvas& canvas) : s_(data), canvas_(canvas) {}

  void Run() {
    for (;;) {
      char c1 = 0;
      if (!Next(c1)) return;
      if (c1 == ';' && !Next(c1)) return;
      if (c1 == ';') continue;
      char c2 = 0;
      if (!Next(c2)) return;
      if (c2 == ';') continue;  // a lone letter
      Command(Upper(c1), Upper(c2));
    }
  }

 private:
  // The next character that is not a blank or a line end.
  bool Next(char& c) {
    while (pos_ < s_.size()) {
      c = s_[pos_++];
      if (!Skippable(c)) return true;
    }
    return false;
  }

  bool PeekEnd() {
    size_t p = pos_;
    while (p < s_.size() && Skippable(s_[p])) ++p;
    if (p >= s_.size()) {
      pos_ = p;
      return true;
    }
    if (s_[p] == ';') {
      pos_ = p + 1;
      return true;
    }
    return false;
  }

  // One parameter up to "," or ";"; ended is set by ";" or the end of data.
  std::string Parameter(bool& ended, bool coordinate) {
    std::string text;
    char c = 0;
    ended = true;
    while (Next(c)) {
      if (c == ',') {
        ended = false;
        break;
      }
      if (c == ';') break;
      if (coordinate && (Upper(c) == 'P' || Upper(c) == 'A')) continue;
      if (text.size() < 64) text += c;
    }
    return text;
  }

  Real Number(bool& ended, bool coordinate = false) {
    return HeldCoordinate(ParseReal(Parameter(ended, coordinate)));
  }

  void SkipCommand() {
    char c = 0;
    while (Next(c))
      if (c == ';') return;
  }

  void MoveOrDraw(Real x, Real y, bool draw) {
    if (draw && defined_) canvas_.Line(x_, y_, x, y);
    x_ = x;
    y_ = y;
    defined_ = true;
  }

  void Pairs() {
    if (PeekEnd()) return;
    bool ended = false;
    while (!ended) {
      const Real x = Number(ended, true);
      if (ended) return;  // a coordinate without its partner is dropped
      const Real y = Number(ended, true);
      MoveOrDraw(x * kPlotUnitMm, y * kPlotUnitMm, penDown_);
    }
  }

  void Command(char a, char b) {
    bool ended = false;
    const auto rest = [&] {
      if (!ended) SkipCommand();
    };
    if (a == 'P' && b == 'U') {
      penDown_ = false;
      Pairs();
    } else if (a == 'P' && b == 'D') {
      penDown_ = true;
      Pairs();
    } else if (a == 'P' && b == 'A') {
      Pairs();
    } else if (a == 'S' && b == 'P') {
      const std::string text = Parameter(ended, false);
      const Real pen = text.empty() ? 1 : HeldCoordinate(ParseReal(text));
      canvas_.SetColor(PlotPenColour(static_cast<long long>(pen)));
      rest();
    } else if (a == 'C' && b == 'I') {
      const Real r = std::fabs(Number(ended)) * kPlotUnitMm;
      if (defined_) canvas_.Circle(x_, y_, r);
      rest();
    } else if (a == 'S' && b == 'I') {
      const Real w = Number(ended);
      const Real h = ended ? 0 : Number(ended);
      charWidth_ = w * 10;
      charHeight_ = h * 10;
      rest();
    } else if (a == 'D' && b == 'I') {
      const Real run = Number(ended);
      const Real rise = ended ? 0 : Number(ended);
      angle_ = (run == 0 && rise == 0) ? 0 : std::atan2(rise, run) * 180 / kPi;
      rest();
    } else if (a == 'C' && b == 'S') {
      charSet_ = static_cast<int>(Number(ended));
      rest();
    } else if (a == 'L' && b == 'B') {
      Label();
    } else if (a == 'A' && b == 'A') {
      ArcAbsolute();
    } else if (a == 'P' && b == 'E') {
      Encoded();
    } else {
      SkipCommand();
    }
  }

  void Label() {
    std::string text;
    while (pos_ < s_.size()) {
      const char c = s_[pos_++];
      if (c == kEtx) break;
      if (charSet_ == 3 && c == '}' && !text.empty()) {
        static constexpr std::array<std::pair<char, unsigned char>, 6> kUmlauts = {
            {{'A', 142}, {'O', 153}, {'U', 154}, {'a', 132}, {'o', 148}, {'u', 129}}};
        const auto umlaut = std::find_if(kUmlauts.begin(), kUmlauts.end(),
                                         [&](const auto& u) { return u.first == text.back(); });
        if (umlaut != kUmlauts.end()) {
          text.back() = static_cast<char>(umlaut->second);
          continue;
        }
      }
      if (text.size() < kMaxLabel) text += c;
    }
    if (!defined_) return;
    // The label in the language of the texts. A translation longer than the
    // label is drawn narrower: it keeps the room the image gives the label.
    const std::string shown = TrCp850("help", text);
    Real width = charWidth_;
    if (shown.size() > text.size())
      width = charWidth_ * static_cast<Real>(text.size()) / static_cast<Real>(shown.size());
    canvas_.SetTextStyle(2, width, charHeight_, angle_);
    canvas_.Text(x_, y_, shown);
  }

  // The pen ends at the end of the arc, as a plotter leaves it.
  void ArcAbsolute() {
    bool ended = false;
    const Real cx = Number(ended, true) * kPlotUnitMm;
    const Real cy = ended ? 0 : Number(ended, true) * kPlotUnitMm;
    const Real sweep = ended ? 0 : std::clamp(Number(ended), Real(-360), Real(360));
    if (!ended) SkipCommand();
    if (!defined_) return;
    const Real r = std::hypot(x_ - cx, y_ - cy);
    const Real start = (r == 0) ? 0 : std::atan2(y_ - cy, x_ - cx) * 180 / kPi;
    const Real end = start + sweep;
    if (penDown_ && r > 0 && sweep != 0)
      canvas_.Arc(cx, cy, r, std::min(start, end), std::max(start, end));
    x_ = cx + r * std::cos(end * kPi / 180);
    y_ = cy + r * std::sin(end * kPi / 180);
  }

  void Encoded() {
    bool base32 = false;
    bool nextUp = false;
    bool nextAbsolute = false;
    while (pos_ < s_.size()) {
      const int c = static_cast<unsigned char>(s_[pos_]);
      if (c == ';') {
        ++pos_;
        return;
      }
      if (c < 63 || c == 255) {
        ++pos_;
        if (c == '7') {
          base32 = true;
        } else if (c == '<') {
          nextUp = true;
        } else if (c == '=') {
          nextAbsolute = true;
        } else if (c == '>') {
          if (pos_ < s_.size()) ++pos_;
        } else if (c == ':') {
          long long pen = 0;
          if (!DecodePlotNumber(s_, pos_, base32, pen)) return;
          canvas_.SetColor(PlotPenColour(static_cast<long long>(SignedPlotValue(pen))));
        }
        continue;
      }
      long long vx = 0;
      long long vy = 0;
      if (!DecodePlotNumber(s_, pos_, base32, vx) || !DecodePlotNumber(s_, pos_, base32, vy))
        return;
      Real x = SignedPlotValue(vx) * kPlotUnitMm;
      Real y = SignedPlotValue(vy) * kPlotUnitMm;
      if (!nextAbsolute && defined_) {
        x += x_;
        y += y_;
      }
      MoveOrDraw(HeldCoordinate(x), HeldCoordinate(y), !nextUp);
      nextUp = false;
      nextAbsolute = false;
    }
  }

  std::string_view s_;
  size_t pos_ = 0;
  TPlotCanvas& canvas_;
  Real x_ = -999;
  Real y_ = -999;
  bool defined_ = false;  // until the first point, (-999, -999) is no point to draw from
  bool penDown_ = false;
  Real charWidth_ = 1.9;  // the plotter's default character size, mm
  Real charHeight_ = 2.7;
  Real angle_ = 0;
  int charSet_ = 0;
};
}  // namespace

int PlotPenColour(long long pen) {
  static constexpr int kPens[] = {12, 14, 10, 11, 9, 13, 15};
  if (pen >= 1 && pen <= 7) return kPens[pen - 1];
  return static_cast<int>(std::clamp<long long>(pen, 0, 15));
}

bool DecodePlotNumber(std::string_view text, size_t& pos, bool base32, long long& value) {
  const int bits = base32 ? 5 : 6;
  const int dataLast = base32 ? 94 : 126;
  const int endFirst = base32 ? 95 : 191;
  const int endLast = base32 ? 126 : 254;
  unsigned long long v = 0;
  int shift = 0;
  while (pos < text.size()) {
    const int c = static_cast<unsigned char>(text[pos]);
    if (c == ';') return false;
    ++pos;
    // Groups beyond 60 bits are dropped: no plotter number is that long.
    if (c >= 63 && c <= dataLast) {
      if (shift <= 60 - bits) v |= static_cast<unsigned long long>(c - 63) << shift;
      if (shift < 64) shift += bits;
    } else if (c >= endFirst && c <= endLast) {
      if (shift <= 60 - bits) v |= static_cast<unsigned long long>(c - endFirst) << shift;
      value = static_cast<long long>(v);
      return true;
    }
  }
  return false;
}

void ReadPlotFile(std::string_view data, TPlotCanvas& canvas) {
  TPlotReader(data, canvas).Run();
}

}  // namespace zod9
