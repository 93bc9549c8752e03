/*
 * Checks how pooled objects are built, handed out, returned and lost. The fixture makes two
 * templates whose objects carry Effect components, and these append their hooks to one shared
 * event list, so a test can compare the exact order of calls. Copies move from the template's
 * build function to Spawn, then through Despawn to an inactive rest under the rest root, and back
 * out on a later Spawn. Tests clear the event list before the step they want to observe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/platform/LogCapture.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The list is shared by all Effects of the process, so SetUp empties it; otherwise notes from an
// earlier test would break the exact comparisons.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// Notes its hooks, and at each pool notification whether the object was active and where it was.
class Effect : public Component, public IPoolable {
 public:
  explicit Effect(std::string label) : label_(std::move(label)) {}
  // Counts OnCreate calls on this one component. It stays at 1 however often the copy is reused,
  // which tells reuse apart from a rebuild.
  int creations = 0;
  Vec3 positionAtSpawn{0};
  bool activeAtSpawn = false;
  bool activeAtDespawn = false;

  // The state is captured inside the notification, because looking after Spawn returns could not
  // show whether placing and activating came before or after it.
  void OnSpawn() override {
    Note("spawn");
    activeAtSpawn = GetGameObject().ActiveInHierarchy();
    positionAtSpawn = GetTransform().Position();
  }
  void OnDespawn() override {
    Note("despawn");
    activeAtDespawn = GetGameObject().ActiveInHierarchy();
  }

 protected:
  void OnCreate() override {
    ++creations;
    Note("create");
  }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* what) { Events().push_back(label_ + "." + what); }
  std::string label_;
};

// Compares with a small tolerance, since positions that pass through parent rotations pick up
// rounding errors.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class PoolTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Events().clear();
    // The build function below captures the fixture and increments this counter on each run, so
    // builds tells how many burst copies were really made. Star copies are not counted.
    builds = 0;
    // The root sits a little above its parent; an inactive child also takes notifications.
    burst = Template::Of<Effect>("Burst", [this](GameObject& root) -> Effect& {
      ++builds;
      root.GetTransform().SetLocalPosition({0, 1, 0});
      GameObject& spark = GameObject::Create("spark", &root.GetTransform());
      spark.AddComponent<Effect>("spark");
      // Staying inactive, the spark gets no create, enable or disable note in the expected lists,
      // while its spawn and despawn notes still appear after those of the root.
      spark.SetActive(false);
      return root.AddComponent<Effect>("burst");
    });
    star = Template::Of<Effect>(
        "Star", [](GameObject& root) -> Effect& { return root.AddComponent<Effect>("star"); });
  }

  int builds = 0;
  Template burst;
  Template star;
};

TEST_F(PoolTest, ACopyIsBuiltOnceAndHandedOutAgainAfterDespawn) {
  Effect& first = PoolManager::Spawn<Effect>(burst);
  Effect& second = PoolManager::Spawn<Effect>(burst);  // the first is still out
  EXPECT_NE(&first, &second);
  EXPECT_EQ(builds, 2);

  // Despawning switches the copy off and moves it under the rest root, and the pool then counts it
  // as resting instead of spawned.
  PoolManager::Despawn(first);
  EXPECT_FALSE(first.GetGameObject().ActiveSelf());
  EXPECT_EQ(first.GetTransform().Parent(), &PoolManager::RestRoot());
  EXPECT_EQ(PoolManager::GetPool(burst).RestingCount(), 1u);

  Effect& again = PoolManager::Spawn<Effect>(burst);
  // The only resting copy comes back as the same object. The pool still owns two built copies,
  // both of them out now.
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(again.creations, 1);  // reuse is not a rebuild
  EXPECT_TRUE(again.GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(PoolManager::GetPool(burst).SpawnedCount(), 2u);
  EXPECT_EQ(PoolManager::GetPool(burst).BuiltCount(), 2u);

  // A copy of the template pools with it: the key is the template, not the object holding it.
  const Template copyOfBurst = burst;
  EXPECT_EQ(&PoolManager::GetPool(copyOfBurst), &PoolManager::GetPool(burst));
  EXPECT_NE(&PoolManager::GetPool(star), &PoolManager::GetPool(burst));
}

TEST_F(PoolTest, SpawnNotifiesAfterPlacingAndActivatingDespawnBeforeDeactivating) {
  Transform& parent = GameObject::Create("parent").GetTransform();
  // The template's offset is local to the parent, so the spawn notification should see (5,0,0) +
  // (0,1,0) = (5,1,0).
  parent.SetPosition({5, 0, 0});
  Effect& fx = PoolManager::Spawn<Effect>(burst, &parent);
  EXPECT_EQ(Events(), (std::vector<std::string>{"burst.create", "burst.enable", "burst.spawn",
                                                "spark.spawn"}));
  EXPECT_TRUE(fx.activeAtSpawn);
  ExpectNear(fx.positionAtSpawn, {5, 1, 0});

  Events().clear();
  PoolManager::Despawn(fx);
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"burst.despawn", "spark.despawn", "burst.disable"}));
  EXPECT_TRUE(fx.activeAtDespawn);

  Events().clear();
  PoolManager::Despawn(fx);  // resting already: nothing happens, nothing is destroyed
  // Destruction can be put off to the end of the frame, so a frame is run to show that the second
  // Despawn did not schedule one.
  FrameLoop::Step(1.0f / 60);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(PoolManager::GetPool(burst).RestingCount(), 1u);
}

TEST_F(PoolTest, PrewarmedCopiesWaitForTheirFirstSpawnToBeCreated) {
  // Prewarming runs the build function three times but triggers no hooks. OnCreate waits until a
  // copy is first activated by a spawn.
  PoolManager::Prewarm(burst, 3);
  EXPECT_EQ(builds, 3);
  EXPECT_TRUE(Events().empty());
  // A position passed to Spawn replaces the template's own: the copy ends at (1,2,3), not at
  // (1,3,3) with the offset added. One of the three prewarmed copies is used up, leaving two.
  Effect& fx = PoolManager::Spawn<Effect>(burst, Vec3{1, 2, 3}, QuatFromEuler({0, 90, 0}));
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(fx.creations, 1);
  ExpectNear(fx.positionAtSpawn, {1, 2, 3});
  EXPECT_EQ(PoolManager::GetPool(burst).RestingCount(), 2u);
}

TEST_F(PoolTest, DespawnAllReturnsEveryCopyOfOnePoolOrOfAllPools) {
  Effect& a = PoolManager::Spawn<Effect>(burst);
  Effect& b = PoolManager::Spawn<Effect>(burst);
  Effect& s = PoolManager::Spawn<Effect>(star);
  Events().clear();

  PoolManager::GetPool(burst).DespawnAll();
  // Each copy finishes its whole sequence before the next one starts. Both carry the same labels,
  // so the list does not tell which copy went first.
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"burst.despawn", "spark.despawn", "burst.disable",
                                      "burst.despawn", "spark.despawn", "burst.disable"}));
  EXPECT_FALSE(a.GetGameObject().ActiveSelf());
  EXPECT_FALSE(b.GetGameObject().ActiveSelf());
  EXPECT_TRUE(s.GetGameObject().ActiveSelf());

  // Now one burst copy is out and the other rests, while the star is still out. The call for all
  // pools has to bring back both that are out and leave the resting one counted once.
  PoolManager::Spawn<Effect>(burst);
  PoolManager::DespawnAll();
  EXPECT_FALSE(s.GetGameObject().ActiveSelf());
  EXPECT_EQ(PoolManager::GetPool(burst).SpawnedCount(), 0u);
  EXPECT_EQ(PoolManager::GetPool(burst).RestingCount(), 2u);
  EXPECT_EQ(PoolManager::GetPool(star).RestingCount(), 1u);
}

TEST_F(PoolTest, CopiesDestroyedWithTheirSceneDropOutAndRestingOnesSurviveSceneChanges) {
  SceneManager::RegisterScene("scenes/A.scene",
                              [](Scene& scene) { GameObject::Create("board", scene); });
  SceneManager::RegisterScene("scenes/B.scene", [](Scene&) {});
  SceneManager::LoadScene("scenes/A.scene");
  Transform& board = SceneManager::ActiveScene().GetRootGameObjects().front()->GetTransform();

  // This copy hangs under the board, so it belongs to scene A and dies with it. Ref then tests
  // false, where a plain pointer would dangle.
  Ref<Effect> onBoard = &PoolManager::Spawn<Effect>(burst, &board);
  Ref<Effect> resting = &PoolManager::Spawn<Effect>(burst);
  EXPECT_EQ(resting->GetGameObject().GetScene(), &SceneManager::ActiveScene());
  // Under the rest root the copy no longer belongs to scene A, which is why it outlives the load
  // of scene B.
  PoolManager::Despawn(*resting);

  SceneManager::LoadScene("scenes/B.scene");
  EXPECT_FALSE(onBoard);
  ASSERT_TRUE(resting);
  Pool& pool = PoolManager::GetPool(burst);
  // The pool must drop the destroyed copy from its spawned count by itself, as nobody despawned
  // it.
  EXPECT_EQ(pool.SpawnedCount(), 0u);
  EXPECT_EQ(pool.RestingCount(), 1u);

  PoolManager::DespawnAll();  // the destroyed copy is not touched
  EXPECT_EQ(&PoolManager::Spawn<Effect>(burst), resting.Get());
  // The reused copy joins the scene that is active now, B, and not the one it was first spawned
  // in.
  EXPECT_EQ(resting->GetGameObject().GetScene(), &SceneManager::ActiveScene());
  EXPECT_EQ(builds, 2);
}

TEST_F(PoolTest, ALostRestRootIsRebuiltAndItsCopiesForgotten) {
  Effect& fx = PoolManager::Spawn<Effect>(burst);
  PoolManager::Despawn(fx);
  // Destroys the rest root at once together with the copy resting under it, so fx must not be used
  // after this line.
  Object::DestroyImmediate(&PoolManager::RestRoot().GetGameObject());
  Effect& fresh = PoolManager::Spawn<Effect>(burst);
  // The second build shows that the pool did not hand out the lost copy. After the despawn below
  // one copy rests, not two.
  EXPECT_EQ(builds, 2);
  PoolManager::Despawn(fresh);
  EXPECT_EQ(fresh.GetTransform().Parent(), &PoolManager::RestRoot());
  EXPECT_EQ(PoolManager::GetPool(burst).RestingCount(), 1u);
}

TEST_F(PoolTest, SpawnPlacesTheCopyUnderItsParent) {
  Transform& parent = GameObject::Create("parent").GetTransform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});  // +z turns to +x
  const Quat turn = QuatFromEuler({0, 45, 0});

  // With only a parent, the template's pose is taken as local: local (0,1,0) gives the world
  // position (10,1,0).
  Effect& local = PoolManager::Spawn<Effect>(burst, &parent);
  EXPECT_EQ(local.GetTransform().Parent(), &parent);
  ExpectNear(local.GetTransform().LocalPosition(), {0, 1, 0});

  // With true, the template's pose is kept in world space instead. World (0,1,0) is then local
  // (0,1,-10), as the parent stands at x = 10 and its +z points to +x.
  Effect& kept = PoolManager::Spawn<Effect>(burst, &parent, true);
  EXPECT_EQ(kept.GetTransform().Parent(), &parent);
  ExpectNear(kept.GetTransform().Position(), {0, 1, 0});

  // An explicit position and rotation are world values even when a parent is given, so the
  // parent's own 90 degree turn must not be added to the 45.
  Effect& posed = PoolManager::Spawn<Effect>(burst, Vec3{3, 4, 5}, turn, &parent);
  EXPECT_EQ(posed.GetTransform().Parent(), &parent);
  ExpectNear(posed.GetTransform().Position(), {3, 4, 5});
  ExpectNear(posed.GetTransform().Forward(), turn * VEC3_FORWARD);

  // Whatever the game did to a copy, the next spawn starts from the template's pose again.
  local.GetTransform().SetLocalPosition({7, 7, 7});
  local.GetTransform().SetLocalScale({3, 3, 3});
  PoolManager::Despawn(local);
  Effect& reused = PoolManager::Spawn<Effect>(burst, &parent);
  // The other two copies are still out, so the changed one is the only copy that can be reused. If
  // another came back, the pose checks below would prove nothing.
  ASSERT_EQ(&reused, &local);
  ExpectNear(reused.GetTransform().LocalPosition(), {0, 1, 0});
  ExpectNear(reused.GetTransform().LocalScale(), {1, 1, 1});
}

TEST_F(PoolTest, DespawningAnObjectNoPoolHandedOutDestroysItWithAWarning) {
  LogCapture log;
  // The reference is held as a Ref because the test still looks at it after the object is
  // destroyed.
  Ref<GameObject> stray = &GameObject::Create("stray");
  PoolManager::Despawn(*stray);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"stray\" was not spawned from a pool"));
  EXPECT_TRUE(stray);  // destruction waits for the end of the frame
  FrameLoop::Step(1.0f / 60);
  EXPECT_FALSE(stray);
}

}  // namespace
