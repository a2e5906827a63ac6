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

}  // namespace

void FetchResourceInBackground(const std::string& url, const std::string& path)
{
    FetchIntoFile(url.c_str(), path.c_str());
}

}  // namespace host::web
