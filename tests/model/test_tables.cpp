/*
 * Tests for the table model: point corrections per team and date, the sorted correction list,
 * applying corrections up to a standings date, resolving raw team ids, and reading typed table
 * rows. The fixture installs its own TTextManager, holding two counted texts, as the active
 * translator, so correction descriptions are formatted through it. It creates three teams whose
 * ids follow creation order: Alpha 0, Beta 1, Gamma 2. TearDown removes the translator, so no
 * later test points at a destroyed Texts.
 */
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "model/Errors.h"
#include "model/LText.h"
#include "model/Persons.h"
#include "model/Tables.h"
#include "model/TextManager.h"

namespace {

struct TTablesTest : ::testing::Test {
    void SetUp() override {
        // Alternatives are tried left to right. In the added-points text the unconditional first
        // alternative matches every number, so +1 gives "Beta gets 1". In the deducted-points text
        // "[1]" comes first, so -1 gives "Beta loses 1 point".
        Texts.SetText("cntTeamAddedPoints", "%s gets %n|[1]%s gets %n point");
        Texts.SetText("cntTeamDeductedPoints", "[1]%s loses %n point|%s loses %n");
        SetActiveTranslator(&Texts);
        // Later tests rely on these ids, both when they index Sum by Id and when they set
        // RawTeamId values.
        for (const char* Name : {"Alpha", "Beta", "Gamma"})
            Teams.AddNew(Name);
    }
    void TearDown() override { SetActiveTranslator(nullptr); }

    TTeam* Team(const std::string& Name) { return Teams.FindTeam(Name); }

    // The correction is returned as a unique_ptr so that AddCorrection can take ownership of it.
    std::unique_ptr<TTableCorrection> Make(const std::string& Name, std::int32_t Points,
                                           TPackedDate Date, const std::string& Comment = "") {
        auto C = std::make_unique<TTableCorrection>();
        C->Team = Team(Name);
        C->Points = Points;
        C->Date = Date;
        C->Comment = Comment;
        return C;
    }

    TTextManager Texts;
    TTeamList Teams{nullptr};
};

// Builds a day in 2004, in September unless a month is given. The casts match the uint8_t month
// and day fields of TPackedDate.
constexpr TPackedDate D(int Day, int Month = 9) {
    return TPackedDate{2004, static_cast<std::uint8_t>(Month), static_cast<std::uint8_t>(Day)};
}

} // namespace

TEST_F(TTablesTest, CorrectionTexts) {
    struct Case {
        std::int32_t Points;
        std::string List, Description;
    } Cases[] = {
        {-3, "05.09.2004, Beta, -3", "05.09.2004: Beta loses 3"},
        {0, "05.09.2004, Beta, 0", "05.09.2004: Beta loses 0"},
        {-1, "05.09.2004, Beta, -1", "05.09.2004: Beta loses 1 point"},
        {1, "05.09.2004, Beta, +1", "05.09.2004: Beta gets 1"},
        {7, "05.09.2004, Beta, +7", "05.09.2004: Beta gets 7"},
        {INT32_MIN, "05.09.2004, Beta, -2147483648", "05.09.2004: Beta loses 2147483648"},
    };
    for (const Case& C : Cases) {
        auto Correction = Make("Beta", C.Points, D(5));
        EXPECT_EQ(Correction->GetListText(), C.List);
        EXPECT_EQ(Correction->GetDescription(), C.Description);
    }
    // A default correction has neither a team nor a date, and both show as "?".
    TTableCorrection Fresh;
    EXPECT_EQ(Fresh.GetListText(), "?, ?, 0");
}

TEST_F(TTablesTest, ListKeepsDateThenTeamOrder) {
    TCorrectionList List;
    List.AddCorrection(Make("Gamma", 1, D(7)));
    List.AddCorrection(Make("Beta", 2, D(7)));
    List.AddCorrection(Make("Alpha", 3, D(9)));
    List.AddCorrection(Make("Gamma", 4, D(1, 10)));
    List.AddCorrection(Make("Gamma", 5, D(7)));
    // Traced: the 7th holds Beta 2, then Gamma 1 and Gamma 5 in arrival order. Alpha 3 follows on
    // the 9th and Gamma 4 on 1 October, giving "21534".
    std::string Order;
    for (int I = 0; I < List.Count(); ++I)
        Order += std::to_string(List.Items(I)->Points);
    // Beta (id 1) before Gamma (id 2) on the same day; equal keys keep their arrival order.
    EXPECT_EQ(Order, "21534");
    EXPECT_TRUE(List.HasTeam(Team("Alpha")));
    // Index 3 holds Alpha's only correction. Afterwards four items remain, so index 4 is out of
    // range, as is any negative index.
    List.DeleteCorrection(3);
    EXPECT_FALSE(List.HasTeam(Team("Alpha")));
    EXPECT_THROW(List.DeleteCorrection(4), ERangeError);
    EXPECT_THROW(List.Items(-1), ERangeError);
}

