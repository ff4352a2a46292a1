#include "shell/Calculation.h"

#include <algorithm>
#include <utility>

#include "base/CodePage.h"
#include "base/Translation.h"
#include "calc/BearingLife.h"
#include "calc/Validation.h"
#include "messages/ErrorTexts.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

bool AskStressMode(Workspace& ws) {
  SetChoice(ws, 1, Oem(Tr("Répartition des tensions sans Influence d'entaille et de surface")));
  SetChoice(ws, 2, Oem(Tr("Influence d'entaille et de surface Dubbel")));
  SetChoice(ws, 3, Oem(Tr("Infl. d'entaille et d.surface,effet de dim. Dubbel")));
  SetChoice(ws, 4, Oem(Tr("Infl. d'entaille et d.surface,effet de dim. DIN 743")));
  int mode = std::clamp(static_cast<int>(ws.model.Settings.StressMode), 1, 4);
  SelectFromList(ws, Oem(Tr("Considerer l'influence d'entaille et de surface aux tensions ?")), 4,
                 mode);
  if (ws.messages.AbortFlag) return false;
  ws.model.Settings.StressMode = static_cast<Code>(mode);
  return true;
}

// The run's list and flags become the workspace's; what the session holds
// besides (the choice list, the help number, the command line) stays.
void TakeMessages(TMessages& to, const TMessages& run) {
  to.ErrorCount = run.ErrorCount;
  to.ErrorList = run.ErrorList;
  to.ErrorFullText = run.ErrorFullText;
  to.FatalFlag = run.FatalFlag;
  to.AbortFlag = run.AbortFlag;
}

}  // namespace

TCalcInputs CalcInputs(const Workspace& ws) {
  return CalcInputsFor(ws.model, ws.settings, ws.settings.DbfDir, ws.messages.CatalogueFault);
}

bool Calculate(Workspace& ws, bool askStressMode) {
  const TCalcInputs inputs = CalcInputs(ws);
  // The run works in the workspace's result storage; between the check and
  // the run, while the user may be asked, the storage is the workspace's.
  TCalculation run(std::move(ws.results));
  const bool goesOn = CheckBeforeCalculation(ws.model, inputs, run);
  ws.results = std::move(run.results);
  ws.model = run.model;
  TakeMessages(ws.messages, run.messages);
  // A model the check refuses is neither asked about nor calculated.
  if (!goesOn) return false;
  if (askStressMode && !AskStressMode(ws)) return false;
  ws.ui.SetWaitCursor(true);
  run.results = std::move(ws.results);
  Calculate(ws.model, inputs, run);
  ws.model = std::move(run.model);
  ws.results = std::move(run.results);
  TakeMessages(ws.messages, run.messages);
  for (const std::string& box : run.errorBoxes) ShowError(ws, box);
  return run.completed;
}

void TakeCalculation(Workspace& ws, TCalculation&& run) {
  // A calculation changes nothing the user entered: whether the model is
  // saved is the workspace's (a save may have come while the run went on).
  const bool modified = ws.model.Modified;
  ws.model = std::move(run.model);
  ws.model.Modified = modified;
  ws.results = std::move(run.results);
  TakeMessages(ws.messages, run.messages);
  for (const std::string& box : run.errorBoxes) AddError(ws.messages, box);
}

bool EnsureResults(Workspace& ws) {
  if (ws.model.ResultsValid) return true;
  return Calculate(ws, false);
}

bool ResultsForOutput(Workspace& ws) {
  if (ws.messages.FatalFlag) {
    ShowErrorList(ws);
    return false;
  }
  if (!ws.model.ResultsValid) {
    Calculate(ws, false);
    // A run stopped by the model check still says why.
    if (ws.messages.AbortFlag && !ws.messages.FatalFlag) return false;
    if (ws.messages.FatalFlag) {
      ShowErrorList(ws);
      return false;
    }
  }
  return true;
}

void BearingLife(Workspace& ws, int k, int supportCode, int arrangement, Real n, Real Fa, Real Fr) {
  const TCalcInputs inputs = CalcInputs(ws);
  std::vector<std::string> boxes;
  BearingLife({ws.model, ws.messages, inputs, boxes}, k, supportCode, arrangement, n, Fa, Fr);
  for (const std::string& box : boxes) ShowError(ws, box);
}

void CheckModel(Workspace& ws) {
  CheckModel(ws.model, ws.results, ws.messages, CalcInputs(ws));
}

}  // namespace zod9
