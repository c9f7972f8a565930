#pragma once

#include <optional>
#include <string_view>

#include "services/DateTime.h"

// The time service's reply: day-month-year, "#", hour:minute:second, as in "07-03-2020#18:05:09"
// (two digits each, four for the year). Anything else, or a date that does not exist, is no time.
class NetworkTime {
 public:
  static std::optional<DateTime> Parse(std::string_view reply);
};
