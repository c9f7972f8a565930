/*
 * Draws a simulated ad and derives its progress from the time since it opened. Open stores the ad
 * and has Build make the object tree; Tick then updates the text, bar and close button and pays
 * the reward. root_ doubles as the open flag, so Close clears it before it reports back. Open and
 * Tick must be given the same clock.
 */
#include "sdk/ads/AdOverlay.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonPress.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "sdk/PanelElement.h"

namespace sdk::ads {

namespace {
constexpr int kSortingOrder = 900;  // above every scene, below the native library's toasts and dialogs
const glm::vec4 kGold{1.f, 0.788f, 0.157f, 1.f};      // #FFC928
const glm::vec4 kNight{0.078f, 0.106f, 0.2f, 1.f};    // #141B33
const glm::vec4 kAction{0.118f, 0.533f, 0.898f, 1.f};  // #1E88E5
const glm::vec4 kWhite{1.f};
const glm::vec4 kMuted{0.85f, 0.88f, 0.95f, 1.f};
const glm::vec4 kBackdrop{0.039f, 0.055f, 0.11f, 0.96f};
constexpr float kCardW = 860.f;
constexpr float kCardH = 540.f;
}  // namespace

eng::GameObject& AdOverlay::Element(eng::GameObject& parent, const std::string& name, float x, float y, float w,
                                    float h) {
  return PanelElement::Create(engine_, parent, name, x, y, w, h);
}

eng::Image& AdOverlay::Picture(eng::GameObject& go, const std::string& sprite, bool takesTaps) {
  auto* image = go.AddComponent<eng::Image>();
  image->sprite = eng::Sprite::Load(engine_.resources(), sprite);
  // Only the close button's picture asks for taps. The icon drawn on top of it does not, so a tap
  // there still reaches the button.
  image->raycastTarget = takesTaps;
  return *image;
}

eng::Text& AdOverlay::Label(eng::GameObject& go, const std::string& text, int size, const std::string& font) {
  auto* t = go.AddComponent<eng::Text>();
  t->setText(text);
  t->fontSize = size;
  t->font = font;
  t->color = kWhite;
  t->alignment = eng::Text::Alignment::MiddleCenter;
  t->raycastTarget = false;
  return *t;
}

bool AdOverlay::Open(Ad ad, double now) {
  // A refused ad is dropped with neither callback run, so the caller has to act on false.
  if (open()) return false;
  ad_ = std::move(ad);
  openedAt_ = now;
  paid_ = false;
  Build();
  // Fills in the countdown before the first frame. An ad with closeAfter 0 shows its button at
  // once, and a video of length 0 pays before Open returns.
  Tick(now);
  return true;
}

void AdOverlay::Build() {
  eng::GameObject* root = engine_.world().CreateObject("AdOverlay");
  // Set before any child is made, since each element copies its parent's layer on creation. Layer
  // 0 is used when no "UI" layer exists.
  root->setLayer(eng::Layers::NameToLayer("UI").value_or(0));
  root->AddComponent<eng::RectTransform>();
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->matchWidthOrHeight = 1.f;  // 720 units high at every aspect ratio; the card stays in the middle 960
  engine_.scenes().DontDestroyOnLoad(*root);
  root_ = eng::Ref<eng::GameObject>(root);

  eng::GameObject& dim = Element(*root, "AdDim", 0.f, 0.f, 0.f, 0.f);
  auto* dimRect = dim.GetComponent<eng::RectTransform>();
  // With the anchors at opposite corners, the zero size given above means no margin, so the dimmer
  // covers the whole canvas.
  dimRect->anchorMin = {0.f, 0.f};
  dimRect->anchorMax = {1.f, 1.f};
  // Full screen in the kit's night colour: the game below shows no more than a shade and takes no taps.
  auto* backdrop = dim.AddComponent<eng::Image>();
  backdrop->color = kBackdrop;

  eng::GameObject& card = Element(*root, "AdCard", 0.f, 0.f, kCardW, kCardH);
  Picture(card, "Panel");
  eng::Text& caption = Label(Element(card, "AdCaption", 0.f, 220.f, 400.f, 36.f), "ADVERTISEMENT", 22, "body");
  caption.color = kMuted;
  eng::Text& title = Label(Element(card, "AdTitle", 0.f, 140.f, 600.f, 96.f), ad_.network, 72, "display");
  title.color = kGold;
  title.outline = 3.f;
  title.outlineColor = kNight;

  eng::GameObject& picture = Element(card, "AdPicture", 0.f, 0.f, 640.f, 150.f);
  Picture(picture, "PanelLight");
  const bool video = ad_.kind == AdKind::RewardedVideo;
  Picture(Element(picture, "AdIcon", -240.f, 0.f, 96.f, 96.f), video ? "Video" : "Play").color = kAction;
  eng::Text& pitch = Label(Element(picture, "AdPitch", 60.f, 0.f, 440.f, 110.f),
                           video ? "Watch to the end for your reward" : "A message from our sponsor", 28, "body");
  pitch.color = kNight;

  if (video) {
    eng::GameObject& track = Element(card, "AdBar", 0.f, -125.f, 640.f, 28.f);
    Picture(track, "Band");
    // The fill is 12 units smaller than the track both ways, which leaves a rim of 6 on each side.
    auto& fill = *Element(track, "AdBarFill", 0.f, 0.f, 628.f, 16.f).AddComponent<eng::Image>();
    fill.color = kGold;
    fill.raycastTarget = false;
    fill.fillMethod = eng::Image::FillMethod::Horizontal;
    fill.setFillAmount(0.f);
    bar_ = eng::Ref<eng::Image>(&fill);
  }
  // The bar reaches down to -125 - 14 = -139. A 48-high countdown centred at -150 would start at
  // -126 and overlap it; at -195 it starts at -171.
  const float countdownY = video ? -195.f : -150.f;
  countdown_ = eng::Ref<eng::Text>(&Label(Element(card, "AdCountdown", 0.f, countdownY, 700.f, 48.f), "", 30, "body"));
  BuildCloseButton(card);
}

// Top right of the card, inside its padding; hidden until the countdown allows it.
void AdOverlay::BuildCloseButton(eng::GameObject& card) {
  // Offsets run from the card's centre: half the card, less 24 of padding, less half the button.
  // That gives x = 430 - 24 - 44 = 362 and y = 270 - 24 - 47 = 199.
  eng::GameObject& close = Element(card, "AdClose", kCardW / 2.f - 24.f - 44.f, kCardH / 2.f - 24.f - 47.f, 88.f, 93.f);
  Picture(close, "RoundNeutral", true);
  close.AddComponent<eng::ButtonPress>()->pressedSprite = eng::Sprite::Load(engine_.resources(), "RoundNeutralPressed");
  Picture(Element(close, "AdCloseIcon", 0.f, 3.f, 48.f, 48.f), "Close");
  close.AddComponent<eng::Button>()->onClick.AddListener([this] { Close(); });
  close.SetActive(false);
  close_ = eng::Ref<eng::GameObject>(&close);
}

void AdOverlay::ShowCountdown(double left) {
  if (!countdown_) return;
  // Rounded up, so 4.2 s left reads 5 and the closing text appears only when no time is left.
  const int seconds = static_cast<int>(std::ceil(left));
  if (ad_.kind == AdKind::Interstitial)
    countdown_->setText(seconds > 0 ? "Close in " + std::to_string(seconds) : "Tap X to close");
  else
    countdown_->setText(seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned!");
}

void AdOverlay::Tick(double now) {
  if (!open()) return;
  const double elapsed = now - openedAt_;
  if (close_ && !close_->activeSelf() && elapsed >= ad_.closeAfter) close_->SetActive(true);
  if (ad_.kind == AdKind::Interstitial) return ShowCountdown(ad_.closeAfter - elapsed);
  // For a video the text follows the reward, not the button: with closeAfter 5 and videoLength 15,
  // at 6 s the button is there while the text reads "Reward in 9".
  ShowCountdown(ad_.videoLength - elapsed);
  // A video of length 0 shows a full bar instead of dividing by zero.
  if (bar_) bar_->setFillAmount(ad_.videoLength > 0.0 ? static_cast<float>(elapsed / ad_.videoLength) : 1.f);
  if (!paid_ && elapsed >= ad_.videoLength) {
    // Set before the callback, so a Tick made from inside it cannot pay twice.
    paid_ = true;
    if (ad_.rewarded) ad_.rewarded();
  }
}

bool AdOverlay::closeShown() const { return close_ && close_->activeSelf(); }

bool AdOverlay::Close() {
  // The countdown binds callers in code as well as the button.
  if (!open() || !closeShown()) return false;
  engine_.world().Destroy(*root_);
  root_.reset();
  close_.reset();
  countdown_.reset();
  bar_.reset();
  // Moved out because the next line clears ad_. It runs last, when open() is already false, so the
  // callback may open another ad straight away.
  std::function<void()> closed = std::move(ad_.closed);
  ad_ = {};
  if (closed) closed();
  return true;
}

}  // namespace sdk::ads
