/*
 * Builds a dBase table from CSV lines. ParseFieldSpec reads field descriptions such as
 * "PRICE:N:8:2", SplitCsvLine splits a line while honouring quotes, and BuildDbfFromCsv checks
 * every line before it creates and fills the file. Failures are reported as text through the error
 * argument.
 */
#include "db/DbfBuilder.h"

#include <cstdio>

#include "base/Paths.h"
#include "db/TzDbf.h"

namespace zod9 {

bool ParseFieldSpec(const std::string& spec, TDbfField& field, std::string& error) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Splits at every colon, so "PRICE:N:8:2" gives four parts.
  for (size_t colon; (colon = spec.find(':', start)) != std::string::npos; start = colon + 1) {
    parts.push_back(spec.substr(start, colon - start));
  }
  parts.push_back(spec.substr(start));
  // Takes one to three digits, so lengths run up to 999 with no sign, and stoi cannot overflow.
  auto number = [](const std::string& text, int& value) {
    if (text.empty() || text.size() > 3 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    value = std::stoi(text);
    return true;
  };
  field = TDbfField{};
  // The type part must be a single letter. It is upper-cased, so "c" is accepted.
  bool ok = parts.size() >= 2 && parts[1].size() == 1;
  if (ok) {
    field.name = UpperCase(parts[0]);
    field.type = static_cast<char>(UpperCase(parts[1])[0]);
    // The type must be one that NormalisedFieldType leaves unchanged, and memo fields are refused.
    ok = NormalisedFieldType(field.type) == field.type && field.type != 'M';
    if (!ok) {
    } else if (field.type == 'D' || field.type == 'L') {
      // Date and logical fields have fixed lengths of 8 and 1 and take no length part: "BORN:D:8"
      // is refused.
      ok = parts.size() == 2;
      field.length = field.type == 'D' ? 8 : 1;
    } else {
      // Other types need a length and may add decimals, so "NAME:C" is refused.
      ok = parts.size() >= 3 && parts.size() <= 4 && number(parts[2], field.length) &&
           (parts.size() == 3 || number(parts[3], field.decimals));
    }
  }
  if (!ok) error = "invalid field \"" + spec + "\" (NAME:TYPE:LENGTH[:DECIMALS])";
  return ok;
}

std::vector<std::string> SplitCsvLine(const std::string& line, char separator) {
  // Starts with one empty field, so an empty line gives one value and "a;" gives two. Inside
  // quotes, a doubled quote stands for one quote and a separator is kept. A quote anywhere else
  // only switches quoting, so a"b"c gives abc.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

bool BuildDbfFromCsv(const std::vector<std::string>& lines, const std::vector<TDbfField>& fields,
                     const std::string& dbfPath, std::string& error, char separator) {
  // Check every value first, so that a bad line leaves no table behind.
  std::vector<std::vector<std::string>> rows;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    // The carriage return of CRLF lines is removed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> values = SplitCsvLine(line, separator);
    // Blank lines are skipped, but line numbers in messages still count them.
    const std::string where = "line " + std::to_string(i + 1);
    if (values.size() != fields.size()) {
      error = where + ": " + std::to_string(values.size()) + " fields, " +
              std::to_string(fields.size()) + " expected";
      return false;
    }
    for (size_t k = 0; k < fields.size(); ++k) {
      const TDbfField& f = fields[k];
      const std::string text = TrimBlanks(values[k]);
      bool fits = true;
      if (f.IsNumber()) {
        fits = DbfNumberFits(ValueFromText(f, text).number, f.length, f.decimals);
      } else if (f.type == 'C') {
        // Character length is checked on the untrimmed value. The other checks use the trimmed
        // text, and an empty date is allowed.
        fits = values[k].size() <= static_cast<size_t>(f.length);
      } else if (f.type == 'D') {
        fits = text.empty() || DateDigits(text)[0] != ' ';
      }
      if (!fits) {
        error = where + ": \"" + values[k] + "\" does not fit field " + f.name;
        return false;
      }
    }
    rows.push_back(std::move(values));
  }
  try {
    TTzDbf::Create(dbfPath, fields);
    TTzDbf table;
    table.DbfFileName = dbfPath;
    table.Use();
    // Rows are written only after all of them passed the checks. Blank values are skipped, so they
    // keep the blank contents of AppendBlank.
    for (const auto& values : rows) {
      table.AppendBlank();
      for (size_t k = 0; k < fields.size(); ++k) {
        // Field numbers for Replace start at 1.
        if (!TrimBlanks(values[k]).empty()) table.Replace(static_cast<int>(k) + 1, values[k]);
      }
      table.Post();
    }
    table.Close();
  } catch (const TDbfError& e) {
    error = DbfErrorText(e.code) + ": " + e.detail;
    // The partly written file is removed, so a failed build leaves no table behind.
    std::remove(dbfPath.c_str());
    return false;
  }
  return true;
}

}  // namespace zod9
