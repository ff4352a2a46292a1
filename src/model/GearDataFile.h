#pragma once
// The gear data exchange file of the external gear programs: text lines in
// code page 850. A line whose first byte sorts before ':' is a data line:
// its code is its first four characters (three when the fourth is a blank),
// its value characters 6 to 35; every other line is a comment. Parsing sees
// only bytes and applying only the parsed values, so neither needs a file.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "model/ShaftModel.h"

namespace zod9 {

// Real files hold a few hundred lines; anything much larger is not one.
inline constexpr std::size_t kMaxGearFileBytes = 4u << 20;
inline constexpr int kGearDesignationLength = 10;

// The values of the data lines by code; a repeated code keeps its last value.
struct TGearFileValues {
  std::map<int, Real> values;

  bool Has(int code) const { return values.count(code) != 0; }
  Real Value(int code) const {
    const auto it = values.find(code);
    return it == values.end() ? 0 : it->second;
  }
};

TGearFileValues ParseGearDataFile(std::string_view bytes);

// The bevel wheel of a one-off conversion: filled from a file, never stored.
struct TBevelGear {
  std::string Designation;  // 10, code page 850
  Real dm = 0;              // mean diameter, mm
  Real Ft = 0;              // N
  Real Mt = 0;              // N·m
  Real Fr1 = 0;
  Real Fr2 = 0;
  Real Fa1 = 0;
  Real Fa2 = 0;
  Real x = 0;
  Real PhiPos = 0;
  Code DriveKind = 1;
  Code HelixHand = 1;
};

// Takes the spur-gear codes of wheel `wheel` (1 or 2) into g and drive.
// The wheel fields a file can give start from the defaults of the one-off
// conversion, so that nothing of an earlier wheel lingers; position,
// position angle, helix hand and drive kind are asked afterwards and keep
// what they held, as do power and speed when the file leaves them out.
// Every value is checked against the range of its prompt and the pitch
// diameter the forces imply must be finite and a diameter; the face width
// of the chosen wheel is required. On failure nothing is changed and
// `problem` says why (code page 850).
bool ApplySpurGearValues(const TGearFileValues& file, int wheel, TGearLoad& g, TDriveData& drive,
                         std::string& problem);

// Takes the bevel-gear codes of wheel `wheel` into the record (values the
// file does not give become 0). The mean diameter of the chosen wheel is
// required. On failure nothing is changed.
bool ApplyBevelGearValues(const TGearFileValues& file, int wheel, TBevelGear& bevel,
                          std::string& problem);

}  // namespace zod9
