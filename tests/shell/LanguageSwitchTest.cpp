/*
 * Checks how the language of the program's texts is chosen: from the configured menu language
 * code, or for the "system" setting from the session's locale environment, then what happens with
 * unknown codes or a catalogue folder without catalogues, and the Help menu's switch.
 * ApplyLanguage and SwitchMenuLanguage change a text language shared by the whole process, which
 * later tests also read, so each test holds a TFrenchAfterwards that sets French again when it
 * ends. Results are read back through TextLanguage, Tr and the File menu's caption.
 */
#include <gtest/gtest.h>

#include "base/Translation.h"
#include "config/Configuration.h"
#include "config/Settings.h"
#include "platform/ScriptedUi.h"
#include "shell/LanguageSwitch.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "support/TextLanguage.h"

namespace zod9 {
namespace {

// Runs on every exit from the test, failures included; the message from SetTextLanguage is
// ignored.
struct TFrenchAfterwards {
  ~TFrenchAfterwards() {
    std::string message;
    SetTextLanguage(TLanguage::French, "", message);
  }
};

const TMenuItem& Item(const std::string& name) {
  const TMenuItem* item = FindMenuItem(name);
  if (!item) throw std::runtime_error("no menu item " + name);
  return *item;
}

// The configured language, the session's for "system", and what the
// texts are in afterwards, menus included.
TEST(LanguageSwitch, TheConfiguredOrTheSessionsLanguage) {
  TFrenchAfterwards french;
  struct Case {
    int setting;
    TLocaleEnvironment session;
    TLanguage language;
    const char* fileMenu;
  };
  // With the system setting, the session decides: a "C" in the second field gives English despite
  // a German third field, fr_CH wins over en_US, Italian falls back to English, and Korean is not
  // checked in the menu. Codes 0 and 3 give French, 1 German and 2 English, whatever the session
  // says.
  const Case cases[] = {
      {kSystemLanguage, {"", "", "de_DE.UTF-8"}, TLanguage::German, "&Datei"},
      {kSystemLanguage, {"C", "", "de_DE.UTF-8"}, TLanguage::English, "&File"},
      {kSystemLanguage, {"", "fr_CH.UTF-8", "en_US.UTF-8"}, TLanguage::French, "&Fichier"},
      {kSystemLanguage, {"", "", "it_IT.UTF-8"}, TLanguage::English, "&File"},
      {kSystemLanguage, {"", "", "ko_KR.UTF-8"}, TLanguage::Korean, nullptr},
      {0, {"", "", "de_DE.UTF-8"}, TLanguage::French, "&Fichier"},
      {1, {}, TLanguage::German, "&Datei"},
      {2, {"", "", "de_DE.UTF-8"}, TLanguage::English, "&File"},
      {3, {}, TLanguage::French, "&Fichier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    SCOPED_TRACE(c.session.lang);
    ScriptedUi ui;
    Workspace ws(ui);
    ws.settings.MenuLanguage = c.setting;
    // An empty return means nothing went wrong, and the message list must stay empty as well.
    EXPECT_EQ(ApplyLanguage(ws, c.session, test::kLocaleDir), "");
    EXPECT_EQ(TextLanguage(), c.language);
    EXPECT_EQ(ws.messages.ErrorCount, 0);
    if (c.fileMenu) {
      EXPECT_EQ(MenuItemState(ws, Item("mi_file")).caption, c.fileMenu);
    }
    EXPECT_EQ(Tr("status line", "Résultats à jour"),
              c.language == TLanguage::German   ? "Ergebnisse aktuell"
              : c.language == TLanguage::French ? "Résultats à jour"
                                                : "Results up to date");
  }
}

// An unknown language: English with a note in the message list. A missing
// or damaged catalogue: the French texts with a message. Never an empty text.
TEST(LanguageSwitch, UnknownLanguagesAndMissingCatalogues) {
  TFrenchAfterwards french;
  {
    ScriptedUi ui;
    Workspace ws(ui);
    ws.settings.MenuLanguage = kUnknownLanguage;
    // The note returned is also the first entry of the message list.
    const std::string note = ApplyLanguage(ws, {}, test::kLocaleDir);
    EXPECT_NE(note.find("Unknown language"), std::string::npos) << note;
    EXPECT_EQ(TextLanguage(), TLanguage::English);
    ASSERT_EQ(ws.messages.ErrorCount, 1);
    EXPECT_EQ(ws.messages.ErrorFullText[1], note);
    EXPECT_EQ(MenuItemState(ws, Item("mi_file")).caption, "&File");
  }
  {
    ScriptedUi ui;
    Workspace ws(ui);
    // Code 7 has no translations: the texts fall back to English and a note is returned.
    ws.settings.MenuLanguage = 7;  // a code without translations
    EXPECT_NE(ApplyLanguage(ws, {}, test::kLocaleDir), "");
    EXPECT_EQ(TextLanguage(), TLanguage::English);
  }
  {
    test::TTempDir empty;
    ScriptedUi ui;
    Workspace ws(ui);
    ws.settings.MenuLanguage = 1;
    // The empty folder has no de.mo, so the texts stay French and the note names the missing
    // catalogue.
    const std::string note = ApplyLanguage(ws, {}, empty.Dir());
    EXPECT_NE(note.find("de.mo"), std::string::npos) << note;
    EXPECT_EQ(TextLanguage(), TLanguage::French);
    EXPECT_EQ(ws.messages.ErrorCount, 1);
    // The menu still follows the configured German, while texts from the catalogue stay French.
    EXPECT_EQ(MenuItemState(ws, Item("mi_file")).caption, "&Datei");  // as configured
    EXPECT_EQ(Tr("status line", "Résultats à jour"), "Résultats à jour");
  }
}

// The Help menu's switch sets the same setting, and the texts follow at once.
TEST(LanguageSwitch, TheHelpMenusSwitchChangesEveryText) {
  TFrenchAfterwards french;
  ScriptedUi ui;
  Workspace ws(ui);
  // The program directory is set two folders above the built data path.
  ws.settings.ProgramDir =
      std::filesystem::path(test::kBuiltData).parent_path().parent_path().string() + "/";
  ws.settings.MenuLanguage = kSystemLanguage;
  SwitchMenuLanguage(ws, 1);
  EXPECT_EQ(ws.settings.MenuLanguage, 1);
  EXPECT_EQ(TextLanguage(), TLanguage::German);
  EXPECT_EQ(Tr("status line", "Résultats à jour"), "Ergebnisse aktuell");
  SwitchMenuLanguage(ws, 2);
  EXPECT_EQ(TextLanguage(), TLanguage::English);
  EXPECT_EQ(MenuItemState(ws, Item("mi_file")).caption, "&File");
  // Code 8 switches to Korean, yet this status text comes out in English, and no message is added.
  SwitchMenuLanguage(ws, 8);
  EXPECT_EQ(TextLanguage(), TLanguage::Korean);
  EXPECT_EQ(Tr("status line", "Résultats à jour"), "Results up to date");
  EXPECT_EQ(ws.messages.ErrorCount, 0);
}

}  // namespace
}  // namespace zod9
