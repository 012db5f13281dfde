/*
 * Lets stopped search runs end without anyone waiting on them. Add tells a run to stop, queues it
 * under FLock and wakes one joiner thread, started on the first Add. JoinRuns frees runs from the
 * back of the queue with the lock released. JoinAll and the destructor close that thread and free
 * any runs left.
 */
#include "stats/StoppingSearches.h"

#include <utility>

#include "stats/FolderSearch.h"

TStoppingSearches::TStoppingSearches() = default;

TStoppingSearches::~TStoppingSearches() {
    JoinAll();
}

void TStoppingSearches::Add(std::unique_ptr<TSearchThread> Run) {
    if (!Run)
        return;
    Run->RequestStop();
    {
        std::lock_guard<std::mutex> Guard(FLock);
        FRuns.push_back(std::move(Run));
    }
    FChanged.notify_one();
    if (!FJoiner.joinable())
        FJoiner = std::thread([this] { JoinRuns(); });
}

void TStoppingSearches::JoinRuns() {
    std::unique_lock<std::mutex> Lock(FLock);
    for (;;) {
        // On closing, queued runs are still freed first: the loop returns only once the queue is
        // empty.
        FChanged.wait(Lock, [this] { return !FRuns.empty() || FClosing; });
        if (FRuns.empty())
            return;
        std::unique_ptr<TSearchThread> Run = std::move(FRuns.back());
        FRuns.pop_back();
        // FJoining keeps a run in Count while it is out of the queue and being freed without the
        // lock.
        ++FJoining;
        Lock.unlock();
        // The destructor joins the run and frees what it had found.
        Run.reset();
        Lock.lock();
        --FJoining;
    }
}

void TStoppingSearches::JoinAll() {
    if (FJoiner.joinable()) {
        {
            std::lock_guard<std::mutex> Guard(FLock);
            FClosing = true;
        }
        FChanged.notify_one();
        FJoiner.join();
    }
    // Runs left when the joining thread could not be started are joined here.
    std::vector<std::unique_ptr<TSearchThread>> Left;
    {
        std::lock_guard<std::mutex> Guard(FLock);
        Left.swap(FRuns);
        // Cleared so that a later Add can start a new joiner.
        FClosing = false;
    }
    Left.clear();
}

std::size_t TStoppingSearches::Count() const {
    std::lock_guard<std::mutex> Guard(FLock);
    return FRuns.size() + FJoining;
}
