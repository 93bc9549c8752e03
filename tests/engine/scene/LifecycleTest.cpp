/*
 * Pins down when each component hook runs: on creation, on activation, in each pass of a frame, on
 * destruction, and on pause and quit. The tests build objects, drive time through FrameLoop or the
 * pending starts directly, and compare the shared hook log with an exact sequence. Most clear the
 * log after their setup so that only the step under test is compared. Small local components cover
 * what the recorder cannot: destroying another object from a hook, overriding only some hooks, and
 * throwing during creation.
 */
#include <gtest/gtest.h>

#include "HookLog.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using namespace engine;
using Log = std::vector<std::string>;

class LifecycleTest : public EngineTest {
 protected:
  // The log outlives each test, so entries left by an earlier one have to go.
  void SetUp() override {
    EngineTest::SetUp();
    HookLog().clear();
  }
};

TEST_F(LifecycleTest, AddingToAnActiveObjectCreatesAndEnablesAtOnceAndStartsNextFrame) {
  GameObject& go = GameObject::Create("a");
  go.AddComponent<Recorder>("a");
  EXPECT_EQ(HookLog(), (Log{"a.create", "a.enable"}));
  FrameLoop::Step(1.0f / 60);
  // No fixed hook appears because 1/60 s, about 0.017, is shorter than the fixed step of about
  // 0.02 s.
  EXPECT_EQ(HookLog(), (Log{"a.create", "a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, ObjectsBuiltTogetherRunCreationAndFirstFrameHooksInHookOrder) {
  {
    // While the batch is open, creation hooks are held back; closing the scope runs them sorted by
    // hook order, with create and enable paired for each component.
    Lifecycle::Batch batch;
    GameObject::Create("x").AddComponent<OrderedRecorder<999>>("last");
    GameObject::Create("y").AddComponent<OrderedRecorder<0>>("zeroA");
    GameObject::Create("z").AddComponent<OrderedRecorder<-999>>("first");
    // Shares order 0 with zeroA, so the tie is settled by which was added first.
    GameObject::Create("w").AddComponent<OrderedRecorder<0>>("zeroB");
    EXPECT_TRUE(HookLog().empty());
  }
  const Log created{"first.create", "first.enable", "zeroA.create", "zeroA.enable",
                    "zeroB.create", "zeroB.enable", "last.create",  "last.enable"};
  EXPECT_EQ(HookLog(), created);
  HookLog().clear();
  Lifecycle::RunPendingStarts();
  EXPECT_EQ(HookLog(), (Log{"first.start", "zeroA.start", "zeroB.start", "last.start"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  GameObject::Create("a").AddComponent<Recorder>("a");
  FrameLoop::Step(0);  // start
  HookLog().clear();
  struct Case {
    float timeScale;
    float delta;
    int frames;
    int expectedFixed;
  };
  // At half scale, 10 frames of 0.02 s make 0.1 s of scaled time, hence 5 steps. Two frames of 0.1
  // s make 0.2 s, hence 10 steps, several in one frame.
  for (const Case& c : {Case{1, 0.02f, 10, 10}, Case{0.5f, 0.02f, 10, 5}, Case{0, 0.02f, 10, 0},
                        Case{1, 0.1f, 2, 10}}) {
    HookLog().clear();
    Time::SetTimeScale(c.timeScale);
    FrameLoop::RunFrames(c.frames, c.delta);
    const auto fixed = std::count(HookLog().begin(), HookLog().end(), "a.fixed");
    // A difference of one is accepted, since rounding can push a step just past the last frame
    // counted.
    EXPECT_NEAR(fixed, c.expectedFixed, 1) << "scale " << c.timeScale << " delta " << c.delta;
  }
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtreeAndReactivatingEnablesIt) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child", &parent.GetTransform());
  parent.AddComponent<Recorder>("p");
  child.AddComponent<Recorder>("c");
  GameObject& off = GameObject::Create("off", &child.GetTransform());
  off.SetActive(false);
  off.AddComponent<Recorder>("o");  // waits for its object to activate
  HookLog().clear();

  parent.SetActive(false);
  EXPECT_EQ(HookLog(), (Log{"p.disable", "c.disable"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child's own flag is untouched; only the state that also takes its ancestors into account
  // has changed.
  EXPECT_TRUE(child.ActiveSelf());

  HookLog().clear();
  parent.SetActive(true);
  // Nothing comes from "o": its object was switched off by itself, so reactivating an ancestor
  // does not wake it.
  EXPECT_EQ(HookLog(), (Log{"p.enable", "c.enable"}));

  HookLog().clear();
  off.SetActive(true);
  EXPECT_EQ(HookLog(), (Log{"o.create", "o.enable"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
  GameObject& go = GameObject::Create("a");
  Recorder& r = go.AddComponent<Recorder>("a");
  r.SetEnabled(false);
  FrameLoop::Step(0.01f);
  // Disabling before the first frame holds back the start, which stays pending until the component
  // is enabled again.
  EXPECT_EQ(HookLog(), (Log{"a.create", "a.enable", "a.disable"}));
  HookLog().clear();
  r.SetEnabled(true);
  FrameLoop::Step(0.01f);
  EXPECT_EQ(HookLog(), (Log{"a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, DeferredDestroyWaitsForTheEndOfTheFrameAndImmediateDoesNot) {
  GameObject& a = GameObject::Create("a");
  a.AddComponent<Recorder>("a");
  GameObject& b = GameObject::Create("b");
  b.AddComponent<Recorder>("b");
  FrameLoop::Step(0.001f);
  HookLog().clear();

  Ref<GameObject> refA(a), refB(b);
  Object::Destroy(&a);
  // Destroy only marks the object, so references to it stay valid and it still gets its update and
  // late update in the coming frame before it is torn down.
  EXPECT_TRUE(refA);
  EXPECT_TRUE(a.IsDestroyRequested());
  Object::DestroyImmediate(&b);
  EXPECT_FALSE(refB);
  EXPECT_EQ(HookLog(), (Log{"b.disable", "b.destroy"}));

  HookLog().clear();
  FrameLoop::Step(0.001f);
  EXPECT_EQ(HookLog(), (Log{"a.update", "a.late", "a.disable", "a.destroy"}));
  EXPECT_FALSE(refA);
}

TEST_F(LifecycleTest, DestroyingAnObjectTakesItsChildrenAndTheirReferences) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child", &parent.GetTransform());
  Recorder& r = child.AddComponent<Recorder>("c");
  Ref<Recorder> ref(r);
  Ref<GameObject> childRef(child);
  Object::DestroyImmediate(&parent);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(HookLog(), (Log{"c.create", "c.enable", "c.disable", "c.destroy"}));
  // Destroying the parent must leave no object behind, so this also relies on the test having
  // started with none.
  EXPECT_EQ(Lifecycle::LiveCount(), 0u);
}

// A hook that destroys another object mid-pass must neither crash the pass nor run the
// destroyed object's hooks afterwards.
class Killer : public engine::Component {
 public:
  Ref<GameObject> victim;
  void OnUpdate() override {
    // Once the victim is gone, Get returns null, so from the second frame on this call receives a
    // null pointer.
    Object::DestroyImmediate(victim.Get());
    HookLog().push_back("killer.update");
  }
};

TEST_F(LifecycleTest, DestroyingFromAHookDuringThePassIsSafe) {
  Killer& killer = GameObject::Create("k").AddComponent<Killer>();
  GameObject& victim = GameObject::Create("v");
  victim.AddComponent<Recorder>("v");
  killer.victim = victim;
  // The victim dies during this step, in the middle of the update pass. The next step must then
  // log the killer alone.
  FrameLoop::Step(0.01f);
  HookLog().clear();
  FrameLoop::Step(0.01f);
  EXPECT_EQ(HookLog(), (Log{"killer.update"}));
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryLiveComponent) {
  GameObject::Create("a").AddComponent<Recorder>("a");
  GameObject& off = GameObject::Create("b");
  off.AddComponent<Recorder>("b");
  off.SetActive(false);
  HookLog().clear();
  FrameLoop::SendApplicationPause(true);
  FrameLoop::SendApplicationPause(false);
  FrameLoop::Quit();
  FrameLoop::Quit();
  // The object of "b" is inactive, so its recorder hears none of these, and the second Quit does
  // not send the hook again.
  EXPECT_EQ(HookLog(), (Log{"a.pause", "a.resume", "a.quit"}));
  EXPECT_TRUE(FrameLoop::IsQuitting());
}

// Classes overriding some per-frame hooks, one through its base.
class LateOnly : public engine::Component {
 protected:
  void OnLateUpdate() override { HookLog().push_back("late-only.late"); }
  void OnApplicationPause(bool) override { HookLog().push_back("late-only.pause"); }
};
class UpdatesInBase : public engine::Component {
 protected:
  void OnUpdate() override { HookLog().push_back("derived.update"); }
};
// Overrides one hook itself and inherits another, so deciding which hooks a class runs has to take
// its base classes into account.
class FixedInDerived final : public UpdatesInBase {
 protected:
  void OnFixedUpdate() override { HookLog().push_back("derived.fixed"); }
};
class NoFrameHooks : public engine::Component {
 protected:
  void OnApplicationPause(bool) override { HookLog().push_back("quiet.pause"); }
};

// Components whose class runs nothing in some per-frame hooks are passed over there from then
// on; the others keep their order, and every component still gets the other hooks.
TEST_F(LifecycleTest, PerFrameHooksRunInOrderWhileComponentsWithoutThemArePassedOver) {
  GameObject::Create("quiet").AddComponent<NoFrameHooks>();
  auto& late = GameObject::Create("late-only").AddComponent<LateOnly>();
  GameObject::Create("derived").AddComponent<FixedInDerived>();
  GameObject::Create("r").AddComponent<Recorder>("r");
  FrameLoop::Step(0);  // start
  // Each pass visits all its components before the next pass begins, which is why both fixed hooks
  // come before either update.
  const Log frame{"derived.fixed", "r.fixed",        "derived.update",
                  "r.update",      "late-only.late", "r.late"};
  for (int i = 0; i < 3; ++i) {
    HookLog().clear();
    // Slightly more than a fixed step, so rounding cannot leave a frame without one; the surplus
    // of about 0.001 s per frame is too small over these few frames to add a second.
    FrameLoop::Step(0.021f);  // one fixed step per frame
    EXPECT_EQ(HookLog(), frame) << "frame " << i;
  }

  late.SetEnabled(false);
  late.SetEnabled(true);  // enabled again: visited after those enabled before it
  HookLog().clear();
  FrameLoop::Step(0.021f);
  EXPECT_EQ(HookLog(), (Log{"derived.fixed", "r.fixed", "derived.update", "r.update", "r.late",
                            "late-only.late"}));

  HookLog().clear();
  FrameLoop::SendApplicationPause(true);
  // NoFrameHooks is reached although the frame passes skip it, and the re-enabled component keeps
  // its new place at the end here too.
  EXPECT_EQ(HookLog(), (Log{"quiet.pause", "r.pause", "late-only.pause"}));
}

class Misconfigured : public engine::Component {
 protected:
  void OnCreate() override { throw std::logic_error("misconfigured"); }
};

TEST_F(LifecycleTest, AConfigurationErrorInACreationHookReachesWhoeverBuiltTheObjects) {
  SceneManager::RegisterScene("scenes/Bad.scene", [](Scene& scene) {
    GameObject::Create("ok", scene).AddComponent<Recorder>("ok");
    GameObject::Create("bad", scene).AddComponent<Misconfigured>();
  });
  // The hook throws while the scene is being loaded, and the exception has to pass through
  // LoadScene to its caller.
  EXPECT_THROW(SceneManager::LoadScene("scenes/Bad.scene"), std::logic_error);
  // The creation hook runs as the batch closes, so the exception leaves through the end of the
  // scope. The batch's destructor must therefore be allowed to throw; otherwise the program would
  // terminate.
  EXPECT_THROW(
      {
        Lifecycle::Batch batch;
        GameObject::Create("bad").AddComponent<Misconfigured>();
      },
      std::logic_error);
}
