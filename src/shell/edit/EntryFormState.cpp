#include "shell/edit/EntryFormState.h"

#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

bool TEntryFormState::Refuse(Workspace& ws, const std::string& text) {
  refusal = text;
  if (!inPlace) ShowError(ws, text);
  return false;
}

std::unique_ptr<TEntryForm> MakeEntryForm(Ui::TForm form, std::shared_ptr<TEntryFormState> state) {
  auto entry = std::make_unique<TEntryForm>();
  entry->form = std::move(form);
  // Stored as the base so that FormState may take it back from void.
  entry->state = std::static_pointer_cast<void>(state);
  return entry;
}

TEntryFormState& FormState(TEntryForm& entry) {
  return *static_cast<TEntryFormState*>(entry.state.get());
}

bool RunFormModally(Workspace& ws, Ui::TForm& form) {
  ws.messages.HelpNumber = form.helpNumber;
  if (!ws.ui.EditForm(form)) {
    ws.messages.AbortFlag = true;
    return false;
  }
  ws.messages.AbortFlag = false;
  return true;
}

}  // namespace zod9
