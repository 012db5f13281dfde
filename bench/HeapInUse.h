#pragma once
// The bytes the process has allocated and not freed: the heap's chunks and the blocks glibc maps
// on their own (the match storage's 2 MB blocks and every other large allocation). Counting the
// chunks alone missed those blocks, which hold most of a loaded tournament.

#include <cstddef>
#include <malloc.h>

inline std::size_t HeapInUse() {
    const struct mallinfo2 Info = mallinfo2();
    return Info.uordblks + Info.hblkhd;
}
