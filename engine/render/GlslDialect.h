#pragma once

#include <string>

namespace eng {

// The shaders are written once, as GLSL 330 core limited to what GLES 3.0 also has. A desktop
// context takes them as they are; a GLES 3 context (phones, SKY_GLES builds) gets the same body
// under "#version 300 es" with the default precisions that GLSL ES requires of fragment shaders.
class GlslDialect {
 public:
  enum class Target { Desktop330, Es300 };

  // The context this build renders to: Es300 when built with SKY_GLES.
  static Target Current();
  // `source` for `target`. A leading "#version" line is replaced; a source without one gets the
  // target's. Everything after it is kept byte for byte.
  static std::string For(const std::string& source, Target target);
};

}  // namespace eng
