#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/core/CustomEvent.h"

namespace vorn {

class ILevel;

// Sent when a level has been fully loaded. The level description is an asset that lives for the
// whole run; the reference is whatever the loader passes along (nothing in this game).
class LevelLoadedEvent final : public CustomEvent {
 public:
  [[nodiscard]] static LevelLoadedEvent Create(ILevel* levelData,
                                               engine::Ref<engine::Object> reference = {}) {
    return LevelLoadedEvent(levelData, reference);
  }

  [[nodiscard]] ILevel* LevelData() const noexcept { return levelData; }
  [[nodiscard]] engine::Ref<engine::Object> Reference() const noexcept { return reference; }

 private:
  LevelLoadedEvent(ILevel* level, engine::Ref<engine::Object> passed) noexcept
      : levelData(level), reference(passed) {}

  ILevel* levelData;
  engine::Ref<engine::Object> reference;
};

// Sent while a level load runs, once the previous board is gone.
class LevelUnloadedEvent final : public CustomEvent {
 public:
  [[nodiscard]] static LevelUnloadedEvent Create() noexcept { return LevelUnloadedEvent(); }

 private:
  LevelUnloadedEvent() = default;
};

}  // namespace vorn
