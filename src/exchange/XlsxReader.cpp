/*
 * Reads the first sheet of an .xlsx workbook into a TSheet. The zip package is opened from memory,
 * xl/workbook.xml gives the first sheet's relationship id, and workbook.xml.rels maps that id and
 * the shared strings to part names. Each XML part is parsed with expat through a state object that
 * has Start, End and Text handlers. Shared strings are collected before the sheet, because sheet
 * cells refer to them by index. Limits on file size, unpacked bytes, string length, cell count and
 * text bytes stop the pass with a message, and any failure leaves the sheet empty.
 */
#include "exchange/XlsxReader.h"

#include <expat.h>
#include <sys/stat.h>
#include <zip.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace zod9 {

namespace {

constexpr std::string_view kRelationshipsNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Expat joins a namespace URI and a local name with this byte, which cannot occur in an XML name.
constexpr char kNsSeparator = '\x01';
// Limit for one string item or one cell value: 1 MiB.
constexpr std::size_t kMaxOneText = 1u << 20;

// The local part of an expanded name "uri\x01local".
std::string_view LocalName(const XML_Char* name) {
  // Names without a namespace come back whole.
  std::string_view n(name);
  const size_t cut = n.rfind(kNsSeparator);
  return cut == std::string_view::npos ? n : n.substr(cut + 1);
}

std::string_view NamespaceOf(const XML_Char* name) {
  std::string_view n(name);
  const size_t cut = n.rfind(kNsSeparator);
  return cut == std::string_view::npos ? std::string_view() : n.substr(0, cut);
}

const XML_Char* Attribute(const XML_Char** attributes, std::string_view local,
                          std::string_view ns = {}) {
  // attributes alternates names and values and ends with a null pointer. The empty default ns
  // matches unprefixed attributes, which carry no namespace.
  for (int i = 0; attributes[i]; i += 2) {
    if (LocalName(attributes[i]) == local && NamespaceOf(attributes[i]) == ns)
      return attributes[i + 1];
  }
  return nullptr;
}

// Three bytes are enough, since cp comes from four hex digits and is at most 0xFFFF.
void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The workbook's escape form _xHHHH_ for characters XML cannot carry.
std::string Unescaped(const std::string& text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Needs the full seven-character form, with the closing underscore at i + 6. For example,
    // "_x0041_" becomes "A".
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
      unsigned cp = 0;
      bool hex = true;
      for (size_t k = 2; k < 6; ++k) {
        const int v = HexValue(text[i + k]);
        if (v < 0) hex = false;
        // max keeps a bad digit from wrapping cp around; hex being false discards the value
        // anyway.
        cp = cp * 16 + static_cast<unsigned>(std::max(v, 0));
      }
      // Surrogates, NUL and the two non-characters are not decoded; their seven characters stay as
      // written.
      if (hex && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0 && cp != 0xFFFE && cp != 0xFFFF) {
        AppendUtf8(out, cp);
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool ParseNumber(std::string_view text, double& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars accepts neither blanks nor a leading '+', so both are removed first: " +1.5 " reads
  // as 1.5. Text such as "inf" or "nan" parses but is refused by the isfinite test.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// One XML part through expat, with the handlers of a parse state.
class TXmlPass {
 public:
  // The parser is namespace-aware. If it cannot be created, parser_ stays null and Run reports
  // that.
  TXmlPass() : parser_(XML_ParserCreateNS(nullptr, kNsSeparator)) {}
  ~TXmlPass() {
    if (parser_) XML_ParserFree(parser_);
  }
  TXmlPass(const TXmlPass&) = delete;
  TXmlPass& operator=(const TXmlPass&) = delete;

  template <class State>
  bool Run(State& state, const std::string& xml, const std::string& part, std::string& error) {
    if (!parser_) {
      error = "out of memory";
      return false;
    }
    // Lambdas without captures convert to expat's plain function pointers, and State comes back
    // through the user data.
    XML_SetUserData(parser_, &state);
    XML_SetElementHandler(
        parser_,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
          static_cast<State*>(data)->Start(name, attributes);
        },
        [](void* data, const XML_Char* name) { static_cast<State*>(data)->End(name); });
    XML_SetCharacterDataHandler(parser_, [](void* data, const XML_Char* text, int length) {
      static_cast<State*>(data)->Text(text, length);
    });
    // No document type declarations: nothing to expand, nothing to fetch.
    XML_SetStartDoctypeDeclHandler(parser_, [](void* data, const XML_Char*, const XML_Char*,
                                               const XML_Char*, int) {
      auto* s = static_cast<State*>(data);
      s->failure = "document type declarations are not accepted";
      XML_StopParser(s->parser, XML_FALSE);
    });
    // External parameter entities are never parsed either.
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    // Handlers need the parser so they can stop it from inside a callback.
    state.parser = parser_;
    const char* data = xml.data();
    size_t left = xml.size();
    XML_Status status = XML_STATUS_OK;
    // Fed in slices: expat takes an int length.
    do {
      // Slices of 16 MiB keep each length within int. The last slice is marked final.
      const size_t slice = std::min<size_t>(left, 1u << 24);
      status = XML_Parse(parser_, data, static_cast<int>(slice), slice == left);
      data += slice;
      left -= slice;
    } while (status == XML_STATUS_OK && left > 0 && state.failure.empty());
    // A handler's own reason is reported first, because after XML_StopParser expat's status only
    // says the parse was aborted.
    if (!state.failure.empty()) {
      error = part + ": " + state.failure;
      return false;
    }
    if (status != XML_STATUS_OK) {
      error = part + ": " + XML_ErrorString(XML_GetErrorCode(parser_)) + " (line " +
              std::to_string(XML_GetCurrentLineNumber(parser_)) + ")";
      return false;
    }
    return true;
  }

 private:
  XML_Parser parser_;
};

struct TStateBase {
  XML_Parser parser = nullptr;
  std::string failure;
  // The first reason is kept; later calls only stop the parser again.
  void Fail(std::string why) {
    if (failure.empty()) failure = std::move(why);
    XML_StopParser(parser, XML_FALSE);
  }
};

struct TWorkbookState : TStateBase {
  std::string firstSheetId;
  bool found = false;
  void Start(const XML_Char* name, const XML_Char** attributes) {
    // Only the first <sheet> counts. Its id in the relationships namespace names the relationship
    // of its part. A sheet without that id leaves firstSheetId empty.
    if (found || LocalName(name) != "sheet") return;
    found = true;
    if (const XML_Char* id = Attribute(attributes, "id", kRelationshipsNs)) firstSheetId = id;
  }
  void End(const XML_Char*) {}
  void Text(const XML_Char*, int) {}
};

struct TRelationsState : TStateBase {
  std::map<std::string, std::string> targets;  // id -> target
  std::string sharedStrings;
  void Start(const XML_Char* name, const XML_Char** attributes) {
    if (LocalName(name) != "Relationship") return;
    const XML_Char* id = Attribute(attributes, "Id");
    const XML_Char* target = Attribute(attributes, "Target");
    const XML_Char* type = Attribute(attributes, "Type");
    if (!target) return;
    // Ids beyond 10000 are dropped to bound memory. A repeated id keeps its last target.
    if (id && targets.size() < 10000) targets[id] = target;
    const std::string_view t = type ? type : "";
    // Matched on the type's last 14 characters, "/sharedStrings", whatever URI comes before them.
    if (t.size() >= 14 && t.substr(t.size() - 14) == "/sharedStrings") sharedStrings = target;
  }
  void End(const XML_Char*) {}
  void Text(const XML_Char*, int) {}
};

// Text of the <t> elements of a string item, without phonetic runs.
struct TStringCollector {
  // Depth of <rPh> phonetic runs. Text inside them is skipped, even text inside a <t>.
  int phonetic = 0;
  bool inText = false;
  std::string text;
  bool tooLong = false;

  void Start(std::string_view local) {
    if (local == "rPh") ++phonetic;
    else if (local == "t" && phonetic == 0) inText = true;
  }
  void End(std::string_view local) {
    if (local == "rPh") --phonetic;
    else if (local == "t") inText = false;
  }
  void Text(const XML_Char* s, int length) {
    if (!inText) return;
    // Past the limit, the item is marked and further text is dropped. The owner fails on tooLong.
    if (text.size() + static_cast<size_t>(length) > kMaxOneText) {
      tooLong = true;
      return;
    }
    text.append(s, static_cast<size_t>(length));
  }
};

struct TSharedStringsState : TStateBase {
  std::vector<std::string> strings;
  std::size_t totalBytes = 0;
  bool inItem = false;
  TStringCollector item;
  void Start(const XML_Char* name, const XML_Char**) {
    const std::string_view local = LocalName(name);
    // Each <si> starts a new item, and its position in strings is the index that "s" cells use.
    if (local == "si") {
      inItem = true;
      item = {};
    } else if (inItem) {
      item.Start(local);
    }
  }
  void End(const XML_Char* name) {
    const std::string_view local = LocalName(name);
    if (local == "si" && inItem) {
      inItem = false;
      if (item.tooLong) return Fail("a shared string is too long");
      totalBytes += item.text.size();
      // Both the number of items and their total bytes are limited across the whole part.
      if (strings.size() >= kMaxWorkbookCells || totalBytes > kMaxWorkbookTextBytes)
        return Fail("too many shared strings");
      // Decoding after the checks cannot exceed them, since each seven-character escape becomes at
      // most three bytes.
      strings.push_back(Unescaped(item.text));
    } else if (inItem) {
      item.End(local);
    }
  }
  void Text(const XML_Char* s, int length) {
    if (inItem) item.Text(s, length);
  }
};

struct TSheetState : TStateBase {
  TSheet* sheet = nullptr;
  const std::vector<std::string>* shared = nullptr;
  std::size_t textBytes = 0;
  // The last row and column seen. A <row> without r becomes row + 1, and a <c> without r becomes
  // column + 1.
  int row = 0;
  int column = 0;
  // The cell being read.
  bool inCell = false;
  int cellRow = 0, cellColumn = 0;
  std::string type;
  bool inValue = false;
  std::string value;
  bool inInline = false;
  TStringCollector inlineText;

  void Start(const XML_Char* name, const XML_Char** attributes) {
    const std::string_view local = LocalName(name);
    // Inside a cell only <v>, <is> and the children of an inline string are followed.
    if (inCell) {
      if (local == "v") {
        inValue = true;
      } else if (local == "is") {
        inInline = true;
      } else if (inInline) {
        inlineText.Start(local);
      }
      return;
    }
    if (local == "row") {
      int r = row + 1;
      if (const XML_Char* at = Attribute(attributes, "r")) {
        std::string_view t(at);
        // A value that is not a number gives -1, which the range check below refuses.
        if (std::from_chars(t.data(), t.data() + t.size(), r).ec != std::errc()) r = -1;
      }
      if (r < 1 || r > kSheetMaxRows) return Fail("row number out of range");
      row = r;
      column = 0;
    } else if (local == "c") {
      // A cell that comes before any <row> goes in row 1.
      int r = row < 1 ? 1 : row;
      int c = column + 1;
      if (const XML_Char* ref = Attribute(attributes, "r")) {
        if (!ParseCellReference(ref, r, c)) return Fail(std::string("bad cell reference ") + ref);
      }
      if (!TSheet::InRange(r, c)) return Fail("cell out of range");
      // If no <row> came first, the first cell sets row so that later cells without r follow it.
      if (row < 1) row = r;
      column = c;
      inCell = true;
      cellRow = r;
      cellColumn = c;
      const XML_Char* t = Attribute(attributes, "t");
      // A cell without t is a number cell.
      type = t ? t : "n";
      value.clear();
      inlineText = {};
      inValue = inInline = false;
    }
  }

  void End(const XML_Char* name) {
    const std::string_view local = LocalName(name);
    if (!inCell) return;
    if (local == "v") {
      inValue = false;
    } else if (local == "is") {
      inInline = false;
    } else if (local == "c") {
      inCell = false;
      StoreCell();
    } else if (inInline) {
      inlineText.End(local);
    }
  }

  void Text(const XML_Char* s, int length) {
    if (inValue) {
      if (value.size() + static_cast<size_t>(length) > kMaxOneText) return Fail("cell too long");
      value.append(s, static_cast<size_t>(length));
    } else if (inInline) {
      inlineText.Text(s, length);
    }
  }

  // Text bytes of all cells count against the workbook-wide limit before storing.
  void PutText(std::string text) {
    textBytes += text.size();
    if (textBytes > kMaxWorkbookTextBytes) return Fail("too much text");
    // An empty text stores nothing, so an empty inline string leaves the cell empty.
    sheet->SetText(cellRow, cellColumn, std::move(text));
  }

  void StoreCell() {
    if (inlineText.tooLong) return Fail("cell too long");
    // Inline strings come from <is>, not from <v>.
    if (type == "inlineStr") return PutText(Unescaped(inlineText.text));
    if (value.empty()) return;  // a formatted but empty cell
    if (type == "s") {
      size_t index = 0;
      // The index must be all digits and below the number of strings read. With no shared strings
      // part, every index fails.
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
      if (error != std::errc() || end != value.data() + value.size() || index >= shared->size())
        return Fail("shared string index out of range");
      PutText((*shared)[index]);
    } else if (type == "str" || type == "e" || type == "d") {
      PutText(Unescaped(value));
    } else if (type == "b") {
      // Any value other than "1" reads as FALSE.
      PutText(value == "1" ? "TRUE" : "FALSE");
    } else {
      double number = 0;
      if (ParseNumber(value, number)) {
        sheet->SetNumber(cellRow, cellColumn, number);
      } else {
        // A number cell whose value does not parse, such as "inf", is kept as text.
        PutText(value);
      }
    }
    // Checked after each cell, so the count can pass the limit by one before the pass stops.
    if (sheet->CellCount() > kMaxWorkbookCells) Fail("too many cells");
  }
};

struct TZipCloser {
  // zip_discard closes the archive without writing anything back.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

class TPackage {
 public:
  bool Open(std::string_view bytes, std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    // With freep 0 the source does not free the buffer, so bytes must outlive the package.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    if (source) {
      archive_.reset(zip_open_from_source(source, ZIP_RDONLY, &zipError));
      // On success the archive owns the source; when opening fails, the source is freed here.
      if (!archive_) zip_source_free(source);
    }
    if (!archive_) error = std::string("not a workbook: ") + zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return archive_ != nullptr;
  }

  bool Has(const std::string& name) const { return Locate(name) >= 0; }

  // The unpacked part, within what is left of the cap for all parts.
  bool Read(const std::string& name, std::string& content, std::string& error) {
    const zip_int64_t index = Locate(name);
    if (index < 0) {
      error = name + " missing";
      return false;
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0), zip_fclose);
    if (!file) {
      error = name + ": " + zip_strerror(archive_.get());
      return false;
    }
    content.clear();
    char buffer[65536];
    for (;;) {
      const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
      if (got < 0) {
        error = name + ": " + zip_file_strerror(file.get());
        return false;
      }
      if (got == 0) break;
      // unpacked_ adds up every part read from this package, so many parts together are limited as
      // well.
      unpacked_ += static_cast<size_t>(got);
      if (unpacked_ > kMaxWorkbookPartBytes) {
        error = "workbook too large when unpacked";
        return false;
      }
      content.append(buffer, static_cast<size_t>(got));
    }
    return true;
  }

 private:
  zip_int64_t Locate(const std::string& name) const {
    zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), 0);
    // An exact name is tried first, then a match that ignores case.
    if (index < 0) index = zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE);
    return index;
  }

  std::unique_ptr<zip_t, TZipCloser> archive_;
  size_t unpacked_ = 0;
};

