#pragma once
// The error list dialog and the explanations of its messages, read from the
// error text file "ax9.err" in the help-file directory. A record there is a
// key line (its first 14 characters are those of the message), a cause line
// and a remedy line.

#include <string>
#include <vector>

namespace zod9 {

struct TSettings;
struct TMessages;
struct TUserIo;

inline constexpr int kErrorKeyLength = 14;

// Entry 1..count of the list as the user reads it: in the language of the
// texts, cut to the length of a list entry (code page 850).
std::string ShownErrorEntry(const TMessages& messages, int entry);

// Full name of the error text file.
std::string ErrorTextFileName(const TSettings& settings);

// Index (0-based) of the key line of message in lines, or -1. A key on the
// very last line has no explanation and counts as not found.
int FindErrorRecord(const std::vector<std::string>& lines, const std::string& message);

void ShowErrorList(const TUserIo& io, const TSettings& settings);
void ShowErrorDetail(const TUserIo& io, const TSettings& settings, int entry);
// Cause and remedy of entry 1..count, for the report (code page 850).
std::string ErrorCause(const TMessages& messages, const TSettings& settings, int entry);
std::string ErrorRemedy(const TMessages& messages, const TSettings& settings, int entry);
// Replaces the cause and remedy of the message's record (code page 850).
void SaveErrorTexts(const TUserIo& io, const TSettings& settings, const std::string& message,
                    const std::string& cause, const std::string& remedy);

}  // namespace zod9
