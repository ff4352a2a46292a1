// The window's own texts in each language: every dialog opened in English
// and German shows no text of another language's catalogue and shows its
// own translations; in French it keeps the program's texts. Qt's standard
// texts and the main window follow a language switched while it runs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ModalDriver.h"
#include "app/CadSettingsDialog.h"
#include "app/ConfigDialog.h"
#include "app/DrawingWindow.h"
#include "app/MainWindow.h"
#include "app/PrintAllDialog.h"
#include "app/PrintDialog.h"
#include "app/QtLanguage.h"
#include "app/QtUi.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"
#include "support/TextLanguage.h"

namespace zod9 {
namespace {

using test::ForeignTexts;
using test::TTextLanguage;

// Every text a user can read in the window: its title, and of each widget
// the text, title, tab and item texts, tooltips and the texts of its actions.
std::string ShownTexts(QWidget* window) {
  // The window title comes first; add skips empty strings, so unset tooltips add nothing.
  QStringList texts{window->windowTitle()};
  const auto add = [&texts](const QString& text) {
    if (!text.isEmpty()) texts.push_back(text);
  };
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  // findChildren returns only descendants, so the window itself is put in front to have its
  // tooltip and actions read too.
  widgets.push_front(window);
  for (QWidget* w : widgets) {
    add(w->toolTip());
    // The colour page's captions are the engine's (ColourLayerCaption), translated there.
    if (w->objectName().startsWith("Label_colour")) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) add(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) add(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w)) add(group->title());
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i));
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i) {
        add(combo->itemText(i));
        // Combo items can carry their own tooltips in ToolTipRole, which are read as well.
        add(combo->itemData(i, Qt::ToolTipRole).toString());
      }
    }
    for (QAction* action : w->actions()) {
      add(action->text());
      add(action->toolTip());
    }
    if (auto* menu = qobject_cast<QMenu*>(w)) add(menu->title());
  }
  // Joined by newlines, so a looked-for text without a newline can only match inside one shown
  // text.
  return texts.join(QChar('\n')).toStdString();
}

// This is a plain substring test, so expected texts must carry their mnemonic '&' where the widget
// text has one.
bool Shows(const std::string& shown, const char* text) {
  return shown.find(text) != std::string::npos;
}

struct WindowLanguageTest : ::testing::Test {
  QtUi ui;
  // ws is built from ui, so ui must stay declared before it for the members to be constructed in
  // that order.
  Workspace ws{ui};
  test::TTempDir dir;

  void SetUp() override {
    test::UseTestFolders(ws, dir);
    // The help texts shown as tooltips are the help files' own, not the window's.
    ws.settings.HelpLevel = 0;
    // An ASSERT in SetUp stops the test before any dialog opens without a model loaded.
    ASSERT_TRUE(ReadDataFile(ws, std::string(ZOD9_DATA_DIR) + "/examples/gearbox_input_shaft.ax9"));
  }
  // Qt's texts were English before the test.
  void TearDown() override { UseQtTranslations(TLanguage::English); }

  // The texts of the dialog open() shows, closed again unchanged.
  static std::string TextsOf(const std::function<void()>& open) {
    // The result is shared with the callback by pointer, so it outlives the callback. An empty
    // optional means the callback never ran, and the placeholder then fails every Shows check.
    auto shown = std::make_shared<std::optional<std::string>>();
    test::WhenModal([shown](QWidget* window) {
      // Queued events run before the texts are read, so anything the dialog posts on opening is
      // already applied.
      QApplication::processEvents();
      *shown = ShownTexts(window);
      // reject closes the dialog without accepting, so the case leaves the workspace unchanged for
      // the next one.
      static_cast<QDialog*>(window)->reject();
    });
    open();
    // Events left behind by the closed dialog run before the next case opens another.
    QApplication::processEvents();
    return shown->value_or("<the dialog did not open>");
  }
};

