#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace vorn {

// Drawings for the levels' picture tutorials, made of the renderer's shapes: one inactive child
// of `picture` per sprite name a level may give ("HiddenColours", "Pipes"); the info tutorial
// shows the one its sprite names.
void AddTutorialPictures(engine::GameObject& picture);
// One drawing of `picture`, named `name`, inactive until the info tutorial shows it.
engine::GameObject& TutorialDrawing(engine::GameObject& picture, std::string_view name);

}  // namespace vorn
