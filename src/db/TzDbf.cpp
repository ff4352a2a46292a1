/*
 * Reads and writes one dBASE table through a raw file descriptor with pread and pwrite, and throws
 * TDbfError for every engine error. Use opens the file read-write, or read-only when that is
 * refused, checks the header and field descriptors, and loads the first visible record into the
 * buffer (record_, values_, changed_). Edits stay in the buffer until Post writes them, and every
 * move and every other write calls Post first. Moves walk record numbers, or the in-memory index
 * when one is open, skipping marked records when HideDeletedRecs is set. An append writes the
 * record before the count, under the locks taken by ALock or FLock.
 */
#include "db/TzDbf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <ctime>
#include <fstream>
#include <iterator>
#include <thread>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"

namespace zod9 {

std::string DbfText(std::string_view english, std::initializer_list<std::string> values) {
  // The pattern goes into code page 850 before the values, which are in it already.
  return Placed(OemTr(english), std::vector<std::string>(values));
}

namespace {
constexpr const char* kOpenStep = "[Use/OpenDbf]";
constexpr int kDbase2HeaderLength = 521;
constexpr int kDbase2MaxFields = 32;
constexpr int kDbase2MaxRecords = 65535;
constexpr int64_t kAppendLockByte = 0x7FFFFFFE;
constexpr int kLockAttempts = 5;

// Reads a little-endian unsigned value of 1 to 4 bytes, highest byte first: the bytes 0x10 0x02 at
// `at` give 0x0210, that is 528.
uint32_t Get(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// Writes the value low byte first, the inverse of Get: 300 in two bytes becomes 0x2C then 0x01.
void Put(std::string& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The first header bytes accepted at open; any other byte is refused as "not a dBASE database".
bool Accepted(int version) {
  switch (version) {
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x83:
    case 0x8B:
    case 0x8C:
    case 0xF5:
      return true;
    default:
      return false;
  }
}

// A name stops at its first NUL byte; with no NUL the whole slice is kept, because find then gives
// npos.
std::string UpperName(std::string_view bytes) {
  return UpperCase(bytes.substr(0, bytes.find('\0')));
}

struct TToday {
  int year, month, day;
};

// The local date with the full year and a 1-based month, stamped into the header by
// WriteRecordCount.
TToday Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

// Closes through Abandon, not Close, so a buffer edit that was never posted is not written.
TTzDbf::~TTzDbf() {
  Abandon();
}

// Const, so the const readers can report through it too; it never returns.
void TTzDbf::Fail(int code, const std::string& detail) const {
  throw TDbfError{code, detail};
}

// Opens the table; a reopen first drops the previous state. Any failure while reading the header
// leaves the object closed, and the error is rethrown to the caller.
void TTzDbf::Use() {
  Abandon();
  // Never blocks on a FIFO; anything but a regular file is refused below.
  int fd = open(DbfFileName.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  // True only when the read-write open succeeded; a read-only fallback keeps it false, so WriteAt
  // refuses later writes.
  writable_ = fd >= 0;
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    fd = open(DbfFileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  }
  if (fd < 0) throw OpenFailure(errno, DbfFileName, kOpenStep);
  struct stat st {};
  // A directory, device or pipe is reported as EISDIR, whatever it is.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    throw OpenFailure(EISDIR, DbfFileName, kOpenStep);
  }
  fd_ = fd;
  try {
    ReadHeader();
    CheckMemoFile();
    values_.assign(fields_.size(), TDbfValue{});
    changed_.assign(fields_.size(), false);
    // The buffer starts blank and its values are parsed from blanks. An empty table keeps this
    // buffer with no record number, ready for an append.
    record_.assign(static_cast<size_t>(recordLength_), ' ');
    for (size_t i = 0; i < fields_.size(); ++i) {
      values_[i] =
          ReadFieldValue(fields_[i], record_.substr(static_cast<size_t>(fields_[i].offset),
                                                    static_cast<size_t>(fields_[i].length)));
    }
    if (recordCount_ > 0) First();
  } catch (...) {
    Abandon();
    throw;
  }
}

// Reads the record count, header length and record length, then checks them against the field
// descriptors and the file size. Anything inconsistent is refused as not dBASE.
void TTzDbf::ReadHeader() {
  struct stat st {};
  fstat(fd_, &st);
  const int64_t fileSize = st.st_size;
  auto refuse = [this](const std::string& reason) {
    Fail(kDbfNotDbase,
         DbfText("%1 is not a dBASE database. %2", {DbfFileName, reason}) + " " + kOpenStep);
  };
  if (fileSize < 32) refuse(DbfText("Prolog is less than 32 bytes"));
  std::string prolog(32, '\0');
  if (pread(fd_, prolog.data(), 32, 0) != 32)
    Fail(kDbfUnexpectedEof, DbfText("Error reading %1", {DbfFileName}) + " " + kOpenStep);
  version_ = static_cast<unsigned char>(prolog[0]);
  if (!Accepted(version_)) refuse(DbfText("Invalid version byte"));
  int64_t count = 0;
  // The 0x02 layout keeps a 2-byte count at byte 1, the record length at byte 6, and has a fixed
  // 521-byte header.
  if (version_ == 0x02) {
    if (fileSize < kDbase2HeaderLength) refuse(DbfText("Header is less than 521 bytes"));
    count = Get(prolog, 1, 2);
    recordLength_ = static_cast<int>(Get(prolog, 6, 2));
    headerLength_ = kDbase2HeaderLength;
  } else {
    count = Get(prolog, 4, 4);
    headerLength_ = static_cast<int>(Get(prolog, 8, 2));
    recordLength_ = static_cast<int>(Get(prolog, 10, 2));
  }
  ReadFields(fileSize);
  // Offset 1 leaves byte 0 of each record for the deletion mark. Fields of widths 10 and 5 sit at
  // offsets 1 and 11, so the record must be exactly 16 bytes.
  int offset = 1;
  for (TDbfField& f : fields_) {
    // A field of no width holds nothing and shifts nothing: a damaged descriptor.
    if (f.length == 0) refuse(DbfText("Field %1 has a length of 0", {f.name}));
    f.offset = offset;
    offset += f.length;
  }
  if (recordLength_ < offset) refuse(DbfText("Record length does not hold the fields"));
  // The record is the deletion mark and the fields, nothing else.
  if (recordLength_ > offset) refuse(DbfText("Record length does not match the fields"));
  if (headerLength_ > fileSize) refuse(DbfText("Header is beyond the end of the file"));
  // Only whole records after the header count. Every field has a width of at least 1 and there is
  // at least one field, so recordLength_ is at least 2 here and the division is defined. Example:
  // a 1000-byte file with a 97-byte header and 16-byte records stores 56 records. A count of 56 or
  // 55 is accepted, 57 and 54 are refused.
  const int64_t stored = (fileSize - headerLength_) / recordLength_;
  if (count > stored || count > INT_MAX)
    refuse(DbfText("Record count is beyond the end of the file"));
  // One record more than counted is an append that stopped before its count
  // was written (the record goes first); more is a count that was damaged.
  if (count + 1 < stored) refuse(DbfText("Record count is short of the records in the file"));
  recordCount_ = static_cast<int>(count);
}

// The descriptor layout depends on the version. By default, 32-byte descriptors start at byte 32
// with 11-byte names. For 0x04 and 0x8C, 48-byte descriptors start at 68 with 32-byte names. For
// 0x02 there are at most 32 descriptors of 16 bytes from byte 8. Example: a 97-byte header holds
// at most (97-32)/32 = 2 default descriptors.
void TTzDbf::ReadFields(int64_t fileSize) {
  auto refuse = [this](const std::string& reason) {
    Fail(kDbfNotDbase,
         DbfText("%1 is not a dBASE database. %2", {DbfFileName, reason}) + " " + kOpenStep);
  };
  int start = 32;
  int size = 32;
  int nameBytes = 11;
  int typeAt = 11, lengthAt = 16, decimalsAt = 17;
  int count = 0;
  if (version_ == 0x02) {
    start = 8, size = 16, typeAt = 11, lengthAt = 12, decimalsAt = 15;
    count = kDbase2MaxFields;
  } else if (version_ == 0x04 || version_ == 0x8C) {
    start = 68, size = 48, nameBytes = 32, typeAt = 32, lengthAt = 33, decimalsAt = 34;
    count = headerLength_ >= start ? (headerLength_ - start) / size : 0;
  } else {
    count = headerLength_ >= start ? (headerLength_ - start) / size : 0;
  }
  if (count < 1 || count > 255) refuse(DbfText("Number of fields is out of range"));
  // The read is clipped to the file. A descriptor starting exactly at the end of what was read
  // ends the list; one running past it is refused.
  const int64_t needed = std::min<int64_t>(start + static_cast<int64_t>(count) * size, fileSize);
  std::string header(static_cast<size_t>(needed), '\0');
  if (pread(fd_, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size())) {
    Fail(kDbfUnexpectedEof, DbfText("Error reading %1", {DbfFileName}) + " " + kOpenStep);
  }
  fields_.clear();
  for (int i = 0; i < count; ++i) {
    const size_t at = static_cast<size_t>(start + i * size);
    // 0x0D ends the descriptor list before the count the header length allows.
    if (at >= header.size() || header[at] == 0x0D) break;
    if (at + static_cast<size_t>(size) > header.size())
      refuse(DbfText("Header is beyond the end of the file"));
    TDbfField f;
    f.name = UpperName(std::string_view(header).substr(at, static_cast<size_t>(nameBytes)));
    const char letter = header[at + static_cast<size_t>(typeAt)];
    // Field letters are normalised, and an unknown letter gives 0 and stops the open.
    f.type = NormalisedFieldType(letter);
    if (f.type == 0) {
      Fail(kDbfInvalidFieldType, DbfText("Field: %1 [%2] in %3 is not a valid field type",
                                         {f.name, std::string(1, letter), DbfFileName}));
    }
    f.length = static_cast<unsigned char>(header[at + static_cast<size_t>(lengthAt)]);
    f.decimals = static_cast<unsigned char>(header[at + static_cast<size_t>(decimalsAt)]);
    fields_.push_back(f);
  }
  // The first descriptor was the terminator.
  if (fields_.empty())
    Fail(kDbfCorruptIndex, DbfText("%1 has no field descriptor", {DbfFileName}) + " " + kOpenStep);
}

// A version byte with its high bit set needs a memo file beside the table: FPT for 0xF5, DBT
// otherwise, with the extension in upper or lower case. Only its existence is checked, and the
// missing name is reported in upper case.
void TTzDbf::CheckMemoFile() {
  if ((version_ & 0x80) == 0) return;
  const std::string ext = version_ == 0xF5 ? "FPT" : "DBT";
  const std::string base = DirectoryOf(DbfFileName) + BaseNameOf(DbfFileName);
  for (const std::string& e : {ext, LowerCase(ext)}) {
    if (FileExists(base + "." + e)) return;
  }
  throw OpenFailure(ENOENT, base + "." + ext, kOpenStep);
}

// Writes the pending edit before releasing, unlike Abandon.
void TTzDbf::Close() {
  if (!Active()) return;
  Post();
  Abandon();
}

// Resets every member to the closed state, with no record, no flags and no index, whether or not a
// file was open.
void TTzDbf::Abandon() {
  if (fd_ >= 0) close(fd_);  // also drops our locks
  fd_ = -1;
  writable_ = false;
  fields_.clear();
  values_.clear();
  changed_.clear();
  record_.clear();
  recordCount_ = recNo_ = 0;
  editing_ = found_ = eof_ = bof_ = false;
  index_.Close();
  indexPos_ = -1;
}

// Returns the 1-based field number, or 0 when absent. Both names are cut to kFieldNameLength and
// trimmed, and only the wanted name is upper-cased, since stored names were upper-cased at open:
// "name " finds NAME.
int TTzDbf::FieldNo(std::string_view name) const {
  const std::string wanted = UpperCase(TrimBlanks(name.substr(0, kFieldNameLength)));
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (TrimBlanks(std::string_view(fields_[i].name).substr(0, kFieldNameLength)) == wanted) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// Example: with a 97-byte header and 16-byte records, record 3 starts at 97 + 2*16 = 129.
int64_t TTzDbf::RecordOffset(int n) const {
  return headerLength_ + static_cast<int64_t>(n - 1) * recordLength_;
}

// Record numbers are checked against the count this object knows, not the count on disk now. An
// I/O error and a short read are reported with different codes.
void TTzDbf::ReadRecordBytes(int n, std::string& bytes) const {
  if (n < 1 || n > recordCount_)
    Fail(kDbfBeyondRange, DbfText("Invalid record number = %1", {std::to_string(n)}));
  bytes.assign(static_cast<size_t>(recordLength_), ' ');
  const ssize_t got = pread(fd_, bytes.data(), bytes.size(), RecordOffset(n));
  if (got < 0) Fail(kDbfDiskRead, DbfText("Error reading %1", {DbfFileName}));
  if (got != static_cast<ssize_t>(bytes.size()))
    Fail(kDbfUnexpectedEof, DbfText("Error reading %1", {DbfFileName}));
}

// Replaces the buffer with record n from disk and clears every change flag, without posting, so
// callers post first. A known index position is kept when it already holds n; otherwise n is
// looked up.
void TTzDbf::Load(int n) {
  std::string bytes;
  ReadRecordBytes(n, bytes);
  record_ = std::move(bytes);
  for (size_t i = 0; i < fields_.size(); ++i) {
    values_[i] = ReadFieldValue(
        fields_[i], std::string_view(record_).substr(static_cast<size_t>(fields_[i].offset),
                                                     static_cast<size_t>(fields_[i].length)));
    changed_[i] = false;
  }
  editing_ = false;
  recNo_ = n;
  eof_ = bof_ = false;
  if (index_.Open()) {
    if (indexPos_ < 0 || indexPos_ >= index_.Size() || index_.RecNoAt(indexPos_) != n) {
      indexPos_ = index_.PositionOf(n);
    }
  }
}

// No visibility check: a marked record is loaded too. Clearing indexPos_ makes Load look up n's
// index position.
void TTzDbf::Go(int n) {
  if (!Active()) return;
  Post();
  indexPos_ = -1;
  Load(n);
}

// Reads the mark from disk, so a mark set in the buffer alone does not count.
bool TTzDbf::Visible(int n) {
  if (!HideDeletedRecs) return true;
  std::string bytes;
  ReadRecordBytes(n, bytes);
  return bytes[0] != '*';
}

bool TTzDbf::Deleted() const {
  return !record_.empty() && recNo_ > 0 && record_[0] == '*';
}

// The first visible record in the current order. When none is visible, both eof_ and bof_ are set
// and the buffer stays as it was.
void TTzDbf::First() {
  if (!Active()) return;
  Post();
  const int size = index_.Open() ? index_.Size() : recordCount_;
  for (int pos = 0; pos < size; ++pos) {
    const int n = index_.Open() ? index_.RecNoAt(pos) : pos + 1;
    if (Visible(n)) {
      indexPos_ = index_.Open() ? pos : -1;
      Load(n);
      return;
    }
  }
  eof_ = bof_ = true;
}

void TTzDbf::Last() {
  if (!Active()) return;
  Post();
  const int size = index_.Open() ? index_.Size() : recordCount_;
  for (int pos = size - 1; pos >= 0; --pos) {
    const int n = index_.Open() ? index_.RecNoAt(pos) : pos + 1;
    if (Visible(n)) {
      indexPos_ = index_.Open() ? pos : -1;
      Load(n);
      return;
    }
  }
  eof_ = bof_ = true;
}

// Steps from the current position; when that position is unknown it is looked up. Without an index
// and with no record loaded, pos is -1, so the walk starts at record 1. Past the end only eof_ is
// set and the buffer keeps the current record.
void TTzDbf::Next() {
  if (!Active()) return;
  Post();
  const bool indexed = index_.Open();
  const int size = indexed ? index_.Size() : recordCount_;
  int pos = indexed ? (indexPos_ >= 0 ? indexPos_ : index_.PositionOf(recNo_)) : recNo_ - 1;
  for (++pos; pos < size; ++pos) {
    const int n = indexed ? index_.RecNoAt(pos) : pos + 1;
    if (Visible(n)) {
      indexPos_ = indexed ? pos : -1;
      Load(n);
      return;
    }
  }
  eof_ = true;
}

// Without an index and with no record loaded, pos is -1 and the loop never runs, so only bof_ is
// set.
void TTzDbf::Prior() {
  if (!Active()) return;
  Post();
  const bool indexed = index_.Open();
  int pos = indexed ? (indexPos_ >= 0 ? indexPos_ : index_.PositionOf(recNo_)) : recNo_ - 1;
  for (--pos; pos >= 0; --pos) {
    const int n = indexed ? index_.RecNoAt(pos) : pos + 1;
    if (Visible(n)) {
      indexPos_ = indexed ? pos : -1;
      Load(n);
      return;
    }
  }
  bof_ = true;
}

// The display text of the buffer's value, with the pending edit and DecimalSeparator; an unknown
// field gives empty.
std::string TTzDbf::SField(int k) const {
  if (k < 1 || k > FieldCount()) return {};
  return DisplayFieldText(Field(k), Value(k), DecimalSeparator);
}

// Reads record n straight from disk: the buffer, the current record and any pending edit stay
// untouched and unseen.
std::string TTzDbf::Peek(int k, int n) {
  if (k < 1 || k > FieldCount()) return {};
  std::string bytes;
  ReadRecordBytes(n, bytes);
  const TDbfField& f = Field(k);
  const TDbfValue value = ReadFieldValue(
      f,
      std::string_view(bytes).substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.length)));
  return DisplayFieldText(f, value, DecimalSeparator);
}

// The exact bytes Post would write for field k, pending edits included.
std::string TTzDbf::StoredText(int k) const {
  if (k < 1 || k > FieldCount()) return {};
  const std::string bytes = BufferBytes();
  return bytes.substr(static_cast<size_t>(Field(k).offset), static_cast<size_t>(Field(k).length));
}

// Only the buffer changes; nothing reaches the file until Post. A memo field silently keeps its
// value.
void TTzDbf::Replace(int k, std::string_view text) {
  if (k < 1 || k > FieldCount()) {
    Fail(kDbfInvalidParameter,
         DbfText("Field number %1 in %2", {std::to_string(k), DbfFileName}) + " [Replace]");
  }
  const TDbfField& f = Field(k);
  if (f.type == 'M') return;  // memo references are never rewritten
  values_[static_cast<size_t>(k - 1)] = ValueFromText(f, text);
  changed_[static_cast<size_t>(k - 1)] = true;
  editing_ = true;
}

// Puts exact stored bytes back into the buffer, parsing them again for the value. The byte count
// must equal the field width.
void TTzDbf::RestoreStored(int k, std::string_view stored) {
  if (k < 1 || k > FieldCount() || stored.size() != static_cast<size_t>(Field(k).length)) {
    Fail(kDbfInvalidParameter,
         DbfText("Field number %1 in %2", {std::to_string(k), DbfFileName}) + " [RestoreStored]");
  }
  const TDbfField& f = Field(k);
  if (f.type == 'M') return;
  record_.replace(static_cast<size_t>(f.offset), static_cast<size_t>(f.length), stored);
  values_[static_cast<size_t>(k - 1)] = ReadFieldValue(f, stored);
  // Unchanged for BufferBytes: the bytes in record_ are written as they stand.
  changed_[static_cast<size_t>(k - 1)] = false;
  editing_ = true;
}

// Number fields take the value itself. Other fields get its text, and an out-of-range k then fails
// inside Replace.
void TTzDbf::ReplaceReal(int k, long double value) {
  if (k >= 1 && k <= FieldCount() && Field(k).IsNumber()) {
    values_[static_cast<size_t>(k - 1)].number = value;
    changed_[static_cast<size_t>(k - 1)] = true;
    editing_ = true;
    return;
  }
  std::string text = FormatDbfNumber(value, 40, 6);
  // Trailing zeros carry nothing in a text field.
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  Replace(k, TrimBlanks(text));
}

// Goes through the real path, so an integer stored in a text field loses its decimals as shown in
// ReplaceReal.
void TTzDbf::ReplaceInt(int k, int value) {
  ReplaceReal(k, value);
}

// A non-logical field receives the text "T" or "F".
void TTzDbf::ReplaceFlag(int k, bool value) {
  if (k >= 1 && k <= FieldCount() && Field(k).type == 'L') {
    values_[static_cast<size_t>(k - 1)].flag = value;
    changed_[static_cast<size_t>(k - 1)] = true;
    editing_ = true;
    return;
  }
  Replace(k, value ? "T" : "F");
}

// The deletion mark and unchanged fields come from record_ byte for byte; only changed fields are
// formatted again.
std::string TTzDbf::BufferBytes() const {
  std::string bytes = record_;
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (!changed_[i]) continue;  // an untouched field keeps its stored text exactly
    bytes.replace(static_cast<size_t>(fields_[i].offset), static_cast<size_t>(fields_[i].length),
                  StoredFieldText(fields_[i], values_[i]));
  }
  return bytes;
}

// On a record, the stored record is reloaded. With no record, only the change flags are cleared,
// so BufferBytes writes the blank record_ at the next append.
void TTzDbf::Cancel() {
  if (!editing_) return;
  if (recNo_ > 0) {
    Load(recNo_);
  } else {
    changed_.assign(fields_.size(), false);
    editing_ = false;
  }
}

// Posting with no record does nothing; the buffer waits for AppendRec.
void TTzDbf::Post() {
  if (!editing_ || !Active()) return;
  if (recNo_ == 0) return;  // no record yet: the buffer waits for an append
  const std::string bytes = BufferBytes();
  // The write must come before the index update: KeyOf reads the new key from disk. The entry is
  // taken out by position, put back by key, and then the record is reloaded so the buffer matches
  // the file.
  WriteAt(RecordOffset(recNo_), bytes);
  const int n = recNo_;
  if (index_.Open()) {
    // The key may have changed: take the entry out and put it back in order.
    const int pos = index_.PositionOf(n);
    TDbfIndex rebuilt;
    rebuilt.Reset(index_.Type(), index_.FieldName(), 0);
    for (int i = 0; i < index_.Size(); ++i) {
      if (i != pos) rebuilt.Add(index_.KeyAt(i), index_.RecNoAt(i));
    }
    index_ = std::move(rebuilt);
    index_.Insert(KeyOf(n), n);
  }
  indexPos_ = -1;
  Load(n);
}

// Marks the current record on disk after posting. The record and the count stay; only byte 0
// changes.
void TTzDbf::Delete() {
  if (recNo_ == 0) return;
  Post();
  record_[0] = '*';
  WriteAt(RecordOffset(recNo_), record_);
}

void TTzDbf::Recall() {
  if (recNo_ == 0) return;
  Post();
  record_[0] = ' ';
  WriteAt(RecordOffset(recNo_), record_);
}

// Writes every byte, retrying when interrupted; a short write continues from where it stopped. A
// read-only open fails before anything is written.
void TTzDbf::WriteAt(int64_t offset, const std::string& bytes) {
  if (!writable_) Fail(kDbfDiskWrite, DbfText("Error writing %1 (read-only)", {DbfFileName}));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<int64_t>(done));
    if (put <= 0) {
      if (put < 0 && errno == EINTR) continue;
      Fail(kDbfDiskWrite, DbfText("Error writing %1", {DbfFileName}));
    }
    done += static_cast<size_t>(put);
  }
}

