/*
 * Computes where a UI element's rectangle lies and writes that place to its Transform. Sizes are
 * resolved by walking up the parents until a root canvas, a plain Transform or the top of the
 * hierarchy ends the chain, and the walk is repeated on each query. anchoredPosition_ and
 * lastLocal_ move in step, which lets ApplyLayout tell an outside move of the Transform from its
 * own write. The screen queries put the local rectangle through the world matrix, so they depend
 * on layout having run.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {

// A canvas with another canvas above it is not a root and is laid out like any other element.
// `canvas` is set even when the answer is false, so use it only on true.
bool IsRootCanvas(const GameObject& go, const Canvas*& canvas) {
  canvas = go.GetComponent<Canvas>();
  if (!canvas) return false;
  for (const Transform* t = go.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

glm::vec2 ScreenSize(const Component& c) { return glm::vec2(c.engine().input().screenSize()); }

// Size and pivot of an object's rectangle as its children see it.
void RectOf(const GameObject& go, glm::vec2 screen, glm::vec2& size, glm::vec2& pivot) {
  const Canvas* canvas = nullptr;
  if (IsRootCanvas(go, canvas)) {
    size = canvas->Size(screen);
    pivot = {0.5f, 0.5f};
  } else if (const auto* rt = go.GetComponent<RectTransform>()) {
    size = rt->size();
    pivot = rt->pivot;
  } else {
    size = glm::vec2(0.f);  // a plain Transform is a point
    pivot = {0.5f, 0.5f};
  }
}

}  // namespace

void RectTransform::setAnchoredPosition(glm::vec2 p) {
  const glm::vec2 delta = p - anchoredPosition_;
  anchoredPosition_ = p;
  // Before the first layout the value is only stored; ApplyLayout turns it into a position.
  if (!laidOut_) return;
  glm::vec3 local = transform().localPosition();
  local.x += delta.x;
  local.y += delta.y;
  transform().setLocalPosition(local);
  // Without this the next ApplyLayout would take the move for an outside one and add it again: a
  // move of 10 would end as 20.
  lastLocal_ += delta;
}

glm::vec2 RectTransform::parentSize() const {
  const Transform* parent = transform().parent();
  // An element without a parent is sized against the whole screen.
  if (!parent) return ScreenSize(*this);
  glm::vec2 size, pivotUnused;
  RectOf(parent->gameObject(), ScreenSize(*this), size, pivotUnused);
  return size;
}

glm::vec2 RectTransform::size() const {
  const Canvas* canvas = nullptr;
  if (IsRootCanvas(gameObject(), canvas)) return canvas->Size(ScreenSize(*this));
  // The anchors' span takes a share of the parent and sizeDelta is added to it. With anchors 0 to
  // 1, a parent 800 wide and a sizeDelta of -20 the width is 780; with equal anchors the size is
  // sizeDelta itself.
  return parentSize() * (anchorMax - anchorMin) + sizeDelta;
}

ScreenRect RectTransform::rect() const {
  const Canvas* canvas = nullptr;
  // A root canvas is centred whatever its pivot field says, which matches what RectOf tells its
  // children.
  const glm::vec2 p = IsRootCanvas(gameObject(), canvas) ? glm::vec2(0.5f) : pivot;
  const glm::vec2 s = size();
  return ScreenRect{-p.x * s.x, -p.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::anchorReference() const {
  const Transform* parent = transform().parent();
  if (!parent) return glm::vec2(0.f);
  glm::vec2 size, parentPivot;
  RectOf(parent->gameObject(), ScreenSize(*this), size, parentPivot);
  // The parent's local origin is its pivot, so its bottom-left corner is at minus pivot times
  // size. For a width of 800 and pivot 0.5 that is -400; an anchor at 0 then gives -400, one at 1
  // gives 400.
  const glm::vec2 parentMin = -parentPivot * size;
  return parentMin + size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::ApplyLayout() {
  glm::vec3 local = transform().localPosition();
  // A move of the Transform since the last layout counts as a move of the element.
  if (laidOut_) anchoredPosition_ += glm::vec2(local) - lastLocal_;
  // The first layout has no earlier position to compare with, so the x and y the Transform had are
  // replaced. z is kept.
  const glm::vec2 placed = anchorReference() + anchoredPosition_;
  local.x = placed.x;
  local.y = placed.y;
  transform().setLocalPosition(local);
  // Must record exactly what was written, or the next layout would find a difference and drift.
  lastLocal_ = placed;
  laidOut_ = true;
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
  const ScreenRect r = rect();
  const glm::mat4 m = transform().localToWorldMatrix();
  const glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
  std::array<glm::vec2, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(local[i], 0.f, 1.f));
  return out;
}

ScreenRect RectTransform::ScreenBounds() const {
  const auto c = ScreenCorners();
  glm::vec2 lo = c[0], hi = c[0];
  for (const auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return ScreenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  // Two triangles of the (possibly rotated) quad; a collapsed quad contains nothing.
  const auto c = ScreenCorners();
  auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  };
  // The first non-zero side sets the expected sign, so a mirrored element, whose corners wind the
  // other way, is still hit.
  float sign = 0.f;
  for (int i = 0; i < 4; ++i) {
    const float s = cross(c[i], c[(i + 1) % 4], screen);
    if (s == 0.f) continue;
    if (sign == 0.f)
      sign = s;
    else if ((s > 0.f) != (sign > 0.f))
      return false;
  }
  const ScreenRect b = ScreenBounds();
  return b.w > 0.f && b.h > 0.f && screen.x >= b.x && screen.x <= b.x + b.w && screen.y >= b.y && screen.y <= b.y + b.h;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // The walk does not stop at the first canvas: the last one found is the topmost, which is the
  // root.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

void RectTransform::Describe(ClassBuilder<RectTransform>& c) {
  c.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace eng
