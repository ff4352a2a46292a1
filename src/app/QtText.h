#pragma once
// Texts cross between the engine and Qt as UTF-8: the engine converts its
// code page 850 texts for display before it hands them to the Ui.

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "base/Translation.h"

namespace zod9 {

inline QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}

inline std::string FromQt(const QString& text) {
  return text.toStdString();
}

inline QStringList ToQt(const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const auto& text : texts) list.push_back(ToQt(text));
  return list;
}

// A text of the window itself (its French text as written here) in the
// language of the texts; call it when the text is shown.
inline QString TrQt(std::string_view french) {
  return ToQt(Tr(french));
}

inline QString TrQt(std::string_view context, std::string_view french) {
  return ToQt(Tr(context, french));
}

}  // namespace zod9
