// web_resources.cpp: the background fetch into the in-memory file system.
#include "host/web/web_resources.h"

#include <emscripten/emscripten.h>

namespace host::web {
namespace {

EM_JS(void, FetchIntoFile, (const char* urlPtr, const char* pathPtr), {
    var url = UTF8ToString(urlPtr);
    var path = UTF8ToString(pathPtr);
    var tell = function(state) {
        if (window.hexalumePage && window.hexalumePage.library) window.hexalumePage.library(state);
    };
    var download = function(name) {
        return fetch(name).then(function(response) {
            if (!response.ok) throw new Error('HTTP ' + response.status + ' for ' + name);
            return response;
        });
    };
    // The gzip copy beside the file halves the download where the server sends files as they are; the
    // browser unpacks it. Without that ability, or when the copy cannot be had, the plain file serves.
    var fetchWhole = function() {
        if (typeof DecompressionStream === 'undefined') return download(url).then(function(r) { return r.arrayBuffer(); });
        return download(url + '.gz').then(function(response) {
            return new Response(response.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
        }).catch(function(error) {
            console.warn('Fetching the plain ' + url + ' instead:', error);
            return download(url).then(function(r) { return r.arrayBuffer(); });
        });
    };
    var attempt = function() {
        tell('loading');
        fetchWhole().then(function(buffer) {
            var folder = path.substring(0, path.lastIndexOf('/'));
            if (folder) FS.mkdirTree(folder);
            // Written under another name and renamed, so the file appears complete or not at all.
            FS.writeFile(path + '.part', new Uint8Array(buffer));
            FS.rename(path + '.part', path);
            tell('ready');
        }).catch(function(error) {
            console.error('Could not load ' + url + ':', error);
            tell('failed');
            setTimeout(attempt, 5000);
        });
    };
    attempt();
});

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
            if (next++ === 0 && names.length > 1) tell('playable');
            whenIdle(fetchNext);
        }).catch(function(error) {
            console.error('Could not load ' + name + ':', error);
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

void FetchResourceInBackground(const std::string& url, const std::string& path)
{
    FetchIntoFile(url.c_str(), path.c_str());
}

}  // namespace host::web
