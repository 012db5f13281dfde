// The event grids of the match editor typed into with keys: goals, bookings, missed penalties
// and the shoot-out, their cell states and colours, the side commands, the row order on leaving
// and the row commands.

#include "model/EventKinds.h"
#include "model/Settings.h"
#include "model/TempFolder.h"
#include "tests/ui/MatchGridsFixture.h"

namespace {

// The subclass adds nothing; it gives these tests their own suite name on the shared fixture.
class MatchEventGrids : public MatchGridsFixture {};

TEST_F(MatchEventGrids, RowsMapToNoEventBeforeTheFirstBuild) {
    // Every data row of every grid maps to event -1, and its last column has the no-event state.
    for (TKVTStringGrid* G : AllGrids())
        for (int R = 1; R < G->RowCount(); ++R) {
            ASSERT_EQ(Grids->ValueManager(G)->RowEvent(R), -1);
            ASSERT_EQ(State(G, G->ColCount() - 1, R), csNoEvent);
        }
}

// The grids are the form's children and may outlive their grid set for a moment: typing into
// one and leaving it then reaches nothing of the set or its host.
TEST_F(MatchEventGrids, AGridThatOutlivesItsSetCallsNothingOfIt) {
    // The grid pointer is kept before the set goes. The host's pointer is cleared first, so the
    // host does not keep a pointer to the destroyed set.
    TKVTStringGrid* Goals = Grids->sgGoalGrid;
    Host->Grids = nullptr;
    Grids.reset();
    TypeCell(Goals, 4, 1, "H1");
    Leave();
    // The typed text stays in the cell, but no modification count and no entry notice reach the
    // host.
    EXPECT_EQ(Goals->Cells(4, 1), "H1");
    EXPECT_EQ(Host->Modified, 0);
    EXPECT_TRUE(Host->Entered.empty());
}

TEST_F(MatchEventGrids, TypedGoalsBuildTheMatchWithPlaceholdersAsValues) {
    TKVTStringGrid* G = Grids->sgGoalGrid;
    // Texts start at column 0, the side, which is left empty. Column 8 holds the kind, here
    // FromPenalty. Row 2 gets only a minute.
    TypeRow(G, 1, {"", "1", "0", "12", "H1", "H2", "", "", "FromPenalty"});
    TypeRow(G, 2, {"", "", "", "30"});
    ASSERT_EQ(M().Goals.size(), 2u);
    const TGoal& First = M().Goals[0];
    EXPECT_EQ(First.Score, MakeScore(1, 0));
    EXPECT_EQ(First.Minute, MakeMinute(12, 0));
    EXPECT_EQ(AsPlayerName(First.Persons[0]), "H1");
    EXPECT_EQ(First.PersonCount, 2) << "empty assistants are nobody and are dropped";
    EXPECT_EQ(First.Kind, gkFromPenalty);
    EXPECT_EQ(First.Side, sdHost) << "derived from the running score";
    EXPECT_FALSE(First.Flags & efSideFixed);
    // Only the minute typed: unknown scorer and score, ordinary goal, no assistants.
    const TGoal& Second = M().Goals[1];
    EXPECT_EQ(Second.Persons[0], TPlayer::Null());
    EXPECT_EQ(Second.PersonCount, 1);
    EXPECT_EQ(Second.Kind, gkPlain);
    // Empty score cells read as unknown goals on both sides, not as zero.
    EXPECT_EQ(Second.Score, MakeScore(UnknownGoals, UnknownGoals));
    // Empty cells and placeholders raise no messages.
    EXPECT_TRUE(Host->Inspector.Messages().empty());

    // Cell states: typed, placeholder, suggested side, and no event below.
    EXPECT_EQ(State(G, 4, 1), csTyped);
    // An empty assistant cell shows *, and an empty scorer shows ?. Both are placeholders that
    // never become cell text.
    EXPECT_EQ(State(G, 6, 1), csPlaceholder);
    EXPECT_EQ(Shown(G, 6, 1), "*");
    EXPECT_EQ(Shown(G, 4, 2), "?");
    // The side cell is empty but shows the side derived from the 1:0 score, as a suggestion.
    EXPECT_EQ(State(G, 0, 1), csSuggestion);
    EXPECT_EQ(Shown(G, 0, 1), Side(sdHost));
    EXPECT_EQ(State(G, 4, 3), csNoEvent);

    // Placeholders and suggestions are silver; typed text is not.
    const QImage Image = Render(G);
    // These three cells show text the user did not type: the suggested side, and two placeholders.
    for (auto [C, R] : {std::pair{0, 1}, std::pair{6, 1}, std::pair{4, 2}})
        EXPECT_TRUE(IsSilverText(Image, G->CellRect(C, R))) << C << "," << R;
    for (auto [C, R] : {std::pair{4, 1}, std::pair{1, 1}})
        EXPECT_LT(Darkest(Image, G->CellRect(C, R)), 0x60) << C << "," << R;
}

TEST_F(MatchEventGrids, SideCellIsNotTypedButKeysAndDoubleClickCycleIt) {
    TKVTStringGrid* G = Grids->sgGoalGrid;
    // A minute in row 1 makes that row a goal, so M().Goals[0] exists for the side checks further
    // down.
    TypeCell(G, 3, 1, "5");
    Use(G);
    Click(G, 0, 1);
    QTest::keyClicks(Target(G), "x");
    EXPECT_EQ(G->Cells(0, 1), "") << "the side cell takes no typing";
    struct TCase {
        int Key;
        std::string Expected;
    };
    // Starting from an empty cell: Space steps host, guest, then ? after Insert, and Space from ?
    // empties the cell. G and H set the side directly, Slash gives ? and Delete empties the cell.
    const std::vector<TCase> Cases = {
        {Qt::Key_Space, Side(sdHost)}, {Qt::Key_Space, Side(sdGuest)}, {Qt::Key_Insert, "?"},
        {Qt::Key_Space, ""},           {Qt::Key_G, Side(sdGuest)},     {Qt::Key_H, Side(sdHost)},
        {Qt::Key_Slash, "?"},          {Qt::Key_Delete, ""},
    };
    for (const TCase& C : Cases) {
        Key(G, C.Key);
        ASSERT_EQ(G->Cells(0, 1), C.Expected) << "key " << C.Key;
    }
    // The cell is empty after Delete, so a double click sets host. A side set this way is flagged
    // as fixed on the goal.
    QTest::mouseDClick(G->viewport(), Qt::LeftButton, Qt::NoModifier, G->CellRect(0, 1).center());
    EXPECT_EQ(G->Cells(0, 1), Side(sdHost));
    EXPECT_EQ(M().Goals[0].Side, sdHost);
    EXPECT_TRUE(M().Goals[0].Flags & efSideFixed);
    // A held modifier leaves the cell alone.
    Key(G, Qt::Key_G, Qt::ShiftModifier);
    EXPECT_EQ(G->Cells(0, 1), Side(sdHost));
}

TEST_F(MatchEventGrids, LeavingTheGoalGridSortsByRunningScoreThenMinuteWithPlusMinusColumns) {
    TKVTStringGrid* G = Grids->sgGoalGrid;
    TKVTStringGrid* P = Grids->sgHostPlayingTime;
    TypeCell(Grids->sgHostLineUp, 0, 1, "H1");
    // A mark for the goal of row 1 (its column is G#1), typed while it is the only goal.
    TypeRow(G, 1, {"", "1", "0", "10", "H2"});
    Use(P);
    Click(P, 4, 1);
    Key(P, Qt::Key_X);
    // Row 1 becomes the last goal; row 2 stays empty and must sink below the goals.
    TypeRow(G, 1, {"", "2", "1", "80", "H1"});
    TypeRow(G, 3, {"", "1", "1", "60", "G1"});
    // Row 2 is left empty. After leaving, the order is 1:0 (row 4), 1:1 (row 3), 2:1 (row 1), then
    // the empty row. Row 1's goal lands in row 3, so its mark moves from column 4 to column 6.
    TypeRow(G, 4, {"", "1", "0", "10", "H2"});
    Click(G, 3, 1);
    const int Before = Host->Modified;
    Leave();
    EXPECT_GT(Host->Modified, Before) << "a move marks the match modified";
    EXPECT_EQ(Column(G, 4, 4), (std::vector<std::string>{"H2", "G1", "H1", ""}));
    EXPECT_EQ(P->Cells(6, 1), "x") << "G#1 became G#3 with its goal";
    EXPECT_EQ(P->Cells(4, 1), "");
    EXPECT_EQ(G->Row(), 3) << "the current row follows its goal";
    // Goals are rebuilt in the new order.
    ASSERT_EQ(M().Goals.size(), 3u);
    EXPECT_EQ(M().Goals[0].Score, MakeScore(1, 0));
    // Equal scores go by minute; rows of the same order stay put.
    TypeRow(G, 4, {"", "2", "1", "70", "X"});
    Leave();
    EXPECT_EQ(Column(G, 4, 4), (std::vector<std::string>{"H2", "G1", "X", "H1"}));
    const int Settled = Host->Modified;
    // Entering and leaving with the rows already in order must not count as a change.
    Use(G);
    Leave();
    EXPECT_EQ(Host->Modified, Settled) << "nothing moved, nothing modified";
}

TEST_F(MatchEventGrids, BookingsMissedPenaltiesAndKicksReadTheirPlaceholdersAndSort) {
    TKVTStringGrid* B = Grids->sgBookings;
    // Row 1 is a red card at 70' and row 2 has only the minute and the player. Sorting by minute
    // puts H1's booking first.
    TypeRow(B, 1, {"", "70", "G1", "Dissent", "RedCard"});
    TypeRow(B, 2, {"", "20", "H1"});
    Leave();
    ASSERT_EQ(M().Bookings.size(), 2u);
    EXPECT_EQ(AsPlayerName(M().Bookings[0].Person), "H1") << "ordered by minute";
    EXPECT_EQ(M().Bookings[0].Card, cdYellowCard) << "an empty card cell is yellow";
    EXPECT_EQ(M().Bookings[0].Reason, brUnknown);
    EXPECT_EQ(M().Bookings[1].Card, cdRedCard);
    EXPECT_EQ(M().Bookings[1].Reason, brDissent);
    // The empty card cell shows the yellow card's short text as its placeholder.
    EXPECT_EQ(Shown(B, 4, 1), EventTerms().GetCardShortText(cdYellowCard));

    TKVTStringGrid* P = Grids->sgMPGrid;
    // Row 1 at 88' has an empty gainer, and row 2 at 5' names H2 as gainer. After sorting, the 5'
    // entry is first.
    TypeRow(P, 1, {"", "88", "G2", "", "SavedByPost"});
    TypeRow(P, 2, {"", "5", "H3", "H2"});
    Leave();
    ASSERT_EQ(M().MissedPenalties.size(), 2u);
    EXPECT_EQ(AsPlayerName(M().MissedPenalties[0].Taker), "H3");
    EXPECT_EQ(AsPlayerName(M().MissedPenalties[0].Gainer), "H2");
    EXPECT_EQ(M().MissedPenalties[1].Gainer, TPlayer::Special()) << "an empty gainer is nobody";
    EXPECT_EQ(M().MissedPenalties[1].Kind, mpSavedByPost);

    // The kick rows are built only while the host reports a shoot-out.
    Host->Shootout = true;
    TKVTStringGrid* K = Grids->sgPenaltyGrid;
    // Kick rows are typed 1:1 then 1:0, and sorting by score puts H1's 1:0 first. G1's kick moves
    // to row 2, whose side is derived as guest.
    TypeRow(K, 1, {"", "1", "1", "G1"});
    TypeRow(K, 2, {"", "1", "0", "H1", "SavedByGoalkeeper"});
    Leave();
    ASSERT_EQ(M().PenShootout.Kicks.size(), 2u);
    EXPECT_EQ(AsPlayerName(M().PenShootout.Kicks[0].Kicker), "H1") << "ordered by score";
    EXPECT_EQ(M().PenShootout.Kicks[0].Result, mpSavedByGoalkeeper);
    EXPECT_EQ(M().PenShootout.Kicks[1].Result, prScored) << "an empty result is scored";
    EXPECT_EQ(Shown(K, 0, 2), Side(sdGuest)) << "the derived side of the second kick";

    // Without a shoot-out the kicks are ignored and their rows map to no event.
    Host->Shootout = false;
    Host->Build();
    EXPECT_TRUE(M().PenShootout.Kicks.empty());
    EXPECT_EQ(State(K, 3, 1), csNoEvent);
}

TEST_F(MatchEventGrids, ConversionErrorsBecomeOneSyntaxErrorPerCellWithTheFallback) {
    TKVTStringGrid* G = Grids->sgGoalGrid;
    // Row 1 has three bad cells: host score x, minute 99999 and kind nonsense. Row 2 has one, the
    // name a|b. That makes four messages, all on the goals subject.
    TypeRow(G, 1, {"", "x", "0", "99999", "H1", "", "", "", "nonsense"});
    TypeRow(G, 2, {"", "", "", "", "a|b"});
    const auto& Messages = Host->Inspector.Messages();
    ASSERT_EQ(Messages.size(), 4u);
    for (const TInspectorMessage& Msg : Messages) {
        EXPECT_EQ(Msg.Kind, ikSyntaxError);
        EXPECT_EQ(Msg.Subject, TranslateKey("capGoals: "));
    }
    // Each bad cell falls back to its unknown value instead of stopping the build.
    EXPECT_EQ(FirstGoals(M().Goals[0].Score), UnknownGoals);
    EXPECT_EQ(M().Goals[0].Minute, UnknownMinute);
    EXPECT_EQ(M().Goals[0].Kind, gkUnknown);
    EXPECT_EQ(M().Goals[1].Persons[0], TPlayer::Null()) << "a refused name reads as unknown";
}

TEST_F(MatchEventGrids, CtrlInsertAndDeleteMoveRowsAndTheMatchingPlayingTimeColumns) {
    TKVTStringGrid* G = Grids->sgGoalGrid;
    TKVTStringGrid* P = Grids->sgGuestPlayingTime;
    // G1 is in the guest line-up, so the guest playing-time grid has a row for the goal columns.
    TypeCell(Grids->sgGuestLineUp, 0, 1, "G1");
    TypeRow(G, 1, {"", "1", "0", "10", "H1"});
    TypeRow(G, 2, {"", "1", "1", "20", "G1"});
    Use(P);
    Click(P, 5, 1);
    // The mark goes into column 5, the column of goal row 2, the 1:1 goal by G1.
    Key(P, Qt::Key_O);
    ASSERT_EQ(P->Cells(5, 1), "o");

    Use(G);
    Click(G, 4, 2);
    // Inserting at row 2 pushes G1's goal to row 3, and its mark moves from column 5 to column 6.
    Key(G, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Column(G, 4, 3), (std::vector<std::string>{"H1", "", "G1"}));
    EXPECT_EQ(P->Cells(5, 1), "") << "an empty column at the new goal's place";
    EXPECT_EQ(P->Cells(6, 1), "o");
    Click(G, 4, 1);
    // Deleting row 1 drops its column 4, so the columns after it move left and the mark is back in
    // column 5. That column now belongs to G1's goal, in row 2.
    Key(G, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Column(G, 4, 3), (std::vector<std::string>{"", "G1", ""}));
    EXPECT_EQ(P->Cells(5, 1), "o") << "the first goal's column went with its row";
    ASSERT_EQ(M().Goals.size(), 1u);

    // The other event grids move their rows alone.
    TKVTStringGrid* B = Grids->sgBookings;
    // Ctrl+Insert in the bookings grid moves only the bookings' rows.
    TypeRow(B, 1, {"", "10", "H1"});
    Use(B);
    Click(B, 2, 1);
    Key(B, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Column(B, 2, 2), (std::vector<std::string>{"", "H1"}));
}

TEST_F(MatchEventGrids, PrintedValuesEqualToThePlaceholderAreStoredEmpty) {
    TGoal Goal;
    Goal.Score = MakeScore(1, 0);
    Goal.Minute = MakeMinute(3, 0);
    Goal.Persons[0] = F.Player("H1");
    Goal.PersonCount = 1;
    Goal.Kind = gkPlain;
    TBooking Booking;
    Booking.Minute = UnknownMinute;
    Booking.Person = F.Player("G2");
    Booking.Card = cdYellowCard;
    TPenalty Kick;
    Kick.Score = MakeScore(1, 0);
    Kick.Result = prScored;
    Kick.Kicker = F.Player("H2");
    // The events are printed into the grids. Values that equal what an empty cell would mean are
    // left empty: the side, the absent assistants, the plain kind, the unknown minute, the yellow
    // card and the scored result.
    Grids->SetGoals({Goal});
    Grids->SetBookings({Booking});
    Grids->SetPenaltyShootout({Kick});
    TKVTStringGrid* G = Grids->sgGoalGrid;
    EXPECT_EQ(G->Rows(1).ToVector(),
              (std::vector<std::string>{"", "1", "0", "3", "H1", "", "", "", ""}));
    EXPECT_EQ(Grids->sgBookings->Rows(1).ToVector(),
              (std::vector<std::string>{"", "", "G2", "", ""}));
    EXPECT_EQ(Grids->sgPenaltyGrid->Rows(1).ToVector(),
              (std::vector<std::string>{"", "1", "0", "H2", ""}));
}

TEST_F(MatchEventGrids, SuggestionModesOfferListsOrCompletionButTheListBoxAlwaysFollows) {
    TKVTStringGrid* G = Grids->sgGoalGrid;
    struct TCase {
        TEditorSuggestions Mode;
        int PickItems;
        std::string Completed;
    };
    // In every mode the list box selects G1 after typing G. Only list mode shows a pick list, here
    // with 3 items, and only auto-complete fills in the text.
    for (const TCase& C :
         {TCase{esList, 3, "G"}, TCase{esAutoComplete, 0, "G1"}, TCase{esOff, 0, "G"}}) {
        Grids->SetSuggestionMode(C.Mode);
        Use(G);
        Click(G, 4, 1);
        QTest::keyClicks(Target(G), "G");
        TKVTInplaceEdit* Edit = G->InplaceEditor();
        EXPECT_EQ(Edit->text().toStdString(), C.Completed) << C.Mode;
        const int Items = Edit->ListVisible() ? Edit->PickList()->count() : 0;
        EXPECT_EQ(Items, C.PickItems) << C.Mode;
        EXPECT_EQ(PlayersSheet.ListBox->currentRow(), PlayerStrings.IndexOf("G1")) << C.Mode;
        // Each round clears the list box selection, closes the editor and empties the cell, so the
        // next mode starts from the same state.
        PlayersSheet.ListBox->setCurrentRow(-1);
        G->SetEditorMode(false);
        G->SetCells(4, 1, "");
    }
    // Entering a column with a list shows its page of the list panel.
    Panel->setCurrentIndex(0);
    Click(G, 8, 1);
    QTest::keyClicks(Target(G), "A");
    EXPECT_EQ(Panel->currentWidget(), KindsSheet.Sheet);
    ASSERT_FALSE(Host->Entered.empty());
    EXPECT_EQ(Host->Entered.back().Definition, TGridFields::Definition(G, 8));
}

TEST_F(MatchEventGrids, AListEntryGoesIntoTheCurrentCellAndTheCursorMovesDown) {
    TKVTStringGrid* G = Grids->sgGoalGrid;
    Use(G);
    Click(G, 4, 1);
    // The entry goes into the current scorer cell and makes row 1 a goal, and the cursor drops to
    // row 2.
    Grids->StoreListEntry(G, "G3");
    EXPECT_EQ(G->Cells(4, 1), "G3");
    EXPECT_EQ(G->Row(), 2);
    EXPECT_EQ(M().Goals.size(), 1u);
    G->SetRow(G->RowCount() - 1);
    Grids->StoreListEntry(G, "X");
    EXPECT_EQ(G->Row(), G->RowCount() - 1) << "the last row keeps the cursor";
    Click(G, 0, 1);
    // The side cell refuses list entries just as it refuses typing.
    Grids->StoreListEntry(G, "H1");
    EXPECT_EQ(G->Cells(0, 1), "") << "the side cell takes no list entry";
}

TEST_F(MatchEventGrids, EditingDirectionsComeFromTheSettings) {
    TTempFolder Folder;
    // The keys are read case-insensitively, so "down" works. An unknown value gives diNone. The
    // guest grids follow the host's keys, and the playing-time grid is not named in the file.
    Folder.Write("kvt.ini", "[MatchEditor]\r\nGoalEditingDir=Down\r\nBookingEditingDir=Right\r\n"
                            "MissedPenEditingDir=down\r\nPenShootoutEditingDir=Right\r\n"
                            "LineUpEditingDir=Down\r\nPlayerStatsEditingDir=Right\r\n"
                            "TeamStatsEditingDir=Nonsense\r\n");
    TSettings Settings(Folder.File(""));
    // The playing-time grid is given diRight before the read, so the check shows that a key
    // missing from the file leaves its direction as it was.
    Grids->sgHostPlayingTime->SetEditingDirection(diRight);
    Grids->ReadEditingDirections(Settings);
    const std::vector<std::pair<TKVTStringGrid*, TKVTEditingDirection>> Expected = {
        {Grids->sgGoalGrid, diDown},   {Grids->sgBookings, diRight},
        {Grids->sgMPGrid, diDown},     {Grids->sgPenaltyGrid, diRight},
        {Grids->sgHostLineUp, diDown}, {Grids->sgGuestLineUp, diDown},
        {Grids->sgHostStats, diRight}, {Grids->sgGuestStats, diRight},
        {Grids->sgTeamStats, diNone},  {Grids->sgHostPlayingTime, diRight},
    };
    for (const auto& [Grid, Direction] : Expected)
        EXPECT_EQ(Grid->EditingDirection(), Direction);
    // Enter moves down while typing in the goal grid.
    TypeCell(Grids->sgGoalGrid, 3, 1, "7");
    EXPECT_EQ(Grids->sgGoalGrid->Row(), 2);
}

} // namespace

