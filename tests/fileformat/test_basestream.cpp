/*
 * Checks the base stream's primitive encodings byte for byte, both plain and scrambled, and reads
 * each one back, requiring the stream to end exactly after it. Writes go through WrittenBytes and
 * reads through StreamOver, so a case is just a write action, its expected plain bytes and a
 * read-and-check action. Scrambled output is compared against ScrambleFromStart, which rolls its
 * own key over the plain bytes. Further tests cover the key's roll across call sizes, the refusal
 * of damaged or oversize values, and the byte cursor's rules of grant and exclusivity.
 */
#include <gtest/gtest.h>

#include "StreamTestUtils.h"
#include "fileformat/FileErrors.h"
#include "model/Errors.h"

namespace {

// Builds a game structure from its text form; the game-structure case checks it by text after
// reading it back.
TGameStructure Structure(const std::string& Text) {
    TGameStructure G;
    G.SetText(Text);
    return G;
}

// Count identical one-minute periods, used to probe the period-count limit: 127 are written, 128
// are refused.
TGameStructure Periods(std::size_t Count) {
    TGameStructure G;
    G.SetPeriods(std::vector<TPeriod>(Count, TPeriod{1, 0, false}));
    return G;
}

using TStreamAction = std::function<void(TKVTBaseStream&)>;

// Plain holds the exact unscrambled bytes that Write must produce, and ReadAndCheck reads one
// value from them and checks it.
struct TPrimitiveCase {
    const char* Name;
    TStreamAction Write;
    TBytes Plain;
    TStreamAction ReadAndCheck;
};

// Multi-byte numbers are little-endian throughout: -100000 is 0xFFFE7960 and goes out as 0x60 0x79
// 0xFE 0xFF, and an item ref of -2 gives the same two bytes as the small int -2.
std::vector<TPrimitiveCase> PrimitiveCases() {
    using S = TKVTBaseStream;
    return {
        {"byte",
         [](S& W) { W.WriteByte(0xAB); },
         {0xAB},
         [](S& R) { EXPECT_EQ(R.ReadByte(), 0xAB); }},
        {"word",
         [](S& W) { W.WriteWord(0x1234); },
         {0x34, 0x12},
         [](S& R) { EXPECT_EQ(R.ReadWord(), 0x1234); }},
        {"smallint",
         [](S& W) { W.WriteSmallInt(-2); },
         {0xFE, 0xFF},
         [](S& R) { EXPECT_EQ(R.ReadSmallInt(), -2); }},
        {"integer",
         [](S& W) { W.WriteInteger(-100000); },
         {0x60, 0x79, 0xFE, 0xFF},
         [](S& R) { EXPECT_EQ(R.ReadInteger(), -100000); }},
        {"longword",
         [](S& W) { W.WriteLongWord(0xF1020304u); },
         {0x04, 0x03, 0x02, 0xF1},
         [](S& R) { EXPECT_EQ(R.ReadLongWord(), 0xF1020304u); }},
        {"empty long string",
         [](S& W) { W.WriteString(""); },
         {0, 0, 0, 0},
         [](S& R) { EXPECT_EQ(R.ReadString(), ""); }},
        {"long string",
         [](S& W) { W.WriteString("a\xE9"); },
         {2, 0, 0, 0, 'a', 0xE9},
         [](S& R) { EXPECT_EQ(R.ReadString(), "a\xE9"); }},
        {"short string",
         [](S& W) { W.WriteShortString("Ivan"); },
         {4, 'I', 'v', 'a', 'n'},
         [](S& R) { EXPECT_EQ(R.ReadShortString(30), "Ivan"); }},
        {"item ref",
         [](S& W) { W.WriteItemRef(-2); },
         {0xFE, 0xFF},
         [](S& R) { EXPECT_EQ(R.ReadItemRef(), -2); }},
        {"location ref",
         [](S& W) {
             // 300 = 0x012C goes out as 0x2C 0x01, then 2 follows as a second word.
             W.WriteLocationRef({300, 2});
         },
         {0x2C, 0x01, 0x02, 0x00},
         [](S& R) {
             EXPECT_EQ(R.ReadLocationRef(), (TRawLocationRef{300, 2}));
         }},
        {"byte ref none",
         [](S& W) { W.WriteByteRef(-1); },
         {0xFF},
         [](S& R) { EXPECT_EQ(R.ReadByteRef(), -1); }},
        {"byte ref high",
         [](S& W) { W.WriteByteRef(254); },
         {0xFE},
         [](S& R) { EXPECT_EQ(R.ReadByteRef(), 254); }},
        {"date and time",
         [](S& W) {
             // 2024 = 0x07E8 is a word, written 0xE8 0x07; month, day, hour and minute follow as
             // one byte each.
             W.WriteDateTime({{2024, 5, 17}, {20, 45}});
         },
         {0xE8, 0x07, 5, 17, 20, 45},
         [](S& R) {
             TPackedDateTime V = R.ReadDateTime();
             EXPECT_EQ(V.Date, (TPackedDate{2024, 5, 17}));
             EXPECT_EQ(V.Time, (TPackedTime{20, 45}));
         }},
        {"technical score",
         [](S& W) {
             // Both words are little-endian, so 0x0300 becomes 0x00 0x03 and 0x0003 becomes 0x03
             // 0x00; the last two values take one byte each.
             W.WriteTechnicalScore({0x0300, 0x0003, 1, 2});
         },
         {0x00, 0x03, 0x03, 0x00, 1, 2},
         [](S& R) {
             EXPECT_EQ(R.ReadTechnicalScore(), (TRawTechnicalScore{0x0300, 3, 1, 2}));
         }},
        {"byte array",
         [](S& W) {
             // The length goes in a single byte before the content, so an array holds at most 255
             // bytes.
             W.WriteByteArray({7, 8});
         },
         {2, 7, 8},
         [](S& R) {
             EXPECT_EQ(R.ReadByteArray(), (TBytes{7, 8}));
         }},
        {"manual plus/minus",
         [](S& W) {
             // A count word of 2, then three bytes for each entry.
             W.WriteManualPlusMinus({{{1, 2, 3}}, {{4, 5, 6}}});
         },
         {2, 0, 1, 2, 3, 4, 5, 6},
         [](S& R) {
             EXPECT_EQ(R.ReadManualPlusMinus(),
                       (TRawManualPlusMinusArray{{{1, 2, 3}}, {{4, 5, 6}}}));
         }},
        {"game structure",
         [](S& W) { W.WriteGameStructure(Structure("45:45+15!+%")); },
         {4, 45, 0, 0, 45, 0, 0, 15, 1, 1, 251, 1, 0},
         [](S& R) { EXPECT_EQ(R.ReadGameStructure().GetText(), "45:45+15!+%"); }},
        {"no periods",
         [](S& W) { W.WriteGameStructure(TGameStructure()); },
         {0},
         [](S& R) { EXPECT_TRUE(R.ReadGameStructure().GetPeriods().empty()); }},
        {"tracking present",
         [](S& W) { W.WriteTrackingPresence(true); },
         {1},
         [](S& R) { EXPECT_TRUE(R.ReadTrackingPresence()); }},
        {"tracking absent",
         [](S& W) { W.WriteTrackingPresence(false); },
         {0},
         [](S& R) { EXPECT_FALSE(R.ReadTrackingPresence()); }},
    };
}

// XORs each byte with a key that starts at 0xC5 and grows by 0x1D modulo 256, so the first four
// keys are 0xC5, 0xE2, 0xFF and 0x1C. Bytes is taken by value, so the caller's plain bytes stay as
// they are.
TBytes ScrambleFromStart(TBytes Bytes) {
    std::uint8_t Key = 0xC5;
    for (std::uint8_t& B : Bytes) {
        B ^= Key;
        Key = static_cast<std::uint8_t>(Key + 0x1D);
    }
    return Bytes;
}

} // namespace