// A relationship target as a part name: relative to xl/, or absolute.
std::string PartName(const std::string& target) {
  // Relative targets resolve against xl/: "worksheets/sheet1.xml" becomes
  // "xl/worksheets/sheet1.xml", and "/xl/a.xml" becomes "xl/a.xml".
  std::string path = target.empty() || target[0] != '/' ? "xl/" + target : target.substr(1);
  std::vector<std::string> segments;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(start, end - start);
    // ".." drops one segment but never climbs above the top: "../../x" under xl/ gives "x".
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string name;
  for (const std::string& s : segments) name += (name.empty() ? "" : "/") + s;
  return name;
}

}  // namespace

bool ReadWorkbook(std::string_view bytes, TSheet& sheet, std::string& error) {
  // Cleared first, so that every early return leaves an empty sheet.
  sheet = TSheet{};
  if (bytes.size() > kMaxWorkbookFileBytes) {
    error = "workbook too large";
    return false;
  }
  TPackage package;
  if (!package.Open(bytes, error)) return false;

  std::string xml;
  // These defaults hold when there is no relationships part, or when it names no matching sheet or
  // no shared strings.
  std::string sheetPart = "xl/worksheets/sheet1.xml";
  std::string sharedPart = "xl/sharedStrings.xml";
  if (!package.Read("xl/workbook.xml", xml, error)) return false;
  TWorkbookState workbook;
  if (!TXmlPass().Run(workbook, xml, "xl/workbook.xml", error)) return false;
  if (!workbook.found) {
    error = "the workbook holds no sheet";
    return false;
  }
  if (package.Has("xl/_rels/workbook.xml.rels")) {
    if (!package.Read("xl/_rels/workbook.xml.rels", xml, error)) return false;
    TRelationsState relations;
    if (!TXmlPass().Run(relations, xml, "xl/_rels/workbook.xml.rels", error)) return false;
    if (const auto it = relations.targets.find(workbook.firstSheetId);
        it != relations.targets.end()) {
      sheetPart = PartName(it->second);
    }
    if (!relations.sharedStrings.empty()) sharedPart = PartName(relations.sharedStrings);
  }

  TSharedStringsState shared;
  // Without a shared strings part the list stays empty.
  if (package.Has(sharedPart)) {
    if (!package.Read(sharedPart, xml, error)) return false;
    if (!TXmlPass().Run(shared, xml, sharedPart, error)) return false;
  }

  // A missing sheet part fails here, in Read.
  if (!package.Read(sheetPart, xml, error)) return false;
  TSheetState state;
  state.sheet = &sheet;
  state.shared = &shared.strings;
  if (!TXmlPass().Run(state, xml, sheetPart, error)) {
    // Drops the cells stored before the failure.
    sheet = TSheet{};
    return false;
  }
  return true;
}

bool ReadWorkbookFile(const std::string& path, TSheet& sheet, std::string& error) {
  sheet = TSheet{};
  struct stat info {};
  // Only regular files are read. A directory and a missing path both report "not found".
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = path + " not found";
    return false;
  }
  // The size is checked before reading. The loop below also stops once past the limit if the file
  // has grown, and ReadWorkbook then refuses it.
  if (static_cast<std::size_t>(info.st_size) > kMaxWorkbookFileBytes) {
    error = path + ": workbook too large";
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = path + " cannot be read";
    return false;
  }
  std::string bytes;
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    bytes.append(buffer, got);
    if (bytes.size() > kMaxWorkbookFileBytes) break;
  }
  // Only ferror marks a failure; end of file ends the loop normally.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    error = path + " cannot be read";
    return false;
  }
  if (!ReadWorkbook(bytes, sheet, error)) {
    // Errors about the contents are prefixed with the path.
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace zod9
