/*
 * Runs a loop over ranges on a fixed set of threads. ParallelForRanges cuts [0, Count) into
 * Grain-long ranges and publishes one TJob through FJob and FGeneration; the woken workers and the
 * calling thread then pull range numbers from the job's atomic counter in RunRanges. The caller
 * waits on FDone until every range is counted and no worker still holds the job, so the TJob on
 * its stack outlives each use of it. FRunning lets one pass use the workers at a time, and a
 * caller that finds it taken runs its whole span itself. The thread-local worker flag makes a pass
 * started inside a range run on that range's thread.
 */
#include "model/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <utility>

namespace {

// Set for a pool worker's whole life, and through TWorkerThreadMark on any thread while it marks
// one; RunsAlone reads it.
thread_local bool GIsWorker = false;

// More threads gain little on the passes of a single document.
constexpr unsigned MostThreads = 8;

TWorkerPool& EnginePool() {
    // A function-local static, built once on the first call. Threads are hardware concurrency
    // clamped to 1..8: 16 cores give 8 (7 workers plus the caller), and a reported 0 gives 1, a
    // pool with no workers.
    static TWorkerPool Pool(
        std::min(std::max(1u, std::thread::hardware_concurrency()), MostThreads));
    return Pool;
}

// A pass too small to split, or started on a worker, runs on its caller alone.
bool RunsAlone(std::size_t Count, std::size_t Grain) {
    // With Grain 100, Count 100 runs alone; Count 101 would make two ranges.
    return GIsWorker || Count <= Grain;
}

void RunAlone(std::size_t Count, const std::function<void(std::size_t, std::size_t)>& Body) {
    if (Count == 0)
        return;
    // Marking the caller makes any pass Body starts run inline, as it would inside a pooled range.
    const TWorkerThreadMark Mark;
    Body(0, Count);
}

} // namespace

struct TWorkerPool::TJob {
    std::size_t Count = 0;
    std::size_t Grain = 1;
    std::size_t Ranges = 0;
    // Points at the caller's function; it stays valid because TryRun does not return before every
    // worker has let go of the job.
    const std::function<void(std::size_t, std::size_t)>* Body = nullptr;
    // Hands out each range number once; the results themselves are published under FLock, so the
    // counter needs no ordering.
    std::atomic<std::size_t> Next{0};
    // Under the pool's lock.
    std::size_t Done = 0;
    // The maximum stands for "no failure yet", so any failing range number is lower.
    std::size_t FailedRange = std::numeric_limits<std::size_t>::max();
    std::exception_ptr Failure;
};

TWorkerPool::TWorkerPool(unsigned Threads, const TStartThread& Start) {
    try {
        // Threads - 1 workers, since the calling thread is the last; Threads 0 gives none.
        FThreads.reserve(Threads > 0 ? Threads - 1 : 0);
        for (unsigned I = 1; I < Threads; ++I) {
            std::function<void()> Body = [this] { Work(); };
            FThreads.push_back(Start ? Start(std::move(Body)) : std::thread(std::move(Body)));
        }
    } catch (...) {
        // A pool without workers still runs every pass; a thread that failed to start must not
        // leave the others running into the end of the program.
        StopWorkers();
        // The threads already started were joined by StopWorkers; once FThreads is empty, TryRun
        // refuses and every pass runs on its caller.
        FThreads.clear();
    }
}

TWorkerPool::~TWorkerPool() {
    StopWorkers();
}

void TWorkerPool::StopWorkers() noexcept {
    {
        std::lock_guard<std::mutex> Lock(FLock);
        // FStop is set under the lock so a worker between testing its predicate and going to sleep
        // cannot miss the notify.
        FStop = true;
    }
    FWake.notify_all();
    for (std::thread& T : FThreads)
        if (T.joinable())
            T.join();
}

