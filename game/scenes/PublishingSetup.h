#pragma once

namespace engine {
class Transform;
}

namespace vorn {

// The publishing bridge, the remote configuration and the rating prompt of the start scene.
// Added after the splash, so that the splash hears the bridge's start-up percentages.
void AddPublishingSystems(engine::Transform& parent);

}  // namespace vorn
