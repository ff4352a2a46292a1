#pragma once
// The print dialog of the File menu ("Impression"): scale, origin, border,
// colour mode and orientation of the printout of the drawing window, the
// choice of printer, and the print-settings table. OK prints what the
// drawing window holds; without a printer on the system the page goes to a
// PDF file.

#include <QDialog>
#include <memory>

#include "shell/DrawingPrintSettings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QRadioButton;

namespace zod9 {

struct Workspace;
class TFkorvgra;

// The command: proposes the values for the drawing on screen, shows the
// dialog and prints on OK. Annuler sets AbortFlag.
void RunPrintDialog(Workspace& ws, TFkorvgra& drawing, QWidget* parent = nullptr);

class PrintDialog : public QDialog {
  Q_OBJECT

 public:
  PrintDialog(Workspace& ws, const TPrintSettingsValues& values, QWidget* parent = nullptr);
  ~PrintDialog() override;

  TPrintSettingsValues Values() const;
  void Show(const TPrintSettingsValues& values);
  // The printer the page goes to, set to the chosen orientation.
  QPrinter& Printer() { return *printer_; }
  // False when the system has no printer and none was chosen in the
  // printer dialog: the page then goes to a PDF file.
  bool HasPrinter() const;

 protected:
  bool event(QEvent* event) override;

 private:
  void Fetch();
  void Store();
  void ChoosePrinter();
  void ShowPrinter();

  Workspace& ws_;
  std::unique_ptr<QPrinter> printer_;
  QLineEdit* scaleX_ = nullptr;
  QLineEdit* scaleY_ = nullptr;
  QLineEdit* originX_ = nullptr;
  QLineEdit* originY_ = nullptr;
  QCheckBox* border_ = nullptr;
  QCheckBox* fit_ = nullptr;
  QRadioButton* monochrome_ = nullptr;
  QRadioButton* colour_ = nullptr;
  QRadioButton* portrait_ = nullptr;
  QRadioButton* landscape_ = nullptr;
  QLabel* printerName_ = nullptr;
};

}  // namespace zod9
