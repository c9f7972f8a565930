#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "sdk/ads/AdKind.h"

namespace eng {
class Engine;
class GameObject;
class Text;
class Image;
}  // namespace eng

namespace sdk::ads {

// The full-screen ad that a network shows, drawn with the engine's UI in the kit's look on a canvas
// of its own above every scene (it survives scene loads): a dimmer that takes every tap, a card
// with the network's name, a countdown and a close button that appears once the countdown is
// over. A rewarded video also fills a bar while it plays; its close button comes after
// `closeAfter` as well, so a player may give up before the end (and get nothing).
// One ad at a time; times are unscaled seconds, so it runs while the game is paused.
class AdOverlay {
 public:
  struct Ad {
    AdKind kind = AdKind::Interstitial;
    std::string network;
    double closeAfter = 0.0;
    double videoLength = 0.0;
    std::function<void()> rewarded;  // main thread, once, when the video has played to its end
    std::function<void()> closed;    // main thread, when the close button is pressed
  };

  explicit AdOverlay(eng::Engine& engine) : engine_(engine) {}

  bool open() const { return root_.get() != nullptr; }
  // False (and nothing shown) while another ad is open.
  bool Open(Ad ad, double now);
  // Counts down, shows the close button, pays a finished video.
  void Tick(double now);
  // What the close button does; false while it is not shown yet.
  bool Close();
  bool closeShown() const;

 private:
  eng::GameObject& Element(eng::GameObject& parent, const std::string& name, float x, float y, float w, float h);
  eng::Image& Picture(eng::GameObject& go, const std::string& sprite, bool takesTaps = false);
  eng::Text& Label(eng::GameObject& go, const std::string& text, int size, const std::string& font);
  void Build();
  void BuildCloseButton(eng::GameObject& card);
  void ShowCountdown(double left);

  eng::Engine& engine_;
  Ad ad_;
  double openedAt_ = 0.0;
  bool paid_ = false;
  eng::Ref<eng::GameObject> root_;
  eng::Ref<eng::GameObject> close_;
  eng::Ref<eng::Text> countdown_;
  eng::Ref<eng::Image> bar_;
};

}  // namespace sdk::ads
