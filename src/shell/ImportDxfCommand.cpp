/*
 * Turns a DXF drawing into shaft sections of the model, either interactively or unattended. The
 * interactive command fills a preview with the raw drawing, the section outline, a table of
 * section values, the ignored items and the layers. It reads the file again whenever the user
 * changes the layers, and applies only an accepted, valid contour. The unattended path reads with
 * default options and writes a new data file from the start template plus the contour.
 */
#include "shell/ImportDxfCommand.h"

#include <cmath>
#include <filesystem>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "cad/DxfContour.h"
#include "messages/Messages.h"
#include "shell/DataFiles.h"
#include "shell/StartUp.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

using TLine = Ui::TPreviewLine;

// The outline of the sections as the model will hold them, both halves.
std::vector<TLine> SectionOutline(const TDxfContour& c) {
  std::vector<TLine> lines;
  const std::size_t n = c.sections.size();
  // Each section runs from its x0 to the next section's x0, and the last one to the total length.
  // Edges are mirrored about the axis, and inner edges are drawn only for hollow sections.
  for (std::size_t i = 0; i < n; ++i) {
    const TShaftSection& s = c.sections[i];
    const long double x0 = s.x0;
    const long double x1 = i + 1 < n ? c.sections[i + 1].x0 : c.totalLength;
    const long double prevOuter = i > 0 ? c.sections[i - 1].Den / 2 : 0;
    // The face at x0 reaches the larger of the previous end radius and this start radius, so a
    // step down is closed too. A previous Den of 40 and a De0 of 30 give a face from -20 to 20.
    const long double face = std::max<long double>(prevOuter, s.De0 / 2);
    lines.push_back({x0, -face, x0, face, 0});
    for (int sign : {1, -1}) {
      lines.push_back({x0, sign * s.De0 / 2, x1, sign * s.Den / 2, 0});
      if (s.Di0 > 0 || s.Din > 0) lines.push_back({x0, sign * s.Di0 / 2, x1, sign * s.Din / 2, 0});
    }
  }
  if (n > 0) {
    const TShaftSection& last = c.sections[n - 1];
    // Closes the outline at the shaft's end with the last section's end diameter.
    lines.push_back({c.totalLength, -last.Den / 2, c.totalLength, last.Den / 2, 0});
  }
  return lines;
}

std::string Shown(const TSettings& s, Real v) {
  return FormatDecimals(s, v, 3);
}

}  // namespace

void FillImportPreview(const TSettings& settings, const TDxfContour& c, Ui::TImportPreview& p) {
  // Every list is cleared first because the layer callback refills the same preview.
  p.drawing.clear();
  for (const TDxfPiece& piece : c.drawing)
    p.drawing.push_back({piece.x1, piece.y1, piece.x2, piece.y2, piece.bulge});
  p.sections = SectionOutline(c);
  p.columns = {"x0", "De0", "Den", "Di0", "Din", "Rn"};
  p.rows.clear();
  for (const TShaftSection& s : c.sections) {
    p.rows.push_back({Shown(settings, s.x0), Shown(settings, s.De0), Shown(settings, s.Den),
                      Shown(settings, s.Di0), Shown(settings, s.Din), Shown(settings, s.Rn)});
  }
  p.ignored.clear();
  for (const TDxfIgnored& item : c.ignored) {
    p.ignored.push_back(Cp850ToUtf8(item.what) + "   x = " + Shown(settings, item.x1) + " .. " +
                        Shown(settings, item.x2));
  }
  for (const std::string& note : c.notes) p.ignored.push_back(Cp850ToUtf8(note));
  p.layers.clear();
  for (const TDxfLayerInfo& layer : c.layers) p.layers.emplace_back(layer.name, layer.read);
  p.refusal = c.ok ? std::string() : Cp850ToUtf8(c.refusal);
}

void ImportDxfCommand(Workspace& ws) {
  TFileDialogRequest request;
  request.caption = Tr("Import Dxf");
  request.directory = ws.settings.CadDir;
  request.filter = "*.dxf|*.dxf;*.DXF";
  const std::optional<std::string> chosen = ws.ui.OpenFileDialog(request);
  if (!chosen || chosen->empty()) {
    ws.messages.AbortFlag = true;
    return;
  }
  const std::string path = *chosen;
  TDxfContourOptions options;
  TDxfContour contour = ReadDxfContour(path, options);
  // A file that cannot be read at all has no layers to choose from.
  if (!contour.ok && contour.layers.empty()) {
    ShowError(ws, contour.refusal);
    ws.messages.AbortFlag = true;
    return;
  }
  Ui::TImportPreview preview;
  preview.caption = Tr("Import Dxf") + " - " + std::filesystem::path(path).filename().string();
  FillImportPreview(ws.settings, contour, preview);
  // The callback captures contour and options by reference, so each layer change replaces the
  // contour that is applied after the preview closes. From then on only the ticked layers are
  // read.
  preview.onLayers = [&ws, &contour, &options, path](Ui::TImportPreview& p) {
    options.layersGiven = true;
    options.layers.clear();
    for (const auto& [name, read] : p.layers)
      if (read) options.layers.push_back(name);
    contour = ReadDxfContour(path, options);
    FillImportPreview(ws.settings, contour, p);
  };
  // Accepting the preview while the current layer choice gives no valid contour is treated like a
  // cancel.
  if (!ws.ui.PreviewImport(preview) || !contour.ok) {
    ws.messages.AbortFlag = true;
    return;
  }
  UndoDerivedLoads(ws.model);
  if (!ApplyDxfContour(ws.model, contour)) {
    ws.messages.AbortFlag = true;
    return;
  }
  // Results become invalid, and any positions beyond the new shaft are then listed in one message.
  ws.model.ResultsValid = false;
  ReportPositionsOutside(ws);
}

void ReportPositionsOutside(Workspace& ws) {
  const std::vector<std::string> outside = PositionsOutsideShaft(ws.model);
  if (outside.empty()) return;
  // The heading gives the imported length with three decimals, followed by one line per position
  // outside the shaft.
  std::string text = Oem(Placed(Tr("Hors de l'arbre importé (longueur %1) :"),
                                {FormatDecimals(ws.settings, ws.model.TotalLength, 3)}));
  for (const std::string& line : outside) text += "\n" + line;
  ShowMessageText(ws, text);
}

bool ImportDxfUnattended(Workspace& ws, const std::string& path, const std::string& output) {
  return WriteImportedShaft(ws, ReadDxfContour(path), output);
}

bool WriteImportedShaft(Workspace& ws, const TDxfContour& contour, const std::string& output,
                        const std::function<void(Workspace&)>& more) {
  // A refused contour is reported and nothing is written.
  if (!contour.ok) {
    ShowError(ws, contour.refusal);
    return false;
  }
  // A model of the user's is never replaced by an import.
  if (FileExists(output)) {
    ShowError(ws, Oem(Placed(Tr("Erreur : %1 existe déjà, il n'est pas remplacé"), {output})));
    return false;
  }
  // The model is reset to the start template before the contour is applied, so the optional more
  // step sees the imported shaft.
  ws.model = TShaftModel{};
  ReadStartTemplate(ws);
  ws.messages.AbortFlag = false;
  if (!ApplyDxfContour(ws.model, contour)) return false;
  if (more) more(ws);
  return WriteDataFile(ws, output);
}

}  // namespace zod9
