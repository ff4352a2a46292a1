/*
 * Builds a one-sheet workbook package and writes it as a zip archive. The package holds fixed XML
 * parts for content types, relationships and styles, a workbook part naming the sheet, and a
 * worksheet part of inline-string and number cells. WorksheetXml turns a whole TSheet into the
 * worksheet text. kWorksheetHead, WorksheetRowXml and the header's start and tail strings let a
 * caller stream a large sheet into a file of its own instead. Both paths end in WriteWorkbook,
 * which adds every part to a libzip archive and writes it on zip_close.
 */
#include "exchange/XlsxWriter.h"

#include <zip.h>

#include <cstdio>
#include <vector>

namespace zod9 {

namespace {

// Declares the content type of each part in the package; the Override part names match the names
// WriteWorkbook gives the parts it adds.
constexpr const char* kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";

// The package's root relationship, pointing a reader at xl/workbook.xml as the main document.
constexpr const char* kPackageRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/>"
    "</Relationships>";

// Relationships of the workbook part: rId1 is the sheet that WorkbookXml references through r:id,
// and rId2 is the style part.
constexpr const char* kWorkbookRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/>"
    "</Relationships>";

// A minimal style part with one font, two fills (none and gray125), one border and one cell format
// at index 0. Every written cell uses that format because no cell carries an s attribute.
constexpr const char* kStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"10\"/><name val=\"Arial\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    "</cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "</cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// Appends value as _xHHHH_ with four upper-case hex digits, most significant first. For 0x1F the
// shifts 12, 8, 4 and 0 give 0, 0, 1 and F, so the output is "_x001F_". Only the low 16 bits of
// value reach the output.
void AppendHex4(std::string& out, unsigned value) {
  static const char* const kHex = "0123456789ABCDEF";
  out += "_x";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
  out += '_';
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Length of the valid UTF-8 sequence at text[i], 0 when it is not one.
size_t Utf8Length(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  size_t n = 0;
  unsigned cp = 0;
  if (b < 0x80) return 1;
  // The lead byte gives the length and its payload bits: 110xxxxx means two bytes, 1110xxxx three
  // and 11110xxx four. A continuation byte or a byte from 0xF8 up in lead position is rejected.
  if ((b & 0xE0) == 0xC0)
    n = 2, cp = b & 0x1F;
  else if ((b & 0xF0) == 0xE0)
    n = 3, cp = b & 0x0F;
  else if ((b & 0xF8) == 0xF0)
    n = 4, cp = b & 0x07;
  else
    return 0;
  // A sequence cut off by the end of text is rejected rather than read past the end.
  if (i + n > text.size()) return 0;
  // Each following byte must be 10xxxxxx and adds six bits. For C3 A9 the code point is (0x03 <<
  // 6) | 0x29 = 0xE9.
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Rejects overlong forms by the smallest code point each length may carry: C0 80 decodes to 0,
  // which is below 0x80, so it gives 0. Surrogates and values above U+10FFFF are rejected as well.
  static const unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  // U+FFFE and U+FFFF are no XML characters.
  if (cp == 0xFFFE || cp == 0xFFFF) return 0;
  return n;
}

// Cell text as XML character data. XML cannot carry most control
// characters, and a parser turns CR into LF: those travel in the
// workbook's own escape form _xHHHH_, which also protects a literal "_x".
void AppendCellText(std::string& out, const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '\r')
      out += "&#13;";
    else if (u < 0x20 && c != '\t' && c != '\n')
      AppendHex4(out, u);
    else if (c == '_' && i + 6 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) &&
             IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]) && text[i + 6] == '_')
      AppendHex4(out, '_');
    else if (u < 0x80)
      out += c;
    else if (const size_t n = Utf8Length(text, i); n > 0) {
      // A valid multi-byte sequence is copied whole, and continue skips the single-byte step at
      // the end of the loop.
      out.append(text, i, n);
      i += n;
      continue;
    } else {
      out += "\xEF\xBF\xBD";  // not UTF-8: the replacement character
    }
    ++i;
  }
}

// Escapes the ampersand, the less-than sign and the double quote that delimits the value. Control
// bytes below 0x20 are dropped instead of escaped.
void AppendAttributeText(std::string& out, const std::string& text) {
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '"')
      out += "&quot;";
    else if (static_cast<unsigned char>(c) >= 0x20)
      out += c;
  }
}

std::string WorkbookXml(const std::string& sheetName) {
  std::string name;
  // Sheet names are at most 31 characters and never hold []:*?/\ .
  for (char c : sheetName) {
    if (std::string_view("[]:*?/\\").find(c) == std::string_view::npos) name += c;
  }
  // A name that is empty, whether given so or left so by the filter, becomes Sheet1. The cut keeps
  // the first 31 bytes.
  if (name.empty()) name = "Sheet1";
  if (name.size() > 31) name.resize(31);
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<sheets><sheet name=\"";
  AppendAttributeText(xml, name);
  xml += "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  return xml;
}

}  // namespace

// Has external linkage, unlike the parts above, because the header declares it extern for callers
// that write a sheet part row by row.
const char* const kWorksheetHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";

