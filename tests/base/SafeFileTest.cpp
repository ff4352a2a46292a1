/*
 * Exercises the file helpers: replacing a file through a writer callback, reading text lines, and
 * creating, tagging and removing scratch files and directories. A failed write surfaces in
 * TSaveResult as ok, errorNumber and error text. Each test works in its own temporary directory
 * and checks through Names that nothing but the expected entries is left beside the target.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>

#include "base/SafeFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

namespace fs = std::filesystem;

// The callback returns the stream's state, so a write error inside it makes the whole save fail.
TSaveResult Save(const std::string& path, const std::string& text) {
  return WriteFileReplacing(path, [&text](std::ostream& out) {
    out << text;
    return static_cast<bool>(out);
  });
}

// Nothing but the files the test made itself.
std::set<std::string> Names(const test::TTempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Dir())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(SafeFile, FailedWriteKeepsThePreviousFileAndLeavesNoScratch) {
  test::TTempDir dir;
  const std::string path = dir.Write("report.txt", "previous");
  TSaveResult result;
  {
    // With the size limit of 4 in force, writing 10000 characters fails; the block ends the limit
    // object before the checks read the directory.
    test::TFileSizeLimit limit(4);
    result = Save(path, std::string(10000, 'x'));
  }
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.errorNumber, 0);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(dir.Read("report.txt"), "previous");
  EXPECT_EQ(Names(dir), std::set<std::string>{"report.txt"});
}

TEST(SafeFile, WriteProtectedFileIsNotReplaced) {
  test::TTempDir dir;
  const std::string path = dir.Write("shaft.ax9", "protected");
  // Mode 0444 makes the file read-only: the save must report EACCES and leave both the content and
  // the directory unchanged.
  chmod(path.c_str(), 0444);
  const TSaveResult result = Save(path, "new");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.errorNumber, EACCES);
  EXPECT_EQ(dir.Read("shaft.ax9"), "protected");
  EXPECT_EQ(Names(dir), std::set<std::string>{"shaft.ax9"});
}

TEST(SafeFile, ALinkKeepsPointingAtItsFileWhichGetsTheContent) {
  test::TTempDir dir;
  fs::create_directory(dir.File("real"));
  dir.Write("real/shaft.ax9", "old");
  // The link target is relative to the link's directory. The save writes through to
  // real/shaft.ax9, and the link itself stays a link.
  fs::create_symlink("real/shaft.ax9", dir.File("link.ax9"));
  ASSERT_TRUE(Save(dir.File("link.ax9"), "new").ok);
  EXPECT_TRUE(fs::is_symlink(dir.File("link.ax9")));
  EXPECT_EQ(dir.Read("real/shaft.ax9"), "new");
  EXPECT_EQ(Names(dir), (std::set<std::string>{"link.ax9", "real"}));
}

TEST(SafeFile, NameNearTheFileNameLimitCanBeReplaced) {
  test::TTempDir dir;
  // 246 + 4 = 250 characters: a save beside a name this long must still succeed twice and leave
  // only the target.
  const std::string name = std::string(246, 'n') + ".dxf";
  ASSERT_TRUE(Save(dir.File(name), "first").ok);
  ASSERT_TRUE(Save(dir.File(name), "second").ok);
  EXPECT_EQ(dir.Read(name), "second");
  EXPECT_EQ(Names(dir), std::set<std::string>{name});
}

TEST(SafeFile, DirectoryOrFifoIsNoTarget) {
  test::TTempDir dir;
  fs::create_directory(dir.File("folder"));
  // Saving onto the named pipe must give EINVAL, and saving onto the directory EISDIR.
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  EXPECT_EQ(Save(dir.File("folder"), "x").errorNumber, EISDIR);
  EXPECT_EQ(Save(dir.File("pipe"), "x").errorNumber, EINVAL);
}

TEST(SafeFile, OnlyRegularFilesAreRead) {
  test::TTempDir dir;
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  fs::create_directory(dir.File("folder"));
  dir.Write("lines.txt", "a\r\nb\n");
  std::vector<std::string> lines;
  // A FIFO without a writer would block a plain open for ever.
  EXPECT_FALSE(ReadTextLines(dir.File("pipe"), lines));
  EXPECT_FALSE(ReadTextLines(dir.File("folder"), lines));
  // /dev/zero is not a regular file either, and reading it would never end.
  EXPECT_FALSE(ReadTextLines("/dev/zero", lines));
  ASSERT_TRUE(ReadTextLines(dir.File("lines.txt"), lines));
  // CR LF and LF endings both yield lines without their end characters.
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
}

TEST(SafeFile, ScratchFilesAreUniquePrivateAndNew) {
  test::TTempDir dir;
  // A file of the plain name of the old scheme stays as it is.
  dir.Write("$$$1.txt", "someone else's");
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    int error = -1;
    // Each call creates a new file named directory + prefix + a unique part + suffix, and reports
    // 0 in error.
    const std::string name = CreateScratchFile(dir.Dir(), "$$$", ".txt", error);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(error, 0);
    EXPECT_EQ(name.rfind(dir.Dir() + "$$$", 0), 0u) << name;
    EXPECT_TRUE(name.ends_with(".txt")) << name;
    struct stat st {};
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    // Scratch files start empty and readable and writable by the owner only, 0600.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 20u);
  EXPECT_EQ(dir.Read("$$$1.txt"), "someone else's");
  int error = 0;
  // A directory that does not exist yields an empty name and ENOENT.
  EXPECT_TRUE(CreateScratchFile(dir.File("missing/"), "x", "", error).empty());
  EXPECT_EQ(error, ENOENT);
}

// A run that was killed leaves its scratch files; the next run removes
// them, and those of runs still going stay.
TEST(SafeFile, ScratchOfEndedRunsIsRemovedAndTheLiveOnesStay) {
  test::TTempDir dir;
  // The child makes two scratch files, a scratch directory holding a block file, and a
  // TScratchBeside. It then leaves through _exit, so no destructor or exit handler removes them.
  const pid_t child = fork();
  if (child == 0) {
    // As a killed run: scratch files made, nothing cleaned up.
    int error = 0;
    CreateScratchFile(dir.Dir(), "$$$", ".txt", error);
    CreateScratchFile(dir.Dir(), "rux3dyn-", ".ndx", error);
    const std::string blocks = CreateScratchDirectory(dir.Dir(), "zod9-blocks-");
    std::ofstream(blocks + "$LAGER_A.dx$") << "x";
    // Allocated with new and never deleted, so its leftover stays like one from a killed run.
    auto* beside = new TScratchBeside;
    beside->Open(dir.File("m.txt"));
    _exit(0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  int error = 0;
  const std::string live = CreateScratchFile(dir.Dir(), "$$$", ".txt", error);
  ASSERT_FALSE(live.empty());
  // A file made by this live process carries ScratchTag right after the prefix.
  EXPECT_EQ(live.find(ScratchTag()), (dir.Dir() + "$$$").size()) << live;
  // Names that only look alike are the user's.
  for (const char* name : {"plain.txt", "zs1-abc.txt", "notezs12-abcdefgh", "zsx-abcdef.txt"}) {
    dir.Write(name, "keep");
  }
  // The child's four leftovers, the live file and the four user files make 9.
  EXPECT_EQ(Names(dir).size(), 9u);

  // Beside a target only that target's leftovers go.
  TScratchBeside other;
  ASSERT_TRUE(other.Open(dir.File("other.txt")));
  // Opening beside other.txt adds its own scratch file, 10 entries.
  EXPECT_EQ(Names(dir).size(), 10u);
  TScratchBeside same;
  ASSERT_TRUE(same.Open(dir.File("m.txt")));
  EXPECT_EQ(Names(dir).size(), 10u);  // the killed run's one gone, this one made

  // The three remaining leftovers of the ended child are removed: its two scratch files and its
  // block directory with its content. That leaves 10 - 3 = 7, and a second pass finds nothing
  // more.
  EXPECT_EQ(RemoveStaleScratchFiles(dir.Dir()), 3);
  const std::set<std::string> left = Names(dir);
  EXPECT_EQ(left.size(), 7u);
  EXPECT_TRUE(left.contains(fs::path(live).filename().string()));
  EXPECT_TRUE(left.contains(fs::path(same.ScratchName()).filename().string()));
  EXPECT_TRUE(left.contains(fs::path(other.ScratchName()).filename().string()));
  EXPECT_TRUE(left.contains("notezs12-abcdefgh"));
  EXPECT_EQ(RemoveStaleScratchFiles(dir.Dir()), 0);
}

}  // namespace
}  // namespace zod9
