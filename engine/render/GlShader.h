#pragma once

#include <glm/glm.hpp>
#include <string>

namespace eng {

// One linked GLSL program. Sources are GLSL 330 core limited to what GLES 3.0 also has;
// GlslDialect gives them the header of the context the build renders to.
class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // False with the compiler's log in `error`.
  bool Build(const char* vertex, const char* fragment, std::string& error);
  void Use() const;
  void Set(const char* name, int v) const;
  void Set(const char* name, float v) const;
  void Set(const char* name, glm::vec2 v) const;
  void Set(const char* name, glm::vec3 v) const;
  void Set(const char* name, glm::vec4 v) const;
  void Set(const char* name, const glm::mat4& v) const;
  void Set(const char* name, const glm::mat3& v) const;
  unsigned program() const { return program_; }

 private:
  int Location(const char* name) const;
  unsigned program_ = 0;
};

}  // namespace eng
