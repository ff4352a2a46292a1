/*
 * Builds the status line text from the workspace by joining a file part, a units part and a
 * results part with "  |  ", then converting the whole line for the screen in one step.
 * ResultsState tests its cases in order, so the fatal flag wins over a model with no sections, and
 * that wins over the validity flag.
 */
#include "shell/StatusLine.h"

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
constexpr const char* kContext = "status line";
}  // namespace

TResultsState ResultsState(const Workspace& ws) {
  if (ws.messages.FatalFlag) return TResultsState::Fatal;
  if (ws.model.SectionCount <= 0) return TResultsState::NoShaft;
  return ws.model.ResultsValid ? TResultsState::Current : TResultsState::ToRecalculate;
}

std::string StatusLineText(const Workspace& ws) {
  const std::string& name = ws.shell.currentFileName;
  std::string file;
  // An unnamed file shows the new-file text alone and never gets the modified marker.
  if (name.empty()) {
    file = Oem(Tr(kContext, "Nouveau fichier (non enregistré)"));
  } else {
    // A name with no dot gets the data extension, so "welle" becomes "welle." plus kDataExtension;
    // a name with any dot is kept as it is.
    file = name.find('.') == std::string::npos ? name + "." + kDataExtension : name;
    if (ws.model.Modified) file += Oem(Tr(kContext, " (modifié)"));
  }
  const TSettings& s = ws.settings;
  const std::string units =
      Oem(Tr(kContext, "Unités : ")) + LengthUnit(s) + ", " + ForceUnit(s) + ", " + StressUnit(s);
  std::string results;
  switch (ResultsState(ws)) {
    case TResultsState::NoShaft:
      results = Oem(Tr(kContext, "Pas d'arbre défini"));
      break;
    case TResultsState::Current:
      results = Oem(Tr(kContext, "Résultats à jour"));
      break;
    case TResultsState::ToRecalculate:
      results = Oem(Tr(kContext, "Résultats à recalculer"));
      break;
    case TResultsState::Fatal:
      results = Oem(Tr(kContext, "Erreur fatale : voir les messages d'erreur"));
      break;
  }
  return ToDisplayText(s, file + "  |  " + units + "  |  " + results);
}

}  // namespace zod9
