#pragma once
// The axis limits dialog of a diagram (TEinDiagramLimits): x limits below
// the frame, y limits left of it, "Calculate" puts the automatic limits in.

#include <QDialog>
#include <array>

#include "app/dialogs/DialogButtons.h"
#include "platform/Ui.h"

class QLabel;
class QLineEdit;

namespace zod9 {

class DiagramLimitsDialog : public QDialog {
  Q_OBJECT

 public:
  DiagramLimitsDialog(const Ui::TDiagramLimitsRequest& request, const THelpRequest& help,
                      QWidget* parent = nullptr);

  // xmin, ymin, xmax, ymax as typed; a text that is no number reads as 0.
  std::array<long double, 4> Limits() const;
  // OK closes only with four numbers, each minimum below its maximum.
  void accept() override;

 private:
  void Show(const std::array<long double, 4>& limits);

  std::array<QLineEdit*, 4> edits_{};  // xmin, ymin, xmax, ymax
  bool positiveY_ = false;
  QLabel* error_ = nullptr;  // why OK did not close
};

// Three significant digits with a decimal point, as the diagram shows them.
QString LimitText(long double value);

}  // namespace zod9
