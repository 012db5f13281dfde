/*
 * Tests the UI service layer that the model talks to. Free helpers look up a message key or a
 * localized text, format it and pass it to the installed TUiServices. With no services installed,
 * every question has a negative default. Model commands ask the UI to open a given view with an
 * object, a file, a folder or a match filter. TRecordingUi logs each dialog in call order and
 * answers with a preset flag, and TInstalledUi installs it for one scope. View requests are
 * observed through a TViewRecorder, which each case creates before running its command.
 */
#include <functional>
#include <gtest/gtest.h>

#include "model/Persons.h"
#include "model/Stages.h"
#include "model/TourOptions.h"
#include "model/UiServices.h"
#include "tests/model/ViewRecorder.h"

namespace {

// Records every dialog and answers with a preset button.
class TRecordingUi : public TSilentUiServices {
public:
    // One logged dialog: which method ran and its text. Only MessageBox fills Type and Buttons;
    // the other kinds keep the mtCustom and 0 defaults.
    struct TCall {
        std::string Kind;
        std::string Text;
        TMsgDlgType Type = mtCustom;
        TMsgDlgButtons Buttons = 0;
    };
    std::vector<TCall> Calls;
    // One answer for every question; MessageBox maps it to mrYes or mrNo.
    bool Answer = true;

    TModalResult MessageBox(const std::string& Text, TMsgDlgType Type,
                            TMsgDlgButtons Buttons) override {
        Calls.push_back({"box", Text, Type, Buttons});
        return Answer ? mrYes : mrNo;
    }
    bool Confirm(const std::string& Text) override {
        Calls.push_back({"confirm", Text});
        return Answer;
    }
    bool WarningQuestion(const std::string& Text) override {
        Calls.push_back({"warning", Text});
        return Answer;
    }
    void ShowError(const std::string& Text) override { Calls.push_back({"error", Text}); }
    void ShowInformation(const std::string& Text) override { Calls.push_back({"info", Text}); }
};

class TInstalledUi {
public:
    // The destructor removes the services, so the next test starts with none installed.
    explicit TInstalledUi(TUiServices& Ui) { SetUiServices(&Ui); }
    ~TInstalledUi() { SetUiServices(nullptr); }
};

} // namespace

// No translator is active, so each text comes out as its key, with parameters appended in
// parentheses, e.g. "cntFiles (3)".
TEST(UiServices, StandardBoxesReachTheInstalledServicesTranslated) {
    TRecordingUi Ui;
    TInstalledUi Installed(Ui);
    EXPECT_EQ(MessageBoxKey("msgSave", mtWarning, mbYes | mbNo | mbCancel), mrYes);
    EXPECT_EQ(MessageBoxLText(MakeLTextNumber("cntFiles", 3), mtError, mbOK), mrYes);
    EXPECT_TRUE(ConfirmKey("msgDelete"));
    // From here on every question is answered false.
    Ui.Answer = false;
    EXPECT_FALSE(ConfirmLText(MakeLTextParams("msgDeleteItem", "Ivanov")));
    EXPECT_FALSE(WarningQuestionKey("msgOverwrite"));
    ShowErrorKey("msgBad");
    ShowErrorLText(MakeLTextParams("msgInvalidMinute", "91+"));
    ShowInformationLText(MakeLTextKey("msgDone"));
    // A fake that answers confirmations answers this question too, as one that loses work.
    EXPECT_FALSE(UiServices().ConfirmReplaceChangedFile("/d/a.kvt"));

    // The expected log in call order. The last entry shows that ConfirmReplaceChangedFile goes
    // through Confirm, using the msgFileChangedOnDisk key with the path as its parameter.
    const std::vector<std::pair<std::string, std::string>> Expected = {
        {"box", "msgSave"},
        {"box", "cntFiles (3)"},
        {"confirm", "msgDelete"},
        {"confirm", "msgDeleteItem (Ivanov)"},
        {"warning", "msgOverwrite"},
        {"error", "msgBad"},
        {"error", "msgInvalidMinute (91+)"},
        {"info", "msgDone"},
        {"confirm", "msgFileChangedOnDisk (/d/a.kvt)"},
    };
    ASSERT_EQ(Ui.Calls.size(), Expected.size());
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        EXPECT_EQ(Ui.Calls[I].Kind, Expected[I].first) << I;
        EXPECT_EQ(Ui.Calls[I].Text, Expected[I].second) << I;
    }
    // The message type and button set reach the services unchanged.
    EXPECT_EQ(Ui.Calls[0].Type, mtWarning);
    EXPECT_EQ(Ui.Calls[0].Buttons, mbYes | mbNo | mbCancel);
}

