/*
 * Tests matches: creation with the stage's defaults, states, and whether a match counts as played.
 * It covers the derived line-up data that UpdateDerivedData computes: earlier entries, times on
 * the pitch and in goal, minutes played, and plus and minus. It also covers the sides of goals and
 * other events, the second-yellow rule, score texts and captions, and resolving raw ids. For the
 * match list it covers sorted order, the last line-up lookup, and deletion with its hooks.
 * TFixture supplies players, teams and one stage, and the helpers Entry, Card and Goal build
 * events from the texts the parsers read. TActiveTexts writes a translation file into a temporary
 * folder and opens settings over that folder for as long as it lives.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "model/EventKinds.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/TextManager.h"
#include "model/UiServices.h"

namespace {

// Settings over a translation whose own-goal term has no short form.
class TActiveTexts {
public:
    // Members are initialized in declaration order (Folder, Lng, S), so the file is written before
    // S is constructed over the folder.
    TActiveTexts()
        : Lng(Folder.Write("default.lng", "[Texts]\r\n"
                                          "capOnPenalties=on penalties|pen.\r\n"
                                          "capAnnuled=annulled|ann.\r\n"
                                          "trmFromPenalty=from penalty|p\r\n"
                                          "trmOwnGoal=own goal\r\n")),
          S(Folder.File("")) {}
    TTempFolder Folder;
    std::string Lng;
    TSettings S;
};

// A tournament's worth of reference data: teams, players and one stage.
struct TFixture {
    TFixture()
        : Players(nullptr), Teams(nullptr), Stages(nullptr),
          Matches(nullptr, TListOwnership::Owns) {
        // The stage must exist before NewMatch, because CreateForStage throws on a null stage.
        Stage = Stages.CreateStage(1);
        Stage->SetShortName("Group A");
        Host = Team("Host");
        Guest = Team("Guest");
    }

    TTeam* Team(const std::string& Name) { return static_cast<TTeam*>(Teams.AddNew(Name)); }
    TPlayer* Player(const std::string& Name) {
        return static_cast<TPlayer*>(Players.AddNew(Name));
    }

    // A match in the stage with its own game structure and playing time, in the list.
    TMatch& NewMatch(const std::string& Structure = "45:45", std::uint8_t PlayingTime = 90) {
        TKVTOwner<TMatch> M = TMatch::CreateForStage(&Matches, Stage);
        M->HostTeam = Host;
        M->GuestTeam = Guest;
        M->OwnGameStructure = GameStructureFromText(Structure);
        M->PlayingTime = PlayingTime;
        // The raw pointer is taken before the owner moves into the list. The list then keeps the
        // match alive while the fixture lives.
        TMatch* Raw = M.get();
        Matches.AddSorted(std::move(M));
        return *Raw;
    }

    TPlayerList Players;
    TTeamList Teams;
    TStageList Stages;
    TMatchList Matches;
    TStage* Stage;
    TTeam* Host;
    TTeam* Guest;
};

// psfStateGiven marks the state as entered. Passing 0 leaves the state not given, which the Wing
// entry in the line-up test shows is read as a starter.
TPlayerStat Entry(TPlayer* P, const std::string& State, std::uint8_t Flags = psfStateGiven) {
    TPlayerStat E;
    E.Player = P;
    E.Flags = Flags;
    E.Entry = ParseLineUpEntry(State, poAllowAll);
    return E;
}

TBooking Card(TPlayer* P, const std::string& Minute, std::uint8_t CardKind) {
    TBooking B;
    B.Person = P;
    B.Minute = ParseMinuteOrUnknown(Minute, poAllowAll);
    B.Card = CardKind;
    return B;
}

TGoal Goal(TPlayer* Scorer, const std::string& Score, std::uint8_t Kind = gkPlain) {
    TGoal G;
    G.Persons[0] = Scorer;
    G.Kind = Kind;
    // Splits the text at the colon and parses each side as a goal count.
    const auto Colon = Score.find(':');
    G.Score =
        MakeScore(ParseGoals(Score.substr(0, Colon), 1), ParseGoals(Score.substr(Colon + 1), 1));
    return G;
}

} // namespace

TEST(Match, NewMatchHasTheDefaultsOfItsStage) {
    TFixture F;
    TKVTOwner<TMatch> M = TMatch::CreateForStage(&F.Matches, F.Stage);
    EXPECT_EQ(M->GetStage(), F.Stage);
    EXPECT_EQ(M->GetState(), msPlayed);
    // PlayingTime starts at the total length of the stage's game structure.
    EXPECT_EQ(M->PlayingTime, M->GetGameStructure().GetTotalLength());
    EXPECT_TRUE(IsUnknownDate(M->Date));
    EXPECT_TRUE(IsUnknownTime(M->Time));
    EXPECT_EQ(M->Attendance, -1);
    EXPECT_EQ(M->Capacity, -1);
    EXPECT_TRUE(IsScoreFullyUnknown(M->PenShootout.Score));
    // Every team and referee reference of a new match is a null item, recognised by id -1.
    for (const TItem* Ref : std::initializer_list<const TItem*>{
             M->GetHostTeam(), M->GetGuestTeam(), M->MainReferee, M->AssistantReferee1,
             M->AssistantReferee2, M->GetTeam(0), M->GetTeam(3)})
        EXPECT_EQ(Ref->Id(), -1);
    TGoal G;
    for (const TPlayer* P : G.Persons)
        EXPECT_EQ(P->Id(), -1) << "unused goal slots hold the null player";
    // A match cannot be created without a stage.
    EXPECT_THROW(TMatch::CreateForStage(&F.Matches, nullptr), EKVTInternalError);
}

TEST(Match, PlayedAndStateAccepted) {
    TFixture F;
    TMatch& M = F.NewMatch();
    struct Case {
        std::uint8_t State;
        std::uint8_t PlayingTime;
        bool Played;
        int AcceptedBy; // index of the mask entry that accepts the state
    } Cases[] = {{msPlayed, 90, true, 0},     {msPlayedOther, 90, true, 0},
                 {msAnnulled, 90, true, 1},   {msTechnical, 0, false, 2},
                 {msScheduled, 90, false, 3}, {msPlayed, UnknownPlayingTime, true, 0}};
    for (const Case& C : Cases) {
        M.State = C.State;
        M.PlayingTime = C.PlayingTime;
        EXPECT_EQ(M.WasPlayed(), C.Played) << int(C.State);
        for (int I = 0; I < 4; ++I) {
            std::array<bool, 4> Mask{};
            Mask[I] = true;
            EXPECT_EQ(M.IsStateAccepted(Mask), I == C.AcceptedBy) << int(C.State) << " " << I;
        }
    }
}

// A substitution chain in a match with extra time: the goalkeeper replaced in extra time,
// a player who comes back on, a substitute sent off, a red card on the bench after being
// substituted, a player who did not play and minutes given by hand.
TEST(Match, LineUpTimesFollowSubstitutionsRedCardsAndExtraTime) {
    TFixture F;
    TPlayer* Keeper = F.Player("Keeper");
    TPlayer* Keeper2 = F.Player("Keeper2");
    TPlayer* Back = F.Player("Back");
    TPlayer* Mid = F.Player("Mid");
    TPlayer* Wing = F.Player("Wing");
    TPlayer* Sub = F.Player("Sub");
    TPlayer* Striker = F.Player("Striker");
    TPlayer* Bench = F.Player("Bench");
    TPlayer* Manual = F.Player("Manual");
    TPlayer* Whole = F.Player("Whole");
    TMatch& M = F.NewMatch("45:45+15+15", 120);
    // Within a chain, each entry with a minute takes over from the one before it. Keeper2 replaces
    // Keeper at 100, Mid replaces Back at 60, and Back's second entry brings him back at 80.
    M.HostLineUp.Entries = {
        Entry(Keeper, "@"),
        Entry(Keeper2, "100"), // goalkeeper's chain
        Entry(Back, "@"),
        Entry(Mid, "60"),
        Entry(Back, "80"),
        Entry(Wing, "@", 0),
        Entry(Sub, "46"), // Wing's state was not given
        Entry(Striker, "@"),
        Entry(Bench, "*"),
        Entry(Manual, "@", psfStateGiven | psfMinutesPlayedGiven),
        Entry(Whole, "@"),
    };
    // Wing's state is replaced by the ? state. With no state flag set, it is read as a starter.
    M.HostLineUp.Entries[5].Entry = ParseLineUpEntry("?", poAllowAll);
    M.HostLineUp.Entries[9].MinutesPlayed = 33;
    // Sub's red card at 110 ends his stay, and Striker's at 70 ends his. Mid's at 85 comes after
    // he went off at 79, so it changes nothing. A yellow card does not end a stay.
    M.Bookings = {Card(Sub, "110", cdRedCard), Card(Striker, "70", cdRedCard),
                  Card(Mid, "85", cdRedCard), Card(Back, "30", cdYellowCard)};

    struct Expect {
        int Index;
        int Earlier;
        const char* Pitch;
        const char* Goal;
        int Minutes;        // playing time 120
        int MinutesUnknown; // playing time unknown
    } Cases[] = {
        {0, -1, "[<,99]", "[<,99]", 99, 99},
        {1, -1, "[100,>]", "[100,>]", 21, 255},
        {2, -1, "[<,59] [80,>]", "*", 100, 255},
        {3, -1, "[60,79]", "*", 20, 20},
        {4, 2, "*", "*", 0, 0},
        {5, -1, "[<,45=]", "*", 45, 45},
        {6, -1, "[46,110]", "*", 65, 65},
        {7, -1, "[<,70]", "*", 70, 70},
        {8, -1, "*", "*", 0, 0},
        {9, -1, "[<,>]", "*", 33, 33},
        {10, -1, "[<,>]", "*", 120, 255},
    };
    for (std::uint8_t PlayingTime : {std::uint8_t{120}, UnknownPlayingTime}) {
        M.PlayingTime = PlayingTime;
        M.UpdateDerivedData();
        const TPlayerStats& E = M.HostLineUp.Entries;
        for (const Expect& C : Cases) {
            SCOPED_TRACE(std::to_string(C.Index) + " at " + std::to_string(PlayingTime));
            EXPECT_EQ(E[C.Index].EarlierEntry, C.Earlier);
            EXPECT_EQ(IntervalListToText(E[C.Index].TimeOnPitch), C.Pitch);
            EXPECT_EQ(IntervalListToText(E[C.Index].TimeInGoal), C.Goal);
            EXPECT_EQ(E[C.Index].MinutesPlayed, PlayingTime == 120 ? C.Minutes : C.MinutesUnknown);
        }
    }
    const TPlayerStats& E = M.HostLineUp.Entries;
    EXPECT_EQ(E[5].Entry.State, lsStarter) << "an entry without a given state is a starter";
    EXPECT_TRUE(E[2].Appeared());
    EXPECT_FALSE(E[4].Appeared()) << "only a player's first entry carries the appeared flag";
    EXPECT_FALSE(E[8].IsAppearance()) << "did not play";
    EXPECT_TRUE(E[3].IsAppearance());
}

// A player's later entries point at his first, in short line-ups and in long ones alike; entries
// without a named player never do.
TEST(Match, RepeatedEntriesPointAtThePlayersFirstEntry) {
    // Both a short and a long line-up are built, each padded with the repeated entries below.
    for (int Size : {4, 40}) {
        SCOPED_TRACE(Size);
        TFixture F;
        TMatch& M = F.NewMatch();
        std::vector<int> Expected;
        for (int I = 0; I < Size; ++I) {
            std::string Name = "P";
            Name += std::to_string(I);
            M.HostLineUp.Entries.push_back(Entry(F.Player(Name), "@"));
            Expected.push_back(-1);
        }
        TPlayer* Back = M.HostLineUp.Entries[1].Player;
        // Back is entry 1, so the repeated Back entries point to 1. The null-player entries stay
        // at -1 even though they repeat each other.
        for (TPlayer* P : {Back, TPlayer::Null(), Back, TPlayer::Null()})
            M.HostLineUp.Entries.push_back(Entry(P, "80"));
        Expected.insert(Expected.end(), {1, -1, 1, -1});
        M.UpdateDerivedData();
        std::vector<int> Earlier;
        for (const TPlayerStat& E : M.HostLineUp.Entries)
            Earlier.push_back(E.EarlierEntry);
        EXPECT_EQ(Earlier, Expected);
    }
}

TEST(Match, LineUpTimesKeepWhatWasGivenByHand) {
    TFixture F;
    TPlayer* A = F.Player("A");
    TMatch& M = F.NewMatch();
    // The first entry's given intervals are kept, so neither the red card at 10 nor the return at
    // 70 changes them. Its minutes follow the given [<,30].
    M.HostLineUp.Entries = {
        Entry(A, "@", psfStateGiven | psfTimeOnPitchGiven | psfTimeInGoalGiven),
        Entry(A, "70", psfStateGiven | psfTimeOnPitchGiven)};
    M.HostLineUp.Entries[0].TimeOnPitch = ParseIntervalList("[<,30]", poAllowAll);
    M.HostLineUp.Entries[0].TimeInGoal = ParseIntervalList("[<,20]", poAllowAll);
    M.Bookings = {Card(A, "10", cdRedCard)};
    M.UpdateDerivedData();
    const TPlayerStat& First = M.HostLineUp.Entries[0];
    EXPECT_EQ(IntervalListToText(First.TimeOnPitch), "[<,30]");
    EXPECT_EQ(IntervalListToText(First.TimeInGoal), "[<,20]");
    EXPECT_EQ(First.MinutesPlayed, 30);
    EXPECT_EQ(M.HostLineUp.Entries[1].Flags, psfStateGiven)
        << "a repeated entry keeps only its state flag";
}

// Plus and minus are derived with the times: each entry counts the goals of its side and of
// the other while it was on the pitch, its manual values deciding over its time.
TEST(Match, PlusMinusOfEveryEntryIsDerivedAndFollowsAnEdit) {
    TFixture F;
    TPlayer* Whole = F.Player("Whole");
    TPlayer* Off = F.Player("Off");
    TPlayer* On = F.Player("On");
    TPlayer* Manual = F.Player("Manual");
    TPlayer* Guest = F.Player("Guest");
    TMatch& M = F.NewMatch();
    M.HostLineUp.Entries = {Entry(Whole, "@"), Entry(Off, "@"), Entry(On, "60"),
                            Entry(Manual, "@", psfStateGiven | psfPlusMinusGiven)};
    M.HostLineUp.Entries[3].PlusMinus = {{0, 0}};
    M.GuestLineUp.Entries = {Entry(Guest, "@")};
    auto AddGoal = [&M](TPlayer* Scorer, const char* Score, const char* Minute) {
        M.Goals.push_back(Goal(Scorer, Score));
        M.Goals.back().Minute = ParseMinuteOrUnknown(Minute, poAllowAll);
    };
    AddGoal(Off, "1:0", "10");
    AddGoal(Guest, "1:1", "70");
    AddGoal(Whole, "2:1", "?"); // only who played throughout saw it
    AddGoal(On, "3:1", "80");

    struct Expect {
        TSide Side;
        int Index;
        TPlusMinusCount Count;        // all four goals
        TPlusMinusCount AfterRemoval; // the second goal taken out
    } Cases[] = {
        {sdHost, 0, {3, 1}, {3, 0}}, {sdHost, 1, {1, 0}, {1, 0}},  {sdHost, 2, {1, 1}, {1, 0}},
        {sdHost, 3, {2, 1}, {2, 0}}, {sdGuest, 0, {1, 3}, {0, 3}},
    };
    M.UpdateDerivedData();
    for (const Expect& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Side) + "/" + std::to_string(C.Index));
        const TPlayerStat& E = M.GetLineUp(C.Side).Entries[C.Index];
        EXPECT_EQ(E.PlusMinusCount(), C.Count);
        // The derive's shortcuts answer as the test of each goal does.
        EXPECT_EQ(PlusMinusOnPitch(E, C.Side, M.Goals), C.Count);
    }
    M.Goals.erase(M.Goals.begin() + 1);
    // After the guest goal is erased, the later running scores become 2:0 and 3:0 so that they
    // match the remaining goals.
    M.Goals[1].Score = MakeScore(2, 0);
    M.Goals[2].Score = MakeScore(3, 0);
    M.UpdateDerivedData();
    for (const Expect& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Side) + "/" + std::to_string(C.Index) + " after the edit");
        EXPECT_EQ(M.GetLineUp(C.Side).Entries[C.Index].PlusMinusCount(), C.AfterRemoval);
    }
    // With every minute known the shortcuts compare plain numbers; the test of each goal must
    // still agree, at a stay's ends too.
    for (const char* Minute : {"60", "59", "45+2", "1"}) {
        // Goals[1] is now the unknown-minute goal. Moving it to 60, 59, 45+2 and 1 puts it on
        // either side of On's entry at 60 and Off's exit at 59.
        M.Goals[1].Minute = ParseMinuteOrUnknown(Minute, poAllowAll);
        M.UpdateDerivedData();
        for (const Expect& C : Cases) {
            SCOPED_TRACE(std::to_string(C.Side) + "/" + std::to_string(C.Index) + " at " + Minute);
            const TPlayerStat& E = M.GetLineUp(C.Side).Entries[C.Index];
            EXPECT_EQ(E.PlusMinusCount(), PlusMinusOnPitch(E, C.Side, M.Goals));
        }
    }
}

// A line-up without red cards, repeated players or times given by hand takes a shorter way to
// its times, and leaves it half way when it meets one of them at a late entry; a red card of
// someone outside the line-up sends it the general way from the start, which must agree.
TEST(Match, LineUpTimesAgreeWithAndWithoutARedCardElsewhere) {
    enum TLastEntry { NothingMore, RepeatedPlayer, MinutesGiven };
    struct Case {
        const char* Structure;
        std::uint8_t PlayingTime;
        std::vector<const char*> States; // "" leaves the state not given
        TLastEntry Last;
    } Cases[] = {
        {"45:45", 90, {"@", "46", "@", "60", "70", "*", "@", ""}, NothingMore},
        {"45:45+15+15", 120, {"@", "91", "@", "45+2", "@", "?", "@", "$"}, NothingMore},
        {"45:45+%", 255, {"@", "%2", "46", "@", "%1", "*", "@"}, NothingMore},
        {"90", 90, {"30", "@", "@", "1", "@", "90"}, NothingMore},
        {"45:45", 90, {"@", "@", "@", "60", "@"}, RepeatedPlayer},
        {"45:45", 90, {"@", "46", "@", "60", ""}, MinutesGiven},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Structure) + " ending " + std::to_string(C.Last));
        TFixture F;
        TMatch& M = F.NewMatch(C.Structure, C.PlayingTime);
        TPlayerStats& E = M.HostLineUp.Entries;
        for (std::size_t I = 0; I < C.States.size(); ++I) {
            std::string Name = "P";
            Name += std::to_string(I);
            TPlayer* P = F.Player(Name);
            const std::string State = C.States[I];
            E.push_back(State.empty() ? Entry(P, "@", 0) : Entry(P, State));
        }
        // Entry 2 is made uncertain in every row, so an uncertain starter is covered too.
        E[2].Entry.State = lsUncertain;
        if (C.Last == RepeatedPlayer)
            E.push_back(Entry(E[1].Player, "80"));
        if (C.Last == MinutesGiven) {
            E.push_back(Entry(F.Player("Given"), "80", psfStateGiven | psfMinutesPlayedGiven));
            E.back().MinutesPlayed = 7;
        }
        M.UpdateDerivedData();
        const TPlayerStats Short = E;
        // Elsewhere plays in neither line-up, so the card can change no time; only the way the
        // times are reached differs.
        M.Bookings = {Card(F.Player("Elsewhere"), "10", cdRedCard)};
        M.UpdateDerivedData();
        for (std::size_t I = 0; I < Short.size(); ++I) {
            SCOPED_TRACE(I);
            EXPECT_EQ(IntervalListToText(Short[I].TimeOnPitch),
                      IntervalListToText(E[I].TimeOnPitch));
            // Both the text and the intervals themselves are compared, so a difference that the
            // text form hides still fails.
            EXPECT_EQ(Short[I].TimeOnPitch, E[I].TimeOnPitch);
            EXPECT_EQ(Short[I].TimeInGoal, E[I].TimeInGoal);
            EXPECT_EQ(Short[I].MinutesPlayed, E[I].MinutesPlayed);
            EXPECT_EQ(Short[I].Entry, E[I].Entry);
            EXPECT_EQ(Short[I].EarlierEntry, E[I].EarlierEntry);
        }
    }
}

TEST(Match, RedCardWithUnknownMinuteLeavesOnlyTheTimeToTheEndUnknown) {
    TFixture F;
    TPlayer* A = F.Player("A");
    TPlayer* B = F.Player("B");
    TMatch& M = F.NewMatch();
    // B replaces A at 60 and A comes back at 75. The red card with minute ? ends A's second stay
    // at an unknown minute, so A's minutes are unknown. B's stay from 60 to 74 is 15 minutes.
    M.HostLineUp.Entries = {Entry(A, "@"), Entry(B, "60"), Entry(A, "75")};
    M.Bookings = {Card(A, "?", cdRedCard)};
    M.UpdateDerivedData();
    EXPECT_EQ(IntervalListToText(M.HostLineUp.Entries[0].TimeOnPitch), "[<,59] [75,?]");
    EXPECT_EQ(M.HostLineUp.Entries[0].MinutesPlayed, UnknownMinutesPlayed);
    EXPECT_EQ(M.HostLineUp.Entries[1].MinutesPlayed, 15);
}

// Sides come from the running score first; only when it decides nothing from the line-ups,
// an own goal counting for the other side.
TEST(Match, GoalSidesFromScoreThenLineUps) {
    TFixture F;
    TPlayer* H = F.Player("H");
    TPlayer* G = F.Player("G");
    TPlayer* Nobody = F.Player("Nobody");
    TMatch& M = F.NewMatch();
    M.HostLineUp.Entries = {Entry(H, "@")};
    M.GuestLineUp.Entries = {Entry(G, "@")};
    M.Goals = {
        Goal(H, "0:1"),            // the score says guest although H is a host player
        Goal(H, "?:?", gkOwnGoal), // only the line-up decides: host player, own goal
        Goal(G, "?:?"),            // the score decides nothing: G is a guest player
        Goal(Nobody, "?:?"),       // neither
        Goal(G, "1:2"),            // from ?:? no step can be read
        Goal(H, "2:2"),
    };
    // Goal 3 has its side fixed to host. Neither the score nor the line-ups decide anything here,
    // so the fixed side stands.
    M.Goals[3].Flags = efSideFixed;
    M.Goals[3].Side = sdHost;
    // A booking takes the side of its person's line-up, and sdNone for a player in neither
    // line-up.
    M.Bookings = {Card(G, "5", cdYellowCard), Card(Nobody, "6", cdYellowCard)};
    TMissedPenalty P;
    P.Taker = H;
    M.MissedPenalties = {P};
    M.Shootout = true;
    TPenalty K1, K2;
    K1.Kicker = G;
    K1.Score = MakeScore(1, 0); // the shoot-out score wins over the line-up
    K2.Kicker = G;
    K2.Score = MakeScore(1, 1);
    // K2's 1:1 after 1:0 is a guest step, which matches G's line-up.
    M.PenShootout.Kicks = {K1, K2};
    M.UpdateDerivedData();

    const TSide Expected[] = {sdGuest, sdGuest, sdGuest, sdHost, sdGuest, sdHost};
    for (std::size_t I = 0; I < M.Goals.size(); ++I)
        EXPECT_EQ(M.Goals[I].Side, Expected[I]) << I;
    EXPECT_EQ(M.Bookings[0].Side, sdGuest);
    EXPECT_EQ(M.Bookings[1].Side, sdNone);
    EXPECT_EQ(M.MissedPenalties[0].Side, sdHost);
    EXPECT_EQ(M.PenShootout.Kicks[0].Side, sdHost);
    EXPECT_EQ(M.PenShootout.Kicks[1].Side, sdGuest);
    EXPECT_EQ(M.GetSideOfPlayer(TPlayer::Null()), sdNone);
}

// An older file's one-sided line-up names only the players whose events it attributes.
TEST(Match, OneSidedLineUpFixesTheSidesItGaveAndIsEmptied) {
    TFixture F;
    TPlayer* X = F.Player("X");
    TPlayer* Y = F.Player("Y");
    TMatch& M = F.NewMatch();
    M.GuestLineUp.Entries = {Entry(X, "@")};
    // Columns and Values are filled so that the test can see they are cleared along with the
    // entries.
    M.GuestLineUp.Columns = {3};
    M.GuestLineUp.Values = {7};
    M.GuestLineUp.OneSided = 1;
    M.HostLineUp.Entries = {Entry(Y, "@")};
    M.Goals = {Goal(X, "1:0"), Goal(X, "?:?"), Goal(X, "?:?", gkOwnGoal),
               Goal(Y, "?:?", gkOwnGoal)};
    M.Bookings = {Card(X, "10", cdYellowCard), Card(Y, "20", cdYellowCard)};
    // The first derive fixes the sides the one-sided line-up gives and empties it. The second
    // derive below must keep those sides.
    M.UpdateDerivedData();

    EXPECT_TRUE(M.GuestLineUp.Entries.empty());
    EXPECT_TRUE(M.GuestLineUp.Columns.empty());
    EXPECT_TRUE(M.GuestLineUp.Values.empty());
    EXPECT_EQ(M.HostLineUp.Entries.size(), 1u);

    M.UpdateDerivedData(); // the sides survive without the line-up
    struct Case {
        std::uint8_t Flags;
        TSide Side;
    } Goals[] = {{0, sdHost},             // its side follows from the score
                 {efSideFixed, sdGuest},  // from the one-sided line-up
                 {efSideFixed, sdHost},   // an own goal of a one-sided line-up's player
                 {efSideFixed, sdGuest}}, // an own goal counting for the one-sided side
        Bookings[] = {{efSideFixed, sdGuest}, {0, sdHost}};
    for (std::size_t I = 0; I < M.Goals.size(); ++I) {
        EXPECT_EQ(M.Goals[I].Flags & efSideFixed, Goals[I].Flags) << "goal " << I;
        EXPECT_EQ(M.Goals[I].Side, Goals[I].Side) << "goal " << I;
    }
    for (std::size_t I = 0; I < M.Bookings.size(); ++I) {
        EXPECT_EQ(M.Bookings[I].Flags & efSideFixed, Bookings[I].Flags) << "booking " << I;
        EXPECT_EQ(M.Bookings[I].Side, Bookings[I].Side) << "booking " << I;
    }
}

TEST(Match, ASecondYellowCardOfAPlayerIsRecordedAsRed) {
    TFixture F;
    TPlayer* A = F.Player("A");
    TPlayer* B = F.Player("B");
    TPlayer* Nobody = TPlayer::Null();
    constexpr std::uint8_t Y = cdYellowCard;
    constexpr std::uint8_t R = cdRedCard;
    struct TCase {
        const char* Name;
        TBookings Bookings;
        std::vector<std::uint8_t> Cards; // after the rule
    };
    const std::vector<TCase> Cases = {
        {"one yellow each", {Card(A, "10", Y), Card(B, "20", Y)}, {Y, Y}},
        {"the later of two", {Card(A, "10", Y), Card(A, "70", Y)}, {Y, R}},
        {"listed before the earlier one", {Card(A, "70", Y), Card(A, "10", Y)}, {R, Y}},
        {"the same minute: the later in the list", {Card(A, "30", Y), Card(A, "30", Y)}, {Y, R}},
        {"a red card counts for nothing", {Card(A, "10", R), Card(A, "70", Y)}, {R, Y}},
        {"every yellow after the first",
         {Card(A, "10", Y), Card(A, "50", Y), Card(A, "80", Y)},
         {Y, R, R}},
        {"persons not known are not one player",
         {Card(Nobody, "10", Y), Card(Nobody, "70", Y)},
         {Y, Y}},
        {"no bookings", {}, {}},
    };
    for (const TCase& C : Cases) {
        TBookings Bookings = C.Bookings;
        // A player's yellow card becomes red when he already has a yellow at an earlier minute. At
        // equal minutes the later one in the list counts as the second. A red card does not count
        // as a first yellow, and null persons are never matched with each other.
        RecordSecondYellowsAsRed(Bookings);
        std::vector<std::uint8_t> Cards;
        for (const TBooking& Booking : Bookings)
            Cards.push_back(Booking.Card);
        EXPECT_EQ(Cards, C.Cards) << C.Name;
    }
}

TEST(Match, ScoreTextsAndCaptions) {
    // Texts comes first, so the settings with their translation exist for every caption below.
    TActiveTexts Texts;
    TFixture F;
    TPlayer* Scorer = F.Player("Ivanov");
    TPlayer* Other = F.Player("Petrov");
    TMatch& M = F.NewMatch();
    M.Score = MakeScore(2, 1);

    // A played match's caption is host - guest - score. From the guest's side the short caption
    // swaps both the teams and the score.
    EXPECT_EQ(M.GetCaption(), "Host - Guest - 2:1");
    EXPECT_EQ(M.GetCaptionShort(sdGuest), "Guest - Host - 1:2");
    // With true, the long caption puts a line break after the first team.
    EXPECT_EQ(M.GetCaptionLong(true, sdHost), "Host\r\n - Guest - 2:1");
    EXPECT_EQ(M.GetOpponentCaption(sdHost), "Guest - 2:1");
    EXPECT_EQ(M.GetScoreTextForMode(smOfficial, sdGuest), "1:2");

    M.Goals = {Goal(Scorer, "1:0", gkFromPenalty), Goal(Other, "1:1", gkOwnGoal),
               Goal(Scorer, "2:1")};
    // The settings' short terms: the internal name where the translation has no short form.
    EXPECT_EQ(M.GetCaption(), "Host - Guest - 2:1  (Ivanov (p), Petrov (OwnGoal), Ivanov)");
    M.Goals.clear();

    M.Score = MakeScore(1, 1);
    M.Shootout = true;
    M.PenShootout.Score = MakeScore(4, 3);
    // The apostrophe sits next to the shoot-out winner's goals. The host won 4:3, so it leads the
    // host's view and trails the guest's. Once the shoot-out score is unknown, no mark is written.
    EXPECT_EQ(M.GetPlainScoreText(sdHost), "'1:1");
    EXPECT_EQ(M.GetPlainScoreText(sdGuest), "1:1'");
    // The long text uses the translation's full term, and the short caption uses its short form.
    EXPECT_EQ(M.GetScoreTextLong(sdGuest), "1:1 (on penalties 3:4)");
    EXPECT_EQ(M.GetCaptionShort(sdHost), "Host - Guest - 1:1 (pen. 4:3)");
    M.PenShootout.Score = MakeScore(UnknownGoals, UnknownGoals);
    EXPECT_EQ(M.GetPlainScoreText(sdHost), "1:1");
    M.Shootout = false;

    M.State = msAnnulled;
    // An annulled match adds the state term: the full form in the long caption and the short form
    // in the short one.
    EXPECT_EQ(M.GetCaptionLong(false, sdHost), "Host - Guest - 1:1 (annulled)");
    EXPECT_EQ(M.GetCaptionShort(sdHost), "Host - Guest - 1:1 (ann.)");

    M.State = msScheduled;
    // A scheduled match shows no score, and its opponent caption is just the other team's name.
    EXPECT_EQ(M.GetCaption(), "Host - Guest");
    EXPECT_EQ(M.GetOpponentCaption(sdGuest), "Host");
}

TEST(Match, TechnicalResultTexts) {
    TFixture F;
    TMatch& M = F.NewMatch();
    M.State = msTechnical;
    M.Score = MakeScore(1, 2);
    M.HostResult = rsWon;
    M.GuestResult = rsLost;
    struct Case {
        TScore HostTech, GuestTech;
        TSide Side;
        const char* Text;
        const char* TechView;
    } Cases[] = {
        {MakeScore(3, 0), MakeScore(0, 3), sdHost, "+:- (3:0) [1:2]", "+:- (3:0) [1:2]"},
        {MakeScore(3, 0), MakeScore(0, 3), sdGuest, "-:+ (0:3) [2:1]", "-:+ (0:3) [2:1]"},
        {MakeScore(0, 0), MakeScore(0, 0), sdHost, "+:- [1:2]", "+:- [1:2]"},
        {MakeScore(3, 0), MakeScore(0, 0), sdGuest, "-:+ (0:0, 3:0) [2:1]", "-:+ [2:1]"},
    };
    for (const Case& C : Cases) {
        M.HostTechScore = C.HostTech;
        M.GuestTechScore = C.GuestTech;
        EXPECT_EQ(M.GetScoreTextShort(C.Side), C.Text);
        EXPECT_EQ(M.GetScoreTextTechnicalView(C.Side, false), C.TechView);
    }
    std::uint8_t Result = 0;
    // After the last case the guest's technical score is 0:0. GetScore returns it in official mode
    // together with the guest's stored result. Actual mode gives the played 1:2 as the guest sees
    // it, 2:1, and a won result.
    EXPECT_EQ(M.GetScore(smOfficial, sdGuest, Result), MakeScore(0, 0));
    EXPECT_EQ(Result, rsLost);
    EXPECT_EQ(M.GetScore(smActual, sdGuest, Result), MakeScore(2, 1));
    EXPECT_EQ(Result, rsWon);
    EXPECT_EQ(M.GetScoreTextForMode(smOfficial, sdHost), "+:-");
    M.State = msPlayed;
    // A match that is not technical has an empty technical score text.
    EXPECT_EQ(M.GetTechnicalScoreText(sdHost), "");
}

namespace {
// Resolves ids through the fixture's lists; any stage id other than 0 names no stage.
struct TFixtureResolver : TMatchRefResolver {
    explicit TFixtureResolver(TFixture& F) : F(F) {}
    // A linear search by id, so the fixture's players need no id hash.
    TPlayer* Player(std::int16_t Id) const override {
        for (int I = 0; I < F.Players.Count(); ++I)
            if (F.Players.Item(I)->Id() == Id)
                return static_cast<TPlayer*>(F.Players.Item(I));
        return TPlayer::Null();
    }
    // Every team id resolves to the host team.
    TTeam* Team(std::int16_t) const override { return F.Host; }
    TReferee* Referee(std::int16_t) const override { return TReferee::Null(); }
    TStage* Stage(std::int16_t Id) const override { return Id == 0 ? F.Stage : nullptr; }
    TLocation* Location(std::int32_t) const override { return TLocation::Null(); }
    TFixture& F;
};
} // namespace

TEST(Match, ResolvingLeavesUnusedGoalSlotsNullAndRefusesAMissingStage) {
    TFixture F;
    TPlayer* A = F.Player("A");
    TPlayer* B = F.Player("B");
    TMatch M(&F.Matches);
    M.RawStageId = 0;
    TGoal G;
    G.PersonCount = 2;
    G.RawPersonIds = {A->Id(), B->Id(), A->Id(), B->Id()}; // ids past the count are stale
    M.Goals = {G};
    // Only the first PersonCount ids are resolved; the slots past the count get the null player.
    M.ResolveReferences(TFixtureResolver(F));
    EXPECT_EQ(M.Goals[0].Persons[0], A);
    EXPECT_EQ(M.Goals[0].Persons[1], B);
    EXPECT_EQ(M.Goals[0].Persons[2]->Id(), -1);
    EXPECT_EQ(M.Goals[0].Persons[3]->Id(), -1);
    EXPECT_EQ(M.GetStage(), F.Stage);

    TMatch Lost(&F.Matches);
    Lost.RawStageId = 7;
    // Stage id 7 resolves to no stage, so ResolveReferences throws. The match is left without a
    // stage, so GetGameStructure throws too.
    EXPECT_THROW(Lost.ResolveReferences(TFixtureResolver(F)), EKVTInternalError);
    EXPECT_THROW(Lost.GetGameStructure(), EKVTInternalError);
}

TEST(MatchList, SortedOrderAndLastLineUp) {
    TFixture F;
    TTeam* Third = F.Team("Third");
    F.Teams.Reindex(); // list order by name: Guest, Host, Third
    struct TCase {
        int Day;
        int Hour; // -1: unknown time
        TTeam* Host;
        TTeam* Guest;
        const char* Tag;
    } MatchCases[] = {
        {3, -1, F.Host, F.Guest, "d"},  {2, 18, F.Host, Third, "c"}, {2, 18, F.Guest, F.Host, "a"},
        {2, 18, F.Guest, Third, "b"},   {1, 20, Third, F.Host, "x"}, {5, 12, F.Guest, F.Host, "e"},
        {2, -1, F.Host, F.Guest, "c2"},
    };
    for (const TCase& S : MatchCases) {
        TKVTOwner<TMatch> M = TMatch::CreateForStage(&F.Matches, F.Stage);
        M->Date = {2020, 5, static_cast<std::uint8_t>(S.Day)};
        if (S.Hour >= 0)
            M->Time = {static_cast<std::uint8_t>(S.Hour), 0};
        M->HostTeam = S.Host;
        M->GuestTeam = S.Guest;
        M->Comment = S.Tag;
        F.Matches.AddSorted(std::move(M));
    }
    std::string Order;
    for (int I = 0; I < F.Matches.Count(); ++I)
        Order += F.Matches.Match(I)->Comment + " ";
    EXPECT_EQ(Order, "x a b c c2 d e ");

    auto Tagged = [&](const std::string& Tag) {
        for (int I = 0; I < F.Matches.Count(); ++I)
            if (F.Matches.Match(I)->Comment == Tag)
                return F.Matches.Match(I);
        throw std::logic_error(Tag);
    };
    struct LineUpCase {
        TTeam* Team;
        int Day;
        const TLineUp* Expected;
    } Cases[] = {
        {F.Host, 2, &Tagged("c2")->HostLineUp},
        {F.Host, 1, &Tagged("x")->GuestLineUp},
        {F.Host, 4, &Tagged("d")->HostLineUp},
        {F.Guest, 30, &Tagged("e")->HostLineUp},
        {Third, 2, &Tagged("c")->GuestLineUp},
        {Third, 1, &Tagged("x")->HostLineUp},
        {F.Guest, 1, nullptr},
        {TTeam::Null(), 30, nullptr},
    };
    for (const LineUpCase& C : Cases)
        EXPECT_EQ(F.Matches.GetLastLineUp(C.Team, {2020, 5, static_cast<std::uint8_t>(C.Day)}),
                  C.Expected)
            << C.Team->ShortName() << " " << C.Day;
}

namespace {
// Logs each confirmation, refresh and error in order, and answers every confirmation with Answer.
struct TDeleteUi : TSilentUiServices {
    bool Answer = true;
    std::vector<std::string>* Log = nullptr;
    bool Confirm(const std::string& Text) override {
        Log->push_back("confirm " + Text);
        return Answer;
    }
    void RefreshViews() override { Log->push_back("refresh"); }
    void ShowError(const std::string& Text) override { Log->push_back("error " + Text); }
};
} // namespace

TEST(MatchList, DeleteRecalculatesAndRefreshesEvenWhenSavingFails) {
    TFixture F;
    TMatch& M = F.NewMatch();
    M.Score = MakeScore(2, 1);
    F.NewMatch();
    std::vector<std::string> Log;
    TDeleteUi Ui;
    Ui.Log = &Log;
    SetUiServices(&Ui);
    F.Matches.DeleteHooks.Detach = [&](TMatch& D) {
        Log.push_back("detach " + D.GetCaptionShort(sdHost));
    };
    // Save throws, so the test shows that recalculation and refresh still follow.
    F.Matches.DeleteHooks.Save = [&] {
        Log.push_back("save " + std::to_string(F.Matches.Count()));
        throw std::runtime_error("disk full");
    };
    F.Matches.DeleteHooks.Recalculate = [&] { Log.push_back("recalculate"); };

    // A refused confirmation deletes nothing and runs no hook.
    Ui.Answer = false;
    EXPECT_FALSE(F.Matches.DeleteWithConfirmation(F.Matches.IndexOf(&M)));
    EXPECT_EQ(F.Matches.Count(), 2);
    Ui.Answer = true;
    EXPECT_TRUE(F.Matches.DeleteWithConfirmation(F.Matches.IndexOf(&M)));
    SetUiServices(nullptr);

    EXPECT_EQ(F.Matches.Count(), 1);
    // The expected order is: confirm, detach the match, save with one match left, recalculate,
    // refresh, and only then show the save error. The confirmation text is the message name as it
    // stands, followed by the short caption in parentheses.
    const std::vector<std::string> Expected = {"confirm msgReallyDeleteItem (Host - Guest - 2:1)",
                                               "confirm msgReallyDeleteItem (Host - Guest - 2:1)",
                                               "detach Host - Guest - 2:1",
                                               "save 1",
                                               "recalculate",
                                               "refresh",
                                               "error disk full"};
    EXPECT_EQ(Log, Expected);
}
