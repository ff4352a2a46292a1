/*
 * Turns the settings' printing font into a fixed-pitch Qt font. The size falls back to 10 when
 * none is set, and the style bits are read as flags.
 */
#include "app/PrintFont.h"

#include "app/QtText.h"

namespace zod9 {

QFont PrintFontOf(const Ui::TPrintFont& font) {
  QFont qfont(ToQt(font.name));
  qfont.setStyleHint(QFont::TypeWriter);
  qfont.setFixedPitch(true);
  qfont.setPointSize(font.size > 0 ? font.size : 10);
  qfont.setBold((font.style & 1) != 0);
  qfont.setItalic((font.style & 2) != 0);
  qfont.setUnderline((font.style & 4) != 0);
  qfont.setStrikeOut((font.style & 8) != 0);
  return qfont;
}

}  // namespace zod9
