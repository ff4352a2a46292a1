// The print dialog "Impression" driven through its widgets on the offscreen
// platform: the proposals it shows, its table buttons, OK into a PDF file
// and Annuler.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <filesystem>

#include "app/DrawingWindow.h"
#include "app/ModalDriver.h"
#include "app/PrintDialog.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using test::Find;
using test::WhenModal;

// The constructor draws a header and two lines into the window's list, so there is a drawing to
// print. All directories point into the temporary directory, so table and PDF files land there.
class PrintDialogTest : public ::testing::Test {
 protected:
  PrintDialogTest() {
    ws.settings.DrawingAreaWidth = 399;
    ws.settings.DrawingAreaHeight = 299;
    // The window's screen matches the 399 x 299 drawing-area settings.
    window().SetScreen(399, 299);
    EXPECT_TRUE(window().Header(0, 0, 160, 120));
    window().list.SetColor(4);
    window().list.Line(10, 60, 150, 60);
    window().list.Line(80, 10, 80, 110);
    drawing.resize(400, 300);
    ws.settings.StartDir = dir.Dir();
    ws.settings.DbfDir = dir.Dir();
    ws.settings.TempDir = dir.Dir();
  }

  // The window holds the print parameters and printer state that the tests check.
  TDrawingWindow& window() { return ws.cad.window; }

