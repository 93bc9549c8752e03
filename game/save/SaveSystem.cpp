#include "game/save/SaveSystem.h"

#include <algorithm>
#include <variant>

#include "engine/loop/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/save/SaveRecordCodecs.h"

namespace vorn {

using engine::Log;

// One walk over an object's saved fields: merge them in as defaults, copy saved values into
// them, or copy them into the save data.
class SaveSystem::FieldPass final : public SaveVisitor {
 public:
  enum class Mode { Defaults, Load, Save };

  FieldPass(SaveStore& target, Mode kind) : store(target), mode(kind) {}

  void Field(std::string_view key, bool& value) override { Plain(key, value); }
  void Field(std::string_view key, int& value) override { Plain(key, value); }
  void Field(std::string_view key, float& value) override { Plain(key, value); }
  void Field(std::string_view key, double& value) override { Plain(key, value); }
  void Field(std::string_view key, std::string& value) override { Plain(key, value); }

  void Field(std::string_view key, SaveRecord& value) override {
    if (auto* history = dynamic_cast<StateHistory*>(&value)) return Plain(key, *history);
    const SaveRecordCodecs::Codec* codec = SaveRecordCodecs::Find(value.Kind());
    if (codec == nullptr) {
      Log::Warning(
          "Save record kind \"{}\" of \"{}\" has no codec; register it with "
          "SaveRecordCodecs::Register.",
          value.Kind(), key);
      return;
    }
    if (mode == Mode::Load) {
      const SaveValue* stored = store.Data().Find(key);
      if (stored == nullptr) return;
      const auto* record = std::get_if<StoredRecord>(stored);
      if (record == nullptr || record->kind != value.Kind()) {
        return WarnOtherKind(key, *stored, "record " + std::string(value.Kind()));
      }
      try {
        codec->fromJson(record->fields, value);
      } catch (const nlohmann::json::exception& error) {
        Log::Warning(
            "Loading error: \"{}\" does not read back as a {} record ({}); the field "
            "keeps its value.",
            key, value.Kind(), error.what());
      }
      return;
    }
    if (mode == Mode::Defaults && store.Data().Contains(key)) return;
    store.SetValue(key, StoredRecord{std::string(value.Kind()), codec->toJson(value)});
  }

 private:
  template <typename T>
  void Plain(std::string_view key, T& field) {
    switch (mode) {
      case Mode::Defaults:
        store.SetDefault(key, field);
        return;
      case Mode::Save:
        store.Set(key, field);
        return;
      case Mode::Load:
        if (const SaveValue* stored = store.Data().Find(key)) {
          if (const T* held = std::get_if<T>(stored)) {
            field = *held;
          } else {
            WarnOtherKind(key, *stored, DescribeKind(SaveValue(T{})));
          }
        }
        return;
    }
  }

  // A saved value of another kind than its field (an older or edited save) is not forced into
  // the field: the field keeps its value and the next save replaces the stored one.
  static void WarnOtherKind(std::string_view key, const SaveValue& stored,
                            const std::string& wanted) {
    Log::Warning(
        "Loading error: \"{}\" holds a value of kind {}, not {}; the field keeps its value.", key,
        DescribeKind(stored), wanted);
  }

  SaveStore& store;
  Mode mode;
};

void SaveSystem::Remember(ISavable& savable) {
  const bool known = std::any_of(Run().savables.begin(), Run().savables.end(),
                                 [&](const engine::Ref<ISavable>& ref) { return ref == &savable; });
  if (!known) Run().savables.emplace_back(&savable);
}

void SaveSystem::SaveDefaults(ISavable& source) {
  Remember(source);
  if (store.Data().Empty()) Read();
  FieldPass pass(store, FieldPass::Mode::Defaults);
  source.VisitSaved(pass);
}

void SaveSystem::Load(ISavable& target) {
  Remember(target);
  if (store.IsFirstRun()) return;
  if (store.Data().Empty()) {
    if (&target != static_cast<ISavable*>(this)) {
      Log::Warning("Loading error: Save data is null, trying to read from disk.");
    }
    Read();
  }
  if (store.Data().Empty()) {
    Log::Warning("Loading error: Save data is empty, nothing to load.");
    return;
  }
  FieldPass pass(store, FieldPass::Mode::Load);
  target.VisitSaved(pass);
  target.PostLoad();
}

void SaveSystem::Save(ISavable& source) {
  Remember(source);
  source.PreSave();
  FieldPass pass(store, FieldPass::Mode::Save);
  source.VisitSaved(pass);
}

// Over a snapshot of the live entries: a destroyed system is never reached, and one that goes
// during the walk is skipped.
void SaveSystem::LoadAll() {
  std::erase_if(Run().savables, [](const engine::Ref<ISavable>& ref) { return !ref; });
  const std::vector<engine::Ref<ISavable>> snapshot = Run().savables;
  for (const engine::Ref<ISavable>& savable : snapshot) {
    if (ISavable* target = savable.Get()) Load(*target);
  }
}

void SaveSystem::SaveAll() {
  std::erase_if(Run().savables, [](const engine::Ref<ISavable>& ref) { return !ref; });
  const std::vector<engine::Ref<ISavable>> snapshot = Run().savables;
  for (const engine::Ref<ISavable>& savable : snapshot) {
    if (ISavable* source = savable.Get()) Save(*source);
  }
}

void SaveSystem::Read() { store.Read(CurrentFormat()); }

void SaveSystem::Write() { store.Write(CurrentFormat()); }

void SaveSystem::Initialize() {
  BaseSystem::Initialize();
  StartHibritSaveCoroutine();
}

void SaveSystem::StartHibritSaveCoroutine() {
  if (!hibritSave) return;
  hybridSaveRunning = true;
  hybridSaveElapsed = 0.0f;
}

void SaveSystem::SetHybridSave(bool enabled) {
  hibritSave = enabled;
  if (!enabled) hybridSaveRunning = false;
}

// The periodic save counts scaled game time while the component updates, as a routine bound to
// it would: a frame that reaches the interval saves, and the next interval starts from there.
void SaveSystem::OnUpdate() {
  if (!hybridSaveRunning) return;
  hybridSaveElapsed += engine::Time::DeltaTime();
  if (hybridSaveElapsed < static_cast<float>(HYBRID_SAVE_DURATION)) return;
  hybridSaveElapsed = 0.0f;
  SaveAllAndWrite();
}

void SaveSystem::OnApplicationPause(bool paused) {
  if (paused) {
    SaveAllAndWrite();
    return;
  }
  // The engine reports one return at start-up; only later returns come from the background.
  if (isSessionFirstRead) {
    isSessionFirstRead = false;
    return;
  }
  Read();
  LoadAll();
  StartHibritSaveCoroutine();
}

void SaveSystem::SaveAllAndWrite() {
  SaveAll();
  Write();
  engine::SettingsStore::Current().Flush();
}

}  // namespace vorn
