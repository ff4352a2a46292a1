#include "platform/ValuePrompts.h"

#include <algorithm>
#include <limits>

#include "base/CodePage.h"
#include "base/TextConversion.h"
#include "base/TextFields.h"
#include "base/Translation.h"
#include "base/Units.h"

namespace zod9 {

namespace {

constexpr int kRealFieldLength = 30;
constexpr int kIntegerFieldLength = 12;

// Shown even when error boxes are switched off: the prompt cannot go on without it.
void RejectAnswer(const TUserIo& io, const std::string& text) {
  io.ui.Beep();
  io.ui.ShowBox(TBoxKind::Error, "Erreur : ", ToDisplayText(io.format, text));
}

std::string InvalidText(const std::string& typed) {
  return InvalidNumberText(typed);
}

std::string RangeText(const std::string& min, const std::string& max) {
  return ValidRangeText(min, max);
}

// The shared loop of ReadInteger and ReadWord; min <= max.
void ReadWhole(const TUserIo& io, const std::string& prompt, long long& value, long long min,
               long long max) {
  long long candidate = value;
  for (;;) {
    std::string text = IntText(candidate);
    ReadText(io, prompt, text, kIntegerFieldLength);
    if (io.messages.AbortFlag) return;
    long long read = 0;
    if (!TryParseInt(text, read)) {
      RejectAnswer(io, InvalidText(text));
      continue;
    }
    if (read < min || read > max) {
      RejectAnswer(io, RangeText(IntText(min), IntText(max)));
      candidate = read;
      continue;
    }
    value = read;
    return;
  }
}

using TConvert = Real (*)(const TFormatSettings&, Real);

void ReadInUnit(const TUserIo& io, const std::string& prompt, Real& value, Real min, Real max,
                TConvert toDisplay, TConvert fromDisplay) {
  const TFormatSettings& s = io.format;
  if (!EnglishUnits(s)) {
    ReadReal(io, prompt, value, min, max);
    return;
  }
  const Real shown = toDisplay(s, value);
  Real answer = shown;
  ReadReal(io, prompt, answer, toDisplay(s, min), toDisplay(s, max));
  if (io.messages.AbortFlag) return;
  // A confirmed proposal keeps the model value exactly, without a round trip.
  if (answer != shown) value = fromDisplay(s, answer);
}

std::string WithUnit(const TUserIo& io, const std::string& prompt, const char* metric,
                     const char* english) {
  return prompt + (EnglishUnits(io.format) ? english : metric);
}

}  // namespace

std::string InvalidNumberText(const std::string& typed) {
  return Oem(Tr("prompt", "Présentation non valide ")) + "\"" + typed + "\" !";
}

std::string ValidRangeText(const std::string& min, const std::string& max) {
  return Oem(Tr("prompt", "Donnée valide: ")) + min + " .. " + max + " !";
}

void ReadText(const TUserIo& io, const std::string& prompt, std::string& text, int maxLength) {
  const auto answer =
      io.ui.ReadText(ToDisplayText(io.format, prompt), ToDisplayText(io.format, text), maxLength,
                     io.messages.HelpNumber);
  if (!answer) {
    io.messages.AbortFlag = true;
    return;
  }
  if (io.messages.AbortFlag) return;
  std::string stored = ToStoredText(*answer);
  if (maxLength >= 0 && static_cast<int>(stored.size()) > maxLength) stored.resize(maxLength);
  text = stored;
}

void ReadYesNo(const TUserIo& io, const std::string& prompt, bool& flag) {
  const auto answer =
      io.ui.ReadYesNo(ToDisplayText(io.format, prompt), flag, io.messages.HelpNumber);
  if (!answer) {
    io.messages.AbortFlag = true;
    return;
  }
  if (!io.messages.AbortFlag) flag = *answer;
}

void ReadReal(const TUserIo& io, const std::string& prompt, Real& value, Real min, Real max) {
  // The original value stays untouched until an answer is accepted, so a
  // cancel after a rejected answer still keeps it.
  Real candidate = value;
  for (;;) {
    const std::string proposal = FormatSig(io.format, candidate);
    std::string text = proposal;
    ReadText(io, prompt, text, kRealFieldLength);
    if (io.messages.AbortFlag) return;
    Real read = candidate;
    if (text != proposal && !TryParseReal(text, read)) {
      RejectAnswer(io, InvalidText(text));
      continue;
    }
    if (read < min || read > max) {
      RejectAnswer(io, RangeText(FormatSig(io.format, min), FormatSig(io.format, max)));
      candidate = read;
      continue;
    }
    value = read;
    return;
  }
}

void ReadReal(const TUserIo& io, const std::string& prompt, float& value, Real min, Real max) {
  Real wide = value;
  ReadReal(io, prompt, wide, min, max);
  if (!io.messages.AbortFlag) value = static_cast<float>(wide);
}

void ReadLength(const TUserIo& io, const std::string& prompt, Real& mm, Real min, Real max) {
  ReadInUnit(io, WithUnit(io, prompt, " [mm]", " [inch]"), mm, min, max, ToDisplayLength,
             FromDisplayLength);
}

void ReadForce(const TUserIo& io, const std::string& prompt, Real& n, Real min, Real max) {
  ReadInUnit(io, WithUnit(io, prompt, " [N]", " [lbf]"), n, min, max, ToDisplayForce,
             FromDisplayForce);
}

void ReadLineLoad(const TUserIo& io, const std::string& prompt, Real& nPerMm, Real min, Real max) {
  ReadInUnit(io, WithUnit(io, prompt, " [N/mm]", " [lbf/in]"), nPerMm, min, max, ToDisplayLineLoad,
             FromDisplayLineLoad);
}

void ReadMoment(const TUserIo& io, const std::string& prompt, Real& nm, Real min, Real max) {
  ReadInUnit(io, WithUnit(io, prompt, " [Nm]", " [lbf-in.]"), nm, min, max, ToDisplayMoment,
             FromDisplayMoment);
}

void ReadRoughness(const TUserIo& io, const std::string& prompt, Real& um, Real min, Real max) {
  ReadInUnit(io, prompt + " [" + RoughnessUnit(io.format) + "]", um, min, max, ToDisplayRoughness,
             FromDisplayRoughness);
}

void ReadInteger(const TUserIo& io, const std::string& prompt, std::int32_t& value, long long a,
                 long long b) {
  constexpr long long kLow = std::numeric_limits<std::int32_t>::min();
  constexpr long long kHigh = std::numeric_limits<std::int32_t>::max();
  if (b < a) std::swap(a, b);
  long long wide = value;
  ReadWhole(io, prompt, wide, std::clamp(a, kLow, kHigh), std::clamp(b, kLow, kHigh));
  if (!io.messages.AbortFlag) value = static_cast<std::int32_t>(wide);
}

void ReadWord(const TUserIo& io, const std::string& prompt, std::uint16_t& value, long long a,
              long long b) {
  constexpr long long kHigh = std::numeric_limits<std::uint16_t>::max();
  if (b < a) std::swap(a, b);
  long long wide = value;
  ReadWhole(io, prompt, wide, std::clamp(a, 0LL, kHigh), std::clamp(b, 0LL, kHigh));
  if (!io.messages.AbortFlag) value = static_cast<std::uint16_t>(wide);
}

}  // namespace zod9
