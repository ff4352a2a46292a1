#pragma once
// File dialog filters arrive in the Windows form "description|pattern|..."
// (patterns joined by ";"); Qt wants "description (pattern pattern);;...".

#include <QString>
#include <string>

namespace zod9 {

// Each pattern is offered in both letter cases, since names written on
// Windows often carry upper-case extensions; "*.*" becomes "*" (every
// file, with or without a dot). A trailing description without pattern
// uses the description itself as its pattern.
QString QtFileFilter(const std::string& filter);

}  // namespace zod9
