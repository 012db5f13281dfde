#pragma once
// What the frame tests share: a recording user-interface service, a small generated tournament
// with a file name, and the process-wide frame collection around every test.

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/Match.h"
#include "model/PackedDate.h"
#include "model/Scores.h"
#include "model/Settings.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "tools/DemoTournament.h"
#include "ui/base/QtText.h"
#include "ui/frames/FrameCollection.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/ObjectFrame.h"

// A ninety-minute match of the stage with its final score, played on the given day of March
// 2024; the tournament owns it.
inline TMatch& AddPlayedMatch(TTournament& Tournament, TStage* Stage, TTeam* Host, TTeam* Guest,
                              int HostGoals, int GuestGoals, int Day) {
    TKVTOwner<TMatch> M = TMatch::CreateForStage(&Tournament.Matches(), Stage);
    M->HostTeam = Host;
    M->GuestTeam = Guest;
    M->Score =
        MakeScore(static_cast<std::uint8_t>(HostGoals), static_cast<std::uint8_t>(GuestGoals));
    M->Date = TPackedDate{2024, 3, static_cast<std::uint8_t>(Day)};
    M->PlayingTime = 90;
    TMatch* Raw = M.get();
    Tournament.Matches().AddSorted(std::move(M));
    return *Raw;
}

// The bytes of a report the test wrote; empty when there is none.
inline std::string ReportBytes(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

// Each line followed by CR LF, as the reports write them.
inline std::string ReportLines(std::initializer_list<std::string> Lines) {
    std::string Text;
    for (const std::string& Line : Lines)
        Text += Line + "\r\n";
    return Text;
}

// How every report of the cup written by a view begins, up to the table's opening tag.
inline const std::string CupReportHead =
    "<HTML>\r\n<HEAD>\r\n<TITLE>KVT - cup.kvt - Cup</TITLE>\r\n"
    "<LINK href='stats.css' rel='stylesheet' type='text/css' />\r\n"
    "<LINK href='style.css' rel='stylesheet' type='text/css' />\r\n"
    "<META content='text/html; charset=windows-1251' http-equiv='Content-Type' />\r\n"
    "</HEAD>\r\n<BODY>\r\n<DIV align='center'>\r\n"
    "<TABLE class='Form' align='center'>\r\n";

// How every HTML report ends after the table's last separator.
inline const std::string ReportTail = "</TABLE>\r\n</DIV>\r\n<BR>\r\n</BODY>\r\n</HTML>\r\n";

class TRecordingUi : public TSilentUiServices {
public:
    struct TOpened {
        TViewKind Kind;
        TKVTObject* Object;
        bool HasFilter;
        TMatchFilter Filter;
    };
    std::vector<std::string> Errors;
    std::vector<std::string> Urls;
    std::vector<TOpened> Opened;
    std::vector<TKVTObject*> Edited;

    void ShowError(const std::string& Text) override { Errors.push_back(Text); }
    void OpenURL(const std::string& Url) override { Urls.push_back(Url); }
    void OpenView(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params) override {
        Opened.push_back({Kind, Obj, Params.Filter != nullptr,
                          Params.Filter ? *Params.Filter : TMatchFilter()});
    }
    bool EditMatch(TKVTObject* Match) override {
        Edited.push_back(Match);
        return false;
    }
};

// Answers every question as the test says and records it.
class TAnsweringUi : public TRecordingUi {
public:
    std::vector<std::string> Questions;
    bool Answer = false;
    bool Confirm(const std::string& Text) override {
        Questions.push_back(Text);
        return Answer;
    }
};

// Records what the hosts ask of the selector, as "Operation Title"; the first owner in its
// list is the current one.
class TRecordingSelector : public ISelectorFrame {
public:
    std::vector<std::string> Calls;
    std::vector<TStatFrame*> Owners;
    TMatchFilter FormFilter;

    void Note(const char* Operation, TStatFrame* Frame) {
        Calls.push_back(std::string(Operation) + (Frame ? " " + Frame->Title() : ""));
    }
    void ShowSelector() override { Note("Show", nullptr); }
    void AddSelectorOwner(TStatFrame* Frame) override {
        Note("Add", Frame);
        std::erase(Owners, Frame);
        Owners.insert(Owners.begin(), Frame);
    }
    void DropSelectorOwner(TStatFrame* Frame) override {
        Note("Drop", Frame);
        std::erase(Owners, Frame);
    }
    void ForgetSelectorOwner(TStatFrame* Frame) override {
        Note("Forget", Frame);
        std::erase(Owners, Frame);
    }
    void UpdateSelectorOwner(TStatFrame* Frame) override { Note("Update", Frame); }
    void LoadSelector(TStatFrame* Frame) override { Note("Load", Frame); }
    TStatFrame* GetSelectorOwner() const override {
        return Owners.empty() ? nullptr : Owners.front();
    }
    void UpdateFormFilter(TMatchFilter& Filter) override { Filter = FormFilter; }
};

// Captions of the menu's entries; a separator is "-", a submenu "name>" followed by its
// entries in brackets.
inline std::vector<std::string> MenuEntries(const QMenu& Menu) {
    std::vector<std::string> Result;
    for (QAction* A : Menu.actions()) {
        if (A->isSeparator()) {
            Result.push_back("-");
            continue;
        }
        std::string Caption = FromQString(A->text());
        if (A->menu()) {
            Result.push_back(Caption + ">");
            for (const std::string& Sub : MenuEntries(*A->menu()))
                Result.push_back("[" + Sub + "]");
            continue;
        }
        Result.push_back(Caption);
    }
    return Result;
}

inline QAction* FindMenuEntry(const QMenu& Menu, const std::string& Caption) {
    for (QAction* A : Menu.actions()) {
        if (FromQString(A->text()) == Caption)
            return A;
        if (A->menu())
            if (QAction* Sub = FindMenuEntry(*A->menu(), Caption))
                return Sub;
    }
    return nullptr;
}

// The settings of the folder as the process-wide settings, for as long as the result lives.
inline std::unique_ptr<TSettings> LoadSettings(const std::string& Folder) {
    return std::make_unique<TSettings>(Folder);
}

class FramesTest : public ::testing::Test {
protected:
    FramesTest() {
        SetUiServices(&Ui);
        MakeDemoTournament(Tournament, {4, 1, 1, false});
        // In a folder of the test's own: a save never meets another test's file.
        Tournament.SetFileName(TournamentFolder.filePath("kvt-frames-test.kvt").toStdString());
        SetFrameTournament(&Tournament);
    }
    ~FramesTest() override {
        SetFrameTournament(nullptr);
        SetUiServices(nullptr);
    }
    // Lets windows closed during the test go.
    static void DeletePending() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir TournamentFolder;
    TRecordingUi Ui;
    TTournament Tournament;
    TObjectFrameCollection Frames;
};
