// Many files loaded on a pool of workers: every file's result reaches the caller in the order
// of the files, the same as a load on the caller's own thread.

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fileformat/FileErrors.h"
#include "fileformat/TournamentFile.h"
#include "model/MatchStorage.h"
#include "model/TempFolder.h"
#include "model/Tournament.h"
#include "model/TournamentLoader.h"
#include "tools/DemoTournament.h"
#include "tools/Inspect.h"

namespace {

// What the caller sees of one result: the inspection of its document, or its kind of failure.
std::string Outcome(const TLoadedTournament& R) {
    if (R.Tournament)
        return R.Failure ? "both" : InspectTournament(*R.Tournament);
    try {
        std::rethrow_exception(R.Failure);
    } catch (const EKVTDamagedFile&) {
        return "damaged";
    } catch (const EKVTUnknownFileVersion&) {
        return "unknown version";
    } catch (const std::exception& E) {
        return std::string("failed: ") + E.what();
    }
}

class TournamentLoader : public ::testing::Test {
protected:
    TournamentLoader() {
        SetTournamentFileFormat(&Format);
        for (int Seed = 1; Seed <= 3; ++Seed) {
            const std::string Name = "demo" + std::to_string(Seed) + ".kvt";
            WriteDemoTournament({6, 1, static_cast<std::uint32_t>(Seed), true}, Folder.File(Name));
            Good.push_back(Folder.File(Name));
        }
        const std::string Bytes = Folder.Read("demo1.kvt");
        Bad = {Folder.Write("cut.kvt", Bytes.substr(0, Bytes.size() / 2)),
               Folder.Write("old.kvt", "\x09KVT  v1.0" + Bytes.substr(10, 200)),
               Folder.File("missing.kvt")};
        // Good and bad files mixed, more of them than workers and their window.
        for (int Round = 0; Round < 8; ++Round) {
            Files.insert(Files.end(), Good.begin(), Good.end());
            Files.push_back(Bad[static_cast<std::size_t>(Round) % Bad.size()]);
        }
        for (const std::string& File : Files) {
            TLoadedTournament One;
            try {
                One.Tournament = TTournament::LoadFromFile(File, nullptr);
                One.Tournament->Recalculate();
            } catch (...) {
                One.Tournament.reset();
                One.Failure = std::current_exception();
            }
            Expected.push_back(Outcome(One));
        }
    }
    ~TournamentLoader() override { SetTournamentFileFormat(nullptr); }

    TKVTTournamentFileFormat Format;
    TTempFolder Folder;
    std::vector<std::string> Good, Bad, Files, Expected;
};

TEST_F(TournamentLoader, HandsEveryResultToTheCallerInFileOrder) {
    ASSERT_EQ(Expected[3], "damaged");
    ASSERT_EQ(Expected[7], "unknown version");
    ASSERT_EQ(Expected[11].rfind("failed: ", 0), 0u) << Expected[11];
    ASSERT_NE(Expected[0], Expected[1]);

    const std::thread::id Caller = std::this_thread::get_id();
    for (unsigned Workers : {1u, 3u, 8u, 0u}) {
        SCOPED_TRACE(Workers);
        std::vector<std::string> Names, Seen;
        LoadTournamentFiles(
            Files, nullptr, [](TTournament& T) { T.Recalculate(); },
            [&](TLoadedTournament& R) {
                EXPECT_EQ(std::this_thread::get_id(), Caller);
                Names.push_back(R.FileName);
                Seen.push_back(Outcome(R));
            },
            Workers);
        EXPECT_EQ(Names, Files);
        EXPECT_EQ(Seen, Expected);
        EXPECT_EQ(TMatchStorageSpares::Kept(), 0u);
    }

    // Documents the caller keeps outlive the run and its workers.
    std::vector<std::unique_ptr<TTournament>> Kept;
    LoadTournamentFiles(
        Good, nullptr, [](TTournament& T) { T.Recalculate(); },
        [&](TLoadedTournament& R) { Kept.push_back(std::move(R.Tournament)); }, 3);
    ASSERT_EQ(Kept.size(), Good.size());
    for (std::size_t I = 0; I < Kept.size(); ++I)
        EXPECT_EQ(InspectTournament(*Kept[I]), Expected[I]);
}

TEST_F(TournamentLoader, AFailureOfPreparingIsTheFilesAndOneOfTakingEndsTheRun) {
    std::vector<std::string> Seen;
    LoadTournamentFiles(
        Good, nullptr,
        [](TTournament& T) {
            if (T.Matches().Count() > 0)
                throw std::runtime_error("no walk");
        },
        [&](TLoadedTournament& R) { Seen.push_back(Outcome(R)); }, 2);
    EXPECT_EQ(Seen, std::vector<std::string>(Good.size(), "failed: no walk"));

    int Taken = 0;
    EXPECT_THROW(LoadTournamentFiles(
                     Files, nullptr, nullptr,
                     [&](TLoadedTournament&) {
                         if (++Taken == 2)
                             throw std::runtime_error("enough");
                     },
                     3),
                 std::runtime_error);
    EXPECT_EQ(Taken, 2);
    EXPECT_EQ(TMatchStorageSpares::Kept(), 0u);
}

} // namespace
