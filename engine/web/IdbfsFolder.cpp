/*
 * Mirrors one folder of Emscripten's in-memory file system in IndexedDB through IDBFS. The
 * constructor starts the mount; once the stored files are read, a journal left in localStorage is
 * replayed, and the FS functions that change files are wrapped so that each changed path lands in
 * a set. A zero-delay timer passes that set to FS.syncfs, one run at a time. All of this state
 * sits in Module.vornStorage, a single object per page, so the methods here act on that object
 * rather than on fields of their own.
 */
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
  const JOURNAL = 'vorn-journal:' + path;
  const storage = Module.vornStorage = {
    path : path, changed : new Set(), inflight : new Set(), busy : false, queued : false, syncs : 0,
    stopped : false
  };
  const callback = (ok) => getWasmTableEntry(done)(self, ok ? 1 : 0);
  const under = (p) => typeof p === 'string' && (p === path || p.startsWith(path + '/'));
  const toBase64 = (bytes) => {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };
  const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const readJournal = () => {
    try {
      // A missing key parses as 'null', so an absent journal and an unreadable one both come back
      // as null.
      return JSON.parse(localStorage.getItem(JOURNAL) || 'null');
    } catch (error) {
      return null;
    }
  };
  storage.sync = () => {
    if (storage.stopped || storage.busy || storage.changed.size === 0) return;
    storage.inflight = storage.changed;
    storage.changed = new Set();
    storage.busy = true;
    FS.syncfs(false, (error) => {
      storage.busy = false;
      if (error) {
        console.error('vorn: cannot save ' + path + ' to IndexedDB: ' + error);
        // The failed paths rejoin those changed during the run, so the set is not empty and the
        // next attempt follows after 1000 ms.
        for (const p of storage.inflight) storage.changed.add(p);
      } else {
        ++storage.syncs;
        // A path changed while this run was under way may exist only in memory and the journal, so
        // the journal goes only when nothing waits.
        if (storage.changed.size === 0) {
          try { localStorage.removeItem(JOURNAL); } catch (ignored) {}
        }
      }
      storage.inflight = new Set();
      if (storage.changed.size) setTimeout(storage.sync, error ? 1000 : 0);
    });
  };
  storage.touch = (p) => {
    if (!under(p)) return;
    storage.changed.add(p);
    if (storage.queued) return;
    storage.queued = true;
    setTimeout(() => { storage.queued = false; storage.sync(); }, 0);
  };
  // A page being closed may be gone before IndexedDB answers; what has not reached it yet is
  // also written to localStorage, which stores at once, and the next visit puts it back.
  storage.journal = () => {
    const paths = new Set([...storage.changed, ...storage.inflight]);
    if (storage.stopped || paths.size === 0) return;
    const journal = readJournal() || {};
    for (const p of paths) {
      let entry = null;  // null: the path is gone
      try {
        const stat = FS.stat(p);
        // The modification time is kept with the content so that the replay can tell which copy is
        // newer.
        entry = FS.isDir(stat.mode) ? {dir : true, time : stat.mtime.getTime()}
                                    : {data : toBase64(FS.readFile(p)), time : stat.mtime.getTime()};
      } catch (missing) {}
      // Replaces the older entry of this path; entries of other paths from an earlier journal
      // stay.
      journal[p] = entry;
    }
    try {
      localStorage.setItem(JOURNAL, JSON.stringify(journal));
    } catch (error) {
      console.error('vorn: cannot keep ' + path + ' in localStorage: ' + error);
    }
  };
  const replayJournal = () => {
    const journal = readJournal();
    if (!journal) return;
    for (const p of Object.keys(journal)) {
      if (!under(p)) continue;
      const entry = journal[p];
      try {
        let stored = null;
        try { stored = FS.stat(p); } catch (missing) {}
        // With a journal time of 5000 and a stored time of 6000 the stored file wins. A removal is
        // a null entry without a time, so it is applied whenever the path still exists.
        if (entry && stored && stored.mtime.getTime() >= entry.time) continue;  // IndexedDB is newer
        if (entry === null) {
          if (stored) FS.isDir(stored.mode) ? FS.rmdir(p) : FS.unlink(p);
        } else if (entry.dir) {
          FS.mkdirTree(p);
        } else {
          // Writing a file does not create its parents: for '/save/a/b.txt' this makes '/save/a'
          // first.
          FS.mkdirTree(p.substring(0, p.lastIndexOf('/')));
          FS.writeFile(p, fromBase64(entry.data));
        }
        // The wrappers below are not installed yet during the replay, so the path has to be marked
        // for saving by hand.
        storage.changed.add(p);
      } catch (error) {
        console.error('vorn: cannot put back ' + p + ': ' + error);
      }
    }
    setTimeout(storage.sync, 0);
  };
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (error) {
    console.error('vorn: cannot mount ' + path + ': ' + error);
    // This path answers synchronously, so Mounted runs before the constructor has returned.
    callback(false);
    return;
  }
  FS.syncfs(true, (error) => {
    if (error) console.error('vorn: cannot read ' + path + ' from IndexedDB: ' + error);
    replayJournal();
    // Every change under the folder goes through one of these; each marks it for saving.
    storage.originals = {};
    const watch = (name, paths) => {
      const original = storage.originals[name] = FS[name];
      FS[name] = function() {
        // The original runs first: if it throws, the error reaches the caller and no path is
        // marked.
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

// The journal covers waiting and in-flight paths alike, which matters when a run is under way, as
// sync then returns without starting another.
EM_JS(void, vorn_idbfs_sync_now, (), {
  const storage = Module.vornStorage;
  if (!storage) return;
  storage.journal();
  storage.sync();
});

EM_JS(void, vorn_idbfs_stop_saving, (), {
  if (Module.vornStorage) Module.vornStorage.stopped = true;
});

EM_JS(int, vorn_idbfs_sync_count, (),
      { return Module.vornStorage ? Module.vornStorage.syncs : 0; });

// A running write counts as dirty, because its paths have left the changed set but may not be
// stored yet.
EM_JS(int, vorn_idbfs_dirty, (), {
  const storage = Module.vornStorage;
  return storage && (storage.changed.size > 0 || storage.busy) ? 1 : 0;
});

// After a failed mount nothing was wrapped and there are no originals to put back, hence the
// check.
EM_JS(void, vorn_idbfs_unmount, (), {
  const storage = Module.vornStorage;
  if (storage && storage.originals) Object.assign(FS, storage.originals);
  Module.vornStorage = null;
});

// clang-format on
}  // namespace

IdbfsFolder::IdbfsFolder(std::string folder, std::function<void(bool)> mounted)
    : path_(std::move(folder)), onMounted_(std::move(mounted)) {
  // JavaScript finds the callback by its index in the wasm table and keeps `this` as a plain
  // address, so the object must stay where it is until Mounted has run.
  vorn_idbfs_mount(path_.c_str(), reinterpret_cast<void*>(&IdbfsFolder::Mounted), this);
}

IdbfsFolder::~IdbfsFolder() { vorn_idbfs_unmount(); }

// The data folder is set on failure too, and before the owner's callback, so that callback can
// already use it.
void IdbfsFolder::Mounted(void* self, int ok) {
  auto& folder = *static_cast<IdbfsFolder*>(self);
  DataFolder::SetOverride(folder.path_);
  if (!ok) Log::Warning("Saves stay in memory for this visit: IndexedDB is unavailable");
  // The member is emptied before the call, so the callback runs once at most.
  if (folder.onMounted_) std::exchange(folder.onMounted_, nullptr)(ok != 0);
}

void IdbfsFolder::SyncNow() { vorn_idbfs_sync_now(); }

void IdbfsFolder::StopSaving() { vorn_idbfs_stop_saving(); }

int IdbfsFolder::SyncCount() const { return vorn_idbfs_sync_count(); }

bool IdbfsFolder::HasUnsavedChanges() const { return vorn_idbfs_dirty() != 0; }

}  // namespace engine
