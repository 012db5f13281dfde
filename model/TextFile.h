#pragma once
// A text file built line by line in memory and written safely in one piece by Commit, so a
// failed export never leaves half a file behind.

#include <string>

class TTextFileStream {
public:
    explicit TTextFileStream(const std::string& FileName) : FFileName(FileName) {}

    // The bytes of S, then CR LF.
    void WriteLine(const std::string& S);
    const std::string& Bytes() const { return FBytes; }
    const std::string& FileName() const { return FFileName; }
    // Throws EKVTError when the file cannot be written; the old file is then unchanged.
    void Commit() const;

private:
    std::string FFileName;
    std::string FBytes;
};

// A writer of a report into a text file (the table exporters).
class ISavable {
public:
    virtual ~ISavable() = default;
    virtual void Save(TTextFileStream& Stream, const std::string& Title,
                      const std::string& Subtitle) = 0;
};
