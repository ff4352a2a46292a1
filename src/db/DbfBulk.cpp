// The bulk steps of the table engine: search, pack, imports and exports.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <iterator>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "db/TzDbf.h"

namespace zod9 {

namespace {
// Matches the code that DbfErrorText turns into "File sharing violation", so each lock failure
// below carries that message.
constexpr int kSharingViolation = 32;
// Search reads this many bytes of records per pread. For 100-byte records that is 65536 / 100 =
// 655 records per block, and at least one record when a record is longer than the block.
constexpr size_t kSearchBlockBytes = 64 * 1024;

// Upper case of a code page 850 byte: ASCII letters and the accented
// letters whose capital the code page holds.
const std::array<unsigned char, 256>& UpperTable() {
  // Built once, on first use. A byte whose Unicode letter is a–z maps to the ASCII capital. A byte
  // in U+00E0..U+00FE other than U+00F7 maps to the code page byte of the character 32 below it.
  // When UnicodeToCp850 gives '?' for that character, the byte stays itself. Every other byte maps
  // to itself.
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const auto c = static_cast<unsigned char>(b);
      char32_t cp = Cp850ToUnicode(c);
      t[c] = c;
      if (cp >= U'a' && cp <= U'z') {
        t[c] = static_cast<unsigned char>(cp - 32);
      } else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) {
        const unsigned char upper = UnicodeToCp850(cp - 32);
        if (upper != '?') t[c] = upper;
      }
    }
    return t;
  }();
  return table;
}

// Works byte for byte, so the result has the length of the input and offsets into it stay valid.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(UpperTable()[static_cast<unsigned char>(c)]);
  return out;
}

// If the open fails, errno becomes a DOS-style code through OpenFailure. A read error after
// opening throws kDbfDiskRead. The step text, such as "[AppendFromDelimited]", is appended to the
// message.
std::string ReadWholeFile(const std::string& path, const std::string& step) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw OpenFailure(errno, path, step);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw TDbfError{kDbfDiskRead, DbfText("Error reading %1", {path}) + " " + step};
  return bytes;
}

// The fields of one delimited line, "M" fields left out.
std::vector<std::string> SplitDelimited(std::string_view line, size_t count) {
  // Stops after count fields, so extra fields of the line are ignored. A line with fewer fields
  // gives a shorter vector. Allowing pos to equal the line size keeps an empty last field: "a,"
  // gives "a" and "". "1,2" gives two fields, because pos ends at 4, past the size of 3.
  std::vector<std::string> texts;
  size_t pos = 0;
  while (texts.size() < count && pos <= line.size()) {
    if (pos < line.size() && line[pos] == '"') {
      // The closing quote is the one followed by a separator or the line end.
      size_t close = pos + 1;
      while (close < line.size() &&
             !(line[close] == '"' && (close + 1 == line.size() || line[close + 1] == ','))) {
        ++close;
      }
      // A quote inside a field that is not followed by a comma stays in the text: "a"b",1 gives
      // a"b. Without any closing quote, the field runs to the line end.
      texts.emplace_back(line.substr(pos + 1, close - pos - 1));
      // Skips the closing quote and the comma after it.
      pos = close + 2;
    } else {
      size_t comma = line.find(',', pos);
      if (comma == std::string_view::npos) comma = line.size();
      texts.emplace_back(line.substr(pos, comma - pos));
      pos = comma + 1;
    }
  }
  return texts;
}
}  // namespace

// Byte 0 becomes a blank, so the buffer is not marked deleted. Every value is re-read from blank
// text: numbers become 0, flags false, texts blank. Each append below starts from this buffer.
void TTzDbf::BlankBuffer() {
  record_.assign(static_cast<size_t>(recordLength_), ' ');
  for (size_t i = 0; i < fields_.size(); ++i) {
    values_[i] = ReadFieldValue(
        fields_[i], std::string_view(record_).substr(static_cast<size_t>(fields_[i].offset),
                                                     static_cast<size_t>(fields_[i].length)));
  }
  changed_.assign(fields_.size(), false);
  editing_ = false;
}

