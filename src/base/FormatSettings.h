#pragma once
// The settings that decide how numbers, units, dates and texts are written.
// They are part of the program's settings; the formatting helpers see only
// this part.

namespace zod9 {

struct TFormatSettings {
  int UnitSystem = 0;        // "Metric Units=0,  English units=1"
  int DecimalsSetting = 3;   // "Nombre de décimales"
  int DecimalSeparator = 1;  // "Dot=1 Komma=2"
  int TabTextSeparator = 2;
  int AsciiTexts = 0;
  int DateCode = 1;     // "Date Code"
  int AngleFormat = 2;  // 1 decimal degrees, 2 degrees, minutes and seconds
};

}  // namespace zod9
