#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/OrientedBox.h"
#include "engine/physics/Physics.h"

namespace engine {

class BoxCollider;
class RigidBody;
class Transform;

// The state behind the Physics facade: the enabled colliders in a uniform-grid broad phase and
// the enabled bodies. The grid divides the ground plane (x, z) into square columns, since the
// game's boards are flat; heights are left to the bounds test.
//
// Freshness: every collider's world box is cached with the pose stamp current when it was
// computed. A query first compares the global latest stamp with the one it saw last; only when
// it moved does it walk each collider's transform chain and recompute the boxes of those with
// a newer stamp on the chain (so a query sees every move made before it, at the cost of a few
// integer compares per collider after a move and none otherwise).
class PhysicsWorld {
 public:
  // Cell edge of the broad-phase grid, about a car's length.
  static constexpr double CELL_SIZE = 2.0;

  PhysicsWorld();
  // The world of the current engine context.
  static PhysicsWorld& Get();

  void AddCollider(BoxCollider& collider);
  void RemoveCollider(BoxCollider& collider);
  // The collider's own shape (centre or size) changed.
  void ColliderChanged(const BoxCollider& collider);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  // A rigid body appeared, went or was disabled: cached attached bodies are out of date.
  void BodiesChanged() noexcept { ++bodiesVersion_; }

  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
               RaycastHit& hit);
  void BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                  const Vec3& direction, float distance, LayerMask layerMask,
                  std::vector<RaycastHit>& hits);
  void OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                  LayerMask layerMask, std::vector<BoxCollider*>& colliders);
  void Step(float seconds);

  Vec3 gravity{0, -9.81f, 0};

 private:
  struct Proxy {
    BoxCollider* collider = nullptr;       // null: free slot
    const Transform* transform = nullptr;  // the collider's, never changes
    OrientedBox box;
    glm::dvec3 min{0.0}, max{0.0};
    glm::ivec2 cellMin{0}, cellMax{0};  // on the ground plane: x and z
    bool placed = false;                // in the grid buckets or the oversized list
    bool binned = false;                // in the grid buckets (else in the oversized list)
    bool dirty = true;                  // must be recomputed whatever the stamps say
    std::uint64_t stamp = 0;            // latest pose stamp when `box` was computed
    std::uint32_t mark = 0;             // last query that visited it
    RigidBody* body = nullptr;          // the attached body, cached
    std::uint64_t bodyVersion = 0;      // bodiesVersion_ when `body` was found; 0: never
  };

  // The transforms from a proxy's own up to its root, as they were when its box was computed,
  // and that moment's stamp: the freshness test of every query reads these and nothing else.
  // A link whose parent changes takes a new stamp itself, so the test stops at the first
  // changed link and never reads beyond it. Kept apart from the proxies, which are large.
  struct Chain {
    static constexpr int MAX_LINKS = 7;
    std::uint64_t stamp = 0;
    std::uint8_t length = 0;  // 0: a deeper chain, walked through the transforms instead
    std::array<const Transform*, MAX_LINKS> links{};
  };

  RigidBody* AttachedBody(Proxy& p);
  // What the last freshness test found above a proxy's own transform: siblings (made one after
  // another, so mostly neighbours in the proxy list) share it and the test reads it once.
  struct ParentMemo {
    const Transform* parent = nullptr;
    std::uint64_t stamp = 0;
    bool stale = false;
  };
  [[nodiscard]] bool IsStale(std::size_t index, ParentMemo& memo) const;

  void Refresh();
  void Update(int index, std::uint64_t stamp);
  void Bin(int index);
  void Unbin(int index);
  std::vector<int>& Bucket(int x, int z);
  // Calls visit(index) once for every live proxy whose bounds meet [min, max].
  template <class Visit>
  void ForEachCandidate(const glm::dvec3& min, const glm::dvec3& max, Visit&& visit);

  std::vector<Proxy> proxies_;
  std::vector<Chain> chains_;  // by proxy index
  std::vector<int> freeProxies_;
  std::vector<std::vector<int>> buckets_;
  std::vector<int> oversized_;  // proxies spanning too many cells to bin
  std::vector<RigidBody*> bodies_;
  std::uint64_t seenStamp_ = 0;
  bool anyDirty_ = false;
  std::uint32_t mark_ = 0;
  std::uint64_t bodiesVersion_ = 1;
  // Holds every collider's bounds (it only grows until Clear): rays are cut to it.
  glm::dvec3 worldMin_{INFINITY}, worldMax_{-INFINITY};
};

}  // namespace engine
