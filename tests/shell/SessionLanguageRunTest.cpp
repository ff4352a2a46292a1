#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/ExampleRun.h"
#include "support/RunProgram.h"
#include "support/TextLanguage.h"

namespace zod9::test {
namespace {

// The shipped configuration says "system": an unattended run writes its
// report in the language of the session that starts it, whether or not the
// system has that locale installed.
TEST(SessionLanguageRun, TheReportFollowsTheSessionsLanguage) {
  struct Case {
    const char* lang;
    TLanguage language;
  };
  const Case cases[] = {{"de_DE.UTF-8", TLanguage::German},
                        {"fr_FR.UTF-8", TLanguage::French},
                        {"C", TLanguage::English}};
  std::map<TLanguage, std::string> reports;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    TTempDir dir;
    std::filesystem::copy_file(ExamplePath("gearbox_input_shaft"),
                               dir.File("gearbox_input_shaft.ax9"));
    const TProgramRun run =
        RunShell("cd '" + dir.Dir() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL " +
                 "-u LC_MESSAGES LANG=" + c.lang + " " + ZOD9_BINARY +
                 " gearbox_input_shaft.ax9 /I /NOGUI 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string report = dir.Read("gearbox_input_shaft.txt");  // UTF-8
    EXPECT_GT(report.size(), 2000u);
    // The header's lines below the program's line are the model's own
    // texts (its title block), stored as the user typed them.
    size_t body = 0;
    for (int line = 0; line < 6 && body != std::string::npos; ++line)
      body = report.find('\n', body + 1);
    ASSERT_NE(body, std::string::npos);
    const std::vector<std::string> foreign = ForeignTexts(report.substr(body), c.language);
    EXPECT_TRUE(foreign.empty()) << ::testing::PrintToString(foreign);
    reports[c.language] = report;
  }
  EXPECT_NE(reports[TLanguage::German], reports[TLanguage::French]);
  EXPECT_NE(reports[TLanguage::English], reports[TLanguage::French]);
  EXPECT_NE(reports[TLanguage::English], reports[TLanguage::German]);
}

}  // namespace
}  // namespace zod9::test