bool TTzDbf::Search(std::string_view text, bool fromStart) {
  // An empty search text after trimming returns the previous result without moving the record.
  if (!Active()) return false;
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return found_;
  // Post writes a pending edit first, so the pread below sees it on disk.
  Post();
  const std::string wanted = Upper(text);
  const int perBlock =
      std::max<int>(1, static_cast<int>(kSearchBlockBytes / static_cast<size_t>(recordLength_)));
  std::string block;
  // Starts at record 1 or just after the current record. With recNo_ 10, 1000 records and 655 per
  // block, the blocks are 11..665 and 666..1000, where count = min(655, 335).
  for (int first = fromStart ? 1 : recNo_ + 1; first <= recordCount_; first += perBlock) {
    const int count = std::min(perBlock, recordCount_ - first + 1);
    block.assign(static_cast<size_t>(count) * static_cast<size_t>(recordLength_), ' ');
    const ssize_t got = pread(fd_, block.data(), block.size(), RecordOffset(first));
    if (got < 0) Fail(kDbfDiskRead, DbfText("Error reading %1", {DbfFileName}));
    // A short read means the file ends before the record count says it does.
    if (got != static_cast<ssize_t>(block.size()))
      Fail(kDbfUnexpectedEof, DbfText("Error reading %1", {DbfFileName}));
    // The whole block upper-cased at once; the deletion mark "*" stays itself.
    const std::array<unsigned char, 256>& upper = UpperTable();
    // Both sides are upper-cased with the same table, so the comparison ignores case. A match may
    // run across two adjacent fields.
    for (char& c : block) c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
    for (int i = 0; i < count; ++i) {
      const std::string_view record = std::string_view(block).substr(
          static_cast<size_t>(i) * static_cast<size_t>(recordLength_),
          static_cast<size_t>(recordLength_));
      // Deleted records count as found only when HideDeletedRecs is off.
      if (HideDeletedRecs && record[0] == '*') continue;
      // A match lies inside one record, after its deletion mark.
      if (record.substr(1).find(wanted) == std::string_view::npos) continue;
      // Clears indexPos_ before the found record is loaded.
      indexPos_ = -1;
      Load(first + i);
      found_ = true;
      return true;
    }
  }
  // With no match, the current record is left where it was.
  found_ = false;
  return false;
}

void TTzDbf::Pack() {
  if (!Active()) return;
  Post();
  // Other programs must not read or append while records move.
  if (!FLock()) Fail(kSharingViolation, DbfText("Failure to lock %1", {DbfFileName}) + " [Pack]");
  TLockScopeGuard unlock(*this);
  // Taking the larger of the held count and the header count keeps records that were appended
  // since the table was opened.
  recordCount_ = std::max(recordCount_, HeaderRecordCount());
  std::string bytes;
  int kept = 0;
  // Records only move towards the start, so each kept record is still at
  // its old or its new place whatever happens.
  for (int n = 1; n <= recordCount_; ++n) {
    ReadRecordBytes(n, bytes);
    if (bytes[0] == '*') continue;
    ++kept;
    // Each kept record moves down to slot kept. For five records with 2 and 4 deleted: 3 goes to
    // slot 2, 5 goes to slot 3, and the end marker is written at slot 4.
    if (kept != n) WriteAt(RecordOffset(kept), bytes);
  }
  WriteAt(RecordOffset(kept + 1), "\x1A");
  WriteRecordCount(kept);
  recordCount_ = kept;
  // Truncating one byte past the last kept record keeps the 0x1A marker.
  if (ftruncate(fd_, RecordOffset(kept + 1) + 1) != 0) {
    Fail(kDbfDiskWrite, DbfText("Error writing %1", {DbfFileName}) + " [Pack]");
  }
  // Record numbers have changed, so an open index is refilled from every remaining record under
  // its own type and field name, then sorted.
  if (index_.Open()) {
    const char type = index_.Type();
    const std::string name = index_.FieldName();
    index_.Reset(type, name, 0);
    for (int n = 1; n <= recordCount_; ++n) index_.Add(KeyOf(n), n);
    index_.Sort();
  }
  indexPos_ = -1;
  // After the pack the first record is current, or the buffer is blank at record 0 when no record
  // is left.
  if (recordCount_ > 0) {
    First();
  } else {
    recNo_ = 0;
    BlankBuffer();
  }
}

