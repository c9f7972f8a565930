/*
 * Builds one flat JSON object per event, with number-like parameters converted, and hands it to
 * the shared writer.
 */
#include "sdk/analytics/TaggedPageSink.h"

#include <charconv>

namespace sdk::analytics {

namespace {
template <class Number>
bool Whole(const std::string& text, Number& out) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be used up: "12" becomes 12, but "12px" stays a text.
  return !text.empty() && ec == std::errc() && at == end;
}

nlohmann::json ValueOf(const std::string& text) {
  long long whole = 0;
  if (Whole(text, whole)) return whole;
  double number = 0.0;
  if (Whole(text, number)) return number;
  return text;
}
}  // namespace

void TaggedPageSink::LogEvent(const AnalyticsEvent& event) {
  nlohmann::json line = {{"sink", sink_}, {"kind", kind_}, {"event", event.name}};
  // A parameter named sink, kind or event is skipped, so it cannot overwrite the tags.
  for (const auto& [key, value] : event.parameters)
    if (!line.contains(key)) line[key] = ValueOf(value);
  writer_->Write(line);
}

}  // namespace sdk::analytics
