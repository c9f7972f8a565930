#pragma once

#include <functional>
#include <string>
#include <string_view>

// The desktop's language, named as the table's header names languages ("English", "Spanish").
// It comes from the locale environment: the first non-empty of LC_ALL, LC_MESSAGES and LANG.
class SystemLanguage {
 public:
  using Lookup = std::function<const char*(const char*)>;

  // "es_ES.UTF-8" -> "Spanish"; "C", "POSIX", empty -> "English"; a code without a name -> "Unknown".
  static std::string FromLocale(std::string_view locale);
  static std::string FromEnvironment(const Lookup& getenv = nullptr);
};
