/*
 * Compiles a vertex and a fragment shader, links them into one program and sets its uniforms by
 * name. Build reports the first failing stage and leaves no GL object from that attempt behind.
 * Every call that reaches GL needs a current context, including the destructor of a built shader.
 */
#include "engine/render/GlShader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlslDialect.h"

namespace eng {

namespace {
GLuint Compile(GLenum kind, const char* written, std::string& error) {
  // This string must stay alive until glShaderSource has copied it, because source points into it.
  const std::string text = GlslDialect::For(written, GlslDialect::Current());
  const char* source = text.c_str();
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log is cut to fit the buffer, terminator included.
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  // The vertex shader already exists at this point and has to be released here.
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Deleting an attached shader only marks it; GL frees it when the program goes, so the program
  // becomes the sole owner.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program_);
    // Zero keeps the destructor from deleting the program again.
    program_ = 0;
    return false;
  }
  return true;
}

void GlShader::Use() const { glUseProgram(program_); }
// Gives -1 for a name the linked program does not use, and glUniform calls ignore that location
// silently, so a misspelt name raises no error.
int GlShader::Location(const char* name) const { return glGetUniformLocation(program_, name); }
// Like the other overloads, this writes to the program currently in use, so Use must be called
// first.
void GlShader::Set(const char* name, int v) const { glUniform1i(Location(name), v); }
void GlShader::Set(const char* name, float v) const { glUniform1f(Location(name), v); }
void GlShader::Set(const char* name, glm::vec2 v) const { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, glm::vec3 v) const { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, glm::vec4 v) const { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, const glm::mat4& v) const {
  // No transpose is needed because glm stores matrices by column, as GL expects.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void GlShader::Set(const char* name, const glm::mat3& v) const {
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace eng
