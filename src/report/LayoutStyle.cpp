/*
 * Builds the 70-character rule and frame lines of a report for the configured layout style. Style
 * 1 draws them with plain characters, style 2 with the code page 850 box-drawing bytes below, and
 * style 3 as blanks. Any other style gets kNoLine, so nothing is written. FrameSide gives the
 * single character that framed header lines place at their edges.
 */
#include "report/LayoutStyle.h"

#include "config/Settings.h"

namespace zod9 {

namespace {
constexpr size_t kRuleLength = 70;

// Code page 850 box-drawing bytes of style 2.
constexpr char kThin = '\xC4';
constexpr char kDouble = '\xCD';
constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kMiddleLeft = '\xCC';
constexpr char kMiddleRight = '\xB9';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
constexpr char kVertical = '\xBA';

std::string Line(char c) {
  return std::string(kRuleLength, c);
}

std::string Framed(char left, char right) {
  // A corner byte at each end around 68 double-line bytes, so a frame line is as long as a rule.
  return left + std::string(kRuleLength - 2, kDouble) + right;
}

// Styles 1..3; anything else writes no rules.
std::string ByStyle(const TSettings& s, char style1, const std::string& style2) {
  switch (s.ReportLayout) {
    case 1:
      return Line(style1);
    case 2:
      return style2;
    case 3:
      return Line(' ');
    default:
      return kNoLine;
  }
}
}  // namespace

std::string ThinRule(const TSettings& s) {
  return ByStyle(s, '-', Line(kThin));
}

std::string ThickRule(const TSettings& s) {
  return ByStyle(s, '=', Line(kDouble));
}

std::string FrameTop(const TSettings& s) {
  return ByStyle(s, '*', Framed(kTopLeft, kTopRight));
}

std::string FrameMiddle(const TSettings& s) {
  return ByStyle(s, '*', Framed(kMiddleLeft, kMiddleRight));
}

std::string FrameBottom(const TSettings& s) {
  return ByStyle(s, '*', Framed(kBottomLeft, kBottomRight));
}

std::string FrameSide(const TSettings& s) {
  // Style 3 and every other style get a blank, so framed lines keep their width without a visible
  // side.
  switch (s.ReportLayout) {
    case 1:
      return "*";
    case 2:
      return std::string(1, kVertical);
    default:
      return " ";
  }
}

}  // namespace zod9
