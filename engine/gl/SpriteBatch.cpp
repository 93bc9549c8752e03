/*
 * Collects quads in the order added and draws them from one vertex buffer. Add appends four
 * vertices and opens a new run whenever the shader variant changes. Flush uploads the vertices and
 * draws run by run, while Discard feeds the same data to a signature; both empty the batch for the
 * next pass. Quads are not sorted by variant, so Plain, Text, Plain costs three draw calls. Create
 * must run before Flush.
 */
#include "engine/gl/SpriteBatch.h"

#include <cstddef>
#include <cstdint>

#include "engine/gl/ShaderSources.h"

namespace engine {

SpriteBatch::~SpriteBatch() {
  if (gl_ == nullptr) return;
  gl_->DeleteBuffers(1, &vbo_);
  gl_->DeleteBuffers(1, &ibo_);
  gl_->DeleteVertexArrays(1, &vao_);
}

void SpriteBatch::Create(const GlApi& gl) {
  gl_ = &gl;
  gl.GenVertexArrays(1, &vao_);
  gl.GenBuffers(1, &vbo_);
  gl.GenBuffers(1, &ibo_);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const auto attribute = [&](GLuint index, GLint count, std::size_t offset) {
    gl.EnableVertexAttribArray(index);
    gl.VertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, uv));
  attribute(2, 4, offsetof(Vertex, color));
  attribute(3, 4, offsetof(Vertex, style));
  attribute(4, 2, offsetof(Vertex, size));
  gl.BindVertexArray(0);
}

void SpriteBatch::Add(const std::array<Vec3, 4>& corners, const Color& color,
                      const SpriteStyle& style, Vec2 size, Vec4 uv) {
  const int variant = VariantOf(style);
  // The quad count is taken before this quad's vertices are pushed, so it is the index of the
  // run's first quad.
  if (runs_.empty() || runs_.back().variant != variant)
    runs_.push_back({variant, vertices_.size() / 4});
  // Listed in corner order: bottom-left takes (x, y), top-left (x, w), top-right (z, w) and
  // bottom-right (z, y).
  const float u[4] = {uv.x, uv.x, uv.z, uv.z};
  const float v[4] = {uv.y, uv.w, uv.w, uv.y};
  for (int i = 0; i < 4; ++i) {
    const Vec3& p = corners[static_cast<std::size_t>(i)];
    vertices_.push_back({{p.x, p.y, p.z},
                         {u[i], v[i]},
                         {color.r, color.g, color.b, color.a},
                         {static_cast<float>(style.shape), style.fillAmount,
                          static_cast<float>(style.fillMethod), style.parameter},
                         {size.x, size.y}});
  }
}

int SpriteBatch::VariantOf(const SpriteStyle& style) {
  // Shapes not named in the switch, such as Star or Gear, stay with Icons.
  shaders::SpriteShapes shapes = shaders::SpriteShapes::Icons;
  switch (style.shape) {
    case SpriteShape::Text:
      shapes = shaders::SpriteShapes::Text;
      break;
    case SpriteShape::Blob:
      shapes = shaders::SpriteShapes::Blob;
      break;
    case SpriteShape::Plain:
    case SpriteShape::RoundedRect:
    case SpriteShape::Pill:
    case SpriteShape::Circle:
    case SpriteShape::Outline:
    case SpriteShape::Dash:
      shapes = shaders::SpriteShapes::Plain;
      break;
    default:
      break;
  }
  // Blob with a fill gives 3 * 2 + 1 = 7, the highest variant. A new SpriteShapes value needs a
  // larger VARIANTS.
  return static_cast<int>(shapes) * 2 + (style.fillMethod != 0 ? 1 : 0);
}

int SpriteBatch::Flush(const std::function<void(int variant)>& use) {
  if (vertices_.empty()) return 0;
  const std::size_t quads = vertices_.size() / 4;
  gl_->BindVertexArray(vao_);
  gl_->BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl_->BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data(), GL_STREAM_DRAW);
  // The index pattern is the same for any quads, so it is rebuilt only when the batch outgrows it,
  // with room for twice as many. Ten quads on a new batch need 60 indices and get 120, enough for
  // 20 quads. The upload goes to the buffer held by the vertex array bound above.
  if (quads * 6 > indexCapacity_) {
    std::vector<std::uint32_t> indices;
    indexCapacity_ = quads * 6 * 2;
    indices.reserve(indexCapacity_);
    for (std::uint32_t q = 0; q < indexCapacity_ / 6; ++q)
      indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    gl_->BufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                    GL_STATIC_DRAW);
  }
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    // A run ends where the next one starts; the last ends with the batch.
    const std::size_t end = i + 1 < runs_.size() ? runs_[i + 1].firstQuad : quads;
    use(runs_[i].variant);
    // The pointer is a byte offset into the index buffer: a run starting at quad 3 begins at index
    // 18, byte 72. It needs the vertex array still bound after `use`.
    gl_->DrawElements(
        GL_TRIANGLES, static_cast<GLsizei>((end - runs_[i].firstQuad) * 6), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(runs_[i].firstQuad * 6 * sizeof(std::uint32_t)));
  }
  gl_->BindVertexArray(0);
  const auto calls = static_cast<int>(runs_.size());
  vertices_.clear();
  runs_.clear();
  return calls;
}

void SpriteBatch::Discard(FrameSignature& signature) {
  signature.Add(vertices_.data(), vertices_.size() * sizeof(Vertex));
  for (const Run& run : runs_) {
    signature.AddValue(run.variant);
    signature.AddValue(run.firstQuad);
  }
  vertices_.clear();
  runs_.clear();
}

}  // namespace engine
