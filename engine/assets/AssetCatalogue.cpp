/*
 * Turns load requests into queued operations and carries them out on later frames. The public
 * calls record what was asked in a LoadOperation, add it to the running list and return a handle.
 * AdvanceOperations walks that list, resolves keys to locations, reads files into a cache keyed by
 * guid, and takes finished operations off the list. Reference counts connect the two ends: reading
 * an asset raises its count, Release or a failure lowers it, and a sweep erases entries that no
 * load counts. The shared state comes from the current Context, and keys resolve to nothing until
 * Open has filled it.
 */
#include "engine/assets/AssetCatalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <system_error>

#include "engine/assets/CatalogueFile.h"
#include "engine/assets/DataPathGuard.h"
#include "engine/assets/LoadOperation.h"
#include "engine/context/Context.h"
#include "engine/loop/Time.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/Log.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

using Kind = LoadOperation::Kind;

// The count is of loads holding the asset, not of shared pointers. At zero the entry stays until a
// sweep, so a later load can reuse it without reading the file again.
struct Cached {
  std::shared_ptr<const Asset> asset;
  int references = 0;
};

// Every catalogue gets an epoch of its own: handles of another run's catalogue read as invalid.
unsigned NextEpoch() noexcept {
  static std::atomic<unsigned> next{1};
  // Relaxed order is enough: the number has to be unique, and no other data is published with it.
  return next.fetch_add(1, std::memory_order_relaxed);
}

struct State {
  unsigned epoch = NextEpoch();
  int nextId = 1;
  bool open = false;
  std::filesystem::path root;
  std::vector<AssetLocation> assets;  // catalogue order
  std::vector<CatalogueFile::SceneEntry> scenes;
  // std::less<> lets the lookups search by string_view without building a string.
  std::map<std::string, Cached, std::less<>> cache;     // by guid
  std::vector<std::shared_ptr<LoadOperation>> running;  // in start order
};

State& S() { return Context::Current().Get<State>(); }

// A label can be shared, so one key may match many locations.
bool Names(const AssetLocation& location, std::string_view key) {
  return location.guid == key || location.key == key ||
         std::find(location.labels.begin(), location.labels.end(), key) != location.labels.end();
}

// The pointer reaches into the catalogue's vector and dangles after the next Open, so copy what
// you need at once.
const AssetLocation* FindGuid(std::string_view guid) {
  for (const AssetLocation& location : S().assets)
    if (location.guid == guid) return &location;
  return nullptr;
}

bool HasGuid(const std::vector<AssetLocation>& list, const std::string& guid) {
  return std::any_of(list.begin(), list.end(), [&](const auto& l) { return l.guid == guid; });
}

// If key a names assets 1 and 2, and key b names 2 and 3, UseFirst gives 1, 2; Union gives 1, 2,
// 3; Intersection gives 2. Without keys the result is empty in every mode.
std::vector<AssetLocation> Merge(const std::vector<std::string>& keys, MergeMode mode) {
  std::vector<AssetLocation> out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::vector<AssetLocation> named = AssetCatalogue::LocationsOf(keys[i]);
    switch (mode) {
      case MergeMode::UseFirst:
        if (!named.empty()) return named;
        break;
      case MergeMode::Union:
        for (auto& location : named)
          if (!HasGuid(out, location.guid)) out.push_back(std::move(location));
        break;
      case MergeMode::Intersection:
        // The first key seeds the result. Testing for an empty result instead would let a later
        // key refill an intersection that had already become empty.
        if (i == 0) {
          out = std::move(named);
        } else {
          std::erase_if(out, [&](const AssetLocation& l) { return !HasGuid(named, l.guid); });
        }
        break;
    }
  }
  return out;
}

std::string QuotedList(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) out += fmt::format("{}'{}'", out.empty() ? "" : ", ", key);
  return out.empty() ? "no keys" : out;
}

// The running list shares ownership, so the operation goes on even if the caller discards its
// handle. The start frame keeps AdvanceOperations from touching it before the next frame.
std::shared_ptr<LoadOperation> NewOperation(Kind kind) {
  auto op = std::make_shared<LoadOperation>();
  op->id = S().nextId++;
  op->epoch = S().epoch;
  op->kind = kind;
  op->startFrame = Time::FrameCount();
  S().running.push_back(op);
  return op;
}

void Succeed(LoadOperation& op) {
  op.done = true;
  op.status = LoadStatus::Succeeded;
  op.progress = 1;
}

// Drops the references an asset load holds, read so far or all of them.
void DropReferences(LoadOperation& op) {
  for (const auto& asset : op.assets) {
    const auto cached = S().cache.find(asset->Guid());
    if (cached != S().cache.end()) --cached->second.references;
  }
  // Emptying the list makes a second call harmless: Release after a failure lowers no count twice.
  op.assets.clear();
}

