// Box queries against a board of 200 car-sized boxes: ours and the reference library's, on the
// same boxes in the same run.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/Compare.h"

using namespace engine;

namespace {

// Sets up the same 200 boxes twice, as engine objects with a body and a collider and as Bullet
// collision objects, and times box casts, overlaps and rays against both. Board owns both sets and
// the list of queries. Each benchmark builds its own Board from the same seed, so the two sides of
// a comparison meet equal boxes and equal queries. Our side is asked through the static Physics
// calls, Bullet through the Reference methods. The last benchmarks move bodies, alone or before a
// cast, and have no Bullet counterpart.
constexpr int BODY_COUNT = 200;
constexpr int QUERY_COUNT = 256;

struct Box {
  Vec3 center, half;
  Quat rotation;
};

struct Cast {
  Box box;
  Vec3 direction;
  float distance;
};

// btQuaternion takes w last; naming the four members keeps this independent of the order in which
// Quat stores them.
btTransform ToBullet(const Vec3& p, const Quat& q) {
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

// Parked cars on a 20 x 20 board, turned in steps of 90° or freely, and the casts and overlap
// tests cars make among them.
class Board {
 public:
  Board() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
    // The fixed seed makes every Board alike within a build. Adding, removing or reordering a draw
    // below shifts all later boxes and queries, and results from before and after are then no
    // longer comparable.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-10, 10), length(0.8f, 2.8f), angle(0, 360),
        unit(-1, 1), travel(0.2f, 2.0f);
    for (int i = 0; i < BODY_COUNT; ++i) {
      // Even i gives 0° or 180° (i = 2: 90 * 2), so half of the boxes stay aligned with the axes.
      // Only odd i draws a random angle.
      const float yaw = i % 2 == 0 ? 90.0f * static_cast<float>(i % 4) : angle(random);
      const Box b{{coordinate(random), 0.4f, coordinate(random)},
                  {0.4f, 0.4f, length(random) / 2},
                  QuatFromEuler({0, yaw, 0})};
      GameObject& car = GameObject::Create("car");
      car.GetTransform().SetPositionAndRotation(b.center, b.rotation);
      bodies.push_back(&car.AddComponent<RigidBody>());
      // Box holds half extents while SetSize wants the full size: a drawn length of 2.0 is stored
      // as 1.0 and doubled again here.
      car.AddComponent<BoxCollider>().SetSize(b.half * 2.0f);
      AddReference(b);
    }
    for (int i = 0; i < QUERY_COUNT; ++i) {
      Cast c;
      c.box = {{coordinate(random), 0.4f, coordinate(random)},
               {0.5f, 0.5f, 0.5f},
               QuatFromEuler({0, angle(random), 0})};
      // The small x offset covers a draw of zero for both parts, which normalize would turn into
      // NaN; the direction then becomes (1, 0, 0).
      c.direction = glm::normalize(Vec3(unit(random), 0, unit(random)) + Vec3(1e-3f, 0, 0));
      c.distance = travel(random);
      casts.push_back(c);
    }
    // One shape serves all reference casts and overlaps, so its half extents must equal the 0.5
    // given to each query box above.
    castShape_ = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    castShape_->setMargin(0);
    probe_.setCollisionShape(castShape_.get());
  }
  ~Board() {
    // objects_ is declared after world_ and so is destroyed before it, yet the world's destructor
    // still visits the objects registered with it. They have to be taken out first.
    for (auto& object : objects_) world_.removeCollisionObject(object.get());
  }

  std::size_t ReferenceCast(const Cast& c) {
    struct Collect : btCollisionWorld::ConvexResultCallback {
      std::size_t hits = 0;
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
        // m_closestHitFraction is left at its initial 1, so a hit does not shorten the sweep and
        // boxes farther along are counted too.
        ++hits;
        return 1;
      }
    } collect;
    world_.convexSweepTest(castShape_.get(), ToBullet(c.box.center, c.box.rotation),
                           ToBullet(c.box.center + c.direction * c.distance, c.box.rotation),
                           collect);
    return collect.hits;
  }

