#pragma once
#include "engine/scene/Component.h"

namespace engine {

// The ears for 3D sound: its position sets distances, its right side sets panning. The most
// recently enabled live listener is the one heard through (Audio::Listener).
class AudioListener final : public Component {
 public:
  ~AudioListener() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
