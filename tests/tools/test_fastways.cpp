// The engine's fast ways against their general ways: the one-stay line-up times, the plus and
// minus with the goals prepared once, and the standings from the matches gathered by stage.
// Each fast way either refuses or gives exactly what the general way gives, over the demo with
// every awkward case of a table laid on its matches.

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/EventKinds.h"
#include "model/Match.h"
#include "model/Minutes.h"
#include "model/ParseOptions.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/Tables.h"
#include "model/Tournament.h"
#include "stats/Standings.h"
#include "tools/DemoTournament.h"

namespace {

// Turns the variations' minute texts, such as "45+2" for added time and "?", into minutes, with
// every parse option allowed.
TMinute Min(const std::string& Text) {
    return ParseMinuteOrUnknown(Text, poAllowAll);
}

// What a variation does to a match of the demo; the host line-up has at least two entries.
struct TVariation {
    // Shown by SCOPED_TRACE, so a failing comparison names the case laid on that match.
    const char* Name;
    // Edits the match in place; the fixture recomputes the derived data afterwards, so an edit
    // only has to set given fields.
    std::function<void(TMatch&)> Apply;
};

// No bounds check: callers rely on the fixture skipping matches with fewer than two host entries.
TPlayerStat& Host(TMatch& M, std::size_t I) {
    return M.HostLineUp.Entries[I];
}

// Copies the first host entry, so its other fields come along, then gives it the guest line-up's
// last player and a given entry at Minute. Inserting at position 1 puts it between the first entry
// and the rest of the host line-up.
void Substitute(TMatch& M, const std::string& Minute) {
    TPlayerStat E = Host(M, 0);
    E.Flags = psfStateGiven;
    E.Entry = ParseLineUpEntry(Minute, poAllowAll);
    E.Player = M.GuestLineUp.Entries.back().Player;
    M.HostLineUp.Entries.insert(M.HostLineUp.Entries.begin() + 1, E);
}

// Every goal gets the same minute and side, is marked side-fixed, and has the first host player as
// its first person, even for guest goals or goals of no side.
void AddGoals(TMatch& M, int Count, const std::string& Minute, TSide Side) {
    for (int I = 0; I < Count; ++I) {
        TGoal G;
        G.Minute = Min(Minute);
        G.Side = Side;
        G.Flags = efSideFixed;
        G.Persons[0] = Host(M, 0).Player;
        M.Goals.push_back(G);
    }
}

// Built once and shared by the fixture and ForEveryCase, which both pick variation I % N for match
// I. With the 16 variations here, match 17 gets index 1, the substitute in the second half.
const std::vector<TVariation>& Variations() {
    static const std::vector<TVariation> All = {
        {"as generated", [](TMatch&) {}},
        {"a substitute in the second half", [](TMatch& M) { Substitute(M, "60"); }},
        {"a substitute in added time", [](TMatch& M) { Substitute(M, "45+2"); }},
        {"a substitute at an unknown minute", [](TMatch& M) { Substitute(M, "?"); }},
        {"an uncertain entry",
         [](TMatch& M) {
             // The entry state "@" is parsed like a file's and marked as given, on the second host
             // entry, which the fixture guarantees exists.
             Host(M, 1).Flags = psfStateGiven;
             Host(M, 1).Entry = ParseLineUpEntry("@", poAllowAll);
         }},
        {"a player on the bench",
         [](TMatch& M) {
             // The same as above with the bench state "*".
             Host(M, 1).Flags = psfStateGiven;
             Host(M, 1).Entry = ParseLineUpEntry("*", poAllowAll);
         }},
        {"a state not given", [](TMatch& M) { Host(M, 1).Flags = 0; }},
        {"a player twice",
         [](TMatch& M) {
             // A copy of the first entry, flags included, entering at 70 and appended last, so one
             // player appears twice in a line-up.
             TPlayerStat E = Host(M, 0);
             E.Entry = ParseLineUpEntry("70", poAllowAll);
             M.HostLineUp.Entries.push_back(E);
         }},
        {"a red card",
         [](TMatch& M) {
             // Only card, minute and person are set; the booking's side keeps its default.
             TBooking B;
             B.Card = cdRedCard;
             B.Minute = Min("30");
             B.Person = Host(M, 1).Player;
             M.Bookings.push_back(B);
         }},
        {"a time on the pitch given in two stays",
         [](TMatch& M) {
             TPlayerStat& E = Host(M, 1);
             E.Flags |= psfTimeOnPitchGiven;
             // Given stays of 1 to 20 and 50 to 80, with the unknown mark cleared, override
             // whatever the entry state implies.
             E.TimeOnPitch.Unknown = 0;
             E.TimeOnPitch.Intervals = {TInterval{Min("1"), Min("20")},
                                        TInterval{Min("50"), Min("80")}};
         }},
        {"a reversed stay given",
         [](TMatch& M) {
             TPlayerStat& E = Host(M, 1);
             E.Flags |= psfTimeOnPitchGiven;
             E.TimeOnPitch.Unknown = 0;
             // From lies after To.
             E.TimeOnPitch.Intervals = {TInterval{Min("70"), Min("20")}};
         }},
        {"an unknown time on the pitch given",
         [](TMatch& M) {
             TPlayerStat& E = Host(M, 1);
             E.Flags |= psfTimeOnPitchGiven;
             // Marked unknown with no stays at all.
             E.TimeOnPitch.Unknown = 1;
             E.TimeOnPitch.Intervals.clear();
         }},
        {"minutes played given",
         [](TMatch& M) {
             // A given value of 33 minutes stands beside the entry's state.
             Host(M, 1).Flags |= psfMinutesPlayedGiven;
             Host(M, 1).MinutesPlayed = 33;
         }},
        {"plus and minus given",
         [](TMatch& M) {
             Host(M, 1).Flags |= psfPlusMinusGiven;
             // Three given pairs, which the derived plus and minus counts then report.
             Host(M, 1).PlusMinus = {{0, 1}, {0, 0}, {3, 1}};
         }},
        {"goals in added time, at unknown minutes and of no side",
         [](TMatch& M) {
             // Two host goals in added time, one guest goal at an unknown minute and one goal of
             // no side.
             AddGoals(M, 2, "45+1", sdHost);
             AddGoals(M, 1, "?", sdGuest);
             AddGoals(M, 1, "10", sdNone);
         }},
        {"more goals than the fast way has room for",
         [](TMatch& M) { AddGoals(M, 70, "30", sdGuest); }},
    };
    // The same vector on every call, so indices stay stable between the constructor and
    // ForEveryCase.
    return All;
}

// The derived parts of every entry.
std::string Derived(const TLineUp& L) {
    // Renders every derived field of every entry into one text. EXPECT_EQ then compares whole
    // line-ups and prints the first entry that differs.
    std::string Out;
    // A list prints "?" when unknown, then each stay as "From-To,", then a space. A known list of
    // two stays gives "A-B,C-D, " and an unknown empty list gives "? ".
    auto List = [&Out](const TIntervalList& I) {
        Out += I.Unknown ? "?" : "";
        for (const TInterval& S : I.Intervals)
            Out += std::to_string(S.From) + '-' + std::to_string(S.To) + ',';
        Out += ' ';
    };
    // One line per entry, in line-up order, so an entry moved by a fast way also shows as a
    // difference.
    for (const TPlayerStat& E : L.Entries) {
        List(E.TimeOnPitch);
        List(E.TimeInGoal);
        Out += std::to_string(E.EarlierEntry) + ' ' + std::to_string(E.Entry.State) + ' ' +
               std::to_string(E.Entry.Minute) + ' ' + std::to_string(E.Flags) + ' ' +
               std::to_string(E.MinutesPlayed) + ' ' + std::to_string(E.PlusMinusCount().For) +
               ' ' + std::to_string(E.PlusMinusCount().Against) + '\n';
    }
    return Out;
}

class FastWays : public ::testing::Test {
protected:
    // Each variation laid on its share of the demo's matches, derived then the usual way.
    FastWays() {
        // The demo is made from these fixed options; the tests below expect it to contain at least
        // two round-robin stages.
        MakeDemoTournament(T, {12, 2, 5, true});
        const std::size_t N = Variations().size();
        for (int I = 0; I < T.Matches().Count(); ++I) {
            TMatch& M = *T.Matches().Match(I);
            // Skipped because Host(M, 1) and Substitute's guest player need these entries.
            if (M.HostLineUp.Entries.size() < 2 || M.GuestLineUp.Entries.empty())
                continue;
            // Cycling through the variations spreads every case over the demo, several matches
            // each.
            Variations()[static_cast<std::size_t>(I) % N].Apply(M);
            // Recomputed after the edit, so both ways below start from derived data that matches
            // the varied fields.
            M.UpdateDerivedData();
        }
    }

