// Where an installed program keeps the user's configuration, and what it
// does when the user's folders are missing or cannot be written. The
// installed program is a folder prefix/bin beside prefix/share/zod9.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "base/SafeFile.h"
#include "base/UserDirectories.h"
#include "config/ConfigFile.h"
#include "config/Configuration.h"
#include "config/UserConfiguration.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

namespace fs = std::filesystem;

// Reads the file whole as raw bytes, so a later comparison catches any change at all. A file that
// cannot be opened gives an empty string, because the stream yields no characters.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each case lists HOME, then the XDG config variable, then the XDG data variable. An empty result
// means no folder could be chosen. The expected values show that a trailing slash is always added
// or kept single: "/cfg/" and "/cfg" both give "/cfg/zod9/", and "/home/ann/" does not double its
// slash.
TEST(UserDirectories, XdgVariablesThenHome) {
  using E = TUserDirectoryEnvironment;
  // Naming nullopt "unset" keeps apart a variable that is absent and one set to "". The third case
  // shows that a set but empty value is treated like an absent one.
  const std::nullopt_t unset = std::nullopt;
  struct TCase {
    const char* what;
    E environment;
    const char* config;
    const char* data;
  } cases[] = {
      {"defaults below HOME",
       {"/home/ann", unset, unset},
       "/home/ann/.config/zod9/",
       "/home/ann/.local/share/zod9/"},
      {"XDG variables win", {"/home/ann", "/cfg/", "/dat"}, "/cfg/zod9/", "/dat/zod9/"},
      {"empty and relative XDG values are ignored",
       {"/home/ann/", "", "rel/data"},
       "/home/ann/.config/zod9/",
       "/home/ann/.local/share/zod9/"},
      {"no HOME: only what XDG names", {unset, "/cfg", unset}, "/cfg/zod9/", ""},
      {"no HOME, no XDG", {unset, unset, unset}, "", ""},
      {"a relative HOME is no home", {"home/ann", unset, unset}, "", ""},
  };
  for (const TCase& c : cases) {
    const TUserDirectories dirs = ChooseUserDirectories(c.environment);
    // Streaming c.what labels a failure with its case, since every case runs through the same two
    // checks.
    EXPECT_EQ(dirs.config, c.config) << c.what;
    EXPECT_EQ(dirs.data, c.data) << c.what;
  }
}

// The folder layout alone decides the answer. Data beside bin wins, then prefix/share/zod9, and
// RunsInstalled is true only in the second layout.
TEST(UserDirectories, ShippedDataBesideTheProgramOrInShare) {
  test::TTempDir dir;
  const std::string bin = dir.File("prefix/bin/");
  fs::create_directories(bin);
  // With neither folder present, the result is still bin + "data/", a path that does not exist
  // yet.
  EXPECT_EQ(ShippedDataDirectory(bin), bin + "data/");  // neither: as before
  EXPECT_FALSE(RunsInstalled(bin));
  fs::create_directories(dir.File("prefix/share/zod9"));
  EXPECT_EQ(ShippedDataDirectory(bin), dir.File("prefix/share/zod9/"));
  EXPECT_TRUE(RunsInstalled(bin));
  // The build tree: data beside the program wins.
  fs::create_directories(bin + "data");
  // Once both folders exist, the data beside the program is preferred, and the program no longer
  // counts as installed.
  EXPECT_EQ(ShippedDataDirectory(bin), bin + "data/");
  EXPECT_FALSE(RunsInstalled(bin));
}

TEST(UserDirectories, MadeForTheUserAloneOrWhyNot) {
  test::TTempDir dir;
  // MakeUserDirectory returns "" on success and a non-empty reason otherwise. Here it also makes
  // the missing parents a and b.
  EXPECT_EQ(MakeUserDirectory(dir.File("a/b/zod9/")), "");
  struct stat st {};
  ASSERT_EQ(stat(dir.File("a/b/zod9").c_str(), &st), 0);
  // Masking with 0777 drops the file-type bits, so only the permission bits are compared. 0700
  // leaves read, write and search to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A folder that already exists is also success, with or without a trailing slash.
  EXPECT_EQ(MakeUserDirectory(dir.File("a/b/zod9")), "");  // there already
  dir.Write("file", "x");
  // A path that runs through a plain file cannot be made, so a reason comes back.
  EXPECT_NE(MakeUserDirectory(dir.File("file/zod9/")), "");
}

// Builds a fake installation: prefix/bin beside prefix/share/zod9, holding a copy of the real
// shipped configuration. The snapshot in shippedBytes lets each test prove that the shipped file
// was never written.
class InstalledConfiguration : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.File("prefix/bin"));
    fs::create_directories(shipped);
    fs::copy_file(std::string(ZOD9_DATA_DIR) + "/ax9.cfg", shipped + "ax9.cfg");
    shippedBytes = Bytes(shipped + "ax9.cfg");
  }

  // A start of the installed program with these variables.
  std::unique_ptr<Workspace> Start(const TUserDirectoryEnvironment& environment,
                                   const std::string& startDir = "work/") {
    // Every start builds a fresh Workspace on the one ScriptedUi. Boxes shown by earlier starts
    // therefore stay in ui until a test clears them.
    auto ws = std::make_unique<Workspace>(ui);
    // The locations (program folder, start folder and environment) must be set before
    // ReadUserConfiguration runs, because the reading uses them to find the file.
    InitialiseLocations(ws->settings, {dir.File("prefix/bin/"), dir.File(startDir), environment});
    ReadUserConfiguration(ws->settings, *ws);
    return ws;
  }
  std::vector<std::string> Messages() const { return ui.Boxes(TBoxKind::Message); }

  // dir must stay declared before shipped. Members are initialised in declaration order, and
  // shipped is built from dir.File.
  test::TTempDir dir;
  ScriptedUi ui;
  const std::string shipped = dir.File("prefix/share/zod9/");
  std::string shippedBytes;
};

