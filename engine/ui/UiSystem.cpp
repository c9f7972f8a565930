/*
 * Pre-update lays out the canvases, collects the elements that can be hit in draw order, then
 * turns touches into pointer events by searching that list from its end. Rendering lays out again
 * and walks the active objects, handing quads and labels to the painter. Hit tests and the LaidOut
 * queries read the last layout, so Layout must have run before them, while RaycastTop and the
 * canvas paths of ScreenPointOf and ScreenRectOf run it themselves. Finger state lasts between
 * frames and ties a press to its later drag, lift and click.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <set>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"

namespace eng {

namespace {

// The search starts at the parent, so the object's own Canvas does not count against it.
bool IsRootCanvas(const GameObject& go) {
  for (const Transform* t = go.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

// A component that is not a Behaviour has no enabled state here, so only a pending destroy rules
// it out.
bool Live(const Component& c) {
  const auto* b = dynamic_cast<const Behaviour*>(&c);
  return !c.destroyPending() && (!b || b->isActiveAndEnabled());
}

// The object itself or the nearest ancestor with a live handler of kind I (events bubble up).
template <class I>
GameObject* FindHandler(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (dynamic_cast<I*>(c.get()) && Live(*c)) return &t->gameObject();
  return nullptr;
}

// Calls every live handler of kind I on the object; a handler may add or destroy components.
template <class I, class F>
void Send(GameObject* go, F&& call) {
  if (!go) return;
  // Collected before any call, so handlers can change the component list without disturbing the
  // loop. A component added by a handler is not called this time.
  std::vector<Ref<Component>> list;
  for (const auto& c : go->components())
    if (dynamic_cast<I*>(c.get())) list.emplace_back(c.get());
  // Checked again right before its call: an earlier handler may have destroyed or disabled this
  // one.
  for (const auto& c : list)
    if (c && Live(*c)) call(*dynamic_cast<I*>(c.get()));
}

// Nearest first, from the object itself up to its root; empty for nullptr.
std::vector<GameObject*> Chain(GameObject* go) {
  std::vector<GameObject*> out;
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) out.push_back(&t->gameObject());
  return out;
}

template <class F>
void Walk(GameObject& go, bool activeOnly, F&& visit) {
  // An inactive object cuts off its whole subtree.
  if (activeOnly && !go.activeInHierarchy()) return;
  // Parent before children: layout needs the parent placed first, and drawing puts children over
  // their parent.
  visit(go);
  for (Transform* child : go.transform().children()) Walk(child->gameObject(), activeOnly, visit);
}

glm::vec2 Centre(const std::array<glm::vec2, 4>& c) { return (c[0] + c[1] + c[2] + c[3]) * 0.25f; }

}  // namespace

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  // Disabled canvases stay in the list and are still laid out; Hit and OnRender leave them out
  // later.
  for (const auto& go : engine_.world().objects())
    if (auto* c = go->GetComponent<Canvas>(); c && !c->destroyPending() && IsRootCanvas(*go)) out.push_back(c);
  // A stable sort keeps canvases with equal sortingOrder in world order, so overlaps do not
  // flicker between frames.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UiSystem::Layout() {
  const glm::vec2 screen(engine_.input().screenSize());
  candidates_.clear();
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    Transform& t = canvas->transform();
    const float scale = canvas->ScaleFactor(screen);
    const glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.f);
    // One world unit is one screen pixel here: a 1920 x 1080 screen puts the canvas at (960, 540).
    t.setPosition({screen.x * 0.5f, screen.y * 0.5f, 0.f});
    t.setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // Dividing by the parent's scale cancels it out. With a factor of 1.5 under a parent scaled by
    // 2, the local scale is 0.75 and the result on screen is still 1.5.
    t.setLocalScale(glm::vec3(scale) / parentScale);
    // The canvas's own rectangle skips ApplyLayout, since its Transform was just set above. It is
    // added first, so its children win the hit test.
    if (const auto* rt = canvas->gameObject().GetComponent<RectTransform>())
      AddCandidate(canvas->gameObject(), *canvas, *rt);
    // Inactive elements too, so one shown later starts from its proper place (and one activated
    // by a handler later in the frame can be hit at once). Parents are placed before their children.
    for (Transform* child : t.children())
      Walk(child->gameObject(), false, [&](GameObject& go) {
        if (auto* rt = go.GetComponent<RectTransform>()) {
          rt->ApplyLayout();
          AddCandidate(go, *canvas, *rt);
        }
      });
  }
}

void UiSystem::AddCandidate(GameObject& go, Canvas& canvas, const RectTransform& rt) {
  const auto* img = go.GetComponent<Image>();
  const auto* txt = go.GetComponent<Text>();
  // Decoration can never be hit, so its bounds are not worth the transform walk.
  if (!(img && img->raycastTarget) && !(txt && txt->raycastTarget)) return;
  // A rotated rectangle has no fixed lowest corner, so all four are folded into a box. The
  // inverted start values give way to the first corner.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec2 c : rt.ScreenCorners()) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  candidates_.push_back({&go, &canvas, &rt, img, txt, lo, hi});
}

std::optional<UiSystem::Target> UiSystem::Hit(glm::vec2 screen) const {
  // Bounds first: most elements are rejected without touching their objects.
  auto live = [](const Behaviour* b) { return b && !b->destroyPending() && b->isActiveAndEnabled(); };
  // Backwards through draw order, so the element drawn last is tried first.
  for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it) {
    const Candidate& c = *it;
    if (screen.x < c.lo.x || screen.y < c.lo.y || screen.x > c.hi.x || screen.y > c.hi.y) continue;
    // Flags and enabled state are read now, not at layout, because handlers may have changed them
    // since. Either a live image or a live text is enough.
    if (!(c.image && c.image->raycastTarget && live(c.image)) && !(c.text && c.text->raycastTarget && live(c.text)))
      continue;
    // The box is only a coarse test: for a square turned by 45 degrees it covers twice the
    // square's area, so the exact shape decides.
    if (c.rect->destroyPending() || !live(c.canvas) || !c.rect->ContainsScreenPoint(screen)) continue;
    return Target{c.object, c.canvas};
  }
  return std::nullopt;
}

GameObject* UiSystem::HitTest(glm::vec2 screen) const {
  const auto hit = Hit(screen);
  return hit ? hit->object : nullptr;
}

GameObject* UiSystem::RaycastTop(glm::vec2 screen) {
  Layout();
  const auto hit = Hit(screen);
  return hit ? hit->object : nullptr;
}

bool UiSystem::IsPointerOverUI(int fingerId) {
  const Input& in = engine_.input();
  if (fingerId < 0) return RaycastTop(in.mousePosition()) != nullptr;
  for (const Touch& t : in.touches())
    if (t.fingerId == fingerId) return RaycastTop(t.position) != nullptr;
  return false;
}

bool UiSystem::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                  const Camera* /*camera*/, glm::vec2& localPoint) {
  // Screen-space canvases are laid out in pixels, so the camera does not change the mapping.
  const glm::mat4 m = rect.transform().localToWorldMatrix();
  // Determinant of the x/y part of the matrix; glm stores columns, so m[0] and m[1] are the
  // rectangle's local axes in pixels. Near zero they are flattened or parallel and cannot be
  // inverted, and localPoint is left untouched.
  const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  if (std::abs(det) < 1e-12f) return false;
  const glm::vec2 d = screenPoint - glm::vec2(m[3]);
  // The 2 x 2 inverse written out. At scale 2 without rotation, a point 10 pixels right of the
  // pivot gives 10 * 2 / 4 = 5 units.
  localPoint = {(d.x * m[1][1] - d.y * m[1][0]) / det, (d.y * m[0][0] - d.x * m[0][1]) / det};
  return true;
}

