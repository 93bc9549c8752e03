/*
 * Answers ray, sweep and overlap queries over the registered box colliders and moves the rigid
 * bodies. Each collider has a proxy with a cached world box, binned by its x and z extent into a
 * hashed grid. A query first refreshes the proxies whose transforms have changed, then gathers
 * candidates from the grid, culls them by cheap bounds and runs the exact box test on the rest.
 * Step changes the transforms directly, and the next query picks the changes up through their pose
 * stamps.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/context/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr int BUCKET_COUNT = 4096;
// A collider covering more cells than this is tested by every query instead of being binned.
constexpr double MAX_CELLS_PER_PROXY = 64;
// A query spanning more cells than this tests every collider's bounds instead.
constexpr double MAX_CELLS_PER_QUERY = 256;
// Cell coordinates beyond this are not binned (keeps them in int range).
constexpr double MAX_CELL_COORDINATE = 1e6;

// Debris on the ground.
constexpr float BOUNCE = 0.3f;            // share of the vertical speed kept in a bounce
constexpr float MIN_BOUNCE_SPEED = 1.0f;  // slower landings do not bounce
constexpr float GROUND_FRICTION = 0.1f;   // share of the sliding and spin lost per step
constexpr float SLEEP_SPEED = 0.25f;      // speed (and spin) under which a body may rest
constexpr float SLEEP_DELAY = 0.3f;       // seconds slow on the ground before sleeping
constexpr float GROUND_SLACK = 1e-3f;     // this close above the ground counts as on it

// Cell index of a coordinate already known to lie within the grid's range.
int CellOf(double coordinate) {
  // The cast rounds toward zero, so negative fractions need one less to get the floor: -0.5
  // truncates to 0 and becomes cell -1, while -2.0 stays -2.
  const double scaled = coordinate * (1.0 / PhysicsWorld::CELL_SIZE);
  const int truncated = static_cast<int>(scaled);
  return scaled < truncated ? truncated - 1 : truncated;
}

// The cell range of [min, max] on the ground plane; false when it is too large or too far out
// to bin.
bool CellRange(const glm::dvec3& min, const glm::dvec3& max, double limit, glm::ivec2& cellMin,
               glm::ivec2& cellMax) {
  constexpr double REACH = MAX_CELL_COORDINATE * PhysicsWorld::CELL_SIZE;
  // Written as a negated test so that NaN bounds are rejected too, before they reach the casts to
  // int.
  if (!(min.x >= -REACH && max.x <= REACH && min.z >= -REACH && max.z <= REACH)) return false;
  cellMin = {CellOf(min.x), CellOf(min.z)};
  cellMax = {CellOf(max.x), CellOf(max.z)};
  // Both end cells count. Cells 0 to 7 on both axes make 64 and still fit a limit of 64, while 8
  // by 9 cells make 72 and do not.
  const double span = static_cast<double>(cellMax.x - cellMin.x + 1) *
                      static_cast<double>(cellMax.y - cellMin.y + 1);
  return span <= limit;
}

bool BoundsMeet(const glm::dvec3& aMin, const glm::dvec3& aMax, const glm::dvec3& bMin,
                const glm::dvec3& bMax) {
  // Touching bounds count as meeting. This test may let too much through but must not drop a real
  // contact; the exact tests decide afterwards.
  return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y &&
         aMin.z <= bMax.z && bMin.z <= aMax.z;
}

// Whether the ray (unit direction) passes through [min, max] within `limit`, touching counts;
// [enter, exit] is the part of the ray inside.
bool RayMeetsBounds(const glm::dvec3& origin, const glm::dvec3& direction, double limit,
                    const glm::dvec3& min, const glm::dvec3& max, double& enter, double& exit) {
  enter = 0;
  exit = limit;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them, so it only has to start between
    // them. This also keeps the division below away from zero.
    if (std::abs(direction[i]) < 1e-12) {
      if (origin[i] < min[i] || origin[i] > max[i]) return false;
      continue;
    }
    const double inverse = 1.0 / direction[i];
    const double a = (min[i] - origin[i]) * inverse, b = (max[i] - origin[i]) * inverse;
    enter = std::max(enter, std::min(a, b));
    exit = std::min(exit, std::max(a, b));
    if (enter > exit) return false;
  }
  return true;
}

bool InMask(const BoxCollider& collider, LayerMask mask) {
  // Layer 3 is selected by mask 8, for example. The shift needs a layer from 0 to 31.
  return ((mask >> collider.GetGameObject().Layer()) & 1u) != 0;
}

}  // namespace

PhysicsWorld::PhysicsWorld() { buckets_.resize(BUCKET_COUNT); }

PhysicsWorld& PhysicsWorld::Get() { return Context::Current().Get<PhysicsWorld>(); }

// Gives the collider a proxy slot, reusing a freed one if there is one. proxies_ and chains_ grow
// together because one index addresses both. Adding a collider that is already registered does
// nothing.
void PhysicsWorld::AddCollider(BoxCollider& collider) {
  if (collider.proxy_ >= 0) return;
  int index;
  if (!freeProxies_.empty()) {
    index = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    index = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
    chains_.emplace_back();
  }
  chains_[static_cast<std::size_t>(index)] = Chain{};
  Proxy& p = proxies_[static_cast<std::size_t>(index)];
  p = Proxy{};
  p.collider = &collider;
  p.transform = &collider.GetTransform();
  // The box is computed at the next query, when the object has its pose.
  anyDirty_ = true;
  collider.proxy_ = index;
}

void PhysicsWorld::RemoveCollider(BoxCollider& collider) {
  const int index = collider.proxy_;
  if (index < 0) return;
  // Must come before the proxy is reset, since Unbin reads the cell range stored in it.
  Unbin(index);
  proxies_[static_cast<std::size_t>(index)] = Proxy{};
  // The slot stays in the array with a null collider, so the indices held by the other colliders
  // and the buckets remain valid.
  freeProxies_.push_back(index);
  collider.proxy_ = -1;
}

void PhysicsWorld::ColliderChanged(const BoxCollider& collider) {
  // A collider that is not registered needs no mark, as its box is computed after it is added.
  if (collider.proxy_ < 0) return;
  proxies_[static_cast<std::size_t>(collider.proxy_)].dirty = true;
  anyDirty_ = true;
}

void PhysicsWorld::AddBody(RigidBody& body) {
  if (body.slot_ >= 0) return;
  body.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&body);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  const int slot = body.slot_;
  if (slot < 0) return;
  // The last body moves into the gap, so removal takes constant time but changes the order of the
  // list. If the body is itself the last, it is assigned its own slot first, which is why slot_ is
  // set to -1 at the very end.
  RigidBody* last = bodies_.back();
  bodies_[static_cast<std::size_t>(slot)] = last;
  last->slot_ = slot;
  bodies_.pop_back();
  body.slot_ = -1;
}

// Hashes a cell to one of the fixed buckets; cell (1, 0) goes to 1117. The casts to unsigned make
// negative cells wrap in a defined way. Different cells can share a bucket, so a bucket may list
// colliders from far away.
std::vector<int>& PhysicsWorld::Bucket(int x, int z) {
  const auto h =
      static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 83492791u;
  return buckets_[h % BUCKET_COUNT];
}

void PhysicsWorld::Bin(int index) {
  Proxy& p = proxies_[static_cast<std::size_t>(index)];
  p.placed = true;
  p.binned = CellRange(p.min, p.max, MAX_CELLS_PER_PROXY, p.cellMin, p.cellMax);
  if (!p.binned) {
    oversized_.push_back(index);
    return;
  }
  // If two of its cells hash to the same bucket, the index is entered there twice. Unbin removes
  // one entry per cell to match, and queries skip the repeats by their mark.
  for (int x = p.cellMin.x; x <= p.cellMax.x; ++x)
    for (int z = p.cellMin.y; z <= p.cellMax.y; ++z) Bucket(x, z).push_back(index);
}

void PhysicsWorld::Unbin(int index) {
  Proxy& p = proxies_[static_cast<std::size_t>(index)];
  if (!p.placed) return;
  p.placed = false;
  // Fills the gap with the last entry, so the order within a list is not kept. Query results do
  // not depend on it.
  auto eraseOne = [index](std::vector<int>& list) {
    const auto it = std::find(list.begin(), list.end(), index);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (!p.binned) {
    eraseOne(oversized_);
    return;
  }
  for (int x = p.cellMin.x; x <= p.cellMax.x; ++x)
    for (int z = p.cellMin.y; z <= p.cellMax.y; ++z) eraseOne(Bucket(x, z));
}

void PhysicsWorld::Update(int index, std::uint64_t stamp) {
  Proxy& p = proxies_[static_cast<std::size_t>(index)];
  p.box = p.collider->WorldBox();
  p.box.Bounds(p.min, p.max);
  // These bounds only widen here. They may be larger than the colliders now need, which costs
  // Raycast some culling but loses no hit.
  worldMin_ = glm::min(worldMin_, p.min);
  worldMax_ = glm::max(worldMax_, p.max);
  // Computed into locals because Unbin still needs the old range in the proxy. A collider that
  // moves within the same cells leaves the buckets untouched.
  glm::ivec2 cellMin, cellMax;
  const bool binned = CellRange(p.min, p.max, MAX_CELLS_PER_PROXY, cellMin, cellMax);
  const bool sameCells =
      p.placed && binned == p.binned && (!binned || (cellMin == p.cellMin && cellMax == p.cellMax));
  if (!sameCells) {
    Unbin(index);
    Bin(index);
  }
  p.dirty = false;
  p.stamp = stamp;
  p.bodyVersion = 0;  // the hierarchy above may have changed too
  Chain& chain = chains_[static_cast<std::size_t>(index)];
  chain.stamp = stamp;
  chain.length = 0;
  int length = 0;
  for (const Transform* t = p.transform; t != nullptr; t = t->Parent()) {
    // A hierarchy too deep for the fixed array is stored with length 0, which makes IsStale walk
    // the parents instead.
    if (length == Chain::MAX_LINKS) {
      length = 0;
      break;
    }
    chain.links[static_cast<std::size_t>(length++)] = t;
  }
  chain.length = static_cast<std::uint8_t>(length);
}

// Tells whether the collider's transform or one above it changed its pose after the box was
// computed. The memo carries the answer for the parent's part of the chain from one proxy to the
// next, so siblings stored in a row do not check the same ancestors again.
bool PhysicsWorld::IsStale(std::size_t index, ParentMemo& memo) const {
  const Chain& chain = chains_[index];
  if (chain.length > 0) {
    if (chain.links[0]->PoseStamp() > chain.stamp) return true;
    if (chain.length == 1) return false;
    // The links above are the parent's: asked once for a run of siblings with one stamp.
    if (chain.links[1] != memo.parent || chain.stamp != memo.stamp) {
      memo = {chain.links[1], chain.stamp, false};
      for (std::size_t k = 1; k < chain.length && !memo.stale; ++k)
        memo.stale = chain.links[k]->PoseStamp() > chain.stamp;
    }
    return memo.stale;
  }
  const Proxy& p = proxies_[index];
  for (const Transform* t = p.transform; t != nullptr; t = t->Parent())
    if (t->PoseStamp() > p.stamp) return true;
  return false;
}

// Looks the body up again only when the version differs from the cached one. Update sets the
// cached version to 0 to force this after a move.
RigidBody* PhysicsWorld::AttachedBody(Proxy& p) {
  if (p.bodyVersion != bodiesVersion_) {
    p.body = p.collider->AttachedRigidBody();
    p.bodyVersion = bodiesVersion_;
  }
  return p.body;
}

void PhysicsWorld::Refresh() {
  const std::uint64_t latest = Transform::LatestPoseStamp();
  // If no pose stamp has advanced and no collider was marked, each cached box still holds and the
  // scan is skipped.
  if (latest == seenStamp_ && !anyDirty_) return;
  ParentMemo memo;
  for (std::size_t i = 0; i < proxies_.size(); ++i) {
    Proxy& p = proxies_[i];
    if (p.collider == nullptr) continue;
    if (p.dirty || IsStale(i, memo)) Update(static_cast<int>(i), latest);
  }
  seenStamp_ = latest;
  anyDirty_ = false;
}

// Calls visit at most once for each proxy whose bounds meet [min, max], in no useful order. The
// visitor must not add or remove colliders, as the lists are being iterated.
template <class Visit>
void PhysicsWorld::ForEachCandidate(const glm::dvec3& min, const glm::dvec3& max, Visit&& visit) {
  Refresh();
  // Raising the mark makes all earlier visits out of date without touching the proxies. When the
  // counter wraps to 0, the old marks are cleared so that none can equal a new value.
  if (++mark_ == 0) {
    for (Proxy& p : proxies_) p.mark = 0;
    mark_ = 1;
  }
  auto consider = [&](int index) {
    Proxy& p = proxies_[static_cast<std::size_t>(index)];
    if (p.mark == mark_) return;
    p.mark = mark_;
    if (BoundsMeet(p.min, p.max, min, max)) visit(p);
  };
  glm::ivec2 cellMin, cellMax;
  if (!CellRange(min, max, MAX_CELLS_PER_QUERY, cellMin, cellMax)) {
    // This scan also covers the oversized proxies, so it returns without going through their list.
    for (std::size_t i = 0; i < proxies_.size(); ++i)
      if (proxies_[i].collider != nullptr) consider(static_cast<int>(i));
    return;
  }
  for (int x = cellMin.x; x <= cellMax.x; ++x)
    for (int z = cellMin.y; z <= cellMax.y; ++z)
      for (int index : Bucket(x, z)) consider(index);
  for (int index : oversized_) consider(index);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           LayerMask layerMask, RaycastHit& hit) {
  const double length = glm::length(glm::dvec3(direction));
  // The negated comparisons also turn away NaN input.
  if (!(length > 1e-12) || !(maxDistance >= 0)) return false;
  const glm::dvec3 o(origin);
  const glm::dvec3 d = glm::dvec3(direction) / length;
  // Only the part of the ray inside the bounds of all colliders can hit anything.
  Refresh();
  double enter, exit;
  if (!RayMeetsBounds(o, d, maxDistance, worldMin_, worldMax_, enter, exit)) return false;
  // Cutting the ray to this part keeps the searched range small even for a very long maxDistance,
  // where the grid would otherwise give way to a full scan.
  const glm::dvec3 start = o + d * enter, end = o + d * exit;
  Proxy* best = nullptr;
  RayContact bestContact;
  ForEachCandidate(glm::min(start, end), glm::max(start, end), [&](Proxy& p) {
    if (!InMask(*p.collider, layerMask)) return;
    // Cull by the ray against the collider's bounds, no further than the best hit so far.
    double near, far;
    const double limit = best != nullptr ? bestContact.distance : maxDistance;
    if (!RayMeetsBounds(o, d, limit, p.min, p.max, near, far)) return;
    const auto contact = RayBox(o, d, maxDistance, p.box);
    if (!contact) return;
    // Candidates come in bucket order, so equal distances are settled by the lower InstanceId to
    // keep the result independent of the binning.
    if (best == nullptr || contact->distance < bestContact.distance ||
        (contact->distance == bestContact.distance &&
         p.collider->InstanceId() < best->collider->InstanceId())) {
      best = &p;
      bestContact = *contact;
    }
  });
  if (best == nullptr) return false;
  hit.collider = best->collider;
  hit.rigidBody = AttachedBody(*best);
  hit.point = Vec3(o + d * bestContact.distance);
  hit.normal = Vec3(bestContact.normal);
  hit.distance = static_cast<float>(bestContact.distance);
  return true;
}

void PhysicsWorld::BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                              const Vec3& direction, float distance, LayerMask layerMask,
                              std::vector<RaycastHit>& hits) {
  hits.clear();
  const OrientedBox cast = OrientedBox::From(center, halfExtents, orientation);
  const double length = glm::length(glm::dvec3(direction));
  // Without movement the direction and the travel are both zero, and SweepBox can then report only
  // boxes that overlap at the start.
  const bool moves = length > 1e-12 && distance > 0;
  const glm::dvec3 d = moves ? glm::dvec3(direction) / length : glm::dvec3(0.0);
  const double travel = moves ? static_cast<double>(distance) : 0.0;
  glm::dvec3 min, max;
  cast.Bounds(min, max);
  const glm::dvec3 shift = d * travel;
  // Extends the bounds only toward the travel: a range of 0 to 1 shifted by -3 becomes -3 to 1.
  min = glm::min(min, min + shift);
  max = glm::max(max, max + shift);
  const double castRadius = glm::length(cast.halfExtents);
  ForEachCandidate(min, max, [&](Proxy& p) {
    if (!InMask(*p.collider, layerMask)) return;
    // Bounding spheres first: the target's centre against the path of the cast's centre.
    const glm::dvec3 offset = p.box.center - cast.center;
    // Travel at which the centres come closest, kept within the cast: with a travel of 10, a
    // target 14 ahead is measured from 10.
    const double along = glm::clamp(glm::dot(offset, d), 0.0, travel);
    const double reach = castRadius + glm::length(p.box.halfExtents);
    const glm::dvec3 gap = offset - d * along;
    // The length of the half extents reaches to a corner, so each sphere holds its whole box and
    // no contact is lost. Comparing squares saves a root.
    if (glm::dot(gap, gap) > reach * reach) return;
    const auto contact = SweepBox(cast, d, travel, p.box);
    if (!contact) return;
    RaycastHit hit;
    hit.collider = p.collider;
    hit.rigidBody = AttachedBody(p);
    hit.distance = static_cast<float>(contact->distance);
    hit.normal = Vec3(contact->normal);
    hit.point = contact->startsInside
                    ? center
                    : Vec3(p.box.ClosestPoint(cast.center + d * contact->distance));
    hits.push_back(hit);
  });
  // Restores a fixed order, nearest first, whatever order the buckets gave.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->InstanceId() < b.collider->InstanceId();
  });
}

void PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                              LayerMask layerMask, std::vector<BoxCollider*>& colliders) {
  colliders.clear();
  const OrientedBox box = OrientedBox::From(center, halfExtents, orientation);
  glm::dvec3 min, max;
  box.Bounds(min, max);
  // The bounds only choose candidates; BoxesOverlap decides, so boxes that merely touch are left
  // out.
  ForEachCandidate(min, max, [&](Proxy& p) {
    if (InMask(*p.collider, layerMask) && BoxesOverlap(box, p.box)) colliders.push_back(p.collider);
  });
  std::sort(colliders.begin(), colliders.end(), [](const BoxCollider* a, const BoxCollider* b) {
    return a->InstanceId() < b->InstanceId();
  });
}

// Moves each awake, non-kinematic body, then handles contact with the ground, which is the plane y
// = 0. Bodies do not collide with each other or with other colliders here.
void PhysicsWorld::Step(float seconds) {
  for (RigidBody* body : bodies_) {
    if (body->kinematic_ || body->sleeping_) continue;
    Transform& transform = body->GetTransform();
    // Velocity is updated before position, so the move already includes this step's gravity.
    if (body->useGravity_) body->velocity_ += gravity * seconds;
    Vec3 position = transform.Position() + body->velocity_ * seconds;
    Quat rotation = transform.Rotation();
    const Vec3 w = body->angularVelocity_;
    // Adds half the spin times the rotation, scaled by the step, as a first-order change. The sum
    // is no longer of unit length, hence the normalisation. A body without spin keeps its rotation
    // as it is.
    if (glm::dot(w, w) > 0)
      rotation = glm::normalize(rotation + Quat(0, w.x, w.y, w.z) * rotation * (0.5f * seconds));
    // Has to come before the ground test, because WorldBox reads the transform.
    transform.SetPositionAndRotation(position, rotation);

    // A body without a collider on its own object is treated as a point at its position.
    float lowest = position.y;
    if (const BoxCollider* collider = body->GetComponent<BoxCollider>()) {
      glm::dvec3 min, max;
      collider->WorldBox().Bounds(min, max);
      lowest = static_cast<float>(min.y);
    }
    if (lowest < 0) {
      // Lifts the body by the depth it sank: a lowest point of -0.2 with the position at 0.3 gives
      // 0.5.
      position.y -= lowest;
      transform.SetPosition(position);
      Vec3& v = body->velocity_;
      // Falling at 4 it rises again at 1.2, while falling at 0.5 it stops. A body already moving
      // up keeps its vertical speed.
      if (v.y < 0) v.y = v.y < -MIN_BOUNCE_SPEED ? -v.y * BOUNCE : 0.0f;
      v.x *= 1 - GROUND_FRICTION;
      v.z *= 1 - GROUND_FRICTION;
      body->angularVelocity_ *= 1 - GROUND_FRICTION;
    }
    const float slow = SLEEP_SPEED * SLEEP_SPEED;
    // The lowest point still has its value from before the lift, so a body just pushed out of the
    // ground counts as lying on it.
    if (lowest <= GROUND_SLACK && glm::dot(body->velocity_, body->velocity_) < slow &&
        glm::dot(body->angularVelocity_, body->angularVelocity_) < slow) {
      body->restTime_ += seconds;
      // At a step of 0.02 this takes about 15 slow steps in a row, as one faster or airborne step
      // starts the count again. A sleeping body is then skipped by this loop.
      if (body->restTime_ >= SLEEP_DELAY) {
        body->sleeping_ = true;
        body->velocity_ = {0, 0, 0};
        body->angularVelocity_ = {0, 0, 0};
      }
    } else {
      body->restTime_ = 0;
    }
  }
}

}  // namespace engine
