/*
 * Checks the statistic catalogue helpers. It covers names of statistic indexes, which indexes are
 * weighted, and how a code packs index and kind. It also covers the caption list for display
 * modes, the cell layout chosen for each statistic, kind and flag, and the sorted index arrays
 * with their removal and merge rules.
 */
#include <gtest/gtest.h>

#include "model/StatInfo.h"

TEST(StatInfo, IdentifiersAndCodes) {
    EXPECT_EQ(StatIdentifier(siName), "Name");
    EXPECT_EQ(StatIdentifier(siWeightenedPlusMinus), "WeightenedPlusMinus");
    EXPECT_EQ(StatIdentifier(siAttendance), "Attendance");
    EXPECT_EQ(StatIdentifier(siPlayerFormula), "PlayerFormula");
    // Index 43 has no name and yields an empty string; 22 through 27 are weighted, while 21 and 28
    // are not.
    EXPECT_EQ(StatIdentifier(43), "");
    EXPECT_FALSE(IsWeightedStat(21));
    EXPECT_TRUE(IsWeightedStat(22));
    EXPECT_TRUE(IsWeightedStat(27));
    EXPECT_FALSE(IsWeightedStat(28));
    TStatInfo User(siPlayerUser, 3, dmMatchAverage, 2, 0);
    // The index sits in the low byte and the kind in the next one: 40 with kind 3 gives 40 + 768 =
    // 808, and StatCodeIndex and StatCodeKind split it back.
    EXPECT_EQ(User.GetCode(), 40 + 3 * 256);
    EXPECT_EQ(StatCodeIndex(User.GetCode()), siPlayerUser);
    EXPECT_EQ(StatCodeKind(User.GetCode()), 3);
    std::vector<std::string> Captions{"old"};
    // The earlier content, old, is gone afterwards; the list holds one caption key per mode in the
    // range given.
    FillModeCaptions(Captions, 1, 2);
    EXPECT_EQ(Captions, (std::vector<std::string>{"capMatchAverage", "cap90minAverage"}));
}

TEST(StatInfo, ColumnLayoutFollowsStatisticKindAndFlags) {
    struct Case {
        std::uint8_t Stat, Kind, Flags;
        char AlignChar;
        std::uint8_t Alignment;
        int Margin, MinWidth;
        const char* Style;
        int Image;
    } Cases[] = {
        {siName, 1, 1, '\0', caLeft, 8, 128, "CellName", -1},
        {siName, 1, 0, '\0', caLeft, 8, 100, "CellShortname", -1},
        {siName, 3, 1, '\0', caLeft, 30, 100, "CellName", -1},
        {siName, 3, 0, '\0', caLeft, 8, 200, "CellShortname", -1},
        {siName, 13, 0, '\0', caLeft, 8, 0, "CellShortname", -1},
        {siName, 6, 0, '\0', caLeft, 8, 40, "CellShortname", -1},
        {siNo, 0, 0, '\0', caRight, 8, 36, "CellNo", -1},
        {siDate, 2, 0, '\0', caCenter, 5, 0, "CellDate", -1},
        {siDate, 0, 0, '\0', caLeft, 5, 0, "CellDate", -1},
        {siScore, 2, 0, '\0', caCenter, 3, 30, "CellScoreFixed", -1},
        {siScore, 1, 0, '\0', caCenter, 3, 30, "CellScore", -1},
        {siMinute, 0, 0, '\0', caCenter, 3, 30, "CellWStat", -1},
        {siGoalDifference, 7, 0, '\0', caCenter, 6, 36, "CellWStat", -1},
        {siGoalDifference, 0, 0, '(', caRight, 6, 36, "CellWStat", -1},
        {siPlusMinus, 3, 0, '\0', caCenter, 4, 36, "CellWStat", 33},
        {siPlusMinus, 0, 0, '(', caRight, 4, 36, "CellWStat", 33},
        {siPoints, 4, 0, '\0', caCenter, 4, 36, "CellStat", -1},
        {siPoints, 0, 0, '(', caRight, 4, 36, "CellStat", -1},
        {siSummary, 0, 0, '\0', caCenter, 4, 36, "CellStat", -1},
        {siGoals, 1, 0, '(', caRight, 4, 36, "CellStat", 27},
        {siMinutes, 0, 0, '(', caRight, 4, 36, "CellStat", 36},
        {siMissedPenalties, 0, 0, '(', caRight, 4, 36, "CellStat", 38},
    };
    // Mode and decimals are 0 in every row, so only index, kind and flags choose the layout.
    // Example: a name column of kind 1 with flag 1 is left aligned, with margin 8, minimum width
    // 128 and style CellName.
    for (const Case& C : Cases) {
        TStatInfo Info(C.Stat, C.Kind, 0, 0, C.Flags);
        SCOPED_TRACE(StatIdentifier(C.Stat) + " kind " + std::to_string(C.Kind));
        EXPECT_EQ(GetStatAlignChar(Info), C.AlignChar);
        EXPECT_EQ(GetStatAlignment(Info), C.Alignment);
        EXPECT_EQ(GetStatColumnMargin(Info), C.Margin);
        EXPECT_EQ(GetStatColumnMinWidth(Info), C.MinWidth);
        EXPECT_EQ(GetStatCellStyle(Info), C.Style);
        EXPECT_EQ(Info.GetImageIndex(), C.Image);
    }
}

TEST(StatInfo, IndexArrays) {
    TStatIndexArray A{1, 4, 7, 9};
    // Index 5 is absent, so nothing is removed, but every index above it still moves down by one:
    // 7 becomes 6 and 9 becomes 8.
    RemoveStatIndex(A, 5);
    EXPECT_EQ(A, (TStatIndexArray{1, 4, 6, 8}));
    TStatIndexArray T{1, 3, 8};
    // The merge keeps the array sorted and holds the shared 3 only once; merging an empty array
    // changes nothing.
    MergeStatIndexArrays(T, {0, 3, 4, 9});
    EXPECT_EQ(T, (TStatIndexArray{0, 1, 3, 4, 8, 9}));
    MergeStatIndexArrays(T, {});
    EXPECT_EQ(T, (TStatIndexArray{0, 1, 3, 4, 8, 9}));
    AppendStatIndex(T, 2);
    EXPECT_TRUE(IsStatIndexInArray(T, 2));
    EXPECT_FALSE(IsStatIndexInArray(T, 5));
}
