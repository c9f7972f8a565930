#pragma once

#include <vector>

#include "sdk/analytics/Analytics.h"

namespace sdk::analytics {

// The desktop's analytics sink: events go to the log and are kept, in order.
class LogAnalytics : public Analytics {
 public:
  void LogEvent(const AnalyticsEvent& event) override;
  const std::vector<AnalyticsEvent>& events() const { return events_; }

 private:
  std::vector<AnalyticsEvent> events_;
};

}  // namespace sdk::analytics
