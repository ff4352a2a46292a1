#pragma once
// Qt's own texts (standard buttons, file, colour, font and print dialogs)
// in the language of the program's texts.

#include "base/Language.h"

namespace zod9 {

// Installs Qt's translation of its own texts for language in place of the
// one installed before; English needs none. A missing translation leaves
// Qt's English texts. Needs the application object.
void UseQtTranslations(TLanguage language);

}  // namespace zod9
