#include "game/ui/LevelButtons.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/events/LevelEvents.h"
#include "game/ui/LevelHooks.h"

namespace vorn {

void PlayButton::StartFirstLevel() {
  if (!canEnter) return;
  canEnter = false;
  LevelHooks::ConfigureAndLoadLevel();
}

void RestartButton::RestartLevel() {
  if (!canRestart) return;
  canRestart = false;
  LevelHooks::ConfigureAndLoadLevel();
}

void LevelPanel::OnEnable() { EventManager::Register<&LevelPanel::OnLevelLoaded>(*this); }

void LevelPanel::OnDisable() { EventManager::Unregister<&LevelPanel::OnLevelLoaded>(*this); }

void LevelPanel::OnLevelLoaded(const LevelLoadedEvent& /*event*/) {
  const int level = LevelHooks::HighestLevelNumber();
  if (engine::Text* text = levelText.Get()) text->SetText(std::to_string(level));
  if (engine::Text* text = levelNextText.Get()) text->SetText(std::to_string(level + 1));
}

}  // namespace vorn