// With no services installed, each question gets a negative answer, EditMatch on null returns
// false and ShowErrorKey returns quietly.
TEST(UiServices, WithoutAnInstalledGuiEveryQuestionIsAnsweredNo) {
    EXPECT_EQ(MessageBoxKey("msgSave", mtConfirmation, mbYesNo), mrNo);
    EXPECT_FALSE(ConfirmKey("msgDelete"));
    EXPECT_FALSE(WarningQuestionKey("msgOverwrite"));
    EXPECT_FALSE(UiServices().ConfirmReplaceChangedFile("a.kvt"));
    EXPECT_FALSE(UiServices().EditMatch(nullptr));
    ShowErrorKey("msgBad"); // must not crash
}

// Each case runs one command and expects exactly one view request, naming the view kind and the
// object, with no filter. TourPlayer and TourTeam have a source file, so their ShowInTournament
// opens that file and records it in OpenedFile and OpenedFiles. The search commands pass their
// folder instead and open no file.
TEST(UiServices, ModelCommandsNameTheViewTheyOpen) {
    TTourOptions Options(nullptr);
    TRoundRobinStage Group(nullptr, 0, "G");
    TStage* Stage = &Group;
    TPlayer Player(nullptr, 0, "P");
    TTeam Team(nullptr, 0, "T");
    TTourPlayer TourPlayer(nullptr, 0, "TP");
    TourPlayer.SetSourceFile("a.kvt");
    TTourTeam TourTeam(nullptr, 0, "TT");
    TourTeam.SetSourceFile("b.kvt");
    TSumPlayer SumPlayer(nullptr, 0, "SP");
    struct Case {
        const char* Name;
        std::function<void()> Command;
        TViewKind Kind;
        TKVTObject* Obj;
        std::string File;
        std::string Folder;
    } Cases[] = {
        {"player form", [&] { Player.ShowInPlayersForm(); }, vkPlayersForm, &Player, "", ""},
        {"player by match", [&] { Player.ShowByMatch(); }, vkPlayerByMatch, &Player, "", ""},
        {"team form", [&] { Team.ShowInTeamsForm(); }, vkTeamsForm, &Team, "", ""},
        {"goals", [&] { Team.ShowGoalStatistics(); }, vkGoalStatistics, &Team, "", ""},
        {"team matches", [&] { Team.ShowMatchFilter(); }, vkMatchList, &Team, "", ""},
        {"team by player", [&] { Team.ShowByPlayer(); }, vkTeamByPlayer, &Team, "", ""},
        {"team by player by match", [&] { Team.ShowByPlayerByMatch(); }, vkTeamByPlayerByMatch,
         &Team, "", ""},
        {"team search", [&] { Team.ShowSearch(); }, vkTeamSearch, &Team, "", ""},
        {"team tracking", [&] { Team.ShowMaintenance(); }, vkTracking, &Team, "", ""},
        {"player in file", [&] { TourPlayer.ShowInTournament(); }, vkPlayerByMatch, &TourPlayer,
         "a.kvt", ""},
        {"player search", [&] { TourPlayer.SearchInFiles("/d"); }, vkPlayerSearch, &TourPlayer, "",
         "/d"},
        {"summed player search", [&] { SumPlayer.SearchInFiles("/e"); }, vkPlayerSearch,
         &SumPlayer, "", "/e"},
        {"team in file", [&] { TourTeam.ShowInTournament(); }, vkTeamByPlayer, &TourTeam, "b.kvt",
         ""},
        {"team search in files", [&] { TourTeam.SearchInFiles("/f"); }, vkTeamSearch, &TourTeam,
         "", "/f"},
        {"stage matches", [&] { Stage->ShowMatches(); }, vkMatchList, Stage, "", ""},
        {"stage standings", [&] { Stage->ShowStandings(); }, vkStandings, Stage, "", ""},
        {"stage tracking", [&] { Stage->ShowMaintenance(); }, vkTracking, Stage, "", ""},
        {"tournament tracking", [&] { Options.ShowMaintenance(); }, vkTracking, &Options, "", ""},
    };
    for (const Case& C : Cases) {
        // A fresh recorder for each case, so the call and file counts start at zero.
        TViewRecorder Ui;
        C.Command();
        ASSERT_EQ(Ui.Calls.size(), 1u) << C.Name;
        EXPECT_EQ(Ui.Calls[0].Kind, C.Kind) << C.Name;
        EXPECT_EQ(Ui.Calls[0].Obj, C.Obj) << C.Name;
        EXPECT_EQ(Ui.Calls[0].OpenedFile, C.File) << C.Name;
        EXPECT_EQ(Ui.OpenedFiles.size(), C.File.empty() ? 0u : 1u) << C.Name;
        EXPECT_EQ(Ui.Calls[0].Folder, C.Folder) << C.Name;
        EXPECT_FALSE(Ui.Calls[0].Filter) << C.Name;
    }
}

