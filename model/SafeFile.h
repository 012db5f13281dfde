#pragma once
// Every file the program writes goes through here: the bytes are written to a temporary file
// in the target's folder, flushed to disk and renamed over the target, so a failed save leaves
// the old file exactly as it was.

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
