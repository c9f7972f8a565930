/*
 * Turns touches on the joystick's background into InputVector, a direction in the ground plane no
 * longer than 1, and moves the knob to match. Press and drag share one path through OnDrag;
 * release, Escape and MakeCentre all end in Recentre. The stick's state is static, so other
 * classes can read or reset it without holding the object.
 */
#include "hero/NewTouch.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

eng::Ref<eng::Image> NewTouch::joystickImage;
glm::vec3 NewTouch::InputVector{0.f};
NewTouch* NewTouch::Instance = nullptr;

void NewTouch::Start() {
  Instance = this;
  bgImage = gameObject().GetComponent<eng::Image>();
  eng::Transform& t = transform();
  joystickImage = t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<eng::Image>() : nullptr;
}

void NewTouch::Update() {
  if (input().GetKeyDown(eng::KeyCode::Escape)) Recentre();
}

void NewTouch::OnDestroy() {
  // Clears the pointer only if it is still this one, so a newer joystick that has already run
  // Start keeps its place.
  if (Instance == this) Instance = nullptr;
}

void NewTouch::OnPointerDown(const eng::PointerEventData& event) {
  if (prefs().GetInt("FirstTimeClicked") == 0) prefs().SetInt("FirstTimeClicked", 1);
  OnDrag(event);
}

void NewTouch::OnDrag(const eng::PointerEventData& event) {
  if (!bgImage) return;
  auto* rect = bgImage->gameObject().GetComponent<eng::RectTransform>();
  glm::vec2 p;
  if (!rect || !eng::UiSystem::ScreenPointToLocalPointInRectangle(*rect, event.position, event.pressEventCamera, p))
    return;
  // On a 200 by 200 background, a point at (-50, 150) becomes (-0.25, 0.75), then InputVector
  // (0.5, 0, 0.5), and the knob sits at (50, 50).
  const glm::vec2 size = rect->size();
  if (size.x == 0.f || size.y == 0.f) return;
  p /= size;
  // The background's pivot is its lower-right corner, so p.x runs -1..0 and p.y 0..1.
  InputVector = {2.f * p.x + 1.f, 0.f, 2.f * p.y - 1.f};
  // Corners would give a length of about 1.41; shortening them keeps diagonal input no stronger
  // than straight input.
  if (glm::length(InputVector) > 1.f) InputVector = glm::normalize(InputVector);
  if (!joystickImage) return;
  if (auto* knob = joystickImage->gameObject().GetComponent<eng::RectTransform>())
    knob->setAnchoredPosition({InputVector.x * size.x / 2.f, InputVector.z * size.y / 2.f});
}

void NewTouch::OnPointerUp(const eng::PointerEventData& /*event*/) { Recentre(); }

void NewTouch::MakeCentre() { Recentre(); }

void NewTouch::Recentre() {
  InputVector = glm::vec3(0.f);
  if (!joystickImage) return;
  if (auto* knob = joystickImage->gameObject().GetComponent<eng::RectTransform>())
    knob->setAnchoredPosition({0.f, 0.f});
}

void NewTouch::Describe(eng::ClassBuilder<NewTouch>& c) {
  c.Field("bgImage", &NewTouch::bgImage)
      .Method("MakeCentre", &NewTouch::MakeCentre)
      .Static("InputVector", &NewTouch::InputVector);
}
