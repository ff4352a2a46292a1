/*
 * Turns one shaft calculation into a document of blocks: headings, label tables, tables, SVG
 * drawings and a message list. BuildCalculationDocument writes the report once through
 * TDocumentSink, which sorts each report line into blocks under the last part id it was given. It
 * then takes those parts out in a fixed order set by TDocumentChoice, placing them between the
 * title block, the logo, the drawings and the diagrams. Each picture comes from SvgOf, which
 * points the CAD state's device at an in-memory SVG device for one batch-mode draw and then
 * restores the device, the diagram-limits setting and the abort flag. The report must be written
 * before any part is taken, and doc.date must be set before AddTitleBlock reads it.
 */
#include "document/CalculationDocument.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "base/CodePage.h"
#include "base/DateTimeText.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "cad/BlockReader.h"
#include "cad/CadDrawing.h"
#include "cad/CadState.h"
#include "cad/ResultDiagrams.h"
#include "cad/Schema.h"
#include "cad/ShaftDrawing.h"
#include "cad/SvgDevice.h"
#include "messages/Messages.h"
#include "model/Documentation.h"
#include "report/ReportSink.h"

namespace zod9 {

namespace {

// The dimensioning of the shaft drawing the window shows.
constexpr int kDocumentDimensionMode = 3;
// These are the ref indices DrawingAsSvg maps to the shaft with bearings and to the load schema;
// index 0 selects a diagram page and 1 or 2 the plain shaft.
constexpr int kShaftWithBearingsIndex = 8;
constexpr int kSchemaIndex = 10;

// A report text (code page 850) as the document shows it: converted as the
// unattended report converts it, without the blanks of its fixed columns.
std::string Shown(const TFormatSettings& s, const std::string& text) {
  // A text made only of blanks comes out empty, and Line then drops it.
  return TrimBlanks(ToDisplayText(s, text));
}

// "Label : value" with one separator: a labelled value; anything else is
// running text.
bool SplitLabel(const std::string& line, TKeyValue& kv) {
  // Only a colon followed by a blank counts, so "12:30" or a colon at the very end does not, and
  // exactly one such separator is required. For example, "Length : 120 mm" gives label "Length"
  // and value "120 mm", while "a: b: c" has two separators and stays running text.
  size_t at = std::string::npos;
  int found = 0;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] == ':' && line[i + 1] == ' ') {
      at = i;
      ++found;
    }
  }
  if (found != 1) return false;
  kv.label = TrimBlanks(line.substr(0, at));
  kv.value = TrimBlanks(line.substr(at + 1));
  // Both sides must be non-empty; kv may already be filled when false is returned.
  return !kv.label.empty() && !kv.value.empty();
}

// Takes the report apart: each of its parts becomes a list of blocks,
// its first line the part's heading.
class TDocumentSink : public TReportSink {
 public:
  explicit TDocumentSink(const TFormatSettings& s) : s_(s) {}