// The count on disk now, which another program may have raised, capped at INT_MAX for the 4-byte
// form.
int TTzDbf::HeaderRecordCount() const {
  std::string prolog(32, '\0');
  if (pread(fd_, prolog.data(), 32, 0) != 32)
    Fail(kDbfUnexpectedEof, DbfText("Error reading %1", {DbfFileName}));
  return static_cast<int>(version_ == 0x02 ? Get(prolog, 1, 2)
                                           : std::min<uint32_t>(Get(prolog, 4, 4), INT_MAX));
}

// One write from byte 1. For 0x02 it holds the 2-byte count, then month, day and the year modulo
// 100. Otherwise it holds the year minus 1900, month and day, then the 4-byte count.
void TTzDbf::WriteRecordCount(int count) {
  const TToday today = Today();
  if (version_ == 0x02) {
    std::string bytes(5, '\0');
    Put(bytes, 0, static_cast<uint32_t>(count), 2);
    bytes[2] = static_cast<char>(today.month);
    bytes[3] = static_cast<char>(today.day);
    bytes[4] = static_cast<char>(today.year % 100);
    WriteAt(1, bytes);
  } else {
    std::string bytes(7, '\0');
    bytes[0] = static_cast<char>(today.year - 1900);
    bytes[1] = static_cast<char>(today.month);
    bytes[2] = static_cast<char>(today.day);
    Put(bytes, 3, static_cast<uint32_t>(count), 4);
    WriteAt(1, bytes);
  }
}

