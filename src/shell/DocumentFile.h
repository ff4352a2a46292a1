#pragma once
// The calculation document written to a file.

#include <string>

namespace zod9 {

struct Workspace;

// The HTML document of the workspace's model and results into path. The
// results have been made sure of; a failed write keeps the previous file
// and shows why. False when nothing was written.
bool WriteHtmlDocumentFile(Workspace& ws, const std::string& path);

// The unattended "/HTML" mode: the document in the current directory,
// named after the data file with ".html". A fatal calculation writes none
// and lists its messages on the batch channel (standard error).
bool WriteBatchHtmlDocument(Workspace& ws);

}  // namespace zod9
