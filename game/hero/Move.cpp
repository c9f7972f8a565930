/*
 * Scrolls an object with the pointer. Track turns the movement into a per-frame offset, Update
 * applies it reversed, and KeepInBounds runs last so that no step leaves the object outside the
 * limits.
 */
#include "hero/Move.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

bool Move::onpress = false;

void Move::Update() {
  Track();
  transform().Translate({-offset, -offset1, 0.f}, eng::Space::Self);
  KeepInBounds();
}

void Move::Track() {
  const eng::Input& in = input();
  const glm::vec2 p = in.mousePosition();
  if (in.GetMouseButtonDown(0)) {
    onpress = true;
    // Starting from the press point makes the first difference 0, which prevents a jump and stops
    // any glide.
    initx = p.x;
    inity = p.y;
  } else if (in.GetMouseButtonUp(0)) {
    onpress = false;
  }
  if (onpress) {
    xdiff = p.x - initx;
    initx = p.x;
    // 30 pixels since the last frame give an offset of 0.3.
    offset = xdiff * 0.01f;
    Ydiff = p.y - inity;
    inity = p.y;
    offset1 = Ydiff * 0.01f;
  } else {
    // The glide fades by 5% per frame, not per second: 0.3, then 0.285.
    offset *= 0.95f;
    offset1 *= 0.95f;
  }
}

// MaxValue and MaxValueY are the lower bounds, MinValue and MinValueY the upper ones.
void Move::KeepInBounds() {
  glm::vec3 p = transform().position();
  if (p.x < MaxValue) p.x = MaxValue;
  if (p.x > MinValue) p.x = MinValue;
  if (p.y < MaxValueY) p.y = MaxValueY;
  if (p.y > MinValueY) p.y = MinValueY;
  transform().setPosition(p);
}

void Move::Describe(eng::ClassBuilder<Move>& c) {
  c.Field("MinValue", &Move::MinValue)
      .Field("MaxValue", &Move::MaxValue)
      .Field("MinValueY", &Move::MinValueY)
      .Field("MaxValueY", &Move::MaxValueY)
      .Field("perspectiveZoomSpeed", &Move::perspectiveZoomSpeed)
      .Static("onpress", &Move::onpress);
}
