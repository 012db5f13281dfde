#pragma once
// What the process holds in memory, two ways. HeapInUse: the bytes allocated and not freed, the
// heap's chunks and the blocks glibc maps on their own (the match storage's 2 MB blocks and every
// other large allocation); counting the chunks alone missed those blocks, which hold most of a
// loaded tournament. A mapped block counts whole, with the slack its alignment leaves untouched.
// ResidentBytes: the pages the process has in memory; measured after TrimmedResidentBytes, its
// growth is what an allocation really costs.

#include <cstddef>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

inline std::size_t HeapInUse() {
    const struct mallinfo2 Info = mallinfo2();
    return Info.uordblks + Info.hblkhd;
}

inline std::size_t ResidentBytes() {
    std::ifstream Statm("/proc/self/statm");
    std::size_t Size = 0, Resident = 0;
    Statm >> Size >> Resident;
    return Resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The resident size after the heap gave its free pages back, so that what is allocated next is
// not served from pages the process already holds.
inline std::size_t TrimmedResidentBytes() {
    malloc_trim(0);
    return ResidentBytes();
}
