/*
 * Checks the sorted integer set helpers. Inclusion keeps ascending order and drops duplicates,
 * lower-bound search finds the first index not below a value, and union, singleton, clear, replace
 * and sort give the vectors shown.
 */
#include <gtest/gtest.h>

#include "model/IntSet.h"

TEST(IntSet, IncludeKeepsTheSetSortedWithoutDuplicates) {
    TSet S;
    for (std::int32_t V : {5, -3, 9, 5, 0, -3, 2147483647, -2147483647 - 1})
        SetInclude(V, S);
    // Both int32 extremes land at the ends, and the repeated 5 and -3 appear once each.
    EXPECT_EQ(S, (TSet{-2147483647 - 1, -3, 0, 5, 9, 2147483647}));
    EXPECT_TRUE(SetContains(0, S));
    EXPECT_TRUE(SetContains(-2147483647 - 1, S));
    EXPECT_FALSE(SetContains(4, S));

    struct Case {
        std::int32_t Value;
        std::size_t Index;
    } Bounds[] = {{-2147483647 - 1, 0}, {-4, 0}, {-3, 0}, {-2, 1}, {1, 2}, {9, 3}, {10, 4}};
    const TSet Small{-3, 0, 5, 9, 20};
    for (const Case& C : Bounds)
        EXPECT_EQ(SetLowerBound(C.Value, Small), C.Index) << C.Value;
    EXPECT_EQ(SetLowerBound(21, Small), Small.size());
    EXPECT_EQ(SetLowerBound(1, TSet{}), 0u);
}

TEST(IntSet, UnionSingletonAndClear) {
    TSet S{1, 4, 7};
    SetUnion(S, TSet{0, 4, 8});
    EXPECT_EQ(S, (TSet{0, 1, 4, 7, 8}));
    // A union of a set with itself, where both arguments are the same object, must leave the set
    // unchanged.
    SetUnion(S, S);
    EXPECT_EQ(S, (TSet{0, 1, 4, 7, 8}));
    SetSingleton(3, S);
    EXPECT_EQ(S, TSet{3});
    EXPECT_FALSE(SetIsEmpty(S));
    SetClear(S);
    EXPECT_TRUE(SetIsEmpty(S));
}

TEST(IntSet, ReplaceResortsAndMayMergeValues) {
    TSet S{1, 4, 7};
    SetReplace(1, 9, S);
    EXPECT_EQ(S, (TSet{4, 7, 9}));
    // Replace does not drop duplicates: turning 4 into 7 leaves two 7s, and replacing an absent 5
    // changes nothing.
    SetReplace(4, 7, S);
    EXPECT_EQ(S, (TSet{7, 7, 9}));
    EXPECT_TRUE(SetContains(7, S));
    SetReplace(5, 0, S);
    EXPECT_EQ(S, (TSet{7, 7, 9}));
    TSet Unsorted{3, -1, 2};
    SetSort(Unsorted);
    EXPECT_EQ(Unsorted, (TSet{-1, 2, 3}));
}
