#pragma once

#include <nlohmann/json.hpp>

#include "engine/tween/TweenArgs.h"

namespace eng {

class GameObject;

// The calls behaviours make, e.g. Tween::ScaleFrom(*frame, TweenArgs().X(0.2f).Y(0.2f).Time(0.35f)),
// or with a hash: Tween::MoveFrom(*btn, TweenArgs::FromHash({{"y", -1000}, {"time", 1.5}})).
// Moves use world positions unless "islocal"; scales the local scale; fades the alpha of the
// Image, Text and SpriteRenderer2D colours on the object and all its children.
class Tween {
 public:
  static void ScaleFrom(GameObject& go, const TweenArgs& args);
  static void ScaleTo(GameObject& go, const TweenArgs& args);
  static void MoveFrom(GameObject& go, const TweenArgs& args);
  static void MoveTo(GameObject& go, const TweenArgs& args);
  static void PunchScale(GameObject& go, const TweenArgs& args);
  static void PunchPosition(GameObject& go, const TweenArgs& args);
  static void FadeFrom(GameObject& go, const TweenArgs& args);
  static void FadeTo(GameObject& go, const TweenArgs& args);
  static void Stop(GameObject& go);
};

}  // namespace eng
