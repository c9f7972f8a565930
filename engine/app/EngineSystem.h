#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/ScreenRect.h"

namespace eng {

class GameObject;
class Engine;

// A platform service plugged into the main loop (physics, animation, UI, tweens, audio, rendering).
// Each hook runs at its place in the frame; the default does nothing.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual const char* name() const = 0;

  virtual void OnFixedStep(float /*dt*/) {}  // after FixedUpdate: step, then deliver contact events
  virtual void OnPreUpdate() {}              // input-driven events (UI presses) just before Update
  virtual void OnAnimate(float /*dt*/) {}
  virtual void OnTween(float /*dt*/) {}
  virtual void OnRender() {}
  virtual void OnEndOfFrame() {}
  virtual void OnSceneLoaded() {}

  // Automation: where a tap on this object lands, in screen pixels; empty when this system cannot tell.
  virtual std::optional<glm::vec2> ScreenPointOf(GameObject& /*go*/) { return std::nullopt; }
  virtual std::optional<ScreenRect> ScreenRectOf(GameObject& /*go*/) { return std::nullopt; }
};

}  // namespace eng
