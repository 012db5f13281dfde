#pragma once
// Typed little-endian reading and writing over a memory stream, with the rolling XOR
// scrambling of tournament files. One stream serves one pass, either reading or writing.
//
// Reading is strict: a read that would run past the end of the data, a length longer than
// the bytes left, or a count that cannot fit raises EKVTDamagedFile naming the file.
// Writing a value its primitive cannot hold raises ERangeError before any byte is written.

#include <array>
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

    // Takes ownership of the memory stream; the key starts afresh.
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
            Buffer[I] = Plain(Bytes[I]);
    }
    void WriteBuffer(const void* Buffer, std::size_t Count);

    // Refuses a count of elements of at least MinElementSize bytes each that the bytes left
    // cannot hold, before anything is allocated for them.
    void CheckCount(std::uint64_t Count, std::size_t MinElementSize) const;
    [[noreturn]] void RaiseDamaged() const;

    // The small reads come by the hundred thousand in a large file, so they index the bytes
    // directly here.
    std::uint8_t ReadByte() { return Plain(*Take(1)); }
    void WriteByte(std::uint8_t Value);
    std::uint16_t ReadWord() {
        const std::uint8_t* B = Take(2);
        return static_cast<std::uint16_t>(Plain(B[0]) | Plain(B[1]) << 8);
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
            V |= static_cast<std::uint32_t>(Plain(B[I])) << (8 * I);
        return V;
    }
    void WriteLongWord(std::uint32_t Value);

    // Long string: 32-bit length, then the bytes.
    std::string ReadString();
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

private:
    // The next Count bytes as they lie in the file; past the end the file is damaged.
    const std::uint8_t* Take(std::size_t Count) {
        const std::uint8_t* Bytes = FStream->Take(Count);
        if (!Bytes)
            RaiseDamaged();
        return Bytes;
    }
    // The byte read in file order, unscrambled; the key moves on with every byte.
    std::uint8_t Plain(std::uint8_t Stored) {
        if (!FScrambled)
            return Stored;
        const std::uint8_t B = Stored ^ FKey;
        FKey = static_cast<std::uint8_t>(FKey + KeyStep);
        return B;
    }

    std::unique_ptr<TKVTMemoryStream> FStream;
    bool FScrambled;
    std::uint8_t FKey = KeyStart;
};
