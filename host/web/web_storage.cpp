// web_storage.cpp: IDBFS mount and initial load, the write-backs of what this tab changed, the
// closing-page journal, and the storage's part in handing the saved game to another tab.
#include "host/web/web_storage.h"

#include <emscripten/emscripten.h>

#include "host/player_notices.h"
#include "host/web/web_tab_owner.h"

namespace host::web {
namespace {

constexpr const char* kStorageRefusedNotice =
    "Your browser is not letting this page store your game; moves made now will be lost when the page closes.";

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
// The folder is flat: the game keeps its files side by side. An entry of IndexedDB that is not a file of it
// (a damaged entry, or a stray one under another name) is set aside under `folder:set-aside:...` and left
// there, so that the rest loads and saving goes on.
// IndexedDB that cannot be opened or read, a start that cannot mark it, or a write-back that fails: the
// player is told once (hexalume_storage_refused) and plays on. Where the start's mark failed, the next
// write-back puts it, as long as no other tab has marked IndexedDB meanwhile.
EM_JS(void, MountAndLoad, (const char* folderPtr), {
    var folder = UTF8ToString(folderPtr);
    var owner = Module.hexalumeOwner;
    var decoder = new TextDecoder();
    var token = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
    var store = Module.hexalumeStore = {
        folder: folder, token: token, enabled: false, busy: false, again: false, base: {}, idle: [],
        db: null,
        unclaimed: false,     // the start could not mark IndexedDB as this tab's
        seenOwner: undefined  // the mark IndexedDB held at the start
    };
    var journalPrefix = 'hexalume-journal:' + folder;
    var key = journalPrefix + ':' + token;
    var asidePrefix = folder + ':set-aside:';
    var setAsideCount = 0;

    // Tells the player, once, that moves made now are not kept.
    function refused(what, error) {
        console.error(what, error);
        try {
            _hexalume_storage_refused();
        } catch (e) {
        }
    }

    // The file name of an IndexedDB key that is a file of the folder; null for any other key.
    function fileName(entryKey) {
        if (typeof entryKey !== 'string' || entryKey.indexOf(folder + '/') !== 0) return null;
        var name = entryKey.slice(folder.length + 1);
        return name && name !== '.' && name !== '..' && name.indexOf('/') < 0 ? name : null;
    }

    // The bytes of an entry that is a regular file as IDBFS stores one; null for anything else.
    function bytesOf(entry) {
        if (!entry || typeof entry !== 'object' || typeof entry.mode !== 'number' || !FS.isFile(entry.mode)) return null;
        var contents = entry.contents;
        if (contents instanceof ArrayBuffer) return new Uint8Array(contents);
        if (ArrayBuffer.isView(contents)) return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
        if (Array.isArray(contents)) return Uint8Array.from(contents);
        return null;
    }

    // Moves the entry under `entryKey` to a key of its own outside the folder, within `files`'s
    // transaction; the file name it had, if any, for the player's notice.
    function setAside(files, entryKey, entry) {
        var kept = asidePrefix + Date.now().toString(36) + '-' + (setAsideCount++) + ':' + String(entryKey);
        files.put(entry, kept);
        files.delete(entryKey);
        console.warn('An entry of the browser storage that is not a readable file was set aside as ' + kept);
        return fileName(entryKey);
    }

    function toldSetAside(names) {
        if (!names.length) return;
        try {
            Module.ccall('hexalume_storage_set_aside', null, ['string'], [names.join(', ')]);
        } catch (e) {
        }
    }

    // done(error, db): one connection, opened once and kept; a closed one is opened again.
    function openDatabase(done) {
        if (store.db) return done(null, store.db);
        var finished = false;
        var finish = function(error, db) {
            if (finished) return;
            finished = true;
            done(error, db);
        };
        var request;
        try {
            if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
            request = indexedDB.open(folder, IDBFS.DB_VERSION);
        } catch (e) {
            return finish(e, null);
        }
        request.onupgradeneeded = function() {
            try {
                var db = request.result;
                var files = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
                                ? request.transaction.objectStore(IDBFS.DB_STORE_NAME)
                                : db.createObjectStore(IDBFS.DB_STORE_NAME);
                if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', {unique: false});
            } catch (e) {
                try {
                    request.transaction.abort();
                } catch (ignored) {
                }
            }
        };
        request.onsuccess = function() {
            var db = request.result;
            var forget = function() {
                if (store.db === db) store.db = null;
                if (IDBFS.dbs[folder] === db) delete IDBFS.dbs[folder];
            };
            db.onversionchange = function() {
                forget();
                db.close();
            };
            db.onclose = forget;
            store.db = db;
            IDBFS.dbs[folder] = db;
            finish(null, db);
        };
        request.onerror = function(event) {
            if (event && event.preventDefault) event.preventDefault();
            finish(request.error || new Error('IndexedDB could not be opened'), null);
        };
    }

    // A transaction on the folder's store, or the exception that refused it (a closed connection is
    // forgotten, so that the next one opens again).
    function begin(db, mode) {
        try {
            return db.transaction([IDBFS.DB_STORE_NAME], mode);
        } catch (e) {
            if (store.db === db) store.db = null;
            if (IDBFS.dbs[folder] === db) delete IDBFS.dbs[folder];
            throw e;
        }
    }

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
        openDatabase(function(error, db) {
            if (error) return done(error, null);
            var transaction;
            try {
                transaction = begin(db, 'readwrite');
            } catch (e) {
                return done(e, null);
            }
            var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
            var conflict = null;
            var failure = null;
            var marking = false;
            var asideNames = [];
            var stop = function(e) {
                if (!failure) failure = e;
                try {
                    transaction.abort();
                } catch (ignored) {
                }
            };
            var claim = files.get(folder);
            claim.onsuccess = function() {
                try {
                    var entry = claim.result && typeof claim.result === 'object' ? claim.result : null;
                    var mark = entry ? entry.owner : undefined;
                    if (mark !== token) {
                        // Not this tab's mark: another tab took the saved game, unless the start could not
                        // put the mark and nobody has put one since; then it goes in with this write.
                        if (!store.unclaimed || mark !== store.seenOwner) {
                            conflict = folder;
                            stop(null);
                            return;
                        }
                        var stat = FS.stat(folder);
                        entry = entry || {timestamp: stat.mtime, mode: stat.mode};
                        entry.owner = token;
                        files.put(entry, folder);
                        marking = true;
                    }
                    paths.forEach(writeOne);
                } catch (e) {
                    stop(e);
                }
            };
            function writeOne(path) {
                var get = files.get(path);
                get.onsuccess = function() {
                    if (conflict || failure) return;
                    try {
                        var bytes = bytesOf(get.result);
                        if (get.result !== undefined && !bytes) {
                            var name = setAside(files, path, get.result);
                            if (name) asideNames.push(name);
                        }
                        var there = bytes ? decoder.decode(bytes) : null;
                        if (there !== known(path)) {
                            conflict = path;
                            stop(null);
                            return;
                        }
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
                if (marking) store.unclaimed = false;
                paths.forEach(function(path) {
                    if (changed[path] === null) {
                        delete store.base[path];
                    } else {
                        store.base[path] = changed[path];
                    }
                });
                toldSetAside(asideNames);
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
                // The files are still in memory and in the journal: a later write-back may carry them.
                refused('The saved game could not be written to the browser storage:', error);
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
    // The game runs with a folder that lives as long as the page; nothing is written back.
    function unavailable(what, error) {
        store.enabled = false;
        refused(what, error);
        loaded(false);
    }
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        unavailable('The saved-game folder could not be mounted:', e);
        return;
    }

    // Reads every entry. With `claim`, in one transaction: marks IndexedDB as this tab's (a former
    // owner's write-back either ended before the mark, and is read here, or finds the mark and writes
    // nothing) and sets aside each entry that is not a file of the folder. done(error, {files, owner,
    // aside}): `files` name -> {bytes, timestamp}, `owner` the mark found, `aside` the file names set aside.
    function readStore(db, claim, done) {
        var transaction = begin(db, claim ? 'readwrite' : 'readonly');
        var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        var found = {files: {}, owner: undefined, aside: []};
        var folderEntry = null;
        var failure = null;
        var stop = function(e) {
            if (!failure) failure = e;
            try {
                transaction.abort();
            } catch (ignored) {
            }
        };
        var cursor = files.openCursor();
        cursor.onsuccess = function() {
            try {
                var at = cursor.result;
                if (!at) {
                    found.owner = folderEntry ? folderEntry.owner : undefined;
                    if (claim) {
                        var stat = FS.stat(folder);
                        var entry = folderEntry || {timestamp: stat.mtime, mode: stat.mode};
                        entry.owner = token;
                        files.put(entry, folder);
                    }
                    return;
                }
                var entryKey = at.key;
                var value = at.value;
                if (entryKey === folder) {
                    folderEntry = value && typeof value === 'object' && !Array.isArray(value) ? value : null;
                } else if (typeof entryKey !== 'string' || entryKey.indexOf(asidePrefix) !== 0) {
                    var name = fileName(entryKey);
                    var bytes = name ? bytesOf(value) : null;
                    if (bytes) {
                        found.files[name] = {bytes: new Uint8Array(bytes), timestamp: value.timestamp};
                    } else if (claim) {
                        var was = setAside(files, entryKey, value);
                        if (was) found.aside.push(was);
                    } else {
                        console.warn('An entry of the browser storage that is not a readable file is left out: ' +
                                     String(entryKey));
                    }
                }
                at.continue();
            } catch (e) {
                stop(e);
            }
        };
        transaction.oncomplete = function() { done(null, found); };
        transaction.onabort = function() {
            done(failure || transaction.error || new Error('the start was cut off'), null);
        };
    }

    // Puts the files read into the folder and begins: write-backs on, the closing-page copies applied.
    function begun(found, claimed) {
        Object.keys(found.files).forEach(function(name) {
            var path = folder + '/' + name;
            var file = found.files[name];
            try {
                FS.writeFile(path, file.bytes);
                if (file.timestamp instanceof Date) FS.utime(path, file.timestamp.getTime(), file.timestamp.getTime());
            } catch (e) {
                console.warn('The stored file ' + path + ' could not be put in place:', e);
            }
        });
        store.seenOwner = found.owner;
        store.unclaimed = !claimed;
        store.enabled = true;
        var restored = false;
        try {
            store.base = readFolder();
            restored = journal.restore();
        } catch (e) {
            console.warn('The copy of the last save could not be read:', e);
        }
        loaded(true);
        toldSetAside(found.aside);
        if (restored) store.persist();
    }

    openDatabase(function(error, db) {
        if (error) return unavailable('The browser storage could not be opened:', error);
        var readOnly = function() {
            try {
                readStore(db, false, function(error, found) {
                    if (error) return unavailable('Saved games could not be loaded from the browser storage:', error);
                    begun(found, false);
                });
            } catch (e) {
                unavailable('Saved games could not be loaded from the browser storage:', e);
            }
        };
        var claimed = function(error, found) {
            if (!error) return begun(found, true);
            // Marking needs a write, which a full disk refuses: the files are read without it, and the
            // player is told that this tab may not be able to keep them.
            refused('The browser storage could not be marked as owned by this tab:', error);
            readOnly();
        };
        try {
            readStore(db, true, claimed);
        } catch (e) {
            claimed(e, null);
        }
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

// The storage refused to open, to be read, to be marked or to take a write-back: said once per page.
extern "C" EMSCRIPTEN_KEEPALIVE void hexalume_storage_refused()
{
    static bool told = false;
    if (told) return;
    told = true;
    host::PostPlayerNotice(host::web::kStorageRefusedNotice);
}

// Entries of the storage named as the folder's files (`names`, comma-separated) that were no readable
// files and were set aside there.
extern "C" EMSCRIPTEN_KEEPALIVE void hexalume_storage_set_aside(const char* names)
{
    host::PostPlayerNotice(std::string("Part of your game kept by this browser (") + names +
                           ") could not be read and was set aside; the game goes on saving.");
}

extern "C" EMSCRIPTEN_KEEPALIVE void hexalume_saved_game_leaving()
{
    if (host::web::LeavingHandler()) host::web::LeavingHandler()();
}
