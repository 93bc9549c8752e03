/*
 * Opens the settings pop-up, reusing the live one or creating it; without a pop-up system nothing
 * happens.
 */
#include "game/ui/SettingsPanel.h"

#include "game/core/Vorn.h"
#include "game/ui/IWindowExtentions.h"
#include "game/ui/PopUpSystem.h"
#include "game/ui/SettingsPopUp.h"

namespace vorn {

void SettingsPanel::_OpenSettingsPopUp() {
  if (PopUpSystem* popUps = Vorn::GetSystem<PopUpSystem>())
    IWindowExtentions::Show(popUps->ForceGet<SettingsPopUp>());
}

}  // namespace vorn
