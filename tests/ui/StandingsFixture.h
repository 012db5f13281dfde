#pragma once
// A small round robin built by hand, the standings view over it and what the view's tests
// share.
//
// Group (two rounds; bands: 1 top, 1 next, 1 bottom) of A, B, C and D, borrowing the results
// of Friendlies; tie-break rules: head-to-head points, head-to-head goal difference, goal
// difference. Matches, all in March 2024:
//   1 A-B 1:0   2 B-C 3:0   3 C-A 1:0   4 A-D 5:0   5 D-B 0:1   6 C-D 4:0   7 B-A 1:1
//   8 D-A 0:0 (Friendlies, counts)   9 A-E 3:0 (Friendlies, E is no member)   10 D-C 0:0
// A loses one point on the 8th.
// A, B and C end on 7 points (A 8 - 1). Among them A and B have 4 head-to-head points, C 3;
// B's head-to-head goal difference (+2) beats A's (0). Overall goal difference alone would
// have put A (+5) before B (+3) and C (+2).

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "FramesTestSupport.h"
#include "model/Match.h"
#include "model/PackedDate.h"
#include "model/Persons.h"
#include "model/Scores.h"
#include "model/Stages.h"
#include "model/Tables.h"
#include "model/TextManager.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "ui/forms/KVTForm.h"
#include "ui/frames/FrameCollection.h"
#include "ui/frames/FrameHost.h"
#include "ui/views/StandingsFrame.h"

class StandingsTest : public ::testing::Test {
protected:
    StandingsTest() {
        for (auto [Key, Text] : Texts_) {
            Texts.SetText(Key, Text);
        }
        SetActiveTranslator(&Texts);
        SetUiServices(&Ui);
        Tournament.SetFileName(TournamentFolder.filePath("cup.kvt").toStdString());
        Tournament.SetName("Cup");
        SetFrameTournament(&Tournament);

        Friendlies = Tournament.Stages().CreateStage(skVirtual);
        Friendlies->SetShortName("Friendlies");
        Group = static_cast<TRoundRobinStage*>(Tournament.Stages().CreateStage(skRoundRobin));
        Group->SetShortName("Group");
        Group->Rounds = 2;
        Group->HighlightTop = 1;
        Group->HighlightNext = 1;
        Group->HighlightBottom = 1;
        Group->BorrowedStages = {Friendlies->Id()};
        TTourOptions& Options = Tournament.Options();
        // A whole order of the rules, the three active ones first, so that the file can hold it.
        Options.TieBreakRules = {tbrH2HPoints, tbrH2HGoalDifference, tbrGoalDifference,
                                 tbrWins,      tbrGoalsScored,       tbrAwayGoals,
                                 tbrH2HWins,   tbrH2HGoalsScored,    tbrH2HAwayGoals};
        Options.ActiveRules = 3;

        A = Team("A");
        B = Team("B");
        C = Team("C");
        D = Team("D");
        E = Team("E");
        Play(A, B, 1, 0, 1);
        Play(B, C, 3, 0, 2);
        Play(C, A, 1, 0, 3);
        Play(A, D, 5, 0, 4);
        Play(D, B, 0, 1, 5);
        Play(C, D, 4, 0, 6);
        Play(B, A, 1, 1, 7);
        Play(D, A, 0, 0, 8, Friendlies);
        Play(A, E, 3, 0, 9, Friendlies);
        Play(D, C, 0, 0, 10);
        auto Correction = std::make_unique<TTableCorrection>();
        Correction->Team = A;
        Correction->Points = -1;
        Correction->Date = TPackedDate{2024, 3, 8};
        Correction->Comment = "ineligible player";
        Group->Corrections.AddCorrection(std::move(Correction));
        Tournament.Recalculate();
    }
    ~StandingsTest() override {
        delete Frame;
        delete Form;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetFrameTournament(nullptr);
        SetUiServices(nullptr);
        SetActiveTranslator(nullptr);
    }

    TTeam* Team(const std::string& Name) {
        return static_cast<TTeam*>(Tournament.Teams().AddNew(Name));
    }
    TMatch& Play(TTeam* Host, TTeam* Guest, int HostGoals, int GuestGoals, int Day,
                 TStage* Stage = nullptr) {
        return AddPlayedMatch(Tournament, Stage ? Stage : Group, Host, Guest, HostGoals,
                              GuestGoals, Day);
    }

    // The view over the stage at the date, translated as its window would translate it and
    // updated once.
    TRoundRobinStandingsFrame* Open(TStage* Stage, const TPackedDate& Date = OpenUpperDate) {
        delete Frame;
        Frame =
            new TRoundRobinStandingsFrame(nullptr, Date, Stage, std::make_unique<TDummyParent>());
        Frame->AfterConstruction();
        TranslateFrameComponents(Frame);
        Frame->FullUpdate();
        return Frame;
    }

    // The view in its window, shown, as the program opens it.
    TRoundRobinStandingsFrame* OpenWindow(TStage* Stage, const TPackedDate& Date = OpenUpperDate) {
        delete Form;
        Form = OpenStageFrameForm<TRoundRobinStandingsFrame>(Stage, Date);
        Form->ShowCascaded();
        return static_cast<TRoundRobinStandingsFrame*>(Form->GetFrame());
    }

    static constexpr std::pair<const char*, const char*> Texts_[] = {
        {"capProgramName", "KVT"},
        {"capTeam", "Team"},
        {"sttGames", "Games|G"},
        {"sttWins", "Wins|W"},
        {"sttDraws", "Draws|D"},
        {"sttLosses", "Losses|L"},
        {"sttGoalDifference", "Goal difference|GD"},
        {"sttPoints", "Points|Pts"},
        {"cntTeamDeductedPoints", "[1]%n point deducted from %s|[*]%n points deducted from %s"},
        {"capTable", "&Table"},
        {"capMatchGrid", "Cross table"},
        {"msgNewMatch", "New match %s - %2:s"},
    };

    QTemporaryDir TournamentFolder;
    TTextManager Texts;
    TRecordingUi Ui;
    TObjectFrameCollection Frames;
    TTournament Tournament;
    TStage* Friendlies;
    TRoundRobinStage* Group;
    TTeam* A;
    TTeam* B;
    TTeam* C;
    TTeam* D;
    TTeam* E;
    TRoundRobinStandingsFrame* Frame = nullptr;
    QPointer<TStdForm> Form;
};
