#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"

namespace eng {

// The root of a screen-space UI tree. Its rectangle is the whole screen measured in canvas units:
// the screen is scaled from the reference resolution by a factor that blends the width and height
// ratios (logarithmically, 0 = match width, 1 = match height).
class Canvas : public Behaviour {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Only reported to pointer handlers as the event camera; the layout stays in screen pixels.
  Ref<Camera> worldCamera;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1280.f, 720.f};
  float matchWidthOrHeight = 0.f;
  float constantScaleFactor = 1.f;
  int sortingOrder = 0;

  float ScaleFactor(glm::vec2 screenSize) const;
  // The canvas rectangle size in canvas units.
  glm::vec2 Size(glm::vec2 screenSize) const { return screenSize / ScaleFactor(screenSize); }
  // The camera pointer events on this canvas report (nullptr for an overlay).
  Camera* eventCamera() const;

  static void Describe(ClassBuilder<Canvas>& c);
};

}  // namespace eng