    // Visits every match, skipped ones too. Their trace names a variation that was not applied,
    // because the index mapping is the constructor's.
    template <class F> void ForEveryCase(F Check) {
        const std::size_t N = Variations().size();
        for (int I = 0; I < T.Matches().Count(); ++I) {
            SCOPED_TRACE(Variations()[static_cast<std::size_t>(I) % N].Name);
            Check(*T.Matches().Match(I));
        }
    }

    // Filled and varied by the constructor before each test body runs.
    TTournament T;
};

} // namespace

// Both counters must end above zero. The variations must drive the fast way both to answer and to
// refuse, and every answer must equal the general way's.
TEST_F(FastWays, TheOneStayTimesAreTheGeneralTimes) {
    int Fast = 0;
    int Refused = 0;
    ForEveryCase([&](TMatch& M) {
        for (TLineUp* L : {&M.HostLineUp, &M.GuestLineUp}) {
            // Each way works on its own copy of the same entries, so neither sees the other's
            // results.
            TLineUp General = *L;
            M.ComputeLineUpTimes(General, M.GetGameStructure());
            TLineUp Quick = *L;
            // A refused copy may be half-written, so it is not compared.
            if (!M.ComputeOneStayTimes(Quick, M.GetGameStructure())) {
                ++Refused;
                continue;
            }
            ++Fast;
            EXPECT_EQ(Derived(Quick), Derived(General));
        }
    });
    EXPECT_GT(Fast, 0);
    EXPECT_GT(Refused, 0);
}