  // Touching parts_[part_] makes the part exist even if no line follows, so Remaining lists it and
  // Take returns an empty list for it.
  void Part(const char* id) override {
    part_ = id;
    parts_[part_];
    headingDue_ = true;
  }
  void Line(const std::string& text) override {
    const std::string shown = Shown(s_, text);
    // An empty line does not use up the pending heading.
    if (shown.empty()) return;
    auto& blocks = parts_[part_];
    // The first shown line after Part becomes the heading. A later line equal to the part's first
    // heading is added as a heading again, not as a paragraph or a labelled value.
    if (headingDue_ || (!blocks.empty() && blocks.front().kind == TBlockKind::Heading &&
                        blocks.front().text == shown)) {
      headingDue_ = false;
      TDocumentBlock heading;
      heading.kind = TBlockKind::Heading;
      heading.level = 2;
      heading.text = shown;
      blocks.push_back(std::move(heading));
      return;
    }
    TKeyValue kv;
    if (SplitLabel(shown, kv)) {
      Values().values.push_back(std::move(kv));
      return;
    }
    TDocumentBlock paragraph;
    paragraph.text = shown;
    blocks.push_back(std::move(paragraph));
  }
  void Row4(const std::string& label, const std::string& symbol, const std::string& unit,
            const std::string& value) override {
    // A part that opens with rows gets no heading, and its first text line is then treated as
    // ordinary text.
    headingDue_ = false;
    // Fields go in as label, symbol, value, unit, the order AddTitleBlock also uses, so unit comes
    // last although it is the third argument.
    Values().values.push_back(
        {Shown(s_, label), Shown(s_, symbol), Shown(s_, value), Shown(s_, unit)});
  }
  void TableBegin(const std::vector<std::string>& headings) override {
    headingDue_ = false;
    TDocumentBlock table;
    table.kind = TBlockKind::Table;
    for (const std::string& h : headings) table.header.push_back(Shown(s_, h));
    parts_[part_].push_back(std::move(table));
    tableOpen_ = true;
  }
  void TableRow(const std::vector<std::string>& cells) override {
    // Rows outside TableBegin..TableEnd are dropped; a row goes to the last block of the current
    // part.
    if (!tableOpen_) return;
    std::vector<std::string> row;
    for (const std::string& c : cells) row.push_back(Shown(s_, c));
    parts_[part_].back().rows.push_back(std::move(row));
  }
  void TableEnd() override { tableOpen_ = false; }
  void Message(const std::string& message, const std::string& cause,
               const std::string& remedy) override {
    // Messages are kept apart from the parts, whichever part is current, and appear only in the
    // final message block.
    messages_.push_back({Shown(s_, message), Shown(s_, cause), Shown(s_, remedy)});
  }

  // The blocks of a part, moved out.
  std::vector<TDocumentBlock> Take(const std::string& id) {
    auto it = parts_.find(id);
    if (it == parts_.end()) return {};
    // Erasing the entry keeps Remaining from listing a part already taken; an unknown id yields an
    // empty list.
    std::vector<TDocumentBlock> blocks = std::move(it->second);
    parts_.erase(it);
    return blocks;
  }
  std::vector<std::string> Remaining() const {
    std::vector<std::string> ids;
    // Ids come in the map's sorted order, not in the order the report announced them.
    for (const auto& [id, blocks] : parts_) ids.push_back(id);
    return ids;
  }
  const std::vector<TMessageEntry>& Messages() const { return messages_; }

 private:
  // The label table the next labelled value goes into.
  TDocumentBlock& Values() {
    // Consecutive labelled values share one KeyValues block. A new block starts after any other
    // block, and a labelled value while a table is open closes that table, so later rows are
    // dropped.
    auto& blocks = parts_[part_];
    if (blocks.empty() || blocks.back().kind != TBlockKind::KeyValues || tableOpen_) {
      tableOpen_ = false;
      TDocumentBlock values;
      values.kind = TBlockKind::KeyValues;
      blocks.push_back(std::move(values));
    }
    return blocks.back();
  }

  // This is held by reference, so the sink must not outlive the settings it was built with.
  const TFormatSettings& s_;
  // Lines written before the first Part call go into the part "start".
  std::string part_ = "start";
  std::map<std::string, std::vector<TDocumentBlock>> parts_;
  std::vector<TMessageEntry> messages_;
  bool headingDue_ = false;
  bool tableOpen_ = false;
};

TDocumentBlock Heading(const std::string& text, int level) {
  TDocumentBlock b;
  b.kind = TBlockKind::Heading;
  b.level = level;
  b.text = text;
  return b;
}

