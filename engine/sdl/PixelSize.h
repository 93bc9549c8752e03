#pragma once

namespace engine {

// A width and height in pixels.
struct PixelSize {
  int width = 0;
  int height = 0;

  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

}  // namespace engine
