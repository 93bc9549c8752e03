/*
 * Derives rects and pivot positions from the anchors, pivot and size delta, while the position
 * itself lives in the Transform. Nothing is cached: each size query recurses up through the parent
 * rects. The layout setters therefore go through ChangeLayout, which records the subtree's
 * anchored positions, applies the change and writes the positions back against the new anchors.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

RectTransform& RectTransform::Create(std::string name, Transform* parent) {
  RectTransform& rect = GameObject::Create(std::move(name), parent).AddComponent<RectTransform>();
  // A local position of zero is not always anchored zero. Under a parent 200 wide with pivot x 0,
  // the default anchors put the reference at x = 100.
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

RectTransform* RectTransform::ParentRect() const {
  const GameObject* parent = GetGameObject().Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::GetRect() const {
  Vec2 size = sizeDelta_;
  if (const RectTransform* parent = ParentRect())
    size += (anchorMax_ - anchorMin_) * parent->GetRect().Size();
  // With anchors 0 to 1, a parent 400 wide and a size delta of -20, the width is 380; a pivot of
  // 0.5 then puts the left edge at -190.
  const Vec2 min = -pivot_ * size;
  return {min.x, min.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (parent == nullptr) return {0, 0};
  const Rect p = parent->GetRect();
  const Vec2 lo = p.Min() + anchorMin_ * p.Size();
  const Vec2 hi = p.Min() + anchorMax_ * p.Size();
  // For a parent spanning -200 to 200, anchors 0 to 1 and pivot 0.25 give -200 + 400 * 0.25 =
  // -100.
  return lo + (hi - lo) * pivot_;
}

Vec2 RectTransform::AnchoredPosition() const {
  const Vec3 local = GetTransform().LocalPosition();
  return Vec2{local.x, local.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  Transform& t = GetTransform();
  const Vec2 xy = AnchorReference() + position;
  t.SetLocalPosition({xy.x, xy.y, t.LocalPosition().z});
}

Vec3 RectTransform::AnchoredPosition3D() const {
  const Vec2 xy = AnchoredPosition();
  return {xy.x, xy.y, GetTransform().LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vec3& position) {
  const Vec2 xy = AnchorReference() + Vec2{position.x, position.y};
  GetTransform().SetLocalPosition({xy.x, xy.y, position.z});
}

void RectTransform::CollectSubtree(std::vector<std::pair<RectTransform*, Vec2>>& out) {
  out.emplace_back(this, AnchoredPosition());
  // A child without a RectTransform ends the walk on its branch: rects below it have no parent
  // rect, so this layout does not reach them.
  for (const auto& child : GetGameObject().Children())
    if (auto* rect = child->GetComponent<RectTransform>()) rect->CollectSubtree(out);
}

template <class Change>
void RectTransform::ChangeLayout(Change change) {
  std::vector<std::pair<RectTransform*, Vec2>> anchored;
  // Must come before the change, because an anchored position is the local position minus a
  // reference that the change may move. A child anchored to the right edge at -10 goes from local
  // x 90 to 140 when its centred parent grows from 200 to 300.
  CollectSubtree(anchored);
  change();
  for (auto& [rect, position] : anchored) rect->SetAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
  ChangeLayout([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
  ChangeLayout([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Both anchors move in one change, so the subtree is recorded and rewritten once.
  ChangeLayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vec2 pivot) {
  ChangeLayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  ChangeLayout([&] { sizeDelta_ = sizeDelta; });
}

Vec3 RectTransform::WorldPoint(Vec2 local) const {
  return GetTransform().TransformPoint({local.x, local.y, 0});
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const Rect r = GetRect();
  return {WorldPoint(r.Min()), WorldPoint({r.x, r.y + r.height}), WorldPoint(r.Max()),
          WorldPoint({r.x + r.width, r.y})};
}

}  // namespace engine
