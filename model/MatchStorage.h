#pragma once
// Storage of the larger vectors a match owns (line-up entries and values, goals, bookings).
// While a thread reads a file's matches under a TMatchStorageScope, these vectors are carved
// out of large blocks: one allocation per block instead of one per vector, and the block's
// pages come in bulk. Elsewhere they come from the heap. A block lives until the last vector
// carved out of it is freed, on whatever thread, so a match may outlive the load and the
// document that read it.

#include <cstddef>

void* AllocateMatchStorage(std::size_t Bytes);
void FreeMatchStorage(void* Storage) noexcept;

// The vectors of matches made on this thread while it lives come from blocks. Scopes do not
// nest.
class TMatchStorageScope {
public:
    TMatchStorageScope();
    ~TMatchStorageScope();
    TMatchStorageScope(const TMatchStorageScope&) = delete;
    TMatchStorageScope& operator=(const TMatchStorageScope&) = delete;
};

template <class T> struct TMatchAllocator {
    using value_type = T;

    TMatchAllocator() = default;
    template <class U> TMatchAllocator(const TMatchAllocator<U>&) noexcept {}

    T* allocate(std::size_t Count) {
        return static_cast<T*>(AllocateMatchStorage(Count * sizeof(T)));
    }
    void deallocate(T* Storage, std::size_t) noexcept { FreeMatchStorage(Storage); }

    template <class U> bool operator==(const TMatchAllocator<U>&) const noexcept { return true; }
};
