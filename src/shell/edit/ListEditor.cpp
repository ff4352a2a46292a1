/*
 * Runs a generic list window over a list that TListEditorSetup describes through callbacks. Each
 * loop pass rebuilds the window from the current list, waits for an action and applies it. Entries
 * are numbered from 1. An optional end marker after the last entry moves with the entries whenever
 * a gap is opened or closed. OK leaves the loop with AbortFlag clear. Cancel, a full list or a
 * cancelled entry dialog leave it with the flag set.
 */
#include "shell/edit/ListEditor.h"

#include "base/TextConversion.h"
#include "base/TextFields.h"
#include "messages/ErrorTexts.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

// The entry the question offers among the list's lines; 0 on cancel.
int AskEntry(Workspace& ws, const TListEditorSetup& setup, const std::string& question) {
  const int n = setup.count();
  for (int i = 1; i <= n; ++i) SetChoice(ws, i, setup.line(i));
  // The first entry is preselected.
  int index = 1;
  ws.messages.HelpNumber = setup.helpNumber;
  SelectFromList(ws, question, n, index);
  // A choice outside 1..n is treated like a cancel.
  if (ws.messages.AbortFlag || index < 1 || index > n) return 0;
  return index;
}

bool MakeRoom(Workspace& ws, const TListEditorSetup& setup) {
  if (setup.count() + 1 <= Capacity(setup.list)) return true;
  ShowError(ws, CapacityMessage(setup.list));
  ws.messages.AbortFlag = true;
  return false;
}

// Entries from position to the end (and the end marker) move one place down.
void OpenGap(const TListEditorSetup& setup, int position) {
  const int n = setup.count();
  // Entries are copied from back to front, so none is overwritten before it moves. For example,
  // with n = 3, position 2 and an end marker, the copies are 4→5, 3→4, 2→3, and slot 2 still holds
  // the old entry 2 for the dialog to change.
  for (int i = n + (setup.endMarker ? 1 : 0); i >= position; --i) setup.copy(i + 1, i);
  setup.setCount(n + 1);
}

// Entries after position (and the end marker) move one place up.
void CloseGap(const TListEditorSetup& setup, int position) {
  const int n = setup.count();
  // Entries are copied from front to back. For example, with n = 3, position 1 and an end marker,
  // the copies are 2→1, 3→2 and then the marker 4→3.
  for (int i = position; i < n + (setup.endMarker ? 1 : 0); ++i) setup.copy(i, i + 1);
  setup.setCount(n - 1);
}

}  // namespace

std::string EntryNumber(int i) {
  return IntZero(i, 2);
}

void RunListEditor(Workspace& ws, const TListEditorSetup& setup) {
  TShaftModel& m = ws.model;
  // Derived loads are undone before any entry changes.
  if (m.ResultsValid) UndoDerivedLoads(m);
  ws.messages.AbortFlag = false;
  int selected = 0;
  for (;;) {
    Ui::TListEditor window;
    window.title = ToDisplayText(ws.settings, setup.title);
    const int n = setup.count();
    for (int i = 1; i <= n; ++i) window.lines.push_back(ToDisplayText(ws.settings, setup.line(i)));
    for (const std::string& b : setup.extraButtons)
      window.extraButtons.push_back(ToDisplayText(ws.settings, b));
    // A remembered selection that fell out of range shows as none.
    window.selected = selected >= 1 && selected <= n ? selected : 0;
    window.helpNumber = setup.helpNumber;
    // The messages button is offered only while errors are recorded.
    if (ws.messages.ErrorCount > 0) window.showMessages = [&ws] { ShowErrorList(ws); };
    ws.messages.HelpNumber = setup.helpNumber;
    const Ui::TListAnswer answer = ws.ui.EditList(window);
    const int chosen = answer.selected >= 1 && answer.selected <= n ? answer.selected : 0;

    switch (answer.action) {
      case Ui::kListOk:
        return;
      case Ui::kListNew: {
        if (!MakeRoom(ws, setup)) return;
        // The count is raised before the dialog so that entry n+1 exists for it to fill.
        setup.setCount(n + 1);
        // A cancelled new entry is not kept.
        if (!setup.edit(n + 1)) {
          setup.setCount(n);
          ws.messages.AbortFlag = true;
          return;
        }
        selected = n + 1;
        break;
      }
      case Ui::kListInsert: {
        const int position =
            chosen > 0 ? chosen : (n == 0 ? 1 : AskEntry(ws, setup, setup.insertQuestion));
        if (position == 0) return;
        if (!MakeRoom(ws, setup)) return;
        OpenGap(setup, position);
        // Modified is set here because the gap has already changed the list. It stays set even
        // when the dialog is cancelled.
        m.Modified = true;
        if (!setup.edit(position)) {
          // The inserted copy is taken out again; stores the dialog made elsewhere stay.
          CloseGap(setup, position);
          ws.messages.AbortFlag = true;
          return;
        }
        if (setup.afterInsert) setup.afterInsert(position);
        selected = position;
        break;
      }
      case Ui::kListDelete: {
        if (n == 0) break;
        const int position = chosen > 0 ? chosen : AskEntry(ws, setup, setup.deleteQuestion);
        if (position == 0) return;
        if (setup.deleteEntry) {
          // When deleteEntry refuses without aborting, the list is shown again unchanged.
          if (!setup.deleteEntry(position)) {
            if (ws.messages.AbortFlag) return;
            break;
          }
        } else {
          CloseGap(setup, position);
        }
        m.Modified = true;
        // The selection stays on the same position, or moves to the new last entry. Deleting entry
        // 3 of 3 selects 2, and deleting the only entry selects none.
        selected = position <= n - 1 ? position : n - 1;
        break;
      }
      case Ui::kListChange:
      case Ui::kListDoubleClick: {
        // Change without a selection edits entry 1. A double-click without a selection does
        // nothing.
        const int entry = chosen > 0 ? chosen : (answer.action == Ui::kListChange ? 1 : 0);
        if (entry == 0 || entry > n) break;
        if (!setup.edit(entry)) {
          ws.messages.AbortFlag = true;
          return;
        }
        selected = entry;
        break;
      }
      case Ui::kListExtra1:
      case Ui::kListExtra2:
      case Ui::kListExtra3:
        if (setup.extra) setup.extra(answer.action);
        break;
      default:  // "Annuler" and anything unknown
        ws.messages.AbortFlag = true;
        return;
    }
    // Any action that left AbortFlag set ends the loop.
    if (ws.messages.AbortFlag) return;
  }
}

}  // namespace zod9