void TTzDbf::AppendRec() {
  if (!Active()) return;
  // Another program may have appended since we opened the table.
  const int count = std::max(HeaderRecordCount(), recordCount_);
  // The 0x02 count field holds 2 bytes, so it stops at 65535 records.
  const int limit = version_ == 0x02 ? kDbase2MaxRecords : INT_MAX - 1;
  if (count >= limit)
    Fail(kDbfBeyondRange, DbfText("Invalid record number = %1", {std::to_string(count + 1)}));
  std::string bytes = BufferBytes();
  bytes[0] = ' ';
  // Record and end mark first, then the count: a failure in between leaves
  // the table as it was.
  WriteAt(RecordOffset(count + 1), bytes + '\x1A');
  WriteRecordCount(count + 1);
  recordCount_ = count + 1;
  editing_ = false;
  if (index_.Open()) {
    // Adds index entries for every record past the index's size, so records appended by others
    // since opening are keyed as well.
    for (int n = index_.Size() + 1; n <= recordCount_; ++n) index_.Insert(KeyOf(n), n);
  }
  indexPos_ = -1;
  Load(recordCount_);
}

// Posts, then appends an all-blank record: with no change flags BufferBytes returns the blank
// record_ unchanged.
void TTzDbf::AppendBlank() {
  if (!Active()) return;
  Post();
  record_.assign(static_cast<size_t>(recordLength_), ' ');
  changed_.assign(fields_.size(), false);
  editing_ = false;
  AppendRec();
}

