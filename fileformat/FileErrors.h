#pragma once
// Errors of the file layer. A file that cannot be read or written raises a plain I/O error
// naming the file; a file whose content cannot be what the program wrote raises a domain
// error, so that the user sees one translated message that names the file.

#include "model/Errors.h"

#include <stdexcept>
#include <string>

class EKVTFileIOError : public std::runtime_error {
public:
    EKVTFileIOError(const std::string& Message, const std::string& FileName)
        : std::runtime_error(Message), FFileName(FileName) {}
    const std::string& FileName() const { return FFileName; }

private:
    std::string FFileName;
};

class EKVTFileOpenError : public EKVTFileIOError {
public:
    using EKVTFileIOError::EKVTFileIOError;
};

class EKVTFileWriteError : public EKVTFileIOError {
public:
    using EKVTFileIOError::EKVTFileIOError;
};

// A read ran past the end of the data, or a length or count could not be right.
class EKVTDamagedFile : public EKVTError {
public:
    static constexpr const char* MessageKey = "msgDamagedFile";
    explicit EKVTDamagedFile(const std::string& FileName)
        : EKVTError(MakeLTextParams(MessageKey, FileName)) {}
};

// The file's first ten bytes name no version that has a reader.
class EKVTUnknownFileVersion : public EKVTError {
public:
    static constexpr const char* MessageKey = "msgUnknownFileVersion";
    explicit EKVTUnknownFileVersion(const std::string& FileName)
        : EKVTError(MakeLTextParams(MessageKey, FileName)) {}
};
