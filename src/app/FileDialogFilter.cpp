/*
 * Turns a filter string of alternating description and pattern parts joined by '|' into Qt's
 * "Description (patterns)" entries joined by ";;". Entries without patterns are dropped.
 */
#include "app/FileDialogFilter.h"

#include <QStringList>

#include "app/QtText.h"

namespace zod9 {

namespace {
// "*.*" and "*" both become "*". Other patterns are added as written, in lower case and in upper
// case, without duplicates, so "*.Pdf" gives "*.Pdf *.pdf *.PDF".
QStringList Patterns(const QString& text) {
  QStringList patterns;
  auto add = [&patterns](const QString& pattern) {
    if (!pattern.isEmpty() && !patterns.contains(pattern)) patterns.push_back(pattern);
  };
  for (const QString& part : text.split(QChar(';'), Qt::SkipEmptyParts)) {
    const QString pattern = part.trimmed();
    if (pattern == QStringLiteral("*.*") || pattern == QStringLiteral("*")) {
      add(QStringLiteral("*"));
      continue;
    }
    add(pattern);
    add(pattern.toLower());
    add(pattern.toUpper());
  }
  return patterns;
}
}  // namespace

QString QtFileFilter(const std::string& filter) {
  const QStringList parts = ToQt(filter).split(QChar('|'));
  QStringList entries;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    // A trailing description with no pattern part serves as its own patterns; an empty description
    // shows the patterns instead.
    const QString patternText = i + 1 < parts.size() ? parts[i + 1] : description;
    const QStringList patterns = Patterns(patternText);
    if (patterns.isEmpty()) continue;
    const QString shown = description.isEmpty() ? patternText.trimmed() : description;
    entries.push_back(shown + QStringLiteral(" (") + patterns.join(QChar(' ')) +
                      QStringLiteral(")"));
  }
  return entries.join(QStringLiteral(";;"));
}

}  // namespace zod9
