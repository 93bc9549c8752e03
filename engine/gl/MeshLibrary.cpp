/*
 * Keeps one set of GPU buffers per distinct mesh and groups the frame's objects by mesh. Add finds
 * or builds the entry and queues the instance in one of two lists, split by winding. Then either
 * Flush uploads and draws the lists or Discard feeds them to a signature, and both leave them
 * empty. EndFrame ages the entries, and Add resets that age. Create has to come before the first
 * Add, since building a mesh calls the GL.
 */
#include "engine/gl/MeshLibrary.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/gl/MeshGeometry.h"
#include "engine/render/MeshShape.h"

namespace engine {

// Without Create there is no entry to free. Otherwise the GL context and the GlApi object must
// still be alive here.
MeshLibrary::~MeshLibrary() {
  if (gl_ == nullptr) return;
  for (auto& [key, entry] : entries_) Release(entry);
}

void MeshLibrary::Release(Entry& entry) {
  const GLuint buffers[3] = {entry.vertices, entry.indices, entry.instances};
  gl_->DeleteBuffers(3, buffers);
  gl_->DeleteVertexArrays(1, &entry.vao);
}

void MeshLibrary::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Add sets the count to 0, so the frame that used the mesh ends at 1. The entry goes when the
    // count reaches 601, after 600 further frames without it.
    if (++it->second.unusedFrames <= UNUSED_FRAMES) {
      ++it;
      continue;
    }
    Release(it->second);
    it = entries_.erase(it);
  }
}

// Geometry that the renderer scales shares one entry whatever the size.
MeshLibrary::Key MeshLibrary::KeyOf(const Mesh& mesh) {
  // Must come before the ScaledBySize test, which is true for composites too: they would all share
  // one key and be drawn with the first one's geometry.
  if (mesh.kind == MeshKind::Composite) return {6, mesh.shape.get(), 0, 0, 0, 0};
  if (MeshGeometry::ScaledBySize(mesh.kind))
    return {static_cast<int>(mesh.kind), nullptr, 0, 0, 0, 0};
  return {
      static_cast<int>(mesh.kind), nullptr, mesh.size.x, mesh.size.y, mesh.size.z, mesh.rounding};
}

MeshLibrary::Entry& MeshLibrary::Build(const Mesh& mesh) {
  const MeshGeometry geometry = MeshGeometry::Of(mesh);
  Entry entry;
  entry.keepShape = mesh.shape;
  entry.closed = mesh.kind != MeshKind::Quad;
  entry.indexCount = static_cast<GLsizei>(geometry.indices.size());
  const GlApi& gl = *gl_;
  gl.GenVertexArrays(1, &entry.vao);
  GLuint buffers[3];
  gl.GenBuffers(3, buffers);
  entry.vertices = buffers[0];
  entry.indices = buffers[1];
  entry.instances = buffers[2];
  // The vertex array records the attribute pointers and the index buffer binding made from here
  // on, so Draw relies on it alone for the vertex layout.
  gl.BindVertexArray(entry.vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, entry.vertices);
  gl.BufferData(GL_ARRAY_BUFFER,
                static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                geometry.vertices.data(), GL_STATIC_DRAW);
  const auto vertexAttribute = [&](GLuint index, GLint count, std::size_t offset) {
    gl.EnableVertexAttribArray(index);
    gl.VertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                           reinterpret_cast<const void*>(offset));
  };
  vertexAttribute(0, 3, offsetof(MeshVertex, position));
  vertexAttribute(1, 3, offsetof(MeshVertex, normal));
  vertexAttribute(2, 4, offsetof(MeshVertex, paint));
  vertexAttribute(3, 1, offsetof(MeshVertex, slot));
  vertexAttribute(4, 1, offsetof(MeshVertex, side));
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                geometry.indices.data(), GL_STATIC_DRAW);
  // VertexAttribPointer captures the array buffer bound at that moment, so this bind has to stand
  // between the two groups of attributes. The buffer gets its storage in Draw.
  gl.BindBuffer(GL_ARRAY_BUFFER, entry.instances);
  const auto instanceAttribute = [&](GLuint index, std::size_t offset) {
    gl.EnableVertexAttribArray(index);
    gl.VertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                           reinterpret_cast<const void*>(offset));
    gl.VertexAttribDivisor(index, 1);
  };
  // A 4x4 matrix takes four attribute locations, one per column of 16 bytes: column 2 is location
  // 7, at byte 32 of the model.
  for (GLuint column = 0; column < 4; ++column)
    instanceAttribute(5 + column, offsetof(MeshInstance, model) + column * 4 * sizeof(float));
  for (GLuint slot = 0; slot < 3; ++slot)
    instanceAttribute(9 + slot, offsetof(MeshInstance, colors) + slot * 4 * sizeof(float));
  instanceAttribute(12, offsetof(MeshInstance, extra));
  gl.BindVertexArray(0);
  return entries_.emplace(KeyOf(mesh), std::move(entry)).first->second;
}

