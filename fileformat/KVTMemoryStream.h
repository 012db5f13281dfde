#pragma once
// A file held whole in memory. Loading reads the entire file when the stream is made; saving
// is one explicit call that replaces the file atomically, so a pass that stops half-way never
// leaves a partly written file behind.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

enum class TKVTStreamMode { smRead, smWrite };

// The storage of a file's bytes: a large file lies in huge pages where the system has them,
// mapped in a few steps instead of page by page; under the address sanitizer every file has
// its exact size, so that a read past its end is seen.
void* AllocateFileBytes(std::size_t Bytes);
void FreeFileBytes(void* Storage, std::size_t Bytes) noexcept;

template <class T> struct TFileBytesAllocator {
    using value_type = T;

    TFileBytesAllocator() = default;
    template <class U> TFileBytesAllocator(const TFileBytesAllocator<U>&) noexcept {}

    T* allocate(std::size_t Count) {
        return static_cast<T*>(AllocateFileBytes(Count * sizeof(T)));
    }
    void deallocate(T* Storage, std::size_t Count) noexcept {
        FreeFileBytes(Storage, Count * sizeof(T));
    }

    template <class U> bool operator==(const TFileBytesAllocator<U>&) const noexcept {
        return true;
    }
};
using TFileBytes = std::vector<std::uint8_t, TFileBytesAllocator<std::uint8_t>>;

class TKVTMemoryStream {
public:
    // smRead loads the whole file now and raises EKVTFileOpenError when it cannot;
    // smWrite starts empty and touches no file until SaveToFile.
    TKVTMemoryStream(const std::string& FileName, TKVTStreamMode Mode);
    // A stream for reading bytes already in memory; FileName only names them in messages.
    TKVTMemoryStream(const std::string& FileName, const std::vector<std::uint8_t>& Data)
        : FFileName(FileName), FData(Data.begin(), Data.end()) {}

    const std::string& FileName() const { return FFileName; }
    const TFileBytes& Bytes() const { return FData; }
    // The bytes from the position on, for a reader that changes them in place.
    std::uint8_t* Rest() { return FData.data() + FPosition; }
    std::size_t Size() const { return FData.size(); }
    std::size_t Position() const { return FPosition; }
    void SetPosition(std::size_t Position) { FPosition = Position; }
    std::size_t BytesLeft() const {
        return FPosition < FData.size() ? FData.size() - FPosition : 0;
    }

    // The next Count bytes, moving past them; null, and the position kept, when fewer are left.
    const std::uint8_t* Take(std::size_t Count) {
        if (Count > BytesLeft())
            return nullptr;
        const std::uint8_t* Bytes = FData.data() + FPosition;
        FPosition += Count;
        return Bytes;
    }

    // Copies up to Count bytes and returns how many there were.
    std::size_t Read(void* Buffer, std::size_t Count) {
        std::size_t N = Count < BytesLeft() ? Count : BytesLeft();
        if (N > 0)
            std::memcpy(Buffer, FData.data() + FPosition, N);
        FPosition += N;
        return N;
    }

    void Write(const void* Buffer, std::size_t Count) {
        if (Count > 0)
            std::memcpy(Extend(Count), Buffer, Count);
    }

    // Makes room for Count bytes at the position, moves past them and returns where they go.
    std::uint8_t* Extend(std::size_t Count) {
        std::size_t End = FPosition + Count;
        if (End > FData.size())
            FData.resize(End);
        std::uint8_t* Target = FData.data() + FPosition;
        FPosition = End;
        return Target;
    }

    // Replaces the file by the whole content through a temporary file in the same folder;
    // on failure raises EKVTError ("msgCannotWriteFile") and the old file stays byte-identical.
    void SaveToFile() const;

private:
    std::string FFileName;
    TFileBytes FData;
    std::size_t FPosition = 0;
};