// Open-file-description locks belong to this descriptor and go away when it is closed. A busy
// range is retried 5 times, 40 ms apart; any other error gives false at once.
bool TTzDbf::Lock(short type, int64_t start, int64_t length) {
  if (!Active()) return false;
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    if (fcntl(fd_, F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EAGAIN && errno != EACCES) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  return false;
}

bool TTzDbf::ALock() {
  // A write lock needs a descriptor open for writing, so a read-only table takes a shared lock.
  return Lock(writable_ ? F_WRLCK : F_RDLCK, kAppendLockByte, 1);
}

bool TTzDbf::FLock() {
  // Length 0 locks from byte 0 to any end of file, including bytes not yet written.
  return Lock(writable_ ? F_WRLCK : F_RDLCK, 0, 0);
}

// Start 0 and length 0 release every lock this descriptor holds; the result is not checked.
void TTzDbf::UnLock() {
  if (!Active()) return;
  struct flock lock {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  fcntl(fd_, F_OFD_SETLK, &lock);
}

// Builds the key of record n from its bytes on disk, using the field named by index_. The buffer
// is never used here, which is why Post writes before keying.
TDbfKey TTzDbf::KeyOf(int n) {
  std::string bytes;
  ReadRecordBytes(n, bytes);
  const int k = FieldNo(index_.FieldName());
  if (k == 0) Fail(kDbfCorruptIndex, DbfFileName + " [IndexOn]");
  const TDbfField& f = Field(k);
  const std::string_view stored =
      std::string_view(bytes).substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.length));
  TDbfKey key;
  if (f.IsNumber()) {
    key.number = ReadFieldValue(f, stored).number;
  } else if (f.type == 'D') {
    key.text = DateDigits(stored);
  } else if (f.type == 'L') {
    key.text = ReadDbfFlag(stored) ? "T" : "F";
  } else {
    // Longer texts are ordered by their first characters.
    key.text = stored.substr(0, kMaxKeyLength);
  }
  return key;
}