// Gamma's -6 on the 1st is filtered out by the predicate. It adds neither points nor a line, which
// is why Sum[2] stays 0 in every case.
TEST_F(TTablesTest, CorrectionsCountOnlyUpToTheStandingsDate) {
    TCorrectionList List;
    List.AddCorrection(Make("Alpha", -3, D(1), "licence"));
    List.AddCorrection(Make("Beta", 2, D(2)));
    List.AddCorrection(Make("Alpha", 1, D(3)));
    List.AddCorrection(Make("Gamma", -6, D(1)));
    List.AddCorrection(Make("Beta", 5, UnknownDate));
    struct Case {
        TPackedDate Date;
        std::string Sums, Text;
    } Cases[] = {
        {D(2), "-3 2 0 ", "01.09.2004: Alpha loses 3 (licence)\r\n02.09.2004: Beta gets 2\r\n"},
        {D(3), "-2 2 0 ",
         "01.09.2004: Alpha loses 3 (licence)\r\n02.09.2004: Beta gets 2\r\n"
         "03.09.2004: Alpha gets 1\r\n"},
        {D(31, 8), "0 0 0 ", ""},
        // Only the open end takes the correction without a date.
        {OpenUpperDate, "-2 7 0 ",
         "?: Beta gets 5\r\n01.09.2004: Alpha loses 3 (licence)\r\n02.09.2004: Beta gets 2\r\n"
         "03.09.2004: Alpha gets 1\r\n"},
    };
    for (const Case& C : Cases) {
        // The sums are indexed by team id and reset for each case, so the cases do not carry
        // totals into each other.
        std::int64_t Sum[3] = {};
        std::string Text;
        // Gamma has no match in the stage.
        ApplyCorrections(
            List, C.Date, [this](const TTeam* T) { return T != Team("Gamma"); },
            [&Sum](TTeam* T, std::int32_t P) { Sum[T->Id()] += P; }, Text);
        EXPECT_EQ(std::to_string(Sum[0]) + " " + std::to_string(Sum[1]) + " " +
                      std::to_string(Sum[2]) + " ",
                  C.Sums);
        EXPECT_EQ(Text, C.Text);
    }
}

// Raw ids resolve only while the id hash exists, between BuildIdHash and FreeIdHash. Id 9 has no
// team and so does the untouched third row; both end at TTeam::Null(). AppendUnsorted keeps
// insertion order, so Items(0) and Items(1) can be checked by position.
TEST_F(TTablesTest, TeamsResolveThroughTheTeamList) {
    TTable Table(3);
    Table.Rows[0].RawTeamId = 2;
    Table.Rows[1].RawTeamId = 9;
    TCorrectionList List;
    auto C1 = std::make_unique<TTableCorrection>();
    C1->RawTeamId = 2;
    auto C2 = std::make_unique<TTableCorrection>();
    C2->RawTeamId = 0;
    List.AppendUnsorted(std::move(C1));
    List.AppendUnsorted(std::move(C2));
    Teams.BuildIdHash();
    ResolveTableTeams(Table, Teams);
    List.ResolveTeams(Teams);
    Teams.FreeIdHash();
    EXPECT_EQ(Table.Rows[0].Team, Team("Gamma"));
    EXPECT_EQ(Table.Rows[1].Team, TTeam::Null());
    EXPECT_EQ(Table.Rows[2].Team, TTeam::Null());
    EXPECT_EQ(List.Items(0)->Team, Team("Alpha"));
    EXPECT_EQ(List.Items(1)->Team, Team("Gamma"));
}

