// web_links.cpp: links through the page's address and clipboard; puzzles made in a Web Worker.
#include "app/web_links.h"

#include <cstdlib>
#include <emscripten/emscripten.h>
#include <string>

#include "game/puzzle_maker.h"
#include "game/sources/puzzle_sharing.h"
#include "host/web/web_address.h"

namespace app {
namespace {

// The worker (hexalume_puzzle_worker.js) answers each order {id, seed, grade} with {id, puzzle, rating,
// attempts, ms}, or {id, error}. Answers wait in a table until the game polls for them; the page's tests
// use the same worker through window.hexalumePuzzleWorker.order(seed, grade), which gives a promise.
EM_JS(void, WorkerInstall, (), {
    var state = {worker: null, next: 1, waiting: {}};
    var start = function() {
        state.worker = new Worker("hexalume_puzzle_worker.js");
        state.worker.onmessage = function(e) {
            var done = state.waiting[e.data.id];
            delete state.waiting[e.data.id];
            if (done) done(e.data);
        };
        state.worker.onerror = function(e) {
            // A worker that cannot run fails every order it holds; the next order starts a new one.
            var waiting = state.waiting;
            state.waiting = {};
            state.worker = null;
            for (var key in waiting) waiting[key]({id: Number(key), error: String(e.message || "worker failed")});
        };
    };
    window.hexalumePuzzleWorker = {
        order: function(seed, grade) {
            if (!state.worker) start();
            var id = state.next++;
            return new Promise(function(resolve) {
                state.waiting[id] = resolve;
                state.worker.postMessage({id: id, seed: seed, grade: grade});
            });
        },
        answers: {},
        dropped: {},  // orders the game no longer waits for
    };
});

EM_JS(void, WorkerOrder, (int id, double seed, int grade), {
    var maker = window.hexalumePuzzleWorker;
    maker.order(seed, grade).then(function(answer) {
        if (maker.dropped[id]) {
            delete maker.dropped[id];
        } else {
            maker.answers[id] = answer;
        }
    });
});

// The answer to order `id` as "puzzle rating attempts" (malloc'd), "" after a failure; null while waiting.
EM_JS(char*, WorkerTake, (int id), {
    var answers = window.hexalumePuzzleWorker.answers;
    if (!answers[id]) return 0;
    var a = answers[id];
    delete answers[id];
    var text = a.error ? "" : a.puzzle + " " + a.rating + " " + a.attempts;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, WorkerDrop, (int id), {
    var maker = window.hexalumePuzzleWorker;
    if (maker.answers[id]) {
        delete maker.answers[id];
    } else {
        maker.dropped[id] = true;
    }
});

class WorkerPuzzleMaker final : public made_puzzle::PuzzleMaker {
public:
    void Start(const origin::MakeOrder& order) override
    {
        Cancel();
        id_ = ++lastId_;
        WorkerOrder(id_, static_cast<double>(order.seed), order.grade);
    }

    std::optional<made_puzzle::MadePuzzle> Poll() override
    {
        if (id_ == 0) return std::nullopt;
        char* raw = WorkerTake(id_);
        if (raw == nullptr) return std::nullopt;
        const std::string answer = raw;
        std::free(raw);
        id_ = 0;
        made_puzzle::MadePuzzle made;  // an empty string: the game says it could not be made
        const std::size_t space = answer.find(' ');
        if (space != std::string::npos) {
            made.puzzleString = answer.substr(0, space);
            made.rating = std::atof(answer.c_str() + space + 1);
        }
        return made;
    }

    void Cancel() override
    {
        // The worker finishes the dropped order; its answer is never taken.
        if (id_ != 0) WorkerDrop(id_);
        id_ = 0;
    }

    bool Busy() const override { return id_ != 0; }

private:
    static inline int lastId_ = 0;
    int id_ = 0;
};

std::string ShareOnPage(const std::string& linkText)
{
    const std::string link = host::web::PageAddressWithoutFragment() + "#" + linkText;
    host::web::ReplaceFragment(linkText);
    // The whole address is too long for the box; the part after '#' says which puzzle it names.
    if (host::web::CopyToClipboard(link))
        return "The link to this puzzle is copied, and is in the address bar:\n#" + linkText;
    return "The link to this puzzle is in the address bar:\n#" + linkText;
}

}  // namespace

void InstallWebPuzzleServices()
{
    sharing::SetStartAddress(host::web::PageAddress());
    sharing::SetShareHandler(ShareOnPage);
    WorkerInstall();
    made_puzzle::SetPuzzleMakerFactory([] { return std::make_unique<WorkerPuzzleMaker>(); });
}

}  // namespace app
