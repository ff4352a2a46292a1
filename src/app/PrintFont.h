#pragma once
// The printing font of the settings as a Qt font, for the text viewer and
// the printed report alike.

#include <QFont>

#include "platform/Ui.h"

namespace zod9 {

// Style bits: bold 1, italic 2, underline 4, strike-out 8. A font that is
// not installed falls back to a fixed-pitch one, so report columns stay
// aligned.
QFont PrintFontOf(const Ui::TPrintFont& font);

}  // namespace zod9
