#pragma once
// The table engine: a record cursor over one dBase file. The file is opened
// shared; the append lock and the file lock are open-file-description locks
// (fcntl F_OFD_SETLK), so that they also hold between two cursors of one
// process and are not dropped when some other descriptor of the file closes.
// Every failure throws TDbfError (see DbfError.h).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "db/DbfError.h"
#include "db/DbfField.h"
#include "db/DbfIndex.h"

namespace zod9 {

// A text of the table engine in the user's language, in code page 850 like
// the names and numbers put in place of %1 .. %3.
std::string DbfText(std::string_view english, std::initializer_list<std::string> values = {});

enum class TTableLanguage { tlOem, tlAnsi };

class TTzDbf {
 public:
  TTzDbf() = default;
  ~TTzDbf();
  TTzDbf(const TTzDbf&) = delete;
  TTzDbf& operator=(const TTzDbf&) = delete;

  std::string DbfFileName;
  bool HideDeletedRecs = false;
  TTableLanguage TableLanguage = TTableLanguage::tlOem;
  bool Exclusive = false;
  bool ReadOnly = false;
  // The separator SField writes into numbers with decimals.
  char DecimalSeparator = '.';

  // Opens DbfFileName and reads its header and the first record.
  void Use();
  // Posts a pending edit and closes the file and its index.
  void Close();
  // Closes without writing anything (after an engine error).
  void Abandon();
  bool Active() const { return fd_ >= 0; }

  int RecCount() const { return recordCount_; }
  int RecNo() const { return recNo_; }
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  int Version() const { return version_; }
  int HeaderLength() const { return headerLength_; }
  int RecordLength() const { return recordLength_; }
  // Field k, 1..FieldCount().
  const TDbfField& Field(int k) const { return fields_[static_cast<size_t>(k - 1)]; }
  // The number of the named field (first 10 characters, any letter case), 0 if none.
  int FieldNo(std::string_view name) const;

  // Makes record n current; outside 1..RecCount() is an error.
  void Go(int n);
  // Sequential moves in the current order; they skip deleted records when
  // HideDeletedRecs is set. Past the end Eof() is set and the record stays.
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool Deleted() const;

  // Field k of the record buffer.
  std::string SField(int k) const;
  const TDbfValue& Value(int k) const { return values_[static_cast<size_t>(k - 1)]; }
  // The bytes field k of the record buffer would be stored as.
  std::string StoredText(int k) const;
  // The text of field k of record n, leaving the current record alone.
  std::string Peek(int k, int n);

  // Put a value into field k of the record buffer (edit state).
  void Replace(int k, std::string_view text);
  void ReplaceReal(int k, long double value);
  void ReplaceInt(int k, int value);
  void ReplaceFlag(int k, bool value);
  // Puts field k's stored text back exactly as it was read, nothing
  // reformatted (an edit taken back); stored is the field's full width.
  void RestoreStored(int k, std::string_view stored);
  bool Editing() const { return editing_; }
  // Writes the edited record buffer at its place.
  void Post();
  void Cancel();
  // Marks the current record deleted or not deleted, and writes it.
  void Delete();
  void Recall();
  // Appends the record buffer as a new last record, which becomes current.
  // The caller holds the append lock or the file lock.
  void AppendRec();
  // Appends an empty record.
  void AppendBlank();

  bool ALock();
  bool FLock();
  void UnLock();

  // A key index over every record on the field, written to indexPath + ".ndx".
  void IndexOn(std::string_view fieldName, const std::string& indexPath);
  // Reads an index file and makes it the order of the table.
  void SetIndexTo(const std::string& indexFile);
  void CloseIndex();
  bool IndexOpen() const { return index_.Open(); }
  // The field the open index orders by; empty without an index.
  std::string IndexFieldName() const { return index_.Open() ? index_.FieldName() : std::string(); }
  // Seeks the key in the open index; on success the record becomes current.
  bool Find(std::string_view key);
  bool Found() const { return found_; }

  // Searches the record bytes for the text, upper-cased on both sides.
  bool Search(std::string_view text, bool fromStart);
  // Removes the records marked deleted.
  void Pack();
  // Appends the records of another table, field by field name.
  void AppendFrom(const std::string& path);
  // Reads and writes the delimited text form.
  void AppendFromDelimited(const std::string& path);
  void CopyToDelimited(std::string path);

  // The records in the current order (the index, else physical order),
  // without those marked deleted when skipDeleted is set.
  std::vector<int> OrderedRecords(bool skipDeleted);
  // Whether record n is marked deleted, leaving the current record alone.
  bool DeletedAt(int n);

  // Creates an empty table file with the given fields (version 0x03).
  static void Create(const std::string& path, const std::vector<TDbfField>& fields);

 private:
  void ReadHeader();
  void ReadFields(int64_t fileSize);
  void CheckMemoFile();
  void ReadRecordBytes(int n, std::string& bytes) const;
  void Load(int n);
  std::string BufferBytes() const;
  void WriteAt(int64_t offset, const std::string& bytes);
  void WriteRecordCount(int count);
  int HeaderRecordCount() const;
  bool Visible(int n);
  bool Lock(short type, int64_t start, int64_t length);
  int64_t RecordOffset(int n) const;
  [[noreturn]] void Fail(int code, const std::string& detail) const;
  void BlankBuffer();
  TDbfKey KeyOf(int n);

  int fd_ = -1;
  bool writable_ = false;
  int version_ = 0;
  int headerLength_ = 0;
  int recordLength_ = 0;
  int recordCount_ = 0;
  std::vector<TDbfField> fields_;

  int recNo_ = 0;  // 0: no record (empty table)
  bool eof_ = false;
  bool bof_ = false;
  std::string record_;  // the stored bytes of the current record
  std::vector<TDbfValue> values_;
  std::vector<bool> changed_;
  bool editing_ = false;
  bool found_ = false;

  TDbfIndex index_;
  int indexPos_ = -1;  // position of the current record in the index
};

// Releases the locks of a table when a bulk step ends, also through an error.
class TLockScopeGuard {
 public:
  explicit TLockScopeGuard(TTzDbf& table) : table_(table) {}
  ~TLockScopeGuard() { table_.UnLock(); }
  TLockScopeGuard(const TLockScopeGuard&) = delete;
  TLockScopeGuard& operator=(const TLockScopeGuard&) = delete;

 private:
  TTzDbf& table_;
};

}  // namespace zod9
