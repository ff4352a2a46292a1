/*
 * Tests the documentation model without dialogs: what InitDocumentation sets, what
 * ClearDocumentation resets, and the text lines ChangeProtocolLines builds. The rule strings are
 * passed in, so the expected lines can be compared without screen characters or margin.
 */
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/DateTimeText.h"
#include "config/Settings.h"
#include "model/Documentation.h"

namespace zod9 {
namespace {

TEST(Documentation, InitialValuesAndClearing) {
  TSettings s;
  TDocumentation doc;
  InitDocumentation(doc, s);
  EXPECT_EQ(doc.changes.count, 0);
  EXPECT_EQ(doc.info.texts.count, 0);
  EXPECT_EQ(doc.info.responsible.date, DateText(s));
  EXPECT_EQ(doc.info.responsible.name, "");
  // Exactly five document links exist, each starting with kDefaultDocumentProgram and no file.
  ASSERT_EQ(doc.links.count, 5);
  for (const TDocumentLink& link : doc.links) {
    EXPECT_EQ(link.program, kDefaultDocumentProgram);
    EXPECT_EQ(link.file, "");
  }

  doc.changes.Append({"A", "1.1.2024", "JM", "x"});
  doc.info.replaces = "Z-1";
  doc.info.replacedBy = "Z-3";
  doc.info.verification = {"2.1.2024", "Lefort"};
  doc.info.responsible = {"1.1.2024", "Martin"};
  doc.info.texts.Append({1, 2, 3, 0, "texte"});
  doc.links[2].file = "notice.pdf";
  // Clearing empties the change list and every name and reference, and sets the responsible date
  // to today again.
  ClearDocumentation(doc, s);
  EXPECT_EQ(doc.changes.count, 0);
  EXPECT_EQ(doc.info.replaces, "");
  EXPECT_EQ(doc.info.replacedBy, "");
  EXPECT_EQ(doc.info.verification.name, "");
  EXPECT_EQ(doc.info.responsible.name, "");
  EXPECT_EQ(doc.info.responsible.date, DateText(s));
  // Drawing texts and document links are not part of the change history.
  EXPECT_EQ(doc.info.texts.count, 1);
  EXPECT_EQ(doc.links[2].file, "notice.pdf");
}

TEST(Documentation, ChangeProtocolIndexStyleAndLayout) {
  TSettings s;
  TDocumentation doc;
  InitDocumentation(doc, s);
  doc.info.responsible = {"01.02.2024", "Martin"};
  doc.info.replacedBy = "Z-3";
  for (const char* text : {"un", "deux", "trois"}) {
    doc.changes.Append({text, "03.02.2024", "JM", "ligne 1\nligne 2"});
  }
  struct Case {
    int style;
    const char* third;
  };
  // Style 1 numbers the changes and styles 0 and 2 use letters, so the third row starts "3" or
  // "c".
  for (const Case c : {Case{1, "  3     "}, Case{0, "  c     "}, Case{2, "  c     "}}) {
    s.DrawingIndexStyle = c.style;
    const auto lines = ChangeProtocolLines(doc, s, "====", "----");
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[1], Oem("Date faît: 01.02.2024     Faît par: Martin"));
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Remplace par: Z-3            ");
    EXPECT_EQ(lines[5], "Index   Date         Resp.    Modification        ");
    EXPECT_EQ(lines[6], "====");
    // Per change: the row, one line per description line, the thin rule.
    ASSERT_EQ(lines.size(), 7u + 3 * 4);
    EXPECT_EQ(lines[7 + 2 * 4],
              std::string(c.third) + "03.02.2024   JM       trois               ");
    EXPECT_EQ(lines[8], " ligne 1");
    EXPECT_EQ(lines[9], " ligne 2");
    EXPECT_EQ(lines[10], "----");
  }
}

}  // namespace
}  // namespace zod9
