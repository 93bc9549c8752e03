// Our exact queries against the reference library on random boxes. Cases within 0.01 of
// touching are left out: the reference counts touching boxes as overlapping, we do not.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>

#include "PhysicsFixture.h"
#include "engine/physics/OrientedBox.h"

using namespace engine;

namespace {

constexpr int BOX_COUNT = 2000;
constexpr int QUERY_COUNT = 400;
constexpr float FIELD = 40;  // boxes lie in [-FIELD, FIELD] on x and z
constexpr float AMBIGUITY = 0.01f;

struct RandomBox {
  Vec3 center, half;
  Quat rotation;
};

RandomBox MakeRandomBox(std::mt19937& random, bool tilt) {
  std::uniform_real_distribution<float> coordinate(-FIELD, FIELD), height(-1, 1), size(0.2f, 1.5f),
      angle(0, 360);
  RandomBox box;
  box.center = {coordinate(random), height(random), coordinate(random)};
  box.half = {size(random), size(random), size(random)};
  box.rotation = QuatFromEuler({tilt ? angle(random) : 0, angle(random), tilt ? angle(random) : 0});
  return box;
}

OrientedBox Scaled(const RandomBox& b, float grow) {
  return OrientedBox::From(b.center, b.half + grow, b.rotation);
}

btTransform ToBullet(const Vec3& p, const Quat& q) {
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

// The reference world, holding the same boxes.
class Reference {
 public:
  Reference() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {}
  ~Reference() {
    for (auto& object : objects_) world_.removeCollisionObject(object.get());
  }
  void Add(const RandomBox& b) {
    auto shape = std::make_unique<btBoxShape>(btVector3(b.half.x, b.half.y, b.half.z));
    shape->setMargin(0);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(ToBullet(b.center, b.rotation));
    object->setUserIndex(static_cast<int>(objects_.size()));
    world_.addCollisionObject(object.get());
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(object));
  }
  std::set<int> Overlapping(const RandomBox& q) {
    btBoxShape shape(btVector3(q.half.x, q.half.y, q.half.z));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBullet(q.center, q.rotation));
    struct Collect : btCollisionWorld::ContactResultCallback {
      std::set<int> found;
      btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                               const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() < 0) {
          const btCollisionObject* other = a->getCollisionObject()->getUserIndex() >= 0
                                               ? a->getCollisionObject()
                                               : b->getCollisionObject();
          found.insert(other->getUserIndex());
        }
        return 0;
      }
    } collect;
    probe.setUserIndex(-1);
    world_.contactTest(&probe, collect);
    return collect.found;
  }
  // Index -> travel at first contact.
  std::map<int, float> Sweep(const RandomBox& q, const Vec3& direction, float distance) {
    btBoxShape shape(btVector3(q.half.x, q.half.y, q.half.z));
    shape.setMargin(0);
    struct Collect : btCollisionWorld::ConvexResultCallback {
      std::map<int, float> found;
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        found[result.m_hitCollisionObject->getUserIndex()] = result.m_hitFraction;
        return 1;  // keep collecting
      }
    } collect;
    world_.convexSweepTest(&shape, ToBullet(q.center, q.rotation),
                           ToBullet(q.center + direction * distance, q.rotation), collect);
    for (auto& [index, fraction] : collect.found) fraction *= distance;
    return collect.found;
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

// An independent judge for disagreements: alternating projections between two convex sets
// converge to a pair of closest points, so the gap is 0 exactly when they meet.
double Gap(const OrientedBox& a, const OrientedBox& b) {
  glm::dvec3 x = a.center;
  for (int k = 0; k < 20000; ++k) x = a.ClosestPoint(b.ClosestPoint(x));
  return glm::length(x - b.ClosestPoint(x));
}

// Boxes surely apart: their bounding spheres do not meet.
bool FarApart(const RandomBox& a, const RandomBox& b) {
  return glm::length(a.center - b.center) >
         glm::length(a.half) + glm::length(b.half) + 2 * AMBIGUITY;
}

// Whether the query really overlaps box b by more than the ambiguity band, judged by the gap.
bool ReallyOverlaps(const RandomBox& q, const RandomBox& b) {
  return Gap(Scaled(q, -AMBIGUITY / 2), Scaled(b, -AMBIGUITY / 2)) < 1e-9;
}
}  // namespace

class BulletAgreementTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    std::mt19937 random(20261222);
    for (int i = 0; i < BOX_COUNT; ++i) {
      boxes_.push_back(MakeRandomBox(random, i % 2 == 1));
      const RandomBox& b = boxes_.back();
      BoxCollider& collider = MakeBox("box", b.center, b.half * 2.0f);
      collider.GetTransform().SetRotation(b.rotation);
      index_[&collider] = i;
      reference_.Add(b);
    }
    for (int i = 0; i < QUERY_COUNT; ++i) {
      RandomBox q = MakeRandomBox(random, i % 2 == 1);
      q.half *= 2.0f;  // larger queries meet more boxes
      queries_.push_back(q);
    }
  }

  std::vector<RandomBox> boxes_, queries_;
  std::map<const BoxCollider*, int> index_;
  Reference reference_;
};