// Writes a new index file for the field, named indexPath plus ".ndx". The order in use does not
// change until SetIndexTo is called.
void TTzDbf::IndexOn(std::string_view fieldName, const std::string& indexPath) {
  if (!Active()) return;
  const std::string step = " [IndexOn]";
  const int k = FieldNo(fieldName);
  if (fieldName.size() > kMaxKeyLength || k == 0) {
    Fail(kDbfInvalidParameter,
         DbfText("Key %1 is no field of %2",
                 {std::string(fieldName.substr(0, kMaxKeyLength)), DbfFileName}) +
             step);
  }
  const TDbfField& f = Field(k);
  // Logical fields are keyed by "F" or "T"; a text key holds at most the
  // first 100 characters of its field.
  const int keyLength = f.type == 'D' ? 8 : f.type == 'L' ? 1 : std::min(f.length, kMaxKeyLength);
  if (f.type == 'M' || keyLength < 1) {
    Fail(kDbfInvalidParameter, DbfText("Key length of %1 out of range", {f.name}) + step);
  }
  Post();
  // Build on the side: the open index stays the order until SetIndexTo.
  TDbfIndex open = std::move(index_);
  // A logical field is indexed as text, keyed "T" or "F".
  index_.Reset(f.type == 'L' ? 'C' : f.type, f.name, keyLength);
  try {
    for (int n = 1; n <= recordCount_; ++n) index_.Add(KeyOf(n), n);
  } catch (...) {
    index_ = std::move(open);
    throw;
  }
  index_.Sort();
  const std::string content = index_.Serialise();
  index_ = std::move(open);
  const std::string file = indexPath + ".ndx";
  const TSaveResult saved = WriteFileReplacing(file, [&](std::ostream& out) {
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return static_cast<bool>(out);
  });
  if (!saved.ok) Fail(kDbfDiskWrite, DbfText("Error writing %1", {file}) + step);
}

