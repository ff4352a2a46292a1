// The messages of the list in the three languages: their kinds and codes,
// the translations of the error text file, and what the list shows.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "base/CodePage.h"
#include "messages/ErrorTexts.h"
#include "messages/MessageKinds.h"
#include "messages/Messages.h"
#include "platform/ScriptedUi.h"
#include "report/JsonResultFile.h"
#include "shell/Workspace.h"
#include "support/TextLanguage.h"

namespace zod9::test {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The records of the shipped error text file: key, cause, remedy (code page 850).
struct TRecord {
  std::string key, cause, remedy;
};
std::vector<TRecord> ShippedRecords() {
  const std::string text = ReadFile(std::string(ZOD9_DATA_DIR) + "/ax9.err");
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  std::vector<TRecord> records;
  for (size_t i = 0; i + 2 < lines.size(); i += 3) {
    records.push_back({lines[i], lines[i + 1], lines[i + 2]});
  }
  return records;
}

// The catalogue key of a record's key: the numbered families ("r12 trop
// grand(e) !", "Fatal  : I (7) = 0 !") are one entry with %1.
std::string CatalogueKey(const std::string& keyCp850) {
  std::string key = Cp850ToUtf8(keyCp850);
  key = std::regex_replace(key, std::regex("^r[0-9]+ trop grand"), "r%1 trop grand");
  return std::regex_replace(key, std::regex("^(Fatal  : I \\()[0-9]+(\\) = 0 !)$"), "$1%1$2");
}

TEST(MessageKinds, CodesAreUniqueWellFormedAndDocumentedInTheSchema) {
  std::set<std::string> codes;
  const std::regex form("[a-z0-9_]+(\\.[a-z0-9_]+)+");
  for (const TMessageKind& kind : MessageKinds()) {
    EXPECT_TRUE(codes.insert(kind.code).second) << "twice: " << kind.code;
    EXPECT_TRUE(std::regex_match(kind.code, form)) << kind.code;
  }
  codes.insert(kUnlistedMessageCode);
  const auto schema =
      nlohmann::json::parse(ReadFile(std::string(ZOD9_DATA_DIR) + "/" + kJsonSchemaFile));
  const auto& documented = schema["properties"]["messages"]["items"]["properties"]["code"]["enum"];
  EXPECT_EQ(documented.get<std::set<std::string>>(), codes);
  EXPECT_EQ(schema["properties"]["schema_version"]["const"], kJsonResultVersion);
}

// Every key, cause and remedy of the shipped error text file is in both
// catalogues, and each translation reads as its own language.
TEST(MessageKinds, EveryErrorTextFileEntryIsTranslated) {
  const std::vector<TRecord> records = ShippedRecords();
  ASSERT_GT(records.size(), 250u);
  for (TLanguage language : {TLanguage::English, TLanguage::German}) {
    TMessageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.Load(CatalogueFile(kLocaleDir, language), error)) << error;
    TTextLanguage scoped(language);
    std::set<std::string> explanations;
    for (const TRecord& r : records) {
      EXPECT_NE(catalogue.Find(CatalogueKey(r.key)), nullptr) << Cp850ToUtf8(r.key);
      explanations.insert({r.cause, r.remedy});
    }
    for (const std::string& line : explanations) {
      const std::string shown = Cp850ToUtf8(ShownExplanation(line));
      EXPECT_NE(shown, Cp850ToUtf8(line)) << LanguageCode(language) << ": " << shown;
      EXPECT_EQ(ForeignTexts(shown, language), std::vector<std::string>{}) << shown;
    }
  }
}

TEST(MessageKinds, MessagesAreTranslatedWithTheirValuesAndKeepTheirCode) {
  struct Case {
    const char* french;  // as the calculation puts it into the list (UTF-8 here)
    const char* code;
    const char* english;
    const char* german;
  };
  const Case cases[] = {
      {"pas d'arbre defini !", "shaft.none", "No shaft defined!", "Keine Welle definiert!"},
      {"Fatal  : I (7) = 0 !", "section.inertia_zero", "Fatal  : I (7) = 0!",
       "Fatal  : I (7) = 0!"},
      {"r12 trop grand(e) !", "section.radius_too_large", "r12 too large!", "r12 zu groß!"},
      {"Erreur : Arbre: x3 >= x4 !", "section.order", "Error  : Shaft: x3 >= x4!",
       "Fehler : Welle: x3 >= x4!"},
      {"Averti.: Résonance !", "critical_speed.resonance", "Warning: Resonance!",
       "Warnung: Resonanz!"},
      {"Note   : betaKi * betaKj (1,2)", "notch.overlap", "Note   : betaKi * betaKj (1,2)",
       "Hinweis: betaKi * betaKj (1,2)"},
      {"Fatal  : Viskosität Wälzlager 2 ! (nue n = 0)", "bearing.viscosity_missing",
       "Fatal  : Bearing viscosity 2! (nue n = 0)", "Fatal  : Viskosität Wälzlager 2! (nue n = 0)"},
      {"Mindestbelastung Lager 1 ! (120>80)", "bearing.minimum_load",
       "Minimum load bearing 1! (120>80)", "Mindestbelastung Lager 1! (120>80)"},
      // A count and a range begin alike; the count has no " !".
      {"Fatal  : Mb > 20", "count.bending_moments", "Fatal  : Mb > 20", "Fatal  : Mb > 20"},
      {"Fatal  : Mb > 1E13 !  (3)", "value.above_range", "Fatal  : Mb > 1E13!  (3)",
       "Fatal  : Mb > 1E13!  (3)"},
      // Names among the values are translated, whole or word by word.
      {"Fatal  : Roue dentée: b > 1000000 !  (2)", "value.above_range",
       "Fatal  : Gear: b > 1000000!  (2)", "Fatal  : Zahnrad: b > 1000000!  (2)"},
      {"Fatal  : Palier C: Prix > 1E9 !", "value.above_range", "Fatal  : Support C: Price > 1E9!",
       "Fatal  : Lager C: Preis > 1E9!"},
      {"Fatal  : Jeu rikula_n.hdf ligne 9 : pas un nombre !", "table.clearance_damaged",
       "Fatal  : Clearance rikula_n.hdf line 9: not a number!",
       "Fatal  : Lagerluft rikula_n.hdf Zeile 9: keine Zahl!"},
      {"Fatal  : ax9wst.dbf #12 RM illisible (x1) !", "table.field_unreadable",
       "Fatal  : ax9wst.dbf #12 RM unreadable (x1)!", "Fatal  : ax9wst.dbf #12 RM unlesbar (x1)!"},
  };
  for (const Case& c : cases) {
    const std::string message = Oem(c.french);
    EXPECT_EQ(ShownMessage(message), message) << "French stays as the list has it";
    EXPECT_EQ(MessageCode(message), c.code) << c.french;
    {
      TTextLanguage scoped(TLanguage::English);
      EXPECT_EQ(Cp850ToUtf8(ShownMessage(message)), c.english);
      EXPECT_EQ(MessageCode(message), c.code) << "the code is the same in every language";
    }
    {
      TTextLanguage scoped(TLanguage::German);
      EXPECT_EQ(Cp850ToUtf8(ShownMessage(message)), c.german);
      EXPECT_EQ(MessageCode(message), c.code);
    }
  }
}

