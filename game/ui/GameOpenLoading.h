#pragma once

#include "engine/routine/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vorn {

class GameSceneLoadedEvent;
class SetGameOpenLoadingPercentageEvent;

// The start-up splash: a bar and a percentage that creep up by 5 points every 0.2 s of real
// time to a ceiling the start-up code raises, jump to 100% when the first game scene has
// loaded, and remove the splash 0.4 s later.
class GameOpenLoading final : public engine::Component {
 public:
  static constexpr float STEP_SECONDS = 0.2f;
  static constexpr float CREEP_DURATION = 4;
  static constexpr float REMOVE_DELAY = 0.4f;

  // Authored: a filled image whose fill amount is the bar's value, and the label.
  engine::Ref<engine::Image> slider;
  engine::Ref<engine::Text> percentageText;

  [[nodiscard]] int CurrentPercentage() const noexcept { return currentPercentage; }
  [[nodiscard]] int CurrentPercentageLimit() const noexcept { return currentPercentageLimit; }

  // Shows `value` (0..1 on the bar) as a whole percentage, halves rounded to even.
  void ChangeValue(float value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Creep();
  engine::Routine RemoveAfterDelay();
  void OnPercentage(const SetGameOpenLoadingPercentageEvent& event);
  void OnGameSceneLoaded(const GameSceneLoadedEvent& event);

  int currentPercentage = 0;
  int currentPercentageLimit = 20;
};

}  // namespace vorn