// Each dialog with texts it must show: in French (the program's own
// texts, as they always were), English and German.
TEST_F(WindowLanguageTest, DialogsShowTheirOwnLanguageOnly) {
  // The print dialogs all share this drawing and these ticks.
  TFkorvgra drawing(ws);
  TPrintAllTicks ticks{};
  struct TCase {
    const char* name;
    std::function<void()> open;
    std::vector<const char*> french, english, german;
  };
  const TCase cases[] = {
      {"configuration",
       [&] { RunConfigurationDialog(ws, nullptr); },
       {"Annuaires", "&Enregister", "Annuler", "Grains horizontals", "Text Height Factor",
        "Epaisseur du trait", "Langue", "Schéma des charges et des paliers"},
       {"Directories", "&Save", "Cancel", "Horizontal pixels", "Text height factor", "Line width",
        "Language", "Schema of the loads and bearings", "Deutsch", "Français"},
       {"Verzeichnisse", "&Speichern", "Abbrechen", "Pixel horizontal", "Texthöhenfaktor",
        "Linienstärke", "Sprache", "Schema der Lasten und Lager", "English", "Français"}},
      {"print",
       [&] { RunPrintDialog(ws, drawing, nullptr); },
       {"Impression", "échelle x", "Paysage", "&Enregister Base de données"},
       {"Printout", "scale x", "Landscape", "Orientation", "&Save to database"},
       {"Ausdruck", "Maßstab x", "Querformat", "Ausrichtung", "In Datenbank &speichern"}},
      {"print all",
       [&] { RunPrintAll(ws, drawing, ticks, nullptr); },
       {"Print Diagram", "Annuler"},
       {"Print diagrams", "Cancel"},
       {"Diagramme drucken", "Abbrechen"}},
      {"CAD settings",
       [&] { EditCadSettings(ws, nullptr); },
       {"Réglage des dimensions", "Interv. entre mes. lignes", "&Aide-Texte"},
       {"Dimensioning", "Dimension line spacing", "Help &text"},
       {"Bemaßung", "Abstand der Maßlinien", "Hilfe-&Text"}},
      {"plot program settings",
       [&] {
         Ui::TPlotSettings plot;
         ui.EditPlotSettings(plot);
       },
       {"code de destination", "seriell", "Datei", "Dir..."},
       {"Output code", "serial", "file", "Folder..."},
       {"Ausgabecode", "seriell", "Datei", "Ordner..."}},
      {"text viewer",
       [&] {
         Ui::TTextViewer viewer;
         viewer.lines = {"1234"};
         viewer.print = [] {};
         ui.ShowTextViewer(viewer);
       },
       {"&Fichier", "I&mprimer...", "C&opier"},
       {"&File", "&Print...", "&Copy"},
       {"&Datei", "&Drucken...", "&Kopieren"}},
      {"error box",
       [&] { ui.ShowBox(TBoxKind::Error, "", "123"); },
       {"Erreur : "},
       {"Error: "},
       {"Fehler: "}},
      {"yes, no or cancel",
       [&] { ui.AskYesNoCancel("AX9+", "123 ?"); },
       {"&Oui", "&Non", "Annuler"},
       {"&Yes", "&No", "Cancel"},
       {"&Ja", "&Nein", "Abbrechen"}},
      {"yes or no",
       [&] { ui.ReadYesNo("123 ?", true, 1); },
       {"Donnée", "Choisir"},
       {"Input", "Choose"},
       {"Eingabe", "Auswahl"}},
      {"list editor",
       [&] {
         Ui::TListEditor list;
         list.lines = {"1", "2"};
         list.showMessages = [] {};
         ui.EditList(list);
       },
       {"&Nouveau", "&Insérer", "&Messages d'erreur"},
       {"&New", "&Insert", "Error &messages"},
       {"&Neu", "&Einfügen", "&Fehlermeldungen"}},
      {"error detail",
       [&] {
         TErrorDetail detail{"123", "", ""};
         ui.ShowErrorDetail(detail);
       },
       {"Message d'erreur", "Motif", "Secours"},
       {"Error message", "Cause", "Remedy"},
       {"Fehlermeldung", "Ursache", "Abhilfe"}},
      {"table browser",
       [&] {
         Ui::TTableBrowse browse;
         browse.title = "RUX3DYN";
         browse.recordCount = 1;
         browse.editMode = true;
         // The engine's captions are its own texts.
         browse.menuCaptions = {"1", "2", "3", "4", "5", "6", "7"};
         browse.act = [](const std::string&, int, int) { return Ui::TTableBrowse::TStep(); };
         browse.fieldNames = {"D"};
         browse.row = [](int) { return std::vector<std::string>{"10"}; };
         ui.BrowseTable(browse);
       },
       {"&Chercher", "Précédent", "Rafraîchir"},
       {"&Search", "Previous", "Refresh"},
       {"&Suchen", "Vorheriger", "Aktualisieren"}},
      {"operating data",
       [&] {
         Ui::TOperatingData data;
         ui.EditOperatingData(data);
       },
       {"probabilité d'apparition", "Input manuel"},
       {"Failure probability", "Manual input"},
       {"Ausfallwahrscheinlichkeit", "Manuelle Eingabe"}},
      {"diagram limits",
       [&] { ui.EditDiagramLimits(Ui::TDiagramLimitsRequest()); },
       {"Calculate", "Annuler"},
       {"Calculate", "Cancel"},
       {"Berechnen", "Abbrechen"}},
      {"coordinate system",
       [&] {
         Ui::TViewAngles view;
         ui.EditViewAngles(view);
       },
       {"Coordinate System"},
       {"Coordinate system"},
       {"Koordinatensystem"}},
      {"geometry table",
       [&] {
         Ui::TGrid grid;
         grid.columns = {"", "x1"};
         grid.rows = {{"1", "10"}};
         ui.EditGrid(grid);
       },
       {"&Zeichnung", "Start Excel"},
       {"&Drawing", "Start spreadsheet"},
       {"&Zeichnung", "Tabellenkalkulation starten"}},
  };
  for (const TCase& c : cases) {
    // French is the starting language; its texts must also contain nothing ForeignTexts reports
    // for French.
    const std::string french = TextsOf(c.open);
    for (const char* text : c.french) EXPECT_TRUE(Shows(french, text)) << c.name << ": " << text;
    EXPECT_EQ(ForeignTexts(french, TLanguage::French), std::vector<std::string>()) << c.name;
    for (TLanguage language : {TLanguage::English, TLanguage::German}) {
      // The language holds only for this pass; the last test shows the end of a TTextLanguage
      // scope going back to French.
      TTextLanguage scoped(language);
      const std::string shown = TextsOf(c.open);
      // On failure the whole shown text is printed, so the stray text can be found.
      EXPECT_EQ(ForeignTexts(shown, language), std::vector<std::string>())
          << c.name << " in " << LanguageCode(language) << ":\n"
          << shown;
      for (const char* text : language == TLanguage::English ? c.english : c.german) {
        EXPECT_TRUE(Shows(shown, text))
            << c.name << " in " << LanguageCode(language) << ": " << text;
      }
    }
  }
}

