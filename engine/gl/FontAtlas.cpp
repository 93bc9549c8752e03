/*
 * Bakes a font into a distance-field texture once, then turns strings into quads that sample it.
 * Load measures each glyph, packs its bitmap into the atlas and records its metrics and texture
 * rectangle; Layout decodes the text, breaks it into lines and places those recorded glyphs.
 * Metrics stay in baked pixels and are scaled to the requested size only as quads and block size
 * are written, so one atlas serves every font size. Load has to succeed before Layout, and the
 * GlApi passed to it must outlive the atlas.
 */
#include "engine/gl/FontAtlas.h"

#include "engine/platform/RegularFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

namespace engine {
namespace {

constexpr float BAKE_PIXELS = 64;  // em size the distances are measured at
constexpr int PADDING = 8;
constexpr int ATLAS_SIZE = 1024;
// The value stored on the outline. With 8 pixels of padding the field changes by 128 / 8 = 16 per
// pixel, so it reaches 0 just 8 pixels outside the glyph.
constexpr unsigned char ON_EDGE = 128;
constexpr char32_t EXTRA_SYMBOLS[] = {U'\u2605', U'\u2713', U'\u00D7', U'\u2022',
                                      U'\u2026', U'\u00E9', U'\u2190', U'\u2192'};

// The lead byte gives the number of continuation bytes, each adding six bits. For E2 98 85, extra
// is 2 and the mask 0x0F leaves 2; the next bytes make it 0x98 and then 0x2605. A sequence cut
// short by the end of the text yields the bits read so far.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    ++i;
    for (; extra > 0 && i < text.size(); --extra, ++i)
      code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    out.push_back(code);
  }
  return out;
}

}  // namespace

FontAtlas::~FontAtlas() {
  // gl_ is set only once Load reaches the upload, so an atlas whose font could not be read makes
  // no GL call here. Otherwise the GL context must still be current.
  if (gl_ != nullptr && texture_ != 0) gl_->DeleteTextures(1, &texture_);
}

bool FontAtlas::Load(const GlApi& gl, const std::string& path, std::string& error) {
  // Fonts are a few hundred kilobytes; a FIFO, a device or a huge file is refused unread.
  const FileContents read = RegularFile::Read(path, 64u << 20);
  const std::vector<unsigned char> data =
      read ? std::vector<unsigned char>(read.bytes->begin(), read.bytes->end())
           : std::vector<unsigned char>{};
  stbtt_fontinfo font;
  if (data.empty() || stbtt_InitFont(&font, data.data(), 0) == 0) {
    error = "cannot read the font " + path;
    return false;
  }
  const float scale = stbtt_ScaleForMappingEmToPixels(&font, BAKE_PIXELS);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
  ascent_ = static_cast<float>(ascent) * scale;
  descent_ = static_cast<float>(descent) * scale;
  lineGap_ = static_cast<float>(lineGap) * scale;

  std::vector<char32_t> codes;
  for (char32_t c = 32; c < 127; ++c) codes.push_back(c);
  codes.insert(codes.end(), std::begin(EXTRA_SYMBOLS), std::end(EXTRA_SYMBOLS));
  std::vector<unsigned char> pixels(static_cast<std::size_t>(ATLAS_SIZE * ATLAS_SIZE), 0);
  // Glyphs are packed left to right in rows as tall as their tallest bitmap, with an empty texel
  // between neighbours so that linear filtering does not blend one into the next.
  int x = 1, y = 1, rowHeight = 0;
  for (const char32_t code : codes) {
    const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(code));
    // Index 0 means the font lacks the character. It is left out so that Find falls back to '?';
    // the space is kept regardless, since its advance is needed.
    if (index == 0 && code != U' ') continue;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
    Glyph glyph;
    glyph.advance = static_cast<float>(advance) * scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&font, scale, index, PADDING, ON_EDGE,
                          static_cast<float>(ON_EDGE) / PADDING, &w, &h, &xoff, &yoff);
    // A glyph without an outline, such as the space, has no bitmap. It is still recorded with size
    // 0, so Layout moves the pen but draws nothing.
    if (sdf != nullptr) {
      if (x + w + 1 > ATLAS_SIZE) {
        x = 1;
        y += rowHeight + 1;
        rowHeight = 0;
      }
      // Once the atlas is full, this glyph and those after it are left out, and Find treats them
      // like any missing character.
      if (y + h + 1 > ATLAS_SIZE) {
        stbtt_FreeSDF(sdf, nullptr);
        break;
      }
      for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
          pixels[static_cast<std::size_t>((y + row) * ATLAS_SIZE + x + col)] = sdf[row * w + col];
      stbtt_FreeSDF(sdf, nullptr);
      glyph.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
      glyph.size = {static_cast<float>(w), static_cast<float>(h)};
      // Rows go down the atlas; the quad's bottom is the bitmap's last row.
      const float atlas = ATLAS_SIZE;
      glyph.uv = {static_cast<float>(x) / atlas, static_cast<float>(y + h) / atlas,
                  static_cast<float>(x + w) / atlas, static_cast<float>(y) / atlas};
      x += w + 1;
      rowHeight = std::max(rowHeight, h);
    }
    glyphs_[code] = glyph;
  }

  gl_ = &gl;
  gl.GenTextures(1, &texture_);
  gl.BindTexture(GL_TEXTURE_2D, texture_);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, ATLAS_SIZE, ATLAS_SIZE, 0, GL_RED, GL_UNSIGNED_BYTE,
                pixels.data());
  // There are no mipmaps, and the default minifying filter needs them: without this line the
  // texture would count as incomplete.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// Falls back to '?' for an unknown character; null only when the font gave no '?' either.
