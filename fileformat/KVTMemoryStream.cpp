#include "fileformat/KVTMemoryStream.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "fileformat/FileErrors.h"
#include "model/SafeFile.h"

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

std::vector<std::uint8_t> LoadWholeFile(const std::string& FileName) {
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
    std::vector<std::uint8_t> Data;
    if (St.st_size > 0)
        Data.reserve(static_cast<std::size_t>(St.st_size));
    std::uint8_t Chunk[65536];
    for (;;) {
        ssize_t N = ::read(File.Fd, Chunk, sizeof Chunk);
        if (N == 0)
            return Data;
        if (N < 0 && errno != EINTR)
            FailOpen(FileName, errno);
        if (N > 0)
            Data.insert(Data.end(), Chunk, Chunk + N);
    }
}

} // namespace

TKVTMemoryStream::TKVTMemoryStream(const std::string& FileName, TKVTStreamMode Mode)
    : FFileName(FileName) {
    if (Mode == TKVTStreamMode::smRead)
        FData = LoadWholeFile(FileName);
}

void TKVTMemoryStream::SaveToFile() const {
    WriteFileAtomically(FFileName, std::string(FData.begin(), FData.end()));
}
