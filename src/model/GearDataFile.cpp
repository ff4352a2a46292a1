/*
 * Parses the gear exchange file into a map from code to value, then moves one spur or bevel
 * wheel's values into the model. Each value is checked against its prompt's range. Wheel-specific
 * codes come in pairs for wheels 1 and 2, and index w picks one of each pair. The apply functions
 * work on copies and assign back only after every check passes, so a failure leaves the inputs as
 * they were. Values are converted between file units (degrees, kW, 1/min) and model units
 * (radians, W, 1/s).
 */
#include "model/GearDataFile.h"

#include <charconv>
#include <cmath>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/NumberFormat.h"

namespace zod9 {

namespace {

// Spur-gear codes; a pair names roue1 and roue2.
constexpr int kAlphaN = 1100;
constexpr int kBetaH = 1102;
constexpr int kCentreDistance = 1114;
constexpr int kFaceWidth[] = {1124, 1126};
constexpr int kDiameter[] = {1130, 1132};
constexpr int kPower = 1600;
constexpr int kSpeed[] = {1602, 1604};
constexpr int kRatio = 1606;
constexpr int kFt = 1740;
constexpr int kFx = 1742;
constexpr int kFr = 1744;
constexpr int kTorque[] = {1748, 1750};
// These lists serve only to tell whether the file holds any data of that gear kind.
constexpr int kSpurCodes[] = {1100, 1102, 1114, 1124, 1126, 1130, 1132, 1600,
                              1602, 1604, 1606, 1740, 1742, 1744, 1748, 1750};

// Bevel-gear codes.
constexpr int kMeanDiameter[] = {3618, 3620};
constexpr int kBevelTorque[] = {3702, 3704};
constexpr int kBevelFt = 3776;
constexpr int kFa1[] = {3912, 3914};
constexpr int kFa2[] = {3916, 3918};
constexpr int kFr1[] = {3920, 3922};
constexpr int kFr2[] = {3924, 3926};
constexpr int kBevelCodes[] = {3618, 3620, 3702, 3704, 3776, 3912, 3914,
                               3916, 3918, 3920, 3922, 3924, 3926};

// The ranges of the gear prompts.
constexpr Real kMaxLength = 1e5L;
constexpr Real kMaxWidth = 1e4L;
constexpr Real kMaxForce = 1e8L;
constexpr Real kMaxPowerKw = 1e10L;
constexpr Real kMaxSpeed = 1e6L;  // 1/min
constexpr Real kMaxRatio = 1e4L;

// Any value read, in six digits: also the tiny and the huge ones a file may hold.
std::string Number(Real x) {
  char text[64];
  // General format with six significant digits: 1e-9 prints as 1e-09 rather than as 0.
  const auto result = std::to_chars(text, text + sizeof text, x, std::chars_format::general, 6);
  return std::string(text, result.ptr);
}

std::string WheelText(int wheel) {
  return "roue" + std::to_string(wheel);
}

// The range check of one code; false with the reason in problem.
class TChecker {
 public:
  explicit TChecker(const TGearFileValues& file) : file_(file) {}

  // The value of code, checked when the file gives it.
  bool Take(int code, Real min, Real max, Real& value) {
    // A code the file leaves out passes and keeps the value it had.
    if (!file_.Has(code)) return true;
    const Real v = file_.Value(code);
    // The comparison is negated so that NaN fails as well.
    if (!(v >= min && v <= max)) {
      problem = "code " + std::to_string(code) + " = " + Number(v) + " : " +
                Oem("Donnée valide: ") + Number(min) + " .. " + Number(max) + " !";
      return false;
    }
    // The value is assigned only once its range check has passed.
    value = v;
    return true;
  }

  std::string problem;

 private:
  const TGearFileValues& file_;
};

bool AnyOf(const TGearFileValues& file, const int* codes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (file.Has(codes[i])) return true;
  return false;
}

}  // namespace

TGearFileValues ParseGearDataFile(std::string_view bytes) {
  TGearFileValues parsed;
  std::size_t start = 0;
  // Lines are split at LF, and a trailing CR is dropped, so CR LF and LF files parse alike.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    // Past the last line, start exceeds the size and the loop ends.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    // Compared unsigned: letters of the code page's upper half are comments too.
    if (static_cast<unsigned char>(line[0]) >= static_cast<unsigned char>(':')) continue;
    // Four characters form the code unless the fourth is a blank. The value always starts at
    // offset 5, so "1100 20.5" gives code 1100 and value 20.5.
    const std::size_t codeLength = line.size() >= 4 && line[3] == ' ' ? 3 : 4;
    const long long code = ParseInt(line.substr(0, codeLength));
    // A line of five characters or fewer stores 0 for its code.
    const Real value = line.size() > 5 ? ParseReal(line.substr(5, 30)) : 0;
    // A repeated code overwrites the earlier value.
    parsed.values[static_cast<int>(code)] = value;
  }
  return parsed;
}

namespace {
void ResetFileFedGearFields(TGearLoad& g) {
  // The one-off defaults: a 20° pressure angle in radians, ratio 1, and everything else zero.
  g.AlphaN = 20.0L * kPi / 180.0L;
  g.BetaH = 0;
  g.a = 0;
  g.b = 0;
  g.d = 0;
  g.u = 1;
  g.dw = 0;
  g.Ft = 0;
  g.Fx = 0;
  g.Fr = 0;
  g.Mt = 0;
}
}  // namespace