// The text is taken by value because AdvanceScene moves op.error itself in here. Progress ends at
// 1 for a failure too, so it says finished, not succeeded.
void Fail(LoadOperation& op, std::string error) {
  Log::Error(error);
  DropReferences(op);
  op.done = true;
  op.status = LoadStatus::Failed;
  op.progress = 1;
  op.error = std::move(error);
}

// Reads one catalogued file. The path is checked again here: the folder may have changed since
// the catalogue was opened.
std::shared_ptr<const Asset> ReadAsset(const AssetLocation& location, std::string& error,
                                       std::size_t& bytesRead) {
  const std::string name = fmt::format("asset '{}' ({})", location.key, location.path);
  const DataPathGuard::Outcome resolved = DataPathGuard::Resolve(S().root, location.path);
  if (!resolved.path) {
    error = fmt::format("{}: path refused: {}", name, resolved.reason);
    return nullptr;
  }
  FileContents read = RegularFile::Read(*resolved.path, AssetCatalogue::MAX_ASSET_BYTES);
  if (!read) {
    error = fmt::format("{}: {}", name, read.reason);
    return nullptr;
  }
  std::string contents = std::move(*read.bytes);
  const std::size_t size = contents.size();
  // Added to the caller's running total, which AdvanceAssets compares with its budget.
  bytesRead += contents.size();
  std::optional<nlohmann::json> json;
  if (Asset::IsJsonType(location.type)) {
    JsonResult<nlohmann::json> parsed = JsonReader::ReadText(contents, location.path, size);
    if (!parsed) {
      error = fmt::format("asset '{}': {}", location.key, parsed.error);
      return nullptr;
    }
    json = std::move(parsed.value);
  }
  return std::make_shared<const Asset>(location, std::move(contents), std::move(json));
}

// Duplicate guids collapse to one location, so a load counts each asset once. Guids the catalogue
// lacks are skipped, and the caller fails the load if nothing is left.
void Resolve(LoadOperation& op) {
  op.resolved = true;
  if (op.byGuid) {
    for (const std::string& guid : op.keys)
      if (const AssetLocation* location = FindGuid(guid); location && !HasGuid(op.locations, guid))
        op.locations.push_back(*location);
  } else {
    op.locations = Merge(op.keys, op.mode);
  }
  if (op.firstOnly && op.locations.size() > 1) op.locations.resize(1);
}

// The first call resolves the keys and stops at progress 0.5; later calls read files. A load
// therefore needs at least two advances to succeed.
void AdvanceAssets(LoadOperation& op) {
  if (!op.resolved) {
    Resolve(op);
    if (op.locations.empty()) {
      Fail(op, fmt::format("no catalogued asset for {}", QuotedList(op.keys)));
      return;
    }
    // Checked for every location before any file is read, so a wrong type costs no reading and
    // takes no references.
    if (op.requireJson) {
      for (const AssetLocation& location : op.locations) {
        if (!Asset::IsJsonType(location.type)) {
          Fail(op, fmt::format("asset '{}' ({}) is of type '{}', not JSON", location.key,
                               location.path, location.type));
          return;
        }
      }
    }
    op.progress = 0.5f;
    return;
  }
  std::size_t bytesRead = 0;
  // The budget is tested before each file, so the last one may exceed it. With 4 MiB and files of
  // 3 MiB, the totals tested are 0, 3 and 6: two files are read and the third waits for the next
  // frame. Cached assets add nothing to the total.
  while (op.nextLocation < op.locations.size() && bytesRead < AssetCatalogue::READ_BUDGET_BYTES) {
    const AssetLocation& location = op.locations[op.nextLocation];
    // Inserts an empty entry when the guid is new; the failure path below has to remove it again.
    Cached& cached = S().cache[location.guid];
    if (!cached.asset) {
      std::string error;
      cached.asset = ReadAsset(location, error, bytesRead);
      if (!cached.asset) {
        // Left in place, the empty entry would make IsLoaded report an asset that was never read.
        // Assets this load read earlier stay cached, but Fail drops their references.
        S().cache.erase(location.guid);
        Fail(op, std::move(error));
        return;
      }
    }
    // Counted as soon as it is held, so a sweep while the rest loads keeps it.
    ++cached.references;
    op.assets.push_back(cached.asset);
    ++op.nextLocation;
  }
  // The second half of the range follows the files: 1 of 4 gives 0.5 + 0.5 * 1 / 4 = 0.625. The
  // divisor is not zero, because an empty list failed at resolving.
  op.progress =
      0.5f + 0.5f * static_cast<float>(op.nextLocation) / static_cast<float>(op.locations.size());
  if (op.nextLocation < op.locations.size()) return;
  Succeed(op);
}

