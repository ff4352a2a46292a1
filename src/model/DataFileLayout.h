#pragma once
// The line layout of the shaft data file, written once and walked by both
// the writer and the reader: each call names the kind of line and the
// field it carries, so the two cannot drift apart.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/ShaftModel.h"

namespace zod9 {

struct TDocumentation;
struct TSettings;

class TDataFileFields {
 public:
  virtual ~TDataFileFields() = default;
  virtual bool Reading() const = 0;
  // A block heading such as "Shaft"; the reader checks it to stay in step.
  virtual void Marker(std::string_view text) = 0;
  // A fixed line that is written and skipped when read (rules, free header lines).
  virtual void Filler(std::string_view text) = 0;
  // A text of at most limit characters (0 = no limit), without line breaks.
  virtual void Text(std::string& text, size_t limit) = 0;
  virtual void Integer(std::int32_t& value) = 0;
  virtual void Code16(Code& value) = 0;
  // The number of entries of a list that follows, 0..capacity.
  virtual void Count(int& count, int capacity) = 0;
  virtual void Boolean(bool& value) = 0;
  virtual void Number(Real& value) = 0;
  // True when the reader has consumed every line; older files end early.
  virtual bool AtEnd() const = 0;
  // A line the reader took apart does not hold what it must; stops reading.
  [[noreturn]] virtual void Refuse(const std::string& reason) = 0;
};

// Lines of the file header and the rules between blocks.
inline constexpr int kHeaderRuleLength = 65;
inline constexpr const char* kChangeHeading = "MODIFICATIONS";
inline constexpr const char* kDocumentsHeading = "documentes";

void VisitDataFile(TDataFileFields& fields, TShaftModel& model, TDocumentation& doc,
                   const TSettings& settings);

}  // namespace zod9
