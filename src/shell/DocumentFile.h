#pragma once
// The calculation document written to a file: HTML, or PDF through the
// writer the window layer provides.

#include <functional>
#include <iosfwd>
#include <string>

#include "document/CalculationDocument.h"

namespace zod9 {

struct Workspace;

enum class TDocumentFormat { Html, Pdf };

// Writes the PDF of a document into a stream; false when it could not.
using TPdfDocumentWriter = std::function<bool(std::ostream&, const TCalculationDocument&)>;

// The program's PDF writer (Qt's, in the window layer), set once at start.
// Without one a PDF is refused with a message.
void SetPdfDocumentWriter(TPdfDocumentWriter writer);
bool HasPdfDocumentWriter();

// The extension of a document file, with its dot.
const char* DocumentExtension(TDocumentFormat format);

// The document of the workspace's model and results into path, with the
// chosen chapters. The results have been made sure of; a failed write
// keeps the previous file and shows why. False when nothing was written.
bool WriteDocumentFile(Workspace& ws, const std::string& path, TDocumentFormat format,
                       const TDocumentChoice& choice = {});
bool WriteHtmlDocumentFile(Workspace& ws, const std::string& path);

// The unattended "/HTML" and "/PDF" modes: the document in the current
// directory, named after the data file with ".html" or ".pdf". A fatal
// calculation writes none and lists its messages on the batch channel
// (standard error).
bool WriteBatchDocument(Workspace& ws, TDocumentFormat format);
bool WriteBatchHtmlDocument(Workspace& ws);

// File > "Calculation document...": the chapters and the form, then the
// file (named after the data file, in its folder), written and opened.
void RunDocumentCommand(Workspace& ws);

}  // namespace zod9