// Resolved on this frame, not when requested, so an Open in between changes the answer. An empty
// result still succeeds.
void AdvanceLocations(LoadOperation& op) {
  op.locations = Merge(op.keys, op.mode);
  if (!op.typeFilter.empty())
    std::erase_if(op.locations, [&](const AssetLocation& l) { return l.type != op.typeFilter; });
  Succeed(op);
}

void AdvanceScene(LoadOperation& op) {
  // Errors found when the request was made are stored and reported here, so the handle fails on a
  // later frame like any other. This test must come first, since such an operation may have no
  // sceneOperation to ask.
  if (!op.error.empty()) {
    Fail(op, std::move(op.error));
    return;
  }
  if (!op.sceneOperation->IsDone()) {
    op.progress = op.sceneOperation->Progress();
    return;
  }
  if (op.kind == Kind::SceneLoad) {
    // The completion callback set in LoadSceneAsync has stored the scene handle by now; null means
    // that the scene is no longer there.
    Scene* scene = op.scene.GetScene();
    if (scene == nullptr) {
      Fail(op, fmt::format("scene '{}' ({}) was unloaded while it loaded", op.scene.key,
                           op.scene.path));
      return;
    }
    if (op.sceneMode == LoadSceneMode::Single) SceneManager::SetActiveScene(scene);
  }
  Succeed(op);
}

void Sweep(LoadOperation& op) {
  // Loads still in progress have already counted what they read, so their assets survive.
  std::erase_if(S().cache, [](const auto& entry) { return entry.second.references <= 0; });
  Succeed(op);
}

}  // namespace

Scene* SceneRecord::GetScene() const {
  // Zero stands for a record whose scene has not been built yet.
  return sceneHandle == 0 ? nullptr : SceneManager::GetSceneByHandle(sceneHandle);
}

bool AssetCatalogue::Open(const std::filesystem::path& dataRoot,
                          const std::filesystem::path& file) {
  State& s = S();
  // Emptied before reading, so a failed Open leaves no old entries behind. The cache and the
  // running list are not touched.
  s.open = false;
  s.assets.clear();
  s.scenes.clear();
  s.root = dataRoot;
  // With std::filesystem, joining an absolute file to dataRoot yields that file alone.
  JsonResult<CatalogueFile> read = CatalogueFile::Read(dataRoot, dataRoot / file);
  if (!read) {
    Log::Error("asset catalogue not opened: {}", read.error);
    return false;
  }
  s.assets = std::move(read.value->assets);
  s.scenes = std::move(read.value->scenes);
  s.open = true;
  return true;
}

bool AssetCatalogue::IsOpen() noexcept { return S().open; }

bool AssetCatalogue::Contains(std::string_view key) {
  const auto& assets = S().assets;
  return std::any_of(assets.begin(), assets.end(), [&](const auto& l) { return Names(l, key); });
}

bool AssetCatalogue::ContainsGuid(std::string_view guid) { return FindGuid(guid) != nullptr; }

bool AssetCatalogue::ContainsScene(std::string_view sceneKey) {
  const auto& scenes = S().scenes;
  return std::any_of(scenes.begin(), scenes.end(),
                     [&](const auto& e) { return e.key == sceneKey; });
}

std::vector<AssetLocation> AssetCatalogue::LocationsOf(std::string_view key) {
  std::vector<AssetLocation> out;
  for (const AssetLocation& location : S().assets)
    if (Names(location, key)) out.push_back(location);
  return out;
}

LoadHandle AssetCatalogue::LoadAssetAsync(std::string key) {
  auto op = NewOperation(Kind::Assets);
  op->keys.push_back(std::move(key));
  // A label may name several assets; Resolve cuts the list to the first in catalogue order.
  op->firstOnly = true;
  return LoadHandle(op);
}

LoadHandle AssetCatalogue::LoadAssetsAsync(std::vector<std::string> keys, MergeMode mode) {
  auto op = NewOperation(Kind::Assets);
  op->keys = std::move(keys);
  op->mode = mode;
  return LoadHandle(op);
}

LoadHandle AssetCatalogue::LoadAssetsAsync(const std::vector<AssetLocation>& locations) {
  // Only the guid is taken from the caller: paths always come from the catalogue itself.
  auto op = NewOperation(Kind::Assets);
  op->byGuid = true;
  for (const AssetLocation& location : locations) op->keys.push_back(location.guid);
  return LoadHandle(op);
}

LoadHandle AssetCatalogue::LoadByGuid(std::string guid, bool requireJson) {
  auto op = NewOperation(Kind::Assets);
  op->byGuid = true;
  op->requireJson = requireJson;
  op->keys.push_back(std::move(guid));
  return LoadHandle(op);
}

LoadHandle AssetCatalogue::LoadResourceLocationsAsync(std::vector<std::string> keys, MergeMode mode,
                                                      std::string type) {
  auto op = NewOperation(Kind::Locations);
  op->keys = std::move(keys);
  op->mode = mode;
  op->typeFilter = std::move(type);
  return LoadHandle(op);
}