bool ApplySpurGearValues(const TGearFileValues& file, int wheel, TGearLoad& g, TDriveData& drive,
                         std::string& problem) {
  // A file with no spur code at all is refused before any per-wheel check.
  if (!AnyOf(file, kSpurCodes, std::size(kSpurCodes))) {
    problem = Oem("pas de données !");
    return false;
  }
  // Wheel 2 picks the second code of each pair; any other value picks wheel 1.
  const int w = wheel == 2 ? 1 : 0;
  if (!file.Has(kFaceWidth[w])) {
    problem = WheelText(w + 1) + " : b = 0 !";
    return false;
  }
  TGearLoad next = g;
  ResetFileFedGearFields(next);
  TDriveData nextDrive = drive;
  TChecker check(file);
  // The current values are put into file units so that the ranges apply to them; Take overwrites
  // only the codes the file gives.
  Real alphaDeg = next.AlphaN * 180.0L / kPi;
  Real betaDeg = next.BetaH * 180.0L / kPi;
  Real powerKw = nextDrive.Power * 0.001L;
  Real speedPerMin = nextDrive.Speed * 60;
  // The chained && stops at the first failing code, so problem names that one.
  if (!(check.Take(kAlphaN, 5, 30, alphaDeg) && check.Take(kBetaH, 0, 50, betaDeg) &&
        check.Take(kCentreDistance, 0.1L, kMaxLength, next.a) &&
        check.Take(kDiameter[w], 0.1L, kMaxLength, next.d) &&
        check.Take(kPower, 0, kMaxPowerKw, powerKw) &&
        check.Take(kSpeed[w], 0.1L, kMaxSpeed, speedPerMin) &&
        check.Take(kRatio, 0, kMaxRatio, next.u) &&
        check.Take(kFt, -kMaxForce, kMaxForce, next.Ft) &&
        check.Take(kFx, -kMaxForce, kMaxForce, next.Fx) &&
        check.Take(kFr, -kMaxForce, kMaxForce, next.Fr) &&
        check.Take(kTorque[w], -kMaxForce, kMaxForce, next.Mt))) {
    problem = check.problem;
    return false;
  }
  // A width of exactly 0 gets the same message as a missing one, not the range text below.
  if (file.Value(kFaceWidth[w]) == 0) {
    problem = WheelText(w + 1) + " : b = 0 !";
    return false;
  }
  if (!check.Take(kFaceWidth[w], 0.1L, kMaxWidth, next.b)) {
    problem = check.problem;
    return false;
  }
  // The forces imply the pitch diameter: a tiny Ft must not make it endless.
  if (next.Ft != 0) {
    // Mt in N·m over Ft in N, times 2000, gives mm: Mt 100 with Ft 2000 gives dw 100.
    const Real dw = next.Mt / next.Ft * 2000;
    if (!std::isfinite(dw) || std::fabs(dw) > kMaxLength) {
      problem = "Ft = " + Number(next.Ft) + ", Mt = " + Number(next.Mt) + " : dw = " + Number(dw) +
                " !";
      return false;
    }
  }
  // Only codes the file gave are converted back; the others keep the reset or earlier value.
  if (file.Has(kAlphaN)) next.AlphaN = alphaDeg * kPi / 180.0L;
  if (file.Has(kBetaH)) next.BetaH = betaDeg * kPi / 180.0L;
  if (file.Has(kPower)) nextDrive.Power = powerKw * 1000;
  if (file.Has(kSpeed[w])) nextDrive.Speed = speedPerMin / 60;
  // The model and drive change only here, after every check has passed.
  g = next;
  drive = nextDrive;
  return true;
}

bool ApplyBevelGearValues(const TGearFileValues& file, int wheel, TBevelGear& bevel,
                          std::string& problem) {
  if (!AnyOf(file, kBevelCodes, std::size(kBevelCodes))) {
    problem = Oem("pas de données !");
    return false;
  }
  const int w = wheel == 2 ? 1 : 0;
  if (!file.Has(kMeanDiameter[w])) {
    problem = WheelText(w + 1) + " : dm = 0 !";
    return false;
  }
  TBevelGear next = bevel;
  // Zeroed so that codes the file omits become 0, while the designation, position, angle and kinds
  // keep their values.
  next.dm = next.Ft = next.Mt = next.Fr1 = next.Fr2 = next.Fa1 = next.Fa2 = 0;
  TChecker check(file);
  if (!(check.Take(kMeanDiameter[w], 0.1L, kMaxLength, next.dm) &&
        check.Take(kBevelTorque[w], -kMaxForce, kMaxForce, next.Mt) &&
        check.Take(kBevelFt, -kMaxForce, kMaxForce, next.Ft) &&
        check.Take(kFa1[w], -kMaxForce, kMaxForce, next.Fa1) &&
        check.Take(kFa2[w], -kMaxForce, kMaxForce, next.Fa2) &&
        check.Take(kFr1[w], -kMaxForce, kMaxForce, next.Fr1) &&
        check.Take(kFr2[w], -kMaxForce, kMaxForce, next.Fr2))) {
    problem = check.problem;
    return false;
  }
  bevel = next;
  return true;
}

}  // namespace zod9
