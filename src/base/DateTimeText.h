#pragma once
// Today's date and the time of day as the reports and drawings print them.

#include <string>

namespace zod9 {

struct TFormatSettings;

struct TDate {
  int year = 2000;
  int month = 1;
  int day = 1;
};

// DateCode 1 d.m.y, 2 m/d/y, 3 y/m/d, 4 d/m/y; day and month with two
// digits, the year in full. Any other code counts as 1.
std::string DateText(const TFormatSettings& s, const TDate& date);
std::string DateText(const TFormatSettings& s);
// "9:05": hours without a leading zero, minutes with two digits.
std::string TimeText(int hour, int minute);
std::string TimeText();

}  // namespace zod9
