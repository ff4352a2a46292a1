#pragma once
// "Print All" of the Diagram menu: the dialog "Print Diagram" with its
// sixteen boxes, then one landscape page per ticked diagram on the printer
// (or into a PDF file when the system has no printer).

#include <QDialog>
#include <array>

#include "shell/PrintAllDiagrams.h"

class QCheckBox;
class QPrinter;

namespace zod9 {

struct Workspace;
class TFkorvgra;

class PrintAllDialog : public QDialog {
 public:
  PrintAllDialog(const TPrintAllTicks& ticks, QWidget* parent = nullptr);
  TPrintAllTicks Ticks() const;

 private:
  std::array<QCheckBox*, kPrintAllBoxCount> boxes_{};
};

// The command; ticks hold the boxes of the last OK for the run.
void RunPrintAll(Workspace& ws, TFkorvgra& drawing, TPrintAllTicks& ticks,
                 QWidget* parent = nullptr);
// The pages of the ticked boxes onto the printer as one document, set to
// landscape. Returns the number of pages printed.
int PrintAllOnPrinter(Workspace& ws, TFkorvgra& drawing, QPrinter& printer,
                      const TPrintAllTicks& ticks);

}  // namespace zod9
