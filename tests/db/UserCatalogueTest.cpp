// An installed program's catalogues: the shipped table is never written,
// the user's edits become a copy in the user's data folder that later runs
// prefer, and the table dialog restores the shipped rows.

#include <gtest/gtest.h>

#include <filesystem>

#include "db/DbfFixture.h"
#include "messages/Messages.h"
#include "shell/CatalogueViewers.h"

namespace zod9::testing {
namespace {

using TBrowse = Ui::TTableBrowse;

// Builds a 16-byte record: a blank mark, WSTNR padded to 9, and RM right-aligned in 6. For
// example, Material("1.0503", "650") gives " 1.0503      650".
std::string Material(const std::string& number, const std::string& rm) {
  return " " + number + std::string(9 - number.size(), ' ') + std::string(6 - rm.size(), ' ') + rm;
}

const std::vector<TRawField> kFields = {{"WSTNR", 'C', 9}, {"RM", 'N', 6}};

class UserCatalogueTest : public DbfTest {
 protected:
  // The program is installed, and the table folder is the shipped folder. The shipped bytes are
  // kept to prove later that the file was never written.
  void SetUp() override {
    DbfTest::SetUp();
    shipped = Path("share/zod9/");
    userData = Path("home/.local/share/zod9/");
    std::filesystem::create_directories(shipped);
    ws.settings.Installed = true;
    ws.settings.ShippedDir = shipped;
    ws.settings.DbfDir = shipped;
    ws.settings.UserDataDir = userData;
    WriteBytes(shipped + "ax9wst.dbf",
               DbfBytes(kFields, {Material("1.0503", "650"), Material("1.7225", "1000")}));
    shippedBytes = ReadBytes(shipped + "ax9wst.dbf");
  }

  // The database menu's material table 1, the dialog driven by the script.
  void EditMaterials(ScriptedUi::TBrowseScript script) {
    ui.QueueBrowseScript(std::move(script));
    ws.messages.AbortFlag = false;  // as every command begins
    ViewMaterialTable(ws, 1);
    // Each run must leave the table closed.
    EXPECT_FALSE(TableOpen(ws.table));
  }
  std::string UserCopy() const { return userData + "ax9wst.dbf"; }
  std::vector<std::string> Errors() const { return ui.Boxes(TBoxKind::Error); }

  std::string shipped;
  std::string userData;
  std::string shippedBytes;
};

TEST_F(UserCatalogueTest, AnEditChangesTheUsersCopyOnlyAndRestoreBringsTheShippedRowsBack) {
  // Looking, or an edit left with "Annuler", changes nothing and makes no copy.
  EditMaterials([](const TBrowse& b) -> std::optional<int> {
    EXPECT_EQ(b.row(1)[1], "   650");
    return 1;
  });
  EditMaterials([](const TBrowse& b) -> std::optional<int> {
    EXPECT_TRUE(b.setCell(1, 2, "700"));
    return std::nullopt;
  });
  // Neither looking nor a cancelled edit creates the user data folder.
  EXPECT_FALSE(std::filesystem::exists(userData));

  EditMaterials([](const TBrowse& b) -> std::optional<int> {
    EXPECT_TRUE(b.setCell(1, 2, "700"));
    return 1;
  });
  // Accepting an edit writes a copy into the user folder, and the shipped file keeps its bytes.
  ASSERT_TRUE(std::filesystem::exists(UserCopy()));
  EXPECT_EQ(ReadBytes(shipped + "ax9wst.dbf"), shippedBytes);
  EXPECT_TRUE(Errors().empty());

  // The next run takes the copy and edits it in place.
  EditMaterials([&](const TBrowse& b) -> std::optional<int> {
    // The copy now takes precedence, and the dialog offers to restore the shipped rows.
    EXPECT_EQ(TableFileName(ws.table), UserCopy());
    EXPECT_TRUE(b.canRestoreShipped);
    EXPECT_EQ(b.row(1)[1], "   700");
    EXPECT_TRUE(b.setCell(2, 2, "1100"));
    return 1;
  });
  EXPECT_NE(ReadBytes(UserCopy()).find("  1100"), std::string::npos);

  // Restoring asks first; "No" keeps the copy.
  ui.QueueAnswer(TAnswer::No);
  ui.QueueAnswer(TAnswer::Yes);
  EditMaterials([&](const TBrowse& b) -> std::optional<int> {
    b.act("restoreShipped", 1, 1);
    EXPECT_EQ(b.row(1)[1], "   700");
    const TBrowse::TStep step = b.act("restoreShipped", 1, 1);
    EXPECT_TRUE(step.reload);
    EXPECT_EQ(b.row(1)[1], "   650");
    EXPECT_EQ(b.row(2)[1], "  1000");
    return 1;
  });
  // Restoring removes the user copy.
  EXPECT_FALSE(std::filesystem::exists(UserCopy()));
  EXPECT_EQ(ReadBytes(shipped + "ax9wst.dbf"), shippedBytes);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(UserCatalogueTest, ADamagedCopyIsSetAsideAndTheShippedTableUsed) {
  std::filesystem::create_directories(userData);
  // A user copy that is not a table is renamed to ".damaged", with one error naming it, and the
  // shipped rows are shown.
  WriteBytes(UserCopy(), "not a table");
  EditMaterials([](const TBrowse& b) -> std::optional<int> {
    EXPECT_EQ(b.row(2)[1], "  1000");
    return 1;
  });
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find(UserCopy() + ".damaged"), std::string::npos) << Errors()[0];
  EXPECT_EQ(ReadBytes(UserCopy() + ".damaged"), "not a table");
  EXPECT_FALSE(std::filesystem::exists(UserCopy()));
}

TEST_F(UserCatalogueTest, WithoutAUserFolderTheEditsNeverReachTheShippedTable) {
  struct TCase {
    const char* what;
    std::string userData;
    size_t errors;
  } cases[] = {
      {"no HOME", "", 0},
      {"a data folder that cannot be made", Path("plain-file/zod9/"), 1},
  };
  // A plain file blocks the creation of the second case's data folder.
  WriteBytes(Path("plain-file"), "x");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The shown boxes are cleared so each case counts only its own errors.
    ui.shown.clear();
    // An empty folder gives no error. A folder that cannot be made gives one. In both cases the
    // shipped table keeps its bytes.
    ws.settings.UserDataDir = c.userData;
    EditMaterials([](const TBrowse& b) -> std::optional<int> {
      EXPECT_TRUE(b.setCell(1, 2, "700"));
      return 1;
    });
    EXPECT_EQ(ReadBytes(shipped + "ax9wst.dbf"), shippedBytes);
    EXPECT_EQ(Errors().size(), c.errors);
  }
}

}  // namespace
}  // namespace zod9::testing
