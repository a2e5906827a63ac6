// web_storage.cpp: IDBFS mount, the initial load, the serialised write-backs and the closing-page journal.
#include "host/web/web_storage.h"

#include <emscripten/emscripten.h>

namespace host::web {
namespace {

std::function<void(bool)>& ReadyHandler()
{
    static std::function<void(bool)> handler;
    return handler;
}

// Module.hexalumeStore: the folder, whether write-backs are on, and the one-at-a-time state.
// Module.hexalumeJournal: {files: {path: text}} under one localStorage key, removed once a write-back
// that began after it was taken has finished.
EM_JS(void, MountAndLoad, (const char* folderPtr), {
    var folder = UTF8ToString(folderPtr);
    var store = Module.hexalumeStore = {folder: folder, enabled: false, busy: false, again: false};
    var key = 'hexalume-journal:' + folder;
    var journal = Module.hexalumeJournal = {
        generation: 0,
        take: function() {
            var files = {};
            FS.readdir(folder).forEach(function(name) {
                var path = folder + '/' + name;
                if (FS.isFile(FS.stat(path).mode)) files[path] = FS.readFile(path, {encoding: 'utf8'});
            });
            journal.generation += 1;
            localStorage.setItem(key, JSON.stringify({files: files}));
        },
        // Puts the files of a journal that an earlier page left into the folder; true when there was one.
        restore: function() {
            var text = localStorage.getItem(key);
            if (!text) return false;
            var files = JSON.parse(text).files || {};
            Object.keys(files).forEach(function(path) {
                FS.writeFile(path, files[path]);
            });
            journal.generation += 1;
            return true;
        },
        written: function(generation) {
            if (generation >= journal.generation) localStorage.removeItem(key);
        }
    };
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        console.error('The saved-game folder could not be mounted:', e);
        _hexalume_storage_loaded(0);
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) console.error('Saved games could not be loaded from the browser storage:', error);
        store.enabled = !error;
        var restored = false;
        if (store.enabled) {
            try {
                restored = journal.restore();
            } catch (e) {
                console.warn('The copy of the last save could not be read:', e);
            }
        }
        _hexalume_storage_loaded(store.enabled ? 1 : 0);
        if (restored) _hexalume_persist_folder();
    });
});

EM_JS(void, WriteBack, (), {
    var store = Module.hexalumeStore;
    var journal = Module.hexalumeJournal;
    if (!store || !store.enabled) return;
    if (store.busy) {
        store.again = true;
        return;
    }
    var run = function() {
        store.busy = true;
        store.again = false;
        var generation = journal.generation;
        FS.syncfs(false, function(error) {
            store.busy = false;
            if (error) {
                // The files are still in memory (and in the journal, if one was taken): a later
                // write-back carries them.
                console.error('The saved game could not be written to the browser storage:', error);
            } else {
                try {
                    journal.written(generation);
                } catch (e) {
                }
            }
            if (store.again) run();
        });
    };
    run();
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
    MountAndLoad(folder.c_str());
}

void PersistFolder() { WriteBack(); }
void JournalFolder() { TakeJournal(); }

}  // namespace host::web

// Called from the script above.
extern "C" EMSCRIPTEN_KEEPALIVE void hexalume_persist_folder() { host::web::PersistFolder(); }

extern "C" EMSCRIPTEN_KEEPALIVE void hexalume_storage_loaded(int ok)
{
    auto handler = std::move(host::web::ReadyHandler());
    if (handler) handler(ok != 0);
}
