/*
 * Keeps a bounded history of starts, dropping the oldest when full.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::OnPlay(const AudioPlayEvent& event) {
  if (plays_.size() == MAX_REMEMBERED) plays_.pop_front();
  plays_.push_back(event);
}

}  // namespace engine