  std::size_t ReferenceOverlap(const Cast& c) {
    struct Collect : btCollisionWorld::ContactResultCallback {
      std::size_t hits = 0;
      btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                               const btCollisionObjectWrapper*, int, int) override {
        // Bullet calls this for each contact point, not each box, so one overlapping box can add
        // several. The sum cannot be compared with the number of colliders OverlapBox finds.
        ++hits;
        return 0;
      }
    } collect;
    // The probe is only moved, never added to world_, so it cannot turn up among the boxes it is
    // tested against.
    probe_.setWorldTransform(ToBullet(c.box.center, c.box.rotation));
    world_.contactTest(&probe_, collect);
    return collect.hits;
  }

  bool ReferenceRay(const Vec3& from, const Vec3& to) {
    btCollisionWorld::ClosestRayResultCallback closest(btVector3(from.x, from.y, from.z),
                                                       btVector3(to.x, to.y, to.z));
    world_.rayTest(closest.m_rayFromWorld, closest.m_rayToWorld, closest);
    return closest.hasHit();
  }

  engine::Runtime runtime;  // first made, last gone: the board's objects live in it
  std::vector<RigidBody*> bodies;
  std::vector<Cast> casts;

 private:
  void AddReference(const Box& b) {
    auto shape = std::make_unique<btBoxShape>(btVector3(b.half.x, b.half.y, b.half.z));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    // Set before the object is added, because addCollisionObject works out the bounds for the
    // broadphase from the transform it finds.
    object->setWorldTransform(ToBullet(b.center, b.rotation));
    world_.addCollisionObject(object.get());
    // Bullet keeps plain pointers to the shape and the object. Moving the unique_ptrs, or growing
    // the vectors, leaves the pointed-to objects where they are.
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(object));
  }

  // The order of these members matters: world_ points to the three before it, and the objects
  // point to shapes, so each must be made earlier and destroyed later than its user.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::unique_ptr<btBoxShape> castShape_;
  btCollisionObject probe_;
};

void BM_BoxCastOurs(benchmark::State& state) {
  Board board;
  std::vector<RaycastHit> hits;
  std::size_t i = 0, total = 0;
  for (auto _ : state) {
    // The queries repeat after 256 rounds. i itself keeps counting, so after the loop it is the
    // number of casts and serves as the divisor for the mean hits.
    const Cast& c = board.casts[i++ % QUERY_COUNT];
    Physics::BoxCastAll(c.box.center, c.box.half, c.box.rotation, c.direction, c.distance,
                        ALL_LAYERS, hits);
    total += hits.size();
  }
  state.counters["hits"] = static_cast<double>(total) / static_cast<double>(i);
}
BENCHMARK(BM_BoxCastOurs)->Unit(benchmark::kNanosecond);

void BM_BoxCastBullet(benchmark::State& state) {
  Board board;
  std::size_t i = 0, total = 0;
  for (auto _ : state) total += board.ReferenceCast(board.casts[i++ % QUERY_COUNT]);
  state.counters["hits"] = static_cast<double>(total) / static_cast<double>(i);
}
BENCHMARK(BM_BoxCastBullet)->Unit(benchmark::kNanosecond);

void BM_BoxOverlapOurs(benchmark::State& state) {
  Board board;
  std::vector<BoxCollider*> found;
  std::size_t i = 0, total = 0;
  for (auto _ : state) {
    const Cast& c = board.casts[i++ % QUERY_COUNT];
    Physics::OverlapBox(c.box.center, c.box.half, c.box.rotation, ALL_LAYERS, found);
    total += found.size();
  }
  state.counters["hits"] = static_cast<double>(total) / static_cast<double>(i);
}
BENCHMARK(BM_BoxOverlapOurs)->Unit(benchmark::kNanosecond);

void BM_BoxOverlapBullet(benchmark::State& state) {
  Board board;
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(board.ReferenceOverlap(board.casts[i++ % QUERY_COUNT]));
}
BENCHMARK(BM_BoxOverlapBullet)->Unit(benchmark::kNanosecond);

// Picking: a ray from a camera above the board down to a point on it, 100 units long.
Vec3 PickDirection(const Cast& c) { return glm::normalize(c.box.center - Vec3(0, 20, -15)); }