TEST_F(TTablesTest, TypedRowsReadOnlyWhenTheFileCanHoldThem) {
    const TTableRowTexts Sound{"Alpha", "4", "2", "1", "1", "7-2", "7"};
    struct Case {
        const char* What;
        TTableRowTexts Row;
        bool Reads;
    } Cases[] = {
        {"sound", Sound, true},
        {"blanks around the numbers and the dash",
         {"Alpha", " 4", "2 ", "1", "1", " 7 - 2 ", "-7"},
         true},
        {"the largest values", {"Alpha", "65535", "0", "0", "0", "65535-0", "32767"}, true},
        {"the lowest points", {"Alpha", "0", "0", "0", "0", "0-0", "-32768"}, true},
        {"unknown team", {"Alpha ", "4", "2", "1", "1", "7-2", "7"}, false},
        {"no team", {"", "4", "2", "1", "1", "7-2", "7"}, false},
        {"games too many", {"Alpha", "65536", "2", "1", "1", "7-2", "7"}, false},
        {"negative wins", {"Alpha", "4", "-1", "1", "1", "7-2", "7"}, false},
        {"empty draws", {"Alpha", "4", "2", "", "1", "7-2", "7"}, false},
        {"fraction of losses", {"Alpha", "4", "2", "1", "1.0", "7-2", "7"}, false},
        {"points too low", {"Alpha", "4", "2", "1", "1", "7-2", "-32769"}, false},
        {"points with a correction", {"Alpha", "4", "2", "1", "1", "7-2", "7(-1)"}, false},
        {"goals without a dash", {"Alpha", "4", "2", "1", "1", "7:2", "7"}, false},
        {"nothing after the dash", {"Alpha", "4", "2", "1", "1", "7-", "7"}, false},
        {"negative goals conceded", {"Alpha", "4", "2", "1", "1", "7--2", "7"}, false},
        {"goals beyond a word", {"Alpha", "4", "2", "1", "1", "7-65536", "7"}, false},
    };
    for (const Case& C : Cases) {
        // The case's row stands third, after two sound rows of other teams.
        std::vector<TTableRowTexts> Rows = {{"Beta", "1", "1", "0", "0", "1-0", "3"},
                                            {"Gamma", "1", "0", "0", "1", "0-1", "0"},
                                            C.Row};
        // The result is 0 when every row reads, otherwise the 1-based number of the first faulty
        // row. The cases put counts in 0..65535, points in -32768..32767, and goals as two values
        // in 0..65535 joined by one dash, with blanks allowed. Team names must match exactly, so
        // "Alpha " fails.
        EXPECT_EQ(FindTableError(Rows, Teams), C.Reads ? 0 : 3) << C.What;
    }
}

TEST_F(TTablesTest, TheFirstFaultyRowIsReportedAndATeamMayStandOnOneRowOnly) {
    const TTableRowTexts Bad{"Nobody", "1", "1", "0", "0", "1-0", "3"};
    auto Row = [](const char* Name) {
        return TTableRowTexts{Name, "1", "1", "0", "0", "1-0", "3"};
    };
    // The first faulty row is reported (3, not 5). A team standing twice makes its later row the
    // faulty one, and an empty list counts as sound. MakeTable throws EKVTConvertError where
    // FindTableError would return a row number.
    EXPECT_EQ(FindTableError({Row("Alpha"), Row("Beta"), Bad, Row("Gamma"), Bad}, Teams), 3);
    EXPECT_EQ(FindTableError({Row("Alpha"), Row("Beta"), Row("Alpha")}, Teams), 3);
    EXPECT_EQ(FindTableError({}, Teams), 0);
    EXPECT_THROW(MakeTable({Row("Beta"), Row("Beta")}, Teams, ""), EKVTConvertError);
}

TEST_F(TTablesTest, ATypedTableTakesEveryValueAndTheComment) {
    // Rows keep the given order rather than being sorted by points. Blanks around the goals are
    // dropped, and negative points are kept.
    const auto Table = MakeTable({{"Gamma", "30", "20", "6", "4", " 61 - 22 ", "65"},
                                  {"Alpha", "30", "0", "2", "28", "3-90", "-1"}},
                                 Teams, "Two points for a win");
    ASSERT_EQ(Table->Rows.size(), 2u);
    const TTableRow& First = Table->Rows[0];
    EXPECT_EQ(First.Team, Team("Gamma"));
    EXPECT_EQ(std::vector<int>({First.Played, First.Won, First.Drawn, First.Lost,
                                First.GoalsScored, First.GoalsConceded, First.Points}),
              std::vector<int>({30, 20, 6, 4, 61, 22, 65}));
    EXPECT_EQ(Table->Rows[1].Team, Team("Alpha"));
    EXPECT_EQ(Table->Rows[1].Points, -1);
    EXPECT_EQ(Table->Rows[1].GoalsConceded, 90);
    EXPECT_EQ(Table->Comment, "Two points for a win");
}
