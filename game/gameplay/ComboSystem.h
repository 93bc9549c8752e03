#pragma once
#include "engine/ui/ListenerList.h"
#include "game/core/BaseSystem.h"

namespace vorn {

class LevelLoadedEvent;

// The combo multiplier: 1 at the start of every level, one higher with every merge, back to 1
// after the combo window passes without a merge.
class ComboSystem final : public BaseSystem<ComboSystem> {
 public:
  // The remaining fraction of the running combo window, from 1 down to 0; 0 when it resets.
  engine::ListenerList<float> OnComboDurationChange;

  [[nodiscard]] int CurrentCombo() const noexcept { return currentCombo; }
  // One up (announced), and the window starts over.
  void IncreseCombo();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetCurrentCombo(int combo);
  void StartComboDuration();
  void ResetCombo();
  void ComboChangeAction(float remainingDuration);
  void OnLevelLoaded(const LevelLoadedEvent& event);

  int currentCombo = 1;
};

}  // namespace vorn