void UiSystem::OnPreUpdate() {
  Layout();
  // Fingers reported this frame; tracked ones missing from it are lifted at the end.
  std::set<int> seen;
  for (const Touch& t : engine_.input().touches()) {
    seen.insert(t.fingerId);
    auto it = fingers_.find(t.fingerId);
    if (t.phase == TouchPhase::Began) {
      // A new press under an id still tracked means its lift was never reported, so the old press
      // is closed before the new one replaces it.
      if (it != fingers_.end()) {
        Up(it->second);
        fingers_.erase(it);
      }
      Down(t.fingerId, t.position);
      continue;
    }
    if (it == fingers_.end()) continue;  // went down before the UI was watching
    // Moved before it is lifted, so Up compares the click against the element under the final
    // position.
    Move(it->second, t.position, t.deltaPosition);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Up(it->second);
      fingers_.erase(it);
    }
  }
  // A finger that vanished without an end phase still gets its up event, at its last known
  // position, so no element stays pressed.
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    if (seen.count(it->first)) {
      ++it;
      continue;
    }
    Up(it->second);
    it = fingers_.erase(it);
  }
}

void UiSystem::Down(int fingerId, glm::vec2 position) {
  Finger& f = fingers_[fingerId];
  const auto hit = Hit(position);
  GameObject* over = hit ? hit->object : nullptr;
  f.data = PointerEventData{};
  f.data.pointerId = fingerId;
  f.data.position = f.data.pressPosition = position;
  f.data.pointerCurrent = over;
  f.data.pressEventCamera = hit ? hit->canvas->eventCamera() : nullptr;
  // Enter events go out before the press is delivered.
  Hover(f, over);
  // Each kind is searched separately, so one press can serve several objects: a button inside a
  // draggable list takes the click while the list takes the drag.
  f.downHandler = FindHandler<IPointerDownHandler>(over);
  f.upHandler = FindHandler<IPointerUpHandler>(over);
  f.clickHandler = FindHandler<IPointerClickHandler>(over);
  f.dragHandler = FindHandler<IDragHandler>(over);
  f.data.pointerPress = f.downHandler ? f.downHandler : f.clickHandler;
  // Handlers get a copy, which stays the same for all of them whatever happens to the finger.
  const PointerEventData data = f.data;
  Send<IPointerDownHandler>(f.downHandler.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiSystem::Move(Finger& f, glm::vec2 position, glm::vec2 delta) {
  f.data.position = position;
  f.data.delta = delta;
  const auto hit = Hit(position);
  f.data.pointerCurrent = hit ? hit->object : nullptr;
  Hover(f, hit ? hit->object : nullptr);
  // A resting finger still updates its hover, since elements can move beneath it, but sends no
  // drag.
  if (delta == glm::vec2(0.f)) return;
  const PointerEventData data = f.data;
  Send<IDragHandler>(f.dragHandler.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void UiSystem::Up(Finger& f) {
  const PointerEventData data = f.data;
  Send<IPointerUpHandler>(f.upHandler.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Looked up after the up handlers ran, so their changes count. Pressing a button's label and
  // lifting on its icon still clicks, as both lead up to the same button.
  GameObject* clickNow = FindHandler<IPointerClickHandler>(f.data.pointerCurrent.get());
  if (clickNow && f.clickHandler == clickNow)
    Send<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  Hover(f, nullptr);  // a lifted finger hovers nothing
}

void UiSystem::Hover(Finger& f, GameObject* now) {
  if (f.hovered == now) return;
  // Only the difference between the two chains is told. Moving between two siblings exits one and
  // enters the other, while their shared parent hears nothing.
  const auto before = Chain(f.hovered.get()), after = Chain(now);
  f.hovered = now;
  const PointerEventData data = f.data;
  for (GameObject* go : before)
    if (std::find(after.begin(), after.end(), go) == after.end())
      Send<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (GameObject* go : after)
    if (std::find(before.begin(), before.end(), go) == before.end())
      Send<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void UiSystem::OnRender() {
  if (!painter_) return;
  // Repeated because elements may have moved since the pre-update layout.
  Layout();
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    if (!Live(*canvas)) continue;
    painter_->BeginCanvas(canvas->sortingOrder);
    DrawCanvas(*canvas);
    painter_->EndCanvas();
  }
}

UiPainter::Label UiSystem::LabelOf(const Text& txt, const std::array<glm::vec2, 4>& corners) {
  UiPainter::Label l;
  std::copy(corners.begin(), corners.end(), l.corners);
  // The vertical scale alone sizes the text, its outline and its shadow: font size 14 at scale 2
  // is drawn at 28 pixels.
  const float scale = txt.transform().lossyScale().y;  // canvas units to screen pixels
  l.text = txt.text();
  l.fontSize = static_cast<float>(txt.fontSize) * scale;
  l.color = txt.color;
  l.align = txt.alignment;
  l.wrap = txt.wrap;
  l.font = txt.font;
  l.bestFit = txt.bestFit;
  l.minFontSize = static_cast<float>(txt.minFontSize) * scale;
  l.outline = txt.outline * scale;
  l.outlineColor = txt.outlineColor;
  l.shadow = txt.shadow * scale;
  l.shadowColor = txt.shadowColor;
  return l;
}

void UiSystem::DrawImage(const Image& img, const std::array<glm::vec2, 4>& corners) {
  UiPainter::Quad q;
  std::copy(corners.begin(), corners.end(), q.corners);
  q.color = img.color;
  // A texture takes precedence over a sprite and is drawn with the full default uvRect.
  if (img.texture) {
    q.texture = img.texture;
  } else if (img.sprite) {
    q.texture = img.sprite->texture();
    q.uvRect = img.sprite->uvRect;
  }
  q.fill = img.fillMethod;
  q.fillAmount = img.fillAmount();
  q.fillOrigin = img.fillOrigin;
  q.fillClockwise = img.fillClockwise;
  // Only an unfilled, sliced sprite is cut up; a partial fill is measured over the whole quad.
  if (img.texture || !img.sprite || !img.sprite->sliced() || img.fillMethod != UiPainter::FillMethod::None)
    return painter_->DrawQuad(q);
  for (const UiPainter::Quad& part : NineSlice(q, *img.sprite, img.transform().lossyScale())) painter_->DrawQuad(part);
}

std::vector<UiPainter::Quad> UiSystem::NineSlice(const UiPainter::Quad& whole, const Sprite& sprite, glm::vec3 scale) {
  // Edge lengths rather than coordinate differences, so a rotated rectangle keeps its true size.
  // Empty ones return whole, which avoids dividing by zero below.
  const glm::vec2 size(glm::length(whole.corners[3] - whole.corners[0]), glm::length(whole.corners[1] - whole.corners[0]));
  if (size.x <= 0.f || size.y <= 0.f) return {whole};
  // Border widths on screen: picture pixels -> canvas units -> screen pixels, shrunk together when the
  // rectangle is smaller than the two borders.
  glm::vec4 b = sprite.border / sprite.pixelsPerUnit * glm::vec4(scale.x, scale.y, scale.x, scale.y);
  // Two 20 pixel borders in a 30 pixel width give a factor of 0.75, so each becomes 15 and the
  // middle column vanishes. The small floor covers sprites without borders.
  const float fx = std::min(1.f, size.x / std::max(1e-6f, b.x + b.z)), fy = std::min(1.f, size.y / std::max(1e-6f, b.y + b.w));
  b *= glm::vec4(fx, fy, fx, fy);
  const float xs[4] = {0.f, b.x / size.x, 1.f - b.z / size.x, 1.f};
  const float ys[4] = {0.f, b.y / size.y, 1.f - b.w / size.y, 1.f};
  const glm::vec2 px(sprite.pixelSize);
  // Cuts in the picture, while xs and ys are cuts on screen. A border 10 pixels wide in both, on a
  // 40 pixel picture drawn 100 wide, cuts at 0.25 here but at 0.1 in xs.
  const float us[4] = {0.f, sprite.border.x / px.x, 1.f - sprite.border.z / px.x, 1.f};
  const float vs[4] = {0.f, sprite.border.y / px.y, 1.f - sprite.border.w / px.y, 1.f};
  // Blends between the real corners, so the pieces follow a rotated rectangle.
  auto at = [&](float u, float v) {
    const glm::vec2 bottom = glm::mix(whole.corners[0], whole.corners[3], u), top = glm::mix(whole.corners[1], whole.corners[2], u);
    return glm::mix(bottom, top, v);
  };
  std::vector<UiPainter::Quad> out;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Drops pieces with no area, from a missing border or a squeezed-out middle.
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      UiPainter::Quad q = whole;
      q.corners[0] = at(xs[col], ys[row]);
      q.corners[1] = at(xs[col], ys[row + 1]);
      q.corners[2] = at(xs[col + 1], ys[row + 1]);
      q.corners[3] = at(xs[col + 1], ys[row]);
      const glm::vec4& uv = whole.uvRect;
      // Mapped into the sprite's own part of the texture, as offset and size. With uv.x and uv.z
      // both 0.5, the span 0.25 to 0.75 starts at 0.625 and is 0.25 wide.
      q.uvRect = {uv.x + us[col] * uv.z, uv.y + vs[row] * uv.w, (us[col + 1] - us[col]) * uv.z, (vs[row + 1] - vs[row]) * uv.w};
      out.push_back(q);
    }
  return out;
}

void UiSystem::DrawCanvas(Canvas& canvas) {
  // Nested canvases are drawn within this walk, in hierarchy order; their own sortingOrder plays
  // no part.
  Walk(canvas.gameObject(), true, [&](GameObject& go) {
    const auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return;
    const auto corners = rt->ScreenCorners();
    // Image first, so a text on the same object lies over it.
    if (const auto* img = go.GetComponent<Image>(); img && Live(*img)) DrawImage(*img, corners);
    if (const auto* txt = go.GetComponent<Text>(); txt && Live(*txt)) {
      const UiPainter::Label l = LabelOf(*txt, corners);
      painter_->DrawLabel(l);
    }
  });
}

std::optional<glm::vec2> UiSystem::LaidOutPointOf(const GameObject& go) const {
  if (const auto* rt = go.GetComponent<RectTransform>(); rt && rt->rootCanvas()) return Centre(rt->ScreenCorners());
  return std::nullopt;
}

std::optional<glm::vec2> UiSystem::ScreenPointOf(GameObject& go) {
  if (const auto* rt = go.GetComponent<RectTransform>(); rt && rt->rootCanvas()) {
    Layout();
    return LaidOutPointOf(go);
  }
  // For objects outside a canvas this is the middle of the projected bounds, not the projected
  // centre.
  if (auto r = ScreenRectOf(go)) return glm::vec2(r->x + r->w * 0.5f, r->y + r->h * 0.5f);
  return std::nullopt;
}

std::optional<ScreenRect> UiSystem::LaidOutRectOf(const GameObject& go) const {
  if (const auto* rt = go.GetComponent<RectTransform>(); rt && rt->rootCanvas()) return rt->ScreenBounds();
  return std::nullopt;
}

std::optional<ScreenRect> UiSystem::ScreenRectOf(GameObject& go) {
  if (const auto* rt = go.GetComponent<RectTransform>(); rt && rt->rootCanvas()) {
    Layout();
    return LaidOutRectOf(go);
  }
  const Camera* cam = Camera::main(engine_.world());
  if (!cam) return std::nullopt;
  std::array<glm::vec3, 4> world;
  // The collider decides when an object has both it and a sprite.
  if (const auto* box = go.GetComponent<BoxCollider2D>()) {
    world = box->WorldCorners();
  } else if (const auto* sr = go.GetComponent<SpriteRenderer2D>()) {
    const glm::vec2 h = sr->size * 0.5f;
    const Transform& t = go.transform();
    world = {t.TransformPoint({-h.x, -h.y, 0}), t.TransformPoint({-h.x, h.y, 0}), t.TransformPoint({h.x, h.y, 0}),
             t.TransformPoint({h.x, -h.y, 0})};
  } else {
    return std::nullopt;
  }
  glm::vec2 lo(1e30f), hi(-1e30f);
  // One corner at or behind the camera plane discards the whole rectangle, as its projection would
  // be meaningless.
  for (const auto& w : world) {
    const glm::vec3 s = cam->WorldToScreenPoint(w);
    if (s.z <= 0.f) return std::nullopt;  // behind the camera
    lo = glm::min(lo, glm::vec2(s));
    hi = glm::max(hi, glm::vec2(s));
  }
  return ScreenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace eng
