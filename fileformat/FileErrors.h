#pragma once
// Errors of the file layer. A file that cannot be read or written raises a plain I/O error
// naming the file; a file whose content cannot be what the program wrote raises a domain
// error, so that the user sees one translated message that names the file.

#include <stdexcept>
#include <string>

#include "model/Errors.h"

// The file could not be read at all (missing, a folder, no permission); saving failures are
// raised by WriteFileAtomically.
class EKVTFileOpenError : public EKVTError {
public:
    static constexpr const char* MessageKey = "msgCannotOpenFile";
    EKVTFileOpenError(const std::string& FileName, const std::string& Reason)
        : EKVTError(MakeLTextParams(MessageKey, FileName, Reason)) {}
};

// EKVTDamagedFile (model/Errors.h): a read ran past the end of the data, or a length, count or
// reference could not be right.

// The file's first ten bytes name no version that has a reader.
class EKVTUnknownFileVersion : public EKVTError {
public:
    static constexpr const char* MessageKey = "msgUnknownFileVersion";
    explicit EKVTUnknownFileVersion(const std::string& FileName)
        : EKVTError(MakeLTextParams(MessageKey, FileName)) {}
};
