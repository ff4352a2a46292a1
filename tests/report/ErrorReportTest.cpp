// The error section of the reports and the messages of the unattended
// modes, in the language of the texts.

#include <gtest/gtest.h>

#include <sstream>

#include "base/CodePage.h"
#include "messages/Messages.h"
#include "platform/BatchUi.h"
#include "report/ChannelFixture.h"
#include "report/ErrorReport.h"
#include "support/TextLanguage.h"

namespace zod9::test {
namespace {

// A fatal message, an error, a warning and a note, as a failed run leaves them.
void AddTypicalMessages(TMessages& messages) {
  AddError(messages, "Fatal  : Palier xa = xb !");
  AddError(messages, "Erreur : S a < 1.2 !");
  AddError(messages, Oem("Averti.: Résonance !"));
  AddError(messages, "Somme Mt <> 0 !");
  AddError(messages, Oem("Fatal  : Roue dentée: b > 1000000 !  (2)"));
}

struct ErrorReportTest : ChannelTest {
  // The error section as the text file of the report has it (UTF-8).
  std::string Section() {
    ws.settings.PltDir = std::string(ZOD9_DATA_DIR) + "/";
    Open(tdDosText);
    WriteErrorSection(ws);
    std::string text;
    for (const std::string& line : WrittenLines()) text += Cp850ToUtf8(line) + "\n";
    ws.report.file.Close(ws);
    ws.report.opened = false;
    return text;
  }
};

TEST_F(ErrorReportTest, SectionInEachLanguage) {
  AddTypicalMessages(ws.messages);
  const std::string french = Section();
  for (const char* text : {"AVERTISSEMENTS ET MESSAGE D'ERREURS", "Fatal  : Palier xa = xb !",
                           "Erreur : S a < 1.2 !", "Averti.: Résonance !", "Somme Mt <> 0 !",
                           "La sécurité contre la rupture par fatigue est inférieure à 1,2."}) {
    EXPECT_NE(french.find(text), std::string::npos) << text << "\n" << french;
  }
  // A message longer than a list entry is cut where the list cuts it.
  EXPECT_NE(french.find("Fatal  : Roue dentée: b > 1000000 !"), std::string::npos) << french;
  EXPECT_EQ(french.find("(2)"), std::string::npos) << french;

  struct Expected {
    TLanguage language;
    std::vector<const char*> texts;
  };
  const Expected expected[] = {
      {TLanguage::English,
       {"WARNINGS AND ERROR MESSAGES", "Fatal  : Support xa = xb!", "Error  : S a < 1.2!",
        "Warning: Resonance!", "Sum Mt <> 0!", "Fatal  : Gear: b > 1000000!  (2)",
        "The fatigue safety is below 1.2.", "Check the torques: the sum of driving and driven"}},
      {TLanguage::German,
       {"WARNUNGEN UND FEHLERMELDUNGEN", "Fatal  : Lager xa = xb!", "Fehler : S a < 1.2!",
        "Warnung: Resonanz!", "Summe Mt <> 0!", "Fatal  : Zahnrad: b > 1000000!  (2)",
        "Die Sicherheit gegen Dauerbruch ist kleiner als 1,2."}},
  };
  for (const Expected& e : expected) {
    TTextLanguage scoped(e.language);
    const std::string shown = Section();
    for (const char* text : e.texts) {
      EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
    }
    EXPECT_EQ(ForeignTexts(shown, e.language), std::vector<std::string>{}) << shown;
  }
  // The list itself stays French: its texts are the keys of the explanations.
  EXPECT_EQ(ws.messages.FullError(2), "Erreur : S a < 1.2 !");
}

TEST(ErrorReportUnattended, StandardErrorIsInTheChosenLanguage) {
  const auto run = [] {
    std::ostringstream out, err;
    BatchUi ui(out, err);
    Workspace ws(ui);
    AddTypicalMessages(ws.messages);
    ListErrorsUnattended(ws);
    return err.str();
  };
  const std::string french = run();
  EXPECT_NE(french.find("AX9+ Fatal  : Palier xa = xb !\n"), std::string::npos) << french;
  // The whole message, not only the list entry.
  EXPECT_NE(french.find("Fatal  : Roue dentée: b > 1000000 !  (2)"), std::string::npos);
  {
    TTextLanguage scoped(TLanguage::German);
    const std::string german = run();
    EXPECT_NE(german.find("AX9+ Fatal  : Lager xa = xb!\n"), std::string::npos) << german;
    EXPECT_NE(german.find("AX9+ Warnung: Resonanz!\n"), std::string::npos) << german;
    EXPECT_EQ(ForeignTexts(german, TLanguage::German), std::vector<std::string>{}) << german;
  }
  {
    TTextLanguage scoped(TLanguage::English);
    const std::string english = run();
    EXPECT_NE(english.find("AX9+ Error  : S a < 1.2!\n"), std::string::npos) << english;
    EXPECT_EQ(ForeignTexts(english, TLanguage::English), std::vector<std::string>{}) << english;
  }
}

}  // namespace
}  // namespace zod9::test
