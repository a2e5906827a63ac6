// web_storage.cpp: IDBFS mount and initial load, the write-backs of what this tab changed, the
// closing-page journal, and the storage's part in handing the saved game to another tab.
#include "host/web/web_storage.h"

#include <emscripten/emscripten.h>

#include "host/web/web_tab_owner.h"

namespace host::web {
namespace {

std::function<void(bool)>& ReadyHandler()
{
    static std::function<void(bool)> handler;
    return handler;
}

std::function<void()>& LeavingHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::string& FolderToMount()
{
    static std::string folder;
    return folder;
}

// Module.hexalumeStore: the folder, whether write-backs are on, the one-at-a-time state, and `base`: the
// text of each file as this tab last knew it in IndexedDB (loaded or written by this tab). A write-back
// writes only the files that differ from `base`, and only where IndexedDB still holds the `base` text,
// in one transaction: what another tab wrote is never overwritten, rolled back or deleted.
// `token` marks this tab's ownership in IndexedDB itself: the folder's own entry carries the token of the
// tab that last took the saved game, and a write-back goes ahead only while that is this tab's. A tab that
// lost the saved game without learning it yet (frozen or hung while another took over) so never writes.
// Module.hexalumeJournal: {taken, files: {path: {text, base}}} under a localStorage key of this tab's:
// its changed files (text null: removed here) and what IndexedDB held before them. It is removed once a
// write-back that began after it was taken has finished. The next owner to start applies the journals it
// finds, newest first, each file only where IndexedDB still holds its `base`.
// The folder is flat: the game keeps its files side by side.
EM_JS(void, MountAndLoad, (const char* folderPtr), {
    var folder = UTF8ToString(folderPtr);
    var owner = Module.hexalumeOwner;
    var decoder = new TextDecoder();
    var token = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
    var store = Module.hexalumeStore = {
        folder: folder, token: token, enabled: false, busy: false, again: false, base: {}, idle: []
    };
    var journalPrefix = 'hexalume-journal:' + folder;
    var key = journalPrefix + ':' + token;

    // path -> text of every file in the folder now.
    function readFolder() {
        var files = {};
        FS.readdir(folder).forEach(function(name) {
            var path = folder + '/' + name;
            if (name !== '.' && name !== '..' && FS.isFile(FS.stat(path).mode)) files[path] = decoder.decode(FS.readFile(path));
        });
        return files;
    }

    // path -> new text, or null where this tab removed the file, for what differs from `base`.
    function changes() {
        var files = readFolder();
        var changed = {};
        Object.keys(files).forEach(function(path) {
            if (store.base[path] !== files[path]) changed[path] = files[path];
        });
        Object.keys(store.base).forEach(function(path) {
            if (!(path in files)) changed[path] = null;
        });
        return changed;
    }

    function known(path) { return path in store.base ? store.base[path] : null; }

    // done(error, conflictPath): the changed files are in IndexedDB, or none of them is.
    function writeChanges(done) {
        var changed = changes();
        var paths = Object.keys(changed);
        if (!paths.length) return done(null, null);
        var entries = {};  // the bytes as they are now, read in the same turn as the texts compared
        paths.forEach(function(path) {
            if (changed[path] === null) return;
            var stat = FS.stat(path);
            entries[path] = {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)};
        });
        IDBFS.getDB(folder, function(error, db) {
            if (error) return done(error, null);
            var transaction;
            try {
                transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            } catch (e) {
                return done(e, null);
            }
            var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
            var conflict = null;
            var failure = null;
            var stop = function(e) {
                if (!failure) failure = e;
                try {
                    transaction.abort();
                } catch (ignored) {
                }
            };
            var claim = files.get(folder);
            claim.onsuccess = function() {
                if (!claim.result || claim.result.owner !== token) {
                    conflict = folder;
                    stop(null);
                    return;
                }
                paths.forEach(writeOne);
            };
            function writeOne(path) {
                var get = files.get(path);
                get.onsuccess = function() {
                    if (conflict || failure) return;
                    var there = get.result && get.result.contents ? decoder.decode(new Uint8Array(get.result.contents)) : null;
                    if (there !== known(path)) {
                        conflict = path;
                        stop(null);
                        return;
                    }
                    try {
                        if (changed[path] === null) {
                            files.delete(path);
                        } else {
                            files.put(entries[path], path);
                        }
                    } catch (e) {
                        stop(e);
                    }
                };
            }
            transaction.oncomplete = function() {
                paths.forEach(function(path) {
                    if (changed[path] === null) {
                        delete store.base[path];
                    } else {
                        store.base[path] = changed[path];
                    }
                });
                done(null, null);
            };
            transaction.onabort = function() {
                done(conflict ? null : (failure || transaction.error || new Error('the write was cut off')), conflict);
            };
        });
    }

    var journal = Module.hexalumeJournal = {
        generation: 0,
        // Keys of the journals applied at start, removed with this tab's own after the next write-back.
        restored: [],
        take: function() {
            var changed = changes();
            var files = {};
            Object.keys(changed).forEach(function(path) {
                files[path] = {text: changed[path], base: known(path)};
            });
            journal.generation += 1;
            if (Object.keys(files).length) {
                localStorage.setItem(key, JSON.stringify({taken: Date.now(), files: files}));
            } else {
                localStorage.removeItem(key);
            }
        },
        // Puts the files of the journals that earlier pages left into the folder, newest first, each file
        // where IndexedDB still holds what that page had loaded; true when there was a journal.
        restore: function() {
            var found = [];
            for (var i = 0; i < localStorage.length; ++i) {
                var name = localStorage.key(i);
                if (name !== journalPrefix && name.indexOf(journalPrefix + ':') !== 0) continue;
                var kept = null;
                try {
                    kept = JSON.parse(localStorage.getItem(name));
                } catch (e) {
                    console.warn('The copy of a save under ' + name + ' cannot be read:', e);
                }
                found.push({name: name, taken: (kept && kept.taken) || 0, files: (kept && kept.files) || {}});
            }
            found.sort(function(x, y) { return y.taken - x.taken; });
            var settled = {};  // the files a newer journal has put in place
            found.forEach(function(kept) {
                Object.keys(kept.files).forEach(function(path) {
                    if (path.indexOf(folder + '/') !== 0 || path.indexOf('/', folder.length + 1) >= 0) return;
                    if (settled[path]) return;
                    var entry = kept.files[path];
                    var now = known(path);
                    // Pages before this one kept the text alone, under the folder's name.
                    if (typeof entry === 'string') entry = {text: entry, base: now};
                    if (!entry || entry.base !== now) {
                        if (entry && entry.text !== now) console.warn('A newer save is kept over an older copy of ' + path);
                        return;
                    }
                    settled[path] = true;
                    if (entry.text === now) return;
                    if (entry.text === null) {
                        FS.unlink(path);
                    } else {
                        FS.writeFile(path, entry.text);
                    }
                });
                journal.restored.push(kept.name);
            });
            journal.generation += 1;
            return found.length > 0;
        },
        written: function(generation) {
            if (generation >= journal.generation) localStorage.removeItem(key);
            journal.restored.forEach(function(name) { localStorage.removeItem(name); });
            journal.restored = [];
        }
    };

    function run() {
        store.busy = true;
        store.again = false;
        var generation = journal.generation;
        writeChanges(function(error, conflict) {
            store.busy = false;
            if (conflict) {
                // Another tab has saved since this one last read: its files stand, and this tab stops.
                console.warn('Another tab has the saved game (' + conflict + '); this tab no longer saves.');
                store.enabled = false;
                if (owner) owner.lost();
            } else if (error) {
                // The files are still in memory and in the journal: a later write-back carries them.
                console.error('The saved game could not be written to the browser storage:', error);
            } else {
                try {
                    journal.written(generation);
                } catch (e) {
                }
            }
            if (store.again && store.enabled) {
                run();
                return;
            }
            var waiting = store.idle;
            store.idle = [];
            waiting.forEach(function(f) { f(); });
        });
    }

    store.persist = function() {
        if (!store.enabled) return;
        try {
            journal.take();
        } catch (e) {
            console.warn('No copy of the save could be kept for a closing page:', e);
        }
        if (store.busy) {
            store.again = true;
            return;
        }
        run();
    };
    store.whenIdle = function(f) {
        if (store.busy) {
            store.idle.push(f);
        } else {
            f();
        }
    };

    if (owner) {
        owner.leave = function(done) {
            try {
                _hexalume_saved_game_leaving();
            } catch (e) {
                console.error('The game could not be saved before another tab took it:', e);
            }
            store.persist();
            store.whenIdle(function() {
                store.enabled = false;
                done();
            });
        };
        owner.stopped = function() { store.enabled = false; };
    }

    function loaded(ok) {
        if (owner) owner.ready = true;
        _hexalume_storage_loaded(ok ? 1 : 0);
    }
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        console.error('The saved-game folder could not be mounted:', e);
        loaded(false);
        return;
    }
    // Marks IndexedDB as this tab's, then reads it: a former owner's write-back either ended before the
    // mark (and is read here) or finds the mark and writes nothing.
    function claim(then) {
        IDBFS.getDB(folder, function(error, db) {
            if (error) return then(error);
            try {
                var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
                var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
                var get = files.get(folder);
                get.onsuccess = function() {
                    var stat = FS.stat(folder);
                    var entry = get.result || {timestamp: stat.mtime, mode: stat.mode};
                    entry.owner = token;
                    files.put(entry, folder);
                };
                transaction.oncomplete = function() { then(null); };
                transaction.onabort = function() { then(transaction.error || new Error('the claim was cut off')); };
            } catch (e) {
                then(e);
            }
        });
    }
    claim(function(claimError) {
        FS.syncfs(true, function(error) {
            error = error || claimError;
            if (error) console.error('Saved games could not be loaded from the browser storage:', error);
            store.enabled = !error;
            var restored = false;
            if (store.enabled) {
                try {
                    store.base = readFolder();
                    restored = journal.restore();
                } catch (e) {
                    console.warn('The copy of the last save could not be read:', e);
                }
            }
            loaded(store.enabled);
            if (restored) store.persist();
        });
    });
});

EM_JS(void, WriteBack, (), {
    var store = Module.hexalumeStore;
    if (store) store.persist();
});

EM_JS(void, TakeJournal, (), {
    var store = Module.hexalumeStore;
    if (!store || !store.enabled) return;
    try {
        Module.hexalumeJournal.take();
    } catch (e) {
        console.warn('No copy of the save could be kept for a closing page:', e);
    }
});

}  // namespace

void MountPersistentFolder(const std::string& folder, std::function<void(bool)> onReady)
{
    ReadyHandler() = std::move(onReady);
    FolderToMount() = folder;
    ClaimSavedGame(folder, [] { MountAndLoad(FolderToMount().c_str()); });
}

void PersistFolder() { WriteBack(); }
void JournalFolder() { TakeJournal(); }
void OnSavedGameLeaving(std::function<void()> saveNow) { LeavingHandler() = std::move(saveNow); }

}  // namespace host::web

// Called from the script above.
extern "C" EMSCRIPTEN_KEEPALIVE void hexalume_storage_loaded(int ok)
{
    auto handler = std::move(host::web::ReadyHandler());
    if (handler) handler(ok != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void hexalume_saved_game_leaving()
{
    if (host::web::LeavingHandler()) host::web::LeavingHandler()();
}
