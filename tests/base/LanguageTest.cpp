// The language of the texts: locale names, the session's variables in their
// order, the configured setting; and the compiled message catalogues, read
// in both byte orders, with contexts and plurals, and refused when damaged.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/Language.h"
#include "base/MessageCatalogue.h"
#include "base/Translation.h"
#include "support/TempDir.h"
#include "support/TextLanguage.h"

namespace zod9 {
namespace {

TEST(Language, LocaleNamesAndTheSessionsVariables) {
  const struct {
    const char* locale;
    TLanguage language;
  } locales[] = {
      {"de_DE.UTF-8", TLanguage::German},  {"de", TLanguage::German},
      {"DE_at", TLanguage::German},        {"fr_CH.ISO-8859-1@euro", TLanguage::French},
      {"fr_FR.UTF-8", TLanguage::French},  {"ko_KR.UTF-8", TLanguage::Korean},
      {"en_GB.UTF-8", TLanguage::English}, {"C", TLanguage::English},
      {"C.UTF-8", TLanguage::English},     {"POSIX", TLanguage::English},
      {"it_IT.UTF-8", TLanguage::English}, {"", TLanguage::English},
      {"french", TLanguage::English},  // not a locale name
  };
  for (const auto& c : locales) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;

  // LC_ALL before LC_MESSAGES before LANG; an empty variable does not count.
  EXPECT_EQ(SessionLanguage({"de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8"}), TLanguage::German);
  EXPECT_EQ(SessionLanguage({"", "fr_FR.UTF-8", "de_DE.UTF-8"}), TLanguage::French);
  EXPECT_EQ(SessionLanguage({"", "", "de_DE.UTF-8"}), TLanguage::German);
  EXPECT_EQ(SessionLanguage({"C", "", "de_DE.UTF-8"}), TLanguage::English);
  EXPECT_EQ(SessionLanguage({}), TLanguage::English);
}

TEST(Language, TheConfiguredSetting) {
  const TLocaleEnvironment german{"", "", "de_DE.UTF-8"};
  const struct {
    const char* setting;
    TLanguage language;
  } settings[] = {
      {"system", TLanguage::German},
      {" System ", TLanguage::German},
      {"en", TLanguage::English},
      {"English", TLanguage::English},
      {"fr", TLanguage::French},
      {"Fran\xc3\xa7"
       "ais",
       TLanguage::French},
      {"FRANCAIS", TLanguage::French},
      {"de", TLanguage::German},
      {"Deutsch", TLanguage::German},
      {"ko", TLanguage::Korean},
  };
  for (const auto& c : settings) {
    const TLanguageChoice choice = ChooseLanguage(c.setting, german);
    EXPECT_EQ(choice.language, c.language) << c.setting;
    EXPECT_EQ(choice.note, "") << c.setting;
  }
  for (const char* unknown : {"klingon", "", "xx_YY"}) {
    const TLanguageChoice choice = ChooseLanguage(unknown, german);
    EXPECT_EQ(choice.language, TLanguage::English) << unknown;
    EXPECT_NE(choice.note.find(std::string("\"") + unknown + "\""), std::string::npos)
        << choice.note;
  }
}

// A catalogue as msgfmt compiles it from a translator's file.
class MessageCatalogueTest : public ::testing::Test {
 protected:
  std::string Compile(const std::string& po, const char* endianness) {
    const std::string source = dir.Write("de.po", po);
    const std::string target = dir.File(std::string("de-") + endianness + ".mo");
    const std::string command = "msgfmt --check --endianness=" + std::string(endianness) + " -o '" +
                                target + "' '" + source + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return dir.Read(std::string("de-") + endianness + ".mo");
  }
  test::TTempDir dir;
};

constexpr const char* kPo =
    "msgid \"\"\n"
    "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Language: de\\n\"\n"
    "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n"
    "\n"
    "msgid \"bending moment\"\n"
    "msgstr \"Biegemoment\"\n"
    "\n"
    "msgctxt \"diagram\"\n"
    "msgid \"Shaft\"\n"
    "msgstr \"Welle\"\n"
    "\n"
    "msgid \"Shaft\"\n"
    "msgstr \"Welle (Eingabe)\"\n"
    "\n"
    "msgid \"%d bearing\"\n"
    "msgid_plural \"%d bearings\"\n"
    "msgstr[0] \"%d Lager\"\n"
    "msgstr[1] \"%d Lager (mehrere)\"\n"
    "\n"
    "msgid \"not yet\"\n"
    "msgstr \"\"\n"
    "\n"
    "msgid \"surface pressure\"\n"
    "msgstr \"Fl\xc3\xa4"
    "chenpressung\"\n";

TEST_F(MessageCatalogueTest, ReadsEitherByteOrderWithContextsAndPlurals) {
  for (const char* order : {"little", "big"}) {
    const std::string mo = Compile(kPo, order);
    TMessageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.LoadBytes(mo, error)) << order << ": " << error;
    EXPECT_EQ(catalogue.Translate("bending moment"), "Biegemoment") << order;
    EXPECT_EQ(catalogue.Translate("Shaft", "diagram"), "Welle") << order;
    EXPECT_EQ(catalogue.Translate("Shaft"), "Welle (Eingabe)") << order;
    EXPECT_EQ(catalogue.Translate("%d bearing"), "%d Lager") << order;
    EXPECT_EQ(catalogue.Translate("surface pressure"),
              "Fl\xc3\xa4"
              "chenpressung")
        << order;
    // Untranslated and unknown texts stay as they are.
    EXPECT_EQ(catalogue.Find("not yet"), nullptr) << order;
    EXPECT_EQ(catalogue.Translate("unknown text"), "unknown text") << order;
    EXPECT_EQ(catalogue.Find("Shaft", "other context"), nullptr) << order;
    EXPECT_NE(catalogue.Header().find("Language: de"), std::string::npos) << order;
    EXPECT_EQ(catalogue.Size(), 5u) << order;
  }
}

// Every cut of a good file, and a file whose table points outside it, are
// refused without reading past the end (the sanitizers watch); the
// catalogue is then empty.
TEST_F(MessageCatalogueTest, RefusesDamagedFiles) {
  const std::string mo = Compile(kPo, "little");
  TMessageCatalogue catalogue;
  std::string error;
  for (size_t length = 0; length < mo.size(); ++length) {
    catalogue.LoadBytes(mo, error);
    const bool loaded = catalogue.LoadBytes(mo.substr(0, length), error);
    if (!loaded) {
      EXPECT_FALSE(error.empty()) << length;
      EXPECT_EQ(catalogue.Size(), 0u) << length;
    }
  }
  EXPECT_FALSE(catalogue.LoadBytes(mo.substr(0, 20), error));

  std::string pointsOutside = mo;
  pointsOutside[12] = '\xff';  // the originals' table far beyond the file
  pointsOutside[13] = '\xff';
  EXPECT_FALSE(catalogue.LoadBytes(pointsOutside, error));
  EXPECT_EQ(error, "damaged string tables");

  std::string manyEntries = mo;
  manyEntries[8] = manyEntries[9] = manyEntries[10] = manyEntries[11] = '\x7f';
  EXPECT_FALSE(catalogue.LoadBytes(manyEntries, error));

  EXPECT_FALSE(catalogue.LoadBytes("plain text, not a catalogue", error));
  EXPECT_EQ(error, "not a message catalogue");
  EXPECT_FALSE(catalogue.Load(dir.File("missing.mo"), error));
  EXPECT_NE(error.find("missing.mo"), std::string::npos);
}

}  // namespace
}  // namespace zod9

