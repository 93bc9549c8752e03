#include "game/ui/GameWindows.h"

#include "game/ui/LevelHooks.h"
#include "game/ui/WindowSystem.h"

namespace vorn {

void GameWonWindow::_NextButton() {
  SetBlocksRaycasts(true);
  LevelHooks::ConfigureAndLoadLevel();
}

void GameFailedWindow::_RetryButton() {
  SetActiveBlocker(true);
  LevelHooks::ConfigureAndLoadLevel();
}

void StaticMainCanvas::Initialize() {
  if (engine::Canvas* canvas = GetCanvas()) canvas->SetPlaneDistance(WindowSystem::PLANE_DISTANCE);
}

}  // namespace vorn
