#include "model/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "model/Errors.h"

namespace {

[[noreturn]] void ThrowCannotWrite(const std::string& Path, int Error) {
    throw EKVTError(
        MakeLTextParams("msgCannotWriteFile", Path, std::generic_category().message(Error)));
}

std::string TemporaryName(const std::string& Path) {
    static std::atomic<unsigned> Counter{0};
    return Path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(++Counter);
}

bool WriteAll(int Fd, const std::string& Bytes) {
    const char* P = Bytes.data();
    std::size_t Left = Bytes.size();
    while (Left > 0) {
        ssize_t N = write(Fd, P, Left);
        if (N < 0 && errno == EINTR)
            continue;
        if (N == 0)
            errno = EIO;
        if (N <= 0)
            return false;
        P += N;
        Left -= static_cast<std::size_t>(N);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail a save
// that already took place.
void SyncFolderOf(const std::string& Path) {
    std::string Folder = std::filesystem::path(Path).parent_path().string();
    if (Folder.empty())
        Folder = ".";
    int Fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0)
        return;
    fsync(Fd);
    close(Fd);
}

} // namespace

void WriteFileAtomically(const std::string& Path, const std::string& Bytes) {
    const std::string Temp = TemporaryName(Path);
    int Fd = open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Fd < 0)
        ThrowCannotWrite(Path, errno);
    int Error = 0;
    // A replaced file keeps its permissions.
    struct stat Old {};
    if (stat(Path.c_str(), &Old) == 0 && S_ISREG(Old.st_mode))
        fchmod(Fd, Old.st_mode & 07777);
    if (!WriteAll(Fd, Bytes) || fsync(Fd) != 0)
        Error = errno;
    if (close(Fd) != 0 && Error == 0)
        Error = errno;
    if (Error == 0 && rename(Temp.c_str(), Path.c_str()) != 0)
        Error = errno;
    if (Error != 0) {
        unlink(Temp.c_str());
        ThrowCannotWrite(Path, Error);
    }
    SyncFolderOf(Path);
}

bool ReadWholeFile(const std::string& Path, std::string& Bytes) {
    std::error_code Ec;
    if (!std::filesystem::is_regular_file(Path, Ec))
        return false;
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        return false;
    std::string Data((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    if (In.bad())
        return false;
    Bytes = std::move(Data);
    return true;
}
