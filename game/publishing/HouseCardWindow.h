#pragma once

#include <functional>

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/scene/Template.h"
#include "game/ui/BaseWindow.h"

namespace vorn {

// The desktop build's advertisement: a card about the game itself over a dimmed screen, closed
// by its button or after a few seconds.
class HouseCardWindow final : public BaseWindow {
 public:
  static constexpr float CARD_SECONDS = 3;  // real time

  // Shows the card from the window system's template and calls `onClosed` once it is gone;
  // at once when there is no card to show.
  static void Present(std::function<void()> onClosed);
  // The template the window system creates the card from.
  [[nodiscard]] static engine::Template MakeTemplate();

  void ShowCard(std::function<void()> onClosed);
  // The close button.
  void Close();

 protected:
  void OnDisappearingComplete() override;
  void OnDisable() override;

 private:
  engine::Routine AutoClose();
  void Finish();

  std::function<void()> closed;
  engine::RoutineHandle autoClose;
};

}  // namespace vorn
