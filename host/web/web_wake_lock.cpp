// web_wake_lock.cpp: requests and releases of navigator.wakeLock; browsers without it keep their own timeout.
#include "host/web/web_wake_lock.h"

#include <emscripten/emscripten.h>

namespace host::web {
namespace {

EM_JS(void, RequestWakeLock, (), {
    var state = Module.hexalumeWakeLock = Module.hexalumeWakeLock || {lock: null, wanted: false};
    state.wanted = true;
    if (!navigator.wakeLock || state.lock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function(lock) {
        if (!state.wanted) {
            lock.release();
            return;
        }
        state.lock = lock;
        lock.addEventListener('release', function() {
            if (state.lock === lock) state.lock = null;
        });
    }, function(error) {
        // Refused (no user activation yet, battery saver, policy): the device's own timeout applies.
        console.info('Screen wake lock not granted:', error && error.message);
    });
});

EM_JS(void, ReleaseWakeLock, (), {
    var state = Module.hexalumeWakeLock;
    if (!state) return;
    state.wanted = false;
    if (state.lock) {
        state.lock.release();
        state.lock = null;
    }
});

}  // namespace

void WebWakeLock::Follow(SleepTimeout setting)
{
    const bool wanted = setting == SleepTimeout::NeverSleep;
    if (wanted == wanted_) return;
    wanted_ = wanted;
    if (wanted) {
        RequestWakeLock();
    } else {
        ReleaseWakeLock();
    }
}

void WebWakeLock::PageShown()
{
    if (wanted_) RequestWakeLock();
}

}  // namespace host::web
