// web_resources.cpp: the background fetch of files into the in-memory file system.
#include "host/web/web_resources.h"

#include <emscripten/emscripten.h>

namespace host::web {
namespace {

// The files in the order given (a list of names separated by newlines): the first at once, each further one
// when the page is next idle, one at a time, plain (they are coded tight already; any server sends them as
// stored). The page is told "loading", "playable" once the first is in, "ready" once all are.
EM_JS(void, FetchFilesIntoFolder, (const char* namesPtr, const char* folderPtr), {
    var names = UTF8ToString(namesPtr).split('\n').filter(function(n) { return n; });
    var folder = UTF8ToString(folderPtr);
    var tell = function(state) {
        if (window.hexalumePage && window.hexalumePage.library) window.hexalumePage.library(state);
    };
    var whenIdle = function(then) {
        if (typeof requestIdleCallback === 'function') requestIdleCallback(then, {timeout: 250});
        else setTimeout(then, 200);
    };
    var next = 0;
    var failing = false;
    var fetchNext = function() {
        if (next >= names.length) {
            tell('ready');
            return;
        }
        var name = names[next];
        fetch(name).then(function(response) {
            if (!response.ok) throw new Error('HTTP ' + response.status + ' for ' + name);
            return response.arrayBuffer();
        }).then(function(buffer) {
            FS.mkdirTree(folder);
            // Written under another name and renamed, so the file appears complete or not at all.
            FS.writeFile(folder + '/' + name + '.part', new Uint8Array(buffer));
            FS.rename(folder + '/' + name + '.part', folder + '/' + name);
            ++next;
            // After the first file, or once a failed one has come, the page's line says no more.
            if (next < names.length && (next === 1 || failing)) tell('playable');
            failing = false;
            if (next < names.length) whenIdle(fetchNext);
            else fetchNext();
        }).catch(function(error) {
            console.error('Could not load ' + name + ':', error);
            failing = true;
            tell('failed');
            setTimeout(fetchNext, 5000);
        });
    };
    tell('loading');
    fetchNext();
});

}  // namespace

void FetchFilesInBackground(const std::vector<std::string>& names, const std::string& folder)
{
    std::string list;
    for (const std::string& name : names) list += name + "\n";
    FetchFilesIntoFolder(list.c_str(), folder.c_str());
}

}  // namespace host::web
