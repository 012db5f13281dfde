#pragma once
// The cup of the table views with a final added, a match with an event of every kind:
//
//   22 Mar 2024 20:45, stage "Final", Celtic - Ajax, played 1:1, Celtic won the shoot-out 2:1,
//   awarded to Ajax by a technical result (0:3); at Park (capacity 60000) in Glasgow before
//   12000, refereed by Collina with Webb as first assistant.
//   Goals: Carl from the penalty spot (won by Cole) 12', Cole own goal 50'.
//   Missed penalty: Anders 70' (saved; won by Aaron).
//   Shoot-out: Carl scores, Anders misses, Cole scores, Aaron scores.
//   Celtic: Carl, Cole, Cody on for Cole 60'; Ajax: Anders, Aaron, Abel did not play.
//   Bookings: Cole 30' rough play, yellow; Aaron 85' red.
//   Team statistic "Corners": Celtic 7, Ajax unknown. Comment "Abandoned." on two lines.
//
// The views open through the registry; deleting a match is confirmed, and the model's calls
// that close and refresh views reach the frames.

#include <QTemporaryDir>
#include <string>

#include "ViewTablesFixture.h"
#include "fileformat/TournamentFile.h"
#include "model/Locations.h"
#include "model/StatList.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/views/StatisticsViews.h"

class TShellUi : public TRecordingUi {
public:
    explicit TShellUi(TObjectFrameCollection& Frames) : FFrames(Frames) {}

    std::vector<std::string> Confirmations;
    int Refreshes = 0;
    // Whether a view kind opens for real or is only recorded.
    bool OpenViews = false;

    bool Confirm(const std::string& Text) override {
        Confirmations.push_back(Text);
        return true;
    }
    void RefreshViews() override {
        ++Refreshes;
        FFrames.RefreshAll();
    }
    void CloseViews(TKVTObject* Obj) override { FFrames.ItemRemoved(Obj); }
    void MoveViews(TKVTObject* From, TKVTObject* To) override { FFrames.ItemReplaced(From, To); }
    void OpenView(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params) override {
        TRecordingUi::OpenView(Kind, Obj, Params);
        if (OpenViews)
            OpenRegisteredView(Kind, Obj, Params);
    }

private:
    TObjectFrameCollection& FFrames;
};

// Counts the files the tournament writes.
class TCountingFormat : public TKVTTournamentFileFormat {
public:
    int Writes = 0;
    void Write(const TTournament& Tournament, const std::string& FileName) override {
        ++Writes;
        TKVTTournamentFileFormat::Write(Tournament, FileName);
    }
};

class MatchViewsTest : public ViewTablesTest {
protected:
    MatchViewsTest() : Shell(Frames) {
        SetUiServices(&Shell);
        SetTournamentFileFormat(&Format);
        RegisterStatisticsViews();
        Tournament.SetFileName(Folder.filePath("cup.kvt").toStdString());
    }
    ~MatchViewsTest() override {
        Form.reset();
        SetTournamentFileFormat(nullptr);
    }

