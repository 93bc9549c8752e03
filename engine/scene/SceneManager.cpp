/*
 * Keeps the build list, the loaded scenes and the queued async operations of the current engine
 * context, all in one Impl. Synchronous loads and the due entries of AdvanceOperations meet in
 * Load and Unload, which run builders, creation and destroy hooks, and listeners. Such callbacks
 * may call back in here, so lists are copied, swapped out or read afresh around them. The
 * persistent scene stands outside the scene list, which is why neither a Single load nor the
 * active scene choice touches it.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/context/Context.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"

namespace engine {

struct SceneManager::Impl {
  struct Entry {
    std::string path;
    std::string name;
    Builder builder;
    int loadFrames;
  };
  // One queued load or unload; a buildIndex of -1 marks an unload.
  struct Pending {
    AsyncOperationPtr operation;
    int buildIndex;   // load: what to build
    int sceneHandle;  // unload: what to remove
    int framesLeft;
    int totalFrames;
  };
  struct Listener {
    int id;
    bool loaded;
    SceneListener call;
  };

  std::vector<Entry> buildList;
  std::vector<std::unique_ptr<Scene>> scenes;  // in load order
  std::unique_ptr<Scene> persistent;
  std::vector<Pending> pending;
  std::vector<Listener> listeners;
  std::vector<Scene*> building;  // scenes whose builders are running, innermost last
  // Handle of a scene in `scenes`, or 0 for none; handles count from 1.
  int activeHandle = 0;
  int nextListenerId = 1;

  // A listener removed during the round is still called in it, and one added waits for the next
  // event.
  void Notify(bool loaded, Scene& scene) {
    auto snapshot = listeners;  // listeners may add or remove listeners
    for (auto& l : snapshot)
      if (l.loaded == loaded) l.call(scene);
  }
};

SceneManager::Impl& SceneManager::State() { return Context::Current().Get<Impl>(); }

int SceneManager::RegisterScene(std::string path, Builder builder, int loadFrames) {
  Impl& s = State();
  // Taken before path is moved into the entry below.
  std::string name = std::filesystem::path(path).stem().string();
  // At least one frame, because AdvanceOperations divides by the total.
  s.buildList.push_back(
      {std::move(path), std::move(name), std::move(builder), std::max(loadFrames, 1)});
  return static_cast<int>(s.buildList.size()) - 1;
}

int SceneManager::BuildSceneCount() noexcept { return static_cast<int>(State().buildList.size()); }

std::string SceneManager::BuildScenePath(int buildIndex) {
  const Impl& s = State();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(s.buildList.size())) return {};
  return s.buildList[static_cast<std::size_t>(buildIndex)].path;
}

// Needs an exact match; of duplicate paths the earliest registered wins. The -1 for an unknown
// path makes the load functions return null.
int SceneManager::BuildIndexOf(std::string_view path) {
  const Impl& s = State();
  for (std::size_t i = 0; i < s.buildList.size(); ++i)
    if (s.buildList[i].path == path) return static_cast<int>(i);
  return -1;
}

Scene& SceneManager::Load(int buildIndex) {
  Impl& s = State();
  const Impl::Entry& entry = s.buildList[static_cast<std::size_t>(buildIndex)];
  s.scenes.push_back(std::unique_ptr<Scene>(new Scene(entry.name, entry.path, buildIndex)));
  Scene& scene = *s.scenes.back();
  scene.loaded_ = true;
  if (s.activeHandle == 0) s.activeHandle = scene.handle_;
  const Builder builder = entry.builder;  // the build list may grow while it runs
  {
    // Components the builder adds wait until this batch closes, so their creation hooks see the
    // whole scene and, unless an outer batch is open, run before the loaded listeners. The scene
    // has left `building` by then, so objects made in those hooks go where CreationScene points
    // next.
    Lifecycle::Batch batch;
    s.building.push_back(&scene);
    builder(scene);
    s.building.pop_back();
  }
  s.Notify(true, scene);
  return scene;
}

void SceneManager::Unload(Scene& scene) {
  Impl& s = State();
  // Roots go first, while the scene is still listed and loaded, so destroy hooks can look it up.
  // Listeners then get an empty scene that is still in the list.
  scene.DestroyAllRoots();
  scene.loaded_ = false;
  s.Notify(false, scene);
  auto it = std::find_if(s.scenes.begin(), s.scenes.end(),
                         [&](const auto& p) { return p.get() == &scene; });
  // A listener may have taken the scene out already.
  if (it == s.scenes.end()) return;
  // Held until return, so the scene is freed only after the list and the active handle no longer
  // refer to it.
  std::unique_ptr<Scene> owned = std::move(*it);
  s.scenes.erase(it);
  // The longest loaded scene takes over: with handles 1, 2, 3 and 1 active, unloading 1 makes 2
  // active.
  if (s.activeHandle == owned->handle_)
    s.activeHandle = s.scenes.empty() ? 0 : s.scenes.front()->handle_;
}

Scene* SceneManager::LoadScene(std::string_view path, LoadSceneMode mode) {
  return LoadScene(BuildIndexOf(path), mode);
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= BuildSceneCount()) return nullptr;
  Impl& s = State();
  // Takes the last scene afresh each time, as hooks and listeners may change the list.
  if (mode == LoadSceneMode::Single) {
    while (!s.scenes.empty()) Unload(*s.scenes.back());
  }
  Scene& scene = Load(buildIndex);
  // Load sets the active handle only when it is 0, and a hook may have made another scene active
  // meanwhile.
  if (mode == LoadSceneMode::Single) s.activeHandle = scene.handle_;
  return &scene;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view path) {
  return LoadSceneAsync(BuildIndexOf(path));
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= BuildSceneCount()) return nullptr;
  Impl& s = State();
  auto op = std::make_shared<AsyncOperation>();
  const int frames = s.buildList[static_cast<std::size_t>(buildIndex)].loadFrames;
  s.pending.push_back({op, buildIndex, 0, frames, frames});
  return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
  if (!IsLoaded(scene) || scene == State().persistent.get()) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  // Stores the handle, not the pointer: the scene may be gone when the operation falls due, and
  // handles are not reused.
  State().pending.push_back({op, -1, scene->handle_, 1, 1});
  return op;
}

// Counts each operation down by one per call and runs those that reach zero, in the order they
// were requested.
void SceneManager::AdvanceOperations() {
  Impl& s = State();
  std::vector<Impl::Pending> due;
  for (auto& p : s.pending) {
    --p.framesLeft;
    // Waiting alone reaches 0.9 at most: a three-frame load reads about 0.3, 0.6, then 0.9 before
    // its work runs.
    p.operation->progress_ =
        0.9f * static_cast<float>(p.totalFrames - p.framesLeft) / static_cast<float>(p.totalFrames);
  }
  auto split = std::stable_partition(s.pending.begin(), s.pending.end(),
                                     [](const Impl::Pending& p) { return p.framesLeft > 0; });
  // Due entries leave the queue before any runs, because builders and listeners may queue more;
  // those wait for the next call.
  due.assign(std::make_move_iterator(split), std::make_move_iterator(s.pending.end()));
  s.pending.erase(split, s.pending.end());
  for (auto& p : due) {
    if (p.buildIndex >= 0) {
      Load(p.buildIndex);
    } else if (Scene* scene = GetSceneByHandle(p.sceneHandle)) {
      Unload(*scene);
    }
    // An unload whose scene has already gone finishes too.
    p.operation->Finish();
  }
}

Scene& SceneManager::CreateScene(std::string name) {
  Impl& s = State();
  s.scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), "", -1)));
  Scene& scene = *s.scenes.back();
  scene.loaded_ = true;
  if (s.activeHandle == 0) s.activeHandle = scene.handle_;
  return scene;
}

int SceneManager::SceneCount() noexcept { return static_cast<int>(State().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  const Impl& s = State();
  if (index < 0 || index >= static_cast<int>(s.scenes.size())) return nullptr;
  return s.scenes[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (const auto& scene : State().scenes)
    if (scene->name_ == name) return scene.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByPath(std::string_view path) {
  for (const auto& scene : State().scenes)
    if (scene->path_ == path) return scene.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByHandle(int handle) {
  const Impl& s = State();
  for (const auto& scene : s.scenes)
    if (scene->handle_ == handle) return scene.get();
  if (s.persistent && s.persistent->handle_ == handle) return s.persistent.get();
  return nullptr;
}

// The pointer is only compared, never dereferenced, so it may belong to a scene already freed.
bool SceneManager::IsLoaded(const Scene* scene) {
  if (scene == nullptr) return false;
  const Impl& s = State();
  if (scene == s.persistent.get()) return true;
  return std::any_of(s.scenes.begin(), s.scenes.end(),
                     [&](const auto& p) { return p.get() == scene; });
}

// With no scene active this creates one, which CreateScene then makes active, so asking can change
// the scene list.
Scene& SceneManager::ActiveScene() {
  Impl& s = State();
  if (Scene* scene = GetSceneByHandle(s.activeHandle); scene && scene != s.persistent.get())
    return *scene;
  return CreateScene("Untitled");
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!IsLoaded(scene) || scene == State().persistent.get()) return false;
  State().activeHandle = scene->handle_;
  return true;
}

Scene& SceneManager::CreationScene() {
  Impl& s = State();
  return s.building.empty() ? ActiveScene() : *s.building.back();
}

Scene& SceneManager::PersistentScene() {
  Impl& s = State();
  if (!s.persistent) {
    s.persistent.reset(new Scene("Persistent", "", -1));
    s.persistent->loaded_ = true;
  }
  return *s.persistent;
}

void SceneManager::KeepAcrossSceneChanges(GameObject& root) {
  // The whole tree moves, from its topmost ancestor, even when a child is passed.
  GameObject& top = root.GetTransform().Root().GetGameObject();
  top.Reparent(nullptr, &PersistentScene(), -1);
}

void SceneManager::MoveGameObjectToScene(GameObject& root, Scene& scene) {
  if (root.Parent() != nullptr)
    throw std::invalid_argument("only a root object can move to another scene");
  if (root.GetScene() != &scene) root.Reparent(nullptr, &scene, -1);
}

int SceneManager::AddSceneLoadedListener(SceneListener listener) {
  Impl& s = State();
  // Both kinds draw ids from one counter, so RemoveListener needs only the id.
  s.listeners.push_back({s.nextListenerId, true, std::move(listener)});
  return s.nextListenerId++;
}

int SceneManager::AddSceneUnloadedListener(SceneListener listener) {
  Impl& s = State();
  s.listeners.push_back({s.nextListenerId, false, std::move(listener)});
  return s.nextListenerId++;
}

void SceneManager::RemoveListener(int id) {
  auto& l = State().listeners;
  l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& e) { return e.id == id; }), l.end());
}

void SceneManager::ForEachRoot(const std::function<void(GameObject&)>& visit) {
  Impl& s = State();
  // Scenes are copied up front and each scene's roots when its turn comes. The copies are raw
  // pointers, so visit must not free a scene or root still to be visited.
  std::vector<Scene*> scenes;
  for (const auto& scene : s.scenes) scenes.push_back(scene.get());
  if (s.persistent) scenes.push_back(s.persistent.get());
  for (Scene* scene : scenes)
    for (GameObject* root : scene->GetRootGameObjects()) visit(*root);
}

void SceneManager::Reset() {
  Impl& s = State();
  // Dropped operations never get their Finish call.
  s.pending.clear();
  s.listeners.clear();  // a reset notifies nobody: listeners may belong to a finished test
  while (!s.scenes.empty()) Unload(*s.scenes.back());
  if (s.persistent) {
    // Emptied while still installed: a hook that asks for PersistentScene gets this one instead of
    // creating another.
    s.persistent->DestroyAllRoots();
    s.persistent.reset();
  }
  s.buildList.clear();
  s.building.clear();
  s.activeHandle = 0;
}

}  // namespace engine
