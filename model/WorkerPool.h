#pragma once
// The engine's one pool of worker threads, made on first use and shared by every pass of the
// engine that splits its work over matches. A pass started on a thread that is itself a worker
// (of this pool or of the folder loads) runs on that thread alone, so that workers never wait
// on workers.

#include <cstddef>
#include <functional>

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
