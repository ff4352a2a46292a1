/*
 * Formats a date or a time of day as text, either from given values or from the local clock read
 * by Now.
 */
#include "base/DateTimeText.h"

#include <ctime>

#include "base/FormatSettings.h"
#include "base/TextFields.h"

namespace zod9 {

namespace {
std::tm Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's struct instead of a shared static one.
  localtime_r(&t, &local);
  return local;
}
}  // namespace

std::string DateText(const TFormatSettings& s, const TDate& date) {
  const std::string d = IntZero(date.day, 2);
  const std::string m = IntZero(date.month, 2);
  const std::string y = IntText(date.year);
  switch (s.DateCode) {
    case 2:
      return m + "/" + d + "/" + y;
    case 3:
      return y + "/" + m + "/" + d;
    case 4:
      return d + "/" + m + "/" + y;
    default:
      return d + "." + m + "." + y;
  }
}

std::string DateText(const TFormatSettings& s) {
  const std::tm now = Now();
  // tm counts years from 1900 and months from zero, hence the offsets.
  return DateText(s, {now.tm_year + 1900, now.tm_mon + 1, now.tm_mday});
}

std::string TimeText(int hour, int minute) {
  return IntText(hour) + ":" + IntZero(minute, 2);
}

std::string TimeText() {
  const std::tm now = Now();
  return TimeText(now.tm_hour, now.tm_min);
}

}  // namespace zod9
