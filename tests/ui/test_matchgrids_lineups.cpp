// The line-up, playing-time and statistics grids of the match editor typed into with keys:
// reading the line-ups, suggested appearances, times and plus/minus marks, repeated players,
// statistics, the row commands, the last line-up and the swap of both sides.

#include "ProgramTexts.h"
#include "Screenshots.h"
#include "model/Settings.h"
#include "model/TempFolder.h"
#include "tests/ui/MatchGridsFixture.h"
#include "tests/ui/RecordedErrors.h"

namespace {

class MatchLineUpGrids : public MatchGridsFixture {
protected:
    // Players' names and appearances from row 1 on; empty names leave the row empty.
    void TypeLineUp(TSide Side, const std::vector<std::pair<std::string, std::string>>& Rows) {
        TKVTStringGrid* L = Grids->LineUpGrid(Side);
        for (int I = 0; I < static_cast<int>(Rows.size()); ++I)
            TypeRow(L, I + 1,
                    {Rows[static_cast<std::size_t>(I)].first,
                     Rows[static_cast<std::size_t>(I)].second});
    }
    // Registers two player statistics and one team statistic, then rebuilds the grids with those
    // options, so the statistics grids gain one column per player statistic.
    void AddStats() {
        TUserStat Shots;
        Shots.Name = "Shots";
        Shots.ShortName = "Sh";
        Shots.FullName = "Shots";
        Shots.DefaultValue = "0";
        // Fouls and Corners are copies of Shots, so they keep its DefaultValue "0" and change only
        // their names.
        TUserStat Fouls = Shots;
        Fouls.Name = Fouls.ShortName = Fouls.FullName = "Fouls";
        F.T.Options().PlayerStats().AddUserStat(Shots);
        F.T.Options().PlayerStats().AddUserStat(Fouls);
        TUserStat Corners = Shots;
        Corners.Name = Corners.ShortName = Corners.FullName = "Corners";
        F.T.Options().TeamStats().AddUserStat(Corners);
        // The grids are cleared with the changed options; afterwards the host statistics grid has
        // three columns (names, then Sh and Fouls), as a later test checks.
        Grids->ClearAll(F.T.Options());
        // Every grid gets the same fixed geometry, so the cell rectangles used below for clicks
        // and rendering have a known area.
        for (TKVTStringGrid* G : AllGrids())
            G->setGeometry(0, 0, 900, 530);
    }
};

// The "?" typed in column 0 of row 5, after the last player, adds no entry, so the model holds
// three entries for grid rows 1 to 3. The empty row 2 between players is kept as an entry with the
// null player.
TEST_F(MatchLineUpGrids, ALineUpIsReadUpToItsLastRowWithTheEmptyRowsBetween) {
    TypeLineUp(sdHost, {{"H1", ""}, {"", ""}, {"H2", "60"}});
    TypeCell(Grids->sgHostLineUp, 0, 5, "?");
    const TPlayerStats& E = M().HostLineUp.Entries;
    ASSERT_EQ(E.size(), 3u) << "a row at its placeholder after the last one is not read";
    EXPECT_EQ(AsPlayerName(E[0].Player), "H1");
    EXPECT_EQ(E[1].Player, TPlayer::Null());
    EXPECT_EQ(AsPlayerName(E[2].Player), "H2");
    // Only an appearance that was typed sets psfStateGiven: H1's is empty, while H2's "60" makes
    // him a substitute.
    EXPECT_FALSE(E[0].Flags & psfStateGiven);
    EXPECT_TRUE(E[2].Flags & psfStateGiven);
    EXPECT_EQ(E[2].Entry.State, lsSubstitute);

    TKVTStringGrid* L = Grids->sgHostLineUp;
    // H1's untyped appearance cell shows the model's derived value as a suggestion. The empty row
    // between players is a placeholder, and the row after the last player (row 4) has state
    // csNoEvent.
    EXPECT_EQ(State(L, 1, 1), csSuggestion);
    EXPECT_EQ(Shown(L, 1, 1), "@") << "a starter, as the model derived";
    EXPECT_EQ(State(L, 0, 2), csPlaceholder);
    EXPECT_EQ(State(L, 1, 3), csTyped);
    EXPECT_EQ(State(L, 0, 4), csNoEvent);
    EXPECT_TRUE(M().GuestLineUp.Entries.empty());
}

TEST_F(MatchLineUpGrids, PlayingTimesSuggestIntervalsMinutesAndPlusMinusMarks) {
    // H3 did not play: the marks of H2 after him must stay in H2's row.
    TypeLineUp(sdHost, {{"H1", ""}, {"H3", "*"}, {"H2", "60"}});
    // Goal rows hold the host score, guest score, minute and scorer in columns 1 to 4: 1-0 by H1
    // at 30, then 1-1 by G1 at 70.
    TKVTStringGrid* G = Grids->sgGoalGrid;
    TypeRow(G, 1, {"", "1", "0", "30", "H1"});
    TypeRow(G, 2, {"", "1", "1", "70", "G1"});
    TKVTStringGrid* P = Grids->sgHostPlayingTime;
    // The playing-time grid copies the names from the line-up and adds one column per goal, headed
    // G#1 and G#2; column 6 stays empty because there are only two goals.
    EXPECT_EQ(Column(P, 0, 3), (std::vector<std::string>{"H1", "H3", "H2"}));
    EXPECT_EQ(P->Cells(4, 0), "G#1");
    EXPECT_EQ(P->Cells(5, 0), "G#2");
    EXPECT_EQ(P->Cells(6, 0), "");
    EXPECT_EQ(State(P, 1, 1), csSuggestion);
    // Column 1 suggests the interval list the model derived for H1, and column 3 suggests 90 for
    // this starter.
    EXPECT_EQ(Shown(P, 1, 1), IntervalListToText(M().HostLineUp.Entries[0].TimeOnPitch));
    EXPECT_EQ(Shown(P, 3, 1), "90");
    struct TCase {
        int Row;
        std::string Goal1, Goal2;
    };
    // H1 started and stays on, so he is "o" at both goals. H3 ("*") did not play, so both of his
    // cells are empty. H2, a substitute at 60, is "x" at minute 30 and "o" at minute 70.
    for (const TCase& C : {TCase{1, "o", "o"}, TCase{2, "", ""}, TCase{3, "x", "o"}}) {
        EXPECT_EQ(Shown(P, 4, C.Row), C.Goal1) << "row " << C.Row;
        EXPECT_EQ(Shown(P, 5, C.Row), C.Goal2) << "row " << C.Row;
    }

    // A typed time and a typed mark are given values; the keys cycle the mark.
    TypeCell(P, 1, 3, "[55,>]");
    // The typed interval is stored as a given time on the pitch. With H2 on the pitch from 55, the
    // mark for the goal at 30 stays "x".
    EXPECT_TRUE(M().HostLineUp.Entries[2].Flags & psfTimeOnPitchGiven);
    EXPECT_EQ(Shown(P, 4, 3), "x") << "the stay typed keeps him off the pitch at 30";
    Use(P);
    Click(P, 4, 1);
    // Each expected text depends on the key before it: Space gives "o" and then "x", Insert and
    // Delete each leave the cell empty, and X and O set their own mark. ASSERT stops the loop at
    // the first mismatch.
    const std::vector<std::pair<int, std::string>> Keys = {
        {Qt::Key_Space, "o"}, {Qt::Key_Space, "x"}, {Qt::Key_Insert, ""},
        {Qt::Key_X, "x"},     {Qt::Key_Delete, ""}, {Qt::Key_O, "o"}};
    for (const auto& [K, Expected] : Keys) {
        Key(P, K);
        ASSERT_EQ(P->Cells(4, 1), Expected) << "key " << K;
    }
    // A double click on "o" advances the cell to "x", just as Space does.
    QTest::mouseDClick(P->viewport(), Qt::LeftButton, Qt::NoModifier, P->CellRect(4, 1).center());
    EXPECT_EQ(P->Cells(4, 1), "x") << "a double click cycles too";
    Key(P, Qt::Key_X);
    // The typed "x" in H1's first goal column is stored as one plus/minus record: goal number 0
    // with OnPitch 0.
    const TPlayerStat& H1 = M().HostLineUp.Entries[0];
    EXPECT_TRUE(H1.Flags & psfPlusMinusGiven);
    ASSERT_EQ(H1.PlusMinus.size(), 1u);
    EXPECT_EQ(H1.PlusMinus[0].GoalNumber, 0);
    EXPECT_EQ(H1.PlusMinus[0].OnPitch, 0);
    // Typing the letter o acts as the O command, so the cell holds the mark "o" rather than typed
    // text.
    QTest::keyClicks(P, "o");
    EXPECT_EQ(P->Cells(4, 1), "o") << "a goal column is not typed in: O is its command";
}

TEST_F(MatchLineUpGrids, ARepeatedPlayersRowIsComputedWhiteOnGreyAndNotEditable) {
    // Row 4 repeats H1, who already has row 1, so that row of the playing-time grid is derived
    // from row 1.
    TypeLineUp(sdHost, {{"H1", ""}, {"H2", ""}, {"X", "60"}, {"H1", "80"}});
    TKVTStringGrid* P = Grids->sgHostPlayingTime;
    // The 85 typed in H1's first row appears in the repeated row 4 as a computed value. Row 2 is
    // H2's own row, so it still shows a suggestion.
    TypeCell(P, 3, 1, "85");
    EXPECT_EQ(State(P, 3, 4), csComputed);
    EXPECT_EQ(Shown(P, 3, 4), "85") << "the value of the player's first row";
    EXPECT_EQ(State(P, 1, 4), csComputed);
    EXPECT_EQ(State(P, 3, 2), csSuggestion);
    // Typing into a computed cell leaves its text empty. The line-up grid's row for the repeated
    // player is still a typed row.
    TypeCell(P, 3, 4, "12");
    EXPECT_EQ(P->Cells(3, 4), "") << "a computed cell takes no typing";
    EXPECT_EQ(State(Grids->sgHostLineUp, 1, 4), csTyped) << "the line-up row itself is typed";

    // The render of the computed row has grey and white in both its value cell and its name cell.
    // The name cell of the ordinary row 2 has another colour, and its suggestion cell has no grey.
    const QImage Image = Render(P);
    const QColor Grey = BGRColor(0x808080);
    EXPECT_TRUE(CellHas(Image, P->CellRect(3, 4), Grey, 0));
    EXPECT_TRUE(CellHas(Image, P->CellRect(3, 4), Qt::white, 40));
    EXPECT_TRUE(CellHas(Image, P->CellRect(0, 4), Grey, 0)) << "the name too";
    EXPECT_TRUE(CellHas(Image, P->CellRect(0, 2), BGRColor(0xF0F0F0), 0));
    EXPECT_FALSE(CellHas(Image, P->CellRect(3, 2), Grey, 0));
}

TEST_F(MatchLineUpGrids, OnlyStatisticsWithAValueAreRecordedAndPushingFillsDefaults) {
    AddStats();
    ASSERT_TRUE(Grids->PlayerStatsVisible());
    ASSERT_TRUE(Grids->TeamStatsEnabled());
    TKVTStringGrid* S = Grids->sgHostStats;
    // The header row shows the short names. Team statistics are listed in rows, with their names
    // in column 0.
    EXPECT_EQ(S->ColCount(), 3);
    EXPECT_EQ(S->Cells(1, 0), "Sh");
    EXPECT_EQ(Grids->sgTeamStats->Cells(0, 1), "Corners");

    TypeLineUp(sdHost, {{"H1", ""}, {"H2", ""}, {"H1", "70"}});
    // Only Fouls (statistic index 1) has a value, so Columns holds just 1. Values has one slot per
    // entry, and only H2's slot is 4: H1, the repeated H1 and any other untyped cell stay unknown.
    TypeCell(S, 2, 2, "4");
    const TLineUp& L = M().HostLineUp;
    EXPECT_EQ(L.Columns, (TStatIndexArray{1}));
    EXPECT_EQ(L.Values, (decltype(L.Values){StatValue8Unknown, 4, StatValue8Unknown}));
    EXPECT_EQ(S->Cells(0, 2), "H2") << "names are copied from the line-up";

    // Column 1 of a team statistic row is the host value; the guest value, never typed, stays
    // unknown.
    TypeCell(Grids->sgTeamStats, 1, 1, "5");
    ASSERT_EQ(M().TeamStats.size(), 1u);
    EXPECT_EQ(M().TeamStats[0].HostValue, 5);
    EXPECT_EQ(M().TeamStats[0].GuestValue, StatValue16Unknown);

    // Pushing the header of "Sh" fills the empty cells of the first rows of players only.
    Use(S);
    const int Before = Host->Modified;
    // Clicking the Sh header gives "0" to H1 and H2 in rows 1 and 2. The repeated H1 in row 3 and
    // the empty row 4 are left empty. Sh (index 0) then joins Columns, and the match counts as
    // modified.
    QTest::mouseClick(S->viewport(), Qt::LeftButton, Qt::NoModifier, S->CellRect(1, 0).center());
    EXPECT_EQ(Column(S, 1, 4), (std::vector<std::string>{"0", "0", "", ""}));
    EXPECT_GT(Host->Modified, Before) << "the filled values are built into the match";
    EXPECT_EQ(M().HostLineUp.Columns, (TStatIndexArray{0, 1}));
    // Clicking the name column's header leaves the name in row 1 unchanged.
    QTest::mouseClick(S->viewport(), Qt::LeftButton, Qt::NoModifier, S->CellRect(0, 0).center());
    EXPECT_EQ(S->Cells(0, 1), "H1") << "the name column's header is no button";
}

TEST_F(MatchLineUpGrids, CtrlInsertAndDeleteInALineUpMoveItsTimesAndStatisticsAlong) {
    AddStats();
    TypeLineUp(sdGuest, {{"G1", ""}, {"G2", ""}});
    TKVTStringGrid* P = Grids->sgGuestPlayingTime;
    TKVTStringGrid* S = Grids->sgGuestStats;
    // G2 (row 2) gets a typed time and a Sh value, so the test can see whether they move with him.
    TypeCell(P, 1, 2, "[<,45]");
    TypeCell(S, 1, 2, "2");
    TKVTStringGrid* L = Grids->sgGuestLineUp;
    Use(L);
    Click(L, 0, 1);
    // Ctrl+Insert on row 1 inserts an empty row in the line-up and the same row in the
    // playing-time and statistics grids. G2's values therefore follow him to row 3, and his model
    // entry keeps its time flag.
    Key(L, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Column(L, 0, 3), (std::vector<std::string>{"", "G1", "G2"}));
    EXPECT_EQ(Column(P, 1, 3), (std::vector<std::string>{"", "", "[<,45]"}));
    EXPECT_EQ(Column(S, 1, 3), (std::vector<std::string>{"", "", "2"}));
    ASSERT_EQ(M().GuestLineUp.Entries.size(), 3u);
    EXPECT_TRUE(M().GuestLineUp.Entries[2].Flags & psfTimeOnPitchGiven);
    // The current row is still the inserted empty row 1; Ctrl+Delete removes it, and G2 returns to
    // row 2 with his values.
    Key(L, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Column(L, 0, 2), (std::vector<std::string>{"G1", "G2"}));
    EXPECT_EQ(P->Cells(1, 2), "[<,45]");
    EXPECT_EQ(S->Cells(1, 2), "2");
}

TEST_F(MatchLineUpGrids, LastLineUpTakesTheStartersOfTheTeamsLastMatchOnOrBeforeTheDate) {
    // Builds a stored match of this stage between the same teams on the given day of month 5 of
    // 2020. Its given starters come first, followed by the substitute X at minute 60.
    auto AddMatch = [this](std::uint8_t Day, const std::vector<std::string>& Starters) {
        TKVTOwner<TMatch> Owned = TMatch::CreateForStage(&F.Matches, F.Stage);
        TMatch& Old = *Owned;
        Old.HostTeam = F.Host;
        Old.GuestTeam = F.Guest;
        Old.Date = TPackedDate{2020, 5, Day};
        for (const std::string& N : Starters) {
            TPlayerStat E;
            E.Player = F.Player(N);
            E.Flags = psfStateGiven;
            E.Entry = {lsStarter, UnknownMinute};
            Old.HostLineUp.Entries.push_back(E);
        }
        TPlayerStat Sub;
        Sub.Player = F.Player("X");
        Sub.Flags = psfStateGiven;
        Sub.Entry = {lsSubstitute, MakeMinute(60, 0)};
        Old.HostLineUp.Entries.push_back(Sub);
        // Ownership of the new match moves into the match list, which inserts it in sorted order.
        F.Matches.AddSorted(std::move(Owned));
    };
    AddMatch(1, {"H1", "H2"});
    AddMatch(20, {"H3", "H1"});
    TRecordedErrors Ui;
    TKVTStringGrid* L = Grids->sgHostLineUp;
    // The line-up is filled beforehand so the test can show that loading replaces all of it,
    // appearances included.
    TypeLineUp(sdHost, {{"G3", "@"}, {"", ""}, {"G2", ""}});
    const int Before = Host->Modified;
    // For day 10, the match of day 1 is the last one on or before that date. Only its starters H1
    // and H2 are loaded, not the substitute X, and the cursor returns to row 1.
    ASSERT_TRUE(Grids->LoadLastLineUp(sdHost, "Host", TPackedDate{2020, 5, 10}));
    EXPECT_EQ(Column(L, 0, 4), (std::vector<std::string>{"H1", "H2", "", ""}));
    EXPECT_EQ(Column(L, 1, 1), (std::vector<std::string>{""})) << "the grid was emptied";
    EXPECT_EQ(L->Row(), 1);
    EXPECT_GT(Host->Modified, Before);
    // A match on the date itself counts, so day 20 brings H3 and H1.
    ASSERT_TRUE(Grids->LoadLastLineUp(sdHost, "Host", TPackedDate{2020, 5, 20}));
    EXPECT_EQ(Column(L, 0, 3), (std::vector<std::string>{"H3", "H1", ""}));
    EXPECT_TRUE(Ui.Errors.empty());

    struct TCase {
        std::string Team;
        TPackedDate Date;
    };
    // These cases fail in turn: a team name spelled with a different case, a team with no match,
    // and a date before every match. Each returns false, records one error naming the team, and
    // leaves the grid as the last load set it.
    for (const TCase& C : {TCase{"host", {2020, 6, 1}}, TCase{"Nobody", {2020, 6, 1}},
                           TCase{"Host", {2020, 4, 30}}}) {
        Ui.Errors.clear();
        EXPECT_FALSE(Grids->LoadLastLineUp(sdHost, C.Team, C.Date)) << C.Team;
        ASSERT_EQ(Ui.Errors.size(), 1u) << C.Team;
        EXPECT_NE(Ui.Errors[0].find("msgPreviousLineUpNotFound"), std::string::npos);
        EXPECT_NE(Ui.Errors[0].find(C.Team), std::string::npos);
    }
    EXPECT_EQ(Column(L, 0, 2), (std::vector<std::string>{"H3", "H1"})) << "left as it was";
}

TEST_F(MatchLineUpGrids, SwapExchangesTheTextsOfBothSidesGrids) {
    AddStats();
    TypeLineUp(sdHost, {{"H1", "@"}, {"H2", ""}});
    TypeLineUp(sdGuest, {{"G1", ""}});
    TypeCell(Grids->sgHostPlayingTime, 2, 1, "[<,>]");
    TypeCell(Grids->sgGuestStats, 2, 1, "7");
    // After the swap, each side's grid holds the other side's former texts, while the statistics
    // columns keep their names. The guest's first entry reads the moved column 2 text as time in
    // goal, and the host's Fouls value 7 makes Columns hold 1.
    Grids->SwapLineUps();
    EXPECT_EQ(Grids->sgHostLineUp->Rows(1).ToVector(), (std::vector<std::string>{"G1", ""}));
    EXPECT_EQ(Grids->sgGuestLineUp->Rows(1).ToVector(), (std::vector<std::string>{"H1", "@"}));
    EXPECT_EQ(Grids->sgGuestPlayingTime->Cells(2, 1), "[<,>]");
    EXPECT_EQ(Grids->sgHostPlayingTime->Cells(2, 1), "");
    EXPECT_EQ(Grids->sgHostStats->Cells(2, 1), "7");
    EXPECT_EQ(Grids->sgHostStats->Cells(0, 1), "G1") << "names follow their line-ups";
    ASSERT_EQ(M().GuestLineUp.Entries.size(), 2u);
    EXPECT_TRUE(M().GuestLineUp.Entries[0].Flags & psfTimeInGoalGiven);
    EXPECT_EQ(M().HostLineUp.Columns, (TStatIndexArray{1}));
}

// With the program's English texts loaded.
class MatchGridsTranslated : public MatchLineUpGrids {
protected:
    // Installs the program texts and creates settings in the temporary folder, which gives the
    // headers in the next test their English forms.
    void BeforeGrids() override {
        InstallProgramTexts(Folder.File(""));
        Settings = std::make_unique<TSettings>(Folder.File(""));
    }
    void TearDown() override {
        // The base teardown runs first, so the settings still exist while the grids are torn down.
        MatchLineUpGrids::TearDown();
        Settings.reset();
    }
    // Folder is declared before Settings, so Settings is destroyed first and Folder still exists
    // at that moment.
    TTempFolder Folder;
    std::unique_ptr<TSettings> Settings;
};

TEST_F(MatchGridsTranslated, HeadersTakeTheirShortFormsWhereMarkedAndRenderWithSuggestions) {
    EXPECT_EQ(
        Grids->sgGoalGrid->Rows(0).ToVector(),
        (std::vector<std::string>{"S", "H", "G", "Minute", "Scorer", "Assistant 1/Penalty won by",
                                  "Assistant 2", "Assistant 3", "Kind of goal"}));
    EXPECT_EQ(Grids->sgGuestLineUp->Rows(0).ToVector(),
              (std::vector<std::string>{"Player", "As"}));

    TypeLineUp(sdHost, {{"H1", ""}, {"H3", "*"}, {"H2", "60"}, {"H1", "80"}});
    TypeLineUp(sdGuest, {{"G1", ""}, {"G2", ""}});
    // The first goal also names H2 as its first assistant. The third goal has no typed score and
    // the kind FromPenalty, so every kind of suggestion appears in the renders.
    TypeRow(Grids->sgGoalGrid, 1, {"", "1", "0", "30", "H1", "H2"});
    TypeRow(Grids->sgGoalGrid, 2, {"", "1", "1", "70", "G1"});
    TypeRow(Grids->sgGoalGrid, 3, {"", "", "", "85", "G2", "", "", "", "FromPenalty"});
    for (auto [Grid, Name] :
         {std::pair{Grids->sgGoalGrid, "goals"}, std::pair{Grids->sgHostLineUp, "lineup"},
          std::pair{Grids->sgHostPlayingTime, "playingtime"}}) {
        // Each render is saved as a screenshot named after the grid, e.g. matchgrids-goals.png.
        const QImage Image = Render(Grid);
        EXPECT_FALSE(Image.isNull());
        SaveScreenshot(Image, QString("matchgrids-%1.png").arg(QString::fromLatin1(Name)));
    }
}

} // namespace

