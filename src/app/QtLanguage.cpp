/*
 * Keeps at most one Qt translator per process, in a function-local static. Each call first removes
 * and frees the translator installed before, then loads the qtbase file for the new language.
 */
#include "app/QtLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <memory>

namespace zod9 {

namespace {
// The translator in use: one per process, like the language of the texts.
std::unique_ptr<QTranslator>& Installed() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}
}  // namespace

void UseQtTranslations(TLanguage language) {
  std::unique_ptr<QTranslator>& installed = Installed();
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  if (language == TLanguage::English) return;
  auto translator = std::make_unique<QTranslator>();
  const QString name = QStringLiteral("qtbase_") + QString::fromLatin1(LanguageCode(language));
  // A failed load leaves no translator installed, so Qt falls back to its English texts.
  if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
  if (QCoreApplication::installTranslator(translator.get())) installed = std::move(translator);
}

}  // namespace zod9