TEST(MessageKinds, AMessageOfNoKnownKindShowsAsItStands) {
  TTextLanguage scoped(TLanguage::German);
  for (const char* text : {"Irgendein neuer Text 42", "", "!!", "%1 %2"}) {
    EXPECT_EQ(ShownMessage(text), text);
    EXPECT_EQ(MessageCode(text), kUnlistedMessageCode);
  }
}

// The list cuts an entry to 36 characters; a translation is no longer than
// that, or than the French text where that is longer already, so that the
// report's column shows as much of it as of the French. No kind translates
// to an empty text.
TEST(MessageKinds, TranslationsFitTheListEntry) {
  for (TLanguage language : {TLanguage::English, TLanguage::German}) {
    TTextLanguage scoped(language);
    for (const TMessageKind& kind : MessageKinds()) {
      const std::string french = Oem(kind.french);
      const std::string shown = TrCp850(french);
      EXPECT_NE(shown, "") << kind.code;
      EXPECT_LE(shown.size(), std::max<size_t>(kErrorTextLength, french.size()))
          << LanguageCode(language) << " " << kind.code << ": " << Cp850ToUtf8(shown);
    }
  }
}

struct ErrorListInLanguages : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};

  void SetUp() override {
    ws.settings.PltDir = std::string(ZOD9_DATA_DIR) + "/";
    AddError(ws, "Fatal  : De = 0 !  (3)");
    AddError(ws, "Erreur : S a < 1.2 !");
    AddError(ws, Oem("Averti.: Résonance !"));
    AddError(ws, "Fatal  : Palier au dehors de l'arbre !");
  }

  // Opens the list, picks the first message, closes its explanation, and
  // leaves the list; what the user read, as UTF-8.
  std::string Walk() {
    ui.QueueChoice(1);
    ui.QueueChoice(0);
    ShowErrorList(ws, ws.settings);
    std::string shown;
    // The test double names its choice dialog itself; that caption is not the program's.
    for (const auto& entry : ui.shown) {
      if (entry.kind != "select") shown += entry.caption + "\n";
      shown += entry.text + "\n";
    }
    for (const auto& item : ui.lastItems) shown += item + "\n";
    return shown;
  }
};

TEST_F(ErrorListInLanguages, TheListAndTheExplanationAreInTheChosenLanguage) {
  const std::string french = Walk();
  EXPECT_NE(french.find("Fatal  : De = 0 !  (3)"), std::string::npos) << french;
  EXPECT_NE(french.find("Une section (numéro entre parenthèses) a un diamètre"), std::string::npos);
  EXPECT_NE(french.find("Continuer..."), std::string::npos);

  struct Expected {
    TLanguage language;
    std::vector<const char*> texts;
  };
  const Expected expected[] = {
      {TLanguage::English,
       {"Select an error message or cancel with ESC", "Fatal  : De = 0!  (3)",
        "Error  : S a < 1.2!", "Warning: Resonance!", "Fatal  : Support outside the shaft!",
        "Continue...", "A section (number in brackets) has an outer diameter of zero",
        "Enter the outer diameter of this section or delete it."}},
      {TLanguage::German,
       {"Fehlermeldung wählen oder mit ESC abbrechen", "Fehler : S a < 1.2!", "Warnung: Resonanz!",
        "Fatal  : Lager außerhalb der Welle!", "Weiter...",
        "Ein Abschnitt (Nummer in Klammern) hat am Anfang und am Ende den Außendurchmesser null.",
        "Den Außendurchmesser dieses Abschnitts eingeben oder den Abschnitt löschen."}},
  };
  for (const Expected& e : expected) {
    ui.shown.clear();
    TTextLanguage scoped(e.language);
    const std::string shown = Walk();
    for (const char* text : e.texts) EXPECT_NE(shown.find(text), std::string::npos) << text;
    EXPECT_EQ(ForeignTexts(shown, e.language), std::vector<std::string>{}) << shown;
  }
}

}  // namespace
}  // namespace zod9::test
