#pragma once
// Text for HTML and XML files.

#include <string>
#include <string_view>

namespace zod9 {

// The text with &, < and > as character references, and with quotes also
// " and ' (attribute values, XML).
std::string MarkupEscaped(std::string_view text, bool quotes);

}  // namespace zod9
