/*
 * Keeps saved fields in a static map instead of on disk, so that tests can seed, read and compare
 * them. SaveDefaults, Load and Save log their name and then send a Pass in the matching mode
 * through the object's VisitSaved, which copies fields to or from the map by key. The map and the
 * call log outlive the instances, so a fixture has to clear what it relies on.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/core/BaseSystem.h"
#include "game/core/ISaveService.h"
#include "game/core/SystemHookOrder.h"

namespace coretest {

// A save system with an in-memory save data map that records every call it gets.
class FakeSaveSystem final : public vorn::BaseSystem<FakeSaveSystem>, public vorn::ISaveService {
 public:
  static constexpr int HOOK_ORDER = vorn::SystemHookOrder::SAVE_SYSTEM;
  using Value =
      std::variant<bool, int, float, double, std::string, std::shared_ptr<vorn::SaveRecord>>;

  // Shared by every instance, like a file on disk, and by the test that reads it.
  static inline std::map<std::string, Value> data;
  // Test systems append their own hooks here too, which gives one sequence of hooks and save
  // calls.
  static inline std::vector<std::string> calls;

  using BaseSystem::Load;
  using BaseSystem::Save;

  void SaveDefaults(vorn::ISavable& source) override {
    calls.push_back("SaveDefaults");
    Pass pass(Pass::Mode::Defaults);
    source.VisitSaved(pass);
  }
  void Load(vorn::ISavable& target) override {
    calls.push_back("Load");
    Pass pass(Pass::Mode::Load);
    target.VisitSaved(pass);
    // Runs after the fields are filled, so the object can work from loaded values.
    target.PostLoad();
  }
  void SaveAllAndWrite() override { calls.push_back("SaveAllAndWrite"); }
  void Save(vorn::ISavable& source) override {
    calls.push_back("Save");
    // Comes before the visit, so that whatever the object updates here is still stored.
    source.PreSave();
    Pass pass(Pass::Mode::Save);
    source.VisitSaved(pass);
  }

 private:
  class Pass final : public vorn::SaveVisitor {
   public:
    enum class Mode { Defaults, Load, Save };
    explicit Pass(Mode kind) : mode(kind) {}
    void Field(std::string_view key, bool& value) override { Scalar(key, value); }
    void Field(std::string_view key, int& value) override { Scalar(key, value); }
    void Field(std::string_view key, float& value) override { Scalar(key, value); }
    void Field(std::string_view key, double& value) override { Scalar(key, value); }
    void Field(std::string_view key, std::string& value) override { Scalar(key, value); }
    // Records are cloned into the map and assigned out of it, so later changes to the live record
    // don't reach the stored one.
    void Field(std::string_view key, vorn::SaveRecord& value) override {
      const std::string k(key);
      const auto it = data.find(k);
      if (mode == Mode::Load) {
        if (it != data.end())
          value.Assign(*std::get<std::shared_ptr<vorn::SaveRecord>>(it->second));
      } else if (mode == Mode::Save || it == data.end()) {
        data[k] = std::shared_ptr<vorn::SaveRecord>(value.Clone());
      }
    }

   private:
    // An absent key leaves the field as it is on load, and defaults are written under absent keys
    // only: a stored 42 survives a default of 7. A value stored under another type makes std::get
    // throw.
    template <class V>
    void Scalar(std::string_view key, V& value) {
      const std::string k(key);
      const auto it = data.find(k);
      if (mode == Mode::Load) {
        if (it != data.end()) value = std::get<V>(it->second);
      } else if (mode == Mode::Save || it == data.end()) {
        data[k] = value;
      }
    }
    Mode mode;
  };
};

}  // namespace coretest
