#pragma once
// The study file: a JSON document (data/zod9-study.schema.json) that names
// a base data file, the model values to vary and how, the results to
// collect and, for a sizing, what to minimise under which bounds.

#include <cstdint>
#include <string>
#include <vector>

namespace zod9 {

inline constexpr const char* kStudySchemaFile = "zod9-study.schema.json";
// More variants than this are refused: the files would outgrow any use.
inline constexpr long long kMaxStudyVariants = 1000000;

enum class TStudyMode { Grid, Random, Sizing };

struct TStudyVariable {
  enum class TSource { List, Range, Uniform, Normal };
  std::string path;                 // into the model, as the result file names it
  std::vector<std::string> linked;  // paths that take the same value
  TSource source = TSource::List;
  // The values of a list, or of a range from .. to in steps equal steps;
  // a sizing varies within the range's from .. to.
  std::vector<double> values;
  double from = 0;
  double to = 0;
  double mean = 0;  // normal
  double sd = 0;
  bool hasStart = false;  // sizing: where the optimiser starts (else the model's value)
  double start = 0;
};

struct TStudyConstraint {
  std::string output;
  bool atLeast = true;  // output >= bound, else output <= bound
  double bound = 0;
};

struct TStudy {
  std::string baseFile;  // as the file names it, and resolved beside the study file
  std::string basePath;
  TStudyMode mode = TStudyMode::Grid;
  long long samples = 0;  // random
  std::uint64_t seed = 1;
  std::vector<TStudyVariable> variables;
  std::vector<std::string> outputs;  // paths into the result file's document
  std::string objective;             // sizing
  bool maximise = false;
  std::vector<TStudyConstraint> constraints;
  int maxEvaluations = 500;
};

// Reads and checks the study file at path (the paths it names are checked
// against the model later). False with a message naming the item (UTF-8).
bool ReadStudyFile(const std::string& path, TStudy& study, std::string& why);
// The same from the file's text; dir is where a relative base file lies.
bool ParseStudy(const std::string& text, const std::string& dir, TStudy& study, std::string& why);

// The number of variants of a grid or a random study (a sizing has as many
// as the optimiser takes, at most maxEvaluations).
long long VariantCount(const TStudy& study);

}  // namespace zod9
