// The texts of the spreadsheet exchange in each language: the message when
// no spreadsheet program starts and the headings of the result curves.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/CodePage.h"
#include "exchange/ResultCurvesSheet.h"
#include "exchange/SheetExchange.h"
#include "platform/BatchUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "support/TextLanguage.h"

namespace zod9::test {
namespace {

TEST(ExchangeLanguages, NoSpreadsheetMessageInEachLanguage) {
  const struct {
    TLanguage language;
    const char* notFound;
    const char* notStarted;
  } cases[] = {
      {TLanguage::French, "Aucun tableur n'a été trouvé",
       "Le tableur calc n'a pas pu être démarré."},
      {TLanguage::English, "No spreadsheet program was found",
       "The spreadsheet program calc could not be started."},
      {TLanguage::German, "kein Tabellenkalkulationsprogramm gefunden",
       "Das Tabellenkalkulationsprogramm calc konnte nicht gestartet werden."},
  };
  // French runs without a TTextLanguage; each other language holds one for the rest of its loop
  // pass. The messages come in code page 850 and are converted before searching.
  for (const auto& c : cases) {
    SCOPED_TRACE(LanguageCode(c.language));
    std::unique_ptr<TTextLanguage> scoped;
    if (c.language != TLanguage::French) scoped = std::make_unique<TTextLanguage>(c.language);
    // An empty program name gives the not-found message; a named one gives the could-not-start
    // message with that name in it.
    const std::string none = Cp850ToUtf8(NoSpreadsheetText("", "/tmp/Classeur été.xlsx"));
    const std::string failed = Cp850ToUtf8(NoSpreadsheetText("calc", "/tmp/b.xlsx"));
    EXPECT_NE(none.find(c.notFound), std::string::npos) << none;
    EXPECT_NE(failed.find(c.notStarted), std::string::npos) << failed;
    // The path stands on its own line, whatever its characters.
    EXPECT_NE(none.find("\n/tmp/Classeur été.xlsx\n"), std::string::npos) << none;
    if (c.language != TLanguage::French) {
      // For the translated messages, ForeignTexts must return nothing.
      EXPECT_TRUE(ForeignTexts(none, c.language).empty()) << none;
      EXPECT_TRUE(ForeignTexts(failed, c.language).empty()) << failed;
    }
  }
}

TEST(ExchangeLanguages, ResultCurveHeadingsKeepTheirSymbols) {
  BatchUi ui;
  Workspace ws(ui);
  ws.settings.DbfDir = kBuiltData;
  ASSERT_TRUE(ReadDataFile(ws, ExamplePath("cantilever")));
  ASSERT_TRUE(Calculate(ws));
  // The German language object lives to the end of the test, so the sheet below is built with
  // German headings.
  TTextLanguage german(TLanguage::German);
  const TSheet sheet = ResultCurvesSheet(ws.settings, ws.model, ws.results, 50);
  EXPECT_EQ(sheet.Text(1, 1), "x [mm]");
  // Column 10 keeps its symbols and unit unchanged in German, while columns 25 and 26 are
  // translated.
  EXPECT_EQ(sheet.Text(1, 10), "Sig.bxy N/mm²");
  EXPECT_EQ(sheet.Text(1, 25), "Sicherheit stat");
  EXPECT_EQ(sheet.Text(1, 26), "Sicherheit dyn");
}

}  // namespace
}  // namespace zod9::test