const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
  const auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return &it->second;
  const auto fallback = glyphs_.find(U'?');
  return fallback != glyphs_.end() ? &fallback->second : nullptr;
}

float FontAtlas::LineWidth(const std::u32string& line, float spacing) const {
  float width = 0;
  for (const char32_t c : line)
    if (const Glyph* g = Find(c)) width += g->advance + spacing;
  // Spacing goes between letters, not after the last: three glyphs carry two gaps. An empty line
  // is handled apart, or its width would be minus one gap.
  return line.empty() ? 0 : width - spacing;
}

TextLayout FontAtlas::Layout(std::string_view text, float fontSize, float spacing,
                             float maxWidth) const {
  // Limits and spacing are converted to baked pixels to match the metrics: at font size 32 the
  // scale is 0.5, so a maxWidth of 200 becomes 400, and a spacing of 5 becomes 3.2.
  const float scale = fontSize / BAKE_PIXELS;
  const float extra = spacing / 100 * BAKE_PIXELS;
  const float limit = maxWidth > 0 ? maxWidth / scale : 0;
  // Break into lines: at '\n', and before a word that would pass the limit.
  std::vector<std::u32string> lines(1);
  for (const char32_t c : Decode(text)) {
    if (c == U'\n') {
      lines.emplace_back();
      continue;
    }
    lines.back().push_back(c);
    if (limit <= 0 || LineWidth(lines.back(), extra) <= limit) continue;
    // The character is already on the line when it overflows. The line is cut at its last space,
    // which is dropped, and the started word moves down: "go hom" becomes "go" and "hom", and the
    // next letter joins "hom". A word with no space before it stays whole and may pass the limit.
    const std::size_t space = lines.back().rfind(U' ');
    if (space == std::u32string::npos || space == 0) continue;
    std::u32string rest = lines.back().substr(space + 1);
    lines.back().resize(space);
    lines.push_back(std::move(rest));
  }
  const float lineHeight = ascent_ - descent_ + lineGap_;
  // The gap lies between lines only, so the one after the last line is taken off.
  const float blockHeight = lineHeight * static_cast<float>(lines.size()) - lineGap_;
  // Baked pixels, y up: the first baseline sits one ascent below the block's top.
  float baseline = blockHeight / 2 - ascent_;
  TextLayout layout;
  layout.size.y = blockHeight * scale;
  for (const std::u32string& line : lines) {
    const float width = LineWidth(line, extra);
    layout.size.x = std::max(layout.size.x, width * scale);
    float pen = -width / 2;
    for (const char32_t c : line) {
      const Glyph* g = Find(c);
      if (g == nullptr) continue;
      if (g->size.x > 0) {
        // Bitmap offsets run y down while the layout runs y up, hence the minus: with the baseline
        // at 0, an offset of -40 and a height of 50 give a top of 40 and a bottom of -10.
        const Vec2 topLeft{pen + g->offset.x, baseline - g->offset.y};
        PlacedGlyph p;
        p.min = Vec2{topLeft.x, topLeft.y - g->size.y} * scale;
        p.max = Vec2{topLeft.x + g->size.x, topLeft.y} * scale;
        p.uv = g->uv;
        layout.glyphs.push_back(p);
      }
      pen += g->advance + extra;
    }
    baseline -= lineHeight;
  }
  return layout;
}

}  // namespace engine
