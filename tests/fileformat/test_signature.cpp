/*
 * Checks the file signature, a length byte followed by nine characters. WriteSignature writes the
 * entry for a table index, and ReadSignature maps those bytes back to that index. IndexOf puts raw
 * bytes into a memory stream, rewinds it and returns the index read, or nothing when ReadSignature
 * refuses them. The last test shows that the signature stays plain while data written afterwards
 * through a scrambling base stream starts at offset ten.
 */
#include <gtest/gtest.h>
#include <optional>

#include "StreamTestUtils.h"
#include "fileformat/Signature.h"
#include "model/Errors.h"

namespace {

TBytes Bytes(const std::string& S) {
    return TBytes(S.begin(), S.end());
}

std::optional<int> IndexOf(const TBytes& B) {
    // The stream is opened for writing so the bytes can be put in, then rewound to zero so
    // ReadSignature starts at the length byte.
    auto M = std::make_unique<TKVTMemoryStream>(TestFileName, TKVTStreamMode::smWrite);
    M->Write(B.data(), B.size());
    M->SetPosition(0);
    // Prefilled with a value outside the table, so a read that reports success without setting
    // Version cannot pass for a real index.
    std::uint8_t Version = 0xEE;
    if (!ReadSignature(*M, Version))
        return std::nullopt;
    return Version;
}

} // namespace

TEST(Signature, EveryEntryReadsBackAsItsIndex) {
    for (std::uint8_t I = 0; I < Signatures.size(); ++I) {
        TKVTMemoryStream M(TestFileName, TKVTStreamMode::smWrite);
        WriteSignature(M, I);
        ASSERT_EQ(M.Size(), SignatureSize);
        EXPECT_EQ(IndexOf(TBytes(M.Bytes().begin(), M.Bytes().end())), I);
    }
    TKVTMemoryStream M(TestFileName, TKVTStreamMode::smWrite);
    // An index past the table throws ERangeError before anything is written, so the stream stays
    // empty.
    EXPECT_THROW(WriteSignature(M, 11), ERangeError);
    EXPECT_EQ(M.Size(), 0u);
}

TEST(Signature, MatchesOnlyTheExactTextAndLength) {
    struct Case {
        const char* Name;
        TBytes File;
        std::optional<int> Index;
    } Cases[] = {
        {"newest", Bytes("\x09KVT v1.5p"), 10},
        {"two blanks, no reader", Bytes("\x09KVT  v1.5"), 6},
        {"oldest scrambled", Bytes("\x09KVT v1.2p"), 7},
        {"question mark ignores the rest", Bytes("\x01?zzzzzzzz"), 0},
        {"lower case", Bytes("\x09kvt v1.5p"), std::nullopt},
        {"wrong length byte", Bytes("\x08KVT v1.5p"), std::nullopt},
        {"length over nine", Bytes("\x0AKVT v1.5p"), std::nullopt},
        {"nine bytes only", Bytes("\x09KVT v1.5"), std::nullopt},
        {"empty file", {}, std::nullopt},
    };
    // A length byte of 1 followed by "?" matches whatever comes after it. Otherwise the length
    // byte and all nine characters must match exactly, case included, and a file shorter than ten
    // bytes matches nothing.
    for (const Case& C : Cases)
        EXPECT_EQ(IndexOf(C.File), C.Index) << C.Name;
}

TEST(Signature, PlainSignatureThenScrambledRecordsFromOffsetTen) {
    auto M = std::make_unique<TKVTMemoryStream>(TestFileName, TKVTStreamMode::smWrite);
    WriteSignature(*M, NewestDataFileVersion);
    // The signature went straight into the memory stream before this wrapper existed, so only the
    // later writes go through the wrapper and come out scrambled.
    TKVTBaseStream W(std::move(M), true);
    W.WriteString("");
    W.WriteByte(0x5A);
    // The first ten bytes are the plain signature; the rest are the empty string and the byte 0x5A
    // as the wrapped stream stores them.
    const TBytes Expected = {9,   'K', 'V',  'T',  ' ',  'v',  '1',        '.',
                             '5', 'p', 0xC5, 0xE2, 0xFF, 0x1C, 0x5A ^ 0x39};
    EXPECT_EQ(TBytes(W.Stream().Bytes().begin(), W.Stream().Bytes().end()), Expected);

    // Reading mirrors writing: ReadSignature takes the plain prefix from the underlying stream,
    // then the wrapper gives back the string and the byte and reaches end of file.
    auto R = StreamOver(Expected, true);
    std::uint8_t Version = 0;
    ASSERT_TRUE(ReadSignature(R->Stream(), Version));
    EXPECT_EQ(Version, 10);
    EXPECT_EQ(R->ReadString(), "");
    EXPECT_EQ(R->ReadByte(), 0x5A);
    EXPECT_TRUE(R->Eof());
}
