/*
 * Tests the object list: quick sort and its tie order, the stable sort, binary search bounds and
 * sorted insertion. It also covers the ownership rules of owning and sharing lists, errors for
 * misuse and bad indexes, reordering, and the string list's prefix lookups and case folding.
 * TKeyed counts its destructions in Destroyed, so the ownership test can see which list frees what
 * and when.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/KVTObject.h"

namespace {

// Raised by each TKeyed destructor. The ownership test resets it before counting.
int Destroyed = 0;

struct TKeyed : TKVTObject {
    TKeyed(int K, char T) : Key(K), Tag(T) {}
    ~TKeyed() override { ++Destroyed; }
    int Key;
    char Tag;
};

// The comparator for the sort and search calls: negative, zero or positive as A's key is below,
// equal to or above B's.
int CompareKeys(const TKVTObject* A, const TKVTObject* B) {
    return static_cast<const TKeyed*>(A)->Key - static_cast<const TKeyed*>(B)->Key;
}

// Joins the tags in list order, so an ordering can be checked as one string.
std::string Tags(const TKVTList& L) {
    std::string S;
    for (int I = 0; I < L.Count(); ++I)
        S += static_cast<TKeyed*>(L.Items(I))->Tag;
    return S;
}

// An owning list of keyed objects in the given order.
struct TKeyedList : TKVTList {
    explicit TKeyedList(std::vector<std::pair<int, char>> Entries)
        : TKVTList(TListOwnership::Owns) {
        for (auto [K, T] : Entries)
            Add(MakeKVT<TKeyed>(K, T));
    }
};

} // namespace

TEST(KVTList, QuickSortKeepsTheMiddlePivotTieOrder) {
    // Equal keys come out in the order the middle-pivot partitioning leaves them, which is
    // neither arrival order nor its reverse.
    TKeyedList L({{2, 'a'}, {1, 'a'}, {2, 'b'}, {1, 'b'}, {2, 'c'}});
    // The keys sort to 1,1,2,2,2. The ones come out as b then a, and the twos as c, a, b.
    L.Sort(CompareKeys);
    EXPECT_EQ(Tags(L), "bacab");
    TKeyedList Ranged({{3, 'x'}, {2, 'a'}, {1, 'a'}, {0, 'y'}});
    // The range is inclusive, so only the two middle items are sorted and x and y stay at the
    // ends. Both middle tags are a, so the key at index 1 shows the swap.
    Ranged.QuickSort(1, 2, CompareKeys);
    EXPECT_EQ(Tags(Ranged), "xaay");
    EXPECT_EQ(static_cast<TKeyed*>(Ranged.Items(1))->Key, 1);
}

TEST(KVTList, StableSortKeepsArrivalOrderOfEqualKeysWhetherOrderedAlreadyOrNot) {
    struct TCase {
        std::vector<std::pair<int, char>> Entries;
        std::string Sorted;
    };
    // Among equal keys the earlier arrival stays first. In the fourth case the 1s give b then d
    // and the 2s give a then c, all behind e.
    const std::vector<TCase> Cases = {
        {{}, ""},
        {{{1, 'a'}}, "a"},
        {{{1, 'a'}, {1, 'b'}, {2, 'c'}, {2, 'd'}, {3, 'e'}}, "abcde"}, // in order: untouched
        {{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}}, "ebdac"},
        {{{1, 'a'}, {1, 'b'}, {1, 'c'}, {0, 'd'}}, "dabc"}, // out of order only at the end
    };
    for (const TCase& C : Cases) {
        TKeyedList L(C.Entries);
        L.StableSort(CompareKeys);
        EXPECT_EQ(Tags(L), C.Sorted);
    }
}

TEST(KVTList, FindIsTheLowerBoundAndInsertSortedTheUpperBound) {
    TKeyedList L({{1, 'a'}, {3, 'b'}, {3, 'c'}, {5, 'd'}});
    struct Case {
        int Key;
        bool Found;
        int FindIndex;
        int InsertIndex;
    } Cases[] = {{0, false, 0, 0}, {1, true, 0, 1}, {3, true, 1, 3},
                 {4, false, 3, 3}, {5, true, 3, 4}, {6, false, 4, 4}};
    for (const Case& C : Cases) {
        TKeyed Key(C.Key, '?');
        int Index = -1;
        EXPECT_EQ(L.Find(&Key, Index, CompareKeys), C.Found) << C.Key;
        EXPECT_EQ(Index, C.FindIndex) << C.Key;
        EXPECT_EQ(L.UpperBound(&Key, CompareKeys), C.InsertIndex) << C.Key;
    }
    // InsertSorted uses the upper bound, so the new 3 goes after the existing 3s.
    L.InsertSorted(MakeKVT<TKeyed>(3, 'e'), CompareKeys);
    EXPECT_EQ(Tags(L), "abced");

    TKVTList Empty;
    TKeyed Key(1, '?');
    int Index = -1;
    EXPECT_FALSE(Empty.Find(&Key, Index, CompareKeys));
    // On an empty list Find still sets Index, to 0.
    EXPECT_EQ(Index, 0);
}

TEST(KVTList, OwningListReleasesAndSharingListLeavesAlive) {
    Destroyed = 0;
    TKeyed A(1, 'a'), B(2, 'b');
    {
        TKVTList Shared;
        // A default list holds objects without owning them. A and B live on the stack, so nothing
        // here may be destroyed by a list.
        Shared.Add(&A);
        Shared.Add(&B);
        TKVTList Copy;
        // Assign copies the entries. Remove on the copy returns 1 here and leaves Shared holding
        // both objects.
        Copy.Assign(Shared);
        EXPECT_EQ(Copy.Remove(&B), 1);
        EXPECT_EQ(Tags(Shared), "ab");
    }
    EXPECT_EQ(Destroyed, 0);
    {
        TKeyedList Owned({{1, 'a'}, {2, 'b'}, {3, 'c'}});
        // DeleteAndFree takes index 1 out and destroys b at once.
        Owned.DeleteAndFree(1);
        EXPECT_EQ(Destroyed, 1);
        // Extract moves index 0 into a TKVTOwner without destroying it.
        TKVTOwner<TKVTObject> Taken = Owned.Extract(0);
        EXPECT_EQ(Tags(Owned), "c");
        EXPECT_EQ(Destroyed, 1);
        // FreeAll destroys the remaining c and empties the list.
        Owned.FreeAll();
        EXPECT_EQ(Owned.Count(), 0);
        EXPECT_EQ(Destroyed, 2);
    }
    EXPECT_EQ(Destroyed, 3); // the extracted one, with its owner
    // A null object must be accepted without throwing.
    ReleaseKVTObject(nullptr);
}

TEST(KVTList, MisuseAndBadIndexesRaise) {
    TKeyed A(1, 'a');
    TKeyedList Owned({{1, 'a'}});
    TKVTList Shared;
    // An owning list refuses a raw pointer and a plain Delete. A sharing list refuses an owner and
    // FreeAll.
    EXPECT_THROW(Owned.Add(&A), EKVTInternalError);
    EXPECT_THROW(Owned.Delete(0), EKVTInternalError);
    EXPECT_THROW(Shared.Add(MakeKVT<TKeyed>(2, 'b')), EKVTInternalError);
    EXPECT_THROW(Shared.FreeAll(), EKVTInternalError);
    // With one item, both -1 and 1 are out of range. Insert at 1 into an empty list and Exchange
    // with index 1 raise ERangeError too.
    for (int Bad : {-1, 1})
        EXPECT_THROW(Owned.Items(Bad), ERangeError) << Bad;
    EXPECT_THROW(Shared.Insert(1, &A), ERangeError);
    EXPECT_THROW(Owned.Exchange(0, 1), ERangeError);
}

TEST(KVTList, MoveAndExchangeReorder) {
    TKeyedList L({{0, 'a'}, {0, 'b'}, {0, 'c'}, {0, 'd'}});
    // Move takes a out of index 0 and reinserts it at index 2, so b and c shift down.
    L.Move(0, 2);
    EXPECT_EQ(Tags(L), "bcad");
    L.Exchange(0, 3);
    EXPECT_EQ(Tags(L), "dcab");
    EXPECT_EQ(L.IndexOf(L.Items(2)), 2);
    // IndexOf returns -1 for an object the list does not hold.
    EXPECT_EQ(L.IndexOf(nullptr), -1);
}

TEST(KVTStringList, PrefixLookUps) {
    TKVTStringList L;
    // The string list keeps its texts in byte order and ignores an exact repeat.
    for (const char* S : {"Petrov", "Ivanov", "Ivanchenko", "ivanov", "Sidorov", "Ivanov"})
        L.Add(S);
    ASSERT_EQ(L.Count(), 5); // the repeated text is not added again
    EXPECT_EQ(L.Strings(0), "Ivanchenko");
    EXPECT_EQ(L.Strings(4), "ivanov"); // byte order: lower case after upper case

    struct Case {
        const char* Text;
        int Nearest;
        const char* First;
    } Cases[] = {{"Iva", 0, "Ivanchenko"}, {"Ivano", 1, "Ivanov"}, {"Iz", 2, ""},
                 {"i", 4, "ivanov"},       {"z", 4, ""},           {"", 0, "Ivanchenko"}};
    for (const Case& C : Cases) {
        EXPECT_EQ(L.NearestIndex(C.Text), C.Nearest) << C.Text;
        EXPECT_EQ(L.FirstStartingWith(C.Text), C.First) << C.Text;
    }

    std::vector<std::string> Out{"old"};
    // ListStartingWith replaces Out's content with at most the given number of matches, in list
    // order. A limit of 0, or no match at all, leaves Out empty.
    L.ListStartingWith("Iva", Out, 10);
    EXPECT_EQ(Out, (std::vector<std::string>{"Ivanchenko", "Ivanov"}));
    L.ListStartingWith("Iva", Out, 1);
    EXPECT_EQ(Out, (std::vector<std::string>{"Ivanchenko"}));
    L.ListStartingWith("Iva", Out, 0);
    EXPECT_TRUE(Out.empty());
    L.ListStartingWith("x", Out, 10);
    EXPECT_TRUE(Out.empty());

    TKVTStringList Empty;
    // An empty list has no nearest index and no match.
    EXPECT_EQ(Empty.NearestIndex("a"), -1);
    EXPECT_EQ(Empty.FirstStartingWith("a"), "");
}

TEST(KVTStringList, CaseInsensitiveFoldsCyrillic) {
    TKVTStringList L;
    // With CaseSensitive off, texts that differ only in letter case are one text. IndexOf finds
    // it, and Add returns the existing index instead of adding.
    L.CaseSensitive = false;
    L.Add("\xC0\xE1"); // upper A, lower b in Windows-1251
    EXPECT_EQ(L.IndexOf("\xE0\xC1"), 0);
    EXPECT_EQ(L.Add("\xE0\xE1"), 0);
    EXPECT_EQ(L.Count(), 1);
}
