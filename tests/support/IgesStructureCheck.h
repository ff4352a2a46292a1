#pragma once
// An independent check of the fixed form of an IGES file: 80-column lines,
// sections in order with their sequence numbers, the terminate line's
// counts, directory entries whose parameter lines and pointers resolve,
// Hollerith strings of the stated length and parameters in columns 1..64.
// It also hands back what it parsed, for tests that look at the content.

#include <string>
#include <vector>

namespace zod9::test {

struct TIgesParsedEntity {
  int de = 0;  // sequence number of the first directory line
  int type = 0;
  int form = 0;
  int lineFont = 0;
  int level = 0;
  int colour = 0;
  int matrix = 0;
  std::string status;
  std::string label;
  std::vector<std::string> params;  // strings without their length and "H"
  std::vector<bool> isString;
};

struct TIgesParsedFile {
  std::vector<std::string> problems;  // empty when the file is sound
  std::vector<std::string> start;
  std::vector<std::string> global;  // the global parameters, strings without "nH"
  std::vector<TIgesParsedEntity> entities;
  const TIgesParsedEntity* ByPointer(int de) const;
  bool Sound() const { return problems.empty(); }
  std::string Report() const;
};

TIgesParsedFile CheckIgesStructure(const std::string& content);

}  // namespace zod9::test
