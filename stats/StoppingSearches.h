#pragma once
// The runs of folder searches that were told to stop and are left to end on their own: a run
// notices the stop only between files and after the loads in flight, which on a slow folder
// takes seconds that no window may wait. A thread of the list joins and frees each run as it
// ends. The owner waits for the rest (JoinAll, the destructor) before the objects the runs read
// go: the country list, the settings and the installed file format.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TSearchThread;

class TStoppingSearches {
public:
    TStoppingSearches();
    // Waits for every run handed over.
    ~TStoppingSearches();
    TStoppingSearches(const TStoppingSearches&) = delete;
    TStoppingSearches& operator=(const TStoppingSearches&) = delete;

    // Tells the run to stop and keeps it until it has ended; returns at once. Null is ignored.
    // The owner's thread only, as JoinAll.
    void Add(std::unique_ptr<TSearchThread> Run);
    // Waits until every run handed over has ended and is freed.
    void JoinAll();
    // The runs handed over that have not been freed yet.
    std::size_t Count() const;

private:
    void JoinRuns();

    mutable std::mutex FLock;
    std::condition_variable FChanged;
    std::vector<std::unique_ptr<TSearchThread>> FRuns; // guarded by FLock
    std::size_t FJoining = 0;                          // taken out, being joined; likewise
    bool FClosing = false;                             // likewise
    std::thread FJoiner;
};
