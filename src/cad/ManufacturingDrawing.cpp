#include "cad/ManufacturingDrawing.h"

#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "base/DateTimeText.h"
#include "base/Paths.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/LogoBlocks.h"
#include "cad/ShaftDrawing.h"
#include "config/ConfigFile.h"
#include "messages/ErrorTexts.h"
#include "messages/Messages.h"
#include "shell/CurrentFile.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

constexpr Real kFieldSize = 160;
constexpr size_t kPathLength = 150;
constexpr size_t kMaterialNameLength = 50;
// A text squeezed into its field keeps at least this share of its width.
constexpr Real kNarrowestWidth = 0.6L;
constexpr Real kGap = 0.5L;

// Protection notice, in code page 850.
constexpr const char* kNoticeEnglish[5] = {"", "", "", "", ""};
constexpr const char* kNoticeFrench[5] = {" ", "", "", "", ""};
constexpr Real kNoticeX[5] = {4, 6.7L, 9.4L, 12.1L, 14.8L};

void Style(Workspace& ws, Real height, Real width, Real angle = 0) {
  CadSetTextStyle(ws, 2, angle, height, width);
}

// A horizontal text in the style (height, width) that ends before `right`:
// narrowed first, then cut. The style stays (height, width) afterwards.
void FieldText(Workspace& ws, const std::string& text, Real x, Real y, Real right, Real height,
               Real width) {
  if (text.empty()) return;
  Style(ws, height, width);
  const Real room = right - x;
  const Real charWidth = ws.cad.TextHeight * ws.cad.TextWidthFactor;
  const Real needed = static_cast<Real>(text.size()) * charWidth;
  if (needed <= room || charWidth <= 0) {
    CadText(ws, text, x, y);
    return;
  }
  const Real factor = std::max(room / needed, kNarrowestWidth);
  Style(ws, height, width * factor);
  const Real narrowChar = charWidth * factor;
  const size_t fits = static_cast<size_t>(std::max<Real>(0, std::floor(room / narrowChar)));
  CadText(ws, text.substr(0, fits), x, y);
  Style(ws, height, width);
}

// The path cut in the middle to the characters that fit.
std::string ShortPath(const std::string& path, size_t length) {
  if (path.size() <= length) return path;
  const std::string joint = "...";
  if (length <= joint.size()) return path.substr(path.size() - length);
  const size_t head = (length - joint.size()) / 3;
  const size_t tail = length - joint.size() - head;
  return path.substr(0, head) + joint + path.substr(path.size() - tail);
}

std::string ChangeIndexText(int style, int k) {
  if (style == 1) return std::to_string(k);
  return std::string(1, static_cast<char>((style == 2 ? 'A' : 'a') + (k - 1)));
}

}  // namespace

void DrawRowLines(Workspace& ws, int count, Real x, Real yTop, Real length, Real pitch) {
  for (int i = 1; i <= count; ++i) CadLine(ws, x, yTop - i * pitch, x + length, yTop - i * pitch);
}

Real ManufacturingScale(Real xmin, Real xmax, Real Dmax) {
  return std::min(kFieldSize / (xmax - xmin), kFieldSize / Dmax);
}

void DrawChangeRows(Workspace& ws) {
  const auto& changes = ws.documentation.changes;
  const int count = std::clamp(changes.count, 0, kMaxChanges);
  if (count == 0) return;
  constexpr Real h = 1.7L, w = 1.3L;
  Style(ws, h, w);
  CadSetLayer(ws, 3);
  const int first = count <= 8 ? 1 : count - 7;
  for (int k = first; k <= count; ++k) {
    const AendRecord& change = changes[k];
    const Real y = 6.5L + 4.2L * (k - first + 1);
    FieldText(ws, ChangeIndexText(ws.settings.DrawingIndexStyle, k), 21, y, 26 - kGap, h, w);
    FieldText(ws, change.modification.substr(0, kChangeTextLength), 27, y, 52 - kGap, h, w);
    FieldText(ws, change.date.substr(0, kChangeDateLength), 52.5L, y, 65 - kGap, h, w);
    FieldText(ws, change.responsible, 66, y, 73 - kGap, h, w);
  }
}

