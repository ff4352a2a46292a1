#pragma once
// The list editors of the point forces, line loads, bending moments,
// torques and axial forces with their record dialogs.

#include <memory>

#include "shell/edit/ListEditor.h"

namespace zod9 {

struct Workspace;
struct TEntryForm;

// kind: 1 point forces, 2 line loads, 3 bending moments, 4 torques, 5 axial forces.
void EditLoadList(Workspace& ws, int kind);
// The record dialog of entry i of that list; false for "Annuler".
bool EditLoadRecord(Workspace& ws, int kind, int i);
// The record dialog of entry i of that list as a form with its state.
std::unique_ptr<TEntryForm> LoadForm(Workspace& ws, int kind, int i);

// Count, copy and count change of a list for the list editor.
template <typename List>
void BindList(TListEditorSetup& setup, List& list) {
  setup.count = [&list] { return list.count; };
  setup.setCount = [&list](int n) { list.count = n; };
  setup.copy = [&list](int to, int from) { list[to] = list[from]; };
}

}  // namespace zod9
