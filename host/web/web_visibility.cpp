// web_visibility.cpp: visibilitychange, reported once per change.
#include "host/web/web_visibility.h"

#include <emscripten/html5.h>

namespace host::web {
namespace {

// Keeps one process-wide watcher that turns the browser's visibility events into calls made only
// when the state flips. Registration stores the callback and the page's current state first, then
// hooks the event, and the handler compares each event with that stored state.
struct Watch {
    std::function<void(bool)> changed;
    bool visible = true;
};

Watch& TheWatch()
{
    static Watch watch;
    return watch;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*)
{
    // The new state is stored before the callback runs, so a repeated event with the same value
    // reports nothing.
    Watch& watch = TheWatch();
    const bool visible = !e->hidden;
    if (visible != watch.visible) {
        watch.visible = visible;
        if (watch.changed) watch.changed(visible);
    }
    return EM_FALSE;
}

}  // namespace

void WatchVisibility(std::function<void(bool)> changed)
{
    Watch& watch = TheWatch();
    // A later call replaces the earlier callback, as there is a single slot.
    watch.changed = std::move(changed);
    EmscriptenVisibilityChangeEvent status{};
    // Starting from the real state means a page opened hidden reports its first showing; if the
    // query fails, the previous value stays.
    if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS) watch.visible = !status.hidden;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

}  // namespace host::web
