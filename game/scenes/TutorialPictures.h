#pragma once

namespace engine {
class GameObject;
}

namespace vorn {

// Drawings for the levels' picture tutorials, made of the renderer's shapes: one inactive child
// of `picture` per sprite name a level may give ("HiddenColours", "Pipes"); the info tutorial
// shows the one its sprite names.
void AddTutorialPictures(engine::GameObject& picture);

}  // namespace vorn
