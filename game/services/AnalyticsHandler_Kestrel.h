#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace sdk::analytics {
class Analytics;
}

// Reports the pages the player reaches. Each report goes, in this order, to the crash-reporting
// service (custom event), the social network's app events, the platform's analytics (custom
// event) and the game-analytics service (design event). On the desktop the four are sinks of one
// writer: JSON lines in kFile of the data folder, one line per sink, tagged with it.
class AnalyticsHandler_Kestrel : public eng::Behaviour {
 public:
  enum class Page {
    Menu_Page = 0,
    Game_Page,
    Level_Completed,
    Level_Failed,
    Pause_To_Home,
    Revive_Clicked,
    Revive_Success,
    KestrelAd_Clicked,
    None
  };

  static eng::Ref<AnalyticsHandler_Kestrel> Instance;
  static constexpr const char* kFile = "analytics_pages.jsonl";

  Page ReachedPage = Page::None;

  void Awake() override;

  void SetReachedPage(Page page);
  void SetReachedPage(Page page, int levelNumber);
  void SetReachedPage(const std::string& pageName);
  void SetReachedPage(const std::string& pageName, int levelNumber);

  // The member's name ("Level_Completed" for Level_Completed).
  static const char* NameOf(Page page);

  static void Describe(eng::ClassBuilder<AnalyticsHandler_Kestrel>& c);

 private:
  void Report(const std::string& event, std::optional<int> levelNumber);
  std::vector<std::shared_ptr<sdk::analytics::Analytics>> sinks_;
};
