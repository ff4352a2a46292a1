/*
 * Supplies the table tests with dBase files laid out byte by byte and a fixture that gives each
 * test a fresh directory. SetUp creates the directory and its tmp subdirectory and points the
 * workspace settings at them before a test opens anything. TearDown closes the workspace table
 * before deleting the tree. Halts collects the halt boxes the scripted UI recorded along the way.
 */
#pragma once
// Raw table files built byte by byte, independently of the engine, and a
// workspace with its own database and temporary directories.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "db/TableAccess.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"

namespace zod9::testing {

struct TRawField {
  std::string name;
  char type;
  int length;
  int decimals = 0;
};

// A dBase III table: records are given with their deletion mark.
inline std::string DbfBytes(const std::vector<TRawField>& fields,
                            const std::vector<std::string>& records, unsigned char version = 0x03) {
  // A 32-byte prolog, one 32-byte descriptor per field and the 0x0D terminator: four fields give
  // 32 + 128 + 1 = 161, the offset the tests write as 32 + 4 * 32 + 1.
  const size_t headerLength = 32 + 32 * fields.size() + 1;
  // One byte for the deletion mark comes ahead of the fields, so widths 9, 6, 5 and 1 make 22-byte
  // records.
  size_t recordLength = 1;
  for (const auto& f : fields) recordLength += static_cast<size_t>(f.length);
  std::string b(headerLength, '\0');
  b[0] = static_cast<char>(version);
  // Bytes 1 to 3 hold the update date as year offset, month and day, the layout the append test
  // compares with local time.
  b[1] = 124, b[2] = 1, b[3] = 2;
  const auto count = static_cast<uint32_t>(records.size());
  // The record count goes into bytes 4 to 7, lowest byte first.
  for (int i = 0; i < 4; ++i)
    b[4 + static_cast<size_t>(i)] = static_cast<char>((count >> (8 * i)) & 0xFF);
  b[8] = static_cast<char>(headerLength & 0xFF), b[9] = static_cast<char>(headerLength >> 8);
  b[10] = static_cast<char>(recordLength & 0xFF), b[11] = static_cast<char>(recordLength >> 8);
  for (size_t i = 0; i < fields.size(); ++i) {
    const size_t at = 32 + 32 * i;
    // The name fills the descriptor from its start; the bytes after it stay NUL from the initial
    // string.
    b.replace(at, fields[i].name.size(), fields[i].name);
    b[at + 11] = fields[i].type;
    b[at + 16] = static_cast<char>(fields[i].length);
    b[at + 17] = static_cast<char>(fields[i].decimals);
  }
  b[headerLength - 1] = 0x0D;
  for (const auto& r : records) {
    // EXPECT rather than ASSERT: a record of the wrong size is reported but still appended, so
    // every record after it is misaligned.
    EXPECT_EQ(r.size(), recordLength) << "fixture record \"" << r << "\"";
    b += r;
  }
  // 0x1A marks the end of the file after the last record.
  return b + '\x1A';
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DbfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the XXXXXX in place, so it is given the writable buffer of pattern.
    std::string pattern = (std::filesystem::temp_directory_path() / "zod9dbf.XXXXXX").string();
    dir = mkdtemp(pattern.data());
    std::filesystem::create_directory(dir + "/tmp");
    ws.settings.DbfDir = dir;
    ws.settings.TempDir = dir + "/tmp";
  }
  void TearDown() override {
    // The table is closed first so the engine is done with its files before the tree is removed.
    CloseTable(ws.table, ws);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(dir);
  }
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  // Texts of the "Program halted." boxes.
  std::vector<std::string> Halts() const {
    std::vector<std::string> texts;
    for (const auto& e : ui.Entries("box")) {
      if (e.caption == "Program halted.") texts.push_back(e.text);
    }
    return texts;
  }

  // ui is declared before ws because members are built in declaration order and ws is constructed
  // with a reference to ui.
  ScriptedUi ui;
  Workspace ws{ui};
  std::string dir;
};

}  // namespace zod9::testing
