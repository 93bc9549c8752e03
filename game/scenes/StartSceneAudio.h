#pragma once

namespace engine {
class Transform;
}

namespace vorn {

// The sound, music and vibration systems of the start scene with the authored records of
// data/audio.json, the handlers that turn game events into sounds and haptics, and the theme.
void AddAudioSystems(engine::Transform& parent);

}  // namespace vorn
