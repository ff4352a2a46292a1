// The table dialog's edits are held until OK: taken back and redone in any
// order, dropped by "Annuler" with the file byte for byte as it was, and
// written once by OK through the safe write, which keeps the previous file
// when the table cannot be written.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/CodePage.h"
#include "db/DbfFixture.h"
#include "messages/Messages.h"
#include "shell/BrowseTable.h"
#include "shell/TableDialog.h"

namespace zod9::testing {
namespace {

using TBrowse = Ui::TTableBrowse;

const std::vector<TRawField> kParts = {{"NAME", 'C', 10}, {"RM", 'N', 7, 2}};

std::string Part(char mark, const std::string& name, const std::string& rm) {
  std::string n = name;
  n.resize(10, ' ');
  return std::string(1, mark) + n + std::string(7 - rm.size(), ' ') + rm;
}

// The stored RM " 12.5" is no width the engine writes itself ("  12.50"):
// an edit taken back must give these very bytes again.
std::string PartsTable(const std::string& firstRm = " 12.5") {
  return DbfBytes(kParts, {Part(' ', "Bague", firstRm), Part(' ', "Ecrou", "3.00"),
                           Part(' ', Oem("Épaule"), "7.25")});
}

ino_t Inode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class TableEditsTest : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    WriteBytes(Path("parts.dbf"), PartsTable());
    before = ReadBytes(Path("parts.dbf"));
  }

  bool Edit(ScriptedUi::TBrowseScript script) {
    OpenTableFile(ws.table, ws, Path("parts.dbf"));
    EXPECT_TRUE(TableOpen(ws.table));
    ui.QueueBrowseScript(std::move(script));
    const bool ok = BrowseTableMode(ws, "titre", "legende", 0, "", kEditMode);
    CloseTable(ws.table, ws);
    // The private copy of the dialog is gone with it.
    EXPECT_TRUE(std::filesystem::is_empty(Path("tmp")));
    return ok;
  }
  std::string Now() const { return ReadBytes(Path("parts.dbf")); }
  static std::vector<int> Rows(const TBrowse& b) {
    std::vector<int> records;
    for (int r = 1; r <= b.rowCount(); ++r) records.push_back(b.recordAt(r));
    return records;
  }
  std::vector<std::string> Errors() const { return ui.Boxes(TBoxKind::Error); }

  std::string before;
};

