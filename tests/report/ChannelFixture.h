#pragma once
// A workspace with a scratch temporary directory for the report channel,
// and the fixed stamp that makes page headers reproducible.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/SafeFile.h"
#include "platform/ScriptedUi.h"
#include "report/OutputChannel.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9::test {

struct ChannelTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  TTempDir dir;

  std::filesystem::path previousDir;

  void SetUp() override {
    // The batch text goes to the current directory: the scratch one, so that
    // no test leaves a report where it was started.
    previousDir = std::filesystem::current_path();
    std::filesystem::current_path(dir.Dir());
    ws.settings.TempDir = dir.Dir();
    ws.settings.ReportLayout = 2;
    ws.settings.LinesPerPage = 66;
    ws.settings.HtmlBrowser = "";
    ws.settings.WordProcessor = "/bin/true";
    ws.shell.fileDirectory = "/data/";
    ws.shell.currentFileName = "welle";
    ws.report.printerPortPrefix = dir.Dir() + "lp";
  }

  void TearDown() override { std::filesystem::current_path(previousDir); }

  // Opens the channel on a device and creates its file, with a fixed stamp.
  void Open(int device) {
    OutputOpen(ws, device, "");
    ws.report.stamp = {{2024, 3, 5}, 9, 5};
    RewriteOutput(ws);
  }

  // What the report holds so far: while it is open, its scratch file.
  std::string WrittenName() const {
    return ws.report.file.IsOpen() ? ws.report.file.WritingName() : ws.report.fileName;
  }

  std::string Written() const {
    std::ifstream in(WrittenName(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The written lines without their CR LF.
  std::vector<std::string> WrittenLines() const {
    std::vector<std::string> lines;
    ReadTextLines(WrittenName(), lines);
    return lines;
  }
};

}  // namespace zod9::test
