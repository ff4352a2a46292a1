#pragma once
// What a message of the list is: its kind, a stable code that scripts can
// rely on, and its text in the language of the texts.
//
// The list keeps every message in French (code page 850): that text is the
// key of its explanation in the error text file. A kind is the French text
// with its variable parts (numbers, names) written %1 .. %9; the catalogue
// translates the kind, and the values are put where the translation wants
// them. A message of no known kind is shown as it stands.

#include <string>
#include <string_view>
#include <vector>

namespace zod9 {

struct TMessageKind {
  // Lower case, dots and underscores; never changes once released, in no
  // language (the JSON file gives it to scripts).
  const char* code;
  // The French text, UTF-8, with %1 .. %9 for its variable parts.
  const char* french;
};

// The code of a message that is of no known kind.
inline constexpr const char* kUnlistedMessageCode = "unlisted";

// Every kind, in the order they are tried: the first whose French text
// matches the whole message is its kind.
const std::vector<TMessageKind>& MessageKinds();

// The kind of a message (code page 850), or nullptr; values receives the
// variable parts in order.
const TMessageKind* FindMessageKind(std::string_view messageCp850,
                                    std::vector<std::string>* values = nullptr);

// The stable code of a message (kUnlistedMessageCode for no known kind).
std::string MessageCode(std::string_view messageCp850);

// The message in the language of the texts (code page 850 in and out).
// Names among the values (a gear's field, a file's fault) are translated
// too where the catalogue knows them; numbers stay as they are.
std::string ShownMessage(std::string_view messageCp850);

// A line of the error text file (a cause or a remedy) in the language of
// the texts; a line the user wrote himself stays as it is.
std::string ShownExplanation(std::string_view lineCp850);

}  // namespace zod9
