#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// The rectangle of a UI element, kept beside its Transform. The element's rect is laid out
// inside the rect of the nearest parent that has a RectTransform:
//   anchor corners  = parent rect min + parent size * anchorMin (resp. anchorMax)
//   size            = (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot position  = anchor corners lerped by pivot + anchoredPosition
// The Transform's local x, y is the pivot position, so the Transform stays the one truth about
// where the element is: moving the Transform moves the anchored position with it, and the
// anchored position is read back from it. Changing anchors, pivot or size keeps the anchored
// positions of this element and of every element below it (children follow their anchors).
// With no parent rect the anchors count for nothing: the size is sizeDelta.
class RectTransform final : public Component {
 public:
  // A new game object with a RectTransform, under `parent` (or at the root), at anchored
  // position (0, 0). A RectTransform added to an object by hand keeps the object's position.
  static RectTransform& Create(std::string name, Transform* parent = nullptr);

  [[nodiscard]] Vec2 AnchorMin() const noexcept { return anchorMin_; }
  void SetAnchorMin(Vec2 anchor);
  [[nodiscard]] Vec2 AnchorMax() const noexcept { return anchorMax_; }
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  [[nodiscard]] Vec2 Pivot() const noexcept { return pivot_; }
  void SetPivot(Vec2 pivot);
  [[nodiscard]] Vec2 SizeDelta() const noexcept { return sizeDelta_; }
  void SetSizeDelta(Vec2 sizeDelta);

  [[nodiscard]] Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // z is the Transform's local z.
  [[nodiscard]] Vec3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(const Vec3& position);

  // The rect in this element's own space: min = -pivot * size.
  [[nodiscard]] Rect GetRect() const;
  // The rect of the parent this one is laid out in, if any.
  [[nodiscard]] RectTransform* ParentRect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  [[nodiscard]] std::array<Vec3, 4> WorldCorners() const;
  // Where a local point of the rect plane (z = 0) is in the world.
  [[nodiscard]] Vec3 WorldPoint(Vec2 local) const;

 private:
  template <class Change>
  void ChangeLayout(Change change);
  void CollectSubtree(std::vector<std::pair<RectTransform*, Vec2>>& out);
  // Where the pivot sits in the parent's space when the anchored position is zero.
  [[nodiscard]] Vec2 AnchorReference() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