void MeshLibrary::Add(const Mesh& mesh, const MeshInstance& instance) {
  if (mesh.kind == MeshKind::Composite && !mesh.shape) return;
  const auto it = entries_.find(KeyOf(mesh));
  Entry& entry = it != entries_.end() ? it->second : Build(mesh);
  // The 3x3 part leaves out the translation. A scale of (-1, 1, 1) has determinant -1 and goes to
  // mirrored; (-1, -1, 1) has +1 and stays in pending, as the two flips cancel.
  const glm::mat3 linear = glm::make_mat4(instance.model);
  (glm::determinant(linear) < 0 ? entry.mirrored : entry.pending).push_back(instance);
  entry.unusedFrames = 0;
}

// Composites (the models standing on the board) first, so that the depth test spares the
// ground under them.
int MeshLibrary::Flush() {
  int calls = 0;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    Entry& entry = it->second;
    if (entry.pending.empty() && entry.mirrored.empty()) continue;
    gl_->BindVertexArray(entry.vao);
    if (entry.closed)
      gl_->Enable(GL_CULL_FACE);
    else
      gl_->Disable(GL_CULL_FACE);
    // The world is left-handed: a triangle wound about its outward normal turns clockwise on
    // the screen.
    gl_->FrontFace(GL_CW);
    calls += Draw(entry, entry.pending);
    gl_->FrontFace(GL_CCW);
    calls += Draw(entry, entry.mirrored);
  }
  gl_->Disable(GL_CULL_FACE);
  gl_->BindVertexArray(0);
  return calls;
}

void MeshLibrary::Discard(FrameSignature& signature) {
  for (auto& [key, entry] : entries_) {
    if (entry.pending.empty() && entry.mirrored.empty()) continue;
    signature.AddValue(std::get<0>(key));
    signature.AddValue(std::get<1>(key));
    signature.AddValue(std::get<2>(key));
    signature.AddValue(std::get<3>(key));
    signature.AddValue(std::get<4>(key));
    signature.AddValue(std::get<5>(key));
    for (const std::vector<MeshInstance>* list : {&entry.pending, &entry.mirrored}) {
      // The size goes in before the data so that moving an instance from one list to the other
      // changes the signature even when its bytes do not.
      signature.AddValue(list->size());
      signature.Add(list->data(), list->size() * sizeof(MeshInstance));
    }
    entry.pending.clear();
    entry.mirrored.clear();
  }
}

int MeshLibrary::Draw(Entry& entry, std::vector<MeshInstance>& instances) {
  if (instances.empty()) return 0;
  gl_->BindBuffer(GL_ARRAY_BUFFER, entry.instances);
  // Both lists of an entry share this buffer. Replacing its contents is fine because the GL runs
  // commands in order: the earlier draw still reads the earlier data.
  gl_->BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                  instances.data(), GL_STREAM_DRAW);
  gl_->DrawElementsInstanced(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr,
                             static_cast<GLsizei>(instances.size()));
  instances.clear();
  return 1;
}

}  // namespace engine