// Makes an index file the order. The file's field must exist here with a matching type: text for a
// logical field, N or F for any number field. Posting first updates the old order; the current
// record's position in the new one is looked up.
void TTzDbf::SetIndexTo(const std::string& indexFile) {
  if (!Active()) return;
  if (!IsRegularFile(indexFile)) throw OpenFailure(ENOENT, indexFile, "[SetIndexTo]");
  std::ifstream in(indexFile, std::ios::binary);
  if (!in) throw OpenFailure(errno, indexFile, "[SetIndexTo]");
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Fail(kDbfDiskRead, DbfText("Error reading %1", {indexFile}) + " [SetIndexTo]");
  TDbfIndex read;
  const bool ok = read.Parse(bytes, recordCount_);
  const int k = ok ? FieldNo(read.FieldName()) : 0;
  const bool matches =
      k > 0 && (Field(k).type == read.Type() || (Field(k).type == 'L' && read.Type() == 'C') ||
                (Field(k).IsNumber() && (read.Type() == 'N' || read.Type() == 'F')));
  if (!matches) Fail(kDbfCorruptIndex, indexFile + " [SetIndexTo]");
  Post();
  index_ = std::move(read);
  indexPos_ = index_.PositionOf(recNo_);
}

// Back to record-number order.
void TTzDbf::CloseIndex() {
  index_.Close();
  indexPos_ = -1;
}