LoadHandle AssetCatalogue::LoadSceneAsync(std::string sceneKey, LoadSceneMode mode) {
  auto op = NewOperation(Kind::SceneLoad);
  op->sceneMode = mode;
  op->scene.key = sceneKey;
  const auto& scenes = S().scenes;
  const auto entry =
      std::find_if(scenes.begin(), scenes.end(), [&](const auto& e) { return e.key == sceneKey; });
  if (entry == scenes.end()) {
    // Stored instead of failing at once; AdvanceScene reports it on a later frame.
    op->error = fmt::format("no catalogued scene for key '{}'", sceneKey);
    return LoadHandle(op);
  }
  op->scene.path = entry->path;
  if (SceneManager::BuildIndexOf(entry->path) < 0) {
    op->error =
        fmt::format("scene '{}' ({}) is not in the scene build list", sceneKey, entry->path);
    return LoadHandle(op);
  }
  // Reached after both checks, so a bad key leaves the loaded scenes alone. Walking from the end
  // means a removal would not shift the indices still to be visited.
  if (mode == LoadSceneMode::Single) {
    for (int i = SceneManager::SceneCount() - 1; i >= 0; --i)
      SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(i));
  }
  op->sceneOperation = SceneManager::LoadSceneAsync(entry->path);
  // The scene manager finishes a load right after building its scene, which is then the newest
  // loaded scene with that path.
  std::weak_ptr<LoadOperation> weak = op;
  // The operation owns sceneOperation, so a strong pointer in its callback could form a cycle that
  // keeps both alive. The path is copied because Open may replace the scene entries before the
  // callback runs.
  op->sceneOperation->OnCompleted([weak, path = entry->path](AsyncOperation&) {
    const auto target = weak.lock();
    if (!target) return;
    // Searched from the end to find the newest: with the same path at positions 1 and 3, the
    // handle of 3 is stored.
    for (int i = SceneManager::SceneCount() - 1; i >= 0; --i) {
      Scene* scene = SceneManager::GetSceneAt(i);
      if (scene->Path() == path) {
        target->scene.sceneHandle = scene->Handle();
        return;
      }
    }
  });
  return LoadHandle(op);
}

LoadHandle AssetCatalogue::UnloadSceneAsync(const SceneRecord& record) {
  auto op = NewOperation(Kind::SceneUnload);
  op->scene = record;
  // A record whose scene is gone passes null here; a missing operation in return becomes the
  // stored error.
  op->sceneOperation = SceneManager::UnloadSceneAsync(record.GetScene());
  if (!op->sceneOperation)
    op->error = fmt::format("scene '{}' ({}) is not loaded", record.key, record.path);
  return LoadHandle(op);
}

LoadHandle AssetCatalogue::UnloadUnusedAssets() { return LoadHandle(NewOperation(Kind::Sweep)); }

void AssetCatalogue::Release(const LoadHandle& handle) {
  // Makes a second Release, or one on an empty handle, do nothing.
  if (!handle.IsValid()) return;
  LoadOperation& op = *handle.operation_;
  op.released = true;
  DropReferences(op);
  // Off the list, a load that was still running is not picked up on later frames.
  std::erase(S().running, handle.operation_);
}

int AssetCatalogue::ReferenceCount(std::string_view guid) {
  const auto cached = S().cache.find(guid);
  return cached == S().cache.end() ? 0 : cached->second.references;
}

bool AssetCatalogue::IsLoaded(std::string_view guid) { return S().cache.contains(guid); }

std::size_t AssetCatalogue::LoadedAssetCount() noexcept { return S().cache.size(); }

std::size_t AssetCatalogue::RunningOperationCount() noexcept { return S().running.size(); }

void AssetCatalogue::AdvanceOperations() {
  State& s = S();
  const std::uint64_t frame = Time::FrameCount();
  // A snapshot: operations started from here on wait for the next frame anyway.
  const auto running = s.running;
  for (const auto& op : running) {
    // A load requested in frame 7 is resolved in frame 8 and starts reading in frame 9.
    if (op->startFrame >= frame) continue;
    switch (op->kind) {
      case Kind::Assets:
        AdvanceAssets(*op);
        break;
      case Kind::Locations:
        AdvanceLocations(*op);
        break;
      case Kind::SceneLoad:
      case Kind::SceneUnload:
        AdvanceScene(*op);
        break;
      case Kind::Sweep:
        Sweep(*op);
        break;
    }
  }
  // Leaving the list does not release anything: a finished load keeps its assets and their counts
  // until Release.
  std::erase_if(s.running, [](const auto& op) { return op->done; });
}

unsigned AssetCatalogue::Epoch() noexcept { return S().epoch; }

}  // namespace engine
