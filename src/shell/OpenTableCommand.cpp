#include "shell/OpenTableCommand.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "db/TableAccess.h"
#include "messages/Messages.h"
#include "model/DataFileReader.h"
#include "model/Documentation.h"
#include "shell/CurrentFile.h"
#include "shell/DataFiles.h"
#include "shell/RecentFiles.h"
#include "shell/TableDialog.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

struct TColumn {
  const char* field;
  int width;
};

// The table's fields; the titles are set apart because the length's carries its unit.
constexpr TColumn kColumns[] = {
    {"FILE", 60},  {"DATE", 10},   {"NO", 18},    {"NAME", 25},     {"INFO1", 65}, {"INFO2", 65},
    {"NARBRE", 4}, {"LENGTH", 12}, {"PALIER", 2}, {"MATERIAL", 40}, {"F", 3},      {"Q", 3},
    {"MB", 3},     {"FAX", 3},     {"MT", 3},     {"M", 3},         {"KERB", 3},   {"COMPLEX", 2},
};

std::vector<std::string> Titles(const Workspace& ws) {
  return {Oem(Tr("File")),
          Oem(Tr("Date  y/m/d")),
          Oem(Tr("No.")),
          Oem(Tr("Name")),
          Oem(Tr("Info 1")),
          Oem(Tr("Info 2")),
          Oem(Tr("n Arbre")),
          "l [" + LengthUnit(ws.settings) + "]",
          Oem(Tr("Palier")),
          Oem(Tr("Material")),
          "F",
          "q",
          "Mb",
          "Fax",
          "Mt",
          "m",
          Oem(Tr("kerb")),
          Oem(Tr("complex"))};
}

std::string FileDate(const std::filesystem::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  const std::time_t t = st.st_mtime;
  std::tm local{};
  localtime_r(&t, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

std::vector<std::string> RowOf(const Workspace& ws, const std::string& file,
                               const std::filesystem::path& path, const TShaftModel& m) {
  auto count = [](int n) { return std::to_string(n); };
  return {file,
          FileDate(path),
          m.Title.drawingNumber,
          m.Title.drawingName,
          m.Title.info1,
          m.Title.info2,
          count(m.SectionCount),
          FormatLengthSig(ws.settings, m.TotalLength),
          count(m.Supports.Kind),
          m.Material.Name,
          count(m.PointForces.count),
          count(m.LineLoads.count),
          count(m.BendingMoments.count),
          count(m.AxialForces.count),
          count(m.Torques.count),
          count(m.AddedMasses.count),
          count(m.NotchZones.count),
          count(m.GearInputMode)};
}

// Fills the open table with one row per data file that reads well.
void FillRows(Workspace& ws, const std::vector<std::filesystem::path>& files) {
  TTzDbf& table = *ws.table.tzdbf;
  auto model = std::make_unique<TShaftModel>();
  const std::string title = WindowTitle(ws);
  for (const auto& path : files) {
    const std::string file = path.filename().string();
    ws.ui.SetWindowTitle(std::string("AX9+") + " -> " + file);
    std::vector<std::string> lines;
    *model = TShaftModel();
    TDocumentation doc;
    InitDocumentation(doc, ws.settings);
    TDataFileError error;
    if (!ReadTextLines(path.string(), lines) || !ReadDataFileLines(lines, *model, doc, error))
      continue;
    const std::vector<std::string> row = RowOf(ws, file, path, *model);
    for (size_t k = 0; k < row.size(); ++k) {
      const int width = kColumns[k].width;
      table.Replace(static_cast<int>(k) + 1, row[k].substr(0, static_cast<size_t>(width)));
    }
    table.AppendRec();
  }
  ws.ui.SetWindowTitle(title);
}

}  // namespace

void OpenModelFromTable(Workspace& ws) {
  SaveQuestion(ws);
  if (ws.messages.AbortFlag) return;
  ws.shell.currentFileName.clear();
  UpdateWindowTitle(ws);
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  const std::string dir = ws.shell.fileDirectory.empty() ? "./" : ws.shell.fileDirectory;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (LowerCase(p.extension().string()) == std::string(".") + kDataExtension &&
        it->is_regular_file(ec))
      files.push_back(p);
  }
  std::sort(files.begin(), files.end());

  std::vector<TDbfField> fields;
  for (const TColumn& c : kColumns) {
    TDbfField f;
    f.name = c.field;
    f.type = 'C';
    f.length = c.width;
    fields.push_back(f);
  }
  int error = 0;
  const std::string scratch =
      CreateScratchFile(TableTempDirectory(ws.settings), "opentable-", ".dbf", error);
  if (scratch.empty()) {
    ShowError(ws, Oem(Tr("Error writing ")) + TableTempDirectory(ws.settings));
    ws.messages.AbortFlag = true;
    return;
  }
  bool filled = false;
  try {
    TTzDbf::Create(scratch, fields);
    OpenTableFile(ws.table, ws, scratch);
    if (TableOpen(ws.table)) {
      FillRows(ws, files);
      filled = true;
    }
  } catch (const TDbfError& failure) {
    ShowError(ws, HaltText(failure));
  }
  CloseTable(ws.table, ws);
  // The dialog comes back after each file read, until it is left with Esc.
  // Reading a model looks its material up in a catalogue, which takes the
  // one open table: the list is opened again each time.
  int lastRecord = 0;
  while (filled) {
    OpenTableFile(ws.table, ws, scratch);
    if (!TableOpen(ws.table)) break;
    if (lastRecord > 0) GoToRecord(ws.table, ws, lastRecord);
    ws.messages.HelpNumber = 0;
    TTableDialog dialog(ws, Oem(Tr("Opentable")), "", "", kPickMode);
    dialog.SetColumnTitles(Titles(ws));
    if (!dialog.Run()) break;
    const std::string chosen = TrimBlanks(FieldText(ws.table, 1));
    lastRecord = CurrentRecordNumber(ws.table);
    CloseTable(ws.table, ws);
    ws.messages.AbortFlag = false;
    if (chosen.empty() || !ReadDataFile(ws, DirWithSlash(dir) + chosen)) continue;
    ws.shell.currentFileName = BaseNameOf(chosen);
    ws.shell.fileDirectory = DirWithSlash(dir);
    ws.shell.openedFromCommandLine = false;
    ws.model.Modified = false;
    AddCurrentToRecent(ws);
    UpdateWindowTitle(ws);
  }
  CloseTable(ws.table, ws);
  std::remove(scratch.c_str());
  ws.messages.AbortFlag = ws.shell.currentFileName.empty();
}

}  // namespace zod9