TEST_F(TableEditsTest, UndoAndRedoStepThroughCellsAndMarksAndOkWritesOnce) {
  ASSERT_TRUE(Edit([&](const TBrowse& b) -> std::optional<int> {
    EXPECT_FALSE(b.canUndo());
    b.act("sort", 1, 1);
    EXPECT_TRUE(b.setCell(1, 2, "1.75"));
    EXPECT_TRUE(b.setCell(3, 1, "Arbre"));  // moves first in the name order
    b.act("delete", 2, 1);
    EXPECT_EQ(Rows(b), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Now(), before);  // held, not written

    TBrowse::TStep step = b.act("undo", 1, 1);
    EXPECT_EQ(step.record, 2);
    EXPECT_TRUE(step.reload);
    EXPECT_FALSE(b.deleted(2));
    step = b.act("undo", 1, 1);
    EXPECT_EQ(step.record, 3);
    EXPECT_EQ(b.row(3)[0], "Épaule    ");
    EXPECT_EQ(Rows(b), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(b.canRedo());
    b.act("redo", 1, 1);
    EXPECT_EQ(b.row(3)[0], "Arbre     ");
    EXPECT_EQ(Rows(b), (std::vector<int>{3, 1, 2}));
    // A new edit ends what could be redone.
    EXPECT_TRUE(b.setCell(2, 2, "4"));
    EXPECT_FALSE(b.canRedo());
    // A refused text is no change to take back.
    EXPECT_FALSE(b.setCell(2, 2, "x"));
    b.act("undo", 1, 1);
    EXPECT_EQ(b.row(2)[1], "   3.00");
    b.act("undo", 1, 1);
    b.act("undo", 1, 1);
    EXPECT_FALSE(b.canUndo());
    EXPECT_EQ(b.act("undo", 1, 1).record, 0);  // nothing left
    EXPECT_EQ(b.row(1)[1], "  12.50");

    // Nothing differs now: Esc closes without asking.
    const size_t asked = ui.Entries("ask").size();
    EXPECT_TRUE(b.act("close", 1, 1).reject);
    EXPECT_EQ(ui.Entries("ask").size(), asked);
    // With a change it asks; "Cancel" stays in the dialog.
    b.act("redo", 1, 1);
    ui.QueueAnswer(TAnswer::Cancel);
    const TBrowse::TStep stay = b.act("close", 1, 1);
    EXPECT_TRUE(stay.stay);
    EXPECT_FALSE(stay.accept || stay.reject);
    EXPECT_EQ(ui.Entries("ask").back().text, "Enregistrer les modifications de la table ?");
    EXPECT_FALSE(ws.messages.AbortFlag);
    ui.QueueAnswer(TAnswer::Yes);
    EXPECT_TRUE(b.act("close", 1, 1).accept);
    return 1;
  }));
  // Only the edit still in effect, in the engine's width; the rest as stored.
  EXPECT_EQ(Now(), PartsTable("   1.75"));
  EXPECT_EQ(Errors().size(), 1u);  // the refused text
}

TEST_F(TableEditsTest, AnnulerAndAnEditTakenBackLeaveTheFileAsItWas) {
  const ino_t inode = Inode(Path("parts.dbf"));
  struct TCase {
    const char* what;
    std::function<void(const TBrowse&)> act;
    bool ok;
  } cases[] = {
      {"every kind of change, then Annuler",
       [this](const TBrowse& b) {
         b.setCell(1, 1, "Vis");
         b.act("delete", 3, 1);
         b.act("insert", 1, 1);
         b.act("append", 2, 1);
         ui.QueueAnswer(TAnswer::Yes);
         b.act("pack", 1, 1);
         ui.QueueFile(Path("parts.dbf"));
         b.act("appendDbf", 1, 1);
         EXPECT_EQ(b.rowCount(), 7);  // 4 after the pack, 3 appended
         EXPECT_FALSE(b.canUndo());   // packing numbers the records anew
       },
       false},
      {"an edit taken back, then OK",
       [](const TBrowse& b) {
         b.setCell(1, 1, "Vis");
         b.setCell(1, 2, "2");
         b.act("undo", 1, 1);
         b.act("undo", 1, 1);
       },
       true},
      {"the same text typed again, then OK", [](const TBrowse& b) { b.setCell(2, 2, "3"); }, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Edit([&](const TBrowse& b) -> std::optional<int> {
                c.act(b);
                return c.ok ? std::optional<int>(1) : std::nullopt;
              }),
              c.ok);
    EXPECT_EQ(Now(), before);
    // Not even rewritten with the same bytes.
    EXPECT_EQ(Inode(Path("parts.dbf")), inode);
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TableEditsTest, ATableThatCannotBeWrittenKeepsItsFileAndTheEditsStayHeld) {
  ASSERT_TRUE(Edit([&](const TBrowse& b) -> std::optional<int> {
    EXPECT_TRUE(b.setCell(2, 2, "4"));
    std::filesystem::permissions(Path("parts.dbf"), std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    EXPECT_TRUE(b.act("ok", 2, 2).stay);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(b.row(2)[1], "   4.00");
    EXPECT_TRUE(b.canUndo());
    // Another program's lock on the table: the same.
    std::filesystem::permissions(Path("parts.dbf"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    TTzDbf other;
    other.DbfFileName = Path("parts.dbf");
    other.Use();
    EXPECT_TRUE(other.FLock());
    EXPECT_TRUE(b.act("ok", 2, 2).stay);
    EXPECT_EQ(Now(), before);
    other.Close();
    EXPECT_FALSE(b.act("ok", 2, 2).stay);
    return 2;
  }));
  const std::string table =
      std::string("La table ne peut être enregistrée dans ") + Path("parts.dbf");
  const std::string kept = ") : le fichier précédent est conservé.";
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_EQ(Errors()[0], table + " (" + std::strerror(EACCES) + kept);
  EXPECT_EQ(Errors()[1], table + " (table verrouillée par un autre programme" + kept);
  EXPECT_EQ(Now(), DbfBytes(kParts, {Part(' ', "Bague", " 12.5"), Part(' ', "Ecrou", "4.00"),
                                     Part(' ', Oem("Épaule"), "7.25")}));
  EXPECT_EQ(ws.table.dialog.lastKey, 13);
}

}  // namespace
}  // namespace zod9::testing
