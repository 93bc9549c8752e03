/*
 * Computes world poses by walking up the parent chain, and writes them by converting the world
 * value into the current parent's space and storing only the local result. Parent links and child
 * lists live in GameObject, so hierarchy edits go through its Reparent while the walks here just
 * read them. Pose and parent changes draw a stamp from one counter in the current engine context.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/context/Context.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct PoseClock {
  std::uint64_t latest = 0;
};

}  // namespace

std::uint64_t Transform::LatestPoseStamp() { return Context::Current().Get<PoseClock>().latest; }

// Increments before returning, so right after a change the transform's stamp equals the latest
// one.
std::uint64_t Transform::NextPoseStamp() { return ++Context::Current().Get<PoseClock>().latest; }

Vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* parent = Parent();
  localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
  TouchPose();
}

Quat Transform::Rotation() const {
  Quat r = localRotation_;
  // Ancestors multiply from the left, so the outermost rotation applies last: child c under p
  // under g gives g * p * c.
  for (const Transform* p = Parent(); p != nullptr; p = p->Parent()) r = p->localRotation_ * r;
  return r;
}

void Transform::SetRotation(const Quat& world) {
  const Transform* parent = Parent();
  // Solves parentWorld * local = world for local; the local setter then normalises the result and
  // takes the stamp.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = Parent(); p != nullptr; p = p->Parent()) s *= p->localScale_;
  return s;
}

Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::mat4_cast(localRotation_);
  // Scaling the rotation's columns equals rotation * scale, so a point is scaled first, then
  // rotated, then moved by the last column.
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = Vec4(localPosition_, 1.0f);
  return m;
}

Mat4 Transform::LocalToWorldMatrix() const {
  const Transform* parent = Parent();
  return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
  SetRotation(LookRotation(worldTarget - Position(), up));
}

Transform* Transform::Parent() const noexcept {
  GameObject* parent = GetGameObject().parent_;
  return parent ? parent->transform_ : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject& self = GetGameObject();
  if (parent == Parent()) return;
  // Starts at the new parent itself, so a transform cannot be its own parent either. A cycle would
  // make every upward walk endless, hence the check before anything changes.
  for (const Transform* p = parent; p != nullptr; p = p->Parent())
    if (p == this) throw std::invalid_argument("a transform cannot become its own descendant");
  // World values must be read before Reparent, because they are computed from the chain it
  // replaces.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = LossyScale();
  GameObject* parentObject = parent ? &parent->GetGameObject() : nullptr;
  // Without a parent the object becomes a root of the scene it is already in; with one it joins
  // the parent's scene.
  self.Reparent(parentObject, parentObject ? parentObject->scene_ : self.scene_, -1);
  if (worldPositionStays) {
    SetRotation(rotation);
    SetPosition(position);
    const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
    // A world scale of 6 under a parent scaled by 2 becomes a local scale of 3.
    localScale_ = scale / parentScale;
  }
  // The scale above bypasses its setter, and a new parent alters the world pose even when the
  // local values stay, so a stamp is taken here in both cases.
  TouchPose();
}

int Transform::ChildCount() const noexcept {
  return static_cast<int>(GetGameObject().children_.size());
}

Transform& Transform::GetChild(int index) const {
  const auto& children = GetGameObject().children_;
  if (index < 0 || index >= static_cast<int>(children.size()))
    throw std::out_of_range("child index out of range");
  return *children[static_cast<std::size_t>(index)]->transform_;
}

int Transform::SiblingIndex() const noexcept {
  const GameObject& self = GetGameObject();
  const auto& siblings = self.parent_ ? self.parent_->children_ : self.SiblingsAtRoot();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &self) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& self = GetGameObject();
  // Negative indices are raised to 0, since -1 is what SetAsLastSibling passes to ask for the end.
  self.Reparent(self.parent_, self.scene_, std::max(index, 0));
}

void Transform::SetAsLastSibling() {
  GameObject& self = GetGameObject();
  self.Reparent(self.parent_, self.scene_, -1);
}

Transform& Transform::Root() noexcept {
  Transform* t = this;
  while (Transform* p = t->Parent()) t = p;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const noexcept {
  for (const Transform* t = this; t != nullptr; t = t->Parent())
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  // For "a/b" the first pass finds child a and leaves "b", the second finds b and leaves nothing.
  // An empty path returns this transform. The first sibling with a matching name is taken, without
  // going back to try a later one.
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : current->GetGameObject().children_)
      if (child->Name() == name) {
        next = child->transform_;
        break;
      }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace engine
