/*
 * Keeps the current settings store in a slot fetched from the engine context, so Install and
 * Current meet in the same place as long as the context is the same. An installed store wins over
 * the in-memory fallback.
 */
#include "engine/platform/SettingsStore.h"

#include <memory>
#include <utility>

#include "engine/context/Context.h"
#include "engine/platform/FileSettingsStore.h"

namespace engine {
namespace {

struct Slot {
  SettingsStore* installed = nullptr;
  std::unique_ptr<FileSettingsStore> fallback;  // made on first use
};

}  // namespace

SettingsStore& SettingsStore::Current() {
  Slot& slot = Context::Current().Get<Slot>();
  if (slot.installed != nullptr) return *slot.installed;
  // The fallback stays in the slot while another store is installed, so its values are back once
  // Install(nullptr) is called.
  if (!slot.fallback) slot.fallback = FileSettingsStore::OpenInMemory();
  return *slot.fallback;
}

SettingsStore* SettingsStore::Install(SettingsStore* store) {
  return std::exchange(Context::Current().Get<Slot>().installed, store);
}

}  // namespace engine
