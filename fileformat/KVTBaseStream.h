#pragma once
// Typed little-endian reading and writing over a memory stream, with the rolling XOR
// scrambling of tournament files. One stream serves one pass, either reading or writing: a
// scrambled stream unscrambles all the bytes left in place at its first read, so that each read
// takes plain bytes.
//
// Reading is strict: a read that would run past the end of the data, a length longer than
// the bytes left, or a count that cannot fit raises EKVTDamagedFile naming the file.
// Writing a value its primitive cannot hold raises ERangeError before any byte is written.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fileformat/KVTMemoryStream.h"
#include "model/GameStructure.h"
#include "model/PackedDate.h"

// A location reference before resolving: the id within the list that Kind names.
struct TRawLocationRef {
    std::int16_t Id = -1;
    std::uint16_t Kind = 0;
    bool operator==(const TRawLocationRef&) const = default;
};

struct TRawTechnicalScore {
    std::uint16_t Score = 0;      // host goals in the low byte, guest goals in the high byte
    std::uint16_t GuestScore = 0; // the same score seen from the guest
    std::uint8_t HostSign = 0;
    std::uint8_t GuestSign = 0;
    bool operator==(const TRawTechnicalScore&) const = default;
};

// One element of a line-up entry's manual plus/minus values; the file only carries its bytes.
struct TRawManualPlusMinus {
    std::array<std::uint8_t, 3> Bytes{};
    bool operator==(const TRawManualPlusMinus&) const = default;
};
using TRawManualPlusMinusArray = std::vector<TRawManualPlusMinus>;

class TKVTBaseStream {
public:
    static constexpr std::uint8_t KeyStart = 0xC5;
    static constexpr std::uint8_t KeyStep = 0x1D;

    // Takes ownership of the memory stream; the key starts afresh at the first byte read or
    // written.
    TKVTBaseStream(std::unique_ptr<TKVTMemoryStream> Stream, bool Scrambled);
    virtual ~TKVTBaseStream() = default;
    TKVTBaseStream(const TKVTBaseStream&) = delete;
    TKVTBaseStream& operator=(const TKVTBaseStream&) = delete;

    TKVTMemoryStream& Stream() { return *FStream; }
    const TKVTMemoryStream& Stream() const { return *FStream; }
    bool Scrambled() const { return FScrambled; }
    const std::string& FileName() const { return FStream->FileName(); }

    virtual bool Eof() const;

    void ReadBuffer(void* Buffer, std::size_t Count);
    // The same for the few bytes of one record, byte by byte without a call.
    void ReadSmallBuffer(std::uint8_t* Buffer, std::size_t Count) {
        const std::uint8_t* Bytes = Take(Count);
        for (std::size_t I = 0; I < Count; ++I)
            Buffer[I] = Bytes[I];
    }
    void WriteBuffer(const void* Buffer, std::size_t Count);

    // Refuses a count of elements of at least MinElementSize bytes each that the bytes left
    // cannot hold, before anything is allocated for them.
    void CheckCount(std::uint64_t Count, std::size_t MinElementSize) const;
    [[noreturn]] void RaiseDamaged() const;

    // The small reads come by the hundred thousand in a large file, so they index the bytes
    // directly here.
    std::uint8_t ReadByte() { return *Take(1); }
    void WriteByte(std::uint8_t Value);
    std::uint16_t ReadWord() {
        const std::uint8_t* B = Take(2);
        return static_cast<std::uint16_t>(B[0] | B[1] << 8);
    }
    void WriteWord(std::uint16_t Value);
    std::int16_t ReadSmallInt() { return static_cast<std::int16_t>(ReadWord()); }
    void WriteSmallInt(std::int16_t Value);
    std::int32_t ReadInteger() { return static_cast<std::int32_t>(ReadLongWord()); }
    void WriteInteger(std::int32_t Value);
    std::uint32_t ReadLongWord() {
        const std::uint8_t* B = Take(4);
        std::uint32_t V = 0;
        for (int I = 0; I < 4; ++I)
            V |= static_cast<std::uint32_t>(B[I]) << (8 * I);
        return V;
    }
    void WriteLongWord(std::uint32_t Value);

    // Long string: 32-bit length, then the bytes.
    std::string ReadString();
    // The same into a string that is there already, without a temporary.
    void ReadString(std::string& Into);
    void WriteString(const std::string& Value);
    // Short string: length byte, then the bytes; longer than MaxLength is damage.
    std::string ReadShortString(std::size_t MaxLength = 255);
    void WriteShortString(const std::string& Value);

    // The raw item id; resolving it to an item is left to the model after the whole load.
    std::int16_t ReadItemRef() { return ReadSmallInt(); }
    void WriteItemRef(std::int16_t Id);
    TRawLocationRef ReadLocationRef();
    void WriteLocationRef(const TRawLocationRef& Ref);
    // One byte of an id of a short fixed list; 255 stands for -1.
    std::int16_t ReadByteRef();
    void WriteByteRef(std::int16_t Id);

    TPackedDateTime ReadDateTime();
    void WriteDateTime(const TPackedDateTime& Value);
    TRawTechnicalScore ReadTechnicalScore();
    void WriteTechnicalScore(const TRawTechnicalScore& Score);

    std::vector<std::uint8_t> ReadByteArray();
    void WriteByteArray(const std::vector<std::uint8_t>& Values);
    TRawManualPlusMinusArray ReadManualPlusMinus();
    void WriteManualPlusMinus(const TRawManualPlusMinusArray& Values);
    // A structure that is not valid is damage.
    TGameStructure ReadGameStructure();
    void WriteGameStructure(const TGameStructure& Structure);

