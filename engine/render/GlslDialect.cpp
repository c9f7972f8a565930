#include "engine/render/GlslDialect.h"

namespace eng {

namespace {
constexpr const char* kDesktopHeader = "#version 330 core\n";
// Fragment shaders have no default float precision in GLSL ES; shadow samplers none at all.
constexpr const char* kEsHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2DShadow;\n";
}  // namespace

GlslDialect::Target GlslDialect::Current() {
#ifdef SKY_GLES
  return Target::Es300;
#else
  return Target::Desktop330;
#endif
}

std::string GlslDialect::For(const std::string& source, Target target) {
  std::string body = source;
  if (body.starts_with("#version")) {
    const auto end = body.find('\n');
    body.erase(0, end == std::string::npos ? body.size() : end + 1);
  }
  return (target == Target::Es300 ? kEsHeader : kDesktopHeader) + body;
}

}  // namespace eng
