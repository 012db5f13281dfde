/*
 * Checks the conversion between the program's single-byte strings and QString: every nonzero byte
 * gives one character and comes back unchanged, the listed bytes map to fixed letters both ways,
 * and a character without a byte makes the strict calls fail while the marked one writes '?'.
 */
#include <gtest/gtest.h>

#include "model/Errors.h"
#include "ui/base/QtText.h"

TEST(QtText, EveryByteSurvivesTheRoundTrip) {
    std::string All;
    // Byte 0 is left out of the round trip, so 255 bytes remain.
    for (int B = 1; B < 256; ++B)
        All += static_cast<char>(B);
    const QString Text = ToQString(All);
    ASSERT_EQ(Text.size(), 255);
    EXPECT_EQ(FromQString(Text), All);
}

TEST(QtText, LettersOfTheCodePage) {
    struct TCase {
        const char* Bytes;
        const char16_t* Text;
    } Cases[] = {{"\xC0\xDF\xE0\xFF", u"\u0410\u042F\u0430\u044F"},
                 {"\xA8\xB8\xB9", u"\u0401\u0451\u2116"},
                 {"a\x88z", u"a\u20ACz"}};
    for (const TCase& C : Cases) {
        EXPECT_EQ(ToQString(C.Bytes), QString::fromUtf16(C.Text)) << C.Bytes;
        EXPECT_EQ(FromQString(QString::fromUtf16(C.Text)), C.Bytes);
    }
}

TEST(QtText, ACharacterOutsideTheCodePageIsRefusedNotDropped) {
    const QString Text = QString::fromUtf16(u"M\u00FCller");
    EXPECT_FALSE(TryFromQString(Text).has_value());
    EXPECT_THROW(FromQString(Text), EKVTError);
    // Shown among the program's texts, it keeps its place.
    EXPECT_EQ(FromQStringMarked(Text), "M?ller");
}