    // The presence byte in front of an optional tracking record; the record itself is read
    // and written by the tracking object.
    bool ReadTrackingPresence();
    void WriteTrackingPresence(bool Present);

    // The start of the memory stream's bytes, plain from the position on, for a reader that
    // takes them directly.
    const std::uint8_t* PlainData() {
        MakeRestPlain();
        return FStream->Bytes().data();
    }

private:
    friend class TByteCursor;

    void MakeRestPlain() {
        if (!FRestPlain)
            UnscrambleRest();
    }
    void UnscrambleRest();
    // A cursor writes its position back only when it goes: a read of the stream meanwhile
    // would start from a stale position, and the cursor's write-back would undo it.
    void AssertNoCursor() const {
        assert(!FCursorOpen && "the stream is read while a byte cursor over it lives");
    }
    // The next Count bytes, plain; past the end the file is damaged.
    const std::uint8_t* Take(std::size_t Count) {
        AssertNoCursor();
        MakeRestPlain();
        const std::uint8_t* Bytes = FStream->Take(Count);
        if (!Bytes)
            RaiseDamaged();
        return Bytes;
    }

    std::unique_ptr<TKVTMemoryStream> FStream;
    bool FScrambled;
    std::uint8_t FKey = KeyStart; // of the next byte written
    bool FRestPlain;              // the bytes from the position on are plain
    // Kept by debug builds only, but there in every build: a target built with other flags than
    // the core must agree with it on the class's layout.
    [[maybe_unused]] bool FCursorOpen = false;
};

// Reads the plain bytes of a record straight out of the stream's memory, for the records that
// come by the hundred thousand: the next byte and the end stay in registers instead of a call
// into the stream per value. The stream moves on past what was read when the cursor goes; it
// is not read otherwise while a cursor over it lives, and no second cursor is made over it
// meanwhile (debug builds assert both). Reading past the end is damage, as for the stream.
class TByteCursor {
public:
    explicit TByteCursor(TKVTBaseStream& Stream)
        : FStream(Stream), FStart(Stream.PlainData()),
          FNext(FStart + std::min(Stream.Stream().Position(), Stream.Stream().Size())),
          FEnd(FStart + Stream.Stream().Size()) {
        FStream.AssertNoCursor();
#ifndef NDEBUG
        FStream.FCursorOpen = true;
#endif
    }
    ~TByteCursor() {
#ifndef NDEBUG
        FStream.FCursorOpen = false;
#endif
        FStream.Stream().SetPosition(static_cast<std::size_t>(FNext - FStart));
    }
    TByteCursor(const TByteCursor&) = delete;
    TByteCursor& operator=(const TByteCursor&) = delete;

    std::size_t Left() const { return static_cast<std::size_t>(FEnd - FNext); }
    [[noreturn]] void Fail() const { FStream.RaiseDamaged(); }
    // One check for a group of fixed size, read then with the Next... calls.
    void Need(std::size_t Count) const {
        if (Count > Left())
            Fail();
#ifndef NDEBUG
        // Each grant holds from the position on, so the larger of the old and the new holds.
        FGranted = std::max(FGranted, Count);
#endif
    }
    // Checks a count of elements against the bytes left before they are allocated; it grants
    // no read.
    void CheckCount(std::uint64_t Count, std::size_t MinElementSize) const {
        if (MinElementSize != 0 && Count > Left() / MinElementSize)
            Fail();
    }

    std::uint8_t NextByte() {
        Spend(1);
        return *FNext++;
    }
    std::uint16_t NextWord() {
        Spend(2);
        const auto V = static_cast<std::uint16_t>(FNext[0] | FNext[1] << 8);
        FNext += 2;
        return V;
    }
    std::uint32_t NextLongWord() {
        Spend(4);
        const std::uint32_t V = static_cast<std::uint32_t>(FNext[0]) |
                                static_cast<std::uint32_t>(FNext[1]) << 8 |
                                static_cast<std::uint32_t>(FNext[2]) << 16 |
                                static_cast<std::uint32_t>(FNext[3]) << 24;
        FNext += 4;
        return V;
    }

    std::uint8_t Byte() {
        Need(1);
        return NextByte();
    }
    std::uint16_t Word() {
        Need(2);
        return NextWord();
    }
    std::int16_t SmallInt() { return static_cast<std::int16_t>(Word()); }
    // A byte of at most Last.
    std::uint8_t Code(std::uint8_t Last) {
        const std::uint8_t B = Byte();
        if (B > Last)
            Fail();
        return B;
    }
    const std::uint8_t* Take(std::size_t Count) {
        Need(Count);
        Spend(Count);
        const std::uint8_t* Bytes = FNext;
        FNext += Count;
        return Bytes;
    }

private:
    // The unchecked reads rest on the last Need: debug builds count what it granted and
    // assert that no read goes past it.
    void Spend([[maybe_unused]] std::size_t Count) {
#ifndef NDEBUG
        assert(Count <= FGranted && "a byte cursor read more than its check granted");
        FGranted -= Count;
#endif
    }

    TKVTBaseStream& FStream;
    const std::uint8_t* FStart;
    const std::uint8_t* FNext;
    const std::uint8_t* FEnd;
    // Counted by debug builds only, but there in every build, as the stream's FCursorOpen.
    [[maybe_unused]] mutable std::size_t FGranted = 0;
};
