#pragma once
// The property editor of the model editor: the fields of the entry
// selected in the tree, in place, as the entry's record dialog has them.
// Every committed field (Enter, leaving a changed field, a tick or choice,
// a proposal that changes a value) stores the form into the model through
// runEdit; a refused value is said under the fields and the model stays
// as it was.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/editor/ModelEntries.h"

class QLabel;
class QScrollArea;

namespace zod9 {

struct Workspace;
class FormPanel;
class SectionTableView;

class PropertyEditor : public QWidget {
  Q_OBJECT

 public:
  explicit PropertyEditor(Workspace& ws, QWidget* parent = nullptr);
  ~PropertyEditor() override;

  // Shows the entry's fields, the table of all sections for the Sections
  // node, a short hint for other list nodes and entries without fields.
  void ShowEntry(const TEntryRef& ref);
  // Shows the model's current values of the same entry again (after an
  // undo, a change elsewhere); what was typed and not committed is dropped.
  void Refresh();
  const TEntryRef& Entry() const { return ref_; }

  // Set by the window: runs change (which stores the form and answers
  // whether it was stored) as one undoable edit named actionName, and
  // answers what change answered. Called at once, never kept.
  std::function<bool(const std::string& actionName, const std::function<bool()>& change)> runEdit;

 private:
  struct TFieldState {
    std::string text;
    bool checked = false;
    int choice = 0;
    bool operator==(const TFieldState&) const = default;
  };

  void Show(bool afterCommit = false);
  void ShowSectionTable();
  void DropPanel();
  void Event(int event, const std::string& name);
  void Commit(const std::string& field);
  void RunCommand(const std::string& button);
  bool Edit(const std::string& actionName, const std::function<bool()>& change);
  std::vector<TFieldState> Snapshot();
  void SayRefused(const std::string& field, const std::string& text);

  Workspace& ws_;
  TEntryRef ref_;
  TEntryRef shownRef_;  // the entry the fields show
  std::unique_ptr<TEntryForm> entry_;
  // The fields as the model shows them: a field that differs was changed.
  std::vector<TFieldState> committed_;
  QLabel* title_ = nullptr;
  QLabel* hint_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  FormPanel* panel_ = nullptr;
  QLabel* message_ = nullptr;
  SectionTableView* sections_ = nullptr;  // the Sections node: every section in a table
};

}  // namespace zod9
