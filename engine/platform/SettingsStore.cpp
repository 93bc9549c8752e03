#include "engine/platform/SettingsStore.h"

#include <memory>
#include <utility>

#include "engine/platform/FileSettingsStore.h"

namespace engine {
namespace {

SettingsStore* installed = nullptr;

}  // namespace

SettingsStore& SettingsStore::Current() {
  if (installed != nullptr) return *installed;
  static const std::unique_ptr<FileSettingsStore> fallback = FileSettingsStore::OpenInMemory();
  return *fallback;
}

SettingsStore* SettingsStore::Install(SettingsStore* store) noexcept {
  return std::exchange(installed, store);
}

}  // namespace engine