    // Adds the final and saves the tournament.
    TMatch& AddFinal() {
        TTournament& T = Tournament;
        auto* Final = T.Stages().CreateStage(skKnockoutRound);
        Final->SetShortName("Final");
        auto* Glasgow = static_cast<TCity*>(T.Cities().AddNew("Glasgow"));
        auto* Park = static_cast<TStadium*>(T.Stadiums().AddNew("Park"));
        Park->SetParent(Glasgow);
        Park->Capacity = 60000;
        auto* Collina = static_cast<TReferee*>(T.Referees().AddNew("Collina"));
        auto* Webb = static_cast<TReferee*>(T.Referees().AddNew("Webb"));
        TUserStat Corners;
        Corners.Name = "Corners";
        Corners.FullName = "Corners";
        Corners.ShortName = "Co";
        T.Options().TeamStats().AddUserStat(Corners);
        TPlayer* Cole = static_cast<TPlayer*>(T.Players().AddNew("Cole"));
        TPlayer* Cody = static_cast<TPlayer*>(T.Players().AddNew("Cody"));
        TPlayer* Carl = Player("Carl");
        TPlayer* Anders = Player("Anders");
        TPlayer* Aaron = Player("Aaron");
        TPlayer* Abel = Player("Abel");

        TMatch& M = AddPlayedMatch(T, Final, Team("Celtic"), Team("Ajax"), 1, 1, 22);
        M.Time = TPackedTime{20, 45};
        M.State = msTechnical;
        M.HostResult = srLoss;
        M.GuestResult = srWin;
        M.HostTechScore = MakeScore(0, 3);
        M.GuestTechScore = MakeScore(3, 0);
        M.Venue = Park;
        M.Attendance = 12000;
        M.Capacity = 60000;
        M.MainReferee = Collina;
        M.AssistantReferee1 = Webb;
        M.Comment = "Abandoned.\r\nReplayed in April.";
        M.TeamStats.push_back({0, 7, UnknownTeamStatValue});

        auto Goal = [&](TSide Side, std::uint8_t Home, std::uint8_t Away, const char* Minute,
                        std::uint8_t Kind, TPlayer* Scorer, TPlayer* Other) {
            TGoal G;
            G.Flags = efSideFixed;
            G.Side = Side;
            G.Score = MakeScore(Home, Away);
            G.Minute = ParseMinuteOrUnknown(Minute, poAllowAll);
            G.Kind = Kind;
            G.Persons[0] = Scorer;
            G.PersonCount = Other ? 2 : 1;
            if (Other)
                G.Persons[1] = Other;
            M.Goals.push_back(G);
        };
        Goal(sdHost, 1, 0, "12", gkFromPenalty, Carl, Cole);
        Goal(sdGuest, 1, 1, "50", gkOwnGoal, Cole, nullptr);

        TMissedPenalty Missed;
        Missed.Flags = efSideFixed;
        Missed.Side = sdGuest;
        Missed.Taker = Anders;
        Missed.Gainer = Aaron;
        Missed.Minute = ParseMinuteOrUnknown("70", poAllowAll);
        Missed.Kind = mpSavedByGoalkeeper;
        M.MissedPenalties.push_back(Missed);

        M.Shootout = true;
        M.PenShootout.Score = MakeScore(2, 1);
        auto Kick = [&](TSide Side, std::uint8_t Home, std::uint8_t Away, TPlayer* Kicker,
                        std::uint8_t Result) {
            TPenalty K;
            K.Flags = efSideFixed;
            K.Side = Side;
            K.Score = MakeScore(Home, Away);
            K.Kicker = Kicker;
            K.Result = Result;
            M.PenShootout.Kicks.push_back(K);
        };
        Kick(sdHost, 1, 0, Carl, prScored);
        Kick(sdGuest, 1, 0, Anders, prMissed);
        Kick(sdHost, 2, 0, Cole, prScored);
        Kick(sdGuest, 2, 1, Aaron, prScored);

        auto Entry = [&](TSide Side, TPlayer* P, const char* State) {
            TPlayerStat E;
            E.Player = P;
            E.Flags = psfStateGiven;
            E.Entry = ParseLineUpEntry(State, poAllowAll);
            M.GetLineUp(Side).Entries.push_back(E);
        };
        Entry(sdHost, Carl, "@");
        Entry(sdHost, Cole, "@");
        Entry(sdHost, Cody, "60");
        Entry(sdGuest, Anders, "@");
        Entry(sdGuest, Aaron, "@");
        Entry(sdGuest, Abel, "*");

        auto Booking = [&](TSide Side, TPlayer* P, const char* Minute, std::uint8_t Reason,
                           std::uint8_t Card) {
            TBooking B;
            B.Flags = efSideFixed;
            B.Side = Side;
            B.Person = P;
            B.Minute = ParseMinuteOrUnknown(Minute, poAllowAll);
            B.Reason = Reason;
            B.Card = Card;
            M.Bookings.push_back(B);
        };
        Booking(sdHost, Cole, "30", brRoughPlay, cdYellowCard);
        Booking(sdGuest, Aaron, "85", brUnknown, cdRedCard);

        T.ReindexLists();
        T.Matches().UpdateDerivedData();
        T.Recalculate();
        T.Save();
        return M;
    }

    TKVTTournamentFileFormat Format;
    TShellUi Shell;
};