namespace zod9 {
namespace {

const std::string kLocaleDir = std::string(ZOD9_BIN_DATA_DIR) + "/locale/";

// The language is process-wide: each test leaves the French texts behind.
struct TFrenchAfterwards {
  ~TFrenchAfterwards() {
    std::string message;
    SetTextLanguage(TLanguage::French, "", message);
  }
};

TEST(Translation, TheChosenLanguageAndItsFallbacks) {
  TFrenchAfterwards restore;
  std::string message;
  const char* const context = "status line";
  const char* const french = "Résultats à jour";
  EXPECT_EQ(Tr(context, french), french);
  const struct {
    TLanguage language;
    const char* text;
  } cases[] = {
      {TLanguage::German, "Ergebnisse aktuell"},
      {TLanguage::English, "Results up to date"},
      {TLanguage::Korean, "Results up to date"},  // the English texts beyond the menus
      {TLanguage::French, "Résultats à jour"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SetTextLanguage(c.language, kLocaleDir, message)) << message;
    EXPECT_EQ(TextLanguage(), c.language);
    EXPECT_EQ(Tr(context, french), c.text) << LanguageCode(c.language);
    EXPECT_EQ(Tr("a text no catalogue has"), "a text no catalogue has");
  }

  // A missing or damaged catalogue leaves the French texts and says why.
  test::TTempDir dir;
  dir.Write("de.mo", "not a catalogue");
  for (const std::string& localeDir : {dir.Dir() + "nowhere/", dir.Dir()}) {
    ASSERT_TRUE(SetTextLanguage(TLanguage::German, kLocaleDir, message));
    EXPECT_FALSE(SetTextLanguage(TLanguage::German, localeDir, message)) << localeDir;
    EXPECT_NE(message.find(localeDir + "de.mo"), std::string::npos) << message;
    EXPECT_EQ(TextLanguage(), TLanguage::French);
    EXPECT_EQ(Tr(context, french), french);
  }
}

// The shipped catalogues: each area's file checked by msgfmt and complete
// (nothing untranslated or fuzzy), no French text translated two ways by
// two areas, the same entries in each language, and every translation
// representable in code page 850, where reports and data files keep texts.
TEST(Translation, ShippedCataloguesAreCompleteAndAlike) {
  const std::string po = std::string(ZOD9_SOURCE_DIR) + "/../po/";
  test::TTempDir dir;
  TMessageCatalogue catalogues[2];
  const char* const codes[] = {"en", "de"};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(codes[k]);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(po + codes[k]))
      if (entry.path().extension() == ".po") files.push_back(entry.path().string());
    ASSERT_FALSE(files.empty());
    std::string all;
    for (const std::string& file : files) {
      all += " '" + file + "'";
      const std::string command = "msgfmt --check --statistics -o /dev/null '" + file + "' > '" +
                                  dir.File("s.txt") + "' 2>&1";
      EXPECT_EQ(std::system(command.c_str()), 0) << dir.Read("s.txt");
      const std::string statistics = dir.Read("s.txt");
      EXPECT_EQ(statistics.find("untranslated"), std::string::npos) << file << ": " << statistics;
      EXPECT_EQ(statistics.find("fuzzy"), std::string::npos) << file << ": " << statistics;
      EXPECT_EQ(statistics.find("warning"), std::string::npos) << file << ": " << statistics;
    }
    // Entries in more than one file: msgcat marks those translated two
    // ways with its conflict lines. The header entry (msgid "") may differ.
    const std::string twice = dir.File("twice.po");
    const std::string command = "msgcat --more-than=1 -o '" + twice + "'" + all + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string shared = dir.Read("twice.po");
    size_t from = 0;
    while (from < shared.size()) {
      size_t to = shared.find("\n\n", from);
      if (to == std::string::npos) to = shared.size();
      const std::string entry = shared.substr(from, to - from);
      if (entry.find("msgid \"\"\nmsgstr") == std::string::npos) {
        EXPECT_EQ(entry.find("#-#-#-#-#"), std::string::npos) << "translated two ways:\n" << entry;
      }
      from = to + 2;
    }
    std::string error;
    ASSERT_TRUE(catalogues[k].Load(kLocaleDir + codes[k] + ".mo", error)) << error;
    EXPECT_GT(catalogues[k].Size(), 0u);
    for (const auto& [key, text] : catalogues[k].Entries())
      EXPECT_EQ(Cp850ToUtf8(Utf8ToCp850(text)), text) << text;
  }
  // Keys are "context\x04text", or the text alone.
  for (int k = 0; k < 2; ++k) {
    for (const auto& [key, text] : catalogues[k].Entries()) {
      const size_t separator = key.find('\x04');
      const std::string_view context = separator == std::string::npos
                                           ? std::string_view{}
                                           : std::string_view(key).substr(0, separator);
      const std::string_view french = separator == std::string::npos
                                          ? std::string_view(key)
                                          : std::string_view(key).substr(separator + 1);
      EXPECT_NE(catalogues[1 - k].Find(french, context), nullptr)
          << codes[1 - k] << " lacks " << french;
    }
  }
}

