#include "messages/HelpNumbers.h"

namespace zod9 {

namespace {
constexpr THelpTopic kTopics[] = {
#define HELP(name, number, what) {#name, number, what},
#include "messages/HelpNumbers.def"
#undef HELP
};
}  // namespace

std::span<const THelpTopic> HelpTopics() {
  return kTopics;
}

}  // namespace zod9