// The title block and the documentation data of the drawing.
void AddTitleBlock(const TDocumentSources& src, TCalculationDocument& doc) {
  const TSettings& s = src.channel.settings;
  const TShaftModel& m = src.report.model;
  const TTitleBlock& t = m.Title;
  TDocumentBlock values;
  values.kind = TBlockKind::KeyValues;
  auto add = [&values](const std::string& label, const std::string& value) {
    // Empty values are left out, so the table lists only what the drawing fills in.
    if (!value.empty()) values.values.push_back({label, "", value, ""});
  };
  add(Tr("Désignation"), Shown(s, t.drawingName));
  add(Tr("document", "Désignation 2"), Shown(s, t.drawingName2));
  add(Tr("document", "No. de dessin"), Shown(s, t.drawingNumber));
  add(Tr("document", "Information 1"), Shown(s, t.info1));
  add(Tr("document", "Information 2"), Shown(s, t.info2));
  add(Tr("Fichier"), src.fileName);
  add(Tr("Date"), doc.date);
  const TDrawingInformation& info = src.drawings.documentation.info;
  // The approval row takes its label from the settings' own text rather than a translation.
  const std::pair<std::string, const TSignature*> signatures[] = {
      {Tr("title block", "Resp."), &info.responsible},
      {Tr("title block", "Verif."), &info.verification},
      {Tr("title block", "Norme"), &info.standards},
      {Shown(s, s.ApprovalText), &info.approval}};
  for (const auto& [label, sig] : signatures) {
    // Date and name are joined by two blanks; trimming removes them when either side is empty, and
    // with both empty add skips the row.
    const std::string text = TrimBlanks(Shown(s, sig->date) + "  " + Shown(s, sig->name));
    add(label, text);
  }
  add(Tr("Remplace"), Shown(s, info.replaces));
  add(Tr("Remplace par"), Shown(s, info.replacedBy));
  doc.blocks.push_back(std::move(values));

  const auto& changes = src.drawings.documentation.changes;
  // The change count is clamped to 0..kMaxChanges, and changes are read 1-based. k is both the
  // index and the state number shown in the first column. The heading is added only when there is
  // at least one change.
  const int count = std::clamp(changes.count, 0, kMaxChanges);
  if (count == 0) return;
  doc.blocks.push_back(Heading(Tr("Modifications"), 2));
  TDocumentBlock table;
  table.kind = TBlockKind::Table;
  table.header = {Tr("title block", "Etat"), Tr("title block", "Modification"),
                  Tr("title block", "Date"), Tr("title block", "Nom"), Tr("Description")};
  for (int k = 1; k <= count; ++k) {
    const AendRecord& c = changes[k];
    table.rows.push_back({std::to_string(k), Shown(s, c.modification), Shown(s, c.date),
                          Shown(s, c.responsible), Shown(s, c.description)});
  }
  doc.blocks.push_back(std::move(table));
}

// Width and height in mm from the svg element's attributes.
void SvgSize(const std::string& svg, Real& width, Real& height) {
  // The leading blank keeps attributes such as stroke-width from matching, and the first match in
  // the text is taken. strtold reads the leading number and stops at a unit, so width="210mm"
  // gives 210; a missing attribute gives 0.
  auto attribute = [&svg](const char* name) -> Real {
    const std::string key = std::string(" ") + name + "=\"";
    const size_t at = svg.find(key);
    if (at == std::string::npos) return 0;
    return std::strtold(svg.c_str() + at + key.size(), nullptr);
  };
  width = attribute("width");
  height = attribute("height");
}

// The ids of one picture made unique in a page that holds many.
std::string PrefixedIds(std::string svg, const std::string& prefix) {
  for (const std::string key : {"id=\"", "href=\"#"}) {
    // Each search resumes where the prefix was inserted, past the key, so every occurrence is
    // prefixed exactly once. With prefix "d3-", id="a" becomes id="d3-a" and href="#a" becomes
    // href="#d3-a"; xlink:href is covered as well.
    for (size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at)) {
      at += key.size();
      svg.insert(at, prefix);
    }
  }
  return svg;
}