// Seeks the first visible entry matching the key. The key is cut to kMaxKeyLength. Text keys match
// by prefix: "AB" finds "ABC" but not "AA". Number and date keys need equality. On failure found_
// is false and the buffer stays.
bool TTzDbf::Find(std::string_view key) {
  if (!Active()) return false;
  if (!index_.Open()) Fail(kDbfIndexNotOpen, DbfFileName + " [Find]");
  Post();
  key = key.substr(0, kMaxKeyLength);
  TDbfKey wanted;
  const char type = index_.Type();
  if (type == 'N' || type == 'F') {
    wanted.number = ReadDbfNumber(key);
  } else if (type == 'D') {
    wanted.text = DateDigits(key);
  } else {
    wanted.text = key;
  }
  found_ = false;
  for (int pos = index_.LowerBound(wanted); pos < index_.Size(); ++pos) {
    const TDbfKey& entry = index_.KeyAt(pos);
    const bool match = type == 'C' ? entry.text.compare(0, wanted.text.size(), wanted.text) == 0 &&
                                         entry.text.size() >= wanted.text.size()
                                   : !index_.Less(wanted, entry);
    if (!match) break;
    const int n = index_.RecNoAt(pos);
    // A marked match is passed over, and the next matching entry is tried.
    if (!Visible(n)) continue;
    indexPos_ = pos;
    Load(n);
    found_ = true;
    break;
  }
  return found_;
}

