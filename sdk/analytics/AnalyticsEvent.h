#pragma once

#include <map>
#include <string>

namespace sdk::analytics {

// One reported event: its name and its parameters as texts.
struct AnalyticsEvent {
  std::string name;
  std::map<std::string, std::string> parameters;
};

}  // namespace sdk::analytics