// Compares the overlap sets of every query; returns how many clear cases the reference got wrong.
int CompareOverlaps(const std::vector<RandomBox>& queries, const std::vector<RandomBox>& boxes,
                    const std::map<const BoxCollider*, int>& index, Reference& reference,
                    int& overlapping) {
  int referenceWrong = 0;
  for (const RandomBox& q : queries) {
    std::set<int> ours;
    for (const BoxCollider* c : Physics::OverlapBox(q.center, q.half, q.rotation))
      ours.insert(index.at(c));
    const std::set<int> theirs = reference.Overlapping(q);
    for (int i = 0; i < BOX_COUNT; ++i) {
      const RandomBox& b = boxes[static_cast<std::size_t>(i)];
      if (FarApart(q, b)) {
        EXPECT_EQ(ours.count(i) + theirs.count(i), 0u);
        continue;
      }
      const bool surely = BoxesOverlap(Scaled(q, -AMBIGUITY), Scaled(b, 0));
      if (surely != BoxesOverlap(Scaled(q, AMBIGUITY), Scaled(b, 0))) continue;
      overlapping += surely;
      EXPECT_EQ(ours.count(i) == 1, surely) << "box " << i;
      if (ours.count(i) == theirs.count(i)) continue;
      EXPECT_EQ(surely, ReallyOverlaps(q, b)) << "box " << i;
      ++referenceWrong;
    }
  }
  return referenceWrong;
}

TEST_F(BulletAgreementTest, OverlapsAgree) {
  int overlapping = 0;
  const int referenceWrong = CompareOverlaps(queries_, boxes_, index_, reference_, overlapping);
  EXPECT_GT(overlapping, 1000);
  // Its box-box test misses a few deep overlaps (judged independently above).
  EXPECT_LE(referenceWrong, overlapping / 200);
}

TEST_F(BulletAgreementTest, SweepsAgree) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1, 1), length(0.5f, 8);
  int hits = 0, startOverlaps = 0, referenceWrong = 0;
  for (const RandomBox& q : queries_) {
    Vec3 direction{unit(random), 0, unit(random)};
    if (glm::length(direction) < 0.1f) continue;
    direction = glm::normalize(direction);
    const float distance = length(random);
    std::map<int, float> ours;
    for (const RaycastHit& hit :
         Physics::BoxCastAll(q.center, q.half, q.rotation, direction, distance))
      ours[index_.at(hit.collider)] = hit.distance;
    const std::map<int, float> theirs = reference_.Sweep(q, direction, distance);
    // The reference reports boxes the cast starts in unreliably: ask its contact test instead.
    const std::set<int> startInside = reference_.Overlapping(q);
    RandomBox swept = q;  // the cast box's bounding sphere over the whole sweep
    swept.center += direction * (distance / 2);
    swept.half += distance / 2;

    for (int i = 0; i < BOX_COUNT; ++i) {
      const RandomBox& b = boxes_[static_cast<std::size_t>(i)];
      if (FarApart(swept, b)) {
        EXPECT_EQ(ours.count(i) + theirs.count(i), 0u);
        continue;
      }
      const glm::dvec3 d(direction);
      const auto lean = SweepBox(Scaled(q, -AMBIGUITY), d, distance, Scaled(b, 0));
      const auto wide = SweepBox(Scaled(q, AMBIGUITY), d, distance, Scaled(b, 0));
      if (lean.has_value() != wide.has_value()) continue;
      EXPECT_EQ(ours.count(i), lean ? 1u : 0u) << "box " << i;
      if (!lean) {
        referenceWrong += static_cast<int>(theirs.count(i));
        continue;
      }
      if (lean->startsInside != wide->startsInside) continue;
      if (lean->startsInside) {
        ++startOverlaps;
        EXPECT_EQ(ours[i], 0);
        if (startInside.count(i) == 0) {
          EXPECT_TRUE(ReallyOverlaps(q, b)) << "box " << i;
          ++referenceWrong;
        }
        continue;
      }
      ++hits;
      if (theirs.count(i) == 0) {
        // Judge: just past our contact the boxes meet.
        RandomBox there = q;
        there.center += direction * (ours[i] + 2 * AMBIGUITY);
        EXPECT_LT(Gap(Scaled(there, 0), Scaled(b, 0)), 1e-9) << "box " << i;
        ++referenceWrong;
        continue;
      }
      EXPECT_NEAR(ours[i], theirs.at(i), 5e-3) << "box " << i;  // its sweeps converge to ~3e-3
    }
  }
  EXPECT_GT(hits, 200);
  EXPECT_GT(startOverlaps, 200);
  EXPECT_LE(referenceWrong, (hits + startOverlaps) / 100);
}

TEST_F(BulletAgreementTest, MovedBoxesAgree) {
  // Move and resize every box after a first query, then compare again: the queries must see
  // the new poses.
  ASSERT_FALSE(Physics::OverlapBox({0, 0, 0}, {FIELD, 2, FIELD}, QUAT_IDENTITY).empty());
  std::mt19937 random(99);
  for (auto& [collider, i] : index_) {
    RandomBox& b = boxes_[static_cast<std::size_t>(i)];
    b = MakeRandomBox(random, i % 2 == 1);
    auto& c = const_cast<BoxCollider&>(*collider);
    c.GetTransform().SetPositionAndRotation(b.center, b.rotation);
    c.SetSize(b.half * 2.0f);
  }
  Reference moved;
  for (const RandomBox& b : boxes_) moved.Add(b);
  int overlapping = 0;
  const int referenceWrong = CompareOverlaps(queries_, boxes_, index_, moved, overlapping);
  EXPECT_GT(overlapping, 1000);
  EXPECT_LE(referenceWrong, overlapping / 200);
}
