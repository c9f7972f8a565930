#pragma once

#include "sdk/analytics/AnalyticsEvent.h"

namespace sdk::analytics {

// Where reported events go (crash reporting, social and analytics services). Fire and forget.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(const AnalyticsEvent& event) = 0;
};

}  // namespace sdk::analytics
