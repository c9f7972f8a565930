#pragma once

#include <memory>
#include <string>

#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/PageLineWriter.h"

namespace sdk::analytics {

// One destination of the page reports on the desktop: each event becomes a line of the shared
// writer with the sink's tag and the kind of event that service takes ("custom event", "app
// event", "design event"), the event name and its parameters. Parameters whose text is a
// number are written as numbers.
class TaggedPageSink : public Analytics {
 public:
  TaggedPageSink(std::shared_ptr<PageLineWriter> writer, std::string sink, std::string kind)
      : writer_(std::move(writer)), sink_(std::move(sink)), kind_(std::move(kind)) {}

  void LogEvent(const AnalyticsEvent& event) override;
  const std::string& sink() const { return sink_; }

 private:
  std::shared_ptr<PageLineWriter> writer_;
  std::string sink_;
  std::string kind_;
};

}  // namespace sdk::analytics
