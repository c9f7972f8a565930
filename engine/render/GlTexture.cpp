/*
 * Keeps a texture's GL copy in step with its pixels by comparing version numbers, so an unchanged
 * texture costs no upload.
 */
#include "engine/render/GlTexture.h"

#include <epoxy/gl.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace eng {

unsigned GlTexture::Handle(Texture& t) {
  if (t.renderTarget) return t.renderTarget->colorTexture;
  if (t.gpuHandle && t.gpuVersion == t.version()) return t.gpuHandle;
  // A changed texture keeps its GL name and only its contents are replaced.
  if (!t.gpuHandle) glGenTextures(1, &t.gpuHandle);
  glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  // The default minifying filter needs mipmaps, and none are supplied here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.gpuVersion = t.version();
  return t.gpuHandle;
}

void GlTexture::Release(Texture& t) {
  if (t.gpuHandle) glDeleteTextures(1, &t.gpuHandle);
  // A zero handle makes the next Handle call create and upload the texture again.
  t.gpuHandle = 0;
  t.gpuVersion = ~0ull;
}

}  // namespace eng
