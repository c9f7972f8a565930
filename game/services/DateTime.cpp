/*
 * Does calendar sums by turning the fields into a count of seconds and back, and reads and writes
 * one fixed text form. No time zone is stored: LocalNow fills in local clock fields, and
 * PlusSeconds treats each day as 24 hours, so it applies no daylight-saving shift.
 */
#include "services/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {
using namespace std::chrono;

sys_seconds ToSys(const DateTime& d) {
  const sys_days day{year{d.year} / month{static_cast<unsigned>(d.month)} / static_cast<unsigned>(d.day)};
  return day + hours{d.hour} + minutes{d.minute} + seconds{d.second};
}

DateTime FromSys(sys_seconds t) {
  // Rounding down rather than towards zero keeps the time of day from going negative for dates
  // before 1970.
  const sys_days day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss hms{t - day};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(hms.hours().count()),
          static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count())};
}
}  // namespace

DateTime DateTime::LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::optional<DateTime> DateTime::Make(int y, int mo, int d, int h, int mi, int s) {
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{y} / std::chrono::month{static_cast<unsigned>(mo)} /
                                        static_cast<unsigned>(d)};
  // The day's upper limit is settled here by the real month length: 2024-02-29 passes, 2023-02-29
  // does not.
  if (!date.ok()) return std::nullopt;
  return DateTime{y, mo, d, h, mi, s};
}

DateTime DateTime::PlusSeconds(double s) const {
  // NaN and infinity have no whole number of seconds, so the date comes back unchanged.
  if (!std::isfinite(s)) return *this;
  // Fractions round down: 1.9 adds one second, and -0.5 takes one away, turning 00:00:00 into
  // 23:59:59 of the day before.
  return FromSys(ToSys(*this) + seconds{static_cast<long long>(std::floor(s))});
}

std::string DateTime::ToText() const {
  char buf[32];
  // The zero padding makes texts with four-digit years sort in time order.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<DateTime> DateTime::FromText(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  // The last %c catches trailing text: a full match reads 6 values, while a "Z" at the end makes
  // it 7 and is refused. The widths are upper limits, so "2024-1-5T1:2:3" is read as well.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  return Make(y, mo, d, h, mi, s);
}
