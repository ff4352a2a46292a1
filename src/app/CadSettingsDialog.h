#pragma once
// The drawing settings dialog of the CAD menu: whether loads and masses are
// drawn with their values, and the dimensioning text height and spacing.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zod9 {

struct Workspace;

class TForm_ax9configCad : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_ax9configCad(Workspace& ws, QWidget* parent = nullptr);

  QCheckBox* CheckBox_f = nullptr;
  QRadioButton* standard = nullptr;
  QRadioButton* custom = nullptr;
  QLineEdit* Edit_textheight = nullptr;
  QLineEdit* Edit_dimdist = nullptr;

 private:
  void Show();
  void Store();
  void SwitchUnits();

  Workspace& ws_;
  QLabel* unitHeight_ = nullptr;
  QLabel* unitSpacing_ = nullptr;
  QString shownHeight_;
  QString shownSpacing_;
};

// Runs the dialog; cancelling sets AbortFlag.
void EditCadSettings(Workspace& ws, QWidget* parent);

}  // namespace zod9
