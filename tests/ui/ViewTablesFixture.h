#pragma once
// The table views over a small hand-built tournament, with the program's English texts.
//
// Cup (group "Group", March 2024, every match 90 minutes, starters only):
//   1 Mar  Ajax 2:1 Bruges    Anders 10', Bart 30', an unknown scorer 80' (Ajax);
//                             Ajax: Anders, Aaron; Bruges: Bart, Ben
//   8 Mar  Celtic 0:3 Ajax    Anders 5', Anders 50' (assist Aaron), Abel 70';
//                             Celtic: Carl; Ajax: Anders, Aaron, Abel
//   15 Mar Bruges 1:1 Celtic  Ben 20', Carl 85'; Bart booked 40';
//                             Bruges: Bart, Ben; Celtic: Carl

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "FramesTestSupport.h"
#include "KeyboardWalk.h"
#include "ProgramTexts.h"
#include "model/EventKinds.h"
#include "model/Match.h"
#include "model/Minutes.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/TextFile.h"
#include "model/Tournament.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FramePlacement.h"
#include "ui/grid/StatGrid.h"
#include "ui/grid/StringGrid.h"

class ViewTablesTest : public ::testing::Test {
protected:
    explicit ViewTablesTest(const std::string& Ini = std::string()) {
        InstallProgramTexts(Folder.path().toStdString());
        if (!Ini.empty()) {
            QFile F(Folder.filePath("kvt.ini"));
            if (F.open(QIODevice::WriteOnly))
                F.write(Ini.c_str());
        }
        Settings = LoadSettings(Folder.path().toStdString());
        SetUiServices(&Ui);
        BuildCup();
        Tournament.SetFileName(Folder.filePath("cup.kvt").toStdString());
        SetFrameTournament(&Tournament);
    }
    ~ViewTablesTest() override {
        SetFrameTournament(nullptr);
        SetUiServices(nullptr);
    }

    TTeam* Team(const std::string& Name) {
        return static_cast<TTeam*>(Tournament.Teams().FindTeam(Name));
    }
    TPlayer* Player(const std::string& Name) {
        return static_cast<TPlayer*>(Tournament.Players().FindPlayer(Name));
    }

    // The window a view opener has just shown; null when none is shown.
    static TStdForm* ShownForm() {
        TStdForm* Shown = nullptr;
        for (QWidget* W : QApplication::topLevelWidgets())
            if (auto* F = qobject_cast<TStdForm*>(W); F && F->isVisible())
                Shown = F;
        return Shown;
    }

    // Picks the entry as a user does: the keyboard steps to it, each step a change.
    static void Choose(QComboBox* Combo, int Index) { ChooseByKeys(Combo, Index); }

    // The window of a frame of class F, shown; the test owns it.
    template <class F> F* Open() {
        Form.reset(OpenSelectorFrameForm<F>());
        auto* Frame = static_cast<F*>(Form->GetFrame());
        Form->ShowCascaded();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        return Frame;
    }
    template <class F> F* OpenOnTeam(const std::string& TeamName) {
        Form.reset(OpenSelectorFrameForm<F>());
        auto* Frame = static_cast<F*>(Form->GetFrame());
        Frame->SetTeam(TeamName);
        Form->ShowCascaded();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        return Frame;
    }

    // The text (".txt") or HTML (".htm") report of the frame's table, as the program writes it.
    std::string Report(TObjectFrame& Frame, const std::string& Extension) {
        const std::string Name = Folder.filePath("report").toStdString() + Extension;
        Frame.SaveStatReport(Name);
        QFile F(QString::fromStdString(Name));
        if (!F.open(QIODevice::ReadOnly))
            return "<missing>";
        return F.readAll().toStdString();
    }

    // How many tables of the cup a dump holds: each begins with the tournament's title.
    static std::size_t TablesIn(const std::string& Dump) {
        std::size_t Tables = 0;
        for (std::size_t At = 0;
             (At = Dump.find("KVT - cup.kvt - Cup\r\n", At)) != std::string::npos; ++At)
            ++Tables;
        return Tables;
    }

    static std::vector<std::string> Column(const TGridFrame& Frame, int Col) {
        std::vector<std::string> Cells;
        for (int R = 1; R < Frame.Grid().RowCount(); ++R)
            Cells.push_back(Frame.Grid().Cells(Col, R));
        return Cells;
    }
    static std::vector<std::string> HeaderRow(const TGridFrame& Frame) {
        std::vector<std::string> Cells;
        for (int C = 0; C < Frame.Grid().ColCount(); ++C)
            Cells.push_back(Frame.Grid().Cells(C, 0));
        return Cells;
    }

    // The view's own controls that the window leaves narrower than they need or pushes past
    // the panel's right edge, by object name (class name when unnamed).
    static std::vector<std::string> SqueezedControls(const QWidget& Panel) {
        std::vector<std::string> Names;
        for (const QWidget* W : Panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const int Needed =
                W->minimumWidth() > 0 ? W->minimumWidth() : W->minimumSizeHint().width();
            if (W->isVisible() && (W->width() < Needed || W->geometry().right() >= Panel.width()))
                Names.push_back(W->objectName().isEmpty() ? W->metaObject()->className()
                                                          : W->objectName().toStdString());
        }
        return Names;
    }

