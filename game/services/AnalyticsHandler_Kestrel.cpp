/*
 * Turns page reports into analytics events and gives a copy of each to four sinks. Awake builds
 * the sinks around one shared writer; until then a report reaches no sink. All SetReachedPage
 * forms end in Report, but only those that take a Page move ReachedPage, while those that take
 * text leave it alone.
 */
#include "services/AnalyticsHandler_Kestrel.h"

#include <array>

#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "sdk/analytics/TaggedPageSink.h"

eng::Ref<AnalyticsHandler_Kestrel> AnalyticsHandler_Kestrel::Instance;

namespace {
// The destinations, in reporting order, and the kind of event each takes.
constexpr std::array<std::pair<const char*, const char*>, 4> kSinks = {{{"crash-reporting", "custom event"},
                                                                        {"social", "app event"},
                                                                        {"platform-analytics", "custom event"},
                                                                        {"game-analytics", "design event"}}};
// Indexed by the value of Page, so the order must follow the enum: Level_Failed is 3 and finds the
// fourth name.
constexpr std::array<const char*, 9> kPageNames = {"Menu_Page",      "Game_Page",         "Level_Completed",
                                                   "Level_Failed",   "Pause_To_Home",     "Revive_Clicked",
                                                   "Revive_Success", "KestrelAd_Clicked", "None"};
}  // namespace

void AnalyticsHandler_Kestrel::Awake() {
  Instance = eng::Ref<AnalyticsHandler_Kestrel>(this);
  auto writer = std::make_shared<sdk::analytics::PageLineWriter>(engine().options().dataDir / kFile);
  // Emptied first, so a second Awake does not double the sinks and log each event twice.
  sinks_.clear();
  for (const auto& [sink, kind] : kSinks)
    sinks_.push_back(std::make_shared<sdk::analytics::TaggedPageSink>(writer, sink, kind));
}

const char* AnalyticsHandler_Kestrel::NameOf(Page page) {
  // A negative value becomes a huge size_t, so the one upper check catches both ends and gives
  // "None".
  const auto i = static_cast<std::size_t>(page);
  return i < kPageNames.size() ? kPageNames[i] : "None";
}

void AnalyticsHandler_Kestrel::SetReachedPage(Page page) {
  // Set before Report, which reads it for "page": a report of Game_Page then carries "Game_Page"
  // as its page too, not the page before it.
  ReachedPage = page;
  Report(NameOf(page), std::nullopt);
}

void AnalyticsHandler_Kestrel::SetReachedPage(Page page, int levelNumber) {
  ReachedPage = page;
  Report(NameOf(page), levelNumber);
}

void AnalyticsHandler_Kestrel::SetReachedPage(const std::string& pageName) { Report(pageName, std::nullopt); }

void AnalyticsHandler_Kestrel::SetReachedPage(const std::string& pageName, int levelNumber) {
  Report(pageName, levelNumber);
}

// "page" is the page the player is on (the last one reported by its member), so a report by name
// ("Star_Rating") tells where it happened.
void AnalyticsHandler_Kestrel::Report(const std::string& event, std::optional<int> levelNumber) {
  // The time is unscaled, so it keeps advancing while the game is paused with a time scale of 0.
  sdk::analytics::AnalyticsEvent e{event,
                                   {{"page", NameOf(ReachedPage)}, {"time", std::to_string(time().unscaledTime())}}};
  // Without a level number the parameter is left out altogether, so it can't be mistaken for level
  // 0.
  if (levelNumber) e.parameters["level"] = std::to_string(*levelNumber);
  for (const auto& sink : sinks_) sink->LogEvent(e);
}

void AnalyticsHandler_Kestrel::Describe(eng::ClassBuilder<AnalyticsHandler_Kestrel>& c) {
  using T = AnalyticsHandler_Kestrel;
  c.Field("ReachedPage", &T::ReachedPage);
}
