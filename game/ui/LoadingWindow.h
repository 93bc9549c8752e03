#pragma once

#include "game/ui/BaseWindow.h"

namespace vorn {

// The full-screen cover of level and scene loads: fades its canvas group in and out.
class LoadingWindow final : public BaseWindow {
 public:
  static constexpr float FADE_SECONDS = 0.3f;
  // Above every other window and the advertisement card, so that nothing shows through the
  // cover while a level is swapped; only the start-up splash is higher.
  static constexpr int SORTING_ORDER = 95;

 protected:
  void Initialize() override;
  void OnPreAppear() override;
  engine::Routine AppearProgress() override;
  void OnPreDisappear() override;
  engine::Routine DisappearProgress() override;
};

}  // namespace vorn
