// The parameter study's dialog, offscreen, with an engine of the test's own:
// the choice from the tree, a refused choice shown, the run on its own
// thread with the window still answering, Cancel, the table, taking a
// variant over; and the dialog within a 1366 x 768 screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <chrono>
#include <thread>

#include "app/ScreenFit.h"
#include "app/dialogs/ParameterStudyDialog.h"

namespace zod9 {
namespace {

// Events are handled until done holds or two seconds have passed.
bool ProcessUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 2000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

struct ParameterStudyDialogTest : ::testing::Test {
  Ui::TParameterStudy study;
  int finished = 0;
  int taken = -1;
  std::thread::id runThread;
  // The run stops only when cancelled, after at least one row.
  std::atomic<int> steps{0};

  void SetUp() override {
    study.caption = "Étude de paramètres";
    study.fields = {{"Gradin 1", "de0 [mm]", "model.sections[0].de0_mm", "40", "32", "48"},
                    {"Appuis", "x_b [mm]", "model.supports.x_b_mm", "160", "128", "192"}};
    study.variables[0] = {0, "32", "48", "10"};
    study.variables[1].steps = "4";
    study.outputs = {{"Masse de l'arbre [kg]", true}, {"Flèche maximale [mm]", false}};
    study.check = [](const Ui::TParameterStudy& s) {
      return s.variables[0].from == "x" ? std::string("début n'est pas un nombre") : "";
    };
    study.run = [this](const std::atomic<bool>& cancel,
                       const std::function<void(long long, long long)>& progress) {
      runThread = std::this_thread::get_id();
      while (!cancel || steps == 0) {
        progress(++steps, 1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    };
    study.finished = [this](Ui::TParameterStudy& s) {
      ++finished;
      s.columns = {"#", "de0 [mm]", "Masse de l'arbre [kg]", "État"};
      s.rows = {{"1", "32", "1.9", "ok"}, {"2", "33.6", "2.0", "ok"}};
      s.summary = "2 de 11 variantes";
    };
    study.takeOver = [this](int row) {
      taken = row;
      return true;
    };
  }
};

TEST_F(ParameterStudyDialogTest, RunsOnItsOwnThreadCancelsAndTakesOver) {
  TParameterStudyDialog dialog(study, {});
  dialog.show();
  EXPECT_EQ(dialog.Edit_from[0]->text(), "32");
  EXPECT_FALSE(dialog.Edit_from[1]->isEnabled());  // no second value yet
  EXPECT_FALSE(dialog.Button_take->isEnabled());

  // The second value from the tree: its proposed range comes with it.
  QTreeWidgetItem* supports = dialog.Tree_fields->topLevelItem(1);
  ASSERT_NE(supports, nullptr);
  dialog.Tree_fields->setCurrentItem(supports->child(0));
  dialog.Button_choose[1]->click();
  EXPECT_EQ(study.variables[1].field, 1);
  EXPECT_EQ(dialog.Edit_from[1]->text(), "128");
  EXPECT_TRUE(dialog.Label_field[1]->text().contains("x_b [mm] = 160"));
  dialog.Button_none->click();
  EXPECT_EQ(study.variables[1].field, -1);

  // A refused choice is said, and nothing runs.
  dialog.Edit_from[0]->setText("x");
  dialog.Button_run->click();
  EXPECT_FALSE(dialog.Running());
  EXPECT_EQ(dialog.Label_message->text(), "début n'est pas un nombre");

  dialog.Edit_from[0]->setText("30");
  dialog.List_outputs->item(1)->setCheckState(Qt::Checked);
  dialog.Button_run->click();
  EXPECT_TRUE(dialog.Running());
  EXPECT_EQ(study.variables[0].from, "30");
  EXPECT_TRUE(study.outputs[1].second);
  EXPECT_FALSE(dialog.Tree_fields->isEnabled());
  EXPECT_TRUE(dialog.Button_cancel->isEnabled());
  // The window answers while the run goes on, and shows its progress.
  ASSERT_TRUE(ProcessUntil([&] { return dialog.Bar_progress->maximum() == 1000 && steps > 3; }));
  EXPECT_NE(runThread, std::this_thread::get_id());
  EXPECT_EQ(finished, 0);

  dialog.Button_cancel->click();
  ASSERT_TRUE(ProcessUntil([&] { return finished == 1; }));
  EXPECT_FALSE(dialog.Running());
  EXPECT_EQ(dialog.Grid_variants->rowCount(), 2);
  EXPECT_EQ(dialog.Label_message->text(), "2 de 11 variantes");
  EXPECT_TRUE(dialog.Button_files->isEnabled());
  EXPECT_FALSE(dialog.Button_take->isEnabled());
  dialog.Grid_variants->selectRow(1);
  ASSERT_TRUE(dialog.Button_take->isEnabled());
  dialog.Button_take->click();
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ParameterStudyDialogTest, ClosingWhileRunningStopsTheRunAndFitsTheScreen) {
  auto dialog = std::make_unique<TParameterStudyDialog>(study, THelpRequest{});
  dialog->show();
  const QSize largest = LargestClientSize(dialog.get());
  EXPECT_LE(dialog->height(), largest.height());
  EXPECT_LE(dialog->width(), largest.width());
  dialog->Button_run->click();
  ASSERT_TRUE(dialog->Running());
  ASSERT_TRUE(ProcessUntil([&] { return steps > 0; }));
  dialog->Button_close->click();
  EXPECT_FALSE(dialog->Running());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(taken, -1);
}

}  // namespace
}  // namespace zod9
