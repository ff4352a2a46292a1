#pragma once
// The "Donnée" value prompts. On cancel the value keeps what it held and
// AbortFlag is set; otherwise a prompt returns only with a valid value in
// range, asking again after each rejected answer. Prompts are code page 850.

#include <cstdint>
#include <string>

#include "base/NumberFormat.h"
#include "platform/UserIo.h"

namespace zod9 {

// The prompts' answers to a text that is not a number and to a value out
// of range (code page 850), for other places that refuse the same way.
std::string InvalidNumberText(const std::string& typed);
std::string ValidRangeText(const std::string& min, const std::string& max);

// Text prompt; text is code page 850 in and out, at most maxLength characters.
void ReadText(const TUserIo& io, const std::string& prompt, std::string& text, int maxLength);
// "&Oui" / "&Non" choice.
void ReadYesNo(const TUserIo& io, const std::string& prompt, bool& flag);

// A number between min and max. A proposal confirmed unchanged keeps the
// exact value it stands for.
void ReadReal(const TUserIo& io, const std::string& prompt, Real& value, Real min, Real max);
// The same for values kept in single precision.
void ReadReal(const TUserIo& io, const std::string& prompt, float& value, Real min, Real max);

// Values and bounds in model units (mm, N, N/mm, N·m, µm); shown and typed
// in the display unit, whose name is appended to the prompt.
void ReadLength(const TUserIo& io, const std::string& prompt, Real& mm, Real min, Real max);
void ReadForce(const TUserIo& io, const std::string& prompt, Real& n, Real min, Real max);
// Also used for spring rates.
void ReadLineLoad(const TUserIo& io, const std::string& prompt, Real& nPerMm, Real min, Real max);
void ReadMoment(const TUserIo& io, const std::string& prompt, Real& nm, Real min, Real max);
void ReadRoughness(const TUserIo& io, const std::string& prompt, Real& um, Real min, Real max);

// Whole numbers between the two bounds, given in either order.
void ReadInteger(const TUserIo& io, const std::string& prompt, std::int32_t& value, long long a,
                 long long b);
void ReadWord(const TUserIo& io, const std::string& prompt, std::uint16_t& value, long long a,
              long long b);

}  // namespace zod9
