#include "shell/GuidedInput.h"

#include "base/CodePage.h"
#include "base/Translation.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "shell/EditCommands.h"
#include "shell/Workspace.h"
#include "shell/edit/LoadEditors.h"
#include "shell/edit/MassEditor.h"
#include "shell/edit/MaterialChoice.h"
#include "shell/edit/NotchZoneEditor.h"
#include "shell/edit/SectionEditor.h"
#include "shell/edit/SettingsDialog.h"
#include "shell/edit/SupportsDialog.h"
#include "shell/edit/TitleDialog.h"

namespace zod9 {

namespace {

// Help entry of the load-type choice of the guided input.
constexpr int kLoadTypeHelpNumber = help::NewModelGuide;

enum TLoadChoice {
  kPointForces = 1,
  kLineLoads,
  kBendingMoments,
  kTorques,
  kAxialForces,
  kGearLoads,
  kMasses,
  kNotchZones,
  kContinue,
};

const char* const kLoadTypes[] = {
    "forces de cisaillement", "charges linéaires", "moments de flexion",
    "moments d'un couple",    "forces axiales",    "charge complexe (roues dentées)",
    "masses rapportées",      "zones d'entaille",  "continuer",
};

// One step with its own messages shown when it ends; true when it ended with OK.
bool Step(Workspace& ws, const std::function<void()>& step) {
  ws.messages.AbortFlag = false;
  RunWithInputMessages(ws, step);
  return !ws.messages.AbortFlag;
}

}  // namespace

bool ChooseLoadEditors(Workspace& ws) {
  int choice = kPointForces;
  for (;;) {
    for (int i = kPointForces; i <= kContinue; ++i) SetChoice(ws, i, Oem(Tr(kLoadTypes[i - 1])));
    ws.messages.AbortFlag = false;
    ws.messages.HelpNumber = kLoadTypeHelpNumber;
    SelectFromList(ws, Oem(Tr("Entrer quelle charge ?")), kContinue, choice);
    if (ws.messages.AbortFlag) return false;
    if (choice == kContinue) return true;
    bool ok = true;
    switch (choice) {
      case kGearLoads:
        ok = Step(ws, [&] { EditGearLoadsCommand(ws); });
        break;
      case kMasses:
        ok = Step(ws, [&] { EditMasses(ws); });
        break;
      case kNotchZones:
        ok = Step(ws, [&] { EditNotchZones(ws); });
        break;
      default:
        ok = Step(ws, [&] { EditLoadList(ws, choice); });
        break;
    }
    if (!ok) return false;
  }
}

bool RunGuidedInput(Workspace& ws) {
  // No model check between the steps: its findings would end the input
  // before the model is complete. It runs when the command ends.
  // The material comes before the loads: the notch-zone helpers need its
  // tensile strength.
  const bool done = Step(ws, [&] { EditTitleBlock(ws); }) && Step(ws, [&] { EditSections(ws); }) &&
                    Step(ws, [&] { ChooseMaterial(ws); }) && ChooseLoadEditors(ws) &&
                    Step(ws, [&] { EditSupports(ws); }) && EditCalcSettings(ws);
  ws.model.Modified = true;
  if (!done) {
    ShowMessageText(ws, Oem(Tr("Entrée interrompue : les données déjà entrées sont gardées.")));
    ws.messages.AbortFlag = true;
  }
  return done;
}

}  // namespace zod9
