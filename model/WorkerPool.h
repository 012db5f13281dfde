#pragma once
// The engine's one pool of worker threads, made on first use and shared by every pass of the
// engine that splits its work over matches. A pass started on a thread that is itself a worker
// (of this pool or of the folder loads) runs on that thread alone, so that workers never wait
// on workers.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Starts a thread that runs the function, as std::thread's constructor does; tests give one
// that fails.
using TStartThread = std::function<std::thread(std::function<void()>)>;

// Body(Begin, End) for consecutive ranges that cover [0, Count) once, each range at most Grain
// long, on the pool's workers and the calling thread; returns when every range is done. A
// failure is thrown to the caller once all ranges ended: the one of the range nearest the
// start, as a run in order would have met it first. A pass that Body starts runs on Body's
// thread alone.
void ParallelForRanges(std::size_t Count, std::size_t Grain,
                       const std::function<void(std::size_t, std::size_t)>& Body);

// Marks the thread as a worker while it lives: passes it starts run on it alone.
class TWorkerThreadMark {
public:
    TWorkerThreadMark();
    ~TWorkerThreadMark();
    TWorkerThreadMark(const TWorkerThreadMark&) = delete;
    TWorkerThreadMark& operator=(const TWorkerThreadMark&) = delete;

private:
    bool FWasWorker;
};

// A pool of worker threads serving one pass at a time. The engine has one; tests make their own.
class TWorkerPool {
public:
    // Threads - 1 workers, started by Start (std::thread's constructor when empty): the thread
    // that runs a pass is the last. When a thread cannot be started, the workers already started
    // are stopped and joined, and the pool runs every pass on its caller alone.
    explicit TWorkerPool(unsigned Threads, const TStartThread& Start = {});
    ~TWorkerPool();
    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;

    std::size_t Workers() const { return FThreads.size(); }
    // As the engine's ParallelForRanges, on this pool.
    void ParallelForRanges(std::size_t Count, std::size_t Grain,
                           const std::function<void(std::size_t, std::size_t)>& Body);

private:
    struct TJob;
    bool TryRun(TJob& Job);
    void Work();
    void RunRanges(TJob& Job);
    void StopWorkers() noexcept;

    std::mutex FRunning; // held by the thread whose pass the workers serve
    std::mutex FLock;
    std::condition_variable FWake;
    std::condition_variable FDone;
    TJob* FJob = nullptr;
    std::uint64_t FGeneration = 0;
    unsigned FActive = 0;
    bool FStop = false;
    std::vector<std::thread> FThreads;
};
