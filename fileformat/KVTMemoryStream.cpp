#include "fileformat/KVTMemoryStream.h"

#include "fileformat/FileErrors.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(int Error) {
    return std::string(": ") + std::strerror(Error);
}

[[noreturn]] void FailOpen(const std::string& FileName, int Error) {
    throw EKVTFileOpenError("Cannot open file \"" + FileName + "\"" + Reason(Error), FileName);
}

[[noreturn]] void FailWrite(const std::string& FileName, int Error) {
    throw EKVTFileWriteError("Cannot write file \"" + FileName + "\"" + Reason(Error), FileName);
}

struct TFileHandle {
    int Fd;
    ~TFileHandle() {
        if (Fd >= 0) ::close(Fd);
    }
};

std::vector<std::uint8_t> ReadWholeFile(const std::string& FileName) {
    TFileHandle File{::open(FileName.c_str(), O_RDONLY | O_CLOEXEC)};
    if (File.Fd < 0) FailOpen(FileName, errno);
    std::vector<std::uint8_t> Data;
    struct stat St {};
    if (::fstat(File.Fd, &St) == 0 && St.st_size > 0)
        Data.reserve(static_cast<std::size_t>(St.st_size));
    std::uint8_t Chunk[65536];
    for (;;) {
        ssize_t N = ::read(File.Fd, Chunk, sizeof Chunk);
        if (N == 0) return Data;
        if (N < 0 && errno != EINTR) FailOpen(FileName, errno);
        if (N > 0) Data.insert(Data.end(), Chunk, Chunk + N);
    }
}

bool WriteAll(int Fd, const std::uint8_t* Data, std::size_t Size) {
    while (Size > 0) {
        ssize_t N = ::write(Fd, Data, Size);
        if (N < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        Data += N;
        Size -= static_cast<std::size_t>(N);
    }
    return true;
}

std::string FolderOf(const std::string& FileName) {
    std::size_t Slash = FileName.find_last_of('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : FileName.substr(0, Slash);
}

// The temporary file lies beside the target so that the final rename never crosses file
// systems; the old file is replaced only after the new content is safely on disk.
void WriteWholeFileAtomically(const std::string& FileName, const std::uint8_t* Data,
                              std::size_t Size) {
    static std::atomic<unsigned> Counter{0};
    std::string TempName;
    int Fd = -1;
    for (int Attempt = 0; Fd < 0; ++Attempt) {
        TempName = FileName + ".~" + std::to_string(::getpid()) + "." +
                   std::to_string(Counter.fetch_add(1));
        Fd = ::open(TempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Fd < 0 && (errno != EEXIST || Attempt >= 100)) FailWrite(FileName, errno);
    }
    auto Abandon = [&](int Error) {
        if (Fd >= 0) ::close(Fd);
        ::unlink(TempName.c_str());
        FailWrite(FileName, Error);
    };
    // A replaced file keeps its permissions.
    struct stat Old {};
    if (::stat(FileName.c_str(), &Old) == 0 && S_ISREG(Old.st_mode))
        ::fchmod(Fd, Old.st_mode & 07777);
    if (!WriteAll(Fd, Data, Size) || ::fsync(Fd) != 0) Abandon(errno);
    int Closed = ::close(Fd);
    Fd = -1;
    if (Closed != 0) Abandon(errno);
    if (::rename(TempName.c_str(), FileName.c_str()) != 0) Abandon(errno);
    int Dir = ::open(FolderOf(FileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Dir >= 0) {
        ::fsync(Dir);
        ::close(Dir);
    }
}

} // namespace

TKVTMemoryStream::TKVTMemoryStream(const std::string& FileName, TKVTStreamMode Mode)
    : FFileName(FileName) {
    if (Mode == TKVTStreamMode::smRead) FData = ReadWholeFile(FileName);
}

void TKVTMemoryStream::SaveToFile() const {
    WriteWholeFileAtomically(FFileName, FData.data(), FData.size());
}
