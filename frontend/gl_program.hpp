#pragma once
// A compiled and linked GLSL program; compile errors go to the log.

#include <string>

namespace frontend {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  bool build(const char* vertex_src, const char* fragment_src);
  unsigned id() const { return id_; }
  int uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};

}  // namespace frontend
