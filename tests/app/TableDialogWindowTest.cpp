// The table dialog on Qt's offscreen platform, on a copy of a shipped
// bearing table: titles, widths, sorting by a click on a column title,
// editing a cell with the comma, undo and redo, cancel, OK into the user's
// copy of an installed catalogue, and close-on-pick.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/ModalDriver.h"
#include "app/QtUi.h"
#include "app/dialogs/TableBrowseDialog.h"
#include "db/TableAccess.h"
#include "shell/BearingChoice.h"
#include "shell/BrowseTable.h"
#include "shell/CatalogueViewers.h"
#include "shell/TableDialog.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using test::Find;
using test::WhenModal;

class TableDialogWindowTest : public ::testing::Test {
 protected:
  TableDialogWindowTest() {
    std::filesystem::copy_file(std::string(ZOD9_BIN_DATA_DIR) + "/rikula.dbf",
                               dir.File("rikula.dbf"));
    ws.settings.DbfDir = dir.Dir();
    std::filesystem::create_directory(dir.File("tmp"));
    ws.settings.TempDir = dir.File("tmp");
    ws.settings.DecimalSeparator = 2;
  }
  ~TableDialogWindowTest() override { CloseTable(ws.table, ws); }

  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static double Number(const QVariant& text) {
    QString t = text.toString();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
  }

  test::TTempDir dir;
  QtUi ui;
  Workspace ws{ui};
};

TEST_F(TableDialogWindowTest, SortEditAndCancelInEditMode) {
  const std::string before = Bytes(dir.File("rikula.dbf"));
  OpenCatalogue(ws.table, ws, ws.settings, "rikula");
  ASSERT_TRUE(TableOpen(ws.table));
  const int count = RecordCount(ws.table);
  ASSERT_GT(count, 20);
  int keptRecord = 0, recordAfterSort = -1;
  bool ascending = true, widthsHold = true;
  QString firstTitle, caption, edited;
  WhenModal([&](QWidget* dialog) {
    auto* grid = Find<QTableView>(dialog, "DBGrid1");
    auto* table = static_cast<TableBrowseDialog*>(dialog);
    caption = dialog->windowTitle();
    QAbstractItemModel* model = grid->model();
    firstTitle = model->headerData(0, Qt::Horizontal).toString();
    const QFontMetrics titles(grid->horizontalHeader()->font());
    for (int c = 0; c < model->columnCount(); ++c) {
      const QString title = model->headerData(c, Qt::Horizontal).toString();
      if (grid->columnWidth(c) < titles.horizontalAdvance(title)) widthsHold = false;
    }
    grid->setCurrentIndex(model->index(7, 0));
    keptRecord = table->CurrentRecord();
    emit grid->horizontalHeader()->sectionClicked(1);  // d
    recordAfterSort = table->CurrentRecord();
    for (int r = 1; r < model->rowCount(); ++r) {
      if (Number(model->index(r - 1, 1).data()) > Number(model->index(r, 1).data()))
        ascending = false;
    }
    // B of the first row, typed with the comma.
    EXPECT_TRUE(model->setData(model->index(0, 3), QStringLiteral("15,5")));
    QApplication::processEvents();
    edited = model->index(0, 3).data().toString();
    // A cell being typed when "Annuler" is pressed is not written.
    grid->setCurrentIndex(model->index(1, 3));
    grid->edit(grid->currentIndex());
    QApplication::processEvents();
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
      editor->setText(QStringLiteral("99"));
    Find<QAbstractButton>(dialog, "Button_cancel")->click();
  });
  EXPECT_FALSE(BrowseTableMode(ws, "titre", "legende", 0, "", kEditMode));
  EXPECT_EQ(firstTitle, QStringLiteral("Désignation"));
  EXPECT_TRUE(widthsHold);
  EXPECT_TRUE(caption.endsWith(QString::fromStdString("(" + dir.File("rikula.dbf") + ")")));
  EXPECT_EQ(recordAfterSort, keptRecord);
  EXPECT_TRUE(ascending);
  EXPECT_EQ(edited, QStringLiteral("15,50"));
  // "Annuler" drops the edit: the table is open as it was, its file unchanged.
  ASSERT_TRUE(TableOpen(ws.table));
  EXPECT_EQ(ws.table.tzdbf->DbfFileName, dir.File("rikula.dbf"));
  for (int n = 1; n <= count; ++n) {
    const std::string b = Peek(ws.table, ws, 4, n);
    EXPECT_NE(b, "  15,50");
    EXPECT_NE(b, "  99,00");
  }
  CloseTable(ws.table, ws);
  EXPECT_EQ(Bytes(dir.File("rikula.dbf")), before);
}

