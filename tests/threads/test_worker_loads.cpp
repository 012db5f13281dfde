// The folder search: a worker thread loads one tournament file after another and computes its
// statistics while the main thread goes on with its own document under the same settings,
// country list and label texts. Here several workers and the main thread do that at once, and
// each must see exactly what one thread alone sees.

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fileformat/FileErrors.h"
#include "fileformat/SmallFiles.h"
#include "fileformat/TournamentFile.h"
#include "model/Locations.h"
#include "model/MatchFilter.h"
#include "model/Settings.h"
#include "model/StatInfo.h"
#include "model/TempFolder.h"
#include "model/TextManager.h"
#include "model/Tournament.h"
#include "model/UserStats.h"
#include "stats/Processor.h"
#include "stats/RowProcessors.h"
#include "stats/TableProcessors.h"
#include "tools/DemoTournament.h"
#include "tools/Inspect.h"

namespace {

// The location chooser of a document as one line: what it lists without its unused places.
std::string UsedPlaces(const TTournament& T) {
    std::string Out;
    for (const TListEntry& E :
         FillLocations(TLocation::Null(), &T.Stadiums(), &T.Cities(), T.Countries(), false, true,
                       nullptr, &T.CountryUsage())
             .Entries)
        Out += E.Text + ';';
    return Out;
}

std::string ResourceFile(const std::string& Name) {
    const std::filesystem::path Tests = std::filesystem::path(KVT_TEST_DATA_DIR).parent_path();
    return (Tests.parent_path() / "resources" / Name).string();
}

// Rows beyond the first few add time under the sanitizer but no new path.
constexpr int ShownRows = 25;

void AppendPlayerRanking(TTournament& T, const TProcessorSource& Source,
                         const TMatchFilter& Filter, const TStatInfo& Info, std::string& Out) {
    TPlayerList Ranked(&T, TListOwnership::Shares);
    ComputePlayerStatList(Source, Info, Filter, Ranked);
    Out += "ranking\t" + T.Options().GetColumnCaption(Info) + '\n';
    for (int I = 0; I < std::min(Ranked.Count(), ShownRows); ++I)
        Out += Ranked.Player(I)->ShortName() + '\t' + Ranked.Player(I)->GetStatValue(Info) + '\n';
}

void AppendRowProcessors(TTournament& T, const TProcessorSource& Source,
                         const TMatchFilter& Filter, std::string& Out) {
    TKVTList Goals(TListOwnership::Owns);
    proGoal(Source, Goals, TGoalKindSelection{true, true, true, true, true, true}, Filter).Run();
    for (int I = 0; I < std::min(Goals.Count(), ShownRows); ++I) {
        const auto& G = dynamic_cast<const TOneGoal&>(*Goals.Items(I));
        Out += "goal\t" + G.GetMatchText() + '\t' + G.GetScorerText() + '\t' +
               G.GetAssistantsText() + '\n';
    }

    // The top scorer's matches, in the words of the label texts.
    TPlayerList Ranked(&T, TListOwnership::Shares);
    const TStatInfo ByGoals(siGoals, 0, dmTotal, 0, 0);
    ComputePlayerStatList(Source, ByGoals, Filter, Ranked);
    if (Ranked.Count() > 0) {
        TKVTList Rows(TListOwnership::Owns);
        proPByM(Source, *Ranked.Player(0), Rows, Filter).Run();
        for (int I = 0; I < Rows.Count(); ++I) {
            const auto& M = dynamic_cast<const TOneMatch&>(*Rows.Items(I));
            Out += "match\t" + M.GetMatchText(true) + '\t' + M.GetStatValue(ByGoals) + '\n';
        }
    }

    TTournamentSummary Summary;
    proSummary(Source, Summary, Filter).Run();
    Out += "summary\t" + std::to_string(Summary.Matches.GetGames().GetValue()) + '\t' +
           std::to_string(Summary.Goals.GetValue()) + '\t' +
           std::to_string(Summary.Events.Assists.GetValue()) + '\n';

    std::vector<std::uint32_t> Scores;
    proScoreSummary(Source, true, Scores, Filter).Run();
    for (std::uint32_t Row : Scores)
        Out += "score\t" + std::to_string(Row) + '\n';

    // Unbeaten runs of teams and scoring runs of players.
    TTeamList TeamStreaks(nullptr, TListOwnership::Owns);
    proTeamStreak(Source, TeamStreaks, {1 | 1 << 8, 0, 3}, Filter).Run();
    TPlayerList PlayerStreaks(nullptr, TListOwnership::Owns);
    proPlayerStreak(Source, PlayerStreaks, {1, 0, 2}, Filter).Run();
    Out += "streaks\t" + std::to_string(TeamStreaks.Count()) + '\t' +
           std::to_string(PlayerStreaks.Count()) + '\n';
}

// Everything the search computes of one file, as text; a failed load gives its translated
// message, marked with the kind of error.
std::string SearchOneFile(const std::string& FileName, const TCountryList& Countries) {
    std::unique_ptr<TTournament> T;
    try {
        T = TTournament::LoadFromFile(FileName, &Countries);
        T->Recalculate();
    } catch (const EKVTDamagedFile& E) {
        return "damaged\t" + E.Message();
    } catch (const EKVTUnknownFileVersion& E) {
        return "unknown version\t" + E.Message();
    } catch (const std::exception& E) {
        return std::string("unexpected\t") + E.what();
    }
    std::string Out = InspectTournament(*T) + "places\t" + UsedPlaces(*T) + '\n';
    const TProcessorSource Source = ProcessorSourceOf(*T);
    TMatchFilter Filter;
    GetDefaultMatchFilter(T->Stages(), Filter);
    AppendPlayerRanking(*T, Source, Filter, TStatInfo(siAssists, 0, dmMatchAverage, 2, 0), Out);
    AppendPlayerRanking(*T, Source, Filter, TStatInfo(siPlayerFormula, 0, dmTotal, 1, 0), Out);
    AppendRowProcessors(*T, Source, Filter, Out);
    return Out;
}

class Threads : public ::testing::Test {
protected:
    Threads() {
        std::filesystem::copy_file(ResourceFile("default.lng"), Home.File("default.lng"));
        Settings = std::make_unique<TSettings>(Home.File(""));
        auto Stat = std::make_unique<TMyStat>();
        Stat->ShortName = "GA";
        Stat->Formula = "Sum[Goals] + Sum[Assists]";
        Stat->Condition = "Minutes > 45";
        Settings->MyStats().Add(std::move(Stat));
        LoadCountryListFromFile(Countries, ResourceFile(CountryListFileName));

        Format = std::make_unique<TKVTTournamentFileFormat>(&Settings->Positions());

        TTournament Demo(&Countries);
        MakeDemoTournament(Demo, {10, 2, 7, true});
        // What the generator never makes: unknown scorers, booked players and guests, and a
        // country as the venue.
        for (int I = 0; I < Demo.Matches().Count(); I += 7) {
            TMatch& M = *Demo.Matches().Match(I);
            M.Venue = Countries.Location(I % Countries.Count());
            if (!M.Goals.empty())
                M.Goals.front().Persons[0] = TPlayer::Null();
            if (!M.Bookings.empty())
                M.Bookings.front().Person = TPlayer::Null();
            if (I % 2)
                M.GuestTeam = TTeam::Null();
        }
        Files.push_back(Home.File("demo.kvt"));
        Format->Write(Demo, Files.back());
        const std::string Bytes = Home.Read("demo.kvt");
        Files.push_back(Home.Write("cut.kvt", Bytes.substr(0, Bytes.size() / 2)));
        Files.push_back(Home.Write("old.kvt", "\x09KVT  v1.0" + Bytes.substr(10, 200)));
        SetTournamentFileFormat(Format.get());
    }
    ~Threads() override { SetTournamentFileFormat(nullptr); }

