#pragma once
// The compiled-in caption tables of the menu languages. A table maps item
// names ("mi_...") and a few words the composite captions are built from
// ("w_...") to texts; an item a table does not name keeps its built-in
// caption.

#include <string>
#include <string_view>

namespace zod9 {

// The text of key in the table of that language; empty when the language
// has no table or the table does not name the key.
std::string_view CaptionText(int language, std::string_view key);

}  // namespace zod9
