#pragma once
#include <string>

namespace engine::shaders {

// GLSL ES 3.00, the same text a browser's WebGL2 takes.
// Lit, instanced meshes: one directional light and a sky/ground ambient.
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
// Quads in any space: UI, text, decals, particles and shadows, each drawn as a signed-distance
// shape or a glyph of the font atlas. The fragment shader comes in variants that hold only the
// code their quads need: a software rasteriser runs every branch of a shader for every pixel.
// `fill`: with partly filled images.
enum class SpriteShapes { Plain, Icons, Text, Blob };
extern const char* const SPRITE_VERTEX;
[[nodiscard]] std::string SpriteFragment(SpriteShapes shapes, bool fill);

}  // namespace engine::shaders
