// The help in English and German: every entry of the shipped help, every
// label of the help images, the image catalogue and the viewer's own texts
// are shown in the language of the texts, hold nothing of another language,
// and the labels keep the room the images give them. French stays as the
// files hold it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "base/CodePage.h"
#include "base/MessageCatalogue.h"
#include "base/SafeFile.h"
#include "messages/HelpNumbers.h"
#include "messages/HelpTexts.h"
#include "messages/PlotFile.h"
#include "platform/ScriptedUi.h"
#include "shell/HelpImages.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"
#include "support/TextLanguage.h"

namespace zod9 {
namespace {

const std::string kData = std::string(ZOD9_BIN_DATA_DIR) + "/";
constexpr TLanguage kTranslated[] = {TLanguage::English, TLanguage::German};

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> ShippedImages() {
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(kData))
    if (file.path().extension() == ".plt") names.push_back(file.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Words of another language that give away an untranslated text: the
// detector only knows whole catalogue texts, these find a sentence that
// was never put into the catalogue. Whole words, case-sensitive.
std::vector<std::string> StrayWords(const std::string& utf8, TLanguage language) {
  static const std::set<std::string> french = {"le",   "la",   "les",  "du",    "et",   "une",
                                               "avec", "pour", "dans", "est",   "sont", "aux",
                                               "sur",  "de",   "des",  "depuis"};
  static const std::set<std::string> german = {"und", "der", "die", "das", "mit", "oder", "nicht"};
  static const std::set<std::string> english = {"the", "and", "with", "of", "or", "from"};
  std::vector<std::string> found;
  std::string w;
  for (size_t i = 0; i <= utf8.size(); ++i) {
    const unsigned char c = i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : ' ';
    if (std::isalnum(c) || c >= 0x80) {  // "de0" is a symbol, not "de"
      w += static_cast<char>(c);
      continue;
    }
    const bool stray = (french.count(w) && !(language == TLanguage::German && w == "des")) ||
                       (language == TLanguage::English && german.count(w)) ||
                       (language == TLanguage::German && english.count(w));
    if (stray) found.push_back(w);
    w.clear();
  }
  // Accented letters: English has none beyond the units and symbols, German
  // none of the French ones.
  static const std::vector<std::string> frenchLetters = {"é", "è", "ê", "à", "â",
                                                         "ç", "ô", "û", "ù", "î"};
  static const std::vector<std::string> germanLetters = {"ä", "ö", "ü", "Ä", "Ö", "Ü"};
  for (const std::string& letter : frenchLetters)
    if (utf8.find(letter) != std::string::npos) found.push_back(letter);
  if (language == TLanguage::English)
    for (const std::string& letter : germanLetters)
      if (utf8.find(letter) != std::string::npos) found.push_back(letter);
  return found;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& t : texts) all += (all.empty() ? "" : " | ") + t;
  return all;
}

TEST(HelpInLanguages, EveryShippedEntryIsTranslatedAndFrenchStaysAsWritten) {
  ScriptedUi ui;
  Workspace ws(ui);
  ws.settings.PltDir = kData;
  std::vector<std::string> korvant, ax9;
  ASSERT_TRUE(ReadTextLines(kData + "korvant.hlp", korvant));
  ASSERT_TRUE(ReadTextLines(kData + "ax9.hlp", ax9));
  std::map<int, THelpEntry> french;
  for (const THelpTopic& t : HelpTopics()) {
    french[t.number] = LookUpHelp(ws.settings, ws.messages, t.number);
    const THelpEntry raw = FindHelpEntry(t.number < 4000 ? korvant : ax9, t.number);
    EXPECT_EQ(french[t.number].lines, raw.lines) << t.number;
  }
  for (TLanguage language : kTranslated) {
    test::TTextLanguage scoped(language);
    SCOPED_TRACE(LanguageCode(language));
    std::string all;
    for (const THelpTopic& t : HelpTopics()) {
      const THelpEntry entry = LookUpHelp(ws.settings, ws.messages, t.number);
      const THelpEntry& fr = french[t.number];
      EXPECT_NE(entry.lines, fr.lines) << t.number << " is not translated";
      // The translation keeps the entry's lines and its image.
      EXPECT_EQ(entry.lines.size(), fr.lines.size()) << t.number;
      EXPECT_EQ(entry.image, fr.image) << t.number;
      for (const std::string& line : entry.lines) EXPECT_LT(line.size(), 255u) << t.number;
      const std::string shown = HelpText(ws.settings, ws.messages, t.number);
      EXPECT_TRUE(test::ForeignTexts(shown, language).empty())
          << t.number << ": " << Joined(test::ForeignTexts(shown, language));
      EXPECT_TRUE(StrayWords(shown, language).empty())
          << t.number << ": " << Joined(StrayWords(shown, language)) << "\n"
          << shown;
      all += shown + "\n";
    }
    const bool german = language == TLanguage::German;
    for (const char* expected :
         german ? std::vector<const char*>{"Querkraft", "Biegemoment", "Durchbiegung",
                                           "Lebensdauer", "Werkstoff"}
                : std::vector<const char*>{"shear force", "bending moment", "deflection",
                                           "rating life", "material"})
      EXPECT_NE(all.find(expected), std::string::npos) << expected;
  }
}

// The labels of an image with the style each is drawn in.
struct TLabel {
  std::string text;  // code page 850
  Real width = 0;
  Real height = 0;
  Real x = 0;
  Real y = 0;
};

class TLabelCanvas : public TPlotCanvas {
 public:
  std::vector<TLabel> labels;
  void SetColor(int) override {}
  void Line(Real, Real, Real, Real) override {}
  void Circle(Real, Real, Real) override {}
  void Arc(Real, Real, Real, Real, Real) override {}
  void SetTextStyle(int, Real w, Real h, Real) override {
    width_ = w;
    height_ = h;
  }
  void Text(Real x, Real y, const std::string& text) override {
    labels.push_back({text, width_, height_, x, y});
  }

