/*
 * Logs an event's name and parameter count, and stores the whole event in memory.
 */
#include "sdk/analytics/LogAnalytics.h"

#include <spdlog/spdlog.h>

namespace sdk::analytics {

void LogAnalytics::LogEvent(const AnalyticsEvent& event) {
  spdlog::debug("sdk: analytics event {} ({} parameters)", event.name, event.parameters.size());
  events_.push_back(event);
}

}  // namespace sdk::analytics
