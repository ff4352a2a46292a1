// Damaged catalogue tables and clearance files stop an unattended run with
// a listed fatal message that names the file and where it is damaged,
// instead of strengths, ratings or factors read as 0 or as nonsense.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/CodePage.h"
#include "base/SafeFile.h"
#include "platform/ScriptedUi.h"
#include "shell/CommandLine.h"
#include "shell/Workspace.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Overwrites bytes of a file.
void Patch(const std::string& path, size_t at, const std::string& bytes) {
  std::string content = ReadAll(path);
  ASSERT_LE(at + bytes.size(), content.size());
  content.replace(at, bytes.size(), bytes);
  WriteAll(path, content);
}

unsigned Word(const std::string& b, size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

// Puts text, right-aligned, into the named field of the record whose key
// field (trimmed) is key. The header is read here by hand, not by the engine.
void SetField(const std::string& path, const std::string& keyField, const std::string& key,
              const std::string& field, const std::string& text) {
  const std::string b = ReadAll(path);
  const size_t headerLength = Word(b, 8), recordLength = Word(b, 10);
  struct TField {
    std::string name;
    size_t offset, length;
  };
  std::vector<TField> fields;
  size_t offset = 1;
  for (size_t at = 32; at + 32 <= headerLength && b[at] != 0x0D; at += 32) {
    const size_t length = static_cast<unsigned char>(b[at + 16]);
    fields.push_back({b.substr(at, b.find('\0', at) - at), offset, length});
    offset += length;
  }
  auto find = [&](const std::string& name) {
    for (const TField& f : fields)
      if (f.name == name) return f;
    ADD_FAILURE() << name << " not in " << path;
    return TField{};
  };
  const TField k = find(keyField), f = find(field);
  for (size_t at = headerLength; at + recordLength <= b.size(); at += recordLength) {
    std::string value = b.substr(at + k.offset, k.length);
    value.erase(value.find_last_not_of(' ') + 1);
    value.erase(0, value.find_first_not_of(' '));
    if (value != key) continue;
    std::string padded = text.size() < f.length ? std::string(f.length - text.size(), ' ') + text
                                                : text.substr(0, f.length);
    Patch(path, at + f.offset, padded);
    return;
  }
  ADD_FAILURE() << key << " not in " << path;
}

// The clearance file with one line (1-based) replaced; removed when text is null.
void SetLine(const std::string& path, size_t line, const char* text) {
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(path, lines));
  ASSERT_LE(line, lines.size());
  if (text) {
    lines[line - 1] = text;
  } else {
    lines.erase(lines.begin() + static_cast<long>(line - 1));
  }
  std::string joined;
  for (const std::string& l : lines) joined += l + "\r\n";
  WriteAll(path, joined);
}

struct TDamage {
  const char* name;
  const char* model;  // a shipped example: cantilever takes its material from
                      // ax9wst and rux3dyn, the gearbox from mat_743 and its
                      // bearing A's factors from rikula_n.hdf
  std::function<void(const std::string& dataDir)> damage;
  const char* listed;  // the fatal message, or part of it; null: calculates
};