// Each case is checked four ways: the plain and the scrambled output against the expected bytes,
// then a read of each, where Eof shows that the read took exactly what was written.
TEST(BaseStream, PrimitivesWriteExactBytesAndReadThemBack) {
    for (const TPrimitiveCase& C : PrimitiveCases()) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(WrittenBytes(false, C.Write), C.Plain);
        EXPECT_EQ(WrittenBytes(true, C.Write), ScrambleFromStart(C.Plain));
        for (bool Scrambled : {false, true}) {
            auto R = StreamOver(WrittenBytes(Scrambled, C.Write), Scrambled);
            C.ReadAndCheck(*R);
            EXPECT_TRUE(R->Eof());
        }
    }
}

TEST(BaseStream, KeyRollsOnOverEveryByteWhateverTheCallSizes) {
    const std::size_t N = 25000; // more than one scrambled write or read of the original held
    TBytes InOneCall = WrittenBytes(true, [&](TKVTBaseStream& W) {
        TBytes Zeros(N, 0);
        W.WriteBuffer(Zeros.data(), Zeros.size());
    });
    TBytes ByteByByte = WrittenBytes(true, [&](TKVTBaseStream& W) {
        for (std::size_t I = 0; I < N; ++I)
            W.WriteByte(0);
    });
    ASSERT_EQ(InOneCall.size(), N);
    EXPECT_EQ(InOneCall, ByteByByte);
    for (std::size_t I = 0; I < N; ++I)
        ASSERT_EQ(InOneCall[I], (0xC5 + I * 0x1D) % 256) << I;

    // One read far over 32,768 bytes after a few small ones keeps the same key.
    const std::string Long(40000, 'x');
    // A byte, a 40,000-byte long string and a word: the large read sits between small ones, so a
    // key that restarted or drifted at a call boundary would spoil the string or the final word.
    TBytes File = WrittenBytes(true, [&](TKVTBaseStream& W) {
        W.WriteByte(9);
        W.WriteString(Long);
        W.WriteWord(0xBEEF);
    });
    auto R = StreamOver(File, true);
    EXPECT_EQ(R->ReadByte(), 9);
    EXPECT_EQ(R->ReadString(), Long);
    EXPECT_EQ(R->ReadWord(), 0xBEEF);
    EXPECT_TRUE(R->Eof());
}

