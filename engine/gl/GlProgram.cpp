/*
 * Compiles a vertex and a fragment shader and links them into one program, which the object owns
 * and deletes with itself. A failing step puts the driver's log into the caller's error string and
 * ends the build.
 */
#include "engine/gl/GlProgram.h"

#include <vector>

namespace engine {
namespace {

GLuint Compile(const GlApi& gl, GLenum type, const char* source, std::string& error) {
  const GLuint shader = gl.CreateShader(type);
  gl.ShaderSource(shader, 1, &source, nullptr);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  // A longer log is cut to fit, with its terminating zero, so it can be appended as a C string.
  std::vector<char> log(4096);
  gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
          " shader does not compile: " + log.data();
  gl.DeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (gl_ != nullptr && program_ != 0) gl_->DeleteProgram(program_);
}

bool GlProgram::Build(const GlApi& gl, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
  gl_ = &gl;
  const GLuint vertex = Compile(gl, GL_VERTEX_SHADER, vertexSource, error);
  if (vertex == 0) return false;
  const GLuint fragment = Compile(gl, GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fragment == 0) {
    gl.DeleteShader(vertex);
    return false;
  }
  program_ = gl.CreateProgram();
  gl.AttachShader(program_, vertex);
  gl.AttachShader(program_, fragment);
  gl.LinkProgram(program_);
  // GL keeps a deleted shader alive while it is attached, so from here on deleting the program is
  // enough to free all three.
  gl.DeleteShader(vertex);
  gl.DeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  std::vector<char> log(4096);
  gl.GetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string("shader program does not link: ") + log.data();
  // The unlinked program stays in program_, so the destructor still frees it.
  return false;
}

}  // namespace engine
