/*
 * Tests the demo tournament generator and its command-line front end. Files are written through
 * the KVT format that the fixture installs globally, and compared as raw bytes. Written files must
 * reload and save back unchanged, and the reloaded demo must contain each kind of event the survey
 * counts. Match counts must follow teams, seasons and cup. Argument parsing must report bad input
 * as std::invalid_argument, a failed save must be reported with the message from the language
 * file, and every generated match must pass the match check.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

#include "fileformat/TournamentFile.h"
#include "model/EventKinds.h"
#include "model/Inspector.h"
#include "model/TempFolder.h"
#include "model/Tournament.h"
#include "tools/DemoTournament.h"

namespace {

class Demo : public ::testing::Test {
protected:
    // The format is global, so it is installed for each test and cleared afterwards; tests after
    // this one start without it.
    Demo() { SetTournamentFileFormat(&Format); }
    ~Demo() override { SetTournamentFileFormat(nullptr); }

    // Returns the written bytes, so tests compare whole files for exact equality.
    std::string Write(const TDemoOptions& O, const std::string& Name) {
        WriteDemoTournament(O, Folder.File(Name));
        return Folder.Read(Name);
    }

    TKVTTournamentFileFormat Format;
    TTempFolder Folder;
};

struct TSeen {
    int Matches = 0, Scheduled = 0, Shootouts = 0, ExtraTime = 0, OwnGoals = 0, Assisted = 0,
        Saved = 0, Reds = 0, Yellows = 0, Substitutes = 0, TeamStats = 0, Attendance = 0;
};

// Index of the first unequal byte, or the shorter length when one string starts the other. For
// example, "abc" against "abd" gives 2, and "ab" against "abc" gives 2.
std::size_t FirstDifference(const std::string& A, const std::string& B) {
    std::size_t I = 0;
    while (I < A.size() && I < B.size() && A[I] == B[I])
        ++I;
    return I;
}

// Each comparison adds 0 or 1. A playing time of 120 counts as extra time, a goal with more than
// one person counts as assisted, and substitutes are counted over both line-ups.
TSeen Survey(const TTournament& T) {
    TSeen S;
    for (int I = 0; I < T.Matches().Count(); ++I) {
        const TMatch& M = *T.Matches().Match(I);
        ++S.Matches;
        S.Scheduled += M.State == msScheduled;
        S.Shootouts += M.Shootout;
        S.ExtraTime += M.PlayingTime == 120;
        S.Attendance += M.Attendance > 0;
        S.TeamStats += !M.TeamStats.empty();
        for (const TGoal& G : M.Goals) {
            S.OwnGoals += G.Kind == gkOwnGoal;
            S.Assisted += G.PersonCount > 1;
        }
        for (const TMissedPenalty& P : M.MissedPenalties)
            S.Saved += P.Kind == mpSavedByGoalkeeper;
        for (const TBooking& B : M.Bookings)
            (B.Card == cdRedCard ? S.Reds : S.Yellows)++;
        for (const TLineUp* L : {&M.HostLineUp, &M.GuestLineUp})
            for (const TPlayerStat& E : L->Entries)
                S.Substitutes += E.Entry.State == lsSubstitute;
    }
    return S;
}

} // namespace

TEST_F(Demo, SavesLoadsAndSavesAgainByteIdentically) {
    TDemoOptions O;
    O.Seed = 7;
    const std::string First = Write(O, "a.kvt");
    auto T = TTournament::LoadFromFile(Folder.File("a.kvt"), nullptr);
    // The second save goes to b.kvt, so a.kvt keeps the first bytes for the comparison.
    T->SetFileName(Folder.File("b.kvt"));
    T->SaveNewest();
    EXPECT_TRUE(Folder.Read("b.kvt") == First)
        << "first difference at byte " << FirstDifference(Folder.Read("b.kvt"), First);

    // What the README promises the demo shows, as it comes back from the file.
    const TSeen S = Survey(*T);
    // The default options give 20 teams, so one double round robin is 20 × 19 = 380 matches, plus
    // a cup of 20 − 1 = 19.
    EXPECT_EQ(S.Matches, 380 + 19);
    EXPECT_EQ(S.Scheduled, 3 * 10 + 1); // the last three match days and the cup final
    EXPECT_GT(S.Shootouts, 0);
    EXPECT_GE(S.ExtraTime, S.Shootouts);
    EXPECT_GT(S.OwnGoals, 0);
    EXPECT_GT(S.Assisted, 0);
    EXPECT_GT(S.Saved, 0);
    EXPECT_GT(S.Reds, 0);
    EXPECT_GT(S.Yellows, S.Reds);
    EXPECT_GT(S.Substitutes, 0);
    // Team statistics and attendance are both expected on each match that was played, and on no
    // scheduled one.
    EXPECT_EQ(S.TeamStats, S.Matches - S.Scheduled);
    EXPECT_EQ(S.Attendance, S.Matches - S.Scheduled);
    EXPECT_EQ(T->Options().PlayerStats().Count(), 1);
    EXPECT_EQ(T->Teams().Count(), 20);
    int Corrections = 0;
    for (int I = 0; I < T->Stages().Count(); ++I)
        if (auto* R = dynamic_cast<TRoundRobinStage*>(T->Stages().Stage(I)))
            Corrections += R->Corrections.Count();
    EXPECT_EQ(Corrections, 1);
}

// The same options and seed must write the same bytes, and a different seed must not.
TEST_F(Demo, TheSeedDecidesTheBytes) {
    TDemoOptions O;
    O.Teams = 6;
    O.Seasons = 2;
    O.Seed = 3;
    const std::string A = Write(O, "a.kvt");
    EXPECT_TRUE(Write(O, "b.kvt") == A);
    O.Seed = 4;
    EXPECT_FALSE(Write(O, "c.kvt") == A);
}

TEST(DemoSize, MatchesFollowTeamsSeasonsAndCup) {
    struct TCase {
        int Teams, Seasons;
        bool Cup;
        int Matches;
    };
    // A double round robin is n(n-1) matches a season, a knockout cup n-1 (odd fields rest).
    for (const TCase& C : {TCase{4, 1, false, 12}, TCase{5, 2, true, 2 * (20 + 4)},
                           TCase{12, 3, true, 3 * (132 + 11)}}) {
        TTournament T;
        MakeDemoTournament(T, {C.Teams, C.Seasons, 1, C.Cup});
        EXPECT_EQ(T.Matches().Count(), C.Matches) << C.Teams << " teams, " << C.Seasons;
        int Seasons = 0;
        for (int I = 0; I < T.Stages().Count(); ++I)
            Seasons += T.Stages().Stage(I)->IsRoundRobin();
        EXPECT_EQ(Seasons, C.Seasons);
    }
}

TEST(DemoCommandLine, AFailedSaveIsReportedInTheProgramsOwnWords) {
    TTempFolder Home;
    // A language file with just this message, so the expected text below comes only from it: %s
    // takes the target and %2:s the system's error text.
    Home.Write("default.lng",
               "[Messages]\r\nmsgCannotWriteFile=Cannot write the file %s: %2:s\r\n");
    const char* Old = std::getenv("KVT_HOME");
    const std::string Kept = Old ? Old : "";
    // KVT_HOME points the program at the temporary home. The earlier value is kept so it can be
    // restored, or unset when there was none.
    setenv("KVT_HOME", Home.File("").c_str(), 1);
    // The folder does not exist, so the save fails and the program must return 1.
    const std::string Target = Home.File("missing/demo.kvt");
    std::ostringstream Out, Err;
    EXPECT_EQ(RunMakeDemo({"--teams", "4", "--out", Target}, Out, Err), 1);
    EXPECT_EQ(Err.str(),
              "kvt-make-demo: Cannot write the file " + Target + ": No such file or directory\n");
    if (Old)
        setenv("KVT_HOME", Kept.c_str(), 1);
    else
        unsetenv("KVT_HOME");
}

TEST(DemoArguments, ValuesAndErrors) {
    std::string File;
    const TDemoOptions O = ParseDemoArguments(
        {"--teams", "30", "--seasons", "4", "--seed", "9", "--no-cup", "--out", "x.kvt"}, File);
    EXPECT_EQ(O.Teams, 30);
    EXPECT_EQ(O.Seasons, 4);
    // The seed parses as unsigned, hence 9u.
    EXPECT_EQ(O.Seed, 9u);
    EXPECT_FALSE(O.Cup);
    EXPECT_EQ(File, "x.kvt");

    const std::vector<std::vector<std::string>> Bad = {
        {"--teams", "20"},                                    // no output file
        {"--out"},                                            // no value
        {"--teams", "3", "--out", "x"},                       // too few teams
        {"--teams", "2x", "--out", "x"},                      // not a number
        {"--seasons", "0", "--out", "x"},                     // no season
        {"--teams", "400", "--seasons", "200", "--out", "x"}, // more players than ids
        {"--size", "1", "--out", "x"},                        // unknown option
    };
    for (const auto& Args : Bad)
        EXPECT_THROW(ParseDemoArguments(Args, File), std::invalid_argument) << Args[0];
}

// Not even a warning: the demo is what a new user first opens in the match editor.
TEST(DemoValidation, EveryMatchPassesTheMatchCheck) {
    TTournament T;
    MakeDemoTournament(T, {20, 2, 11, true});
    std::string Findings;
    int Failed = 0;
    for (int I = 0; I < T.Matches().Count(); ++I) {
        TMatch& M = *T.Matches().Match(I);
        TRecordingInspector Check;
        M.Validate(Check);
        // Failed counts every match with findings, but only the first ten add their messages to
        // Findings.
        if (Check.GetMessageCount() == 0 || ++Failed > 10)
            continue;
        Findings += M.GetCaptionShort(sdHost) + " " + DateToText(M.Date) + ":\n";
        for (const TInspectorMessage& F : Check.Messages())
            Findings += "  " + std::to_string(F.Kind) + " " + F.Subject + ": " + F.Text + "\n";
    }
    EXPECT_EQ(Failed, 0) << Findings;
}