void DrawTitleBlock(Workspace& ws, const std::string& name, const std::string& name2,
                    const std::string& number) {
  if (ws.messages.AbortFlag) return;
  ws.cad.SheetKind = 2;

  CadSetLayer(ws, 5);
  CadRectangle(ws, 18, 5, 205, 292);
  CadLine(ws, 18, 43, 205, 43);
  CadSetLayer(ws, 4);
  CadLine(ws, 73, 5, 73, 43);
  CadLine(ws, 116, 5, 116, 43);
  CadLine(ws, 73, 22, 205, 22);
  CadLine(ws, 192, 9.4L, 192, 22);
  CadSetLayer(ws, 3);
  CadRectangle(ws, 0, 0, 210, 297);
  DrawRowLines(ws, 8, 18, 43, 55, 4.2L);
  DrawRowLines(ws, 4, 73, 43, 43, 4.2L);
  CadLine(ws, 26, 5, 26, 43);
  CadLine(ws, 52, 5, 52, 43);
  CadLine(ws, 65, 5, 65, 43);
  CadLine(ws, 82, 22, 82, 43);
  CadLine(ws, 98, 22, 98, 43);
  CadLine(ws, 73, 9.4L, 205, 9.4L);
  CadLine(ws, 160, 5, 160, 9.4L);
  CadLine(ws, 192, 14, 205, 14);
  CadLine(ws, 0, 148.5L, 15, 148.5L);

  Style(ws, 1.6L, 1.3L);
  CadText(ws, "Etat", 19, 6);
  CadText(ws, "Modification", 30, 6);
  CadText(ws, "Date", 54, 6);
  CadText(ws, "Nom", 65.6L, 6);
  Style(ws, 1.8L, 1.5L);
  CadText(ws, "Date", 85, 39.8L);
  CadText(ws, "Nom", 100, 39.8L);
  FieldText(ws, "Resp.", 74, 35.6L, 82 - kGap, 1.8L, 1.5L);
  FieldText(ws, "Verif.", 74, 31.4L, 82 - kGap, 1.8L, 1.5L);
  FieldText(ws, "Norme", 74, 27.2L, 82 - kGap, 1.8L, 1.5L);
  FieldText(ws, ws.settings.ApprovalText, 74, 23.2L, 82 - kGap, 1.8L, 1.5L);
  CadText(ws, "page", 194, 18);
  CadText(ws, "pg.", 200, 10.4L);

  Style(ws, 1.8L, 1.5L, 90);
  for (int i = 0; i < 5; ++i) {
    CadText(ws, kNoticeEnglish[i], kNoticeX[i], 10);
    CadText(ws, kNoticeFrench[i], kNoticeX[i], 200);
  }

  constexpr Real h = 1.8L, w = 1.5L;
  const TDrawingInformation& info = ws.documentation.info;
  const std::pair<const TSignature*, Real> rows[4] = {
      {&info.responsible, 35.6L}, {&info.verification, 31.2L}, {&info.standards, 27}, {&info.approval, 23}};
  for (const auto& [signature, y] : rows) {
    FieldText(ws, signature->date, 83.5L, y, 98 - kGap, h, w);
    FieldText(ws, signature->name, 100, y, 116 - kGap, h, w);
  }
  if (!info.replaces.empty()) FieldText(ws, "Remplace " + info.replaces, 118, 6.5L, 160 - kGap, h, w);
  if (!info.replacedBy.empty()) {
    FieldText(ws, "Remplace par " + info.replacedBy, 162, 6.5L, 205 - kGap, h, w);
  }

  DrawChangeRows(ws);

  for (int i = 1; i <= std::clamp(info.texts.count, 0, kMaxDrawingTexts); ++i) {
    const TDrawingText& t = info.texts[i];
    if (t.h > 0) Style(ws, t.h, 0.8L * t.h, t.phi);
    CadText(ws, t.text, t.x, t.y);
  }

  CadSetLayer(ws, 5);
  FieldText(ws, name, 120, 32.5L, 205 - kGap, 5, 4);
  FieldText(ws, number, 120, 12, 192 - kGap, 5, 4);
  FieldText(ws, name2, 120, 25, 205 - kGap, 3.5L, 2.8L);

  Style(ws, 1.5L, 1.2L);
  const TSettings& s = ws.settings;
  if (!s.OmitFileName) {
    // The path ends before the date; a longer one keeps its start and its file name.
    const Real charWidth = ws.cad.TextHeight * ws.cad.TextWidthFactor;
    const size_t fits = charWidth > 0 ? static_cast<size_t>((186 - 2 - 18) / charWidth) : kPathLength;
    const std::string path = Utf8ToCp850(CurrentFilePath(ws));
    CadText(ws, ShortPath(path, std::min(kPathLength, fits)), 18, 1);
  }
  if (!s.OmitDate) FieldText(ws, DateText(s) + " " + TimeText(), 186, 1, 210 - kGap, 1.5L, 1.2L);
  if (!s.OmitMakerTitle) {
    Style(ws, 3.5L, 3);
    CadText(ws, std::string("KORVANT   ") + "AX9+" + "  V" + kProgramVersion, 1, 300);
  }
  if (!s.OmitLogo && LogoAvailable(ws, "logo_1")) CadInsert(ws, "logo_1", 75, 10, 0, 1, 1);
}

