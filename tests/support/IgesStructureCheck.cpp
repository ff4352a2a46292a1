/*
 * Checks the fixed layout of an IGES file's text and returns what it parsed along with a list of
 * problems. CheckIgesStructure splits the text into CR LF lines and files each 80-column line
 * under the S, G, D, P or T section named in column 73. It then checks the terminate counts,
 * tokenises the global stream and pairs directory lines into entities, whose parameter lines it
 * gathers and tokenises. Last, it resolves matrix, member and definition pointers through
 * ByPointer. The anonymous helpers parse fixed-width integers (Field) and free-format values and
 * streams (IsInteger, IsReal, Tokenise).
 */
#include "support/IgesStructureCheck.h"

#include <cctype>
#include <map>
#include <set>

namespace zod9::test {

namespace {

bool AllDigits(const std::string& text) {
  // Empty text counts as not digits, so a bare sign or a blank sequence number fails the callers'
  // checks.
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // A field of blanks only trims to empty; only spaces are stripped, not tabs.
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// An integer field of a directory line; blank counts as 0. False when it
// is not an integer.
bool Field(const std::string& text, int& value) {
  std::string t = Trim(text);
  value = 0;
  if (t.empty()) return true;
  bool negative = false;
  if (t.front() == '-' || t.front() == '+') {
    negative = t.front() == '-';
    t.erase(0, 1);
  }
  // Nine digits always fit an int, so stoi cannot throw; "+" alone leaves t empty and is rejected
  // here.
  if (!AllDigits(t) || t.size() > 9) return false;
  value = std::stoi(t) * (negative ? -1 : 1);
  return true;
}

bool IsReal(const std::string& t) {
  // sign, digits with one point, optional exponent E or D.
  size_t i = 0;
  // Accepts "1.5", ".5", "5." and "1.5D3", but not "1E5", because a point is required.
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  bool digits = false;
  bool point = false;
  while (i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.')) {
    if (t[i] == '.') {
      if (point) return false;
      point = true;
    } else {
      digits = true;
    }
    ++i;
  }
  // A lone "." or "-." has no digit and is not a number.
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'D')) {
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    // An exponent letter must be followed by digits: "1.E" and "1.E+" fail here, and "1.Ex" fails
    // at the final check.
    if (i == t.size()) return false;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  }
  return i == t.size() && point;
}

bool IsInteger(const std::string& t) {
  if (t.empty()) return false;
  // "-" alone leaves an empty remainder, which AllDigits rejects.
  const size_t from = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  return AllDigits(t.substr(from));
}

// Splits a parameter stream into values; strings are taken by their
// stated length. False with a reason when the stream is malformed.
bool Tokenise(const std::string& stream, std::vector<std::string>& values,
              std::vector<bool>& strings, std::string& reason) {
  // The stream is assumed to use "," between values and ";" at the end; each value gets a matching
  // entry in strings.
  size_t i = 0;
  while (true) {
    // Blanks around values are allowed only outside strings.
    while (i < stream.size() && stream[i] == ' ') ++i;
    const size_t begin = i;
    while (i < stream.size() && std::isdigit(static_cast<unsigned char>(stream[i]))) ++i;
    // Digits followed by H start a string: "3Habc," yields "abc", and i then points at the comma.
    if (i > begin && i < stream.size() && stream[i] == 'H') {
      // Seven digits at most keep the stated length far below overflow in the bound check below.
      if (i - begin > 7) {
        reason = "string length of " + std::to_string(i - begin) + " digits";
        return false;
      }
      const size_t length = std::stoul(stream.substr(begin, i - begin));
      // "5Habc;" claims 5 characters where only 4 remain, so it is reported.
      if (i + 1 + length > stream.size()) {
        reason = "string runs past the record";
        return false;
      }
      values.push_back(stream.substr(i + 1, length));
      strings.push_back(true);
      i += 1 + length;
    } else {
      // Not a string, so scanning restarts at begin: "12," yields the value "12".
      i = begin;
      while (i < stream.size() && stream[i] != ',' && stream[i] != ';') ++i;
      const std::string value = Trim(stream.substr(begin, i - begin));
      // "1 2" trims to a value with an inner blank, which is reported instead of being read as two
      // values.
      if (value.find(' ') != std::string::npos) {
        reason = "blank inside the value \"" + value + "\"";
        return false;
      }
      // Empty values are kept as empty strings, so "1,,2;" yields three values.
      if (!value.empty() && !IsInteger(value) && !IsReal(value)) {
        reason = "value \"" + value + "\" is neither a number nor a string";
        return false;
      }
      values.push_back(value);
      strings.push_back(false);
    }
    while (i < stream.size() && stream[i] == ' ') ++i;
    // An empty stream also ends here, after one empty value has been pushed.
    if (i >= stream.size()) {
      reason = "record without \";\"";
      return false;
    }
    if (stream[i] == ';') {
      // The streams carry the blank padding of their columns, so only blanks may follow ";".
      if (Trim(stream.substr(i + 1)).size() != 0) {
        reason = "text after the record delimiter";
        return false;
      }
      return true;
    }
    if (stream[i] != ',') {
      reason = "no delimiter after a value";
      return false;
    }
    ++i;
  }
}

}  // namespace

