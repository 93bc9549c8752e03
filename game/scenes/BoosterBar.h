#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace vorn {

// The booster system, with its picture tutorials and its message shown through the game's own
// tutorial and toast windows.
void AddBoosterSystem(engine::Transform& parent);
// The HUD's booster buttons under the slot bar, each with its price.
void AddBoosterBar(engine::GameObject& safe);
// The boosters' picture tutorials, drawn like the levels' ("Undo", "Hint").
void AddBoosterPictures(engine::GameObject& picture);

}  // namespace vorn
