// web_next_task.cpp: the next task through a MessageChannel of the page's own.
#include "host/web/web_next_task.h"

#include <cstdint>
#include <emscripten/emscripten.h>

namespace host::web {
namespace {

// One channel for the page; the calls wait in order in a queue of function and argument pairs (the function
// as its index in the module's function table).
EM_JS(void, PostToNextTask, (int fn, void* arg), {
    if (!Module.hexalumeNextTasks) {
        var queue = [];
        var channel = new MessageChannel();
        channel.port1.onmessage = function() {
            var call = queue.shift();
            getWasmTableEntry(call[0])(call[1]);
        };
        Module.hexalumeNextTasks = { queue: queue, port: channel.port2 };
    }
    Module.hexalumeNextTasks.queue.push([fn, arg]);
    Module.hexalumeNextTasks.port.postMessage(0);
});

}  // namespace

void RunInNextTask(void (*fn)(void*), void* arg) { PostToNextTask(int(reinterpret_cast<intptr_t>(fn)), arg); }

}  // namespace host::web
