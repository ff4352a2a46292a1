#include "shell/ImportSolidCommand.h"

#include <filesystem>

#include "base/CodePage.h"
#include "base/FormatSettings.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/Translation.h"
#include "cad/SolidProfile.h"
#include "calc/Din743.h"
#include "messages/Messages.h"
#include "shell/DataFiles.h"
#include "shell/ImportDxfCommand.h"
#include "shell/StartUp.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

std::string Caption() {
  return Tr("Import STEP/IGES");
}

// The notch zone of a feather key in the keyway, with the factors the
// notch-zone dialog proposes for the model's material (1 without one).
TNotchZone KeywayZone(Workspace& ws, const TSolidKeyway& k) {
  TNotchZone z;
  z.x1 = (ws.model.SectionCount > 0 ? ws.model.Sections[1].x0 : 0) + k.x1;
  z.x2 = (ws.model.SectionCount > 0 ? ws.model.Sections[1].x0 : 0) + k.x2;
  z.Name = Oem(Tr("clavette"));
  // Texts with a decimal point, whatever the user's separator.
  const TFormatSettings plain;
  const TNotchSuggestion s =
      SuggestNotchFactors({ws.model, ws.messages, plain}, TNotchKind::FeatherKey, k.diameter);
  if (s.available) {
    Real v = 1;
    if (TryParseReal(s.betaK, v)) z.BetaK = v;
    if (TryParseReal(s.betaKb, v)) z.BetaKb = v;
    if (TryParseReal(s.betaKt, v)) z.BetaKt = v;
  }
  return z;
}

// Adds the zones of the keyways marked; those beyond the list's capacity
// are said, not lost silently.
void AddKeywayZones(Workspace& ws, const TSolidProfile& profile, const std::vector<bool>& taken) {
  for (std::size_t i = 0; i < profile.keyways.size() && i < taken.size(); ++i) {
    if (!taken[i]) continue;
    if (!ws.model.NotchZones.Append(KeywayZone(ws, profile.keyways[i]))) {
      ShowMessageText(ws, CapacityMessage(TModelList::NotchZones));
      return;
    }
  }
}

}  // namespace

void FillSolidImportPreview(const Workspace& ws, const TSolidProfile& profile,
                            Ui::TImportPreview& preview) {
  FillImportPreview(ws.settings, profile.contour, preview);
  preview.layers.clear();
  preview.offers.clear();
  if (!profile.contour.ok) return;
  for (const TSolidKeyway& k : profile.keyways) {
    preview.offers.emplace_back(
        Placed(Tr("Zone d'entaille de clavette x = %1 .. %2"),
               {FormatDecimals(ws.settings, k.x1, 3), FormatDecimals(ws.settings, k.x2, 3)}),
        true);
  }
}

void ImportSolidCommand(Workspace& ws) {
  TFileDialogRequest request;
  request.caption = Caption();
  request.directory = ws.settings.CadDir;
  request.filter = "STEP, IGES|*.stp;*.step;*.igs;*.iges;*.STP;*.STEP;*.IGS;*.IGES";
  const std::optional<std::string> chosen = ws.ui.OpenFileDialog(request);
  if (!chosen || chosen->empty()) {
    ws.messages.AbortFlag = true;
    return;
  }
  const std::string path = *chosen;
  const TSolidProfile profile = ReadSolidProfile(path);
  // Nothing to choose in a file that gives no shaft: said at once.
  if (!profile.contour.ok) {
    ShowError(ws, profile.contour.refusal);
    ws.messages.AbortFlag = true;
    return;
  }
  Ui::TImportPreview preview;
  preview.caption = Caption() + " - " + std::filesystem::path(path).filename().string();
  FillSolidImportPreview(ws, profile, preview);
  if (!ws.ui.PreviewImport(preview)) {
    ws.messages.AbortFlag = true;
    return;
  }
  std::vector<bool> taken;
  for (const auto& [text, checked] : preview.offers) taken.push_back(checked);
  UndoDerivedLoads(ws.model);
  if (!ApplyDxfContour(ws.model, profile.contour)) {
    ws.messages.AbortFlag = true;
    return;
  }
  AddKeywayZones(ws, profile, taken);
  ws.model.ResultsValid = false;
  ReportPositionsOutside(ws);
}

bool ImportSolidUnattended(Workspace& ws, const std::string& path, const std::string& output) {
  const TSolidProfile profile = ReadSolidProfile(path);
  // No one to ask: every keyway's zone is taken, as the preview proposes.
  return WriteImportedShaft(ws, profile.contour, output, [&profile](Workspace& w) {
    AddKeywayZones(w, profile, std::vector<bool>(profile.keyways.size(), true));
  });
}

}  // namespace zod9
