#pragma once

namespace eng {

class Texture;

// GPU names of in-memory textures, shared by the UI painter and the world's sprites.
class GlTexture {
 public:
  // The texture's GL name (GL context current): uploaded on first use and again after its pixels
  // change; a camera's picture is its render target's colour texture.
  static unsigned Handle(Texture& texture);
  static void Release(Texture& texture);
};

}  // namespace eng
