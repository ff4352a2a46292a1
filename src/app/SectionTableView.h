#pragma once
// The shaft's sections as a table in the property editor: a row per
// section (length, diameters, bore, transition radius) and an empty row
// below them in which a typed value appends a section. Typing replaces a
// cell; Enter stores it and goes down to the next row (after a run of Tab
// presses, back to the column the run began in), Tab goes on to the right.

#include <QTableWidget>
#include <functional>
#include <string>

namespace zod9 {

struct Workspace;

class SectionTableView : public QTableWidget {
  Q_OBJECT

 public:
  explicit SectionTableView(Workspace& ws, QWidget* parent = nullptr);
  ~SectionTableView() override;

  // The model's sections again; the current cell stays where it was.
  void Fill();

  // Set by the property editor: runs change as one undoable edit.
  std::function<bool(const std::string& actionName, const std::function<bool()>& change)> runEdit;
  // Why a typed value was refused (display text); empty when it was stored.
  std::function<void(const std::string& refusal)> onRefused;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void CellTyped(QTableWidgetItem* item);
  void GoDown();

  Workspace& ws_;
  bool filling_ = false;
  bool tabbing_ = false;
  bool enterPending_ = false;  // Enter ended the edit being stored
  bool refused_ = false;       // the last typed value was refused: the cell keeps the focus
  int runColumn_ = 0;          // where Enter goes back to on the next row
};

}  // namespace zod9
