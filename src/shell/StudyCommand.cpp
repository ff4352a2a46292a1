/*
 * Runs a study file unattended. It reads the study and its base data file, prepares a plan, makes
 * sure no output would replace the study or base file, opens the output files, and then runs
 * either a sizing or every variant under a Ctrl-C guard. The signal handler and both runs share
 * one atomic flag, which the runs read between variants. The output files are finished even after
 * an interruption. Only a complete sizing with a feasible optimum goes on to load that optimum
 * into the workspace, write it as a data file and write its report.
 */
#include "shell/StudyCommand.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "base/CodePage.h"
#include "base/LocalNames.h"
#include "base/Paths.h"
#include "base/SameFile.h"
#include "base/Translation.h"
#include "messages/Messages.h"
#include "shell/Calculation.h"
#include "shell/CommandLine.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "study/Sizing.h"
#include "study/StudyRun.h"

namespace zod9 {

namespace {

// Set by Ctrl-C while a study runs. A signal handler can reach nothing
// else; the run reads it between variants.
std::atomic<bool> interrupted{false};
// The handler stores to this flag from signal context, which is only sound for a lock-free atomic;
// the assert keeps that guarantee checked at compile time.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) {
  interrupted = true;
}

// Ctrl-C stops the study, which then writes what it has, for as long as
// this lives.
class TInterruptGuard {
 public:
  // Clears the flag first, so that a Ctrl-C from an earlier study in the same process does not
  // stop this one. The old SIGINT and SIGTERM actions are kept for the destructor to put back.
  TInterruptGuard() {
    interrupted = false;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
  }
  ~TInterruptGuard() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
  }
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
};

// The progress bar on standard error, when that is a terminal.
class TProgressBar {
 public:
  // Nothing is drawn when standard error is not a terminal, so redirected output gets no
  // carriage-return lines.
  TProgressBar() : shown_(isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}
  void Show(long long done, long long total) {
    if (!shown_) return;
    const auto now = Clock::now();
    // Redraws at most every 200 ms, but a call with done reaching total is always drawn so the bar
    // ends full.
    if (done < total && now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    // For example, 30 of 120 variants after 10 s give a rate of 3 per second, a remaining time of
    // 90 / 3 = 30 s shown as 0:30, and 30 * 30 / 120 = 7 filled marks. A total of zero draws a
    // full bar.
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const long long left =
        rate > 0 ? static_cast<long long>(static_cast<double>(total - done) / rate) : 0;
    constexpr int kWidth = 30;
    const int filled = total > 0 ? static_cast<int>(kWidth * done / total) : kWidth;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kWidth - filled), '.');
    std::fprintf(stderr, "\r[%s] %lld/%lld  %.1f %s  %s %lld:%02lld   ", bar.c_str(), done, total,
                 rate, Tr("variantes/s").c_str(), Tr("reste").c_str(), left / 60, left % 60);
    // The newline follows only the final update; End supplies it for a run stopped before then.
    if (done >= total) std::fputc('\n', stderr);
    std::fflush(stderr);
  }
  void End() {
    if (shown_) std::fputc('\n', stderr);
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool shown_;
  Clock::time_point start_;
  Clock::time_point last_{};
};

void Refuse(Workspace& ws, const std::string& utf8) {
  ShowError(ws, Utf8ToCp850(utf8));
}

// The optimum as a data file and its report, as "/I" writes it of that file.
bool WriteOptimum(Workspace& ws, const TShaftModel& optimum, const std::string& path) {
  // The optimum replaces the workspace model. Its results are marked stale, it is written, and
  // then it is read back so the report is made from the file as written and under its name.
  ws.model = optimum;
  ws.model.ResultsValid = false;
  if (!WriteDataFile(ws, path)) return false;
  if (!ReadDataFile(ws, path) || ws.messages.AbortFlag) return false;
  ws.shell.currentFileName = LocalFileName(path);
  return UnattendedJobs().writeReport(ws);
}

}  // namespace