// Cell k of the vector is column k+1, so gaps keep their place. Cells {5, empty text, "a"} in row
// 3 give A3 holding 5 and C3 holding a, with no element for B3. A row with no kept cells is still
// written as an empty row element.
std::string WorksheetRowXml(int row, const std::vector<TSheetCell>& cells) {
  std::string xml = "<row r=\"" + std::to_string(row) + "\">";
  for (size_t k = 0; k < cells.size(); ++k) {
    const TSheetCell& cell = cells[k];
    if (!cell.IsNumber() && cell.text.empty()) continue;
    const std::string ref = ColumnLetters(static_cast<int>(k) + 1) + std::to_string(row);
    // A number takes no t attribute, so it is a numeric cell; its text comes from SheetNumberText.
    if (cell.IsNumber()) {
      xml += "<c r=\"" + ref + "\"><v>" + SheetNumberText(cell.number) + "</v></c>";
    } else {
      xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
      AppendCellText(xml, cell.text);
      xml += "</t></is></c>";
    }
  }
  return xml + "</row>";
}

std::string WorksheetXml(const TSheet& sheet) {
  std::string xml = kWorksheetHead;
  // The dimension gives the used range from A1 to the last column and row, and it is left out for
  // an empty sheet.
  if (sheet.CellCount() > 0) {
    xml += "<dimension ref=\"A1:" + ColumnLetters(sheet.LastColumn()) +
           std::to_string(sheet.LastRow()) + "\"/>";
  }
  xml += "<sheetData>";
  // openRow 0 means no row element is open, since rows are numbered from 1. A new row element
  // starts whenever the next cell's row differs from the open one, so each row appears once only
  // if Cells() yields the cells of a row together.
  int openRow = 0;
  for (const auto& [at, cell] : sheet.Cells()) {
    const auto [row, column] = at;
    if (row != openRow) {
      if (openRow != 0) xml += "</row>";
      xml += "<row r=\"" + std::to_string(row) + "\">";
      openRow = row;
    }
    const std::string ref = ColumnLetters(column) + std::to_string(row);
    if (cell.IsNumber()) {
      xml += "<c r=\"" + ref + "\"><v>" + SheetNumberText(cell.number) + "</v></c>";
    } else {
      xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
      AppendCellText(xml, cell.text);
      xml += "</t></is></c>";
    }
  }
  // Closes the last row; an empty sheet writes an empty sheetData.
  if (openRow != 0) xml += "</row>";
  xml += "</sheetData></worksheet>";
  return xml;
}

namespace {

// The workbook's parts around its sheet, then the sheet from text or from a file.
bool WriteWorkbook(const std::string& path, const std::string* sheetXml,
                   const std::string& sheetFile, const std::string& sheetName, std::string& error) {
  int code = 0;
  // ZIP_TRUNCATE starts from an empty archive even if path already holds one. A failed open leaves
  // only the libzip error code, which is turned into text here.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, code);
    error = zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return false;
  }
  // libzip reads the buffers only when the archive is closed.
  const std::vector<std::pair<const char*, std::string>> parts = {
      {"[Content_Types].xml", kContentTypes},
      {"_rels/.rels", kPackageRels},
      {"xl/workbook.xml", WorkbookXml(sheetName)},
      {"xl/_rels/workbook.xml.rels", kWorkbookRels},
      {"xl/styles.xml", kStyles},
  };
  // A freep of 0 leaves the buffers owned by parts, which stays in scope until zip_close. When
  // zip_file_add fails, the source is still the caller's to free, and zip_discard then drops the
  // archive without writing it.
  for (const auto& [name, content] : parts) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (!source || zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      if (source) zip_source_free(source);
      error = zip_strerror(archive);
      zip_discard(archive);
      return false;
    }
  }
  // With sheetXml null, the sheet part is read from sheetFile from offset 0 to its end (length
  // -1).
  zip_source_t* sheetSource =
      sheetXml ? zip_source_buffer(archive, sheetXml->data(), sheetXml->size(), 0)
               : zip_source_file(archive, sheetFile.c_str(), 0, -1);
  if (!sheetSource || zip_file_add(archive, "xl/worksheets/sheet1.xml", sheetSource,
                                   ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
    if (sheetSource) zip_source_free(sheetSource);
    error = zip_strerror(archive);
    zip_discard(archive);
    return false;
  }
  // zip_close writes all the parts. When it fails, the archive stays open and still has to be
  // discarded.
  if (zip_close(archive) != 0) {
    error = zip_strerror(archive);
    zip_discard(archive);
    return false;
  }
  return true;
}

}  // namespace

bool WriteWorkbookFile(const std::string& path, const TSheet& sheet, const std::string& sheetName,
                       std::string& error) {
  // xml lives until WriteWorkbook returns, which covers its zip_close. The empty file name is not
  // used when sheetXml is given.
  const std::string xml = WorksheetXml(sheet);
  return WriteWorkbook(path, &xml, "", sheetName, error);
}

bool WriteWorkbookFileWithSheetPart(const std::string& path, const std::string& sheetPartFile,
                                    const std::string& sheetName, std::string& error) {
  // With no text given, WriteWorkbook takes the sheet part from sheetPartFile.
  return WriteWorkbook(path, nullptr, sheetPartFile, sheetName, error);
}

}  // namespace zod9