// The camera is 25 units from the middle of the board and about 33 from the farthest target, so
// 100 units reach past every one. Rays aim at query boxes, not at cars, and may miss; hits is
// therefore the share of rays that struck something, between 0 and 1.
void BM_RaycastOurs(benchmark::State& state) {
  Board board;
  std::size_t i = 0, total = 0;
  RaycastHit hit;
  for (auto _ : state)
    total += Physics::Raycast({0, 20, -15}, PickDirection(board.casts[i++ % QUERY_COUNT]), 100,
                              ALL_LAYERS, hit);
  state.counters["hits"] = static_cast<double>(total) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastOurs)->Unit(benchmark::kNanosecond);

void BM_RaycastBullet(benchmark::State& state) {
  Board board;
  std::size_t i = 0, total = 0;
  const Vec3 camera{0, 20, -15};
  for (auto _ : state)
    total +=
        board.ReferenceRay(camera, camera + PickDirection(board.casts[i++ % QUERY_COUNT]) * 100.0f);
  state.counters["hits"] = static_cast<double>(total) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastBullet)->Unit(benchmark::kNanosecond);

// Every body steps forwards a little, then one cast: the cast pays for re-posing all 200.
void MoveAll(Board& board, std::size_t round) {
  // Steps of opposite sign cancel in pairs. With one sign only, 1000 rounds would carry each box
  // 10 units, away from the queries.
  const float step = round % 2 == 0 ? 0.01f : -0.01f;
  for (RigidBody* body : board.bodies) body->MovePosition(body->Position() + Vec3(0, 0, step));
}

void BM_MoveAllBodies(benchmark::State& state) {
  Board board;
  std::size_t i = 0;
  for (auto _ : state) MoveAll(board, i++);
}
BENCHMARK(BM_MoveAllBodies)->Unit(benchmark::kNanosecond);

void BM_MoveAllThenBoxCast(benchmark::State& state) {
  Board board;
  std::vector<RaycastHit> hits;
  std::size_t i = 0;
  for (auto _ : state) {
    // Uses i before the increment below, so the move and the cast of a round share one index.
    MoveAll(board, i);
    const Cast& c = board.casts[i++ % QUERY_COUNT];
    Physics::BoxCastAll(c.box.center, c.box.half, c.box.rotation, c.direction, c.distance,
                        ALL_LAYERS, hits);
  }
}
BENCHMARK(BM_MoveAllThenBoxCast)->Unit(benchmark::kNanosecond);

// One body moved since the last cast, as when cars take turns to drive and look ahead.
void BM_MoveOneThenBoxCast(benchmark::State& state) {
  Board board;
  std::vector<RaycastHit> hits;
  std::size_t i = 0;
  for (auto _ : state) {
    // The same i picks the body and the cast. As 200 and 256 differ, a pairing of the two comes
    // back only after 6400 rounds.
    RigidBody* body = board.bodies[i % BODY_COUNT];
    body->MovePosition(body->Position() + Vec3(0, 0, i % 2 == 0 ? 0.01f : -0.01f));
    const Cast& c = board.casts[i++ % QUERY_COUNT];
    Physics::BoxCastAll(c.box.center, c.box.half, c.box.rotation, c.direction, c.distance,
                        ALL_LAYERS, hits);
  }
}
BENCHMARK(BM_MoveOneThenBoxCast)->Unit(benchmark::kNanosecond);

}  // namespace

// The strings must match the names of the registered functions; the compiler does not notice when
// a rename misses one.
VORN_COMPARE("box-cast", "BM_BoxCastOurs", "BM_BoxCastBullet");
VORN_COMPARE("box-overlap", "BM_BoxOverlapOurs", "BM_BoxOverlapBullet");
VORN_COMPARE("raycast", "BM_RaycastOurs", "BM_RaycastBullet");
VORN_MEASURE("box-cast-after-move", "BM_MoveAllThenBoxCast");
// Taking this from box-cast-after-move, which times moves and cast together, leaves roughly what
// the cast costs after them.
VORN_MEASURE("move-200-bodies", "BM_MoveAllBodies");
VORN_MEASURE("box-cast-after-one-move", "BM_MoveOneThenBoxCast");