// Copies are used as above. The prepared plus and minus must match ComputePlusMinus for both
// sides, or refuse.
TEST_F(FastWays, ThePreparedPlusAndMinusAreTheGeneralOnes) {
    int Fast = 0;
    int Refused = 0;
    ForEveryCase([&](TMatch& M) {
        for (const TSide Side : {sdHost, sdGuest}) {
            // The side passed to both ways picks the line-up whose goals count as for or against.
            const TLineUp& L = Side == sdHost ? M.HostLineUp : M.GuestLineUp;
            TLineUp General = L;
            M.ComputePlusMinus(General, Side);
            TLineUp Quick = L;
            if (!M.ComputePreparedPlusMinus(Quick, Side)) {
                ++Refused;
                continue;
            }
            ++Fast;
            EXPECT_EQ(Derived(Quick), Derived(General));
        }
    });
    EXPECT_GT(Fast, 0);
    EXPECT_GT(Refused, 0);
}

// The standings computed with the gathered matches must equal those found by scanning, at an open
// date and at an early one.
TEST_F(FastWays, TheGatheredStandingsAreTheScannedOnes) {
    // Borrowed stages as files hold them: the one before, the stage itself, one that is no
    // stage, and a knockout stage.
    std::vector<TRoundRobinStage*> Groups;
    // Only round-robin stages have tables and borrowed stages.
    for (int I = 0; I < T.Stages().Count(); ++I)
        if (auto* R = dynamic_cast<TRoundRobinStage*>(T.Stages().Stage(I)))
            Groups.push_back(R);
    // The two groups given borrowed stages below must exist.
    ASSERT_GE(Groups.size(), 2u);
    // The second group borrows the first, itself, and the id 30000, which no stage in the demo
    // has.
    Groups[1]->BorrowedStages = {Groups[0]->Id(), Groups[1]->Id(), 30000};
    // Each match overwrites the list, so the first group ends up borrowing only the last valid
    // stage that is not round-robin.
    for (int I = 0; I < T.Stages().Count(); ++I)
        if (!dynamic_cast<TRoundRobinStage*>(T.Stages().Stage(I)) && T.Stages().Stage(I)->IsValid())
            Groups[0]->BorrowedStages = {T.Stages().Stage(I)->Id()};

    const TProcessorSource Source = ProcessorSourceOf(T);
    // Built once from all matches and shared by every gathered call.
    const TStageMatches Gathered(T.Matches());
    // Writes whether the table was computed or stored, the correction text, each team with its
    // points, and each counted match's caption. Any difference in order or content then fails the
    // comparison.
    auto Table = [&](TRoundRobinStage& Stage, const TPackedDate& Date, bool Gather) {
        std::string Corrections;
        // Both lists share their items and own none.
        TMatchList Counted(nullptr, TListOwnership::Shares);
        TTeamList Teams(nullptr, TListOwnership::Shares);
        const bool Computed = ComputeRoundRobinTable(Source, Stage, Date, Corrections, &Counted,
                                                     Teams, Gather ? &Gathered : nullptr);
        std::string Out = (Computed ? "computed\n" : "stored\n") + Corrections + '\n';
        for (int I = 0; I < Teams.Count(); ++I)
            Out += Teams.Team(I)->ShortName() + ' ' +
                   std::to_string(Teams.Team(I)->TablePoints().GetValue()) + '\n';
        for (int I = 0; I < Counted.Count(); ++I)
            Out += Counted.Match(I)->GetCaptionShort(sdHost) + '\n';
        return Out;
    };
    for (TRoundRobinStage* Stage : Groups)
        for (const bool Open : {true, false}) {
            SCOPED_TRACE(Stage->Id());
            // Before the first season nothing counts.
            const TPackedDate Date = Open ? OpenUpperDate : TPackedDate{2001, 1, 1};
            const std::string Scanned = Table(*Stage, Date, false);
            // At the open date some counted match caption holds " - ". At the early date no match
            // is counted, so none is written.
            EXPECT_EQ(Scanned.find(" - ") != std::string::npos, Open);
            // Gathering may only change how the matches are found, never the table text.
            EXPECT_EQ(Table(*Stage, Date, true), Scanned);
        }
}