// Both streaks open their matches with a filter copied from the run's selection. The stage, venue
// sides, state mask and result mode are kept. The dates are narrowed to the streak's first and
// last match, the team is cleared and MinimumGames is reset to 0.
TEST(UiServices, StreaksOpenTheirMatchesInTheRunsSelectionBetweenTheirDates) {
    TRoundRobinStage GroupStage(nullptr, 3, "G");
    TStage* Group = &GroupStage;
    TTeam Team(nullptr, 0, "T");
    TMatchFilter Run;
    Run.Selection.Stage = Group;
    Run.Selection.VenueSides = vsHome;
    Run.Selection.StateMask = {true, true, false, false};
    Run.Selection.ResultMode = 0;
    Run.Selection.Team = &Team; // the view's own choices are not the selector's
    // Set to a nonzero value, so that the reset to 0 in the opened filter can be seen.
    Run.MinimumGames = 5;
    const TPackedDate First{2020, 3, 1};
    const TPackedDate Last{2020, 5, 2};

    TPlayer Player(nullptr, 0, "P");
    TPlayerStreak PlayerRun;
    // The player streak takes the run at Start; the team streak gets it only as the argument of
    // ShowStreakMatches.
    PlayerRun.Start(nullptr, &Player, &Run);
    TTableStats Row;
    PlayerRun.AddMatch(Row, First, &Team);
    PlayerRun.SetLastDate(Last);
    TTeamStreak TeamRun;
    TeamRun.Start(nullptr, &Team);
    TeamRun.AddMatch(First, 90, PackStreakResult(srWin, 1, 0));
    TeamRun.SetLastDate(Last);

    struct Case {
        std::function<void()> Command;
        TViewKind Kind;
        TKVTObject* Subject;
    } Cases[] = {
        {[&] { PlayerRun.ShowStreakMatches(); }, vkPlayerByMatch, &Player},
        {[&] { TeamRun.ShowStreakMatches(Run); }, vkMatchList, &Team},
    };
    for (const Case& C : Cases) {
        TViewRecorder Ui;
        C.Command();
        ASSERT_EQ(Ui.Calls.size(), 1u);
        EXPECT_EQ(Ui.Calls[0].Kind, C.Kind);
        EXPECT_EQ(Ui.Calls[0].Obj, C.Subject);
        ASSERT_TRUE(Ui.Calls[0].Filter);
        const TMatchFilter& F = *Ui.Calls[0].Filter;
        EXPECT_EQ(F.Selection.Stage, Group);
        EXPECT_EQ(F.Selection.VenueSides, vsHome);
        EXPECT_EQ(F.Selection.StateMask, Run.Selection.StateMask);
        EXPECT_EQ(F.Selection.ResultMode, 0);
        EXPECT_TRUE(SameDate(F.Selection.DateFrom, First));
        EXPECT_TRUE(SameDate(F.Selection.DateTo, Last));
        EXPECT_FALSE(F.Selection.Team->IsValid());
        EXPECT_EQ(F.MinimumGames, 0);
    }
}
