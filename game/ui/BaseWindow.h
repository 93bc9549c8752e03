#pragma once

#include <optional>
#include <vector>

#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/ui/IWindow.h"

namespace vorn {

// One appear/disappear protocol for all windows. Appear: mark appearing, OnPreAppear, block
// raycasts, nested windows appear, one frame, AppearProgress, wait for the nested windows,
// then visible and OnAppearingComplete. Disappear mirrors it and may deactivate the object.
// A derived window supplies its animation (the progress routines) and reacts in the hooks.
// The object must carry a CanvasGroup and a RectTransform.
class BaseWindow : public engine::Component, public virtual IWindow {
 public:
  // Authored.
  bool isActiveAtStart = true;  // false: hides and deactivates itself when it initialises
  engine::RenderMode cameraRenderMode = engine::RenderMode::ScreenSpaceOverlay;
  engine::Ref<engine::GameObject> blockerObject;  // optional input blocker

  [[nodiscard]] engine::RenderMode CameraRenderMode() const override { return cameraRenderMode; }
  [[nodiscard]] bool IsInitialized() const override { return isInitialized; }
  [[nodiscard]] bool IsVisible() const override { return isVisible; }
  [[nodiscard]] bool IsAppearing() const override { return isAppearing; }
  [[nodiscard]] bool IsDisappearing() const override { return isDisappearing; }
  [[nodiscard]] engine::CanvasGroup* GetCanvasGroup() const override { return canvasGroup.Get(); }
  [[nodiscard]] engine::Canvas* GetCanvas() const override { return canvas.Get(); }
  [[nodiscard]] engine::RectTransform* GetRectTransform() const override {
    return rectTransform.Get();
  }
  [[nodiscard]] const std::vector<engine::Ref<IWindow>>& Windows() const override {
    return windows;
  }

  void SetActive(bool isActive) override;
  void SetInteractible(bool isInteractable) override;
  void SetBlocksRaycasts(bool blocksRaycasts);
  void SetActiveBlocker(bool activate);

  // Once per window: finds its parts and nested windows, runs Initialize, and hides a window
  // that is not active at start.
  void ForceInitialize();
  // Does nothing while an appearance runs; a visible window appears again.
  void Appear(std::optional<float> delay = {}, std::optional<float> duration = {}) final;
  // Does nothing while a disappearance runs.
  void Disappear(std::optional<float> delay, std::optional<float> duration, bool disActivate) final;

 protected:
  virtual void Initialize() {}
  virtual void OnPreAppear() {}
  virtual engine::Routine AppearProgress();
  virtual void OnAppearingComplete() { SetActiveBlocker(false); }
  virtual void OnPreDisappear() {}
  virtual engine::Routine DisappearProgress();
  virtual void OnDisappearingComplete() {}

  void OnCreate() override { ForceInitialize(); }
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine AppearRoutine(std::optional<float> delay, std::optional<float> duration);
  engine::Routine DisappearRoutine(std::optional<float> delay, std::optional<float> duration,
                                   bool disActivate);
  [[nodiscard]] bool AnyNestedAppearing() const;
  [[nodiscard]] bool AnyNestedDisappearing() const;

  bool isInitialized = false;
  bool isVisible = false;
  bool isAppearing = false;
  bool isDisappearing = false;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> rectTransform;
  std::vector<engine::Ref<IWindow>> windows;
};

}  // namespace vorn