// An installed program's material table: Ctrl+Z and Ctrl+Y step through
// an edit, "Annuler" drops it, Esc with a change asks first, and OK writes
// the user's copy; the shipped table keeps its bytes throughout.
TEST_F(TableDialogWindowTest, AnnulerDropsTheEditsAndOkWritesTheUsersCopyOnly) {
  const std::string shipped = dir.File("share/zod9/");
  const std::string userCopy = dir.File("home/.local/share/zod9/ax9wst.dbf");
  std::filesystem::create_directories(shipped);
  std::filesystem::copy_file(std::string(ZOD9_BIN_DATA_DIR) + "/ax9wst.dbf",
                             shipped + "ax9wst.dbf");
  ws.settings.Installed = true;
  ws.settings.ShippedDir = shipped;
  ws.settings.DbfDir = shipped;
  ws.settings.UserDataDir = dir.File("home/.local/share/zod9/");
  const std::string shippedBytes = Bytes(shipped + "ax9wst.dbf");

  QString original, afterUndo, afterRedo;
  bool undoAtStart = true, undoAfterEdit = false, redoAfterUndo = false;
  WhenModal([&](QWidget* dialog) {
    auto* grid = Find<QTableView>(dialog, "DBGrid1");
    QAbstractItemModel* model = grid->model();
    auto* undo = Find<QAction>(dialog, "mi_undo");
    auto* redo = Find<QAction>(dialog, "mi_redo");
    original = model->index(0, 2).data().toString();  // Rm of the first row
    undoAtStart = undo->isEnabled();
    grid->setCurrentIndex(model->index(0, 2));
    EXPECT_TRUE(model->setData(model->index(0, 2), QStringLiteral("777")));
    QApplication::processEvents();
    undoAfterEdit = undo->isEnabled();
    dialog->activateWindow();
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    afterUndo = model->index(0, 2).data().toString();
    redoAfterUndo = redo->isEnabled();
    QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    QApplication::processEvents();
    afterRedo = model->index(0, 2).data().toString();
    Find<QAbstractButton>(dialog, "Button_cancel")->click();
  });
  ws.messages.AbortFlag = false;  // as every command begins
  ViewMaterialTable(ws, 1);
  EXPECT_FALSE(undoAtStart);
  EXPECT_TRUE(undoAfterEdit);
  EXPECT_EQ(afterUndo, original);
  EXPECT_TRUE(redoAfterUndo);
  EXPECT_EQ(afterRedo, QStringLiteral("777"));
  EXPECT_EQ(Bytes(shipped + "ax9wst.dbf"), shippedBytes);
  EXPECT_FALSE(std::filesystem::exists(userCopy));

  // Esc with a change asks whether to save it: "No" drops it.
  QString question;
  WhenModal([&](QWidget* dialog) {
    QAbstractItemModel* model = Find<QTableView>(dialog, "DBGrid1")->model();
    EXPECT_TRUE(model->setData(model->index(0, 2), QStringLiteral("777")));
    WhenModal([&](QWidget* box) {
      question = static_cast<QMessageBox*>(box)->text();
      static_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
    });
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  ws.messages.AbortFlag = false;  // as every command begins
  ViewMaterialTable(ws, 1);
  EXPECT_EQ(question, QStringLiteral("Enregistrer les modifications de la table ?"));
  EXPECT_FALSE(std::filesystem::exists(userCopy));

  WhenModal([&](QWidget* dialog) {
    QAbstractItemModel* model = Find<QTableView>(dialog, "DBGrid1")->model();
    EXPECT_TRUE(model->setData(model->index(0, 2), QStringLiteral("777")));
    Find<QAbstractButton>(dialog, "Button_ok")->click();
  });
  ws.messages.AbortFlag = false;  // as every command begins
  ViewMaterialTable(ws, 1);
  EXPECT_EQ(Bytes(shipped + "ax9wst.dbf"), shippedBytes);
  ASSERT_TRUE(std::filesystem::exists(userCopy));
  TTzDbf copy;
  copy.DbfFileName = userCopy;
  copy.Use();
  EXPECT_EQ(copy.Peek(3, 1), "   777");
}

TEST_F(TableDialogWindowTest, CloseOnPickTakesTheClickedRow) {
  OpenCatalogue(ws.table, ws, ws.settings, "rikula");
  ASSERT_TRUE(TableOpen(ws.table));
  int clicked = 0;
  WhenModal([&](QWidget* dialog) {
    auto* grid = Find<QTableView>(dialog, "DBGrid1");
    const QModelIndex cell = grid->model()->index(4, 2);
    grid->setCurrentIndex(cell);
    clicked = static_cast<TableBrowseDialog*>(dialog)->CurrentRecord();
    emit grid->clicked(cell);
  });
  EXPECT_TRUE(BrowseTableMode(ws, "", "", 0, "CLOSE", kPickMode));
  EXPECT_EQ(CurrentRecordNumber(ws.table), clicked);
  EXPECT_EQ(ws.table.dialog.savedColumn, 3);
  EXPECT_EQ(ws.table.dialog.lastKey, 13);
}

// A double click in a bearing table of the database menu only browses: the
// viewer stays open, and when it is left the model is as it was, with no
// prompt of the bearing choice. The bearing command's browse still chooses
// by a double click.
TEST_F(TableDialogWindowTest, DoubleClickChoosesOnlyInTheBearingCommand) {
  ws.model.Supports.Kind = 2;
  const TShaftModel before = ws.model;
  bool stayedOpen = false;
  WhenModal([&](QWidget* dialog) {
    auto* grid = Find<QTableView>(dialog, "DBGrid1");
    const QModelIndex cell = grid->model()->index(3, 1);
    grid->setCurrentIndex(cell);
    emit grid->doubleClicked(cell);
    QApplication::processEvents();
    stayedOpen = dialog->isVisible();
    Find<QAbstractButton>(dialog, "Button_ok")->click();
  });
  ViewBearingTable(ws, 1);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  for (int k = 1; k <= kSupportCount; ++k) {
    const TRollingBearing& b = ws.model.Supports.Bearings[k];
    EXPECT_EQ(b.Designation, before.Supports.Bearings[k].Designation) << k;
    EXPECT_EQ(b.CatalogueCode, before.Supports.Bearings[k].CatalogueCode) << k;
  }
  EXPECT_FALSE(ws.model.Modified);
  EXPECT_FALSE(TableOpen(ws.table));

  // The bearing command's browse (a self-aligning ball bearing, which asks
  // nothing after the row): the double click takes the row.
  std::filesystem::copy_file(std::string(ZOD9_BIN_DATA_DIR) + "/pekula.dbf",
                             dir.File("pekula.dbf"));
  ws.model.Supports.Bearings[1].NuN = 68;
  ws.model.Supports.Bearings[1].Theta = 60;
  int clicked = 0;
  WhenModal([&](QWidget* dialog) {
    auto* grid = Find<QTableView>(dialog, "DBGrid1");
    const QModelIndex cell = grid->model()->index(3, 1);
    grid->setCurrentIndex(cell);
    clicked = static_cast<TableBrowseDialog*>(dialog)->CurrentRecord();
    emit grid->doubleClicked(cell);
  });
  EXPECT_TRUE(ChooseBearing(ws, 2, 1, 1, 2, true, 1500, 0, 1000, 0));
  EXPECT_EQ(ws.model.Supports.Bearings[1].CatalogueCode, clicked);
  EXPECT_EQ(ws.model.Supports.Bearings[1].BearingType, 2);
}

// A column of the program's own follows the table's fields in the model and
// stands beside the first on screen, its numbers right-aligned; rows it has
// nothing for stay empty. A click on its title sorts nothing.
TEST_F(TableDialogWindowTest, AnExtraColumnStandsBesideTheFirst) {
  OpenCatalogue(ws.table, ws, ws.settings, "rikula");
  ASSERT_TRUE(TableOpen(ws.table));
  const int fields = static_cast<int>(ws.table.tzdbf->FieldCount());
  const TExtraColumn extra{
      "L10h", [](int record) { return record == 2 ? std::string(" 12345") : std::string(); }};
  QString title, second, empty;
  int visual = -1;
  QVariant alignment;
  WhenModal([&](QWidget* dialog) {
    auto* grid = Find<QTableView>(dialog, "DBGrid1");
    QAbstractItemModel* model = grid->model();
    EXPECT_EQ(model->columnCount(), fields + 1);
    const QString firstRow = model->headerData(0, Qt::Vertical).toString();
    emit grid->horizontalHeader()->sectionClicked(fields);
    EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), firstRow);
    title = model->headerData(fields, Qt::Horizontal).toString();
    visual = grid->horizontalHeader()->visualIndex(fields);
    for (int r = 0; r < model->rowCount(); ++r) {
      if (model->headerData(r, Qt::Vertical).toString() == QStringLiteral("2")) {
        second = model->index(r, fields).data().toString();
        alignment = model->index(r, fields).data(Qt::TextAlignmentRole);
      } else if (empty.isNull()) {
        empty = model->index(r, fields).data().toString();
      }
    }
    Find<QAbstractButton>(dialog, "Button_cancel")->click();
  });
  EXPECT_FALSE(BrowseTableMode(ws, "", "", 0, "", kPickMode, &extra));
  EXPECT_EQ(title, QStringLiteral("L10h"));
  EXPECT_EQ(visual, 1);
  EXPECT_EQ(second, QStringLiteral("12345"));
  EXPECT_TRUE(alignment.value<Qt::Alignment>() & Qt::AlignRight);
  EXPECT_EQ(empty, QString());
}

}  // namespace
}  // namespace zod9
