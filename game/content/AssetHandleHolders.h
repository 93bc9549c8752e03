#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/LoadHandle.h"
#include "engine/context/Context.h"

namespace vorn {

// What the asset manager can empty without knowing the key type.
class IReleasableHandleHolderBase {
 public:
  virtual ~IReleasableHandleHolderBase() = default;
  virtual void ReleaseAll() = 0;
};

template <class T>
class IReleasableHandleHolder : public IReleasableHandleHolderBase {
 public:
  virtual void ReleaseTargetAsset(const T& asset) = 0;
};

// The load handles of one key type, one handle per key, in the order recorded.
template <class T>
class HandleDictionary {
 public:
  // False when the key is held already; the kept handle stays.
  bool Add(const T& key, const engine::LoadHandle& handle) {
    if (Find(key) != entries.end()) return false;
    entries.emplace_back(key, handle);
    return true;
  }
  [[nodiscard]] bool Contains(const T& key) const { return Find(key) != entries.end(); }
  [[nodiscard]] std::size_t Count() const noexcept { return entries.size(); }
  // Hands the entry to `release` and forgets it; nothing when the key is not held.
  template <class F>
  void Take(const T& key, F release) {
    const auto found = Find(key);
    if (found == entries.end()) return;
    auto entry = std::move(*found);
    entries.erase(found);
    release(entry.first, entry.second);
  }
  template <class F>
  void TakeAll(F release) {
    auto taken = std::move(entries);
    entries.clear();
    for (auto& [key, handle] : taken) release(key, handle);
  }

 private:
  using Entries = std::vector<std::pair<T, engine::LoadHandle>>;
  [[nodiscard]] typename Entries::const_iterator Find(const T& key) const {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const auto& entry) { return entry.first == key; });
  }
  typename Entries::iterator Find(const T& key) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const auto& entry) { return entry.first == key; });
  }
  Entries entries;
};

// The handles of single assets, keyed by the catalogue reference (an AssetReference or a type
// derived from it) that loaded them. One dictionary per reference type.
template <class T>
class AssetHandleHolder final : public IReleasableHandleHolder<T> {
 public:
  // One per engine context, made and listed with the asset manager on first use.
  [[nodiscard]] static bool HasInstance() noexcept {
    const engine::Context* context = engine::Context::CurrentOrNull();
    return context != nullptr && context->Find<AssetHandleHolder>() != nullptr;
  }
  static AssetHandleHolder& Instance();

  bool AddNewOperationHandle(const T& key, const engine::LoadHandle& handle) {
    return _allAsyncOperationDictionary.Add(key, handle);
  }
  [[nodiscard]] bool Holds(const T& key) const {
    return _allAsyncOperationDictionary.Contains(key);
  }
  [[nodiscard]] std::size_t Count() const noexcept { return _allAsyncOperationDictionary.Count(); }

  void ReleaseTargetAsset(const T& asset) override {
    _allAsyncOperationDictionary.Take(
        asset, [](T& reference, engine::LoadHandle&) { reference.ReleaseAsset(); });
  }
  void ReleaseAll() override {
    _allAsyncOperationDictionary.TakeAll([](T& reference, engine::LoadHandle& handle) {
      if (!handle.IsValid()) return;
      reference.ReleaseAsset();
      engine::AssetCatalogue::Release(handle);
    });
  }

 private:
  HandleDictionary<T> _allAsyncOperationDictionary;
};

// The handles of asset lists, keyed by the key set or location list that loaded them.
template <class T>
class AssetListHandleHolder final : public IReleasableHandleHolder<T> {
 public:
  [[nodiscard]] static bool HasInstance() noexcept {
    const engine::Context* context = engine::Context::CurrentOrNull();
    return context != nullptr && context->Find<AssetListHandleHolder>() != nullptr;
  }
  static AssetListHandleHolder& Instance();

  bool AddNewOperationHandle(const T& key, const engine::LoadHandle& handle) {
    return _allAsyncOperationDictionary.Add(key, handle);
  }
  [[nodiscard]] bool Holds(const T& key) const {
    return _allAsyncOperationDictionary.Contains(key);
  }
  [[nodiscard]] std::size_t Count() const noexcept { return _allAsyncOperationDictionary.Count(); }

  void ReleaseTargetAsset(const T& asset) override {
    _allAsyncOperationDictionary.Take(
        asset, [](T&, engine::LoadHandle& handle) { engine::AssetCatalogue::Release(handle); });
  }
  void ReleaseAll() override {
    _allAsyncOperationDictionary.TakeAll([](T&, engine::LoadHandle& handle) {
      if (handle.IsValid()) engine::AssetCatalogue::Release(handle);
    });
  }

 private:
  HandleDictionary<T> _allAsyncOperationDictionary;
};

}  // namespace vorn
