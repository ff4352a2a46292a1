/*
 * Exercises the configuration dialog `Tconfig` against a `ScriptedUi` workspace whose
 * configuration and start directories are a fresh temporary directory. Some tests run it modally
 * through `RunConfigurationDialog`, with a `WhenModal` callback that edits and closes it. Others
 * build it directly and click its buttons. Results are checked either in `ws.settings` or in the
 * configuration file that `Written()` produces, so a round trip through the dialog can be compared
 * byte for byte.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>

#include "app/ConfigDialog.h"
#include "app/ModalDriver.h"
#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "config/ConfigDialogRules.h"
#include "config/ConfigFile.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using test::Find;

// The fixed screen metrics below make the proposal buttons give known numbers. The temporary
// directory receives every configuration file the tests write.
struct ConfigDialogTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dir;

  void SetUp() override {
    // ProposalButtons derives from these: area width 1920 + 984 - 1000 = 1904, area height 1080 +
    // round(1.65 * (740 - 800)) = 1080 - 99 = 981.
    ui.screen.width = 1920;
    ui.screen.height = 1080;
    ui.screen.windowWidth = 1000;
    ui.screen.clientWidth = 984;
    ui.screen.windowHeight = 800;
    ui.screen.clientHeight = 740;
    ws.settings.ConfigDir = dir.Dir();
    ws.settings.StartDir = dir.Dir();
  }
  // The configuration file as the settings stand now.
  std::string Written() {
    // A test may leave the flag set, as Annuler does, so it is cleared before writing to keep the
    // comparison about the settings alone.
    ws.messages.AbortFlag = false;
    EXPECT_TRUE(WriteConfiguration(ws.settings, ws));
    // The file is named after ConfigName with ".cfg" inside ConfigDir; its whole text is returned
    // for comparison.
    return dir.Read(ws.settings.ConfigName + ".cfg");
  }
  // A failed ASSERT only leaves this helper, not the test, so later checks still run and report.
  static void Type(QWidget* dialog, const char* field, const QString& text) {
    auto* edit = Find<QLineEdit>(dialog, field);
    ASSERT_NE(edit, nullptr) << field;
    edit->setText(text);
  }
  // A missing field yields a marker text naming it, so a comparison fails readably instead of
  // dereferencing null.
  static QString Shown(QWidget* dialog, const char* field) {
    auto* edit = Find<QLineEdit>(dialog, field);
    return edit ? edit->text() : QString("<no field %1>").arg(field);
  }
  static void Click(QWidget* dialog, const char* button) {
    auto* b = Find<QPushButton>(dialog, button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
  }
};

// Values off the defaults everywhere, some the dialog cannot show exactly
// (radians, many digits, choices without an item, code page 850 texts).
void Unusual(TSettings& s) {
  s.DbfDir = "/srv/tables/";
  s.TempDir = "/var/tmp/zod9 ä/";
  s.LayerNames[3] = Oem("Côte");
  s.LayerColours[2] = 7;
  s.LineWidths[20] = 4;
  s.CadTextWidthFactor = 0.8765432L;
  // The angles are radians while the dialog shows degrees, so an untouched field must still write
  // back these exact digits.
  s.View3D = {0.1234567891L, -2.5L, 1};
  s.Zoom = 1.0234567L;
  s.DrawingAreaWidth = 1234;
  s.DrawingAreaHeight = 777;
  s.BackgroundColour = 0x123456;
  s.GraphicsFont = "DejaVu Sans";
  s.GraphicsFontStyle = 3;
  s.ReportLayout = 7;  // no such item: left alone
  s.TextDevice = 9;    // not offered: left alone
  s.DecimalSeparator = 2;
  s.DecimalsSetting = 5;
  s.AsciiTexts = 1;
  s.UnitSystem = 1;
  s.ApprovalText = Oem("Approuvé");
  s.PlotLineCount = 3;
  s.PlotLines = {"", "plot a", "", "plot c", "", ""};
  s.OmitDate = true;
  s.PrintBorder = true;
  s.TextWindow = {5, 6, 700, 500};
  s.DimensionSizeFactor = 2.5L;
}

// Every value the dialog shows rounded or converted must be stored back unchanged when left alone;
// the area width shows one more than stored (1234 as 1235).
TEST_F(ConfigDialogTest, OkWithoutEditsLeavesTheFileAsItWas) {
  Unusual(ws.settings);
  const std::string before = Written();
  bool modal = false;
  test::WhenModal([&modal](QWidget* dialog) {
    modal = true;
    EXPECT_EQ(dialog->windowTitle(), "Configuration");
    auto* pages = Find<QTabWidget>(dialog, "PageControl1");
    ASSERT_NE(pages, nullptr);
    QStringList titles;
    for (int i = 0; i < pages->count(); ++i) titles << pages->tabText(i);
    EXPECT_EQ(titles, QStringList({"Annuaires", "Graphique", "CAD", "Couleur", "Imprimante",
                                   "Impression", "Configuration", "exterieur", "Dessin"}));
    EXPECT_EQ(Shown(dialog, "Edit_zoom"), "1,023457");  // the configured separator
    EXPECT_EQ(Shown(dialog, "Edit_areawidth"), "1235");
    EXPECT_EQ(Shown(dialog, "Edit_layername3"), QString::fromUtf8("Côte"));
    EXPECT_FALSE(Find<QCheckBox>(dialog, "CheckBox_date")->isChecked());
    Click(dialog, "Button_ok");
  });
  // OK makes the call return true and leaves AbortFlag clear.
  EXPECT_TRUE(RunConfigurationDialog(ws, nullptr));
  EXPECT_TRUE(modal);
  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_EQ(Written(), before);
}

TEST_F(ConfigDialogTest, EditsReachTheSettings) {
  Tconfig dialog(ws);
  Type(&dialog, "Edit_zoom", "1,5");
  Type(&dialog, "Edit_pan", "0");
  Type(&dialog, "Edit_3d0", "-30");
  Type(&dialog, "Edit_areawidth", "801");
  Type(&dialog, "Edit_areaheight", "9000");
  Type(&dialog, "Edit_layername2", QString::fromUtf8("Wände"));
  Type(&dialog, "Edit_approved", QString::fromUtf8("Vérifié"));
  Type(&dialog, "Edit_dbfdir", QString::fromUtf8("/data/tables ü/"));
  Type(&dialog, "Edit_colour16", "5");
  Type(&dialog, "Edit_lines", "abc");  // no number: 0, which the reader's rule replaces
  Type(&dialog, "Edit_dimsize", "0.001");
  Find<QCheckBox>(&dialog, "CheckBox_title")->setChecked(false);
  Find<QCheckBox>(&dialog, "CheckBox_umrandung")->setChecked(true);
  EXPECT_TRUE(Find<QCheckBox>(&dialog, "CheckBox_border")->isChecked());  // one setting
  Find<QComboBox>(&dialog, "ComboBox_device")->setCurrentIndex(2);
  Find<QGroupBox>(&dialog, "RadioGroup_units")->findChildren<QRadioButton*>()[1]->setChecked(true);
  Find<QListWidget>(&dialog, "ListBox_lyntrax")->setCurrentRow(2);
  // The queued text answers the prompt that the edit button opens for the selected row; row 2
  // edits PlotLines[3].
  ui.QueueText("plot /M2");
  Click(&dialog, "Button_lyntraxedit");
  // The label follows the typed colour number at once, before OK.
  EXPECT_EQ(Find<QLabel>(&dialog, "Label_colour16")->text(), "Couleur de la couche 16 (bleu)");
  Click(&dialog, "Button_ok");

  const TSettings& s = ws.settings;
  EXPECT_EQ(s.Zoom, 1.5L);
  EXPECT_EQ(s.Pan, 0);
  // Typed degrees are stored as radians: -30 degrees gives about -0.5236.
  EXPECT_NEAR(static_cast<double>(s.View3D[0]), -30 * kPi / 180, 1e-15);
  // The field holds one more than the stored value (801 gives 800); a typed height of 9000 is
  // limited to 5000.
  EXPECT_EQ(s.DrawingAreaWidth, 800);
  EXPECT_EQ(s.DrawingAreaHeight, 5000);
  EXPECT_EQ(s.LayerNames[2], Oem("Wände"));
  EXPECT_EQ(s.ApprovalText, Oem("Vérifié"));
  EXPECT_EQ(s.DbfDir, "/data/tables ü/");  // directories stay as the file system names them
  EXPECT_EQ(s.LayerColours[16], 5);
  EXPECT_EQ(s.LinesPerPage, 66);
  EXPECT_EQ(s.DimensionSizeFactor, 1);  // below 0.01
  EXPECT_TRUE(s.OmitMakerTitle);
  EXPECT_TRUE(s.PrintBorder);
  // Combo index 2 stores device 3.
  EXPECT_EQ(s.TextDevice, 3);
  EXPECT_EQ(s.UnitSystem, 1);
  EXPECT_EQ(s.PlotLineCount, 3);
  EXPECT_EQ(s.PlotLines[3], "plot /M2");
}

// The WhenModal callback must be registered before the click that opens the plot form, since the
// form runs modally inside that click.
TEST_F(ConfigDialogTest, PlotFormBuildsTheSelectedLine) {
  ws.settings.TempDir = "/tmp/plots/";
  Tconfig dialog(ws);
  Find<QListWidget>(&dialog, "ListBox_lyntrax")->setCurrentRow(1);
  test::WhenModal([](QWidget* form) {
    EXPECT_EQ(form->windowTitle(), "LYNTRAX");
    auto* font = Find<QComboBox>(form, "ComboBox_psfont");
    EXPECT_FALSE(font->isEnabled());  // PostScript only
    Find<QGroupBox>(form, "RadioGroup_outcode")->findChildren<QRadioButton*>()[1]->setChecked(true);
    EXPECT_TRUE(font->isEnabled());
    font->setCurrentText("Courier");
    Type(form, "Edit_lpt", "2");
    EXPECT_EQ(Find<QLabel>(form, "Label_commandline")->text(),
              "wlyntrax /tmp/plots/lyntrax /CPS /P2 /TCourier");
    Click(form, "Button_ok");
  });
  Click(&dialog, "Button_lyntraxconfig");
  // A form left with Annuler changes nothing.
  test::WhenModal([](QWidget* form) { Click(form, "Button_cancel"); });
  Find<QListWidget>(&dialog, "ListBox_lyntrax")->setCurrentRow(0);
  Click(&dialog, "Button_lyntraxconfig");
  Click(&dialog, "Button_ok");
  EXPECT_EQ(ws.settings.PlotLineCount, 2);
  EXPECT_EQ(ws.settings.PlotLines[1], TSettings().PlotLines[1]);
  EXPECT_EQ(ws.settings.PlotLines[2], "wlyntrax /tmp/plots/lyntrax /CPS /P2 /TCourier");
}

// The language box: each setting shows its entry (the old built-in 0 as
// Français, a code it does not offer as none), an entry left as shown keeps
// the setting, a chosen one stores its code.
TEST_F(ConfigDialogTest, LanguageChoiceKeepsWhatWasNotChosen) {
  // Each case gives the stored code, the index shown (-1 for none), the index chosen (-1 for
  // untouched) and the stored code after OK. Français shows for code 0 or 3, but choosing it
  // stores 3. English is 2, Deutsch 1, 한국어 8. Code 5 has no entry and survives only if left
  // untouched.
  const struct {
    int stored, shown, chosen, after;
  } cases[] = {{kSystemLanguage, 0, -1, kSystemLanguage},
               {0, 2, -1, 0},
               {3, 2, -1, 3},
               {1, 3, -1, 1},
               {2, 1, -1, 2},
               {8, 4, -1, 8},
               {5, -1, -1, 5},
               {0, 2, 3, 1},
               {1, 3, 1, 2},
               {2, 1, 0, kSystemLanguage},
               {kSystemLanguage, 0, 4, 8},
               {5, -1, 2, 3}};
  for (const auto& c : cases) {
    ws.settings.MenuLanguage = c.stored;
    // A fresh dialog is built for each case so it reads the MenuLanguage just set.
    Tconfig dialog(ws);
    auto* box = Find<QComboBox>(&dialog, "ComboBox_language");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentIndex(), c.shown) << c.stored;
    if (c.chosen >= 0) box->setCurrentIndex(c.chosen);
    Click(&dialog, "Button_ok");
    EXPECT_EQ(ws.settings.MenuLanguage, c.after) << c.stored << " chosen " << c.chosen;
  }
  Tconfig dialog(ws);
  auto* box = Find<QComboBox>(&dialog, "ComboBox_language");
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  EXPECT_EQ(items,
            QStringList({QString::fromUtf8("Système (langue de la session)"), "English",
                         QString::fromUtf8("Français"), "Deutsch", QString::fromUtf8("한국어")}));
}

// Cancelling after edits makes the call return false, sets AbortFlag and leaves the file exactly
// as before.
TEST_F(ConfigDialogTest, AnnulerStoresNothing) {
  const std::string before = Written();
  test::WhenModal([](QWidget* dialog) {
    Type(dialog, "Edit_zoom", "3");
    Find<QCheckBox>(dialog, "CheckBox_archive")->setChecked(true);
    Click(dialog, "Button_cancel");
  });
  EXPECT_FALSE(RunConfigurationDialog(ws, nullptr));
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(Written(), before);
}

// Enregistrer applies and writes the settings but does not close the dialog, and it refreshes the
// fields from the stored values.
TEST_F(ConfigDialogTest, EnregisterStoresWritesAndStaysOpen) {
  Tconfig dialog(ws);
  dialog.show();
  Type(&dialog, "Edit_lines", "50");
  Type(&dialog, "Edit_zoom", "0");
  // The save must write even with this flag already set.
  ws.messages.AbortFlag = true;  // left over from an earlier command
  Click(&dialog, "Button_save");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(ws.settings.LinesPerPage, 50);
  EXPECT_EQ(Shown(&dialog, "Edit_zoom"), "1");  // the stored value, after its rule
  // ax9 is the configuration name the workspace starts with.
  const std::string file = dir.Read("ax9.cfg");
  // Each entry is written as its label line followed by its value line, both ended with CR LF.
  EXPECT_NE(file.find("Nombres de lignes par page\r\n50\r\n"), std::string::npos);
  EXPECT_TRUE(dialog.SettingsChanged());
  // The dialog was shown non-modally, so it is closed explicitly.
  dialog.reject();
}

TEST_F(ConfigDialogTest, ImportSwitchesTheConfigurationAndShowsItsValues) {
  // A second configuration, "werk", is written by a separate workspace into a subdirectory, to be
  // imported below.
  std::filesystem::create_directory(dir.File("cfg"));
  {
    ScriptedUi otherUi;
    Workspace other(otherUi);
    other.settings.ConfigDir = dir.File("cfg");
    other.settings.ConfigName = "werk";
    other.settings.LinesPerPage = 44;
    other.settings.LayerNames[1] = "WERK";
    ASSERT_TRUE(WriteConfiguration(other.settings, other));
  }
  Tconfig dialog(ws);
  // A cancelled file choice sets AbortFlag and keeps the current configuration name; the dialog
  // reports no change.
  ui.QueueFile(std::nullopt);
  Click(&dialog, "Button_import");
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ws.settings.ConfigName, "ax9");
  EXPECT_FALSE(dialog.SettingsChanged());

  ui.QueueFile(dir.File("cfg/werk.cfg"));
  Click(&dialog, "Button_import");
  EXPECT_EQ(ws.settings.ConfigName, "werk");
  // The directory is taken from the chosen file's path and stored with a trailing slash.
  EXPECT_EQ(ws.settings.ConfigDir, dir.File("cfg/"));
  EXPECT_EQ(Shown(&dialog, "Edit_lines"), "44");
  EXPECT_EQ(Shown(&dialog, "Edit_layername1"), "WERK");
  EXPECT_TRUE(dialog.SettingsChanged());
}

TEST_F(ConfigDialogTest, ProposalButtons) {
  ws.settings.DrawingAreaHeight = 699;
  Tconfig dialog(ws);
  Type(&dialog, "Edit_zoom", "7");
  Click(&dialog, "Button_zoom_default");
  // The zoom proposal replaces whatever was typed.
  EXPECT_EQ(Shown(&dialog, "Edit_zoom"), "1.02");
  Click(&dialog, "Button_area_default");
  EXPECT_EQ(Shown(&dialog, "Edit_areawidth"), "1904");  // 1920 + 984 - 1000
  EXPECT_EQ(Shown(&dialog, "Edit_areaheight"), "981");  // 1080 + round(1.65 * -60)

  // The text window follows the drawing area and print size as typed.
  Type(&dialog, "Edit_areawidth", "1001");
  Type(&dialog, "Edit_areaheight", "701");
  Type(&dialog, "Edit_printsize", "12");
  Click(&dialog, "Button_textwindow_default");
  EXPECT_EQ(Shown(&dialog, "Edit_twleft"), "10");
  EXPECT_EQ(Shown(&dialog, "Edit_twtop"), "40");
  EXPECT_EQ(Shown(&dialog, "Edit_twwidth"), "840");
  EXPECT_EQ(Shown(&dialog, "Edit_twheight"), "680");

  Type(&dialog, "Edit_layername4", "X");
  Type(&dialog, "Edit_layerwidth4", "9");
  Type(&dialog, "Edit_layername5", "Y");
  Click(&dialog, "Button_layer4");
  // The layer button restores the default name and width of layer 4 only.
  EXPECT_EQ(Shown(&dialog, "Edit_layername4"), "4");
  EXPECT_EQ(Shown(&dialog, "Edit_layerwidth4"), "2");
  EXPECT_EQ(Shown(&dialog, "Edit_layername5"), "Y");  // only its own row
}

TEST_F(ConfigDialogTest, LineWidthButtonsOfTheColourPage) {
  Tconfig dialog(ws);
  Type(&dialog, "Edit_layerwidth1", "7");
  // Each click sets the width field of every layer from 16 to kLayerCount - 1. The last click, 2,
  // is what OK stores. Layer widths on the other page, such as layer 1's typed 7, are untouched.
  for (int width : {3, 1, 2}) {
    Click(&dialog, ("Button_width" + std::to_string(width)).c_str());
    for (int layer = 16; layer < kLayerCount; ++layer) {
      EXPECT_EQ(Shown(&dialog, ("Edit_width" + std::to_string(layer)).c_str()),
                QString::number(width))
          << layer;
    }
  }
  EXPECT_EQ(Shown(&dialog, "Edit_layerwidth1"), "7");
  Click(&dialog, "Button_ok");
  for (size_t layer = 16; layer < kLayerCount; ++layer) EXPECT_EQ(ws.settings.LineWidths[layer], 2);
  EXPECT_EQ(ws.settings.LineWidths[1], 7);
}

}  // namespace
}  // namespace zod9