bool DrawManufacturingDrawing(Workspace& ws, int device, int mode) {
  TShaftModel& m = ws.model;
  if (m.SectionCount < 1) return false;
  if (ws.messages.FatalFlag) {
    ShowErrorList(ws);
    ws.messages.AbortFlag = true;
    return false;
  }
  TShaftExtents e = ShaftExtents(ws);
  // The scale divides by the length: a data file may hold a length of zero.
  if (!(e.xmax > e.xmin) || !std::isfinite(e.xmax - e.xmin) || !(e.Dmax > 0)) {
    ShowError(ws, Oem("Longueur de l'arbre nulle : pas de dessin !"));
    ws.messages.AbortFlag = true;
    return false;
  }
  if (mode == kAskDimensionMode && !AskDimensionMode(ws, mode)) return false;

  CadOpen(ws, device);
  if (ws.messages.AbortFlag) return false;
  e = ShaftExtents(ws);
  CadLimits(ws, -5, -5, 225, 310);
  CadTables(ws, 0);
  CadBeginBlocks(ws);
  CadBeginBlock(ws, "BLOCK1");
  DrawShaftOutline(ws, mode, e.Dmax, e.xmin, e.xmax, 0);
  CadEndBlock(ws);
  CadBeginBlock(ws, "FRAME_1");
  const TTitleBlock& t = m.Title;
  DrawTitleBlock(ws, t.drawingName, t.drawingName2, t.drawingNumber);
  CadEndBlock(ws);
  CadEndBlocks(ws);
  CadBeginEntities(ws);
  CadSetLayer(ws, 0);
  CadInsert(ws, "FRAME_1", 0, 0, 0, 1, 1);
  const Real scale = ManufacturingScale(e.xmin, e.xmax, e.Dmax);
  CadInsert(ws, "BLOCK1", 110 - scale * (e.xmin + e.xmax) / 2, 165, 0, scale, scale);
  CadSetLayer(ws, 4);
  FieldText(ws, Oem("Matériau: ") + m.Material.Name.substr(0, kMaterialNameLength), 120, 50,
            205 - kGap, 3.5L, 2.8L);
  CadEndBlocks(ws);
  CadClose(ws);
  return !ws.messages.AbortFlag;
}

}  // namespace zod9
