#pragma once

namespace eng {

// What a camera renders into instead of the screen (the mini-map); an image in the UI shows it.
class RenderTexture {
 public:
  RenderTexture(int width, int height) : width(width), height(height) {}
  int width;
  int height;
  // Renderer-owned GPU objects; the colour texture is what a UI image samples.
  unsigned framebuffer = 0;
  unsigned colorTexture = 0;
  unsigned depthBuffer = 0;
};

}  // namespace eng