// The check the language tests rest on: a text of another language's
// catalogue is found as whole words, one of the language's own is not.
TEST(Translation, ForeignTextsAreFoundAsWholeWords) {
  using test::ForeignTexts;
  const std::string french = "Nouveau fichier (non enregistré) | Résultats à jour";
  const std::string english = "New file (not saved) | Results up to date";
  EXPECT_TRUE(ForeignTexts(french, TLanguage::French).empty());
  EXPECT_TRUE(ForeignTexts(english, TLanguage::English).empty());
  EXPECT_TRUE(ForeignTexts(english, TLanguage::Korean).empty());
  const std::vector<std::string> mixed =
      ForeignTexts(english + " Résultats à jour", TLanguage::English);
  ASSERT_EQ(mixed.size(), 1u);
  EXPECT_EQ(mixed[0], "fr: \"Résultats à jour\"");
  EXPECT_FALSE(ForeignTexts(french + " Results up to date", TLanguage::French).empty());
  EXPECT_FALSE(ForeignTexts("Ergebnisse aktuell", TLanguage::English).empty());
  // Part of a longer word is no text of its own.
  EXPECT_TRUE(ForeignTexts("XResults up to dateX", TLanguage::French).empty());
}

TEST(Translation, PlacedValuesAndCodePageTexts) {
  EXPECT_EQ(Placed("Palier %1 : %2 h", {"A", "1200"}), "Palier A : 1200 h");
  EXPECT_EQ(Placed("%2 before %1, 100%% and %3", {"x", "y"}), "y before x, 100% and %3");
  EXPECT_EQ(Placed("end %", {}), "end %");
  TFrenchAfterwards french;
  EXPECT_EQ(TrCp850("R\x82sultats \x85 jour"), "R\x82sultats \x85 jour");  // no catalogue asked
  std::string message;
  ASSERT_TRUE(SetTextLanguage(TLanguage::German, kLocaleDir, message)) << message;
  EXPECT_EQ(TrCp850("status line", "R\x82sultats \x85 jour"), "Ergebnisse aktuell");
}

}  // namespace
}  // namespace zod9
