#pragma once
// The unattended "/STUDY" mode: the variants of a study file calculated
// in this process on several threads, written as STUDY.csv, STUDY.xlsx and
// STUDY.results.json into the current directory; a sizing also writes its
// optimum as STUDY.optimum.ax9 with its report.

#include <string>

namespace zod9 {

struct Workspace;

// threads 0: as many as the machine has cores. The exit code: 0 when
// every file was written, 1 for a study refused before anything was
// written, a file that could not be written, an interrupted run, or a
// sizing without a feasible variant.
int RunStudyCommand(Workspace& ws, const std::string& studyPath, int threads);

}  // namespace zod9
