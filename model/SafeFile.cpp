#include "model/SafeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "model/Errors.h"

namespace {

[[noreturn]] void ThrowCannotWrite(const std::string& Path, int Error) {
    throw EKVTError(
        MakeLTextParams("msgCannotWriteFile", Path, std::generic_category().message(Error)));
}

// The file a save replaces: the path itself, or the file its chain of links ends at, so that
// the link stays and the linked file gets the data.
std::string ResolveLinks(const std::string& Path) {
    std::string Resolved = Path;
    // The system's own limit on links followed in one path.
    for (int Step = 0; Step < 40; ++Step) {
        struct stat St {};
        if (lstat(Resolved.c_str(), &St) != 0 || !S_ISLNK(St.st_mode))
            return Resolved;
        std::string Target(static_cast<std::size_t>(St.st_size > 0 ? St.st_size : 4096) + 1, '\0');
        const ssize_t N = readlink(Resolved.c_str(), Target.data(), Target.size());
        if (N < 0)
            ThrowCannotWrite(Path, errno);
        Target.resize(static_cast<std::size_t>(N));
        const std::filesystem::path Link(Resolved);
        Resolved = Target.starts_with('/') ? Target : (Link.parent_path() / Target).string();
    }
    ThrowCannotWrite(Path, ELOOP);
}

// A free name beside the target; a leftover of an earlier save is passed over, never reused.
int CreateTemporary(const std::string& Target, std::string& Name) {
    for (unsigned Attempt = 0;; ++Attempt) {
        Name = TemporaryFileName(Target, Attempt);
        const int Fd = open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Fd >= 0 || errno != EEXIST || Attempt >= 999)
            return Fd;
    }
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
        Folder = '.';
    int Fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0)
        return;
    fsync(Fd);
    close(Fd);
}

} // namespace

std::string TemporaryFileName(const std::string& Target, unsigned Attempt) {
    return Target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(Attempt);
}

void WriteFileAtomically(const std::string& Path, const std::string& Bytes) {
    const std::string Target = ResolveLinks(Path);
    struct stat Old {};
    const bool Exists = stat(Target.c_str(), &Old) == 0;
    // Renaming needs only the folder's permission; the file's own must count as well, and only
    // a regular file is ever replaced.
    if (Exists && S_ISDIR(Old.st_mode))
        ThrowCannotWrite(Path, EISDIR);
    if (Exists && !S_ISREG(Old.st_mode))
        ThrowCannotWrite(Path, EINVAL);
    if (Exists && access(Target.c_str(), W_OK) != 0)
        ThrowCannotWrite(Path, errno);
    std::string Temp;
    const int Fd = CreateTemporary(Target, Temp);
    if (Fd < 0)
        ThrowCannotWrite(Path, errno);
    int Error = 0;
    // A replaced file keeps its permissions.
    if (Exists)
        fchmod(Fd, Old.st_mode & 07777);
    if (!WriteAll(Fd, Bytes) || fsync(Fd) != 0)
        Error = errno;
    if (close(Fd) != 0 && Error == 0)
        Error = errno;
    if (Error == 0 && rename(Temp.c_str(), Target.c_str()) != 0)
        Error = errno;
    if (Error != 0) {
        unlink(Temp.c_str());
        ThrowCannotWrite(Path, Error);
    }
    SyncFolderOf(Target);
}

bool ReadWholeFile(const std::string& Path, std::string& Bytes) {
    std::error_code Ec;
    if (!std::filesystem::is_regular_file(Path, Ec))
        return false;
    // Without blocking and checked again once open, in case the path was swapped for a pipe.
    const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (Fd < 0)
        return false;
    struct stat St {};
    bool Ok = fstat(Fd, &St) == 0 && S_ISREG(St.st_mode);
    std::string Data;
    char Chunk[65536];
    while (Ok) {
        const ssize_t N = read(Fd, Chunk, sizeof Chunk);
        if (N == 0)
            break;
        if (N < 0 && errno == EINTR)
            continue;
        if (N < 0)
            Ok = false;
        else
            Data.append(Chunk, static_cast<std::size_t>(N));
    }
    close(Fd);
    if (Ok)
        Bytes = std::move(Data);
    return Ok;
}

TFileIdentity FileIdentityOf(const std::string& Path) {
    struct stat St {};
    if (stat(Path.c_str(), &St) != 0 || !S_ISREG(St.st_mode))
        return {};
    TFileIdentity Identity;
    Identity.Exists = true;
    Identity.Size = static_cast<std::uint64_t>(St.st_size);
    Identity.ModifiedSeconds = static_cast<std::int64_t>(St.st_mtim.tv_sec);
    Identity.ModifiedNanoseconds = static_cast<std::int64_t>(St.st_mtim.tv_nsec);
    return Identity;
}
