/*
 * Checks that the engine's camera list stays equal to what a fresh walk of the loaded scenes would
 * give, ordered by depth and then by scene order. Two helpers do that walk as the reference, and a
 * table of changes compares the list with it after each step. Further tests cover additive scenes,
 * hooks that run in the middle of a destruction, and the frame handed to the renderer. Small
 * components and a recording renderer let the tests act at exact points of a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// What the cameras' list must agree with: a walk of the loaded scenes.
std::vector<Camera*> WalkedInDepthOrder() {
  std::vector<Camera*> cameras;
  for (Camera* camera : SceneManager::FindObjectsOfType<Camera>())
    if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
  // The sort has to be stable: cameras of equal depth keep the order of the walk, which is the tie
  // rule the list must follow.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  return cameras;
}

// Takes the first match in scene order, not by depth. In the first step of the table that is
// "child", although "back" comes first in the depth-sorted list.
Camera* FirstWalkedWithTag(const std::string& tag) {
  for (Camera* camera : SceneManager::FindObjectsOfType<Camera>())
    if (camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag(tag)) return camera;
  return nullptr;
}

// Names make a failed comparison readable, where pointers would say nothing.
std::vector<std::string> Names(const std::vector<Camera*>& cameras) {
  std::vector<std::string> names;
  for (const Camera* camera : cameras) names.push_back(camera->GetGameObject().Name());
  return names;
}

class CameraListTest : public EngineTest {
 protected:
  // Each camera gets the same tag, so a lookup by tag has several candidates and its choice
  // depends on order. A null parent makes a root object.
  Camera& Add(const std::string& name, float depth, Transform* parent = nullptr) {
    Camera& camera = GameObject::Create(name, parent).AddComponent<Camera>();
    camera.GetGameObject().SetTag("Tagged");
    camera.SetDepth(depth);
    return camera;
  }
  // Looks the object up afresh on each call, as steps destroy and disable cameras. A wrong name
  // throws, since a reference cannot report "not found"; with equal names the first one found
  // wins.
  GameObject& Named(const std::string& name) {
    for (Camera* camera : SceneManager::FindObjectsOfType<Camera>(true))
      if (camera->GetGameObject().Name() == name) return camera->GetGameObject();
    throw std::logic_error("no camera object " + name);
  }
};

// Made out of scene order on purpose: the list must not follow the order cameras were made in.
TEST_F(CameraListTest, TheListAgreesWithAWalkOfTheScenesThroughEveryChange) {
  // The rig is made before "late", so its child comes earlier in the scene walk even though the
  // "child" camera is made after "late".
  GameObject& rig = GameObject::Create("rig");
  Add("late", 0);
  Add("child", 0, &rig.GetTransform());
  Add("back", -1);
  Add("front", 2);

  // A step is one change and the names expected right after it. Steps build on each other, so
  // removing or moving one alters what the later ones start from.
  struct Step {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> expected;
  };
  // For example, the tie step lowers "front" from depth 2 to 0. It then ties with "late" and
  // "child" and stays behind them because it is last in the scene. Once "late" is kept across
  // scene changes it is walked after the others, so "front" moves ahead of it.
  const std::vector<Step> steps{
      {"as made: depth, then scene order", [] {}, {"back", "child", "late", "front"}},
      {"moved ahead in the scene",
       [&] { Named("late").GetTransform().SetAsFirstSibling(); },
       {"back", "late", "child", "front"}},
      {"disabled",
       [&] { Named("back").GetComponent<Camera>()->SetEnabled(false); },
       {"late", "child", "front"}},
      {"parent deactivated", [&] { rig.SetActive(false); }, {"late", "front"}},
      {"parent active again", [&] { rig.SetActive(true); }, {"late", "child", "front"}},
      {"enabled again",
       [&] { Named("back").GetComponent<Camera>()->SetEnabled(true); },
       {"back", "late", "child", "front"}},
      {"depth changed to a tie",
       [&] { Named("front").GetComponent<Camera>()->SetDepth(0); },
       {"back", "late", "child", "front"}},
      {"kept across scene changes: walked last",
       [&] { SceneManager::KeepAcrossSceneChanges(Named("late")); },
       {"back", "child", "front", "late"}},
      {"component destroyed",
       [&] { Object::DestroyImmediate(Named("child").GetComponent<Camera>()); },
       {"back", "front", "late"}},
      {"destroy asked for: listed until the end of the frame",
       [&] { Object::Destroy(&Named("back")); },
       {"back", "front", "late"}},
      {"the frame ends", [] { FrameLoop::Step(1.0f / 60); }, {"front", "late"}},
      {"object destroyed", [&] { Object::DestroyImmediate(&Named("front")); }, {"late"}},
      {"made again", [&] { Add("new", 0, &rig.GetTransform()); }, {"new", "late"}},
  };
  for (const Step& step : steps) {
    step.change();
    // The list is read straight after the change with no frame run in between, so it must already
    // be up to date.
    const std::vector<Camera*> listed = Camera::AllCameras();
    EXPECT_EQ(Names(listed), step.expected) << step.name;
    // The names alone could be written down wrongly and the walk alone could share an error with
    // the list, so both are compared.
    EXPECT_EQ(listed, WalkedInDepthOrder()) << step.name;
    EXPECT_EQ(Camera::FindWithTag("Tagged"), FirstWalkedWithTag("Tagged")) << step.name;
  }
}

TEST_F(CameraListTest, CamerasOfAnAdditiveSceneComeAfterThoseLoadedBefore) {
  SceneManager::RegisterScene("extra", [this](Scene& scene) {
    GameObject& holder = GameObject::Create("holder", scene);
    // Parenting to the holder puts the camera into the scene being loaded.
    Add("in extra", 0, &holder.GetTransform());
  });
  Scene& first = SceneManager::CreateScene("first");
  SceneManager::LoadScene("extra", LoadSceneMode::Additive);
  Camera& early = Add("in first, made last", 0);
  // Made last but moved into the older scene, this camera must come first: at equal depth the
  // order of scenes counts, not the order of creation.
  SceneManager::MoveGameObjectToScene(early.GetGameObject(), first);

  EXPECT_EQ(Names(Camera::AllCameras()),
            (std::vector<std::string>{"in first, made last", "in extra"}));
  EXPECT_EQ(Camera::FindWithTag("Tagged"), &early);
  (void)SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("extra"));
  // Unloading is only requested above; running a frame completes it and takes the camera off the
  // list.
  FrameLoop::Step(1.0f / 60);
  EXPECT_EQ(Names(Camera::AllCameras()), (std::vector<std::string>{"in first, made last"}));
}

// Looks the cameras up from its own disable hook, before the camera beside it is disabled.
class CameraWatcher final : public Component {
 public:
  // Belongs to the test and must be set before the component is disabled, because the hook writes
  // through it.
  std::vector<Camera*>* seen = nullptr;

 protected:
  void OnDisable() override { *seen = Camera::AllCameras(); }
};

TEST_F(CameraListTest, ACameraBeingDestroyedIsPassedOverByHooksThatRunFirst) {
  std::vector<Camera*> seen;
  GameObject& rig = GameObject::Create("rig");
  // The watcher is added before the camera, so its disable hook runs while the camera beside it
  // has not been disabled yet. The list must leave that camera out all the same.
  rig.AddComponent<CameraWatcher>().seen = &seen;
  rig.AddComponent<Camera>();
  Camera& other = Add("other", 0);
  Object::DestroyImmediate(&rig);
  EXPECT_EQ(seen, (std::vector<Camera*>{&other}));
}

// Keeps the cameras of each frame it draws.
class ViewRecorder final : public Renderer {
 public:
  void BeginFrame() override {}
  void Draw(const RenderFrame& frame) override {
    // Clearing first keeps just the latest drawn frame, so the second check is not mixed with the
    // first.
    cameras.clear();
    for (const CameraView& view : frame.views) cameras.push_back(view.camera);
  }
  void EndFrame() override {}
  std::vector<Camera*> cameras;
};

// Changes the cameras during the frame's update, before the render phase.
class CameraChanger final : public Component {
 public:
  std::function<void()> change;

 protected:
  void OnUpdate() override {
    // The function is moved out and the member emptied before the call, so a change runs once and
    // not again on later frames.
    if (change) std::exchange(change, nullptr)();
  }
};

TEST_F(CameraListTest, ACameraGoneDuringTheFrameIsNotDrawnThatFrame) {
  auto owned = std::make_unique<ViewRecorder>();
  // Taken before ownership moves to the render system; the reference stays good as long as that
  // renderer remains installed.
  ViewRecorder& recorder = *owned;
  RenderSystem::SetRenderer(std::move(owned));
  Camera& main = Add("main", 0);
  Camera& ui = Add("ui", 1);
  Camera& extra = Add("extra", 2);
  auto& changer = GameObject::Create("changer").AddComponent<CameraChanger>();
  FrameLoop::Step(1.0f / 60);
  EXPECT_EQ(recorder.cameras, (std::vector<Camera*>{&main, &ui, &extra}));

  // One camera is disabled and another destroyed during update, after the frame has begun. The
  // views are built for rendering later, so only "main" may be left.
  changer.change = [&] {
    ui.SetEnabled(false);
    Object::DestroyImmediate(&extra.GetGameObject());
  };
  FrameLoop::Step(1.0f / 60);
  EXPECT_EQ(recorder.cameras, (std::vector<Camera*>{&main}));
}

}  // namespace