void AddDrawing(const TDocumentSources& src, TCalculationDocument& doc, const TDrawingRef& ref,
                const std::string& caption) {
  std::string svg = DrawingAsSvg(src.drawings, ref);
  // When nothing was drawn, no block is added.
  if (svg.empty()) return;
  TDocumentBlock b;
  b.kind = TBlockKind::Drawing;
  b.drawing = ref;
  b.text = caption;
  // The prefix is the index the block is about to take, for example "d4-" for the fifth block.
  // Since blocks only grow, prefixes stay unique in the document; the logo uses "logo-" instead.
  b.svg = PrefixedIds(std::move(svg), "d" + std::to_string(doc.blocks.size()) + "-");
  SvgSize(b.svg, b.widthMm, b.heightMm);
  doc.blocks.push_back(std::move(b));
}

// The caption is the diagram's title in display form.
void AddDiagram(const TDocumentSources& src, TCalculationDocument& doc, int kind, int plane) {
  TDrawingRef ref;
  ref.diagramKind = kind;
  ref.plane = plane;
  AddDrawing(src, doc, ref,
             Shown(src.channel.settings, DiagramTitle(src.drawings, kind, plane, false)));
}

void Append(std::vector<TDocumentBlock>& to, std::vector<TDocumentBlock> blocks) {
  for (TDocumentBlock& b : blocks) to.push_back(std::move(b));
}

void Append(TCalculationDocument& doc, std::vector<TDocumentBlock> blocks) {
  Append(doc.blocks, std::move(blocks));
}

}  // namespace

namespace {

// What draw puts on the SVG device, as text without XML declaration; empty
// when it was not drawn. Nothing is asked and no file is written.
std::string SvgOf(const TDrawingJob& job, const std::function<void(const TDrawingJob&)>& draw) {
  TCadState& cad = job.cad;
  TMessages& messages = job.io.messages;
  std::ostringstream out;
  // The draw runs on a copy in batch mode. The device override, the diagram-limits setting and the
  // abort flag, however, are changed in the shared state and restored after the call.
  TDrawingJob quiet = job;
  quiet.batchMode = true;
  const auto keptOverride = cad.deviceOverride;
  const bool keptLimits = job.settings.EnterDiagramLimits;
  job.settings.EnterDiagramLimits = false;
  // Every device the draw opens writes into the same stream.
  cad.deviceOverride = [&out](const TCadTarget& tg, int) {
    return std::unique_ptr<TDrawingDevice>(std::make_unique<TSvgDevice>(tg, out));
  };
  // Clearing the flag keeps an earlier abort from suppressing this picture, and putting the
  // caller's value back keeps this draw's abort from leaking out. The picture counts as drawn when
  // draw leaves the flag unset.
  const bool wasAborted = messages.AbortFlag;
  messages.AbortFlag = false;
  draw(quiet);
  const bool drawn = !messages.AbortFlag;
  messages.AbortFlag = wasAborted;
  cad.deviceOverride = keptOverride;
  job.settings.EnterDiagramLimits = keptLimits;
  if (!drawn) return {};
  // The declaration is removed up to and including its first newline; with no newline, npos + 1
  // wraps to 0 and the text is kept whole.
  std::string svg = out.str();
  // Inline in a page the XML declaration has no place.
  if (svg.starts_with("<?xml")) svg.erase(0, svg.find('\n') + 1);
  return svg;
}

}  // namespace

// A cell counts as numeric when a digit follows an optional sign and an optional single '.' or
// ','. Only that first digit is checked, so "-.5" and "12 mm" pass while "-" and ".x" do not.
bool LooksNumeric(const std::string& cell) {
  if (cell.empty()) return false;
  size_t i = 0;
  if (cell[i] == '-' || cell[i] == '+') ++i;
  if (i < cell.size() && (cell[i] == '.' || cell[i] == ',')) ++i;
  return i < cell.size() && cell[i] >= '0' && cell[i] <= '9';
}