TEST(BaseStream, DamagedDataIsRefusedWithTheFileName) {
    using S = TKVTBaseStream;
    // Each Plain is cut short or holds a value outside its field: the period count byte 0x80 reads
    // as -128, the string length 0x7FFFFFFF has only one byte behind it, and periods of 120 and
    // 121 minutes total 241.
    struct Case {
        const char* Name;
        TBytes Plain;
        TStreamAction Read;
    } Cases[] = {
        {"byte at end", {}, [](S& R) { R.ReadByte(); }},
        {"word cut", {1}, [](S& R) { R.ReadWord(); }},
        {"integer cut", {1, 2, 3}, [](S& R) { R.ReadInteger(); }},
        {"negative string length", {0xFF, 0xFF, 0xFF, 0xFF}, [](S& R) { R.ReadString(); }},
        {"string longer than the rest",
         {5, 0, 0, 0, 'a', 'b', 'c', 'd'},
         [](S& R) { R.ReadString(); }},
        {"huge string length", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [](S& R) { R.ReadString(); }},
        {"short string over its field", {31, 'x'}, [](S& R) { R.ReadShortString(30); }},
        {"short string cut", {3, 'a', 'b'}, [](S& R) { R.ReadShortString(); }},
        {"byte array cut", {3, 1, 2}, [](S& R) { R.ReadByteArray(); }},
        {"negative plus/minus count", {0xFF, 0xFF}, [](S& R) { R.ReadManualPlusMinus(); }},
        {"plus/minus count over the rest",
         {0xFF, 0x7F, 1, 2, 3},
         [](S& R) { R.ReadManualPlusMinus(); }},
        {"negative period count", {0x80, 45, 0, 0}, [](S& R) { R.ReadGameStructure(); }},
        {"periods cut", {2, 45, 0, 0, 45, 0}, [](S& R) { R.ReadGameStructure(); }},
        {"eight periods",
         {8, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0},
         [](S& R) { R.ReadGameStructure(); }},
        {"period kind beyond extra time", {1, 45, 2, 0}, [](S& R) { R.ReadGameStructure(); }},
        {"period flag neither 0 nor 1", {1, 45, 0, 2}, [](S& R) { R.ReadGameStructure(); }},
        {"periods over 240 minutes",
         {2, 120, 0, 0, 121, 0, 0},
         [](S& R) { R.ReadGameStructure(); }},
        {"date cut", {1, 2, 3, 4, 5}, [](S& R) { R.ReadDateTime(); }},
        {"tracking presence not 0 or 1", {2}, [](S& R) { R.ReadTrackingPresence(); }},
    };
    for (const Case& C : Cases) {
        for (bool Scrambled : {false, true}) {
            SCOPED_TRACE(std::string(C.Name) + (Scrambled ? " scrambled" : " plain"));
            // Scrambling the case from the key's start lets the scrambled stream see the same
            // plain bytes. Both forms must then fail the same way, with the damaged-file key and
            // the stream's file name.
            auto R = StreamOver(Scrambled ? ScrambleFromStart(C.Plain) : C.Plain, Scrambled);
            try {
                C.Read(*R);
                ADD_FAILURE() << "no error";
            } catch (const EKVTDamagedFile& E) {
                EXPECT_EQ(E.LText().Key, "msgDamagedFile");
                EXPECT_EQ(E.LText().Param1, TestFileName);
            }
        }
    }
}