bool TWorkerPool::TryRun(TJob& Job) {
    // try_to_lock: when another thread's pass holds the workers, this pass does not wait but runs
    // on its caller.
    std::unique_lock<std::mutex> Busy(FRunning, std::try_to_lock);
    if (!Busy.owns_lock() || FThreads.empty())
        return false;
    {
        std::lock_guard<std::mutex> Lock(FLock);
        FJob = &Job;
        // The generation lets a worker tell a new job from one it already served, even if the new
        // TJob sits at the same address.
        ++FGeneration;
    }
    FWake.notify_all();
    RunRanges(Job);
    std::unique_lock<std::mutex> Lock(FLock);
    // FActive must also reach 0: a worker may still be in RunRanges, reading Job.Next, after the
    // last range is done, and Job lives on the caller's stack.
    FDone.wait(Lock, [&] { return Job.Done == Job.Ranges && FActive == 0; });
    // Cleared under the lock, so a worker that wakes late finds no job and sleeps again.
    FJob = nullptr;
    return true;
}

void TWorkerPool::Work() {
    GIsWorker = true;
    std::uint64_t Seen = 0;
    std::unique_lock<std::mutex> Lock(FLock);
    for (;;) {
        FWake.wait(Lock, [&] { return FStop || (FJob && FGeneration != Seen); });
        if (FStop)
            return;
        Seen = FGeneration;
        TJob& Job = *FJob;
        ++FActive;
        Lock.unlock();
        RunRanges(Job);
        Lock.lock();
        --FActive;
        FDone.notify_all();
    }
}

void TWorkerPool::RunRanges(TJob& Job) {
    for (;;) {
        // With Count 10 and Grain 4, Ranges is 3 and the ranges are [0,4), [4,8) and [8,10); the
        // min clips the last.
        const std::size_t Range = Job.Next.fetch_add(1, std::memory_order_relaxed);
        if (Range >= Job.Ranges)
            return;
        const std::size_t Begin = Range * Job.Grain;
        // Each range catches its own failure so every range still runs and Done reaches Ranges; an
        // escaping exception would leave the caller waiting.
        std::exception_ptr Failure;
        try {
            (*Job.Body)(Begin, std::min(Job.Count, Begin + Job.Grain));
        } catch (...) {
            Failure = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> Lock(FLock);
            // Only the lowest failing range is kept, whatever order the threads finished in.
            if (Failure && Range < Job.FailedRange) {
                Job.FailedRange = Range;
                Job.Failure = Failure;
            }
            ++Job.Done;
        }
        FDone.notify_all();
    }
}

void TWorkerPool::ParallelForRanges(std::size_t Count, std::size_t Grain,
                                    const std::function<void(std::size_t, std::size_t)>& Body) {
    // Grain 0 becomes 1, which keeps the division for Ranges defined.
    Grain = std::max<std::size_t>(Grain, 1);
    if (RunsAlone(Count, Grain)) {
        RunAlone(Count, Body);
        return;
    }
    TJob Job;
    Job.Count = Count;
    Job.Grain = Grain;
    // Rounds up: Count 10 and Grain 4 give 3 ranges.
    Job.Ranges = (Count + Grain - 1) / Grain;
    Job.Body = &Body;
    // The calling thread works on the pass too; passes its ranges start stay on it.
    const TWorkerThreadMark Mark;
    if (!TryRun(Job)) {
        // The pool is busy or has no workers: the whole span in one call, with the caller still
        // marked.
        Body(0, Count);
        return;
    }
    // Rethrown only after TryRun's wait, when no range is running any more.
    if (Job.Failure)
        std::rethrow_exception(Job.Failure);
}

void ParallelForRanges(std::size_t Count, std::size_t Grain,
                       const std::function<void(std::size_t, std::size_t)>& Body) {
    // The engine's pool is made by the first pass that can use it.
    if (RunsAlone(Count, std::max<std::size_t>(Grain, 1))) {
        RunAlone(Count, Body);
        return;
    }
    EnginePool().ParallelForRanges(Count, Grain, Body);
}

// Keeps the earlier value so that nested marks restore it in order.
TWorkerThreadMark::TWorkerThreadMark() : FWasWorker(GIsWorker) {
    GIsWorker = true;
}

TWorkerThreadMark::~TWorkerThreadMark() {
    GIsWorker = FWasWorker;
}