namespace {

// A loaded match read back from the grids is the match that was loaded.
TEST_F(MatchLineUpGrids, ALoadedMatchReadsBackAsItWas) {
    AddStats();
    TGoal Goal;
    Goal.Flags = efSideFixed;
    Goal.Side = sdGuest;
    Goal.Score = MakeScore(0, 1);
    Goal.Minute = MakeMinute(45, 2);
    Goal.Persons[0] = F.Player("G1");
    Goal.Persons[1] = F.Player("G2");
    Goal.PersonCount = 2;
    Goal.Kind = gkAfterCornerKick;
    // Only Fouls (index 1) is recorded, so Values holds one number per entry: 3 for G1 and 7 for
    // G3.
    TLineUp L;
    L.Columns = {1};
    auto Entry = [this](const std::string& Name, std::uint8_t Flags) {
        TPlayerStat E;
        E.Player = F.Player(Name);
        E.Flags = Flags;
        return E;
    };
    L.Entries.push_back(Entry("G1", psfTimeInGoalGiven | psfPlusMinusGiven));
    L.Entries[0].TimeInGoal = ParseIntervalList("[<,30]", 15);
    // One plus/minus record for the first goal with OnPitch 0, which the grid shows as "x".
    L.Entries[0].PlusMinus = {{0, 0}};
    L.Entries.push_back(Entry("G3", psfStateGiven | psfMinutesPlayedGiven));
    L.Entries[1].Entry = {lsSubstitute, MakeMinute(31, 0)};
    L.Entries[1].MinutesPlayed = 59;
    L.Values = {3, 7};
    // One team statistic: index 0 with host value 4 and guest value 2, as the later checks
    // confirm.
    TTeamStats Stats = {{0, 4, 2}};

    Grids->SetGoals({Goal});
    Grids->SetLineUp(sdGuest, L, F.T.Options());
    Grids->SetTeamStats(Stats, F.T.Options());
    // Build reads the grids back into the match, so every check below compares the read-back match
    // with the values that were set.
    Host->Build();

    ASSERT_EQ(M().Goals.size(), 1u);
    const TGoal& G = M().Goals[0];
    EXPECT_EQ(G.Flags, efSideFixed);
    EXPECT_EQ(G.Side, sdGuest);
    EXPECT_EQ(G.Score, Goal.Score);
    EXPECT_EQ(G.Minute, Goal.Minute);
    EXPECT_EQ(G.PersonCount, 2);
    EXPECT_EQ(G.Persons[1], Goal.Persons[1]);
    EXPECT_EQ(G.Kind, gkAfterCornerKick);

    const TLineUp& R = M().GuestLineUp;
    ASSERT_EQ(R.Entries.size(), 2u);
    EXPECT_EQ(R.Columns, L.Columns);
    EXPECT_EQ(R.Values, L.Values);
    for (std::size_t I = 0; I < 2; ++I) {
        EXPECT_EQ(R.Entries[I].Player, L.Entries[I].Player) << I;
        EXPECT_EQ(R.Entries[I].Flags, L.Entries[I].Flags) << I;
    }
    EXPECT_EQ(R.Entries[0].TimeInGoal, L.Entries[0].TimeInGoal);
    ASSERT_EQ(R.Entries[0].PlusMinus.size(), 1u);
    EXPECT_EQ(R.Entries[0].PlusMinus[0].OnPitch, 0);
    EXPECT_EQ(R.Entries[1].Entry, L.Entries[1].Entry);
    EXPECT_EQ(R.Entries[1].MinutesPlayed, 59);
    ASSERT_EQ(M().TeamStats.size(), 1u);
    EXPECT_EQ(M().TeamStats[0].HostValue, 4);
    EXPECT_EQ(M().TeamStats[0].GuestValue, 2);
    // The read-back match raises no inspector message.
    EXPECT_TRUE(Host->Inspector.Messages().empty());
    // What was not given shows as derived: the first entry's appearance and time on the pitch.
    EXPECT_EQ(State(Grids->sgGuestLineUp, 1, 1), csSuggestion);
    EXPECT_EQ(State(Grids->sgGuestPlayingTime, 1, 1), csSuggestion);
    // The set plus/minus record shows as the typed "x"; G3's cell, given none, shows a suggested
    // "o".
    EXPECT_EQ(Shown(Grids->sgGuestPlayingTime, 4, 1), "x") << "the typed mark";
    EXPECT_EQ(Shown(Grids->sgGuestPlayingTime, 4, 2), "o") << "a suggested mark";
}

} // namespace
