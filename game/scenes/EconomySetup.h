#pragma once

namespace engine {
class Transform;
}

namespace vorn {

// The currency and score systems of the start scene, with the game's one currency, gold.
void AddEconomySystems(engine::Transform& parent);
// The gold counter near the top-left corner of the main canvas (its safe area); nothing when
// there is no gold.
void AddGoldCounter(engine::Transform& canvas);

}  // namespace vorn
