#pragma once

namespace vorn {

// Start-up order of the systems that need one (lower first, every other system 0): application
// settings, then the save system and its first read, then the game-state machine, the level
// system; the scene system last. A system states its place with
// `static constexpr int HOOK_ORDER = SystemHookOrder::LEVEL_SYSTEM;`.
struct SystemHookOrder {
  static constexpr int APP_SYSTEM = -999;
  static constexpr int SAVE_SYSTEM = -998;
  static constexpr int GAME_STATE_SYSTEM = -997;
  static constexpr int LEVEL_SYSTEM = -10;
  static constexpr int SCENE_SYSTEM = 999;
};

}  // namespace vorn