TEST(DamagedCatalogues, StopTheRunWithAListedFatalMessage) {
  const std::string nul4(4, '\0');
  const TDamage cases[] = {
      {"intact tables", "cantilever", [](const std::string&) {}, nullptr},
      {"intact clearance file", "gearbox_input_shaft", [](const std::string&) {}, nullptr},
      // Four NUL bytes in the header: the record count, the width of the
      // key field, the width of a strength field.
      {"record count", "cantilever",
       [&](const std::string& d) { Patch(d + "rux3dyn.dbf", 4, nul4); },
       "Fatal  : rux3dyn.dbf illisible !"},
      {"key field width", "cantilever",
       [&](const std::string& d) { Patch(d + "rux3dyn.dbf", 45, nul4); },
       "Fatal  : rux3dyn.dbf illisible !"},
      {"strength field width", "cantilever",
       [&](const std::string& d) { Patch(d + "rux3dyn.dbf", 173, nul4); },
       "Fatal  : rux3dyn.dbf illisible !"},
      {"letters", "cantilever",
       [](const std::string& d) { SetField(d + "rux3dyn.dbf", "WSTNR", "1.0577", "SIGBW", "abc"); },
       "Fatal  : rux3dyn.dbf #3 SIGBW illisible (abc) !"},
      {"value that did not fit", "cantilever",
       [](const std::string& d) {
         SetField(d + "rux3dyn.dbf", "WSTNR", "1.0577", "TAUW", "******");
       },
       "Fatal  : rux3dyn.dbf #3 TAUW illisible (******) !"},
      {"NaN strength", "cantilever",
       [](const std::string& d) { SetField(d + "rux3dyn.dbf", "WSTNR", "1.0577", "SIGW", "NaN"); },
       "Fatal  : rux3dyn.dbf #3 SIGW illisible (NaN) !"},
      {"NaN Rm", "cantilever",
       [](const std::string& d) { SetField(d + "ax9wst.dbf", "WSTNR", "1.0577", "RM", "NaN"); },
       "Fatal  : ax9wst.dbf #3 RM illisible (NaN) !"},
      {"NaN Re", "cantilever",
       [](const std::string& d) { SetField(d + "ax9wst.dbf", "WSTNR", "1.0577", "RE", "NaN"); },
       "Fatal  : ax9wst.dbf #3 RE illisible (NaN) !"},
      {"material no longer in the list", "cantilever",
       [](const std::string& d) {
         SetField(d + "ax9wst.dbf", "WSTNR", "1.0577", "WSTNR", "9.9999   ");
       },
       "Fatal  : ax9wst.dbf #3 1.0577 introuvable !"},
      {"DIN 743 material no longer in the table", "gearbox_input_shaft",
       [](const std::string& d) {
         SetField(d + "mat_743.dbf", "BEZEICH", "42CrMo4", "BEZEICH", "42CrMo5        ");
       },
       "Fatal  : mat_743.dbf #20 42CrMo4 introuvable !"},
      {"DIN 743 Rm", "gearbox_input_shaft",
       [](const std::string& d) {
         SetField(d + "mat_743.dbf", "BEZEICH", "42CrMo4", "RM", "1e9999");
       },
       "Fatal  : mat_743.dbf #20 RM illisible (1e9999) !"},
      {"DIN 743 blank strength", "gearbox_input_shaft",
       [](const std::string& d) { SetField(d + "mat_743.dbf", "BEZEICH", "42CrMo4", "SIGBW", ""); },
       "Fatal  : mat_743.dbf #20 SIGBW vide !"},
      // Clearance file: records of seven lines from line 6 on (label, Fa/C0,
      // e, X and Y below e, X and Y from e on).
      {"empty clearance file", "gearbox_input_shaft",
       [](const std::string& d) { WriteAll(d + "rikula_n.hdf", ""); },
       "Fatal  : Jeu rikula_n.hdf ligne 1 : aucun enregistrement !"},
      {"negative factor", "gearbox_input_shaft",
       [](const std::string& d) { SetLine(d + "rikula_n.hdf", 11, "-1"); },
       "Fatal  : Jeu rikula_n.hdf ligne 11 : valeur < 0 !"},
      {"not a number", "gearbox_input_shaft",
       [](const std::string& d) { SetLine(d + "rikula_n.hdf", 8, "0,2x"); },
       "Fatal  : Jeu rikula_n.hdf ligne 8 : pas un nombre !"},
      {"Fa/C0 falling", "gearbox_input_shaft",
       [](const std::string& d) { SetLine(d + "rikula_n.hdf", 14, "0.010"); },
       "Fatal  : Jeu rikula_n.hdf ligne 14 : Fa/C0 non croissant !"},
      {"last record cut short", "gearbox_input_shaft",
       [](const std::string& d) { SetLine(d + "rikula_n.hdf", 68, nullptr); },
       "Fatal  : Jeu rikula_n.hdf ligne 68 : enregistrement tronqu\x82 !"},
  };
  for (const TDamage& c : cases) {
    SCOPED_TRACE(c.name);
    TTempDir dir;
    const std::string data = dir.File("data/");
    CopyBuiltData(data);
    c.damage(data);
    const std::string model = std::string(c.model) + ".ax9";
    fs::copy_file(std::string(ZOD9_DATA_DIR) + "/examples/" + model, dir.File(model));

    TWorkingDirectory cd(dir.Dir());
    ScriptedUi ui;
    Workspace ws(ui);
    ws.settings.TempDir = dir.Dir();
    ws.settings.DbfDir = data;
    ws.settings.PltDir = kBuiltData;
    ws.messages.commandLine = {model, "/I", "/NOGUI"};
    const int exitCode =
        EvaluateCommandLine(ws, ParseCommandLine(ws.messages.commandLine)).exitCode;
    const std::string report = dir.File(std::string(c.model) + ".txt");
    if (!c.listed) {
      EXPECT_EQ(exitCode, 0);
      EXPECT_TRUE(fs::exists(report));
      continue;
    }
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(fs::exists(report));
    EXPECT_TRUE(ws.messages.FatalFlag);
    std::string messages;
    bool listed = false;
    for (int i = 1; i <= ws.messages.ErrorCount; ++i) {
      messages += ws.messages.FullError(i) + "\n";
      listed = listed || ws.messages.FullError(i) == c.listed;
    }
    EXPECT_TRUE(listed) << messages;
  }
}

}  // namespace
}  // namespace zod9::test