std::string DrawingAsSvg(const TDrawingJob& job, const TDrawingRef& ref) {
  return SvgOf(job, [&ref](const TDrawingJob& quiet) {
    // Index 0 selects a diagram page, drawn for every plane when plane is kPlaneAll. An unknown
    // index sets the abort flag, so SvgOf returns empty and AddDrawing adds nothing.
    if (ref.index == 0) {
      if (ref.plane == kPlaneAll) {
        DrawDiagramPageAllPlanes(quiet, cdSvg, ref.diagramKind);
      } else {
        DrawDiagramPage(quiet, cdSvg, ref.plane, ref.diagramKind);
      }
    } else if (ref.index == kShaftWithBearingsIndex) {
      // The bearings where they are chosen, the bare shaft where they are not.
      DrawShaft(quiet, cdSvg, kDrawShaftWithBearingsOnScreen, ref.dimensionMode);
    } else if (ref.index == kSchemaIndex) {
      DrawSchema(quiet, cdSvg);
    } else if (ref.index == 1 || ref.index == 2) {
      // Indices 1 and 2 pass 0 and 1 in the place where the bearing drawing gets
      // ref.dimensionMode.
      DrawShaft(quiet, cdSvg, kDrawShaft, ref.index - 1);
    } else {
      quiet.io.messages.AbortFlag = true;
    }
  });
}

std::string LogoAsSvg(const TDrawingJob& job) {
  // The title block's logo first, then those of the screen's corners.
  for (const char* name : {"logo_1", "LOGO_2", "LOGO_3"}) {
    // Names without a block file are skipped, and the first logo that draws is returned. A failed
    // CadOpen leaves the abort flag set, so SvgOf returns empty and the next name is tried.
    if (FindBlockFile(job, name).empty()) continue;
    std::string svg = SvgOf(job, [name](const TDrawingJob& quiet) {
      CadOpen(quiet, cdSvg);
      if (quiet.io.messages.AbortFlag) return;
      CadBeginEntities(quiet);
      ExpandBlock(quiet, name, 0, 0, 0, 1, 1);
      CadEndBlocks(quiet);
      CadClose(quiet);
    });
    if (!svg.empty()) return svg;
  }
  return {};
}

