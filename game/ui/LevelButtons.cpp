#include "game/ui/LevelButtons.h"

#include <limits>
#include <string>

#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/ILevelService.h"
#include "game/core/Vorn.h"
#include "game/core/events/LevelEvents.h"
#include "game/ui/LevelRequests.h"

namespace vorn {

void PlayButton::StartFirstLevel() {
  if (!canEnter || !IsLevelReady()) return;
  canEnter = false;
  ConfigureAndLoadLevel();
}

void RestartButton::RestartLevel() {
  if (!canRestart || !IsLevelReady()) return;
  canRestart = false;
  ConfigureAndLoadLevel();
}

// The HUD is made and enabled after the level it shows was announced, and it is disabled
// whenever play stops, so it misses LevelLoadedEvent: it also reads the number when enabled.
void LevelPanel::OnEnable() {
  ShowLevel();
  onLevelLoaded = EventManager::Connect<&LevelPanel::OnLevelLoaded>(*this);
}

void LevelPanel::OnDisable() { onLevelLoaded.Disconnect(); }

void LevelPanel::OnLevelLoaded(const LevelLoadedEvent& /*event*/) { ShowLevel(); }

void LevelPanel::ShowLevel() {
  const ILevelService* levels = Vorn::Service<ILevelService>();
  const int level = levels != nullptr ? levels->HighestLevelNumber() : 1;
  if (engine::Text* text = levelText.Get()) text->SetText(std::to_string(level));
  // The level system stops counting at the largest int, and so does the label.
  const int next = level < std::numeric_limits<int>::max() ? level + 1 : level;
  if (engine::Text* text = levelNextText.Get()) text->SetText(std::to_string(next));
}

}  // namespace vorn
