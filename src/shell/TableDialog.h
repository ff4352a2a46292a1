#pragma once
// The table dialog (Tdbf4): the open table shown in a grid to pick a row
// (pick mode) or to maintain a catalogue (edit mode), with search, sorting
// by a column, the navigator, the File, Edit and Help menus. Everything it
// decides lives here; the window only shows rows and hands actions back.

#include <functional>
#include <string>
#include <vector>

#include "messages/HelpNumbers.h"
#include "platform/Ui.h"

namespace zod9 {

struct Workspace;

inline constexpr int kPickMode = 1;
inline constexpr int kEditMode = 2;
// Read-only like the pick mode, but nothing is chosen: a catalogue viewer.
inline constexpr int kViewMode = 3;

// Help text of the "BDD" item of the Help menu; the search prompt's.
inline constexpr int kDatabaseHelpNumber = help::TableDatabase;
inline constexpr int kSearchHelpNumber = help::TableSearch;

// A column of the program's own after the table's fields, where the program
// knows more about a row than the table holds (the life a bearing would
// reach in the model): its title and each record's text, code page 850.
// The grid shows it beside the first column.
struct TExtraColumn {
  std::string title;
  std::function<std::string(int record)> text;
};

// The session of one BrowseTable: the rows in the table's order, the edits
// and the commands of the dialog. The open table of the workspace is the
// table shown. In edit mode every change is held in a private copy until
// OK writes the table once; "Annuler" leaves it as it was. Cell edits and
// deletion marks can be taken back and redone until then.
class TTableDialog {
 public:
  TTableDialog(Workspace& ws, const std::string& title1, const std::string& title2,
               const std::string& closeWord, int mode);

  // Shows the dialog; true for OK (the table stands on the chosen record).
  bool Run();

  // The request the window is given (callbacks bound to this session).
  Ui::TTableBrowse Request();

  int RowCount() const { return static_cast<int>(order_.size()); }
  int RecordAt(int row) const;
  int RowOf(int record) const;
  bool Deleted(int record);
  std::vector<std::string> RowTexts(int record);
  bool SetCell(int record, int column, const std::string& typed);
  Ui::TTableBrowse::TStep Act(const std::string& action, int record, int column);
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < history_.size(); }

  // Titles for a table the program made itself (code page 850), in place
  // of those of the shipped catalogues.
  void SetColumnTitles(std::vector<std::string> titles) { titles_ = std::move(titles); }
  void SetExtraColumn(TExtraColumn column) { extra_ = std::move(column); }

  const std::string& Caption() const { return caption_; }
  bool EditMode() const { return mode_ != kPickMode && mode_ != kViewMode; }

 private:
  // Runs an engine step; an engine error is shown and the dialog goes on.
  template <typename Step>
  bool Safely(Step&& step);
  void Reorder();
  void MakeCurrent(int record);
  Ui::TTableBrowse::TStep Sort(int column);
  Ui::TTableBrowse::TStep Find(bool fromStart, int record);
  Ui::TTableBrowse::TStep Pack(int record);
  Ui::TTableBrowse::TStep AppendCurrent(int record);
  Ui::TTableBrowse::TStep Insert();
  Ui::TTableBrowse::TStep ToggleDeleted(int record);
  Ui::TTableBrowse::TStep Import(bool delimited);
  // Drops the user's copy of a shipped catalogue, after asking.
  Ui::TTableBrowse::TStep RestoreShipped(int record);
  // One change taken back (undo) or done again.
  Ui::TTableBrowse::TStep StepHistory(bool back);
  // OK: writes the held changes; false when they could not be written.
  bool Keep();
  // Esc or the window's close button with changes held: asks first.
  Ui::TTableBrowse::TStep Close();
  void Remember(int record, int column, const std::string& before, const std::string& after);
  void Forget();
  // Edits reach the table only through a held copy.
  bool Editable() const;
  void ExportHtml();
  void SaveDelimited();
  void Print();

  Workspace& ws_;
  std::string title1_;
  std::string title2_;
  std::string caption_;  // code page 850 titles, the file name as it is
  int mode_ = kPickMode;
  bool closeOnPick_ = false;
  int helpNumber_ = 0;
  std::vector<std::string> titles_;
  TExtraColumn extra_;
  std::vector<int> order_;   // the records shown, in the table's order
  std::vector<int> rowOf_;   // record -> row (1-based), 0 = not shown
  bool readFailed_ = false;  // a row could not be read: said once
  // A change of one cell (column 0: the deletion mark, "*" or " ") as the
  // table stores it before and after; history_[0, done_) is in effect.
  struct TChange {
    int record = 0;
    int column = 0;
    std::string before;
    std::string after;
  };
  std::vector<TChange> history_;
  size_t done_ = 0;
};

// The HTML listing of the open table: every record in physical order,
// deleted ones included, as UTF-8 with the texts escaped.
std::string TableHtml(Workspace& ws, const std::string& chosenName);

}  // namespace zod9
