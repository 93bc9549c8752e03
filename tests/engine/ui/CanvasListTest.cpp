/*
 * Checks that the engine's list of root canvases, the collected draw list and the pointer hit test
 * agree on one order while canvases are changed step by step. The reference is a fresh walk of the
 * loaded scenes, filtered to enabled root canvases and sorted stably, so it holds no cached state
 * that could go stale. One table drives the test: a step changes the scene, then the three results
 * are compared with the walk, and the names with a hand-written list. Steps share one scene and
 * build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiHitTest.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A canvas in camera mode whose EventCamera() is null counts as an overlay too; a world space
// canvas does not, with or without a camera.
bool DrawnAsOverlay(const Canvas& canvas) {
  return canvas.EventCamera() == nullptr && canvas.GetRenderMode() != RenderMode::WorldSpace;
}

// What the canvases' list must agree with: a walk of the loaded scenes, sorted stably.
std::vector<Canvas*> WalkedInDrawOrder() {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : SceneManager::FindObjectsOfType<Canvas>())
    if (canvas->Enabled() && canvas->IsRootCanvas()) canvases.push_back(canvas);
  // The sort must be stable: canvases equal in both keys keep the order of the walk, which is how
  // scene order breaks ties. With a plain sort their order would be unspecified.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    const bool overlayA = DrawnAsOverlay(*a);
    const bool overlayB = DrawnAsOverlay(*b);
    // When just one of the two is an overlay, the other goes first whatever the sorting orders
    // are. Sorting order is compared within a group only.
    if (overlayA != overlayB) return overlayB;
    return a->SortingOrder() < b->SortingOrder();
  });
  return canvases;
}

std::vector<std::string> Names(const std::vector<Canvas*>& canvases) {
  std::vector<std::string> names;
  for (const Canvas* canvas : canvases) names.push_back(canvas->GetGameObject().Name());
  return names;
}

// The root canvases whose screen-filling images a pointer in the middle hits, topmost first.
std::vector<Canvas*> HitInTheMiddle() {
  std::vector<Canvas*> canvases;
  for (const UiHit& hit : UiHitTest::RaycastAll({50, 50})) canvases.push_back(hit.canvas);
  // Folds neighbouring hits on the same canvas into one entry. std::unique removes adjacent
  // repeats only, so a canvas whose hits were split by another canvas would stay listed twice and
  // fail the comparison.
  canvases.erase(std::unique(canvases.begin(), canvases.end()), canvases.end());
  return canvases;
}

// Duplicates are kept on purpose of the comparison: equality with the walk then means one draw
// entry per root canvas.
std::vector<Canvas*> Drawn() {
  std::vector<Canvas*> canvases;
  for (const UiCanvasDraw& draw : UiDrawList::Collect()) canvases.push_back(draw.canvas);
  return canvases;
}

class CanvasListTest : public EngineTest {
 protected:
  // The 100 x 100 screen puts the middle at (50, 50), the point HitInTheMiddle() tests.
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(100, 100);
  }
  // A canvas with an image over the whole screen.
  Canvas& Add(const std::string& name, int order, Transform* parent = nullptr) {
    RectTransform& root = RectTransform::Create(name, parent);
    auto& canvas = root.GetGameObject().AddComponent<Canvas>();
    canvas.SetSortingOrder(order);
    // Anchors from corner to corner with a zero size delta make the image exactly as large as the
    // canvas, so it covers the middle of the screen.
    RectTransform& fill = RectTransform::Create(name + " image", &root.GetTransform());
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({0, 0});
    fill.GetGameObject().AddComponent<Image>();
    return canvas;
  }
  Canvas& Named(const std::string& name) {
    // Returns the first match, so names must be unique among canvases. A disabled canvas has to be
    // found as well, since one step looks up "under" to enable it again.
    for (Canvas* canvas : SceneManager::FindObjectsOfType<Canvas>(true))
      if (canvas->GetGameObject().Name() == name) return *canvas;
    throw std::logic_error("no canvas " + name);
  }
};

// Made out of scene order on purpose: the list must not follow the order canvases were made in.
TEST_F(CanvasListTest, DrawAndHitOrderAgreeWithAWalkOfTheScenesThroughEveryChange) {
  GameObject& rig = GameObject::Create("rig");
  Add("late", 0);
  Add("child", 0, &rig.GetTransform());
  Add("top", 5);
  Add("under", -1);
  Camera& camera = GameObject::Create("camera").AddComponent<Camera>();

  struct Step {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> expected;
  };
  // Expected lists run from back to front. For example, "late" is created first and "child"
  // second, yet "child" leads at first because its parent "rig" is the earlier scene root.
  const std::vector<Step> steps{
      {"as made: order, then scene order", [] {}, {"under", "child", "late", "top"}},
      {"moved ahead in the scene",
       [&] { Named("late").GetTransform().SetAsFirstSibling(); },
       {"under", "late", "child", "top"}},
      {"sorting order changed to a tie",
       [&] { Named("top").SetSortingOrder(0); },
       {"under", "late", "child", "top"}},
      {"a camera canvas goes below the overlays",
       [&] {
         // Afterwards "top" has order 0 and "under" has -1, yet "top" is expected first: leaving
         // the overlay group outweighs the sorting order.
         Named("top").SetRenderMode(RenderMode::ScreenSpaceCamera);
         Named("top").SetWorldCamera(&camera);
       },
       {"top", "under", "late", "child"}},
      {"disabled", [&] { Named("under").SetEnabled(false); }, {"top", "late", "child"}},
      {"parent deactivated", [&] { rig.SetActive(false); }, {"top", "late"}},
      {"parent active again", [&] { rig.SetActive(true); }, {"top", "late", "child"}},
      {"enabled again",
       [&] { Named("under").SetEnabled(true); },
       {"top", "under", "late", "child"}},
      {"reparented below another canvas: no longer a root",
       [&] { Named("late").GetTransform().SetParent(&Named("child").GetTransform()); },
       {"top", "under", "child"}},
      {"reparented out again, to the end of the scene",
       [&] { Named("late").GetTransform().SetParent(nullptr); },
       {"top", "under", "child", "late"}},
      {"kept across scene changes: walked last",
       [&] { SceneManager::KeepAcrossSceneChanges(rig); },
       {"top", "under", "late", "child"}},
      {"component destroyed",
       [&] { Object::DestroyImmediate(&Named("child")); },
       {"top", "under", "late"}},
      {"destroy asked for: listed until the end of the frame",
       [&] { Object::Destroy(&Named("under").GetGameObject()); },
       {"top", "under", "late"}},
      {"the frame ends", [] { FrameLoop::Step(1.0f / 60); }, {"top", "late"}},
      {"object destroyed",
       [&] { Object::DestroyImmediate(&Named("top").GetGameObject()); },
       {"late"}},
      {"made again", [&] { Add("new", 0, &rig.GetTransform()); }, {"late", "new"}},
  };
  for (const Step& step : steps) {
    step.change();
    const std::vector<Canvas*> listed = UiDrawList::RootCanvasesInDrawOrder();
    const std::vector<Canvas*> walked = WalkedInDrawOrder();
    // The literal names catch a mistake that the list and the walk might share; the pointer
    // comparisons below catch two canvases that merely have equal names.
    EXPECT_EQ(Names(listed), step.expected) << step.name;
    EXPECT_EQ(listed, walked) << step.name;
    EXPECT_EQ(Drawn(), walked) << step.name;
    // Hits come topmost first and drawing goes back to front, so the walk is reversed: {"late",
    // "new"} must be hit as "new", then "late".
    std::vector<Canvas*> hitOrder(walked.rbegin(), walked.rend());
    EXPECT_EQ(HitInTheMiddle(), hitOrder) << step.name;
  }
}

}  // namespace