void TTzDbf::AppendFrom(const std::string& path) {
  if (!Active()) return;
  Post();
  TTzDbf source;
  source.DbfFileName = path;
  source.Use();
  // One slot more than there are fields, so from[k] can be indexed by the 1-based field number.
  // from[k] holds the source's number for a field of the same name. A value not above 0 leaves
  // that field blank in each appended record.
  std::vector<int> from(fields_.size() + 1, 0);
  for (int k = 1; k <= FieldCount(); ++k)
    from[static_cast<size_t>(k)] = source.FieldNo(Field(k).name);
  if (!FLock())
    Fail(kSharingViolation, DbfText("Failure to lock %1", {DbfFileName}) + " [AppendFrom]");
  TLockScopeGuard unlock(*this);
  for (int n = 1; n <= source.RecCount(); ++n) {
    source.Go(n);
    // Deleted source records are not appended. Memo fields of the source are skipped, and the
    // stored text of each other matched field is copied.
    if (source.Deleted()) continue;
    BlankBuffer();
    for (int k = 1; k <= FieldCount(); ++k) {
      const int j = from[static_cast<size_t>(k)];
      if (j > 0 && source.Field(j).type != 'M') Replace(k, source.StoredText(j));
    }
    AppendRec();
  }
}

void TTzDbf::AppendFromDelimited(const std::string& path) {
  if (!Active()) return;
  Post();
  std::string text = ReadWholeFile(path, "[AppendFromDelimited]");
  // Everything from the first 0x1A end marker on is dropped. Without a marker, the whole file is
  // kept.
  text = text.substr(0, text.find('\x1A'));
  std::vector<int> targets;
  // Each line's values go in order to the non-memo fields. A line with fewer values leaves the
  // remaining fields blank.
  for (int k = 1; k <= FieldCount(); ++k) {
    if (Field(k).type != 'M') targets.push_back(k);
  }
  if (!FLock())
    Fail(kSharingViolation,
         DbfText("Failure to lock %1", {DbfFileName}) + " [AppendFromDelimited]");
  TLockScopeGuard unlock(*this);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line = std::string_view(text).substr(start, end - start);
    start = end + 1;
    // Takes lines ending in "\r\n" as well as "\n". Empty lines add no record.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::vector<std::string> values = SplitDelimited(line, targets.size());
    BlankBuffer();
    for (size_t i = 0; i < values.size(); ++i) Replace(targets[i], values[i]);
    AppendRec();
  }
}

void TTzDbf::CopyToDelimited(std::string path) {
  if (!Active()) return;
  // ".TXT" is added only when the file name has no extension.
  if (FileNameOf(path).find('.') == std::string::npos) path += ".TXT";
  Post();
  if (!FLock())
    Fail(kSharingViolation, DbfText("Failure to lock %1", {DbfFileName}) + " [CopyToDelimited]");
  TLockScopeGuard unlock(*this);
  // The output walks First/Next, which moves the current record, so it is remembered here and
  // restored with Go before the file is written.
  const int current = recNo_;
  std::string out;
  // The record count test keeps an empty table from writing any line.
  for (First(); recordCount_ > 0 && !Eof(); Next()) {
    std::string line;
    for (int k = 1; k <= FieldCount(); ++k) {
      const TDbfField& f = Field(k);
      if (f.type == 'M') continue;
      std::string stored = StoredText(k);
      if (!line.empty()) line += ',';
      if (f.type == 'C') {
        // For an all-blank text, find_last_not_of gives npos, npos + 1 is 0, and the field is
        // written as "".
        stored.erase(stored.find_last_not_of(' ') + 1);
        line += '"' + stored + '"';
      } else if (f.IsNumber()) {
        // The min covers an all-blank number, which is written as an empty value.
        line += stored.substr(std::min(stored.find_first_not_of(' '), stored.size()));
      } else if (f.type == 'L') {
        // Only the first byte of a flag is written, such as T or F.
        line += stored.substr(0, 1);
      } else {
        line += stored;
      }
    }
    out += line + "\r\n";
  }
  // Lines end in CRLF and the file ends in 0x1A, the marker AppendFromDelimited stops at.
  out += '\x1A';
  if (current > 0) Go(current);
  const TSaveResult saved = WriteFileReplacing(path, [&](std::ostream& stream) {
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(stream);
  });
  if (!saved.ok) Fail(kDbfDiskWrite, DbfText("Error writing %1", {path}) + " [CopyToDelimited]");
}

