// The folder search's players summary runs on a thread of its own, its files loaded by workers,
// while the GUI thread goes on as a user does: it edits the open document and commits it (a
// save and a recalculation), edits the settings' formula list in place as its dialog does, and
// ranks the players by a formula. The summary must be what it is alone, and the ThreadSanitizer
// pass sees every access the two sides make.

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

#include "fileformat/TournamentFile.h"
#include "model/MatchFilter.h"
#include "model/Settings.h"
#include "model/StatInfo.h"
#include "model/TempFolder.h"
#include "model/Tournament.h"
#include "model/TournamentLoader.h"
#include "model/UserStats.h"
#include "stats/FolderSearch.h"
#include "stats/TableProcessors.h"
#include "threads/SummaryDump.h"
#include "tools/DemoTournament.h"

namespace {

const TStatInfo Goals(siGoals, 0, dmTotal, 0, 0);
const TStatInfo Formula(siPlayerFormula, 0, dmTotal, 1, 0);

std::unique_ptr<TMyStat> FormulaStat(const std::string& Text) {
    auto Stat = std::make_unique<TMyStat>();
    // Assigned, not set from a literal: GCC's -O3 misreads that copy as overlapping.
    Stat->ShortName.assign(1, 'F');
    Stat->Formula = Text;
    return Stat;
}

class SearchWhileEditing : public ::testing::Test {
protected:
    SearchWhileEditing() {
        SetTournamentFileFormat(&Format);
        std::filesystem::copy_file(std::string(KVT_RESOURCES_DIR) + "/default.lng",
                                   Home.File("default.lng"));
        Settings = std::make_unique<TSettings>(Home.File(""));
        Settings->MyStats().Add(FormulaStat("Sum[Goals]"));
        std::filesystem::create_directory(Home.File("tree"));
        for (std::uint32_t Seed = 1; Seed <= 4; ++Seed)
            WriteDemoTournament({8, 1, Seed, Seed % 2 == 0},
                                Home.File("tree/" + std::to_string(Seed) + ".kvt"));
        WriteDemoTournament({8, 1, 9, true}, Home.File("open.kvt"));
    }
    ~SearchWhileEditing() override { SetTournamentFileFormat(nullptr); }

    std::string Summary(unsigned Workers) const {
        TPlayersSummary S({}, 4, Goals);
        EXPECT_TRUE(RunFolderSearch(Home.File("tree"), S, nullptr, nullptr, nullptr, Workers));
        return DumpSummary(S);
    }

    TKVTTournamentFileFormat Format;
    TTempFolder Home;
    std::unique_ptr<TSettings> Settings;
};

TEST_F(SearchWhileEditing, ThePlayersSummaryIsWhatItIsAlone) {
    const std::string Alone = Summary(1);
    ASSERT_NE(Alone.find('\n'), std::string::npos);

    // The GUI thread's documents read the settings' formulas; the search's documents do not,
    // so the dialog may edit the list while a search runs.
    std::unique_ptr<TTournament> Open = TTournament::LoadFromFile(Home.File("open.kvt"), nullptr);
    EXPECT_EQ(Open->Options().MyStats, &Settings->MyStats());
    LoadTournamentFiles(
        {Home.File("tree/1.kvt")}, nullptr,
        [](TTournament& T) { EXPECT_EQ(T.Options().MyStats, nullptr); },
        [](TLoadedTournament& L) { EXPECT_TRUE(L.Tournament) << L.FileName; }, 2);

    std::atomic<bool> Done{false};
    std::string Searched;
    std::thread Search([&] {
        Searched = Summary(3);
        Done.store(true);
    });
    TMatchFilter Filter;
    GetDefaultMatchFilter(Open->Stages(), Filter);
    int Rounds = 0;
    while (!Done.load() || Rounds < 3) {
        TMatch& M = *Open->Matches().Match(Rounds % Open->Matches().Count());
        M.Comment = "edited " + std::to_string(Rounds);
        Open->Commit();
        TMyStatList& List = Settings->MyStats();
        List.Items(0).Formula = Rounds % 2 ? "Sum[Goals] + Sum[Assists]" : "Sum[Goals]";
        if (List.Count() > 1)
            List.Delete(1);
        else
            List.Add(FormulaStat("Sum[Minutes]"));
        TPlayerList Ranked(Open.get(), TListOwnership::Shares);
        ComputePlayerStatList(ProcessorSourceOf(*Open), Formula, Filter, Ranked);
        EXPECT_GT(Ranked.Count(), 0);
        ++Rounds;
    }
    Search.join();
    EXPECT_EQ(Searched, Alone);
    EXPECT_EQ(TTournament::LoadFromFile(Home.File("open.kvt"), nullptr)
                  ->Matches()
                  .Match((Rounds - 1) % Open->Matches().Count())
                  ->Comment,
              "edited " + std::to_string(Rounds - 1));
}

} // namespace