TEST_F(InstalledConfiguration, FirstStartMakesTheUsersCopyWhichLaterStartsRead) {
  const std::string home = dir.File("home");
  const std::string own = home + "/.config/zod9/";
  // Only HOME is set, so the user's folder falls to HOME/.config/zod9/.
  auto ws = Start({home, std::nullopt, std::nullopt});
  EXPECT_TRUE(ws->settings.Installed);
  EXPECT_EQ(ws->settings.ConfigDir, own);
  EXPECT_EQ(ws->settings.UserDataDir, home + "/.local/share/zod9/");
  // The first start has copied the shipped file into the user's folder.
  ASSERT_TRUE(fs::exists(own + "ax9.cfg"));
  EXPECT_TRUE(Messages().empty());
  // The shipped directories are relative to the shipped file: the copy
  // names them where they are.
  EXPECT_EQ(ws->settings.DbfDir, shipped);
  EXPECT_EQ(ws->settings.PltDir, shipped);
  EXPECT_EQ(ws->settings.ProgramDir, dir.File("prefix/bin/"));

  // The copy keeps open what the first start filled in from its screen and
  // its start directory.
  ui.screen.width = 1366;
  // The second start has a different screen width and start folder. Values the first start filled
  // in from those are not frozen into the copy, so they follow this start: a width of 1366 gives a
  // drawing area of 1357.
  auto again = Start({home, std::nullopt, std::nullopt}, "elsewhere/");
  EXPECT_EQ(again->settings.ConfigDir, own);
  EXPECT_EQ(again->settings.DbfDir, shipped);
  EXPECT_EQ(again->settings.DrawingAreaWidth, 1366 - 9);
  EXPECT_EQ(again->settings.DataDir, dir.File("elsewhere/"));

  // What the user saves, later starts read.
  again->settings.LinesPerPage = 40;
  // The save goes to the user's copy, not to the shipped folder.
  ASSERT_TRUE(WriteConfiguration(again->settings, *again));
  // A third start, back from work/, reads the saved 40.
  EXPECT_EQ(Start({home, std::nullopt, std::nullopt})->settings.LinesPerPage, 40);
  // The shipped file is byte for byte as SetUp copied it, even after a save.
  EXPECT_EQ(Bytes(shipped + "ax9.cfg"), shippedBytes);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(InstalledConfiguration, WithoutAUsableFolderTheShippedOneIsUsedAndNeverWritten) {
  dir.Write("plain-file", "x");
  // A folder standing where the file should be makes the read fail, while the containing folder
  // itself exists.
  fs::create_directories(dir.File("broken/.config/zod9/ax9.cfg"));  // a folder where the file goes
  struct TCase {
    const char* what;
    TUserDirectoryEnvironment environment;
    const char* said;
  } cases[] = {
      {"no HOME", {std::nullopt, std::nullopt, std::nullopt}, "HOME"},
      {"a folder that cannot be made",
       {dir.File("home"), dir.File("plain-file"), std::nullopt},
       "plain-file/zod9/"},
      {"a file that cannot be read",
       {dir.File("broken"), std::nullopt, std::nullopt},
       "broken/.config/zod9/ax9.cfg"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // ui is shared by every start, so the boxes are cleared to count this case's boxes alone.
    ui.shown.clear();
    auto ws = Start(c.environment);
    ASSERT_EQ(Messages().size(), 1u);
    // The single message names the cause: the HOME variable, the folder that could not be made, or
    // the file that could not be read.
    EXPECT_NE(Messages()[0].find(c.said), std::string::npos) << Messages()[0];
    // The fallback reads the shipped file itself, so its values apply, for example 66 lines per
    // page.
    EXPECT_EQ(ws->settings.ConfigDir, shipped);
    EXPECT_EQ(ws->settings.DbfDir, shipped);
    EXPECT_EQ(ws->settings.LinesPerPage, 66);
    // Saving is refused rather than written over the shipped file.
    EXPECT_FALSE(WriteConfiguration(ws->settings, *ws));
    // The refusal shows as exactly one error box.
    EXPECT_EQ(ui.Boxes(TBoxKind::Error).size(), 1u);
    EXPECT_EQ(Bytes(shipped + "ax9.cfg"), shippedBytes);
  }
  // The folder in the way is left as it was; the fallback never removes it.
  EXPECT_TRUE(fs::is_directory(dir.File("broken/.config/zod9/ax9.cfg")));
}

}  // namespace
}  // namespace zod9
