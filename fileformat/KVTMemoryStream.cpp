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

std::vector<std::uint8_t> LoadWholeFile(const std::string& FileName) {
    TFileHandle File{::open(FileName.c_str(), O_RDONLY | O_CLOEXEC)};
    if (File.Fd < 0)
        FailOpen(FileName, errno);
    std::vector<std::uint8_t> Data;
    struct stat St {};
    if (::fstat(File.Fd, &St) == 0 && St.st_size > 0)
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