void TTzDbf::Create(const std::string& path, const std::vector<TDbfField>& fields) {
  auto invalid = [&path](const std::string& why) {
    throw TDbfError{kDbfInvalidParameter, DbfText("%1 in %2", {why, path}) + " [Create]"};
  };
  // Each check throws kDbfInvalidParameter naming the reason and the path. No file is written
  // unless all checks pass.
  if (fields.empty() || fields.size() > 255) invalid(DbfText("Number of fields is out of range"));
  int recordLength = 1;
  for (size_t i = 0; i < fields.size(); ++i) {
    const TDbfField& f = fields[i];
    if (f.name.empty() || f.name.size() > kFieldNameLength ||
        f.name.find('\0') != std::string::npos) {
      invalid(DbfText("Field name \"%1\"", {f.name}));
    }
    for (size_t j = 0; j < i; ++j) {
      // Names are compared upper-cased, so "Name" and "NAME" count as the same field.
      if (UpperCase(fields[j].name) == UpperCase(f.name))
        invalid(DbfText("Field name \"%1\" twice", {f.name}));
    }
    if (NormalisedFieldType(f.type) != f.type || f.type == 'M')
      invalid(DbfText("Field type of %1", {f.name}));
    // D is always 8 bytes and L always 1, whatever length the descriptor gives.
    const int length = f.type == 'D' ? 8 : f.type == 'L' ? 1 : f.length;
    // A number with decimals needs room for one digit and the point: N of length 8 allows up to 6
    // decimals. Other types must have 0 decimals.
    if (length < 1 || length > 254 || f.decimals < 0 ||
        (f.IsNumber() && f.decimals > 0 && f.decimals > length - 2) ||
        (!f.IsNumber() && f.decimals != 0)) {
      invalid(DbfText("Field length of %1", {f.name}));
    }
    recordLength += length;
  }
  // recordLength starts at 1 for the deletion mark.
  if (recordLength > 65535) invalid(DbfText("Record length"));
  // 32 bytes of table header, 32 per field, and one 0x0D terminator. Three fields give 129 bytes.
  const size_t headerLength = 32 + 32 * fields.size() + 1;
  std::string header(headerLength, '\0');
  header[0] = 0x03;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Years since 1900, month 1–12 and day of the month. The record count in bytes 4..7 stays 0.
  header[1] = static_cast<char>(local.tm_year);
  header[2] = static_cast<char>(local.tm_mon + 1);
  header[3] = static_cast<char>(local.tm_mday);
  // Header length and record length are stored low byte first.
  header[8] = static_cast<char>(headerLength & 0xFF);
  header[9] = static_cast<char>(headerLength >> 8);
  header[10] = static_cast<char>(recordLength & 0xFF);
  header[11] = static_cast<char>(recordLength >> 8);
  for (size_t i = 0; i < fields.size(); ++i) {
    const TDbfField& f = fields[i];
    const size_t at = 32 + 32 * i;
    const std::string name = UpperCase(f.name);
    // Names are at most 10 bytes and the header starts zero-filled, so each 11-byte name slot ends
    // in a zero.
    header.replace(at, name.size(), name);
    header[at + 11] = f.type;
    header[at + 16] = static_cast<char>(f.type == 'D' ? 8 : f.type == 'L' ? 1 : f.length);
    header[at + 17] = static_cast<char>(f.decimals);
  }
  header[headerLength - 1] = 0x0D;
  // An empty table ends with the 0x1A marker right after its header.
  header += '\x1A';
  const TSaveResult saved = WriteFileReplacing(path, [&](std::ostream& out) {
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    return static_cast<bool>(out);
  });
  // Create works without an open table, so it throws directly instead of calling Fail.
  if (!saved.ok) throw TDbfError{kDbfDiskWrite, DbfText("Error writing %1", {path}) + " [Create]"};
}

}  // namespace zod9
