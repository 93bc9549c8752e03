#pragma once
#include <string>

#include "engine/gl/GlApi.h"

namespace engine {

// A linked shader program; deletes it when it goes.
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // False with the compiler's or linker's message in `error`.
  bool Build(const GlApi& gl, const char* vertexSource, const char* fragmentSource,
             std::string& error);
  void Use() const { gl_->UseProgram(program_); }
  [[nodiscard]] GLint Uniform(const char* name) const {
    return gl_->GetUniformLocation(program_, name);
  }

 private:
  const GlApi* gl_ = nullptr;
  GLuint program_ = 0;
};

}  // namespace engine
