#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/ScopedService.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "game/save/SaveValue.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

namespace vorn::test {

// A record type of the save data, standing in for the game's saved records.
struct SavedPair {
  static constexpr std::string_view KIND = "SavedPair";
  double first = 0;
  double second = 0;
  bool operator==(const SavedPair&) const = default;
};
inline void to_json(nlohmann::json& json, const SavedPair& pair) {
  json = {{"First", pair.first}, {"Second", pair.second}};
}
inline void from_json(const nlohmann::json& json, SavedPair& pair) {
  json.at("First").get_to(pair.first);
  json.at("Second").get_to(pair.second);
}

}  // namespace vorn::test

namespace vorn::test {

// A fresh data folder and a fresh settings store for every test.
class SaveTest : public EngineTest {
 protected:
  [[nodiscard]] engine::SettingsStore& Settings() { return *settings; }
  [[nodiscard]] std::filesystem::path DataPath() const { return folder.Path(); }

 private:
  TempDataFolder folder;
  std::unique_ptr<engine::SqliteSettingsStore> settings =
      engine::SqliteSettingsStore::OpenInMemory();
  engine::ScopedService<engine::SettingsStore> useSettings{*settings};
};

}  // namespace vorn::test