 private:
  Real width_ = 0;
  Real height_ = 0;
};

std::vector<TLabel> LabelsOf(const std::string& plot) {
  TLabelCanvas canvas;
  ReadPlotFile(plot, canvas);
  return canvas.labels;
}

// Whether a label holds a word, two letters or more, that is no symbol
// (the same words as tools/help-pot.py).
bool HoldsWords(const std::string& utf8) {
  static const std::set<std::string> symbols = {"Mb",   "Fx",    "Ft", "Fr",  "Rn",
                                                "De",   "Den",   "Di", "Din", "alpha",
                                                "beta", "kappa", "nu", "rho", "pi"};
  std::string w;
  bool found = false;
  for (size_t i = 0; i <= utf8.size() && !found; ++i) {
    const unsigned char c = i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : ' ';
    // Letters, with the accented ones of UTF-8; "²" (0xC2 0xB2) ends a word.
    const bool letter =
        std::isalpha(c) || (c >= 0x80 && !(c == 0xC2 && i + 1 < utf8.size() &&
                                           static_cast<unsigned char>(utf8[i + 1]) == 0xB2));
    if (letter) {
      w += static_cast<char>(c);
      continue;
    }
    if (c == 0xC2) ++i;
    found = w.size() >= 2 && !symbols.count(w);
    w.clear();
  }
  return found;
}

TEST(HelpInLanguages, ImageLabelsAreTranslatedAndKeepTheirRoom) {
  EXPECT_TRUE(HoldsWords("4 appuis"));
  EXPECT_FALSE(HoldsWords("m = rho b pi (De\xC2\xB2 - Di\xC2\xB2)/4"));
  EXPECT_FALSE(HoldsWords("y (w = 0)"));
  {
    // A longer translation is condensed into the French label's room, a
    // shorter one keeps the size; a label the catalogue lacks stays.
    test::TTextLanguage english(TLanguage::English);
    const std::vector<TLabel> labels =
        LabelsOf("PU400,400;SI0.2,0.3;LB4 appuis\x03LBencastrement\x03LBrien\x03");
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "4 supports");
    EXPECT_DOUBLE_EQ(static_cast<double>(labels[0].width), 1.6);
    EXPECT_DOUBLE_EQ(static_cast<double>(labels[0].height), 3);
    EXPECT_EQ(labels[1].text, "clamp");
    EXPECT_DOUBLE_EQ(static_cast<double>(labels[1].width), 2);
    EXPECT_EQ(labels[2].text, "rien");
  }
  const std::vector<std::string> images = ShippedImages();
  ASSERT_GE(images.size(), 10u);
  for (TLanguage language : kTranslated) {
    SCOPED_TRACE(LanguageCode(language));
    TMessageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.Load(CatalogueFile(test::kLocaleDir, language), error)) << error;
    std::string all;
    int translated = 0;
    for (const std::string& name : images) {
      const std::string plot = Contents(kData + name);
      const std::vector<TLabel> french = LabelsOf(plot);
      test::TTextLanguage scoped(language);
      const std::vector<TLabel> shown = LabelsOf(plot);
      ASSERT_EQ(shown.size(), french.size()) << name;
      for (size_t i = 0; i < shown.size(); ++i) {
        const TLabel& fr = french[i];
        const TLabel& tr = shown[i];
        const std::string frenchUtf8 = Cp850ToUtf8(fr.text);
        SCOPED_TRACE(name + ": " + frenchUtf8);
        if (HoldsWords(frenchUtf8)) {
          EXPECT_NE(catalogue.Find(frenchUtf8, "help"), nullptr) << "not in the catalogue";
          if (tr.text != fr.text) ++translated;
        } else {
          EXPECT_EQ(tr.text, fr.text);
        }
        // Same place and height; no wider than the French label, and
        // condensed by a fifth at most (a longer text is to be abbreviated).
        EXPECT_EQ(tr.x, fr.x);
        EXPECT_EQ(tr.y, fr.y);
        EXPECT_EQ(tr.height, fr.height);
        EXPECT_LE(tr.width * static_cast<Real>(tr.text.size()),
                  fr.width * static_cast<Real>(fr.text.size()) + 1e-9L);
        EXPECT_GE(tr.width, 0.8L * fr.width - 1e-9L) << Cp850ToUtf8(tr.text);
        all += Cp850ToUtf8(tr.text) + "\n";
      }
    }
    EXPECT_GE(translated, 30);
    EXPECT_TRUE(test::ForeignTexts(all, language).empty())
        << Joined(test::ForeignTexts(all, language));
    EXPECT_TRUE(StrayWords(all, language).empty()) << Joined(StrayWords(all, language)) << "\n"
                                                   << all;
    const char* expected =
        language == TLanguage::German ? "Gesamtlänge der Welle\n" : "Total length of the shaft\n";
    EXPECT_NE(all.find(expected), std::string::npos);
  }
}