// Qt's standard buttons speak the language; without a translation they
// stay English, which is also what English needs.
TEST_F(WindowLanguageTest, QtStandardTextsFollowTheLanguage) {
  // German comes both first and last, so switching to it after English, which has no translation
  // of its own, must still give German texts.
  const struct {
    TLanguage language;
    const char* cancel;
    const char* save;
  } cases[] = {{TLanguage::German, "Abbrechen", "Speichern"},
               {TLanguage::French, "Annuler", "Enregistrer"},
               {TLanguage::English, "Cancel", "Save"},
               {TLanguage::German, "Abbrechen", "Speichern"}};
  for (const auto& c : cases) {
    UseQtTranslations(c.language);
    // A new box is built after each switch because the button texts are taken when it is created.
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), QString::fromUtf8(c.cancel))
        << LanguageCode(c.language);
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text().remove('&'), QString::fromUtf8(c.save))
        << LanguageCode(c.language);
  }
}

// A language switched while the window runs: after the next refresh Qt's
// own texts follow and the result view is drawn again in it; a refresh in
// the same language draws nothing again.
TEST_F(WindowLanguageTest, MainWindowFollowsALanguageSwitchedWhileItRuns) {
  int replays = 0;
  Thh window(ws, new TFkorvgra(ws), [&replays] { ++replays; });
  // A refresh in the unchanged language draws nothing again.
  window.RefreshMenu();
  EXPECT_EQ(replays, 0);
  const auto cancelText = [] {
    // A fresh message box each time reads Qt's current translation of Cancel.
    QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text().remove('&');
  };
  EXPECT_EQ(cancelText(), QStringLiteral("Annuler"));
  {
    TTextLanguage german(TLanguage::German);
    // The first refresh after switching to German replays the drawing once; the second, in the
    // same language, does not.
    window.RefreshMenu();
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(cancelText(), QStringLiteral("Abbrechen"));
    window.RefreshMenu();
    EXPECT_EQ(replays, 1);
  }
  // Leaving the scope restored French, so this refresh replays again and Qt's Cancel is French
  // once more.
  window.RefreshMenu();
  EXPECT_EQ(replays, 2);
  EXPECT_EQ(cancelText(), QStringLiteral("Annuler"));
}

}  // namespace
}  // namespace zod9