    TTempFolder Home;
    std::unique_ptr<TSettings> Settings;
    TCountryList Countries{nullptr};
    std::unique_ptr<TKVTTournamentFileFormat> Format;
    std::vector<std::string> Files;
};

TEST_F(Threads, WorkersLoadingAndComputingAtOnceSeeWhatOneThreadSees) {
    std::vector<std::string> Expected;
    for (const std::string& File : Files)
        Expected.push_back(SearchOneFile(File, Countries));
    // The references themselves: a full result, and errors in the label texts' words.
    ASSERT_NE(Expected[0].find("\nstandings\t"), std::string::npos) << Expected[0];
    ASSERT_NE(Expected[0].find("\nranking\tGA\n"), std::string::npos) << Expected[0];
    ASSERT_EQ(Expected[1].rfind("damaged\t", 0), 0u) << Expected[1];
    ASSERT_EQ(Expected[2].rfind("unknown version\t", 0), 0u) << Expected[2];
    for (const std::string& Error : {Expected[1], Expected[2]})
        EXPECT_EQ(Error.find("msg"), std::string::npos) << Error;

    constexpr int Workers = 3;
    constexpr int Rounds = 2;
    // Each thread's results, checked on the main thread once all have ended.
    std::vector<std::vector<std::string>> Seen(Workers + 1);
    auto Search = [this](std::vector<std::string>& Results) {
        for (int Round = 0; Round < Rounds; ++Round)
            for (const std::string& File : Files)
                Results.push_back(SearchOneFile(File, Countries));
    };
    // The main thread's own document, open all along.
    std::unique_ptr<TTournament> Open = TTournament::LoadFromFile(Files[0], &Countries);
    Open->Recalculate();
    const std::string OpenPlaces = UsedPlaces(*Open);
    ASSERT_NE(OpenPlaces.find(Countries.Location(0)->ShortName()), std::string::npos);

    // Each worker first hands a loaded tournament over to the main thread, which frees it while
    // the worker goes on with the pools that tournament's objects came from.
    std::mutex HandedLock;
    std::vector<std::unique_ptr<TTournament>> Handed;
    std::latch AllHanded(Workers);
    std::vector<std::thread> Threads;
    for (int W = 0; W < Workers; ++W)
        Threads.emplace_back([&, W] {
            std::unique_ptr<TTournament> Found = TTournament::LoadFromFile(Files[0], &Countries);
            Found->Recalculate();
            {
                std::lock_guard<std::mutex> Guard(HandedLock);
                Handed.push_back(std::move(Found));
            }
            AllHanded.count_down();
            Search(Seen[W]);
        });
    // Meanwhile the main thread reads and sets what the forms would.
    for (int I = 0; I < 20; ++I) {
        SetProgramMatchFilter(TMatchFilterDefaults());
        Settings->SetMergeRuleIndex(I % 5);
        EXPECT_FALSE(TranslateKey("capWins").empty());
    }
    AllHanded.wait();
    Handed.clear();
    Search(Seen[Workers]);
    for (std::thread& Thread : Threads)
        Thread.join();

    // The searches recalculated tournaments of their own: the open document's places stay.
    EXPECT_EQ(UsedPlaces(*Open), OpenPlaces);
    for (int W = 0; W <= Workers; ++W) {
        ASSERT_EQ(Seen[W].size(), Files.size() * Rounds) << W;
        for (std::size_t I = 0; I < Seen[W].size(); ++I)
            EXPECT_EQ(Seen[W][I], Expected[I % Files.size()]) << "thread " << W << ", " << I;
    }
}

} // namespace
