#pragma once
#include <cstddef>

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing; keeps counts of what it was given, for headless runs and tests.
class NullRenderer final : public Renderer {
 public:
  void BeginFrame() override { ++begun_; }
  void Draw(const RenderFrame& frame) override;
  void EndFrame() override { ++ended_; }

  [[nodiscard]] int FramesBegun() const noexcept { return begun_; }
  [[nodiscard]] int FramesEnded() const noexcept { return ended_; }
  // Meshes, labels and effects over all views of the last frame drawn.
  [[nodiscard]] std::size_t LastDrawCount() const noexcept { return lastDrawCount_; }

 private:
  int begun_ = 0;
  int ended_ = 0;
  std::size_t lastDrawCount_ = 0;
};

}  // namespace engine
