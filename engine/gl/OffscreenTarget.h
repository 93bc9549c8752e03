#pragma once
#include <cstdint>
#include <vector>

#include "engine/gl/GlApi.h"

namespace engine {

// A frame buffer of its own, multisampled where the context allows, so that frames can be
// drawn at any size without a visible window and read back.
class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  ~OffscreenTarget();

  // (Re)makes the buffers when the size changed. False when the driver refuses them.
  bool Resize(const GlApi& gl, int width, int height, int samples);
  void Bind() const;
  // Resolves the samples and reads the frame: RGBA, rows from the top.
  [[nodiscard]] std::vector<std::uint8_t> Read() const;
  [[nodiscard]] int Width() const noexcept { return width_; }
  [[nodiscard]] int Height() const noexcept { return height_; }

 private:
  void Release();

  const GlApi* gl_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  GLuint drawFramebuffer_ = 0;
  GLuint resolveFramebuffer_ = 0;
  GLuint renderbuffers_[3] = {0, 0, 0};  // samples colour, samples depth, resolved colour
};

}  // namespace engine
