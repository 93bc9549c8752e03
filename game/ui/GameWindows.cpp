/*
 * Button handlers that change the window's input blocking and then ask the level service for a
 * level, plus the plane distance the main canvas takes from the window system.
 */
#include "game/ui/GameWindows.h"

#include "game/core/ILevelService.h"
#include "game/core/Vorn.h"
#include "game/ui/WindowSystem.h"

namespace vorn {

void GameWonWindow::_NextButton() {
  SetBlocksRaycasts(true);
  if (ILevelService* levels = Vorn::Service<ILevelService>()) levels->ConfigureAndLoadLevel();
}

void GameFailedWindow::_RetryButton() {
  SetActiveBlocker(true);
  if (ILevelService* levels = Vorn::Service<ILevelService>()) levels->ConfigureAndLoadLevel();
}

void StaticMainCanvas::Initialize() {
  if (engine::Canvas* canvas = GetCanvas()) canvas->SetPlaneDistance(WindowSystem::PLANE_DISTANCE);
}

}  // namespace vorn