    // The user's click on the text of a cell, the pointer brought there first.
    static void ClickText(TKVTStringGrid& Grid, int Col, int Row) {
        const QRect Cell = Grid.CellRect(Col, Row);
        const QPoint OnText(Cell.left() + Grid.DefaultIndent() + 3, Cell.center().y());
        QTest::mouseMove(Grid.viewport(), OnText);
        QTest::mouseClick(Grid.viewport(), Qt::LeftButton, Qt::NoModifier, OnText);
    }

    // A header or body cell pressed and released with the left button.
    static void Push(TGridFrame& Frame, int Col, int Row) {
        QWidget* Viewport = Frame.Grid().viewport();
        const QPoint Pos = Frame.Grid().CellRect(Col, Row).center();
        QTest::mousePress(Viewport, Qt::LeftButton, Qt::NoModifier, Pos);
        QTest::mouseRelease(Viewport, Qt::LeftButton, Qt::NoModifier, Pos);
    }

    QTemporaryDir Folder;
    std::unique_ptr<TSettings> Settings;
    TRecordingUi Ui;
    TTournament Tournament;
    TObjectFrameCollection Frames;
    std::unique_ptr<TStdForm> Form;

    // Helpers for fixtures that play the cup on.
    TMatch& AddMatch(TTeam* Host, TTeam* Guest, int HostGoals, int GuestGoals, int Day) {
        return AddPlayedMatch(Tournament, FGroup, Host, Guest, HostGoals, GuestGoals, Day);
    }
    static void Goal(TMatch& M, TSide Side, TPlayer* Scorer, int Minute,
                     TPlayer* Assistant = nullptr) {
        TGoal G;
        G.Flags = efSideFixed;
        G.Side = Side;
        G.Kind = gkPlain;
        G.Minute = ParseMinuteOrUnknown(std::to_string(Minute), poAllowAll);
        G.Persons[0] = Scorer;
        G.PersonCount = 1;
        if (Assistant)
            G.Persons[G.PersonCount++] = Assistant;
        const TScore Before = M.Goals.empty() ? MakeScore(0, 0) : M.Goals.back().Score;
        G.Score = Side == sdHost ? MakeScore(FirstGoals(Before) + 1, SecondGoals(Before))
                                 : MakeScore(FirstGoals(Before), SecondGoals(Before) + 1);
        M.Goals.push_back(G);
    }
    static void Starters(TMatch& M, TSide Side, std::initializer_list<TPlayer*> Players) {
        for (TPlayer* P : Players) {
            TPlayerStat E;
            E.Player = P;
            E.Flags = psfStateGiven;
            E.Entry = ParseLineUpEntry("@", poAllowAll);
            M.GetLineUp(Side).Entries.push_back(E);
        }
    }

    static void YellowCard(TMatch& M, TSide Side, TPlayer* Player, int Minute) {
        TBooking B;
        B.Flags = efSideFixed;
        B.Side = Side;
        B.Person = Player;
        B.Card = cdYellowCard;
        B.Minute = ParseMinuteOrUnknown(std::to_string(Minute), poAllowAll);
        M.Bookings.push_back(B);
    }

private:
    void BuildCup() {
        Tournament.SetName("Cup");
        FGroup = static_cast<TRoundRobinStage*>(Tournament.Stages().CreateStage(skRoundRobin));
        FGroup->SetShortName("Group");
        auto T = [&](const char* Name) {
            return static_cast<TTeam*>(Tournament.Teams().AddNew(Name));
        };
        auto P = [&](const char* Name) {
            return static_cast<TPlayer*>(Tournament.Players().AddNew(Name));
        };
        TTeam* Ajax = T("Ajax");
        TTeam* Bruges = T("Bruges");
        TTeam* Celtic = T("Celtic");
        TPlayer* Anders = P("Anders");
        TPlayer* Aaron = P("Aaron");
        TPlayer* Abel = P("Abel");
        TPlayer* Bart = P("Bart");
        TPlayer* Ben = P("Ben");
        TPlayer* Carl = P("Carl");

        TMatch& M1 = AddMatch(Ajax, Bruges, 2, 1, 1);
        Starters(M1, sdHost, {Anders, Aaron});
        Starters(M1, sdGuest, {Bart, Ben});
        Goal(M1, sdHost, Anders, 10);
        Goal(M1, sdGuest, Bart, 30);
        Goal(M1, sdHost, TPlayer::Null(), 80);

        TMatch& M2 = AddMatch(Celtic, Ajax, 0, 3, 8);
        Starters(M2, sdHost, {Carl});
        Starters(M2, sdGuest, {Anders, Aaron, Abel});
        Goal(M2, sdGuest, Anders, 5);
        Goal(M2, sdGuest, Anders, 50, Aaron);
        Goal(M2, sdGuest, Abel, 70);

        TMatch& M3 = AddMatch(Bruges, Celtic, 1, 1, 15);
        Starters(M3, sdHost, {Bart, Ben});
        Starters(M3, sdGuest, {Carl});
        Goal(M3, sdHost, Ben, 20);
        Goal(M3, sdGuest, Carl, 85);
        YellowCard(M3, sdHost, Bart, 40);

        Tournament.ReindexLists();
        Tournament.Matches().UpdateDerivedData();
        Tournament.Recalculate();
    }

    TRoundRobinStage* FGroup = nullptr;
};