TCalculationDocument BuildCalculationDocument(const TDocumentSources& src) {
  const TReportChannel& ch = src.channel;
  const TSettings& s = ch.settings;
  const TShaftModel& m = src.report.model;
  TCalculationDocument doc;
  doc.fileName = src.fileName;

  // The report through the sink: its values exactly as "/I" writes them.
  TDocumentSink sink(s);
  // The report goes to the sink instead of its output, with the text-device question switched off;
  // both settings are put back afterwards.
  TReportSink* const kept = ch.out.sink;
  ch.out.sink = &sink;
  const bool asked = ch.settings.AskTextDevice;
  ch.settings.AskTextDevice = false;
  WriteCalculationReport(ch, src.report, tdBatchText);
  ch.settings.AskTextDevice = asked;
  ch.out.sink = kept;
  // The stamp is read after the report is written and before AddTitleBlock, which shows doc.date
  // in the title block.
  doc.date =
      DateText(s, ch.out.stamp.date) + " " + TimeText(ch.out.stamp.hour, ch.out.stamp.minute);

  const std::string name = Shown(s, m.Title.drawingName);
  doc.title = Tr("Calcul d'arbre") + (name.empty() ? "" : " - " + name);
  doc.blocks.push_back(Heading(doc.title, 1));
  // A logo becomes a drawing block without caption or ref, placed right after the main heading.
  if (std::string logo = LogoAsSvg(src.drawings); !logo.empty()) {
    TDocumentBlock b;
    b.kind = TBlockKind::Drawing;
    b.svg = PrefixedIds(std::move(logo), "logo-");
    SvgSize(b.svg, b.widthMm, b.heightMm);
    doc.blocks.push_back(std::move(b));
  }
  AddTitleBlock(src, doc);

  const TDocumentChoice& choice = src.choice;
  const std::vector<std::string> modelParts = {
      "geometry", "shaft data",   "material",   "supports", "forces",      "line loads", "moments",
      "torques",  "axial forces", "gear loads", "masses",   "notch zones", "settings"};
  if (choice.model) {
    doc.blocks.push_back(Heading(Tr("document", "Modèle"), 1));
    // Parts go in the listed order, not the order the report wrote them; a missing part adds
    // nothing.
    for (const std::string& id : modelParts) Append(doc, sink.Take(id));
  }

  if (choice.drawings) {
    doc.blocks.push_back(Heading(Tr("document", "Dessins"), 1));
    TDrawingRef shaft;
    shaft.index = kShaftWithBearingsIndex;
    shaft.dimensionMode = kDocumentDimensionMode;
    AddDrawing(src, doc, shaft, Tr("document", "Arbre avec paliers et cotes"));
    TDrawingRef schema;
    schema.index = kSchemaIndex;
    AddDrawing(src, doc, schema, Tr("document", "Schéma des charges et des appuis"));
  }

  if (choice.diagrams) {
    doc.blocks.push_back(Heading(Tr("document", "Diagrammes"), 1));
    // Bending moment, deflection, slope as resultants; torsion, stresses
    // and, with DIN 743, the safeties with their required minimum.
    for (int kind : {2, 3, 4}) AddDiagram(src, doc, kind, 3);
    for (int kind : {10, 9}) AddDiagram(src, doc, kind, 1);
    AddDiagram(src, doc, 5, 3);
    AddDiagram(src, doc, 6, 1);
    // Kinds 15 and 16 replace kind 8 only when StressMode is 4.
    if (m.Settings.StressMode == 4) {
      for (int kind : {15, 16}) AddDiagram(src, doc, kind, 1);
    } else {
      AddDiagram(src, doc, 8, 3);
    }
  }

  const std::vector<std::string> resultParts = {"notch factors", "din 743", "extremes", "stresses",
                                                "safety"};
  if (choice.results) {
    doc.blocks.push_back(Heading(Tr("document", "Résultats"), 1));
    for (const std::string& id : resultParts) Append(doc, sink.Take(id));
  }
  // Bearings and vibrations are taken even when not chosen, so the Remaining loop cannot add them
  // back.
  std::vector<TDocumentBlock> bearings = sink.Take("bearings");
  if (choice.bearings && !bearings.empty()) {
    doc.blocks.push_back(Heading(Tr("document", "Paliers à roulement"), 1));
    Append(doc, std::move(bearings));
  }
  // Bending and torsional vibrations share one section, which is left out when both are empty.
  std::vector<TDocumentBlock> vibrations = sink.Take("bending vibrations");
  Append(vibrations, sink.Take("torsional vibrations"));
  if (choice.vibrations && !vibrations.empty()) {
    doc.blocks.push_back(Heading(Tr("document", "Vibrations"), 1));
    Append(doc, std::move(vibrations));
  }
  // A part the report gained later is not lost; the parts left out by the
  // choice stay out.
  for (const std::string& id : sink.Remaining()) {
    const bool modelPart = std::find(modelParts.begin(), modelParts.end(), id) != modelParts.end();
    const bool resultPart =
        std::find(resultParts.begin(), resultParts.end(), id) != resultParts.end();
    if (id == "messages" || (modelPart && !choice.model) || (resultPart && !choice.results)) {
      continue;
    }
    Append(doc, sink.Take(id));
  }
  if (choice.messages && !sink.Messages().empty()) {
    doc.blocks.push_back(Heading(Tr("AVERTISSEMENTS ET MESSAGE D'ERREURS"), 1));
    TDocumentBlock messages;
    messages.kind = TBlockKind::Messages;
    messages.messages = sink.Messages();
    doc.blocks.push_back(std::move(messages));
  }
  return doc;
}

}  // namespace zod9
