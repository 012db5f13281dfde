#include "fileformat/KVTMemoryStream.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "fileformat/FileErrors.h"
#include "model/SafeFile.h"
#include "model/Sanitizers.h"

namespace {

[[noreturn]] void FailOpen(const std::string& FileName, int Error) {
    throw EKVTFileOpenError(FileName, std::generic_category().message(Error));
}

struct TFileHandle {
    int Fd;
    ~TFileHandle() {
        if (Fd >= 0)
            ::close(Fd);
    }
};

// Only a regular file has an end: a device may never stop giving bytes and a pipe may never
// give one.
void RequireRegular(const std::string& FileName, const struct stat& St) {
    if (S_ISDIR(St.st_mode))
        FailOpen(FileName, EISDIR);
    if (!S_ISREG(St.st_mode))
        FailOpen(FileName, EINVAL);
}

// From this size on a file's bytes are worth a block of huge pages of their own.
constexpr std::size_t LargeFileBytes = std::size_t{1} << 20;
constexpr std::size_t HugePage = std::size_t{2} << 20;

std::size_t HugePagesFor(std::size_t Bytes) {
    return (Bytes + HugePage - 1) / HugePage * HugePage;
}

TFileBytes LoadWholeFile(const std::string& FileName) {
    struct stat St {};
    if (::stat(FileName.c_str(), &St) != 0)
        FailOpen(FileName, errno);
    RequireRegular(FileName, St);
    // Without blocking, in case the path was swapped for a pipe after the check.
    TFileHandle File{::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (File.Fd < 0)
        FailOpen(FileName, errno);
    if (::fstat(File.Fd, &St) != 0)
        FailOpen(FileName, errno);
    RequireRegular(FileName, St);
    // Read straight into place; a file that grew since the size was taken is read on in chunks.
    TFileBytes Data(static_cast<std::size_t>(St.st_size));
    std::size_t Filled = 0;
    std::uint8_t Chunk[4096];
    for (;;) {
        const bool InPlace = Filled < Data.size();
        ssize_t N = InPlace ? ::read(File.Fd, Data.data() + Filled, Data.size() - Filled)
                            : ::read(File.Fd, Chunk, sizeof Chunk);
        if (N == 0) {
            Data.resize(Filled);
            return Data;
        }
        if (N < 0) {
            if (errno != EINTR)
                FailOpen(FileName, errno);
            continue;
        }
        if (!InPlace)
            Data.insert(Data.end(), Chunk, Chunk + N);
        Filled += static_cast<std::size_t>(N);
    }
}

// Under the address sanitizer every file is held at its exact size, so that a read past its
// end is seen instead of landing in the rest of the last huge page.
bool InHugePages(std::size_t Bytes) {
    return !AddressSanitized && Bytes >= LargeFileBytes;
}

} // namespace

void* AllocateFileBytes(std::size_t Bytes) {
    if (!InHugePages(Bytes))
        return ::operator new(Bytes);
    void* Storage = std::aligned_alloc(HugePage, HugePagesFor(Bytes));
    if (!Storage)
        throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only a hint: without huge pages the bytes are mapped page by page as usual.
    (void)::madvise(Storage, HugePagesFor(Bytes), MADV_HUGEPAGE);
#endif
    return Storage;
}

void FreeFileBytes(void* Storage, std::size_t Bytes) noexcept {
    if (!InHugePages(Bytes))
        ::operator delete(Storage);
    else
        std::free(Storage);
}

TKVTMemoryStream::TKVTMemoryStream(const std::string& FileName, TKVTStreamMode Mode)
    : FFileName(FileName) {
    if (Mode == TKVTStreamMode::smRead)
        FData = LoadWholeFile(FileName);
}

void TKVTMemoryStream::SaveToFile() const {
    WriteFileAtomically(FFileName, std::string(FData.begin(), FData.end()));
}
