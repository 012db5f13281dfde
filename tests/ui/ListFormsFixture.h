#pragma once
// A small league saved to a file, with the program's English texts, for the reference-data
// lists and the fixture maker. Every kind of item has one that a match or another item uses
// and one that nothing uses:
//
//   Countries: Italy, Netherlands (the program's list)
//   Cities:    Amsterdam (Netherlands; Ajax's city), Rome (Italy; Olympico's and Rossi's city),
//              Brussels (none, unused)
//   Stadiums:  Arena (Amsterdam, 50000; the match's venue), Olympico (Rome, unused)
//   Teams:     Ajax (Amsterdam), Celtic, Dynamo (unused)
//   Players:   Anders, Carl (starters of the match), Dan (unused)
//   Referees:  Rossi (Rome; the match's referee), Smith (unused)
//   Stages:    League (round robin, 2 rounds), Cup (knockout round), Group B (round robin,
//              1 round)
//   1 Mar 2024 League: Ajax 2:1 Celtic at the Arena, refereed by Rossi.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "FramesTestSupport.h"
#include "ProgramTexts.h"
#include "fileformat/TournamentFile.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/Minutes.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "ui/frames/ViewRegistry.h"

// Records the questions, messages and refreshes; tells the open views of every object that
// leaves the tournament.
class TListFormsUi : public TRecordingUi {
public:
    bool Confirm(const std::string& Text) override {
        Confirms.push_back(Text);
        if (OnConfirm)
            OnConfirm();
        return ConfirmAnswer;
    }
    void ShowInformation(const std::string& Text) override { Infos.push_back(Text); }
    // The list forms open through the registry, as in the program.
    void OpenView(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params) override {
        TRecordingUi::OpenView(Kind, Obj, Params);
        if (Kind == vkPlayersForm || Kind == vkTeamsForm)
            OpenRegisteredView(Kind, Obj, Params);
    }
    void RefreshViews() override {
        ++Refreshes;
        if (Frames)
            Frames->RefreshAll();
    }
    void CloseViews(TKVTObject* Obj) override {
        Closed.push_back(Obj);
        if (OnClose)
            OnClose(Obj);
        if (Frames)
            Frames->ItemRemoved(Obj);
    }

    bool ConfirmAnswer = true;
    std::vector<std::string> Confirms;
    std::vector<std::string> Infos;
    std::vector<TKVTObject*> Closed;
    std::function<void(TKVTObject*)> OnClose;
    std::function<void()> OnConfirm;
    int Refreshes = 0;
    TObjectFrameCollection* Frames = nullptr;
};

class ListFormsTest : public ::testing::Test {
protected:
    ListFormsTest() {
        InstallProgramTexts(Folder.path().toStdString());
        Settings = LoadSettings(Folder.path().toStdString());
        SetUiServices(&Ui);
        Ui.Frames = &Frames;
        SetTournamentFileFormat(&Format);
        Italy = static_cast<TLocation*>(Countries.AddNew("Italy"));
        Netherlands = static_cast<TLocation*>(Countries.AddNew("Netherlands"));
        // As the program's list, read from its file, keeps it for the loads.
        Countries.BuildIdHash();
        BuildLeague();
        Tournament.SetFileName(FileName());
        Tournament.Save();
        Tournament.Recalculate();
        SetFrameTournament(&Tournament);
    }
    ~ListFormsTest() override {
        SetFrameTournament(nullptr);
        SetTournamentFileFormat(nullptr);
        SetUiServices(nullptr);
    }

    std::string FileName() const { return Folder.filePath("league.kvt").toStdString(); }
    std::unique_ptr<TTournament> Reloaded() const {
        return TTournament::LoadFromFile(FileName(), &Countries);
    }
    static std::vector<std::string> Names(const TItemList& List) {
        std::vector<std::string> Result;
        for (int I = 0; I < List.Count(); ++I)
            Result.push_back(List.Item(I)->ShortName());
        return Result;
    }
    static void Type(QWidget* Field, const QString& Text) {
        Field->setFocus();
        if (auto* Edit = qobject_cast<QLineEdit*>(Field))
            Edit->selectAll();
        QTest::keyClicks(Field, Text);
    }
    // Runs Check on the modal dialog that the next call opens, then closes it.
    static void OnNextModal(std::function<void(QWidget*)> Check) {
        QTimer::singleShot(0, [Check = std::move(Check)] {
            QWidget* Modal = QApplication::activeModalWidget();
            Check(Modal);
            if (auto* D = qobject_cast<QDialog*>(Modal))
                D->reject();
        });
    }

    QTemporaryDir Folder;
    std::unique_ptr<TSettings> Settings;
    TListFormsUi Ui;
    TKVTTournamentFileFormat Format;
    TCountryList Countries{nullptr};
    TTournament Tournament{&Countries};
    TObjectFrameCollection Frames;
    TLocation* Italy = nullptr;
    TLocation* Netherlands = nullptr;
    TRoundRobinStage* League = nullptr;
    TRoundRobinStage* GroupB = nullptr;

private:
    void BuildLeague() {
        TTournament& T = Tournament;
        T.SetName("League");
        League = static_cast<TRoundRobinStage*>(T.Stages().CreateStage(skRoundRobin));
        League->SetShortName("League");
        League->Rounds = 2;
        T.Stages().CreateStage(skKnockoutRound)->SetShortName("Cup");
        GroupB = static_cast<TRoundRobinStage*>(T.Stages().CreateStage(skRoundRobin));
        GroupB->SetShortName("Group B");
        GroupB->Rounds = 1;

        auto* Amsterdam = static_cast<TCity*>(T.Cities().AddNew("Amsterdam"));
        Amsterdam->SetParent(Netherlands);
        auto* Rome = static_cast<TCity*>(T.Cities().AddNew("Rome"));
        Rome->SetParent(Italy);
        T.Cities().AddNew("Brussels");
        auto* Arena = static_cast<TStadium*>(T.Stadiums().AddNew("Arena"));
        Arena->SetParent(Amsterdam);
        Arena->Capacity = 50000;
        static_cast<TStadium*>(T.Stadiums().AddNew("Olympico"))->SetParent(Rome);
        auto* Ajax = static_cast<TTeam*>(T.Teams().AddNew("Ajax"));
        Ajax->SetLocation(Amsterdam);
        auto* Celtic = static_cast<TTeam*>(T.Teams().AddNew("Celtic"));
        T.Teams().AddNew("Dynamo");
        auto* Anders = static_cast<TPlayer*>(T.Players().AddNew("Anders"));
        auto* Carl = static_cast<TPlayer*>(T.Players().AddNew("Carl"));
        T.Players().AddNew("Dan");
        auto* Rossi = static_cast<TReferee*>(T.Referees().AddNew("Rossi"));
        Rossi->SetLocation(Rome);
        T.Referees().AddNew("Smith");

        TMatch& M = AddPlayedMatch(T, League, Ajax, Celtic, 2, 1, 1);
        M.Venue = Arena;
        M.MainReferee = Rossi;
        for (auto [Side, Player] : {std::pair{sdHost, Anders}, std::pair{sdGuest, Carl}}) {
            TPlayerStat E;
            E.Player = Player;
            E.Flags = psfStateGiven;
            E.Entry = ParseLineUpEntry("@", poAllowAll);
            M.GetLineUp(Side).Entries.push_back(E);
        }
        T.ReindexLists();
        T.Matches().UpdateDerivedData();
    }
};