const TIgesParsedEntity* TIgesParsedFile::ByPointer(int de) const {
  // An entity's pointer is the odd sequence number of its first directory line; de 5 maps to index
  // 2, the third entity. Even or non-positive pointers resolve to null.
  if (de < 1 || de % 2 == 0) return nullptr;
  const size_t index = static_cast<size_t>(de - 1) / 2;
  return index < entities.size() ? &entities[index] : nullptr;
}

std::string TIgesParsedFile::Report() const {
  std::string text;
  for (const std::string& p : problems) text += p + "\n";
  return text;
}

TIgesParsedFile CheckIgesStructure(const std::string& content) {
  TIgesParsedFile file;
  auto problem = [&file](const std::string& text) {
    // At most 50 problems are kept, so a badly broken file still gives a short report.
    if (file.problems.size() < 50) file.problems.push_back(text);
  };

  // Lines, each 80 characters, ended by CR LF.
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < content.size()) {
    const size_t end = content.find('\n', at);
    if (end == std::string::npos) {
      problem("last line without a line end");
      lines.push_back(content.substr(at));
      break;
    }
    std::string line = content.substr(at, end - at);
    // A line without CR is kept unchanged, so it later fails the 80-character check as well.
    if (line.empty() || line.back() != '\r') {
      problem("line " + std::to_string(lines.size() + 1) + " does not end with CR LF");
    } else {
      line.pop_back();
    }
    lines.push_back(line);
    at = end + 1;
  }

  // The position in order ranks the sections; section holds the highest rank seen, so a line of an
  // earlier section is reported but still filed under its letter.
  const std::string order = "SGDPT";
  std::map<char, std::vector<std::string>> sections;
  size_t section = 0;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const std::string where = "line " + std::to_string(n + 1);
    // Lines of the wrong length are not filed, so the next line of that section also gets a
    // sequence-number problem.
    if (line.size() != 80) {
      problem(where + " has " + std::to_string(line.size()) + " characters");
      continue;
    }
    const char letter = line[72];
    const size_t position = order.find(letter);
    if (position == std::string::npos) {
      problem(where + ": no section letter in column 73");
      continue;
    }
    if (position < section) problem(where + ": section " + letter + " out of order");
    section = std::max(section, position);
    auto& list = sections[letter];
    const std::string number = line.substr(73);
    // Columns 74..80 must be digits numbering each section from 1; "   1" with blanks fails
    // AllDigits.
    if (!AllDigits(number) || std::stoul(number) != list.size() + 1) {
      problem(where + ": sequence number " + number + " in section " + letter);
    }
    list.push_back(line);
  }
  for (char letter : order) {
    // D and P may be empty, for a file without entities; S, G and T must be present.
    if (sections[letter].empty() && letter != 'D' && letter != 'P') {
      problem(std::string("no ") + letter + " section");
    }
  }

  // Terminate section: the counts of the other sections.
  if (sections['T'].size() == 1) {
    const std::string& t = sections['T'][0];
    for (size_t i = 0; i < 4; ++i) {
      const char letter = order[i];
      const std::string field = t.substr(i * 8, 8);
      // Each of the first four 8-column fields is the letter and a zero-padded count: three G
      // lines give "G0000003".
      const std::string expected = std::string(1, letter) + [&] {
        std::string d = std::to_string(sections[letter].size());
        return std::string(7 - std::min<size_t>(7, d.size()), '0') + d;
      }();
      if (field != expected) problem("terminate line has " + field + ", expected " + expected);
    }
    if (Trim(t.substr(32, 40)).size() != 0) problem("terminate line has text after the counts");
  } else {
    problem("terminate section has " + std::to_string(sections['T'].size()) + " lines");
  }

  for (const std::string& s : sections['S']) file.start.push_back(s.substr(0, 72));

  // Global section: one parameter stream over columns 1..72.
  {
    std::string stream;
    // Global lines join over columns 1..72, so a string may continue onto the next line.
    for (const std::string& g : sections['G']) stream += g.substr(0, 72);
    std::vector<bool> strings;
    std::string reason;
    if (!Tokenise(stream, file.global, strings, reason)) problem("global section: " + reason);
    if (file.global.size() < 23) problem("global section has too few parameters");
  }

  // Directory entries in pairs, parameter lines in the ranges they name.
  const auto& d = sections['D'];
  const auto& p = sections['P'];
  if (d.size() % 2 != 0) problem("odd number of directory lines");
  // Indexed by P sequence number, with slot 0 unused; each slot holds the de that claimed the
  // line, or 0.
  std::vector<int> owner(p.size() + 1, 0);
  // Directory lines are taken in pairs; an odd last line is reported above and skipped.
  for (size_t k = 0; k + 1 < d.size(); k += 2) {
    const std::string& d1 = d[k];
    const std::string& d2 = d[k + 1];
    TIgesParsedEntity e;
    e.de = static_cast<int>(k + 1);
    const std::string where = "entity " + std::to_string(e.de);
    int type2 = 0;
    int start = 0;
    int count = 0;
    int structure = 0;
    int weight = 0;
    // The && chain stops at the first unreadable field, so later fields keep their defaults. Field
    // 6 of the first line is not read.
    bool ok = Field(d1.substr(0, 8), e.type) && Field(d1.substr(8, 8), start) &&
              Field(d1.substr(16, 8), structure) && Field(d1.substr(24, 8), e.lineFont) &&
              Field(d1.substr(32, 8), e.level) && Field(d1.substr(48, 8), e.matrix) &&
              Field(d2.substr(0, 8), type2) && Field(d2.substr(8, 8), weight) &&
              Field(d2.substr(16, 8), e.colour) && Field(d2.substr(24, 8), count) &&
              Field(d2.substr(32, 8), e.form);
    e.status = d1.substr(64, 8);
    e.label = Trim(d2.substr(56, 8));
    if (!ok) problem(where + ": a directory field is not an integer");
    if (e.type != type2) problem(where + ": the two directory lines name different types");
    if (structure > 0) problem(where + ": structure field points to an entity");
    if (!AllDigits(e.status)) problem(where + ": status " + e.status);
    // Only colour numbers 0..8 are accepted; negative ones are reported too.
    if (e.colour < 0 || e.colour > 8)
      problem(where + ": colour number " + std::to_string(e.colour));
    if (start < 1 || count < 1 || static_cast<size_t>(start + count - 1) > p.size()) {
      problem(where + ": parameter lines " + std::to_string(start) + " + " + std::to_string(count) +
              " outside the P section");
      // The entity is still stored, without parameters, so entities[(de-1)/2] keeps matching
      // ByPointer.
      file.entities.push_back(e);
      continue;
    }
    std::string stream;
    for (int n = start; n < start + count; ++n) {
      const std::string& line = p[static_cast<size_t>(n - 1)];
      if (owner[static_cast<size_t>(n)] != 0) problem(where + ": P line shared");
      owner[static_cast<size_t>(n)] = e.de;
      // Parameter text fills columns 1..64; column 65 must be blank and columns 66..72 must hold
      // the entity's de.
      if (line[64] != ' ') problem(where + ": parameter text in column 65");
      int back = 0;
      if (!Field(line.substr(65, 7), back) || back != e.de) {
        problem(where + ": P line " + std::to_string(n) + " points back to " + line.substr(65, 7));
      }
      stream += line.substr(0, 64);
    }
    std::string reason;
    if (!Tokenise(stream, e.params, e.isString, reason)) problem(where + ": " + reason);
    // The comparison is textual: "110" matches type 110, but "0110" or "+110" do not.
    if (e.params.empty() || e.params[0] != std::to_string(e.type)) {
      problem(where + ": parameters do not start with the entity type");
    }
    file.entities.push_back(e);
  }
  for (size_t n = 1; n < owner.size(); ++n) {
    if (owner[n] == 0) problem("P line " + std::to_string(n) + " belongs to no entity");
  }

  // Pointers: matrices, subfigure members and instances.
  auto pointerTo = [&](const std::string& text, const std::string& where, int wantedType) {
    int de = 0;
    if (!Field(text, de) || !file.ByPointer(de)) {
      problem(where + ": pointer " + text + " resolves to no entity");
      return;
    }
    if (wantedType != 0 && file.ByPointer(de)->type != wantedType) {
      problem(where + ": pointer " + text + " is not of type " + std::to_string(wantedType));
    }
  };
  for (const TIgesParsedEntity& e : file.entities) {
    const std::string where = "entity " + std::to_string(e.de);
    if (e.matrix != 0) pointerTo(std::to_string(e.matrix), where + " matrix", 124);
    // For type 308, params[3] is the member count and exactly that many pointers follow: 2 members
    // make 6 values. An unreadable count counts as 0.
    if (e.type == 308 && e.params.size() >= 4) {
      int n = 0;
      Field(e.params[3], n);
      if (static_cast<size_t>(n) + 4 != e.params.size()) problem(where + ": member count");
      for (size_t i = 4; i < e.params.size(); ++i) pointerTo(e.params[i], where + " member", 0);
    }
    // For type 408, the second value must point to a type 308 entity.
    if (e.type == 408 && e.params.size() >= 2) pointerTo(e.params[1], where + " definition", 308);
  }
  return file;
}

}  // namespace zod9::test
