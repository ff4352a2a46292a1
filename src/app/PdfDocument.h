#pragma once
// The calculation document as a PDF: A4 pages laid out from the document's
// blocks with Qt's PDF writer. Texts keep their fonts (embedded), drawings
// and diagrams stay vector graphics, tables break across pages with their
// heading row repeated, and every page carries the file, the date and
// "n / m".

#include <iosfwd>
#include <memory>

class QGuiApplication;

namespace zod9 {

struct TCalculationDocument;

// The PDF of doc into out. A Qt application object must exist (see
// PaintingApplication). False when the PDF could not be made.
bool WritePdfDocument(std::ostream& out, const TCalculationDocument& doc);

// An application object for painting where the run has none (an
// unattended run): offscreen, no window, Qt's own notes kept off standard
// error. Empty where one exists.
std::unique_ptr<QGuiApplication> PaintingApplication();

}  // namespace zod9
