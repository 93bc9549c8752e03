#pragma once
#include <GLES3/gl3.h>

#include <functional>
#include <string>

namespace engine {

// Every OpenGL ES 3.0 entry point the renderer calls, looked up at run time from whatever
// context is current. Calls read `gl.Clear(...)`. The names are those of the prototypes in
// <GLES3/gl3.h>, which give the pointer types only: nothing links the GL library itself.
#define VORN_GL_FUNCTIONS(X)                                                                       \
  X(ActiveTexture)                                                                                 \
  X(AttachShader)                                                                                  \
  X(BindAttribLocation)                                                                            \
  X(BindBuffer)                                                                                    \
  X(BindFramebuffer)                                                                               \
  X(BindRenderbuffer)                                                                              \
  X(BindTexture)                                                                                   \
  X(BindVertexArray) X(BlendFuncSeparate) X(BlitFramebuffer) X(BufferData) X(BufferSubData)        \
      X(CheckFramebufferStatus) X(Clear) X(ClearColor) X(ClearDepthf) X(CompileShader)             \
          X(CreateProgram) X(CreateShader) X(CullFace) X(DeleteBuffers) X(DeleteFramebuffers)      \
              X(DeleteProgram) X(DeleteRenderbuffers) X(DeleteShader) X(DeleteTextures)            \
                  X(DeleteVertexArrays) X(DepthFunc) X(DepthMask) X(Disable) X(DrawElements)       \
                      X(DrawElementsInstanced) X(Enable) X(EnableVertexAttribArray) X(Finish)      \
                          X(FrontFace) X(FramebufferRenderbuffer) X(FramebufferTexture2D) X(       \
                              GenBuffers) X(GenFramebuffers) X(GenRenderbuffers) X(GenTextures)    \
                              X(GenVertexArrays) X(GetError) X(GetIntegerv) X(GetProgramInfoLog)   \
                                  X(GetProgramiv) X(GetShaderInfoLog) X(GetShaderiv) X(GetString)  \
                                      X(GetUniformLocation) X(LinkProgram) X(PixelStorei)          \
                                          X(ReadPixels) X(RenderbufferStorage)                     \
                                              X(RenderbufferStorageMultisample) X(Scissor)         \
                                                  X(ShaderSource) X(TexImage2D) X(TexParameteri)   \
                                                      X(Uniform1f) X(Uniform1i) X(Uniform3fv)      \
                                                          X(Uniform4fv) X(UniformMatrix4fv)        \
                                                              X(UseProgram) X(VertexAttribDivisor) \
                                                                  X(VertexAttribPointer)           \
                                                                      X(Viewport)

struct GlApi {
#define VORN_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
  VORN_GL_FUNCTIONS(VORN_GL_MEMBER)
#undef VORN_GL_MEMBER

  // Finds a GL function by its full name ("glClear"); null when there is none.
  using Lookup = std::function<void*(const char*)>;
  // Fills every entry through `lookup`. False, naming the first missing function in `error`,
  // when one is not there.
  bool Load(const Lookup& lookup, std::string& error);
};

}  // namespace engine
