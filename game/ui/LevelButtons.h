#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/EventManager.h"

namespace engine {
class Text;
}

namespace vorn {

class LevelLoadedEvent;

// The main menu's play button: one level request per time its object is enabled, taken only
// while a level is ready (the run's first level loads by itself under the menu).
class PlayButton final : public engine::Component {
 public:
  void StartFirstLevel();

 protected:
  void OnEnable() override { canEnter = true; }

 private:
  bool canEnter = true;
};

// The in-game restart button: one request per time its object is enabled, taken only while a
// level is ready.
class RestartButton final : public engine::Component {
 public:
  void RestartLevel();

 protected:
  void OnEnable() override { canRestart = true; }
  void OnDisable() override { canRestart = false; }

 private:
  bool canRestart = true;
};

// The level label: the player's level number and the next one, refreshed on every level load
// and whenever the label is enabled.
class LevelPanel final : public engine::Component {
 public:
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> levelNextText;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoaded(const LevelLoadedEvent& event);
  void ShowLevel();

  EventConnection onLevelLoaded;
};

}  // namespace vorn
