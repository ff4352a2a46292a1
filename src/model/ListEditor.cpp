/*
 * Runs one generic editor over any model list that a TListEditorSpec describes: the spec gives the
 * count, the line texts, the edit dialog, copy and setCount callbacks, and optional hooks for
 * insert, delete and extra buttons. RunListEditor loops and rebuilds the window from the spec on
 * each pass. It applies New, Insert, Delete and Change answers through MakeRoom, OpenGap or
 * CloseGap and spec.edit. The loop ends on OK, on cancel or when AbortFlag is set.
 */
#include "model/ListEditor.h"

#include "base/TextConversion.h"
#include "base/TextFields.h"
#include "messages/ErrorTexts.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

// The entry the question offers among the list's lines; 0 on cancel.
int AskEntry(Workspace& ws, const TListEditorSpec& spec, const std::string& question) {
  const int n = spec.count();
  for (int i = 1; i <= n; ++i) SetChoice(ws, i, spec.line(i));
  int index = 1;
  ws.messages.HelpNumber = spec.helpNumber;
  // Entry 1 is preselected; a cancelled or out-of-range answer gives 0, which the callers take as
  // the end of the editor.
  SelectFromList(ws, question, n, index);
  if (ws.messages.AbortFlag || index < 1 || index > n) return 0;
  return index;
}

bool MakeRoom(Workspace& ws, const TListEditorSpec& spec) {
  // Capacity gives the list's user limit, so line loads stop at kMaxLineLoads even though their
  // storage is larger.
  if (spec.count() + 1 <= Capacity(spec.list)) return true;
  ShowError(ws, CapacityMessage(spec.list));
  ws.messages.AbortFlag = true;
  return false;
}

// Entries from position to the end (and the end marker) move one place down.
void OpenGap(const TListEditorSpec& spec, int position) {
  const int n = spec.count();
  // Runs downwards so each entry is copied before it is overwritten, and entry position keeps its
  // old contents. Example: n = 3 with an end marker and position 2 copies 4→5, 3→4, 2→3.
  for (int i = n + (spec.endMarker ? 1 : 0); i >= position; --i) spec.copy(i + 1, i);
  spec.setCount(n + 1);
}

// Entries after position (and the end marker) move one place up.
void CloseGap(const TListEditorSpec& spec, int position) {
  const int n = spec.count();
  // Runs upwards so each entry is read before its slot is overwritten; the entry at position is
  // lost.
  for (int i = position; i < n + (spec.endMarker ? 1 : 0); ++i) spec.copy(i, i + 1);
  spec.setCount(n - 1);
}

}  // namespace

std::string EntryNumber(int i) {
  return IntZero(i, 2);
}

void RunListEditor(Workspace& ws, const TListEditorSpec& spec) {
  TShaftModel& m = ws.model;
  // The derived entries of the last calculation are removed first, so the lines shown are the
  // user's own.
  if (m.ResultsValid) UndoDerivedLoads(m);
  ws.messages.AbortFlag = false;
  int selected = 0;
  for (;;) {
    Ui::TListEditor window;
    window.title = ToDisplayText(ws.settings, spec.title);
    const int n = spec.count();
    for (int i = 1; i <= n; ++i) window.lines.push_back(ToDisplayText(ws.settings, spec.line(i)));
    for (const std::string& b : spec.extraButtons)
      window.extraButtons.push_back(ToDisplayText(ws.settings, b));
    // A selection from an earlier pass is kept only while it still lies within the current count.
    window.selected = selected >= 1 && selected <= n ? selected : 0;
    window.helpNumber = spec.helpNumber;
    if (ws.messages.ErrorCount > 0) window.showMessages = [&ws] { ShowErrorList(ws); };
    ws.messages.HelpNumber = spec.helpNumber;
    const Ui::TListAnswer answer = ws.ui.EditList(window);
    const int chosen = answer.selected >= 1 && answer.selected <= n ? answer.selected : 0;

    switch (answer.action) {
      case Ui::kListOk:
        return;
      case Ui::kListNew: {
        if (!MakeRoom(ws, spec)) return;
        // The count grows before the dialog so that edit sees entry n + 1 as part of the list.
        spec.setCount(n + 1);
        // A cancelled new entry is not kept.
        if (!spec.edit(n + 1)) {
          spec.setCount(n);
          ws.messages.AbortFlag = true;
          return;
        }
        selected = n + 1;
        break;
      }
      case Ui::kListInsert: {
        const int position =
            chosen > 0 ? chosen : (n == 0 ? 1 : AskEntry(ws, spec, spec.insertQuestion));
        if (position == 0) return;
        if (!MakeRoom(ws, spec)) return;
        OpenGap(spec, position);
        m.Modified = true;
        if (!spec.edit(position)) {
          // The inserted copy is taken out again; stores the dialog made elsewhere stay.
          CloseGap(spec, position);
          ws.messages.AbortFlag = true;
          return;
        }
        if (spec.afterInsert) spec.afterInsert(position);
        selected = position;
        break;
      }
      case Ui::kListDelete: {
        if (n == 0) break;
        const int position = chosen > 0 ? chosen : AskEntry(ws, spec, spec.deleteQuestion);
        if (position == 0) return;
        if (spec.deleteEntry) {
          if (!spec.deleteEntry(position)) {
            if (ws.messages.AbortFlag) return;
            break;
          }
        } else {
          CloseGap(spec, position);
        }
        m.Modified = true;
        // Keeps the same place, or moves to the new last entry: with n = 3, deleting 3 selects 2,
        // and deleting the only entry selects 0.
        selected = position <= n - 1 ? position : n - 1;
        break;
      }
      case Ui::kListChange:
      case Ui::kListDoubleClick: {
        // Change without a selection edits entry 1, while a double click without one does nothing;
        // on an empty list entry 1 exceeds n, so nothing happens.
        const int entry = chosen > 0 ? chosen : (answer.action == Ui::kListChange ? 1 : 0);
        if (entry == 0 || entry > n) break;
        if (!spec.edit(entry)) {
          ws.messages.AbortFlag = true;
          return;
        }
        selected = entry;
        break;
      }
      case Ui::kListExtra1:
      case Ui::kListExtra2:
      case Ui::kListExtra3:
        if (spec.extra) spec.extra(answer.action);
        break;
      default:  // "Annuler" and anything unknown
        ws.messages.AbortFlag = true;
        return;
    }
    // A hook or dialog may set AbortFlag without failing, and that also ends the editor.
    if (ws.messages.AbortFlag) return;
  }
}

}  // namespace zod9
