// web_storage.cpp: IDBFS mount, the initial load and the serialised write-backs.
#include "host/web/web_storage.h"

#include <emscripten/emscripten.h>

namespace host::web {
namespace {

std::function<void(bool)>& ReadyHandler()
{
    static std::function<void(bool)> handler;
    return handler;
}

EM_JS(void, MountAndLoad, (const char* folderPtr), {
    var folder = UTF8ToString(folderPtr);
    var store = Module.hexalumeStore = {folder: folder, enabled: false, busy: false, again: false};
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
        _hexalume_storage_loaded(error ? 0 : 1);
    });
});

EM_JS(void, WriteBack, (), {
    var store = Module.hexalumeStore;
    if (!store || !store.enabled) return;
    if (store.busy) {
        store.again = true;
        return;
    }
    var run = function() {
        store.busy = true;
        store.again = false;
        FS.syncfs(false, function(error) {
            store.busy = false;
            if (error) {
                // Kept for the next request: the files are still in memory and a later write-back
                // carries them.
                console.error('The saved game could not be written to the browser storage:', error);
            }
            if (store.again) run();
        });
    };
    run();
});

}  // namespace

void MountPersistentFolder(const std::string& folder, std::function<void(bool)> onReady)
{
    ReadyHandler() = std::move(onReady);
    MountAndLoad(folder.c_str());
}

void PersistFolder() { WriteBack(); }

}  // namespace host::web

extern "C" EMSCRIPTEN_KEEPALIVE void hexalume_storage_loaded(int ok)
{
    auto handler = std::move(host::web::ReadyHandler());
    if (handler) handler(ok != 0);
}