int RunStudyCommand(Workspace& ws, const std::string& studyPath, int threads) {
  TStudy study;
  std::string why;
  if (!ReadStudyFile(studyPath, study, why)) {
    Refuse(ws, why);
    return 1;
  }
  // The base file names the model; a file that cannot be read is named by the reader.
  if (!ReadDataFile(ws, study.basePath) || ws.messages.AbortFlag) {
    Refuse(ws, studyPath + " : base : " + Tr("fichier de base illisible"));
    return 1;
  }
  const TShaftModel base = ws.model;
  const TCalcInputs inputs = CalcInputs(ws);
  TStudyPlan plan;
  if (!PrepareStudy(study, base, inputs, plan, why)) {
    Refuse(ws, studyPath + " : " + why);
    return 1;
  }

  // Outputs go to the current directory under the study file's base name; an empty base name falls
  // back to kShortName.
  std::string bare = LocalBaseName(studyPath);
  if (bare.empty()) bare = kShortName;
  const std::string outputBase = CurrentDirectory() + bare;
  TStudyFiles files(outputBase, PrivateTemporaryDirectory(TemporaryDirectory()));
  std::vector<std::string> targets = files.Targets();
  const std::string optimumPath = outputBase + ".optimum." + kDataExtension;
  if (study.mode == TStudyMode::Sizing) targets.push_back(optimumPath);
  // Every target, including the optimum file of a sizing, is checked against both input files
  // before any output is opened, so a refusal here leaves no file written.
  for (const std::string& target : targets) {
    if (SameFile(target, studyPath) || SameFile(target, study.basePath)) {
      Refuse(ws, Placed(Tr("Erreur : %1 serait remplacé par le résultat !"), {target}));
      return 1;
    }
  }
  if (!files.Open(plan, LocalFileName(studyPath), why)) {
    Refuse(ws, why);
    return 1;
  }

  // hardware_concurrency may report 0, hence the floor of one thread.
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  TInterruptGuard guard;
  TProgressBar bar;
  bool complete = false;
  long long total = plan.variantCount;
  TSizingResult sizing;
  if (study.mode == TStudyMode::Sizing) {
    sizing = RunSizing(plan, base, inputs, files, interrupted);
    complete = !sizing.cancelled;
    // A sizing reports the evaluations it made, not the plan's variant count, as the total written
    // to the files.
    total = sizing.evaluations;
  } else {
    const TStudyRunResult run =
        RunStudyVariants(plan, base, inputs, threads, files, interrupted,
                         [&bar](const TStudyProgress& p) { bar.Show(p.done, p.total); });
    complete = run.complete;
    // The progress bar prints its own last newline only when it reaches the total, so a stopped
    // run ends the line here.
    if (!complete) bar.End();
  }
  // Finish runs before the interruption is reported, so the variants already calculated reach the
  // files.
  if (!files.Finish(complete, total, why)) {
    Refuse(ws, why);
    return 1;
  }
  if (!complete) {
    Refuse(ws,
           studyPath + " : " + Tr("interrompu ; les fichiers tiennent les variantes calculées"));
    return 1;
  }
  if (study.mode != TStudyMode::Sizing) return 0;

  if (!sizing.found) {
    Refuse(ws, studyPath + " : " + Tr("aucune variante calculée sans erreur fatale"));
    return 1;
  }
  std::string values;
  // Pairs each variable path with the value at the same index, e.g. "a = 1, b = 2".
  for (size_t v = 0; v < sizing.values.size(); ++v) {
    values += (v ? ", " : "") + study.variables[v].path + " = " + StudyNumberText(sizing.values[v]);
  }
  if (!sizing.feasible) {
    Refuse(ws, studyPath + " : " +
                   Placed(Tr("pas de variante admissible ; la moins en défaut : variante %1 (%2)"),
                          {std::to_string(sizing.row.index + 1), values}));
    return 1;
  }
  const TShaftModel optimum = VariantModel(plan, base, sizing.values);
  if (!WriteOptimum(ws, optimum, optimumPath)) return 1;
  std::fprintf(
      stdout, "%s\n",
      Placed(Tr("optimum : variante %1 (%2)"), {std::to_string(sizing.row.index + 1), values})
          .c_str());
  return 0;
}

}  // namespace zod9
