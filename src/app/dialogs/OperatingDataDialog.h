#pragma once
// The operating data of one bearing ("DONNEES D'OPERATION", ax9waelz).
// The "<" and "mm <--> inch" buttons hand the fields to the engine, which
// fills them again; the dialog only shows and collects texts.

#include <QDialog>
#include <array>

#include "app/dialogs/DialogButtons.h"
#include "platform/Ui.h"

class QButtonGroup;
class QLineEdit;

namespace zod9 {

class OperatingDataDialog : public QDialog {
  Q_OBJECT

 public:
  OperatingDataDialog(Ui::TOperatingData& data, const THelpRequest& help,
                      QWidget* parent = nullptr);

  // The fields into the struct.
  void Store() const;

 private:
  void ShowFields();
  void CallBack(const std::function<void(Ui::TOperatingData&)>& action);

  Ui::TOperatingData& data_;
  std::array<QLineEdit*, 4> edits_{};  // Fr min, n, theta, viscosity
  QLineEdit* a23_ = nullptr;
  QButtonGroup* a23Mode_ = nullptr;
  QButtonGroup* reliability_ = nullptr;
};

}  // namespace zod9
