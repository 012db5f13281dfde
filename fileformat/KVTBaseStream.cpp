/*
 * Reads and writes the values of a tournament file as little-endian bytes over an in-memory
 * stream, optionally XOR-scrambled with a rolling byte key. Writing scrambles each chunk in place
 * as it is appended and carries FKey from call to call, so the key sequence runs on across the
 * whole output. Reading can decode everything left in one pass with UnscrambleRest. Readers check
 * lengths, counts and enum ranges against the bytes left and raise EKVTDamagedFile, while writers
 * refuse values that do not fit their field. Date-times, technical scores and game structures are
 * packed into fixed byte layouts.
 */
#include "fileformat/KVTBaseStream.h"

#include <cstring>

#include "fileformat/FileErrors.h"
#include "model/Checked.h"
#include "model/Errors.h"

namespace {

// XOR with the rolling key; applying it twice from the same key gives the bytes back.
std::uint8_t Scramble(std::uint8_t* Bytes, std::size_t Count, std::uint8_t Key) {
    // Returns the key that follows the last byte, so the next call continues the sequence: with
    // key K and two bytes, the second byte uses K+KeyStep and K+2*KeyStep is returned, all modulo
    // 256.
    for (std::size_t I = 0; I < Count; ++I) {
        Bytes[I] ^= Key;
        Key = static_cast<std::uint8_t>(Key + TKVTBaseStream::KeyStep);
    }
    return Key;
}

// The same over a whole file: the step is odd, so the keys repeat every 256 bytes, and one
// period laid out once turns the work into a plain XOR of blocks that the compiler vectorises.
void ScrambleAll(std::uint8_t* Bytes, std::size_t Count, std::uint8_t Key) {
    constexpr std::size_t Period = 256;
    std::uint8_t Keys[Period];
    for (std::size_t I = 0; I < Period; ++I) {
        Keys[I] = Key;
        Key = static_cast<std::uint8_t>(Key + TKVTBaseStream::KeyStep);
    }
    std::size_t Done = 0;
    // Done never exceeds Count, so the unsigned subtraction cannot wrap.
    for (; Count - Done >= Period; Done += Period)
        for (std::size_t I = 0; I < Period; ++I)
            Bytes[Done + I] ^= Keys[I];
    // A tail shorter than one period uses the head of the same table, since its offsets restart at
    // zero.
    for (std::size_t I = 0; Done + I < Count; ++I)
        Bytes[Done + I] ^= Keys[I];
}

// The low byte comes first, as in every fixed-size field of the stream.
std::uint16_t Get16(const std::uint8_t* B) {
    return static_cast<std::uint16_t>(B[0] | B[1] << 8);
}

std::uint32_t Get32(const std::uint8_t* B) {
    return static_cast<std::uint32_t>(B[0]) | static_cast<std::uint32_t>(B[1]) << 8 |
           static_cast<std::uint32_t>(B[2]) << 16 | static_cast<std::uint32_t>(B[3]) << 24;
}

void Put16(std::uint8_t* B, std::uint16_t V) {
    B[0] = static_cast<std::uint8_t>(V);
    B[1] = static_cast<std::uint8_t>(V >> 8);
}

void Put32(std::uint8_t* B, std::uint32_t V) {
    for (int I = 0; I < 4; ++I)
        B[I] = static_cast<std::uint8_t>(V >> (8 * I));
}

} // namespace

// A plain stream starts with FRestPlain set because it has nothing to undo, and a null stream is
// refused at once.
TKVTBaseStream::TKVTBaseStream(std::unique_ptr<TKVTMemoryStream> Stream, bool Scrambled)
    : FStream(std::move(Stream)), FScrambled(Scrambled), FRestPlain(!Scrambled) {
    if (!FStream)
        throw EKVTInternalError();
}

// Decodes the remaining bytes in place as if their scrambling had started from KeyStart at the
// current position. An empty rest is only marked plain.
void TKVTBaseStream::UnscrambleRest() {
    if (FStream->BytesLeft() > 0)
        ScrambleAll(FStream->Rest(), FStream->BytesLeft(), KeyStart);
    FRestPlain = true;
}

bool TKVTBaseStream::Eof() const {
    AssertNoCursor();
    return FStream->Position() >= FStream->Size();
}

void TKVTBaseStream::RaiseDamaged() const {
    throw EKVTDamagedFile(FStream->FileName());
}