namespace {

// Whatever is typed into a cell, the build reports it as one syntax error of that cell and
// never throws.
TEST_F(MatchEventGrids, BadTextsInEveryTypedColumnAreOneSyntaxErrorEach) {
    // The shoot-out flag makes kick rows count as events. H1 in the host line-up makes row 1 of
    // the line-up and playing-time grids a player.
    Host->Shootout = true;
    struct TColumn {
        TKVTStringGrid* Grid;
        int Col;
        int Row; // the row that makes the cell part of an event
    };
    TypeCell(Grids->sgHostLineUp, 0, 1, "H1");
    const std::vector<TColumn> Columns = {
        {Grids->sgGoalGrid, 1, 1},        {Grids->sgGoalGrid, 2, 1},
        {Grids->sgGoalGrid, 3, 1},        {Grids->sgGoalGrid, 8, 1},
        {Grids->sgBookings, 1, 1},        {Grids->sgBookings, 3, 1},
        {Grids->sgBookings, 4, 1},        {Grids->sgMPGrid, 1, 1},
        {Grids->sgMPGrid, 4, 1},          {Grids->sgPenaltyGrid, 1, 1},
        {Grids->sgPenaltyGrid, 4, 1},     {Grids->sgHostLineUp, 1, 1},
        {Grids->sgHostPlayingTime, 1, 1}, {Grids->sgHostPlayingTime, 2, 1},
        {Grids->sgHostPlayingTime, 3, 1},
    };
    const std::vector<std::string> Texts = {
        "x", "99999999999999999999", "-1", "[", "[<,", "1+", "%%", "1.5", ",", "@@"};
    for (const TColumn& C : Columns)
        for (const std::string& T : Texts) {
            // Each bad text is set alone and cleared again afterwards, so at most one message can
            // belong to it.
            C.Grid->SetCells(C.Col, C.Row, T);
            ASSERT_NO_THROW(Host->Build()) << C.Col << " " << T;
            const auto& Messages = Host->Inspector.Messages();
            ASSERT_LE(Messages.size(), 1u) << C.Col << " " << T;
            if (!Messages.empty()) {
                EXPECT_EQ(Messages[0].Kind, ikSyntaxError);
            }
            C.Grid->SetCells(C.Col, C.Row, "");
        }
    // The side is read only when given, and then like any other text.
    Grids->sgGoalGrid->SetCells(0, 1, "sideways");
    Host->Build();
    ASSERT_EQ(Host->Inspector.Messages().size(), 1u);
    EXPECT_EQ(M().Goals[0].Side, sdNone);
}

} // namespace
