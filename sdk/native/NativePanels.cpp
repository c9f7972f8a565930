/*
 * Draws the native panels as ordinary UI objects under one root canvas, which is created when the
 * first panel needs it. Showing a panel goes through `FreshPanel`, which destroys the one of the
 * same name, registers the new one in `panels_` and paints its background; texts and buttons are
 * then added as children. A click only passes the button's fixed text to the caller's `Click`. The
 * panel stays up until the caller hides it or shows another of that name.
 */
#include "sdk/native/NativePanels.h"

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "sdk/PanelElement.h"

namespace sdk::native {

namespace {
constexpr int kOnTop = 1000;  // above every scene canvas
const glm::vec4 kPanelColour{0.1f, 0.12f, 0.18f, 0.95f};
const glm::vec4 kButtonColour{0.98f, 0.77f, 0.18f, 1.f};
const glm::vec4 kTextColour{1.f, 1.f, 1.f, 1.f};
const glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
const glm::vec4 kTitleColour{1.f, 0.788f, 0.157f, 1.f};
// The UI kit's pictures where the build made them; the flat colours otherwise.
constexpr const char* kPanelSprite = "Panel";
constexpr const char* kButtonSprites[] = {"ButtonGo", "ButtonNeutral", "ButtonGold", "ButtonAction"};

eng::Text& AddText(eng::GameObject& go, const std::string& text, int size, glm::vec4 colour) {
  auto* t = go.AddComponent<eng::Text>();
  t->setText(text);
  t->fontSize = size;
  t->color = colour;
  t->alignment = eng::Text::Alignment::MiddleCenter;
  // Texts must not catch the pointer: a caption covers its whole button and would otherwise take
  // the click meant for it.
  t->raycastTarget = false;
  return *t;
}
}  // namespace

eng::GameObject& NativePanels::Root() {
  if (root_) return *root_;
  eng::GameObject* root = engine_.world().CreateObject("NativeUI");
  // Falls back to layer 0 when the engine knows no layer called "UI".
  root->setLayer(eng::Layers::NameToLayer("UI").value_or(0));
  root->AddComponent<eng::RectTransform>();
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->sortingOrder = kOnTop;
  // Panels are children of this root, so they stay through a scene load as well.
  engine_.scenes().DontDestroyOnLoad(*root);
  root_ = eng::Ref<eng::GameObject>(root);
  return *root;
}

eng::GameObject& NativePanels::Element(eng::GameObject& parent, const std::string& name, float x, float y, float w,
                                       float h) {
  return PanelElement::Create(engine_, parent, name, x, y, w, h);
}

// Null for a name never shown or already hidden, and for an entry whose reference no longer holds
// an object.
eng::GameObject* NativePanels::Panel(const std::string& name) {
  const auto it = panels_.find(name);
  return it != panels_.end() && it->second ? it->second.get() : nullptr;
}

// Hiding a panel that is not there does nothing, so callers need not check first.
void NativePanels::Hide(const std::string& name) {
  if (eng::GameObject* p = Panel(name)) engine_.world().Destroy(*p);
  panels_.erase(name);
}

void NativePanels::Paint(eng::GameObject& go, const char* sprite, glm::vec4 flat) {
  auto* image = go.AddComponent<eng::Image>();
  std::shared_ptr<eng::Sprite> picture = eng::Sprite::Load(engine_.resources(), sprite);
  // A sprite counts only if it has a texture. The colour has to be chosen before the next line,
  // which moves `picture` away and leaves it empty.
  image->color = picture && picture->texture() ? kWhite : flat;
  if (picture && picture->texture()) image->sprite = std::move(picture);
}

// Keeps one panel per name: a second toast takes the place of the first instead of lying over it.
// The panel starts at the centre of the root.
eng::GameObject& NativePanels::FreshPanel(const std::string& name, float w, float h) {
  Hide(name);
  eng::GameObject& panel = Element(Root(), name, 0.f, 0.f, w, h);
  panels_[name] = eng::Ref<eng::GameObject>(&panel);
  Paint(panel, kPanelSprite, kPanelColour);
  return panel;
}

void NativePanels::Label(eng::GameObject& parent, const std::string& name, const std::string& text, float y) {
  AddText(Element(parent, name, 0.f, y, 660.f, 90.f), text, 30, kTextColour);
}

void NativePanels::Title(eng::GameObject& parent, const std::string& text) {
  eng::Text& title = AddText(Element(parent, "Title", 0.f, 110.f, 660.f, 70.f), text, 48, kTitleColour);
  title.font = "display";
  title.outline = 3.f;
}

// Shares a row 620 wide, centred on the panel, equally among the buttons. Two buttons get 310
// each, with centres at -155 and 155, and are drawn 290 wide, which leaves a gap of 20. Four get
// 155 each, the first centred at -232.5. `buttons` must not be empty, as its size is the divisor.
void NativePanels::ButtonRow(eng::GameObject& panel, const std::vector<std::pair<std::string, std::string>>& buttons,
                             Click clicked) {
  const float width = 620.f / static_cast<float>(buttons.size());
  float x = -310.f + width / 2.f;
  std::size_t look = 0;
  for (const auto& [label, sent] : buttons) {
    eng::GameObject& b = Element(panel, label, x, -100.f, width - 20.f, 80.f);
    // Looks go by position and start over after the last sprite: a dialog's positive button takes
    // "ButtonGo", its negative one "ButtonNeutral".
    Paint(b, kButtonSprites[look++ % std::size(kButtonSprites)], kButtonColour);
    eng::GameObject& caption = Element(b, label + " Text", 0.f, 0.f, width - 20.f, 80.f);
    eng::Text& text = AddText(caption, label, 34, kTextColour);
    text.font = "display";
    text.outline = 2.5f;
    // Each button keeps its own copy of the handler and its text, since it outlives both `buttons`
    // and this call.
    b.AddComponent<eng::Button>()->onClick.AddListener([clicked, sent = sent] { clicked(sent); });
    x += width;
  }
}

void NativePanels::ShowToast(const std::string& text) {
  eng::GameObject& toast = FreshPanel("NativeToast", 700.f, 60.f);
  // Moves the toast from the centre, where `FreshPanel` put it, down to the lower part of the
  // canvas.
  toast.GetComponent<eng::RectTransform>()->setAnchoredPosition({0.f, -280.f});
  AddText(toast, text, 26, kTextColour);
}

void NativePanels::ShowLoading(bool shown, const std::string& text) {
  if (!shown) return Hide("NativeLoading");
  AddText(FreshPanel("NativeLoading", 300.f, 80.f), text, 28, kTextColour);
}

void NativePanels::ShowDialog(const std::string& message, const std::string& positive, const std::string& negative,
                              Click clicked) {
  eng::GameObject& panel = FreshPanel("NativeDialog", 700.f, 340.f);
  Label(panel, "Message", message, 50.f);
  // The texts sent are fixed whatever the labels say, so labels can be in any language without
  // changing the answer.
  ButtonRow(panel, {{positive, "yes"}, {negative, "no"}}, std::move(clicked));
}

void NativePanels::HideDialog() { Hide("NativeDialog"); }

void NativePanels::ShowWebView(const std::string& link, const std::string& package, Click clicked) {
  eng::GameObject& panel = FreshPanel("NativeWebView", 700.f, 340.f);
  Title(panel, "LEAVING SO SOON?");
  Label(panel, "Address", link, 30.f);
  std::vector<std::pair<std::string, std::string>> buttons = {{"Exit", "close"}, {"Stay", "no"}, {"Rate", "rateit"}};
  // With a package there are four buttons and "More" sends the package itself; without one the row
  // has three.
  if (!package.empty()) buttons.emplace_back("More", package);
  ButtonRow(panel, buttons, std::move(clicked));
}

void NativePanels::HideWebView() { Hide("NativeWebView"); }

}  // namespace sdk::native
