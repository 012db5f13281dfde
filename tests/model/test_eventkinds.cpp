/*
 * Checks the event-kind code tables and their three-valued tests. Name arrays are indexed by a
 * code minus the first code of its family. The comparison helpers answer lTrue, lFalse or
 * lUnknown, and an unknown kind never counts as a match, not even with itself.
 */
#include <gtest/gtest.h>
#include <string>

#include "model/EventKinds.h"

// Each lookup subtracts its family's first code, so a table has no slots for codes below it; the
// expected strings pin both that offset and the order of the entries.
TEST(EventKinds, NameTablesStartAtTheirFirstCode) {
    EXPECT_EQ(std::string(GoalKindNames[gkOwnGoal - FirstGoalKindCode]), "OwnGoal");
    EXPECT_EQ(std::string(GoalKindNames[gkAfterOut - FirstGoalKindCode]), "AfterOut");
    EXPECT_EQ(std::string(MissedPenaltyNames[mpWide - FirstMissedPenaltyCode]), "Wide");
    EXPECT_EQ(std::string(BookingReasonNames[br9MeterRule - FirstBookingReasonCode]),
              "9MeterRule");
    EXPECT_EQ(std::string(BookingReasonNames[brBrushingAway - FirstBookingReasonCode]),
              "BrushingAway");
    EXPECT_EQ(std::string(CardNames[cdRedCard - FirstCardCode]), "RedCard");
}

// Each case compares a stored kind with a wanted value: equal known kinds give lTrue and different
// ones lFalse. An unknown stored kind gives lUnknown even when the wanted value is also unknown.
TEST(EventKinds, UnknownKindsAnswerUnknown) {
    struct Case {
        std::uint8_t Kind, Value;
        TLogic Is;
    } Goals[] = {{gkOwnGoal, gkOwnGoal, lTrue},
                 {gkPlain, gkOwnGoal, lFalse},
                 {gkUnknown, gkOwnGoal, lUnknown},
                 {gkUnknown, gkUnknown, lUnknown}},
      Kicks[] = {{prScored, prScored, lTrue},
                 {mpWide, prScored, lFalse},
                 {prMissed, prMissed, lTrue},
                 {prUnknown, prScored, lUnknown}};
    for (const Case& C : Goals)
        EXPECT_EQ(GoalKindIs(C.Kind, C.Value), C.Is) << int(C.Kind) << " " << int(C.Value);
    for (const Case& C : Kicks)
        EXPECT_EQ(PenaltyResultIs(C.Kind, C.Value), C.Is) << int(C.Kind) << " " << int(C.Value);

    // The single-kind predicates below are also called with bare numbers, and the expected answers
    // fix how each predicate treats those codes.
    EXPECT_TRUE(IsGoalKindUnknown(255));
    EXPECT_FALSE(IsPlainGoal(gkUnknown));
    EXPECT_TRUE(IsPenaltyGoal(1));
    EXPECT_TRUE(IsOwnGoal(5));
    EXPECT_TRUE(IsWhyMissedUnknown(0));
    EXPECT_TRUE(IsPenaltyResultUnknown(1));
    EXPECT_TRUE(PenaltyResultIsMissed(255));
    EXPECT_FALSE(PenaltyResultIsMissed(prScored));
    EXPECT_TRUE(IsBookingReasonUnknown(0));
}
