#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/tutorial/BaseCursor.h"
#include "game/tutorial/BaseCursorController.h"

namespace vorn {

// Moves its cursor with the primary pointer (finger 0) across its parent's rect and presses it
// while the pointer is down. In normal play it switches its own object off as soon as it is
// enabled, so the cursor stays hidden and still; `hideOnEnable` false keeps it running (for
// screen recordings).
class FingerCursorController final : public BaseCursorController {
 public:
  // Authored.
  bool hideOnEnable = true;

  void Initialize() override;
  void DeInitialize() override;
  void SetActive(bool activate) override;
  // Development command: shows or hides the cursor's object.
  void Editor_OpenOrCloseFingerCursor();

  [[nodiscard]] BaseCursor* Cursor() const { return cursor.Get(); }
  [[nodiscard]] engine::Vec2 Size() const noexcept { return size; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override { Initialize(); }
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override { DeInitialize(); }

 private:
  engine::Ref<BaseCursor> cursor;
  engine::Vec2 size{0, 0};
  engine::Vec2 pointer{0, 0};
  bool wentDown = false;
  bool wentUp = false;
  int downListener = 0;
  int upListener = 0;
};

}  // namespace vorn
