/*
 * Creates the remote configuration, the publishing framework and the rating handler in that order,
 * each on its own child of the given parent, and leaves them with their default settings.
 */
#include "game/scenes/PublishingSetup.h"

#include "engine/scene/GameObject.h"
#include "game/publishing/FrameworkSystem.h"
#include "game/publishing/RateUsHandler.h"
#include "game/publishing/RemoteConfigurationSystem.h"

namespace vorn {

void AddPublishingSystems(engine::Transform& parent) {
  engine::GameObject::Create("RemoteConfigurationSystem", &parent)
      .AddComponent<RemoteConfigurationSystem>();
  engine::GameObject::Create("FrameworkSystem", &parent).AddComponent<FrameworkSystem>();
  engine::GameObject::Create("RateUsHandler", &parent).AddComponent<RateUsHandler>();
}

}  // namespace vorn
