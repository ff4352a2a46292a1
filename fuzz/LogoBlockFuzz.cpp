// Any bytes as a logo block file: it is either refused or copied into the
// plot file as groups the DXF writer can write again.

#include <cstdint>
#include <sstream>
#include <string>

#include "cad/DxfWriter.h"
#include "cad/LogoBlocks.h"
#include "config/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zod9;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto groups = ParseLogoBlock(text);
  if (!groups) return 0;
  std::ostringstream out;
  TSettings settings;
  TDxfWriter dxf(out, settings);
  for (const auto& [code, value] : *groups) dxf.Group(code, value);
  // What was copied reads back as the same groups.
  const auto again = ParseLogoBlock(out.str() + "  0\r\nEOF\r\n");
  if (!again || *again != *groups) __builtin_trap();
  return 0;
}