// Compares the count against the bytes left divided by the smallest element size, which avoids
// multiplying a damaged count. For example, with 10 bytes left and size 3, a count of 3 passes and
// 4 raises. A size of 0 skips the check.
void TKVTBaseStream::CheckCount(std::uint64_t Count, std::size_t MinElementSize) const {
    AssertNoCursor();
    std::uint64_t Left = FStream->BytesLeft();
    if (MinElementSize != 0 && Count > Left / MinElementSize)
        RaiseDamaged();
}

void TKVTBaseStream::ReadBuffer(void* Buffer, std::size_t Count) {
    if (Count == 0)
        return;
    std::memcpy(Buffer, Take(Count), Count);
}

void TKVTBaseStream::WriteBuffer(const void* Buffer, std::size_t Count) {
    if (Count == 0)
        return;
    // The bytes are appended first and then scrambled in the stream's own buffer, so the caller's
    // buffer is left untouched.
    std::uint8_t* Target = FStream->Extend(Count);
    std::memcpy(Target, Buffer, Count);
    if (FScrambled)
        FKey = Scramble(Target, Count, FKey);
}

void TKVTBaseStream::WriteByte(std::uint8_t Value) {
    WriteBuffer(&Value, 1);
}

void TKVTBaseStream::WriteWord(std::uint16_t Value) {
    std::uint8_t B[2];
    Put16(B, Value);
    WriteBuffer(B, 2);
}

void TKVTBaseStream::WriteSmallInt(std::int16_t Value) {
    WriteWord(static_cast<std::uint16_t>(Value));
}

void TKVTBaseStream::WriteLongWord(std::uint32_t Value) {
    std::uint8_t B[4];
    Put32(B, Value);
    WriteBuffer(B, 4);
}

void TKVTBaseStream::WriteInteger(std::int32_t Value) {
    WriteLongWord(static_cast<std::uint32_t>(Value));
}

std::string TKVTBaseStream::ReadString() {
    std::string S;
    ReadString(S);
    return S;
}

void TKVTBaseStream::ReadString(std::string& Into) {
    // The length is a signed 32-bit value, and a negative one marks the file as damaged.
    std::int32_t Length = ReadInteger();
    if (Length < 0)
        RaiseDamaged();
    const auto* Bytes = reinterpret_cast<const char*>(Take(static_cast<std::size_t>(Length)));
    Into.assign(Bytes, static_cast<std::size_t>(Length));
}

void TKVTBaseStream::WriteString(const std::string& Value) {
    // CheckedCast refuses a string longer than a 32-bit signed length can state.
    WriteInteger(CheckedCast<std::int32_t>(Value.size()));
    WriteBuffer(Value.data(), Value.size());
}

std::string TKVTBaseStream::ReadShortString(std::size_t MaxLength) {
    // A one-byte length, which must not exceed the caller's MaxLength.
    std::uint8_t Length = ReadByte();
    if (Length > MaxLength)
        RaiseDamaged();
    std::string S(Length, '\0');
    ReadBuffer(S.data(), S.size());
    return S;
}

void TKVTBaseStream::WriteShortString(const std::string& Value) {
    WriteByte(CheckedCast<std::uint8_t>(Value.size()));
    WriteBuffer(Value.data(), Value.size());
}

void TKVTBaseStream::WriteItemRef(std::int16_t Id) {
    WriteSmallInt(Id);
}

TRawLocationRef TKVTBaseStream::ReadLocationRef() {
    std::uint32_t V = ReadLongWord();
    // The low 16 bits are the signed id and the high 16 bits the kind. For example, 0x0002FFFF
    // reads as id -1, kind 2.
    return {static_cast<std::int16_t>(V & 0xFFFF), static_cast<std::uint16_t>(V >> 16)};
}

void TKVTBaseStream::WriteLocationRef(const TRawLocationRef& Ref) {
    // The id goes through uint16 first so that a negative id does not sign-extend into the kind's
    // bits.
    WriteLongWord(static_cast<std::uint16_t>(Ref.Id) | static_cast<std::uint32_t>(Ref.Kind) << 16);
}

std::int16_t TKVTBaseStream::ReadByteRef() {
    std::uint8_t B = ReadByte();
    // The byte 255 stands for id -1, the mirror of WriteByteRef.
    return B == 255 ? std::int16_t{-1} : std::int16_t{B};
}

// Any id outside -1..254 would read back as a different item, so it is refused.
void TKVTBaseStream::WriteByteRef(std::int16_t Id) {
    if (Id < -1 || Id > 254)
        throw ERangeError();
    WriteByte(static_cast<std::uint8_t>(Id));
}

