#include "engine/web/IdbfsFolder.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// JavaScript inside EM_JS is not C++: keep the formatter away from it.
// clang-format off

// `done` is a void(void* self, int ok).
EM_JS(void, vorn_idbfs_mount, (const char* folder, void* done, void* self), {
  const path = UTF8ToString(folder);
  const storage = Module.vornStorage = {path : path, dirty : false, busy : false, syncs : 0};
  const callback = (ok) => getWasmTableEntry(done)(self, ok ? 1 : 0);
  const under = (p) => typeof p === 'string' && (p === path || p.startsWith(path + '/'));
  storage.sync = () => {
    if (storage.busy || !storage.dirty) return;
    storage.dirty = false;
    storage.busy = true;
    FS.syncfs(
        false, (error) => {
          storage.busy = false;
          if (error) {
            console.error('vorn: cannot save ' + path + ' to IndexedDB: ' + error);
          } else {
            ++storage.syncs;
          }
          if (storage.dirty) storage.sync();
        });
  };
  storage.touch = (p) => {
    if (!under(p) || storage.dirty) return;
    storage.dirty = true;
    setTimeout(storage.sync, 0);
  };
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (error) {
    console.error('vorn: cannot mount ' + path + ': ' + error);
    callback(false);
    return;
  }
  FS.syncfs(
      true, (error) => {
        if (error) console.error('vorn: cannot read ' + path + ' from IndexedDB: ' + error);
        // Every change under the folder goes through one of these; each marks it for saving.
        storage.originals = {};
        const watch = (name, paths) => {
          const original = storage.originals[name] = FS[name];
          FS[name] = function() {
            const result = original.apply(FS, arguments);
            for (const changed of paths(arguments)) storage.touch(changed);
            return result;
          };
        };
        watch('write', (args) => [args[0].path]);
        watch('rename', (args) => [ args[0], args[1] ]);
        watch('unlink', (args) => [args[0]]);
        watch('rmdir', (args) => [args[0]]);
        watch('mkdir', (args) => [args[0]]);
        callback(!error);
      });
});

EM_JS(void, vorn_idbfs_sync_now, (), {
  if (Module.vornStorage) Module.vornStorage.sync();
});

EM_JS(int, vorn_idbfs_sync_count, (),
      { return Module.vornStorage ? Module.vornStorage.syncs : 0; });

EM_JS(int, vorn_idbfs_dirty, (), {
  const storage = Module.vornStorage;
  return storage && (storage.dirty || storage.busy) ? 1 : 0;
});

EM_JS(void, vorn_idbfs_unmount, (), {
  const storage = Module.vornStorage;
  if (storage && storage.originals) Object.assign(FS, storage.originals);
  Module.vornStorage = null;
});

// clang-format on
}  // namespace

IdbfsFolder::IdbfsFolder(std::string folder, std::function<void(bool)> mounted)
    : path(std::move(folder)), onMounted(std::move(mounted)) {
  vorn_idbfs_mount(path.c_str(), reinterpret_cast<void*>(&IdbfsFolder::Mounted), this);
}

IdbfsFolder::~IdbfsFolder() { vorn_idbfs_unmount(); }

void IdbfsFolder::Mounted(void* self, int ok) {
  auto& folder = *static_cast<IdbfsFolder*>(self);
  DataFolder::SetOverride(folder.path);
  if (!ok) Log::Warning("Saves stay in memory for this visit: IndexedDB is unavailable");
  if (folder.onMounted) std::exchange(folder.onMounted, nullptr)(ok != 0);
}

void IdbfsFolder::SyncNow() { vorn_idbfs_sync_now(); }

int IdbfsFolder::SyncCount() const { return vorn_idbfs_sync_count(); }

bool IdbfsFolder::HasUnsavedChanges() const { return vorn_idbfs_dirty() != 0; }

}  // namespace engine
