// puzzle_maker.cpp: the threaded maker and the choice of maker.
#include "game/puzzle_maker.h"

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace made_puzzle {

namespace {

// One order's work, shared by the maker and its thread: the result is written once by the thread and
// read once `done` says so; `stop` asks the thread to end after the generator run in progress.
struct Job {
    std::atomic<bool> done{false};
    std::atomic<bool> stop{false};
    MadePuzzle result;
};

class ThreadedPuzzleMaker final : public PuzzleMaker {
public:
    ~ThreadedPuzzleMaker() override
    {
        // The thread uses shared data of this program; it must not outlive the game.
        Drop();
        for (std::thread& t : dropped_) t.join();
    }

    void Start(const origin::MakeOrder& order) override
    {
        Drop();
        job_ = std::make_shared<Job>();
        thread_ = std::thread([job = job_, order] {
            job->result = MakePuzzle(order.seed, order.grade, &job->stop);
            job->done.store(true, std::memory_order_release);
        });
    }

    std::optional<MadePuzzle> Poll() override
    {
        // Threads of dropped orders are joined once they have ended, never waited for here.
        ReapDropped();
        if (!job_ || !job_->done.load(std::memory_order_acquire)) return std::nullopt;
        thread_.join();
        MadePuzzle made = std::move(job_->result);
        job_.reset();
        return made;
    }

    void Cancel() override { Drop(); }

    bool Busy() const override { return job_ != nullptr; }

private:
    void Drop()
    {
        if (!job_) return;
        job_->stop.store(true, std::memory_order_relaxed);
        droppedJobs_.push_back(std::move(job_));
        dropped_.push_back(std::move(thread_));
    }

    void ReapDropped()
    {
        for (std::size_t i = 0; i < dropped_.size();) {
            if (droppedJobs_[i]->done.load(std::memory_order_acquire)) {
                dropped_[i].join();
                dropped_.erase(dropped_.begin() + static_cast<std::ptrdiff_t>(i));
                droppedJobs_.erase(droppedJobs_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }

    std::shared_ptr<Job> job_;
    std::thread thread_;
    std::vector<std::shared_ptr<Job>> droppedJobs_;
    std::vector<std::thread> dropped_;
};

PuzzleMakerFactory& Factory()
{
    static PuzzleMakerFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<PuzzleMaker> MakeThreadedPuzzleMaker() { return std::make_unique<ThreadedPuzzleMaker>(); }

void SetPuzzleMakerFactory(PuzzleMakerFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<PuzzleMaker> NewPuzzleMaker()
{
    if (Factory()) return Factory()();
#ifdef __EMSCRIPTEN__
    // The page has no threads; its maker is the Web Worker the back end puts in place. Without one the
    // generator stays out of the page's module.
    return nullptr;
#else
    return MakeThreadedPuzzleMaker();
#endif
}

}  // namespace made_puzzle
