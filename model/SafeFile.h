#pragma once
// Every file the program writes goes through here: the bytes are written to a temporary file
// in the target's folder, flushed to disk and renamed over the target, so a failed save leaves
// the old file exactly as it was.

#include <cstdint>
#include <string>

// A link is followed, so the file it points to gets the bytes and the link stays. An existing
// target that is not a writable regular file is refused. Throws EKVTError
// ("msgCannotWriteFile", the path, the system's reason) on any failure; the temporary file is
// removed again.
void WriteFileAtomically(const std::string& Path, const std::string& Bytes);

// The name of the temporary file beside Target at the given attempt; a save takes the first
// attempt whose name is free.
std::string TemporaryFileName(const std::string& Target, unsigned Attempt);

// False when Path is not a readable regular file (missing, a folder, unreadable).
bool ReadWholeFile(const std::string& Path, std::string& Bytes);

// What tells one state of a file from the next without reading it: its size and its last
// modification time to the nanosecond. Two states that compare equal are taken for the same
// content.
struct TFileIdentity {
    bool Exists = false;
    std::uint64_t Size = 0;
    std::int64_t ModifiedSeconds = 0;
    std::int64_t ModifiedNanoseconds = 0;

    bool operator==(const TFileIdentity&) const = default;
};

// The identity of the file a path names, links followed; a path that names no regular file
// (missing, a folder, unreachable) gives one that does not exist.
TFileIdentity FileIdentityOf(const std::string& Path);