// The record numbers in the current order, without moving the buffer. skipDeleted drops marked
// records whatever HideDeletedRecs is. Marks are read in 256 KiB blocks: 16-byte records give
// 16384 per read. Index entries outside 1..recordCount_ are left out.
std::vector<int> TTzDbf::OrderedRecords(bool skipDeleted) {
  std::vector<int> records;
  if (!Active()) return records;
  // The deletion marks of all records, read in blocks.
  std::vector<char> deleted(static_cast<size_t>(recordCount_) + 1, 0);
  if (skipDeleted) {
    constexpr size_t kBlockBytes = 256 * 1024;
    const int perBlock =
        std::max<int>(1, static_cast<int>(kBlockBytes / static_cast<size_t>(recordLength_)));
    std::string block;
    for (int first = 1; first <= recordCount_; first += perBlock) {
      const int count = std::min(perBlock, recordCount_ - first + 1);
      block.assign(static_cast<size_t>(count) * static_cast<size_t>(recordLength_), ' ');
      const ssize_t got = pread(fd_, block.data(), block.size(), RecordOffset(first));
      if (got < 0) Fail(kDbfDiskRead, DbfText("Error reading %1", {DbfFileName}));
      if (got != static_cast<ssize_t>(block.size()))
        Fail(kDbfUnexpectedEof, DbfText("Error reading %1", {DbfFileName}));
      for (int i = 0; i < count; ++i) {
        deleted[static_cast<size_t>(first + i)] =
            block[static_cast<size_t>(i) * static_cast<size_t>(recordLength_)] == '*';
      }
    }
  }
  const bool indexed = index_.Open();
  const int size = indexed ? index_.Size() : recordCount_;
  records.reserve(static_cast<size_t>(size));
  for (int pos = 0; pos < size; ++pos) {
    const int n = indexed ? index_.RecNoAt(pos) : pos + 1;
    if (n >= 1 && n <= recordCount_ && !deleted[static_cast<size_t>(n)]) records.push_back(n);
  }
  return records;
}

// The mark on disk, whatever HideDeletedRecs is or the buffer holds.
bool TTzDbf::DeletedAt(int n) {
  std::string bytes;
  ReadRecordBytes(n, bytes);
  return bytes[0] == '*';
}

}  // namespace zod9
