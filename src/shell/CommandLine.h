#pragma once
// The command line: "zod9 Filename [/I] [/CADi:j] [/NOGUI]", "zod9 Filename
// /TABk[:points]", "zod9 Filename /JSON", "zod9 Filename /HTML", "zod9 Filename /E" (or "/G"),
// "zod9 /?". The unattended modes end the program here.

#include <functional>
#include <string>
#include <vector>

namespace zod9 {

struct Workspace;

enum class TStartMode {
  Normal,    // no parameter
  Help,      // "?" or "/?"
  NameOnly,  // "/E", "/e" or "/G": the file is named, nothing is read
  Report,    // "/I" or "/i": text report into a file named after the data file
  Cad,       // "/CADi:j": drawing j on device i
  Table,     // "/TABk[:points]": result table k as tab-separated text
  Json,      // "/JSON": model and results as a JSON file
  Html,      // "/HTML": the calculation document as an HTML file
  Pdf,       // "/PDF": the calculation document as a PDF file
  Import,    // "/IMPORT": the shaft of a DXF contour as a data file
  Study,     // "/STUDY": the variants of a study file, "/THREADS:n" at once
  Open,      // anything else: open the file in the window
  Refused,   // an unknown switch or a malformed mode: nothing is read or written
};

// Whether a mode runs without any window, display or not: the front end
// asks this before it creates one. Every mode is listed, so that a new
// one cannot be added without deciding.
bool RunsUnattended(TStartMode mode);

struct TCommandLine {
  TStartMode mode = TStartMode::Normal;
  std::string fileName;
  int device = 0;          // Cad: 1 DXF, 2 IGES, 5 tab-separated text
  int index = 0;           // Cad: drawing index; Table: table kind
  int points = 0;          // Table: number of points, 0 = the model's segment count
  int threads = 0;         // Study: "/THREADS:n", 0 = one per core
  std::string modeSwitch;  // the parameter that chose the mode, as typed
  std::string refusal;     // Refused: why, in code page 850
};

inline constexpr int kLastDrawingIndex = 11;
inline constexpr int kMaxStudyThreads = 256;

// params are the parameters after the program name.
TCommandLine ParseCommandLine(const std::vector<std::string>& params);

// The lines of the command-line help (its heading is HelpHeading()), in
// the language of the texts (UTF-8).
std::string HelpHeading();
std::vector<std::string> HelpLines();

struct TCommandLineResult {
  bool endProgram = false;
  int exitCode = 0;
  // Exit code 1: what failed (code page 850), for the front end to say when
  // the step that failed has not said why.
  std::string failure;
};

// What the unattended modes run: reading the data file, the text report,
// the result table and the drawings. The program runs the real ones
// (UnattendedJobs()); a test may pass its own.
struct TUnattendedJobs {
  std::function<bool(Workspace&, const std::string& path)> readDataFile;
  // False when no report was written (fatal results, a failed write).
  std::function<bool(Workspace&)> writeReport;
  // Result table of kind 1..3 with points + 1 rows (0 = the segment count).
  std::function<bool(Workspace&, int kind, int points)> writeTable;
  // False when a drawing that was asked for could not be made.
  std::function<bool(Workspace&, int device, int index)> produceDrawing;
  // The JSON result file; path is the data file as the file system has it.
  std::function<bool(Workspace&, const std::string& path)> writeJson;
  // The calculation document; false when none was written (fatal results,
  // a failed write).
  std::function<bool(Workspace&)> writeHtml;
  std::function<bool(Workspace&)> writePdf;
  // The data file output made from the DXF contour or the STEP/IGES solid
  // in path.
  std::function<bool(Workspace&, const std::string& path, const std::string& output)> importDxf;
};
TUnattendedJobs UnattendedJobs();

// Evaluates the command line of the start sequence. Modes that end the
// program return endProgram with their exit code.
TCommandLineResult EvaluateCommandLine(Workspace& ws, const TCommandLine& command,
                                       const TUnattendedJobs& jobs = UnattendedJobs());

}  // namespace zod9