TPackedDateTime TKVTBaseStream::ReadDateTime() {
    std::uint8_t B[6];
    ReadBuffer(B, 6);
    // Six bytes: a 32-bit date followed by a 16-bit time.
    return {TPackedDate::FromWord(Get32(B)), TPackedTime::FromWord(Get16(B + 4))};
}

void TKVTBaseStream::WriteDateTime(const TPackedDateTime& Value) {
    std::uint8_t B[6];
    Put32(B, Value.Date.ToWord());
    Put16(B + 4, Value.Time.ToWord());
    WriteBuffer(B, 6);
}

TRawTechnicalScore TKVTBaseStream::ReadTechnicalScore() {
    std::uint8_t B[6];
    ReadBuffer(B, 6);
    // Two 16-bit scores, then the host's and the guest's sign bytes.
    return {Get16(B), Get16(B + 2), B[4], B[5]};
}

void TKVTBaseStream::WriteTechnicalScore(const TRawTechnicalScore& Score) {
    std::uint8_t B[6];
    Put16(B, Score.Score);
    Put16(B + 2, Score.GuestScore);
    B[4] = Score.HostSign;
    B[5] = Score.GuestSign;
    WriteBuffer(B, 6);
}

std::vector<std::uint8_t> TKVTBaseStream::ReadByteArray() {
    std::uint8_t Count = ReadByte();
    // The count is one byte, so at most 255 values, each needing one byte of data.
    CheckCount(Count, 1);
    std::vector<std::uint8_t> Values(Count);
    ReadBuffer(Values.data(), Values.size());
    return Values;
}

void TKVTBaseStream::WriteByteArray(const std::vector<std::uint8_t>& Values) {
    WriteByte(CheckedCast<std::uint8_t>(Values.size()));
    WriteBuffer(Values.data(), Values.size());
}

TRawManualPlusMinusArray TKVTBaseStream::ReadManualPlusMinus() {
    std::int16_t Count = ReadSmallInt();
    if (Count < 0)
        RaiseDamaged();
    // Each entry is 3 raw bytes, and a negative count is damage.
    CheckCount(static_cast<std::uint64_t>(Count), 3);
    TRawManualPlusMinusArray Values(static_cast<std::size_t>(Count));
    for (TRawManualPlusMinus& V : Values)
        ReadBuffer(V.Bytes.data(), 3);
    return Values;
}

void TKVTBaseStream::WriteManualPlusMinus(const TRawManualPlusMinusArray& Values) {
    WriteSmallInt(CheckedCast<std::int16_t>(Values.size()));
    for (const TRawManualPlusMinus& V : Values)
        WriteBuffer(V.Bytes.data(), 3);
}

TGameStructure TKVTBaseStream::ReadGameStructure() {
    // The count is read as a signed byte, so a first byte of 128 or more is refused as damage.
    auto Count = static_cast<std::int8_t>(ReadByte());
    if (Count < 0)
        RaiseDamaged();
    CheckCount(static_cast<std::uint64_t>(Count), 3);
    std::vector<TPeriod> Periods(static_cast<std::size_t>(Count));
    for (TPeriod& P : Periods) {
        std::uint8_t B[3];
        ReadBuffer(B, 3);
        // Each period is its length, a kind no greater than pkExtraTime and a flag of 0 or 1. The
        // assembled structure must also pass IsValid.
        if (B[1] > pkExtraTime || B[2] > 1)
            RaiseDamaged();
        P = {B[0], B[1], B[2] != 0};
    }
    TGameStructure Structure;
    Structure.SetPeriods(std::move(Periods));
    if (!Structure.IsValid())
        RaiseDamaged();
    return Structure;
}

void TKVTBaseStream::WriteGameStructure(const TGameStructure& Structure) {
    const std::vector<TPeriod>& Periods = Structure.GetPeriods();
    // The kinds are checked before any byte is written, so a refused structure leaves the stream
    // unchanged.
    for (const TPeriod& P : Periods)
        if (P.Kind > pkExtraTime)
            throw ERangeError();
    WriteByte(static_cast<std::uint8_t>(CheckedCast<std::int8_t>(Periods.size())));
    for (const TPeriod& P : Periods) {
        const std::uint8_t B[3] = {P.Length, P.Kind, P.Flag ? std::uint8_t{1} : std::uint8_t{0}};
        WriteBuffer(B, 3);
    }
}

bool TKVTBaseStream::ReadTrackingPresence() {
    std::uint8_t B = ReadByte();
    // Only 0 and 1 are accepted.
    if (B > 1)
        RaiseDamaged();
    return B == 1;
}

void TKVTBaseStream::WriteTrackingPresence(bool Present) {
    WriteByte(Present ? 1 : 0);
}
