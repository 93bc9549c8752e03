#pragma once

#include <vector>

#include "engine/scene/Template.h"

namespace engine {
class Transform;
}

namespace vorn {

struct AllLevels;
class GameStateSystem;

// The tap, swipe, figure-eight and picture tutorial templates.
[[nodiscard]] std::vector<engine::Template> HandTutorialTemplates();
// The tutorial and onboarding systems of the start scene; the ready state shows the picture
// tutorials the level files list.
void AddTutorialSystems(engine::Transform& parent, GameStateSystem& states,
                        const AllLevels* levels);
// The onboarding hand and the (hidden) finger cursor on the main canvas.
void AddCanvasHands(engine::Transform& canvas);

}  // namespace vorn
