#pragma once

#include <optional>
#include <string>

// A calendar date and time of day, to the second, without a time zone (the network time service
// and the device clock both give wall-clock time).
struct DateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // The device's local time now.
  static DateTime LocalNow();
  // Nothing when the fields name no real date or time.
  static std::optional<DateTime> Make(int year, int month, int day, int hour, int minute, int second);
  DateTime PlusSeconds(double seconds) const;
  // "YYYY-MM-DDTHH:MM:SS".
  std::string ToText() const;
  static std::optional<DateTime> FromText(const std::string& text);

  bool operator==(const DateTime&) const = default;
};
