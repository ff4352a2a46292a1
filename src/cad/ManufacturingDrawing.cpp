/*
 * Draws the manufacturing sheet. DrawManufacturingDrawing checks the model and opens the output
 * device. It defines two blocks, the shaft outline in model units and the A4 frame with its title
 * block. It then inserts the frame at the origin and the shaft scaled by ManufacturingScale.
 * DrawTitleBlock fills the cells through FieldText, which narrows and cuts each text to its cell
 * using the text style held in the drawing state and then restores the style it was given.
 */
#include "cad/ManufacturingDrawing.h"

#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "base/DateTimeText.h"
#include "base/Paths.h"
#include "base/Translation.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/LogoBlocks.h"
#include "cad/ShaftDrawing.h"
#include "config/ConfigFile.h"
#include "messages/ErrorTexts.h"
#include "messages/Messages.h"
#include "model/Documentation.h"

namespace zod9 {

namespace {

// Side of the square, in sheet millimetres, into which the shaft's length and largest diameter are
// scaled.
constexpr Real kFieldSize = 160;
constexpr size_t kPathLength = 150;
constexpr size_t kMaterialNameLength = 50;
// A text squeezed into its field keeps at least this share of its width.
constexpr Real kNarrowestWidth = 0.6L;
// Room kept between the end of a field text and the next cell line.
constexpr Real kGap = 0.5L;

// Protection notice, in code page 850.
constexpr const char* kNoticeEnglish[5] = {"", "", "", "", ""};
constexpr const char* kNoticeFrench[5] = {" ", "", "", "", ""};
constexpr Real kNoticeX[5] = {4, 6.7L, 9.4L, 12.1L, 14.8L};

void Style(const TDrawingJob& job, Real height, Real width, Real angle = 0) {
  CadSetTextStyle(job, 2, angle, height, width);
}

// A horizontal text in the style (height, width) that ends before `right`:
// narrowed first, then cut. The style stays (height, width) afterwards.
void FieldText(const TDrawingJob& job, const std::string& text, Real x, Real y, Real right,
               Real height, Real width) {
  if (text.empty()) return;
  Style(job, height, width);
  const Real room = right - x;
  // Width of one character in the style just set, read back from the drawing state.
  const Real charWidth = job.cad.TextHeight * job.cad.TextWidthFactor;
  const Real needed = static_cast<Real>(text.size()) * charWidth;
  // (A text that just fills its field stays as it is despite rounding.)
  if (needed <= room + 1e-9L || charWidth <= 0) {
    CadText(job, text, x, y);
    return;
  }
  // Example: 20 characters of width 1 in a 10 mm field need 20 mm, so the factor is max(0.5, 0.6)
  // = 0.6; each character is then 0.6 wide and floor(10 / 0.6) = 16 characters are drawn.
  const Real factor = std::max(room / needed, kNarrowestWidth);
  Style(job, height, width * factor);
  const Real narrowChar = charWidth * factor;
  const size_t fits = static_cast<size_t>(std::max<Real>(0, std::floor(room / narrowChar)));
  CadText(job, text.substr(0, fits), x, y);
  // Restores the caller's style so the next field does not inherit the narrowing.
  Style(job, height, width);
}

// The path cut in the middle to the characters that fit.
std::string ShortPath(const std::string& path, size_t length) {
  if (path.size() <= length) return path;
  const std::string joint = "...";
  // Too short for the joint: only the last length characters of the path are kept.
  if (length <= joint.size()) return path.substr(path.size() - length);
  // A third of the room goes to the start and the rest to the end: a 200-character path cut to 150
  // keeps 49 characters, "..." and the last 98.
  const size_t head = (length - joint.size()) / 3;
  const size_t tail = length - joint.size() - head;
  return path.substr(0, head) + joint + path.substr(path.size() - tail);
}

std::string ChangeIndexText(int style, int k) {
  if (style == 1) return std::to_string(k);
  // Style 1 numbers the changes, style 2 uses capitals and any other style small letters, so
  // change 3 reads "3", "C" or "c".
  return std::string(1, static_cast<char>((style == 2 ? 'A' : 'a') + (k - 1)));
}

}  // namespace

void DrawRowLines(const TDrawingJob& job, int count, Real x, Real yTop, Real length, Real pitch) {
  for (int i = 1; i <= count; ++i) CadLine(job, x, yTop - i * pitch, x + length, yTop - i * pitch);
}

Real ManufacturingScale(Real xmin, Real xmax, Real Dmax) {
  // The smaller ratio wins: a shaft from 0 to 400 with Dmax 80 gives min(0.4, 2) = 0.4. Zero
  // length or diameter must be ruled out by the caller.
  return std::min(kFieldSize / (xmax - xmin), kFieldSize / Dmax);
}

void DrawChangeRows(const TDrawingJob& job) {
  const auto& changes = job.documentation.changes;
  // Clamped to the table size before changes is indexed from 1.
  const int count = std::clamp(changes.count, 0, kMaxChanges);
  if (count == 0) return;
  constexpr Real h = 1.7L, w = 1.3L;
  Style(job, h, w);
  CadSetLayer(job, 3);
  // Only the last eight changes fit: with 10 changes, rows k = 3..10 are drawn, the oldest at y =
  // 6.5 + 4.2 = 10.7 and the newest at 39.9.
  const int first = count <= 8 ? 1 : count - 7;
  for (int k = first; k <= count; ++k) {
    const AendRecord& change = changes[k];
    const Real y = 6.5L + 4.2L * (k - first + 1);
    FieldText(job, ChangeIndexText(job.settings.DrawingIndexStyle, k), 21, y, 26 - kGap, h, w);
    FieldText(job, change.modification.substr(0, kChangeTextLength), 27, y, 52 - kGap, h, w);
    FieldText(job, change.date.substr(0, kChangeDateLength), 52.5L, y, 65 - kGap, h, w);
    FieldText(job, change.responsible, 66, y, 73 - kGap, h, w);
  }
}

void DrawTitleBlock(const TDrawingJob& job, const std::string& name, const std::string& name2,
                    const std::string& number) {
  if (job.io.messages.AbortFlag) return;
  job.cad.SheetKind = 2;

  // Layer 5 carries the outer frame and the title block's top line, layer 4 the main cell lines,
  // and layer 3 the sheet edge, row lines and cell dividers.
  CadSetLayer(job, 5);
  CadRectangle(job, 18, 5, 205, 292);
  CadLine(job, 18, 43, 205, 43);
  CadSetLayer(job, 4);
  CadLine(job, 73, 5, 73, 43);
  CadLine(job, 116, 5, 116, 43);
  CadLine(job, 73, 22, 205, 22);
  CadLine(job, 192, 9.4L, 192, 22);
  CadSetLayer(job, 3);
  CadRectangle(job, 0, 0, 210, 297);
  DrawRowLines(job, 8, 18, 43, 55, 4.2L);
  DrawRowLines(job, 4, 73, 43, 43, 4.2L);
  CadLine(job, 26, 5, 26, 43);
  CadLine(job, 52, 5, 52, 43);
  CadLine(job, 65, 5, 65, 43);
  CadLine(job, 82, 22, 82, 43);
  CadLine(job, 98, 22, 98, 43);
  CadLine(job, 73, 9.4L, 205, 9.4L);
  CadLine(job, 160, 5, 160, 9.4L);
  CadLine(job, 192, 14, 205, 14);
  CadLine(job, 0, 148.5L, 15, 148.5L);

  // The fixed texts in their cells; a translation longer than its cell is
  // narrowed like any other field.
  const auto fixed = [&job](std::string_view french, Real x, Real y, Real right, Real height,
                            Real width) {
    FieldText(job, Oem(Tr("title block", french)), x, y, right - kGap, height, width);
  };
  fixed("Etat", 19, 6, 26, 1.6L, 1.3L);
  fixed("Modification", 30, 6, 52, 1.6L, 1.3L);
  fixed("Date", 54, 6, 65, 1.6L, 1.3L);
  fixed("Nom", 65.6L, 6, 73, 1.6L, 1.3L);
  fixed("Date", 85, 39.8L, 98, 1.8L, 1.5L);
  fixed("Nom", 100, 39.8L, 116, 1.8L, 1.5L);
  fixed("Resp.", 74, 35.6L, 82, 1.8L, 1.5L);
  fixed("Verif.", 74, 31.4L, 82, 1.8L, 1.5L);
  fixed("Norme", 74, 27.2L, 82, 1.8L, 1.5L);
  // The approval label is the configuration's own text.
  FieldText(job, job.settings.ApprovalText, 74, 23.2L, 82 - kGap, 1.8L, 1.5L);
  fixed("page", 194, 18, 205, 1.8L, 1.5L);
  fixed("pg.", 200, 10.4L, 205, 1.8L, 1.5L);

  // The notice runs vertically in the left margin, one string per column at kNoticeX, with the two
  // languages at heights 10 and 200.
  Style(job, 1.8L, 1.5L, 90);
  for (int i = 0; i < 5; ++i) {
    CadText(job, kNoticeEnglish[i], kNoticeX[i], 10);
    CadText(job, kNoticeFrench[i], kNoticeX[i], 200);
  }

  constexpr Real h = 1.8L, w = 1.5L;
  const TDrawingInformation& info = job.documentation.info;
  // Each signature row's baseline; its date and name go in the two columns right of the labels.
  const std::pair<const TSignature*, Real> rows[4] = {{&info.responsible, 35.6L},
                                                      {&info.verification, 31.2L},
                                                      {&info.standards, 27},
                                                      {&info.approval, 23}};
  for (const auto& [signature, y] : rows) {
    FieldText(job, signature->date, 83.5L, y, 98 - kGap, h, w);
    FieldText(job, signature->name, 100, y, 116 - kGap, h, w);
  }
  if (!info.replaces.empty())
    FieldText(job, Oem(Tr("title block", "Remplace ")) + info.replaces, 118, 6.5L, 160 - kGap, h,
              w);
  if (!info.replacedBy.empty()) {
    FieldText(job, Oem(Tr("title block", "Remplace par ")) + info.replacedBy, 162, 6.5L, 205 - kGap,
              h, w);
  }

  DrawChangeRows(job);

  // A free text with a positive height gets its own style (height, 0.8 of it as width, its angle);
  // otherwise it keeps the style left by the previous text.
  for (int i = 1; i <= std::clamp(info.texts.count, 0, kMaxDrawingTexts); ++i) {
    const TDrawingText& t = info.texts[i];
    if (t.h > 0) Style(job, t.h, 0.8L * t.h, t.phi);
    CadText(job, t.text, t.x, t.y);
  }

  CadSetLayer(job, 5);
  FieldText(job, name, 120, 32.5L, 205 - kGap, 5, 4);
  FieldText(job, number, 120, 12, 192 - kGap, 5, 4);
  FieldText(job, name2, 120, 25, 205 - kGap, 3.5L, 2.8L);

  Style(job, 1.5L, 1.2L);
  const TSettings& s = job.settings;
  if (!s.OmitFileName) {
    // The path ends before the date; a longer one keeps its start and its file name.
    const Real charWidth = job.cad.TextHeight * job.cad.TextWidthFactor;
    // Room from x = 18 up to 2 mm before the date at 186, counted in characters of the current
    // style; with a character width of 1.2 that is 166 / 1.2 truncated to 138, below the cap of
    // 150.
    const size_t fits =
        charWidth > 0 ? static_cast<size_t>((186 - 2 - 18) / charWidth) : kPathLength;
    const std::string path = Utf8ToCp850(job.currentFile);
    CadText(job, ShortPath(path, std::min(kPathLength, fits)), 18, 1);
  }
  if (!s.OmitDate) FieldText(job, DateText(s) + " " + TimeText(), 186, 1, 210 - kGap, 1.5L, 1.2L);
  if (!s.OmitMakerTitle) {
    Style(job, 3.5L, 3);
    CadText(job, std::string("KORVANT   ") + "AX9+" + "  V" + kProgramVersion, 1, 300);
  }
  // Inserted only when LogoAvailable finds the logo for the current device, so a plot file never
  // inserts a block it did not define.
  if (!s.OmitLogo && LogoAvailable(job, "logo_1")) CadInsert(job, "logo_1", 75, 10, 0, 1, 1);
}

bool DrawManufacturingDrawing(const TDrawingJob& job, int device, int mode) {
  TShaftModel& m = job.model;
  // A model without sections draws nothing and leaves the abort flag as it is.
  if (m.SectionCount < 1) return false;
  // Earlier fatal errors are listed and the job is aborted instead of drawn.
  if (job.io.messages.FatalFlag) {
    ShowErrorList(job.io, job.settings);
    job.io.messages.AbortFlag = true;
    return false;
  }
  TShaftExtents e = ShaftExtents(job);
  // The scale divides by the length: a data file may hold a length of zero.
  if (!(e.xmax > e.xmin) || !std::isfinite(e.xmax - e.xmin) || !(e.Dmax > 0)) {
    ShowError(job.io, Oem(Tr("Longueur de l'arbre nulle : pas de dessin !")));
    job.io.messages.AbortFlag = true;
    return false;
  }
  if (mode == kAskDimensionMode && !AskDimensionMode(job, mode)) return false;

  CadOpen(job, device);
  if (job.io.messages.AbortFlag) return false;
  // The extents are read again after the device is opened; these are the ones used for the outline
  // and the scale.
  e = ShaftExtents(job);
  CadLimits(job, -5, -5, 225, 310);
  CadTables(job, 0);
  // Both blocks are defined before the entities section that inserts them.
  CadBeginBlocks(job);
  CadBeginBlock(job, "BLOCK1");
  DrawShaftOutline(job, mode, e.Dmax, e.xmin, e.xmax, 0);
  CadEndBlock(job);
  CadBeginBlock(job, "FRAME_1");
  const TTitleBlock& t = m.Title;
  DrawTitleBlock(job, t.drawingName, t.drawingName2, t.drawingNumber);
  CadEndBlock(job);
  CadEndBlocks(job);
  CadBeginEntities(job);
  CadSetLayer(job, 0);
  CadInsert(job, "FRAME_1", 0, 0, 0, 1, 1);
  const Real scale = ManufacturingScale(e.xmin, e.xmax, e.Dmax);
  // Centres the shaft at x = 110: for xmin 0, xmax 400 and scale 0.4 the insertion x is 110 - 80 =
  // 30, so the shaft spans 30..190.
  CadInsert(job, "BLOCK1", 110 - scale * (e.xmin + e.xmax) / 2, 165, 0, scale, scale);
  CadSetLayer(job, 4);
  // The material name is cut to 50 characters before the field narrows or cuts it further.
  FieldText(job, Oem(Tr("Matériau: ")) + m.Material.Name.substr(0, kMaterialNameLength), 120, 50,
            205 - kGap, 3.5L, 2.8L);
  CadEndBlocks(job);
  CadClose(job);
  // Success means no step set the abort flag along the way.
  return !job.io.messages.AbortFlag;
}

}  // namespace zod9
