#pragma once
// Every file the program writes goes through here: the bytes are written to a temporary file
// in the target's folder, flushed to disk and renamed over the target, so a failed save leaves
// the old file exactly as it was.

#include <string>

// Throws EKVTError ("msgCannotWriteFile", the path, the system's reason) on any failure; the
// temporary file is removed again.
void WriteFileAtomically(const std::string& Path, const std::string& Bytes);

// False when Path is not a readable regular file (missing, a folder, unreadable).
bool ReadWholeFile(const std::string& Path, std::string& Bytes);
