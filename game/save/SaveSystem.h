#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/context/Context.h"
#include "engine/scene/Ref.h"
#include "game/core/AppSystem.h"
#include "game/core/BaseSystem.h"
#include "game/core/ISaveService.h"
#include "game/core/SaveFormat.h"
#include "game/core/SystemHookOrder.h"
#include "game/save/IDirectWritable.h"
#include "game/save/SaveStore.h"

namespace vorn {

// Keeps everything the game persists: the save data (typed values by save key), "Save.dat" and
// its settings-store backup, and side files (see SaveStore). Systems hand themselves over through
// the lifecycle (SaveDefaults, Load, Save); their marked fields are copied into the save data
// every 90 seconds of game time and when the application goes to the background, and the file
// and backup are written then. Coming back from the background re-reads the save and reloads
// every system. The game plugs it in with `Vorn::InstallService<ISaveService, SaveSystem>()`.
class SaveSystem final : public BaseSystem<SaveSystem>, public ISaveService {
 public:
  static constexpr int HOOK_ORDER = SystemHookOrder::SAVE_SYSTEM;
  // Seconds of game time between two periodic saves.
  static constexpr int HYBRID_SAVE_DURATION = 90;

  using FormatSource = SaveFormat (*)();

  [[nodiscard]] static std::filesystem::path SavePath() { return SaveStore::SavePath(); }
  [[nodiscard]] static std::string_view SaveFileNameWithExtention() {
    return SaveStore::SaveFileNameWithExtention();
  }
  [[nodiscard]] static std::filesystem::path SaveFullPath() { return SaveStore::SaveFullPath(); }
  [[nodiscard]] static std::string SavePrefsBackupKey() { return SaveStore::SavePrefsBackupKey(); }
  [[nodiscard]] static std::optional<std::filesystem::path> GetDirectWriteablePath(
      std::string_view key) {
    return SaveStore::GetDirectWriteablePath(key);
  }
  [[nodiscard]] static bool HasSave() { return SaveStore::HasSave(); }
  [[nodiscard]] static bool HasBackup() { return SaveStore::HasBackup(); }
  static void DeleteSave() { SaveStore::DeleteSave(); }
  static void DeleteBackup() { SaveStore::DeleteBackup(); }

  // Every object handed to SaveDefaults, Load or Save, each once, in first-seen order; objects
  // destroyed since read as empty and are skipped.
  [[nodiscard]] static const std::vector<engine::Ref<ISavable>>& Savables() {
    return Run().savables;
  }
  // The encoding, asked each time the save is serialised or deserialised: the application
  // settings' format, unless a source is set (tests).
  static void SetFormatSource(FormatSource source) { Run().formatSource = source; }
  [[nodiscard]] static SaveFormat CurrentFormat() {
    const FormatSource source = Run().formatSource;
    return source != nullptr ? source() : Vorn::GetSystem<AppSystem>()->SaveDataFormat();
  }

  template <SaveValueKind T>
  [[nodiscard]] T Get(std::string_view key, T defaultValue) const {
    return store.Get(key, std::move(defaultValue));
  }
  template <SaveValueKind T>
  void Set(std::string_view key, T value) {
    store.Set(key, std::move(value));
  }
  void Set(std::string_view key, std::shared_ptr<IDirectWritable> value) {
    store.Set(key, std::move(value));
  }
  template <SaveValueKind T>
  void SetDefault(std::string_view key, T value) {
    store.SetDefault(key, std::move(value));
  }
  template <typename T>
  bool TryGetDirectWritable(std::string_view key, std::shared_ptr<T>& value) const {
    return store.TryGetDirectWritable(key, value);
  }

  // The lifecycle's calls (ISaveService).
  void SaveDefaults(ISavable& source) override;
  void Load(ISavable& target) override;
  void Save(ISavable& source) override;
  // SaveAll, Write, then the settings store is flushed: what the periodic save does.
  void SaveAllAndWrite() override;
  // The save system's own Load()/Save() as a system.
  using BaseSystem<SaveSystem>::Load;
  using BaseSystem<SaveSystem>::Save;

  void LoadAll();
  void SaveAll();
  void Read();
  void Write();

  // (Re)starts the periodic save, if it is enabled; the next one comes a full interval later.
  void StartHibritSaveCoroutine();
  // Disabling stops the running periodic save; enabling does not start it.
  void SetHybridSave(bool enabled);

  [[nodiscard]] bool IsFirstRun() const noexcept { return store.IsFirstRun(); }
  [[nodiscard]] const SaveData& Data() const noexcept { return store.Data(); }

  void Initialize() override;

 protected:
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;

 private:
  class FieldPass;

  static void Remember(ISavable& savable);

  SaveStore store;
  bool isSessionFirstRead = true;
  bool hibritSave = true;
  bool hybridSaveRunning = false;
  float hybridSaveElapsed = 0.0f;

  // Kept for the whole run (engine context), across save system instances.
  struct RunState {
    std::vector<engine::Ref<ISavable>> savables;
    FormatSource formatSource = nullptr;
  };
  static RunState& Run() { return engine::Context::Current().Get<RunState>(); }
};

}  // namespace vorn
