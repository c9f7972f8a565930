#pragma once

#include <string>
#include <string_view>

namespace eng {
class Engine;
}
namespace sdk {
class Services;
}

// The one way from the game to the publisher's and the platform's services (the engine's
// sdk::Services). Each call only logs when the engine runs without them, as a behaviour test may.
class DeviceServices {
 public:
  static sdk::Services* Of(const eng::Engine& engine);

  // The store page named by a build setting ("StoreSearchPage", "FeaturedGamePage").
  static void OpenStorePage(eng::Engine& engine, std::string_view setting);
  // A store link built by the caller (a details page of a package).
  static void OpenStoreLink(eng::Engine& engine, const std::string& link);
  // An empty target app leaves the choice to the player.
  static void Share(eng::Engine& engine, const std::string& subject, const std::string& text,
                    const std::string& targetApp = {});
  static void ShowToast(eng::Engine& engine, const std::string& text);
  static void Quit(eng::Engine& engine);
  static void KeepScreenAwake(eng::Engine& engine, bool keepAwake);

  static void SignIn(eng::Engine& engine);
  static void SignOut(eng::Engine& engine);
  // The games services' own screens; signs in first when needed.
  static void ShowAchievements(eng::Engine& engine);
  static void ShowLeaderboards(eng::Engine& engine);
};
