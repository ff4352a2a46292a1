#pragma once
// The plot program's configuration form: its parameters at once, and the
// command line they give, shown after every change.

#include <QDialog>
#include <optional>
#include <string>

#include "cad/PlotCommand.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace zod9 {

struct Workspace;

class TForm_conflyntrax : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_conflyntrax(Workspace& ws, QWidget* parent = nullptr);

  // The command line of the parameters as they stand.
  std::string CommandLine() const;

  QLineEdit* Edit_lyntraxPath = nullptr;
  QGroupBox* RadioGroup_outcode = nullptr;
  QGroupBox* RadioGroup_d = nullptr;
  QLineEdit* Edit_com = nullptr;
  QLineEdit* Edit_lpt = nullptr;
  QLineEdit* Edit_outdir = nullptr;
  QLineEdit* Edit_scale = nullptr;
  QCheckBox* CheckBox_scale = nullptr;
  QCheckBox* CheckBox_rotate = nullptr;
  QLineEdit* Edit_xnull = nullptr;
  QLineEdit* Edit_ynull = nullptr;
  QLineEdit* Edit_textbreitenfaktor = nullptr;
  QComboBox* ComboBox_psfont = nullptr;
  QLabel* Label_commandline = nullptr;

 private:
  TPlotParameters Parameters() const;
  void Refresh();

  Workspace& ws_;
};

// Runs the form; the built line, or nothing when cancelled.
std::optional<std::string> BuildPlotCommandLine(Workspace& ws, QWidget* parent);

}  // namespace zod9
