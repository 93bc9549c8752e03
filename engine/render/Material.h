#pragma once
#include <memory>
#include <string>

#include "engine/render/Color.h"

namespace engine {

// How a surface is painted. Materials are shared assets: renderers hold them by pointer, so
// every renderer with the same material changes with it, and identity tells materials apart.
struct Material {
  std::string name;
  Color color = COLOR_WHITE;
  // Sprite or texture drawn over the colour; empty for plain colour.
  std::string texture;
};

using MaterialPtr = std::shared_ptr<Material>;

[[nodiscard]] inline MaterialPtr MakeMaterial(std::string name, const Color& color,
                                              std::string texture = {}) {
  return std::make_shared<Material>(Material{std::move(name), color, std::move(texture)});
}

}  // namespace engine
