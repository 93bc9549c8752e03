#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlApi.h"
#include "engine/scene/Math.h"

namespace engine {

// One glyph laid out for drawing: its quad in text units (y up, baseline at 0) and where it
// is in the atlas (u0, v0 at the quad's bottom-left to u1, v1 at its top-right).
struct PlacedGlyph {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec4 uv{0, 0, 0, 0};
};

// Text laid out: its glyphs and the size of the block they make.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  Vec2 size{0, 0};
};

// A font's glyphs as signed distances in one single-channel texture, so that text stays sharp
// at every size it is drawn at. Holds the printable ASCII range and a few symbols.
class FontAtlas {
 public:
  FontAtlas() = default;
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;
  ~FontAtlas();

  // Reads a TrueType file and uploads the atlas. False with the reason in `error`.
  bool Load(const GlApi& gl, const std::string& path, std::string& error);
  [[nodiscard]] GLuint Texture() const noexcept { return texture_; }

  // Lays out UTF-8 `text` at `fontSize` (the em size), lines split at '\n' and wrapped at
  // `maxWidth` (0: never), each line centred on x = 0 and the block centred on y = 0.
  // `spacing` is extra room between letters in hundredths of the font size.
  [[nodiscard]] TextLayout Layout(std::string_view text, float fontSize, float spacing,
                                  float maxWidth) const;

 private:
  struct Glyph {
    float advance = 0;  // in baked pixels
    Vec2 offset{0, 0};  // bitmap top-left from the pen, baked pixels, y down
    Vec2 size{0, 0};
    Vec4 uv{0, 0, 0, 0};
  };
  [[nodiscard]] const Glyph* Find(char32_t codepoint) const;
  [[nodiscard]] float LineWidth(const std::u32string& line, float spacing) const;

  const GlApi* gl_ = nullptr;
  GLuint texture_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  float ascent_ = 0;  // baked pixels
  float descent_ = 0;
  float lineGap_ = 0;
};

}  // namespace engine
