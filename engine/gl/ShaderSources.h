#pragma once

namespace engine::shaders {

// GLSL ES 3.00, the same text a browser's WebGL2 takes.
// Lit, instanced meshes: one directional light and a sky/ground ambient.
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
// Quads in any space: UI, text, decals, particles and shadows, each drawn as a signed-distance
// shape or a glyph of the font atlas.
extern const char* const SPRITE_VERTEX;
extern const char* const SPRITE_FRAGMENT;

}  // namespace engine::shaders
