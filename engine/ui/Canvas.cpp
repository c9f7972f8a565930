/*
 * Turns a screen size into the canvas scale factor and picks the camera that pointer events
 * report. Size in the header divides the screen by this factor, so the guards keep it from being
 * zero or negative.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

namespace eng {

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
  if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.f || referenceResolution.y <= 0.f)
    return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
  if (screenSize.x <= 0.f || screenSize.y <= 0.f) return 1.f;
  // Blending in log space keeps 2x wider and 2x taller symmetric.
  const float logW = std::log2(screenSize.x / referenceResolution.x);
  const float logH = std::log2(screenSize.y / referenceResolution.y);
  const float match = glm::clamp(matchWidthOrHeight, 0.f, 1.f);
  // With a 1280x720 reference, a 2560x720 screen gives logW 1 and logH 0, so match 0 yields 2,
  // match 0.5 about 1.41 and match 1 yields 1.
  return std::exp2(logW + (logH - logW) * match);
}

Camera* Canvas::eventCamera() const {
  return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
}

void Canvas::Describe(ClassBuilder<Canvas>& c) {
  c.Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("uiScaleMode", &Canvas::scaleMode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("scaleFactor", &Canvas::constantScaleFactor)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace eng
