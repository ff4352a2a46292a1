#pragma once
// The view angles of the 3D view (TForm_cadutil8, "Coordinate System"):
// three fields in degrees, each coupled to a scroll bar, and the preset
// buttons. OK closes only with angles the engine's check accepts.

#include <QDialog>
#include <array>

#include "app/dialogs/DialogButtons.h"
#include "platform/Ui.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace zod9 {

class TForm_cadutil8 : public QDialog {
  Q_OBJECT

 public:
  TForm_cadutil8(Ui::TViewAngles& view, const THelpRequest& help, QWidget* parent = nullptr);

  void accept() override;

  std::array<QLineEdit*, 3> edits{};        // Edit_x, Edit_y, Edit_z
  std::array<QScrollBar*, 3> scrollBars{};  // ScrollBar_x, ScrollBar_y, ScrollBar_z
  QLabel* Label_error = nullptr;

 private:
  void Show(const std::array<std::string, 3>& texts);
  std::array<std::string, 3> Texts() const;

  Ui::TViewAngles& view_;
};

}  // namespace zod9
