#include "shell/ValuePrompts.h"

#include <algorithm>
#include <limits>

#include "base/CodePage.h"
#include "base/TextConversion.h"
#include "base/TextFields.h"
#include "base/Units.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

constexpr int kRealFieldLength = 30;
constexpr int kIntegerFieldLength = 12;

// Shown even when error boxes are switched off: the prompt cannot go on without it.
void RejectAnswer(Workspace& ws, const std::string& text) {
  ws.ui.Beep();
  ws.ui.ShowBox(TBoxKind::Error, "Erreur : ", ToDisplayText(ws.settings, text));
}

std::string InvalidText(const std::string& typed) {
  return Oem("Présentation non valide ") + "\"" + typed + "\" !";
}

std::string RangeText(const std::string& min, const std::string& max) {
  return Oem("Donnée valide: ") + min + " .. " + max + " !";
}

// The shared loop of ReadInteger and ReadWord; min <= max.
void ReadWhole(Workspace& ws, const std::string& prompt, long long& value, long long min,
               long long max) {
  long long candidate = value;
  for (;;) {
    std::string text = IntText(candidate);
    ReadText(ws, prompt, text, kIntegerFieldLength);
    if (ws.messages.AbortFlag) return;
    long long read = 0;
    if (!TryParseInt(text, read)) {
      RejectAnswer(ws, InvalidText(text));
      continue;
    }
    if (read < min || read > max) {
      RejectAnswer(ws, RangeText(IntText(min), IntText(max)));
      candidate = read;
      continue;
    }
    value = read;
    return;
  }
}

using TConvert = Real (*)(const TFormatSettings&, Real);

void ReadInUnit(Workspace& ws, const std::string& prompt, Real& value, Real min, Real max,
                TConvert toDisplay, TConvert fromDisplay) {
  const TSettings& s = ws.settings;
  if (!EnglishUnits(s)) {
    ReadReal(ws, prompt, value, min, max);
    return;
  }
  const Real shown = toDisplay(s, value);
  Real answer = shown;
  ReadReal(ws, prompt, answer, toDisplay(s, min), toDisplay(s, max));
  if (ws.messages.AbortFlag) return;
  // A confirmed proposal keeps the model value exactly, without a round trip.
  if (answer != shown) value = fromDisplay(s, answer);
}

std::string WithUnit(const Workspace& ws, const std::string& prompt, const char* metric,
                     const char* english) {
  return prompt + (EnglishUnits(ws.settings) ? english : metric);
}

}  // namespace

void ReadText(Workspace& ws, const std::string& prompt, std::string& text, int maxLength) {
  const auto answer =
      ws.ui.ReadText(ToDisplayText(ws.settings, prompt), ToDisplayText(ws.settings, text),
                     maxLength, ws.messages.HelpNumber);
  if (!answer) {
    ws.messages.AbortFlag = true;
    return;
  }
  if (ws.messages.AbortFlag) return;
  std::string stored = ToStoredText(*answer);
  if (maxLength >= 0 && static_cast<int>(stored.size()) > maxLength) stored.resize(maxLength);
  text = stored;
}

void ReadYesNo(Workspace& ws, const std::string& prompt, bool& flag) {
  const auto answer =
      ws.ui.ReadYesNo(ToDisplayText(ws.settings, prompt), flag, ws.messages.HelpNumber);
  if (!answer) {
    ws.messages.AbortFlag = true;
    return;
  }
  if (!ws.messages.AbortFlag) flag = *answer;
}

void ReadReal(Workspace& ws, const std::string& prompt, Real& value, Real min, Real max) {
  // The original value stays untouched until an answer is accepted, so a
  // cancel after a rejected answer still keeps it.
  Real candidate = value;
  for (;;) {
    const std::string proposal = FormatSig(ws.settings, candidate);
    std::string text = proposal;
    ReadText(ws, prompt, text, kRealFieldLength);
    if (ws.messages.AbortFlag) return;
    Real read = candidate;
    if (text != proposal && !TryParseReal(text, read)) {
      RejectAnswer(ws, InvalidText(text));
      continue;
    }
    if (read < min || read > max) {
      RejectAnswer(ws, RangeText(FormatSig(ws.settings, min), FormatSig(ws.settings, max)));
      candidate = read;
      continue;
    }
    value = read;
    return;
  }
}

void ReadReal(Workspace& ws, const std::string& prompt, float& value, Real min, Real max) {
  Real wide = value;
  ReadReal(ws, prompt, wide, min, max);
  if (!ws.messages.AbortFlag) value = static_cast<float>(wide);
}

void ReadLength(Workspace& ws, const std::string& prompt, Real& mm, Real min, Real max) {
  ReadInUnit(ws, WithUnit(ws, prompt, " [mm]", " [inch]"), mm, min, max, ToDisplayLength,
             FromDisplayLength);
}

void ReadForce(Workspace& ws, const std::string& prompt, Real& n, Real min, Real max) {
  ReadInUnit(ws, WithUnit(ws, prompt, " [N]", " [lbf]"), n, min, max, ToDisplayForce,
             FromDisplayForce);
}

void ReadLineLoad(Workspace& ws, const std::string& prompt, Real& nPerMm, Real min, Real max) {
  ReadInUnit(ws, WithUnit(ws, prompt, " [N/mm]", " [lbf/in]"), nPerMm, min, max, ToDisplayLineLoad,
             FromDisplayLineLoad);
}

void ReadMoment(Workspace& ws, const std::string& prompt, Real& nm, Real min, Real max) {
  ReadInUnit(ws, WithUnit(ws, prompt, " [Nm]", " [lbf-in.]"), nm, min, max, ToDisplayMoment,
             FromDisplayMoment);
}

void ReadRoughness(Workspace& ws, const std::string& prompt, Real& um, Real min, Real max) {
  ReadInUnit(ws, prompt + " [" + RoughnessUnit(ws.settings) + "]", um, min, max, ToDisplayRoughness,
             FromDisplayRoughness);
}

void ReadInteger(Workspace& ws, const std::string& prompt, std::int32_t& value, long long a,
                 long long b) {
  constexpr long long kLow = std::numeric_limits<std::int32_t>::min();
  constexpr long long kHigh = std::numeric_limits<std::int32_t>::max();
  if (b < a) std::swap(a, b);
  long long wide = value;
  ReadWhole(ws, prompt, wide, std::clamp(a, kLow, kHigh), std::clamp(b, kLow, kHigh));
  if (!ws.messages.AbortFlag) value = static_cast<std::int32_t>(wide);
}

void ReadWord(Workspace& ws, const std::string& prompt, std::uint16_t& value, long long a,
              long long b) {
  constexpr long long kHigh = std::numeric_limits<std::uint16_t>::max();
  if (b < a) std::swap(a, b);
  long long wide = value;
  ReadWhole(ws, prompt, wide, std::clamp(a, 0LL, kHigh), std::clamp(b, 0LL, kHigh));
  if (!ws.messages.AbortFlag) value = static_cast<std::uint16_t>(wide);
}

}  // namespace zod9
