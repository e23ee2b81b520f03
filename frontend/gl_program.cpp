/*
 * Compiles two shader sources and links them into one program, which the object owns and deletes.
 * Building, lookup and destruction all need the GL context to be current.
 */
#include "frontend/gl_program.hpp"

#include <epoxy/gl.h>

#include "platform/engine/log/log.hpp"

namespace frontend {
namespace {

unsigned compile(GLenum kind, const char* src) {
  const GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  // Zero is never a valid shader name, so build() can read it as failure.
  if (ok == 0) {
    char buf[1024];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    engine::log_line(std::string("shader compile failed: ") + buf);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertex_src, const char* fragment_src) {
  const unsigned vs = compile(GL_VERTEX_SHADER, vertex_src);
  const unsigned fs = compile(GL_FRAGMENT_SHADER, fragment_src);
  if (vs == 0 || fs == 0) return false;
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked here; GL frees them when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char buf[1024];
    glGetProgramInfoLog(id_, sizeof buf, nullptr, buf);
    engine::log_line(std::string("shader link failed: ") + buf);
    // id_ stays set after a failed link, so the destructor still deletes the program.
    return false;
  }
  return true;
}

int GlProgram::uniform(const char* name) const {
  return glGetUniformLocation(id_, name);
}

}  // namespace frontend
