/*
 * Exercises item lists and items: names cut by bytes, id allocation through NewId, byte-ordered
 * insertion, and name and id lookups that miss into null items. It also covers the id hash, name
 * rules, three-valued reference tests, filling list controls, packed-key comparison and the URL
 * and popup calls to the UI services. TFixtureList adds items with chosen ids through Add, so a
 * test can set up any id pattern. TUrlRecorder stands in for the UI services while a test runs, so
 * the calls can be checked afterwards.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/Errors.h"
#include "model/Items.h"
#include "model/UiServices.h"

namespace {

// Keeps every URL and popup request in arrival order. It is installed with SetUiServices and
// removed again before it goes out of scope.
struct TUrlRecorder : TSilentUiServices {
    void OpenURL(const std::string& Url) override { Urls.push_back(Url); }
    void ShowPopup(TKVTObject* Obj) override { Popups.push_back(Obj); }
    std::vector<std::string> Urls;
    std::vector<TKVTObject*> Popups;
};

// A list whose items carry the given ids and names, in list order.
struct TFixtureList : TItemList {
    explicit TFixtureList(std::vector<std::pair<std::int16_t, std::string>> Entries = {})
        : TItemList(nullptr) {
        // Ids come from the entries and not from the list's own allocation.
        for (auto& [Id, Name] : Entries)
            Add(MakeKVT<TItem>(this, Id, Name));
    }
};

// Stands for a kind of list with a null item of its own (as locations have).
struct TOwnNullList : TFixtureList {
    using TFixtureList::TFixtureList;
    // ItemById returns this object when an id misses, while FindByName still returns the global
    // null item.
    TItem* NullItem() const override { return &OwnNull; }
    // It is mutable so that the const NullItem can hand out a non-const pointer to it.
    mutable TItem OwnNull{nullptr, -1, "?"};
};

// Writes each item as name#id followed by a space, in list order.
std::string Names(const TItemList& L) {
    std::string S;
    for (int I = 0; I < L.Count(); ++I)
        S += L.Item(I)->ShortName() + "#" + std::to_string(L.Item(I)->Id()) + " ";
    return S;
}

} // namespace

TEST(Items, NamesAreCutTo30Bytes) {
    const std::string Thirty(30, 'x');
    for (const std::string& Name :
         {std::string(29, 'x'), Thirty, Thirty + "y", Thirty + std::string(10, '\xE9')}) {
        TItemList L(nullptr);
        TItem* Item = L.AddNew(Name);
        EXPECT_EQ(Item->ShortName(), Name.substr(0, 30));
        EXPECT_EQ(L.FindByName(Name), Item) << Name;
    }
}

TEST(Items, NewIdTakesTheLowestFreeIdAndNeverWraps) {
    struct Case {
        std::vector<std::int16_t> Ids;
        std::int16_t Base;
        int Expected;
    } Cases[] = {{{}, 0, 0},     {{0, 1, 3}, 0, 2},          {{1}, 0, 0},
                 {{5}, 5, 6},    {{}, 32767, 32767},         {{32767}, 32767, -1},
                 {{0, 2}, 1, 1}, {{32766, 32767}, 32766, -1}};
    for (const Case& C : Cases) {
        TFixtureList L;
        for (std::int16_t Id : C.Ids)
            L.Add(MakeKVT<TItem>(&L, Id, "n"));
        L.SetFirstFreeIdBase(C.Base);
        if (C.Expected < 0)
            EXPECT_THROW(L.NewId(), EIntOverflow);
        else
            EXPECT_EQ(L.NewId(), C.Expected);
    }
}

TEST(Items, AddKeepsByteOrderAndEqualNamesInArrivalOrder) {
    TItemList L(nullptr);
    // AddNew hands out ids in arrival order: b=0, Z=1, a=2, the fourth name=3 and the second Z=4.
    // Positions follow byte comparison, so upper case comes before lower case and the non-ASCII
    // name comes last. The two Z items keep their arrival order.
    for (const char* Name : {"b", "Z", "a", "\xC0\xED\xE4\xF0\xE5\xE9", "Z"})
        L.AddNew(Name);
    EXPECT_EQ(Names(L), "Z#1 Z#4 a#2 b#0 \xC0\xED\xE4\xF0\xE5\xE9#3 ");
    // Items made by AddNew record the list as their owner.
    EXPECT_EQ(L.Item(1)->Owner(), &L);
}

TEST(Items, LookUpsMissIntoNullItems) {
    TOwnNullList L({{0, "Alpha"}, {3, "Beta"}, {7, "Gamma"}});
    EXPECT_EQ(L.FindByName("Beta"), L.Item(1));
    EXPECT_EQ(L.FindByName("Bet"), GlobalNullItem()); // never the list's own null
    // Name lookup is case-sensitive.
    EXPECT_EQ(L.FindByName("beta"), GlobalNullItem());

    // Ids resolve only while the hash exists.
    EXPECT_EQ(L.ItemById(3), &L.OwnNull);
    // Before the hash was built, even the existing id 3 missed into the list's own null item.
    L.BuildIdHash();
    struct Case {
        std::int16_t Id;
        TItem* Expected;
    } Cases[] = {{0, L.Item(0)},   {3, L.Item(1)},   {7, L.Item(2)},           {1, &L.OwnNull},
                 {-1, &L.OwnNull}, {-5, &L.OwnNull}, {-2, GlobalSpecialItem()}};
    for (const Case& C : Cases)
        EXPECT_EQ(L.ItemById(C.Id), C.Expected) << C.Id;
    L.FreeIdHash();
    EXPECT_EQ(L.ItemById(3), &L.OwnNull);
    EXPECT_EQ(L.ItemById(-2), GlobalSpecialItem());

    // Freeing the items also drops the hash that points to them.
    L.BuildIdHash();
    L.FreeAll();
    EXPECT_EQ(L.ItemById(0), &L.OwnNull);
}

TEST(Items, IdHashFindsEveryItemOfALargeList) {
    TFixtureList L;
    // Ids are multiples of 3, so 3*I+1 is never an id. TFixtureList has no null item of its own,
    // so those lookups must give the global null item.
    for (int I = 0; I < 1000; ++I)
        L.Add(MakeKVT<TItem>(&L, static_cast<std::int16_t>(3 * I), "n"));
    L.BuildIdHash();
    for (int I = 0; I < 1000; ++I) {
        ASSERT_EQ(L.ItemById(static_cast<std::int16_t>(3 * I)), L.Item(I));
        ASSERT_EQ(L.ItemById(static_cast<std::int16_t>(3 * I + 1)), GlobalNullItem());
    }
}

TEST(Items, IdHashTakesTheHighestIdAndTheLaterOfARepeatedId) {
    TFixtureList L;
    // Id 5 appears twice and resolves to the later item, at index 2. 32767, the largest int16,
    // must be storable, and 32766 is absent.
    for (std::int16_t Id : {5, 32767, 5})
        L.Add(MakeKVT<TItem>(&L, Id, "n"));
    L.BuildIdHash();
    EXPECT_EQ(L.ItemById(32767), L.Item(1));
    EXPECT_EQ(L.ItemById(5), L.Item(2));
    EXPECT_EQ(L.ItemById(32766), GlobalNullItem());
}

TEST(Items, NameRules) {
    // The empty name and names holding ?, * or | are refused. CheckItemName throws
    // EKVTInvalidShortname for exactly the names IsValidItemName rejects here.
    for (const char* Bad : {"", "?", "Who?", "*", "a*b", "|", "x|y"}) {
        EXPECT_FALSE(IsValidItemName(Bad)) << Bad;
        EXPECT_THROW(CheckItemName(Bad), EKVTInvalidShortname) << Bad;
    }
    // A lone space, dots and non-ASCII bytes are all valid.
    for (const char* Good : {"Ivanov", " ", "A.B.", "\xC8\xE2\xE0\xED\xEE\xE2"})
        EXPECT_TRUE(IsValidItemName(Good)) << Good;
}

TEST(Items, ReferenceTests) {
    TFixtureList L({{0, "A"}, {1, "B"}});
    TItem* A = L.Item(0);
    TItem* B = L.Item(1);
    TItem* Null = GlobalNullItem();
    TItem* Special = GlobalSpecialItem();

    // The all item and the null item accept any item. A real item accepts only itself, not another
    // item and not the null item.
    EXPECT_TRUE(GlobalAllItem()->Accepts(A));
    EXPECT_TRUE(Null->Accepts(B));
    EXPECT_TRUE(A->Accepts(A));
    EXPECT_FALSE(A->Accepts(B));
    EXPECT_FALSE(A->Accepts(Null));

    struct Case {
        TItem* X;
        TItem* Y;
        TLogic Same;
        TLogic Is;
    } Cases[] = {{A, A, lTrue, lTrue},
                 {A, B, lFalse, lFalse},
                 {Null, A, lUnknown, lUnknown},
                 {A, Null, lUnknown, lFalse},
                 {Null, Null, lUnknown, lUnknown},
                 {Special, Special, lTrue, lTrue}};
    for (const Case& C : Cases) {
        EXPECT_EQ(LogicSamePlayer(C.X, C.Y), C.Same);
        EXPECT_EQ(LogicSameTeam(C.X, C.Y), C.Same);
        EXPECT_EQ(LogicIsPlayer(C.X, C.Y), C.Is);
    }
    EXPECT_EQ(LogicIsUnknownPlayer(Special), lTrue);
    EXPECT_EQ(LogicIsUnknownPlayer(A), lFalse);
    EXPECT_EQ(LogicIsUnknownPlayer(Null), lUnknown);
    EXPECT_TRUE(IsNullPlayer(Null));
    EXPECT_FALSE(IsNullTeam(Special));
    EXPECT_FALSE(IsValidPlayer(Special));
    EXPECT_EQ(GetPlayerName(Special), "*");
    EXPECT_EQ(GlobalAllItem()->Id(), -1);
    EXPECT_EQ(GlobalAllItem()->ShortName(), "itmAll"); // no translator installed
}

TEST(Items, ControlFillingPutsTheLeadFirstAndSelects) {
    TFixtureList L({{0, "A"}, {1, "B"}});
    TItem* Lead = GlobalAllItem();
    TItem Stranger(nullptr, 9, "S");
    struct Case {
        TListFill Fill;
        int Count;
        int Selected;
    } Cases[] = {{L.FillStrings(), 2, -1},
                 {L.FillSelect(L.Item(1)), 2, 1},
                 {L.FillSelect(&Stranger), 2, 0},
                 {L.FillLead(Lead), 3, 0},
                 {L.FillLeadSelect(Lead, L.Item(1)), 3, 2},
                 {L.FillLeadSelect(Lead, &Stranger), 3, 0}};
    for (const Case& C : Cases) {
        EXPECT_EQ(static_cast<int>(C.Fill.Entries.size()), C.Count);
        EXPECT_EQ(C.Fill.Selected, C.Selected);
        EXPECT_EQ(C.Fill.Entries.back().Object, L.Item(1));
    }
    EXPECT_EQ(Cases[3].Fill.Entries[0].Object, Lead);
    // Entry texts are the items' short names, and the lead comes first.
    EXPECT_EQ(Cases[3].Fill.Entries[1].Text, "A");
}

TEST(Items, PackedKeysUrlsAndPopups) {
    struct Case {
        std::uint32_t A, B;
        int Sign;
    } Cases[] = {{0x00020000, 0x00010000, -1}, {0x00010000, 0x00020000, 1},
                 {0x00010001, 0x00010002, -1}, {0x00010201, 0x00010102, -1},
                 {0x00010100, 0x00010200, -1}, {0x80000000, 0x00010000, -1},
                 {0x00010203, 0x00010203, 0}};
    for (const Case& C : Cases) {
        int R = ComparePackedKeys(C.A, C.B);
        EXPECT_EQ((R > 0) - (R < 0), C.Sign) << std::hex << C.A << " " << C.B;
    }
    TItem Item(nullptr, 0, "Ivanov");
    TUrlRecorder Ui;
    SetUiServices(&Ui);
    // %s becomes the item's short name and %% becomes a single percent sign.
    OpenItemUrl(Item, "http://x/?q=%s&p=100%%");
    Item.ShowPopup(nullptr, 10, 20);
    // Removes the recorder before it goes out of scope.
    SetUiServices(nullptr);
    EXPECT_EQ(Ui.Urls, std::vector<std::string>{"http://x/?q=Ivanov&p=100%"});
    // The popup request carries the item itself.
    EXPECT_EQ(Ui.Popups, std::vector<TKVTObject*>{&Item});
}
