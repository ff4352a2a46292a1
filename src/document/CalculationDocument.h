#pragma once
// The calculation document: the model, its drawings and the results of a
// run as an ordered list of blocks (headings, paragraphs, label tables,
// column tables, drawings, messages) that any page writer can lay out. The
// values are those of the unattended text report, taken from the report
// itself; the drawings are written through the SVG device. Texts are UTF-8.

#include <string>
#include <vector>

#include "base/NumberFormat.h"
#include "cad/CadTarget.h"
#include "report/CalculationReport.h"
#include "report/ReportOutput.h"

namespace zod9 {

enum class TBlockKind { Heading, Paragraph, KeyValues, Table, Drawing, Messages };

// A labelled value: label, symbol and unit may be empty.
struct TKeyValue {
  std::string label;
  std::string symbol;
  std::string value;
  std::string unit;
};

struct TMessageEntry {
  std::string message;
  std::string cause;
  std::string remedy;
};

// What a drawing block shows: drawing `index` as the unattended drawings
// number them (with its dimensioning mode), or, with index 0, the diagram
// of `diagramKind` in `plane`.
struct TDrawingRef {
  int index = 0;
  int dimensionMode = 0;
  int diagramKind = 0;
  int plane = 0;
};

struct TDocumentBlock {
  TBlockKind kind = TBlockKind::Paragraph;
  int level = 1;     // Heading: 1 a chapter, 2 a section
  std::string text;  // Heading, Paragraph; Drawing: its caption
  std::vector<TKeyValue> values;
  // Table: the heading row, repeated where a table breaks across pages.
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  TDrawingRef drawing;
  std::string svg;  // Drawing: the picture in mm, without XML declaration
  Real widthMm = 0;
  Real heightMm = 0;
  std::vector<TMessageEntry> messages;
};

struct TCalculationDocument {
  std::string title;     // the first heading and the browser's title
  std::string fileName;  // the data file, for the page headers
  std::string date;      // date and time of the run
  std::vector<TDocumentBlock> blocks;
};

// The chapters a document carries beside its title block.
struct TDocumentChoice {
  bool model = true;       // geometry, material, supports, loads, settings
  bool drawings = true;    // the shaft with bearings and dimensions, the schema
  bool diagrams = true;    // moments, deflection, slope, torsion, stresses, safety
  bool results = true;     // notch factors, DIN 743, extremes, stresses, safeties
  bool bearings = true;    // rolling bearings
  bool vibrations = true;  // critical speeds and frequencies
  bool messages = true;    // warnings and error messages
};

// What the document is written from. The results have been made sure of;
// a fatal run writes no document, the caller sees to it.
struct TDocumentSources {
  const TReportChannel& channel;
  const TCalculationReportInput& report;
  const TDrawingJob& drawings;
  const std::string& fileName;  // the data file as the headers show it (UTF-8)
  TDocumentChoice choice = {};
};

TCalculationDocument BuildCalculationDocument(const TDocumentSources& sources);

// A cell that shows a number, which pages align to the right: it starts
// with a digit, a sign or a decimal separator followed by a digit.
bool LooksNumeric(const std::string& cell);

// A drawing or diagram as SVG text; empty when it was not drawn.
std::string DrawingAsSvg(const TDrawingJob& job, const TDrawingRef& ref);
// The user's logo block as SVG text; empty when none is configured.
std::string LogoAsSvg(const TDrawingJob& job);

}  // namespace zod9
