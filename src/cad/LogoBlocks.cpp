/*
 * Copies the logo block files into the plot file. DefineLogoBlocks reads each file named in
 * kLogoBlocks and passes it to ParseLogoBlock, which accepts only plain entities and drops
 * INSERTs. Each accepted file is written as a block, and its name is recorded in the drawing
 * state. LogoAvailable later checks that record when plotting, or checks the file itself on the
 * screen, so DefineLogoBlocks must run before a plot inserts any logo.
 */
#include "cad/LogoBlocks.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <set>

#include "base/Paths.h"
#include "cad/CadDrawing.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/DxfWriter.h"

namespace zod9 {

namespace {

// Logos are small pictures; a larger file is not one.
constexpr size_t kMaxLogoFileSize = 4u << 20;

// Entity types a logo may hold. Any other type rejects the whole file, except INSERT, which is
// skipped instead.
const std::set<std::string, std::less<>> kPlainEntities = {
    "LINE", "CIRCLE", "ARC", "TEXT", "SOLID", "POLYLINE", "VERTEX", "SEQEND"};

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

}  // namespace

std::optional<TDxfGroups> ParseLogoBlock(const std::string& text) {
  TDxfGroups groups;
  size_t pos = 0;
  // Yields the next line without its newline and without a trailing CR; the last line needs no
  // newline.
  auto nextLine = [&](std::string_view& line) {
    if (pos >= text.size()) return false;
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    line = std::string_view(text).substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    return true;
  };
  bool skipping = false;
  std::string_view codeLine, value;
  while (nextLine(codeLine)) {
    if (!nextLine(value)) return std::nullopt;
    const std::string_view codeText = Trimmed(codeLine);
    int code = -1;
    const auto [end, ec] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
    // The code line must hold only an integer, blanks aside, in 0..1071; "10x" or "-1" rejects the
    // file.
    if (ec != std::errc{} || end != codeText.data() + codeText.size() || code < 0 || code > 1071) {
      return std::nullopt;
    }
    // The first kept group must start an entity; the check is waived while an INSERT is being
    // skipped.
    if (groups.empty() && !skipping && code != 0) return std::nullopt;
    if (code == 0) {
      const std::string_view type = Trimmed(value);
      // The EOF group itself is not kept; a file holding only EOF yields an empty block.
      if (type == "EOF") return groups;
      // An INSERT and every group up to the next code 0 are dropped.
      skipping = type == "INSERT";
      if (!skipping && !kPlainEntities.count(type)) return std::nullopt;
    }
    if (!skipping) groups.emplace_back(code, std::string(value));
  }
  return std::nullopt;  // no EOF: the file was cut short
}

void DefineLogoBlocks(const TCadTarget& tg, TDxfWriter& dxf) {
  TCadState& cad = tg.cad;
  for (const char* name : kLogoBlocks) {
    const std::string path = BlockFilePath(tg.settings, name);
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    std::string text;
    // Reading one byte past the limit tells an oversized file apart: a file of exactly the limit
    // gives got equal to the limit and is kept.
    text.resize(kMaxLogoFileSize + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    const size_t got = static_cast<size_t>(in.gcount());
    if (got > kMaxLogoFileSize) continue;
    text.resize(got);
    const std::optional<TDxfGroups> groups = ParseLogoBlock(text);
    if (!groups) continue;
    dxf.Block("0", name);
    for (const auto& [code, value] : *groups) dxf.Group(code, value);
    dxf.EndBlock();
    cad.logoBlocks.emplace_back(name);
  }
  // Set even when no logo file could be copied.
  cad.logoBlocksDefined = true;
}

bool LogoAvailable(const TCadTarget& tg, const std::string& name) {
  const TCadState& cad = tg.cad;
  if (cad.Device == cdPlot) {
    return std::find(cad.logoBlocks.begin(), cad.logoBlocks.end(), name) != cad.logoBlocks.end();
  }
  return cad.Device == cdScreen && FileExists(BlockFilePath(tg.settings, name));
}

}  // namespace zod9
