// The form of a support's bearing, as the model editor describes it, in the
// window's form dialog on the offscreen platform: every field has its
// widget, and what is typed there is what OK stores.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>

#include "ModalDriver.h"
#include "app/QtUi.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "shell/editor/BearingEntry.h"

namespace zod9 {
namespace {

using test::Find;
using test::WhenModal;

TEST(BearingEntryWindowTest, EveryFieldHasItsWidgetAndOkStoresWhatWasTyped) {
  QtUi ui;
  Workspace ws(ui);
  ws.settings.DbfDir = std::string(ZOD9_BIN_DATA_DIR) + "/";
  ASSERT_TRUE(ReadDataFile(ws, std::string(ZOD9_DATA_DIR) + "/examples/gearbox_input_shaft.ax9"));
  const Real speed = ws.model.Drive.Speed;
  const std::unique_ptr<TEntryForm> entry = BearingEntryForm(ws, 1);
  ASSERT_NE(entry, nullptr);
  std::vector<std::string> missing;
  QString designation;
  bool designationLocked = false, a23Locked = false;
  WhenModal([&](QWidget* dialog) {
    for (const Ui::TFormField& f : entry->form.fields) {
      if (!dialog->findChild<QWidget*>(QString::fromStdString(f.name))) missing.push_back(f.name);
    }
    auto* name = Find<QLineEdit>(dialog, "Edit_designation");
    designation = name->text();
    designationLocked = !name->isEnabled();
    a23Locked = !Find<QLineEdit>(dialog, "Edit_a23")->isEnabled();
    Find<QLineEdit>(dialog, "Edit_theta")->setText(QStringLiteral("82"));
    Find<QAbstractButton>(dialog, "Button_ok")->click();
  });
  ASSERT_TRUE(ui.EditForm(entry->form));
  EXPECT_TRUE(missing.empty()) << missing.front();
  EXPECT_EQ(designation, QStringLiteral("6207"));
  EXPECT_TRUE(designationLocked);
  EXPECT_EQ(a23Locked, ws.model.Supports.Bearings[1].A23Mode != 2);
  EXPECT_EQ(ws.model.Supports.Bearings[1].Theta, 82);
  EXPECT_EQ(ws.model.Drive.Speed, speed);
  EXPECT_TRUE(ws.model.Modified);
}

}  // namespace
}  // namespace zod9
