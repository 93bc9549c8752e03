#pragma once

#include "engine/scene/Component.h"

namespace vorn {

// On the settings button: opens the settings pop-up.
class SettingsPanel final : public engine::Component {
 public:
  void _OpenSettingsPopUp();
};

}  // namespace vorn
