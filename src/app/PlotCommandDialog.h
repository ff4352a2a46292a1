#pragma once
// The plot program's configuration form: its parameters at once, and the
// command line they give, shown after every change.

#include <QDialog>
#include <string>

#include "app/dialogs/DialogButtons.h"
#include "platform/Ui.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace zod9 {

class TForm_conflyntrax : public QDialog {
  Q_OBJECT

 public:
  TForm_conflyntrax(Ui::TPlotSettings& settings, const THelpRequest& help,
                    QWidget* parent = nullptr);

  // The line shown: the one the form opened with while the controls hold
  // what it gave them, else the line the controls give.
  std::string CommandLine() const;
  // Writes the controls and the line shown back into the settings.
  void Store();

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
  Ui::TPlotFields Fields() const;
  void Refresh();

  Ui::TPlotSettings& settings_;
};

// Runs the form; true for "OK", with the settings written back.
bool RunPlotSettingsForm(Ui::TPlotSettings& settings, const THelpRequest& help, QWidget* parent);

}  // namespace zod9