TEST(BaseStream, ValuesThatDoNotFitAreRefusedBeforeAnyByteIsWritten) {
    using S = TKVTBaseStream;
    // A short string or a byte array keeps its length in one byte, so 256 does not fit. A byte ref
    // keeps 0xFF for none (-1), so neither 255 nor -2 has a byte. 32768 entries would overflow the
    // signed count word.
    struct Case {
        const char* Name;
        TStreamAction Write;
    } Cases[] = {
        {"short string of 256", [](S& W) { W.WriteShortString(std::string(256, 'a')); }},
        {"byte array of 256", [](S& W) { W.WriteByteArray(TBytes(256, 0)); }},
        {"128 periods", [](S& W) { W.WriteGameStructure(Periods(128)); }},
        {"period kind 2",
         [](S& W) {
             TGameStructure G;
             G.SetPeriods({TPeriod{45, 0, false}, TPeriod{45, 2, false}});
             W.WriteGameStructure(G);
         }},
        {"32768 plus/minus",
         [](S& W) { W.WriteManualPlusMinus(TRawManualPlusMinusArray(32768)); }},
        {"byte ref 255", [](S& W) { W.WriteByteRef(255); }},
        {"byte ref -2", [](S& W) { W.WriteByteRef(-2); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TKVTBaseStream W(std::make_unique<TKVTMemoryStream>(TestFileName, TKVTStreamMode::smWrite),
                         true);
        EXPECT_THROW(C.Write(W), ERangeError);
        // The refused write must leave the stream empty, so no partial value is left behind in the
        // output.
        EXPECT_EQ(W.Stream().Size(), 0u);
    }
    // The largest values that fit are written.
    EXPECT_EQ(WrittenBytes(false, [](S& W) { W.WriteShortString(std::string(255, 'a')); }).size(),
              256u);
    // 127 is the count byte itself, one below the refused 128.
    EXPECT_EQ(WrittenBytes(false, [](S& W) { W.WriteGameStructure(Periods(127)); })[0], 127);
}

// A checked read inside a group keeps what the group's check granted, and the stream goes on
// where the cursor stopped.
TEST(ByteCursor, ACheckedReadInsideAGroupKeepsTheGroupsGrant) {
    auto S = StreamOver({1, 2, 3, 4, 5, 6, 7, 8}, false);
    {
        TByteCursor C(*S);
        // Need(6) grants six bytes, and Byte, the two NextWords and NextByte take exactly those (1
        // + 2 + 2 + 1). When the cursor ends, the stream stands at the seventh byte, so the next
        // word is 0x0807.
        C.Need(6);
        EXPECT_EQ(C.Byte(), 1);
        EXPECT_EQ(C.NextWord(), 0x0302);
        EXPECT_EQ(C.NextWord(), 0x0504);
        EXPECT_EQ(C.NextByte(), 6);
    }
    EXPECT_EQ(S->ReadWord(), 0x0807);
}

// The fast reader's unchecked reads rest on rules that debug builds assert: no read past what
// the last check granted, and no read of the stream, nor a second cursor, while a cursor lives.
// Each breach stops the program with the assertion of its own rule.
TEST(ByteCursorDeathTest, ReadsOutsideItsRulesStopADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#endif
    // The threadsafe style runs each death check in a fresh run of the test binary rather than in
    // a fork of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TBytes Plain = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::string Granted = "a byte cursor read more than its check granted";
    const std::string Open = "the stream is read while a byte cursor over it lives";
    using TRead = std::function<void(TKVTBaseStream&)>;
    const struct {
        const char* Name;
        TRead Read;
        // Refers to one of the two strings above, which outlive the loop; EXPECT_DEATH matches it
        // against the dying program's error output.
        const std::string& Assertion;
    } Cases[] = {
        {"a read without a check", [](TKVTBaseStream& S) { TByteCursor(S).NextByte(); }, Granted},
        {"a word past a one-byte check",
         [](TKVTBaseStream& S) {
             TByteCursor C(S);
             C.Need(1);
             // A one-byte grant cannot cover a two-byte word.
             C.NextWord();
         },
         Granted},
        {"a group read on past its check",
         [](TKVTBaseStream& S) {
             TByteCursor C(S);
             C.Need(4);
             C.NextLongWord();
             // The long word uses up all four granted bytes, so this byte lies beyond the grant.
             C.NextByte();
         },
         Granted},
        {"the stream read under a cursor",
         [](TKVTBaseStream& S) {
             TByteCursor C(S);
             // Reading the stream directly while C lives breaks the open-cursor rule, whatever has
             // been granted.
             S.ReadByte();
         },
         Open},
        {"a second cursor",
         [](TKVTBaseStream& S) {
             TByteCursor A(S);
             // Constructing B while A is still in scope is itself the breach.
             TByteCursor B(S);
         },
         Open},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto S = StreamOver(Plain, false);
        EXPECT_DEATH(C.Read(*S), C.Assertion);
    }
}
