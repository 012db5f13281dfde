#pragma once
// Pools of spare model objects. Building a player, team or statistic row is costly (each owns
// a dozen aggregates), so released objects wait on a stack of their class and are handed out
// again with their owned parts kept. A pool serves the thread that made it: the folder search
// loads tournaments on a worker thread with pools of its own.

#include <memory>
#include <thread>
#include <vector>

#include "model/KVTObject.h"

class TObjectManager : public std::enable_shared_from_this<TObjectManager> {
public:
    TObjectManager();
    TObjectManager(const TObjectManager&) = delete;
    TObjectManager& operator=(const TObjectManager&) = delete;
    virtual ~TObjectManager() = default;

    // A new object of the pool's class with its owned parts built.
    virtual std::unique_ptr<TKVTObject> CreateObject() = 0;
    // The top spare, or a new object; reset and bound to this pool either way. The pool must
    // be held by a shared_ptr (see ThreadObjectManager).
    TKVTOwner<TKVTObject> Acquire();
    // Pushes a released object on the spare stack.
    void Release(std::unique_ptr<TKVTObject> Object);

    int Top() const { return FTop; }
    int Capacity() const { return static_cast<int>(FItems.size()); }
    bool ServesThisThread() const { return FThread == std::this_thread::get_id(); }

private:
    int FTop = 0;
    std::vector<std::unique_ptr<TKVTObject>> FItems;
    std::thread::id FThread;
};

// A pool of one class.
template <class T> class TObjectManagerOf : public TObjectManager {
public:
    std::unique_ptr<TKVTObject> CreateObject() override { return std::make_unique<T>(); }
    TKVTOwner<T> AcquireObject() { return TKVTOwner<T>(static_cast<T*>(Acquire().release())); }
};

// The calling thread's instance of a pool class; it lives until the thread ends.
template <class TPool> TPool& ThreadObjectManager() {
    thread_local std::shared_ptr<TPool> Pool = std::make_shared<TPool>();
    return *Pool;
}