  static QString Text(QWidget* dialog, const char* edit) {
    return Find<QLineEdit>(dialog, edit)->text();
  }
  // Find looks up the child by object name.
  static bool Checked(QWidget* dialog, const char* button) {
    return Find<QAbstractButton>(dialog, button)->isChecked();
  }
  // ASSERT_NE only leaves this helper, so the caller runs on after a missing button.
  static void Click(QWidget* dialog, const char* button) {
    auto* b = Find<QAbstractButton>(dialog, button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
  }

  test::TTempDir dir;
  ScriptedUi ui;
  Workspace ws{ui};
  TFkorvgra drawing{ws};
};

// The shown proposals do not follow these settings. The dialog shows 1.9, origins of 0, no border
// and portrait.
TEST_F(PrintDialogTest, ShowsTheProposalsAndAnnulerKeepsThem) {
  ws.settings.PrintScaleX = 0.5L;
  ws.settings.PrintOriginX = 30;
  ws.settings.PrintBorder = true;
  ws.settings.PrintOrientation = 2;
  ws.settings.PrintColourMode = 2;
  ws.cad.SheetKind = 2;
  bool shown = false;
  WhenModal([&](QWidget* dialog) {
    shown = true;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Impression"));
    EXPECT_EQ(Text(dialog, "Edit_xscale"), QStringLiteral("1.9"));
    EXPECT_EQ(Text(dialog, "Edit_yscale"), QStringLiteral("1"));
    EXPECT_EQ(Text(dialog, "Edit_xorigin"), QStringLiteral("0"));
    EXPECT_EQ(Text(dialog, "Edit_yorigin"), QStringLiteral("0"));
    EXPECT_FALSE(Checked(dialog, "CheckBox_border"));
    EXPECT_FALSE(Checked(dialog, "CheckBox_fit"));
    EXPECT_TRUE(Checked(dialog, "RadioButton_portrait"));
    EXPECT_FALSE(Checked(dialog, "RadioButton_landscape"));
    EXPECT_TRUE(Checked(dialog, "RadioButton_colour"));
    const QString printer = Find<QLabel>(dialog, "Label_printer")->text();
    EXPECT_FALSE(printer.isEmpty());
    EXPECT_LE(printer.size(), 40);
    // The scale is changed to 7 just before Annuler, to show that Annuler drops it.
    Find<QLineEdit>(dialog, "Edit_xscale")->setText(QStringLiteral("7"));
    Click(dialog, "Button_cancel");
  });
  RunPrintDialog(ws, drawing);
  EXPECT_TRUE(shown);
  // After Annuler, AbortFlag is set, the window's scaleX stays 1.9 and PrintBorder stays false. No
  // save prompt was made.
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(window().printParameters.scaleX, 1.9L);
  EXPECT_FALSE(ws.settings.PrintBorder);
  EXPECT_TRUE(ui.Entries("save").empty());
}

TEST_F(PrintDialogTest, TableAndHelpButtons) {
  // The table file comes from the build's data directory into the temporary one, which DbfDir
  // points to.
  std::filesystem::copy_file(std::string(ZOD9_BIN_DATA_DIR) + "/printout.dbf",
                             dir.File("printout.dbf"));
  std::vector<std::pair<int, bool>> helps;
  ui.onHelpRequested = [&](int number, bool image) { helps.emplace_back(number, image); };
  ws.settings.PrintOrientation = 1;
  ws.settings.PrintColourMode = 2;
  ui.QueueBrowse(1);  // "Standard 1:1": landscape, monochrome, border
  // The queued text answers the name prompt that Button_store opens.
  ui.QueueText("mine");
  WhenModal([&](QWidget* dialog) {
    // The settings' PrintOrientation of 1 opens the dialog in portrait.
    ASSERT_TRUE(Checked(dialog, "RadioButton_portrait"));
    Click(dialog, "Button_fetch");
    EXPECT_EQ(Text(dialog, "Edit_xscale"), QStringLiteral("1.0000"));
    EXPECT_TRUE(Checked(dialog, "RadioButton_landscape"));
    EXPECT_TRUE(Checked(dialog, "RadioButton_mono"));
    EXPECT_TRUE(Checked(dialog, "CheckBox_border"));
    EXPECT_FALSE(Checked(dialog, "CheckBox_fit"));
    // A comma is taken as the decimal point: "2,5" is stored as 2.5000.
    Find<QLineEdit>(dialog, "Edit_yscale")->setText(QStringLiteral("2,5"));
    Click(dialog, "Button_store");
    // The help button asks onHelpRequested for help number 1030 as text, not image.
    Click(dialog, "Button_help");
    Click(dialog, "Button_cancel");
  });
  RunPrintDialog(ws, drawing);
  ASSERT_EQ(helps.size(), 1u);
  EXPECT_EQ(helps[0], std::make_pair(1030, false));
  // Both queued answers, the browse choice and the name, were used.
  EXPECT_TRUE(ui.QueuesEmpty());
  // The stored row, read back through the engine.
  OpenTableFile(ws.table, ws, dir.File("printout.dbf"));
  ASSERT_EQ(RecordCount(ws.table), 2);
  GoToRecord(ws.table, ws, 2);
  // The name field is padded to its width, so only its first four characters are compared.
  EXPECT_EQ(FieldText(ws.table, 1).substr(0, 4), "mine");
  // The number is right-aligned in a ten-character field with four decimals.
  EXPECT_EQ(FieldText(ws.table, 3), "    2.5000");
  EXPECT_TRUE(FieldFlag(ws.table, ws, "landscape"));
  EXPECT_TRUE(FieldFlag(ws.table, ws, "monochrom"));
  CloseTable(ws.table, ws);
}

TEST_F(PrintDialogTest, OkAppliesTheValuesAndPrintsIntoAPdfFile) {
  // With a printer installed, the printer label would not name PDF output.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  const std::string path = dir.File("drawing.pdf");
  ui.QueueFile(path);
  ws.cad.SheetKind = 0;
  WhenModal([&](QWidget* dialog) {
    EXPECT_NE(Find<QLabel>(dialog, "Label_printer")->text().indexOf(QStringLiteral("PDF")), -1);
    // The scale accepts "0,5" with a comma. The y origin "zwanzig" is not a number and ends up as
    // 0.
    Find<QLineEdit>(dialog, "Edit_xscale")->setText(QStringLiteral("0,5"));
    Find<QLineEdit>(dialog, "Edit_yscale")->setText(QStringLiteral("0.75"));
    Find<QLineEdit>(dialog, "Edit_xorigin")->setText(QStringLiteral("10"));
    Find<QLineEdit>(dialog, "Edit_yorigin")->setText(QStringLiteral("zwanzig"));
    Find<QCheckBox>(dialog, "CheckBox_border")->setChecked(true);
    Click(dialog, "RadioButton_landscape");
    Click(dialog, "RadioButton_colour");
    Click(dialog, "Button_ok");
  });
  RunPrintDialog(ws, drawing);
  EXPECT_FALSE(ws.messages.AbortFlag);
  const TDrawingPrintParameters& p = window().printParameters;
  EXPECT_EQ(p.scaleX, 0.5L);
  EXPECT_EQ(p.scaleY, 0.75L);
  EXPECT_EQ(p.originX, 10);
  EXPECT_EQ(p.originY, 0);
  // Clicking RadioButton_colour gives colourMode 2.
  EXPECT_EQ(p.colourMode, 2);
  EXPECT_TRUE(ws.settings.PrintBorder);
  EXPECT_TRUE(window().printer.landscape);

  QFile pdf(QString::fromStdString(path));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // A landscape page: wider than high.
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"))
          .match(QString::fromLatin1(bytes));
  ASSERT_TRUE(box.hasMatch());
  EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());

  // Without a file name nothing is printed and the command is cancelled.
  ui.QueueFile(std::nullopt);
  WhenModal([&](QWidget* dialog) { Click(dialog, "Button_ok"); });
  RunPrintDialog(ws, drawing);
  EXPECT_TRUE(ws.messages.AbortFlag);
  // Both runs asked for a file name, so two save prompts are recorded.
  EXPECT_EQ(ui.Entries("save").size(), 2u);
}

}  // namespace
}  // namespace zod9
