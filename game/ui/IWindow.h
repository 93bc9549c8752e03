#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace vorn {

// Every screen, pop-up and hint is a window: a canvas object with a canvas group whose
// appearance and disappearance follow one protocol (BaseWindow). Delay and duration are
// handed down to nested windows unchanged; an absent value means "the window's own default".
class IWindow {
 public:
  // The render mode the window's canvas gets when it is created from a template.
  [[nodiscard]] virtual engine::RenderMode CameraRenderMode() const = 0;
  [[nodiscard]] virtual bool IsInitialized() const = 0;
  [[nodiscard]] virtual bool IsVisible() const = 0;
  [[nodiscard]] virtual bool IsAppearing() const = 0;
  [[nodiscard]] virtual bool IsDisappearing() const = 0;
  [[nodiscard]] virtual engine::CanvasGroup* GetCanvasGroup() const = 0;
  // May be null: a nested window usually has no canvas of its own.
  [[nodiscard]] virtual engine::Canvas* GetCanvas() const = 0;
  [[nodiscard]] virtual engine::RectTransform* GetRectTransform() const = 0;
  [[nodiscard]] virtual const std::vector<engine::Ref<IWindow>>& Windows() const = 0;
  virtual void SetActive(bool isActive) = 0;
  virtual void SetInteractible(bool isInteractible) = 0;
  virtual void Appear(std::optional<float> delay = {}, std::optional<float> duration = {}) = 0;
  virtual void Disappear(std::optional<float> delay, std::optional<float> duration,
                         bool disactivate) = 0;

 protected:
  ~IWindow() = default;
};

}  // namespace vorn