TEST(HelpInLanguages, CatalogueAndViewerTextsAndTheHelpBox) {
  for (TLanguage language : kTranslated) {
    SCOPED_TRACE(LanguageCode(language));
    const bool german = language == TLanguage::German;
    test::TTextLanguage scoped(language);
    ScriptedUi ui;
    Workspace ws(ui);
    ws.settings.PltDir = kData;
    // The shipped catalogue, only looked at.
    ui.QueueChoice(0);
    ShowHelpImageCatalogue(ws);
    ASSERT_EQ(ui.Entries("select").size(), 1u);
    EXPECT_EQ(ui.Entries("select")[0].text, german ? "ax9 Hilfebilder" : "ax9 Help Images");
    ASSERT_GE(ui.lastItems.size(), 15u);
    EXPECT_EQ(ui.lastItems[0], german ? "gradin  : Wellenabschnitte: Durchmesser, Radius, Längen"
                                      : "gradin  : Shaft sections: diameters, radius, lengths");
    EXPECT_EQ(ui.lastItems.back(), german ? "-----  drucken/plotten HP-GL/2  ------"
                                          : "-----  print/plot HP-GL/2  ------");
    const std::string items = Joined(ui.lastItems);
    // The image names before " : " are file names, the same in every language.
    std::vector<std::string> described;
    for (const std::string& item : ui.lastItems) {
      const size_t colon = item.find(" : ");
      described.push_back(colon == std::string::npos ? item : item.substr(colon + 3));
    }
    const std::string descriptions = Joined(described);
    EXPECT_TRUE(test::ForeignTexts(descriptions, language).empty())
        << Joined(test::ForeignTexts(descriptions, language));
    EXPECT_TRUE(StrayWords(items, language).empty()) << items;

    // The help box of a shipped entry.
    ShowHelp(ws, help::ImageCatalogue, hkText);
    const auto boxes = ui.Entries("box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, german ? "HILFETEXT Nr.2300" : "HELP TEXT No.2300");
    EXPECT_EQ(
        boxes[0].text.rfind(german ? "Katalog der Hilfebilder" : "Catalogue of the help images", 0),
        0u)
        << boxes[0].text;
  }
}

// A catalogue of the user's own is edited with the viewer's texts in the
// language; what the user writes is stored as written, and help texts the
// catalogue does not know stay as their file holds them.
TEST(HelpInLanguages, ViewerPromptsAndMessagesInEnglish) {
  test::TTextLanguage scoped(TLanguage::English);
  test::TTempDir dir;
  ScriptedUi ui;
  Workspace ws(ui);
  ws.settings.PltDir = dir.Dir();
  dir.Write("one.plt", "PU0,0;PD400,0;");
  dir.Write("toolongname.plt", "PU0,0;");
  dir.Write("ax9.dbh", "\"one\",\"Charges et angle d'attaque w\"\r\n\"two\",\"mine\"\r\n");
  ui.QueueChoice(2 + 3);  // change
  ui.QueueChoice(2);
  ui.QueueText("two");
  ui.QueueText("still mine");
  ui.QueueChoice(2 + 2);  // remove
  ui.QueueChoice(2);
  ui.QueueAnswer(TAnswer::No);
  ui.QueueChoice(2 + 1);  // add
  ui.QueueFile(dir.File("toolongname.plt"));
  ui.QueueChoice(0);
  ShowHelpImageCatalogue(ws);
  EXPECT_TRUE(ui.QueuesEmpty());
  EXPECT_EQ(dir.Read("ax9.dbh"),
            "\"one\",\"Charges et angle d'attaque w\"\r\n\"two\",\"still mine\"\r\n");
  std::vector<std::string> prompts;
  for (const auto& shown : ui.shown) prompts.push_back(shown.kind + ": " + shown.text);
  const std::vector<std::string> expected = {
      "select: ax9 Help Images",
      "select: Select the line to change...",
      "text: File name (without the extension .plt)",
      "text: Information on the help image",
      "select: ax9 Help Images",
      "select: Select the line to remove....",
      "ask: Remove?",
      "select: ax9 Help Images",
      "open: " + dir.Dir() + "|*.plt|*.plt",
      "box: Image name too long (8 characters at most): toolongname",
      "select: ax9 Help Images"};
  EXPECT_EQ(prompts, expected);
  EXPECT_EQ(ui.lastItems[0], "one     : Loads and load angle w");
  EXPECT_EQ(ui.lastItems[1], "two     : still mine");

  // Help of the user's own, a missing entry, a missing file, a missing image.
  dir.Write("korvant.hlp", "1210\nTexte de l'utilisateur\n");
  EXPECT_EQ(HelpText(ws.settings, ws.messages, 1210), "Texte de l'utilisateur");
  EXPECT_EQ(HelpText(ws.settings, ws.messages, 1215), "Help text no. 1215: no help is available.");
  EXPECT_EQ(HelpText(ws.settings, ws.messages, 4000),
            "File " + dir.File("ax9.hlp") + " not found!");
  DrawPlotFile(ws, dir.File("gone.plt"));
  EXPECT_EQ(ui.Boxes(TBoxKind::Message),
            std::vector<std::string>{dir.File("gone.plt") + " not found!"});
}

// A translation with more lines than an entry holds (a translator's slip)
// still gives an entry of five lines at most, nothing of it lost.
TEST(HelpInLanguages, ATranslationOfMoreLinesStaysOneEntry) {
  test::TTempDir dir;
  dir.Write("en.po",
            "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
            "msgctxt \"help\"\nmsgid \"\"\n\"Premi\xC3\xA8re ligne\\n\"\n\"seconde ligne\"\n"
            "msgstr \"\"\n\"one\\n\"\n\"two\\n\"\n\"three\\n\"\n\"four\\n\"\n\"five\\n\"\n"
            "\"six\\n\"\n\"seven\"\n");
  const std::string command =
      "msgfmt -o '" + dir.File("en.mo") + "' '" + dir.File("en.po") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  dir.Write("korvant.hlp", "1210\nPremi" + Oem("è") + "re ligne\nseconde ligne\n");
  ScriptedUi ui;
  Workspace ws(ui);
  ws.settings.PltDir = dir.Dir();
  std::string message;
  ASSERT_TRUE(SetTextLanguage(TLanguage::English, dir.Dir(), message)) << message;
  const THelpEntry entry = LookUpHelp(ws.settings, ws.messages, 1210);
  SetTextLanguage(TLanguage::French, "", message);
  EXPECT_EQ(entry.lines,
            (std::vector<std::string>{"one", "two", "three", "four", "five six seven"}));
}

}  // namespace
}  // namespace zod9
