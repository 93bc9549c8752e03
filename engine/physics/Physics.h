#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Math.h"

namespace engine {

class BoxCollider;

// Bit i selects layer i.
using LayerMask = std::uint32_t;
inline constexpr LayerMask ALL_LAYERS = 0xFFFFFFFFu;

// Exact queries against the enabled box colliders of active objects, as their transforms stand
// at the moment of the query, and the step that moves debris.
//
// Contact rule: boxes overlap only when they reach into each other; touching at a face, an edge
// or a corner is no overlap and no hit.
class Physics {
 public:
  // Closest box the ray enters within maxDistance. A ray that starts inside a box does not hit
  // that box (it can still hit others). `direction` need not be unit length; a zero direction
  // hits nothing.
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      LayerMask layerMask, RaycastHit& hit);

  // Every collider the box meets when swept from `center` along `direction` over `distance`,
  // nearest first (ties in creation order). Colliders the box already overlaps at the start are
  // reported with distance 0, point = `center` and normal = −direction. A zero direction reports
  // only those. The hit point is the point of the collider nearest to the cast box's centre at
  // the moment of first contact.
  static void BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                         const Vec3& direction, float distance, LayerMask layerMask,
                         std::vector<RaycastHit>& hits);
  [[nodiscard]] static std::vector<RaycastHit> BoxCastAll(const Vec3& center,
                                                          const Vec3& halfExtents,
                                                          const Quat& orientation,
                                                          const Vec3& direction, float distance,
                                                          LayerMask layerMask = ALL_LAYERS);

  // Every collider overlapping the box, in creation order.
  static void OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                         LayerMask layerMask, std::vector<BoxCollider*>& colliders);
  [[nodiscard]] static std::vector<BoxCollider*> OverlapBox(const Vec3& center,
                                                            const Vec3& halfExtents,
                                                            const Quat& orientation,
                                                            LayerMask layerMask = ALL_LAYERS);

  // Default (0, −9.81, 0).
  [[nodiscard]] static Vec3 Gravity() noexcept;
  static void SetGravity(const Vec3& gravity) noexcept;

  // One physics step of `seconds`: integrates the awake dynamic bodies.
  static void Step(float seconds);

  // Hooks the step into the frame loop's physics phase.
  static void Install();
};

}  // namespace engine
