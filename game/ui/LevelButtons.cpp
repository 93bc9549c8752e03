#include "game/ui/LevelButtons.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/ILevelService.h"
#include "game/core/Vorn.h"
#include "game/core/events/LevelEvents.h"

namespace vorn {

void PlayButton::StartFirstLevel() {
  if (!canEnter) return;
  canEnter = false;
  if (ILevelService* levels = Vorn::Service<ILevelService>()) levels->ConfigureAndLoadLevel();
}

void RestartButton::RestartLevel() {
  if (!canRestart) return;
  canRestart = false;
  if (ILevelService* levels = Vorn::Service<ILevelService>()) levels->ConfigureAndLoadLevel();
}

void LevelPanel::OnEnable() { EventManager::Register<&LevelPanel::OnLevelLoaded>(*this); }

void LevelPanel::OnDisable() { EventManager::Unregister<&LevelPanel::OnLevelLoaded>(*this); }

void LevelPanel::OnLevelLoaded(const LevelLoadedEvent& /*event*/) {
  const ILevelService* levels = Vorn::Service<ILevelService>();
  const int level = levels != nullptr ? levels->HighestLevelNumber() : 1;
  if (engine::Text* text = levelText.Get()) text->SetText(std::to_string(level));
  if (engine::Text* text = levelNextText.Get()) text->SetText(std::to_string(level + 1));
}

}  // namespace vorn
