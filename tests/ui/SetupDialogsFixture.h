#pragma once
// The set-up dialogs over a small tournament with a saved file and the program's English texts;
// error boxes are recorded, and a test reloads the file to see what a commit wrote.
//
// Stages in tree order: DEFAULT; League > Group A > Matchday 1, League > Group B, C, D;
// Cup > Final. Teams: Ajax, Bruges, Celtic. User statistics: players Shots, Passes; teams
// Corners. Suggested names of stages and statistics: the first, and "capTable".

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "KeyboardWalk.h"
#include "ProgramTexts.h"
#include "RecordedErrors.h"
#include "fileformat/TournamentFile.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/StatList.h"
#include "model/TempFolder.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "model/UiServices.h"

class SetupDialogsTest : public ::testing::Test {
protected:
    SetupDialogsTest() {
        InstallProgramTexts(Folder.File(""));
        // Suggested names, one of them spelled like a label key.
        Folder.Write("stages.txt", "Group stage\r\ncapTable\r\n");
        Folder.Write("stats.txt", "Shots on target\r\ncapTable\r\n");
        Settings = std::make_unique<TSettings>(Folder.File(""));
        SetTournamentFileFormat(&Format);
        T.NewTournament();
        T.SetName("Cup");
        T.SetFileName(Folder.File("cup.kvt"));
        TStage* League = AddStage(skRoundRobin, "League", nullptr);
        TStage* GroupA = AddStage(skRoundRobin, "Group A", League);
        AddStage(skMatchDay, "Matchday 1", GroupA);
        for (const char* Name : {"Group B", "Group C", "Group D"})
            AddStage(skRoundRobin, Name, League);
        TStage* Cup = AddStage(skKnockoutRound, "Cup", nullptr);
        AddStage(skPlayOff, "Final", Cup);
        for (const char* Name : {"Ajax", "Bruges", "Celtic"})
            T.Teams().AddNew(Name);
        for (const char* Name : {"Shots", "Passes"})
            T.Options().PlayerStats().AddUserStat(UserStat(Name));
        T.Options().TeamStats().AddUserStat(UserStat("Corners"));
        T.Save();
    }
    ~SetupDialogsTest() override { SetTournamentFileFormat(nullptr); }

    static TUserStat UserStat(const std::string& Name) {
        TUserStat S;
        S.Name = Name;
        S.FullName = Name;
        S.ShortName = Name.substr(0, 3);
        return S;
    }
    TStage* AddStage(std::uint8_t Kind, const std::string& Name, TStage* Parent) {
        TStage* S = T.Stages().CreateStage(Kind);
        S->SetShortName(Name);
        S->SetParent(Parent);
        return S;
    }
    TStage* Stage(const std::string& Name) const {
        for (int I = 0; I < T.Stages().Count(); ++I)
            if (T.Stages().Stage(I)->ShortName() == Name)
                return T.Stages().Stage(I);
        return nullptr;
    }
    TTeam* Team(const std::string& Name) const {
        return static_cast<TTeam*>(T.Teams().FindTeam(Name));
    }
    // The file as the last save left it.
    std::unique_ptr<TTournament> Reloaded() const {
        return TTournament::LoadFromFile(T.FileName(), nullptr);
    }

    // Shows a prepared dialog as the active window.
    static void Show(QWidget* Form) {
        Form->show();
        QApplication::setActiveWindow(Form);
        QApplication::processEvents();
    }
    static void Type(QLineEdit* Edit, const QString& Text) {
        Edit->setFocus();
        Edit->selectAll();
        if (Text.isEmpty())
            QTest::keyClick(Edit, Qt::Key_Delete);
        else
            QTest::keyClicks(Edit, Text);
    }
    static void Type(QComboBox* Combo, const QString& Text) { Type(Combo->lineEdit(), Text); }
    static void Click(QAbstractButton* B) {
        QTest::mouseClick(B, Qt::LeftButton, {}, QPoint(8, B->height() / 2));
    }
    static void Spin(QSpinBox* S, int Value) {
        S->setFocus();
        while (S->value() < Value)
            QTest::keyClick(S, Qt::Key_Up);
        while (S->value() > Value)
            QTest::keyClick(S, Qt::Key_Down);
    }
    // Toggles a check list item with the space bar, as the keyboard user does.
    static void ToggleItem(QListWidget* List, int Row) {
        List->setFocus();
        List->setCurrentRow(Row);
        QTest::keyClick(List, Qt::Key_Space);
    }
    static std::vector<std::string> ItemTexts(const QListWidget* List) {
        std::vector<std::string> Texts;
        for (int I = 0; I < List->count(); ++I)
            Texts.push_back(List->item(I)->text().toStdString());
        return Texts;
    }
    static std::vector<int> CheckedRows(const QListWidget* List) {
        std::vector<int> Rows;
        for (int I = 0; I < List->count(); ++I)
            if (List->item(I)->checkState() == Qt::Checked)
                Rows.push_back(I);
        return Rows;
    }
    TTempFolder Folder;
    std::unique_ptr<TSettings> Settings;
    TKVTTournamentFileFormat Format;
    TRecordedErrors Boxes;
    TTournament T;
};
