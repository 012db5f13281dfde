// Many files loaded on a pool of workers: every file's result reaches the caller in the order
// of the files, the same as a load on the caller's own thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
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

// The file format the loads go through, counting the loads begun and ended.
class TCountingFormat : public TTournamentFileFormat {
public:
    explicit TCountingFormat(TTournamentFileFormat& Real) : FReal(Real) {}
    void Read(const std::string& FileName, TTournament& Into) override {
        ++Begun;
        try {
            FReal.Read(FileName, Into);
        } catch (...) {
            ++Ended;
            throw;
        }
        ++Ended;
    }
    void Write(const TTournament& Tournament, const std::string& FileName) override {
        FReal.Write(Tournament, FileName);
    }

    std::atomic<int> Begun{0}, Ended{0};

private:
    TTournamentFileFormat& FReal;
};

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

// A worker the system cannot start leaves the run to the workers started before it, or to the
// calling thread alone when there are none; no further start is tried, and every result is the
// same.
TEST_F(TournamentLoader, AWorkerThatCannotStartLeavesTheRunToThoseStarted) {
    const std::thread::id Caller = std::this_thread::get_id();
    for (int FailingStart : {0, 2}) {
        SCOPED_TRACE(FailingStart);
        int Starts = 0;
        TLoadRun Run;
        Run.Workers = 4;
        Run.Start = [&](std::function<void()> Body) {
            if (Starts++ == FailingStart)
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(Body));
        };
        std::mutex Lock;
        std::set<std::thread::id> Loaders;
        std::vector<std::string> Seen;
        EXPECT_TRUE(LoadTournamentFiles(
            Files, nullptr,
            [&](TTournament& T) {
                {
                    const std::lock_guard<std::mutex> Guard(Lock);
                    Loaders.insert(std::this_thread::get_id());
                }
                T.Recalculate();
            },
            [&](TLoadedTournament& R) { Seen.push_back(Outcome(R)); }, Run));
        EXPECT_EQ(Seen, Expected);
        EXPECT_EQ(Starts, FailingStart + 1);
        if (FailingStart == 0) {
            EXPECT_EQ(Loaders, std::set<std::thread::id>{Caller});
        } else {
            EXPECT_LE(Loaders.size(), 2u);
            EXPECT_EQ(Loaders.count(Caller), 0u);
        }
        EXPECT_EQ(TMatchStorageSpares::Kept(), 0u);
    }
}

// A stopped run starts no other file: besides the loads ended when the stop came, each worker
// ends at most the one it has in flight, and the run returns once they are done. A stop before
// the run loads nothing.
TEST_F(TournamentLoader, AStoppedRunLoadsOnlyWhatIsInFlight) {
    TCountingFormat Counting(Format);
    SetTournamentFileFormat(&Counting);
    for (unsigned Workers : {1u, 4u})
        for (int StopAt : {0, 1, 3}) { // the files handed over when the stop comes
            SCOPED_TRACE(std::to_string(Workers) + " workers, stop at " + std::to_string(StopAt));
            Counting.Begun = 0;
            Counting.Ended = 0;
            std::atomic<bool> Stop{StopAt == 0};
            int Taken = 0;
            int EndedAtStop = 0;
            TLoadRun Run;
            Run.Workers = Workers;
            Run.Stopped = [&Stop] { return Stop.load(); };
            const bool Ended = LoadTournamentFiles(
                Files, nullptr, nullptr,
                [&](TLoadedTournament&) {
                    if (++Taken != StopAt)
                        return;
                    Stop = true;
                    EndedAtStop = Counting.Ended;
                    // A caller busy with a result: workers deaf to the stop would fill the
                    // window meanwhile.
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                },
                Run);
            EXPECT_FALSE(Ended);
            EXPECT_EQ(Taken, StopAt);
            EXPECT_EQ(Counting.Begun, Counting.Ended);
            if (StopAt == 0)
                EXPECT_EQ(Counting.Begun, 0);
            else
                EXPECT_LE(Counting.Begun, EndedAtStop + static_cast<int>(Workers));
            EXPECT_EQ(TMatchStorageSpares::Kept(), 0u);
        }
    SetTournamentFileFormat(&Format);
}

} // namespace
