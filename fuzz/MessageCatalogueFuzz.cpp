// Any bytes as a compiled message catalogue: read, and looked up, without a
// crash or a sanitizer report.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/MessageCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zod9;
  TMessageCatalogue catalogue;
  std::string error;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (catalogue.LoadBytes(bytes, error)) {
    catalogue.Translate("bending moment");
    catalogue.Translate("Shaft", "diagram");
    catalogue.Header();
  }
  return 0;
}
