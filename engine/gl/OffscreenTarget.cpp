/*
 * Draws into multisampled colour and depth renderbuffers, then resolves them into a single-sampled
 * buffer whose pixels can be read on the CPU. Resize allocates both framebuffers and has to
 * succeed before Bind or Read is of use. Bind directs drawing to the multisampled one, and Read
 * leaves that one bound again when it has copied the picture out. The GlApi given to Resize is
 * kept by address, and the destructor still uses it while buffers exist.
 */
#include "engine/gl/OffscreenTarget.h"

#include <algorithm>
#include <cstring>

namespace engine {

OffscreenTarget::~OffscreenTarget() { Release(); }

void OffscreenTarget::Release() {
  // A zero draw framebuffer means nothing is allocated, which makes a repeated Release harmless.
  if (gl_ == nullptr || drawFramebuffer_ == 0) return;
  gl_->DeleteFramebuffers(1, &drawFramebuffer_);
  gl_->DeleteFramebuffers(1, &resolveFramebuffer_);
  gl_->DeleteRenderbuffers(3, renderbuffers_);
  drawFramebuffer_ = resolveFramebuffer_ = 0;
  width_ = height_ = 0;
}

bool OffscreenTarget::Resize(const GlApi& gl, int width, int height, int samples) {
  if (gl_ == &gl && width == width_ && height == height_) return true;
  Release();
  gl_ = &gl;
  GLint maxSamples = 0;
  gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request for 8 samples on a context that offers 4 gets 4; zero or less gives single-sampled
  // storage.
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  gl.GenRenderbuffers(3, renderbuffers_);
  gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
  gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
  gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  // The resolve buffer has one sample per pixel, because glReadPixels can't read a multisampled
  // framebuffer. It keeps the colour format of the samples, as a resolving blit requires.
  gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[2]);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl.GenFramebuffers(1, &drawFramebuffer_);
  gl.BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                             renderbuffers_[0]);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                             renderbuffers_[1]);
  const bool drawOk = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl.GenFramebuffers(1, &resolveFramebuffer_);
  gl.BindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                             renderbuffers_[2]);
  const bool resolveOk = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  width_ = width;
  height_ = height;
  // On failure Release sets the stored size back to zero, so the next call with this size tries
  // again.
  if (drawOk && resolveOk) return true;
  Release();
  return false;
}

void OffscreenTarget::Bind() const { gl_->BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_); }

std::vector<std::uint8_t> OffscreenTarget::Read() const {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
  if (drawFramebuffer_ == 0) return pixels;
  gl_->BindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
  gl_->BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  // The blit averages the samples. Source and destination rectangles are identical, since a
  // multisample resolve can't scale or move the picture.
  gl_->BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                       GL_NEAREST);
  gl_->BindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  gl_->PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_->ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  gl_->BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  // GL reads from the bottom row up; images go from the top.
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> line(row);
  // Half the rows are enough because each step swaps a pair: with 5 rows, 0 and 4 then 1 and 3
  // change places, and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
    std::memcpy(line.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, line.data(), row);
  }
  return pixels;
}

}  // namespace engine
