#pragma once
// The dock "Results": the summary of the last calculation, grouped (safety,
// deformation, reactions, bearings, critical speeds, messages), a value
// that fails its limit in red with a mark. While a newer run goes on the
// rows stay, greyed, under a "calculating" line; a model the calculation
// refuses shows its messages here instead of boxes.

#include <QDockWidget>

#include "shell/editor/ResultSummary.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace zod9 {

class TResultsDock : public QDockWidget {
  Q_OBJECT

 public:
  explicit TResultsDock(QWidget* parent = nullptr);

  // Shows the summary of a finished run and ends the calculating state.
  void ShowSummary(const TResultSummary& summary);
  // A newer run goes on (true) or the shown rows are current again.
  void SetCalculating(bool calculating);
  bool Calculating() const { return calculating_; }

  // The window's texts again after a change of language (the rows come in
  // the language of their summary).
  void Retranslate();

  QTreeWidget* Tree() const { return tree_; }
  // The item of the summary row with that key, or nullptr.
  QTreeWidgetItem* ItemOf(const QString& key) const;

  // Column of the tree.
  enum TColumn { kLabel, kValue, kPosition, kLimit, kColumnCount };
  // The summary row's key on its item (Qt::UserRole of the label column).
  static constexpr int kKeyRole = Qt::UserRole;

 private:
  void ShowState();

  QLabel* state_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  bool calculating_ = false;
  bool calculated_ = false;
  bool shown_ = false;  // a summary was shown
  QString shownUnit_;   // the length unit of the shown positions
};

}  // namespace zod9
