// web_tab_owner.cpp: the Web Lock that makes one tab the owner of the saved game, and the hand-over.
#include "host/web/web_tab_owner.h"

#include <emscripten/emscripten.h>

namespace host::web {
namespace {

std::function<void()>& OwnedHandler()
{
    static std::function<void()> handler;
    return handler;
}

// Module.hexalumeOwner: `state` is "claiming", "waiting" (another tab owns it), "taking" (asked for it),
// "owner", "leaving" (handing it over) or "gone" (another tab has it now). The storage sets `ready` once
// the files are loaded (a hand-over can only save what is loaded), `leave(done)` (save, write back, stop
// writing, then done) and `stopped()` (stop writing at once); it calls `lost()` when it finds that another
// tab wrote a file this tab was about to write.
// The page shows what the player needs to know through window.hexalumePage.savedGameElsewhere(state,
// action), `action` being what its button does.
EM_JS(void, Claim, (const char* namePtr), {
    var name = 'hexalume-saved-game:' + UTF8ToString(namePtr);
    // Set, in this tab only, by "Play here" in a tab that gave the game away: it reloads to read the
    // latest save, and asks for the game at once.
    var playHereKey = 'hexalume-play-here';
    var owner = Module.hexalumeOwner = {
        state: 'claiming',
        ready: false,
        release: null,
        leave: function(done) { done(); },
        stopped: function() {},
        lost: function() {
            if (owner.state === 'gone') return;
            owner.state = 'gone';
            owner.stopped();
            letGo();
            say('taken', playHereAgain);
        }
    };
    var channel = null;
    try {
        channel = new BroadcastChannel(name);
    } catch (e) {
    }

    function say(state, action) {
        var page = window.hexalumePage;
        if (page && page.savedGameElsewhere) page.savedGameElsewhere(state, action || null);
    }

    function letGo() {
        var release = owner.release;
        owner.release = null;
        if (release) release();
    }

    function playHereAgain() {
        try {
            sessionStorage.setItem(playHereKey, '1');
        } catch (e) {
        }
        location.reload();
    }

    // The lock callback: keeps the lock until letGo().
    function hold() {
        return new Promise(function(resolve) {
            owner.state = 'owner';
            owner.release = resolve;
            say('owner');
            try {
                _hexalume_saved_game_owned();
            } catch (e) {
                console.error('The game could not start:', e);
            }
        });
    }

    // Web Locks that refuse every request (thrown or rejected, as in a sandboxed or private context):
    // each tab owns the saved game, as where the browser has no locks; the mark in IndexedDB
    // (web_storage.cpp) still stops a tab that another has overtaken from writing.
    function withoutLocks(error) {
        if (owner.state === 'owner' || owner.state === 'leaving' || owner.state === 'gone') return;
        console.warn('The saved game is claimed without a Web Lock:', error);
        owner.state = 'owner';
        say('owner');
        try {
            _hexalume_saved_game_owned();
        } catch (e) {
            console.error('The game could not start:', e);
        }
    }

    function request(options, granted) {
        var pending;
        try {
            pending = navigator.locks.request(name, options, granted);
        } catch (e) {
            withoutLocks(e);
            return;
        }
        pending.catch(function(error) {
            // A request given up (AbortError) needs nothing; a lock taken from the owner by a tab that got
            // no answer means this tab must not write again.
            if (owner.state === 'owner' || owner.state === 'leaving') {
                owner.lost();
            } else if (!error || error.name !== 'AbortError') {
                withoutLocks(error);
            }
        });
    }

    function offer() {
        if (owner.state !== 'claiming') return;  // owned meanwhile (without a lock)
        owner.state = 'waiting';
        say('elsewhere', take);
    }

    // Asks the owner to hand over, again every second (a second asking tab may have taken it meanwhile),
    // and waits in the lock's queue. An owner that does not answer (a frozen or hung tab) can be overruled.
    function take() {
        owner.state = 'taking';
        say('taking');
        var controller = new AbortController();
        var asking = 0;
        var ask = function() {
            if (owner.state !== 'taking') return clearInterval(asking);  // owned meanwhile (without a lock)
            if (channel) channel.postMessage({type: 'take'});
        };
        ask();
        asking = setInterval(ask, 1000);
        var silence = setTimeout(function() {
            if (owner.state !== 'taking') return;
            say('silent', function() {
                clearInterval(asking);
                controller.abort();
                say('taking');
                request({steal: true}, hold);
            });
        }, 8000);
        request({signal: controller.signal}, function() {
            clearInterval(asking);
            clearTimeout(silence);
            return hold();
        });
    }

    if (!navigator.locks || typeof AbortController !== 'function') {
        // No way to tell the tabs apart: each is the owner, as on a single-tab browser.
        owner.state = 'owner';
        _hexalume_saved_game_owned();
        return;
    }
    if (channel) {
        channel.onmessage = function(event) {
            if (!event.data || event.data.type !== 'take' || owner.state !== 'owner' || !owner.ready) return;
            owner.state = 'leaving';
            owner.leave(function() {
                letGo();
                if (owner.state !== 'leaving') return;
                owner.state = 'gone';
                say('handed-over', playHereAgain);
            });
        };
    }
    var asked = false;
    try {
        asked = sessionStorage.getItem(playHereKey) === '1';
        sessionStorage.removeItem(playHereKey);
    } catch (e) {
    }
    if (asked) {
        take();
        return;
    }
    request({ifAvailable: true}, function(lock) {
        if (lock) return hold();
        // Held by another tab, or by this tab's own page before a reload, which lets go as it unloads:
        // a short wait tells the two apart.
        var controller = new AbortController();
        var timer = setTimeout(function() {
            controller.abort();
            offer();
        }, 1500);
        request({signal: controller.signal}, function() {
            clearTimeout(timer);
            return hold();
        });
    });
});

}  // namespace

void ClaimSavedGame(const std::string& name, std::function<void()> owned)
{
    OwnedHandler() = std::move(owned);
    Claim(name.c_str());
}

}  // namespace host::web

// Called from the script above.
extern "C" EMSCRIPTEN_KEEPALIVE void hexalume_saved_game_owned()
{
    auto handler = std::move(host::web::OwnedHandler());
    if (handler) handler();
}
