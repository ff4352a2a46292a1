/*
 * Tests FindProgram, which turns a name or path into the path of an executable, and StartDetached,
 * which launches a program with an argument vector and does not wait for it to finish.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/ExternalProgram.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

TEST(ExternalProgramTest, FindProgram) {
  test::TTempDir dir;
  const std::string plain = dir.Write("plain.txt", "not a program");
  const std::string script = dir.Write("tool", "#!/bin/sh\n");
  // Only the script gets execute permission, so plain.txt checks that FindProgram rejects a file
  // it cannot run.
  chmod(script.c_str(), 0755);
  EXPECT_EQ(FindProgram(script), script);
  EXPECT_EQ(FindProgram(" " + script + " "), script);
  EXPECT_EQ(FindProgram(plain), "");  // not executable
  EXPECT_EQ(FindProgram(dir.Dir()), "");
  EXPECT_EQ(FindProgram(""), "");
  EXPECT_EQ(FindProgram("zod9-no-such-program"), "");
  // A bare name is looked up on the search path; only the "/true" ending is checked.
  const std::string found = FindProgram("true");
  ASSERT_GE(found.size(), 5u);
  EXPECT_EQ(found.substr(found.size() - 5), "/true");
}

TEST(ExternalProgramTest, StartsWithAnArgumentListNotAShell) {
  test::TTempDir dir;
  EXPECT_TRUE(StartDetached("/bin/true", {}));
  EXPECT_FALSE(StartDetached(dir.File("missing"), {"x"}));

  // Blanks, a semicolon and a quote reach the program as one argument each.
  const std::string source = dir.Write("a b;c'd.txt", "content");
  // A shell would expand "$(x)" and split the name at ";", so the copy lands under this exact name
  // only if no shell is involved.
  const std::string target = dir.File("copy $(x) ; e.txt");
  ASSERT_TRUE(StartDetached("cp", {source, target}));
  // StartDetached does not wait for cp, so the test polls for up to 500 × 10 ms = 5 s until the
  // copy appears.
  for (int i = 0; i < 500 && dir.Read("copy $(x) ; e.txt") != "content"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(dir.Read("copy $(x) ; e.txt"), "content");
}

}  // namespace
}  // namespace zod9
