#pragma once
// The program's main window over a program folder of its own, with message boxes recorded
// instead of shown, and tournament files made through the model.

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "ProgramTexts.h"
#include "fileformat/TournamentFile.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Scores.h"
#include "model/Stages.h"
#include "model/TempFolder.h"
#include "model/Tournament.h"
#include "ui/app/MainWindow.h"
#include "ui/app/QtUiServices.h"

class TRecordingServices : public TQtUiServices {
public:
    // Every message box is answered with Answer (No unless the test says otherwise), the
    // question about unsaved changes with UnsavedAnswer; with RealBoxes the program's own boxes
    // ask instead, once recorded.
    TRecordingServices(std::vector<std::string>& Messages, const TModalResult& Answer,
                       const TUnsavedChoice& UnsavedAnswer, const bool& RealBoxes)
        : FMessages(Messages), FAnswer(Answer), FUnsavedAnswer(UnsavedAnswer),
          FRealBoxes(RealBoxes) {}
    TModalResult ShowMessageBox(const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
                                TMsgDlgButtons Default) override {
        FMessages.push_back(Text);
        return FRealBoxes ? TQtUiServices::ShowMessageBox(Text, Type, Buttons, Default) : FAnswer;
    }
    TModalResult ShowUtf8MessageBox(const std::string& Utf8Text, TMsgDlgType Type,
                                    TMsgDlgButtons Buttons, TMsgDlgButtons Default) override {
        FMessages.push_back(Utf8Text);
        return FRealBoxes ? TQtUiServices::ShowUtf8MessageBox(Utf8Text, Type, Buttons, Default)
                          : FAnswer;
    }
    TUnsavedChoice AskAboutUnsavedChanges(const std::string& Utf8Text) override {
        FMessages.push_back(Utf8Text);
        return FRealBoxes ? TQtUiServices::AskAboutUnsavedChanges(Utf8Text) : FUnsavedAnswer;
    }

private:
    std::vector<std::string>& FMessages;
    const TModalResult& FAnswer;
    const TUnsavedChoice& FUnsavedAnswer;
    const bool& FRealBoxes;
};

// Writes a tournament of Teams teams that meet once in the default round robin, plus a cup
// stage, with the file format of the running program or one of its own.
inline void WriteTestTournament(const std::string& FileName, const std::string& Name,
                                int Teams = 4) {
    std::unique_ptr<TKVTTournamentFileFormat> Own;
    try {
        TournamentFileFormat();
    } catch (const std::exception&) {
        Own = std::make_unique<TKVTTournamentFileFormat>();
        SetTournamentFileFormat(Own.get());
    }
    {
        TTournament T;
        T.NewTournament();
        T.SetName(Name);
        std::vector<TTeam*> Added;
        for (int I = 0; I < Teams; ++I)
            Added.push_back(static_cast<TTeam*>(T.Teams().AddNew("Team " + std::to_string(I))));
        TStage* League = T.Stages().Stage(0);
        TStage* Cup = T.Stages().CreateStage(skKnockoutRound);
        Cup->SetShortName("Cup");
        int Day = 1;
        for (int A = 0; A < Teams; ++A)
            for (int B = A + 1; B < Teams; ++B) {
                TKVTOwner<TMatch> M = TMatch::CreateForStage(&T.Matches(), League);
                M->HostTeam = Added[static_cast<std::size_t>(A)];
                M->GuestTeam = Added[static_cast<std::size_t>(B)];
                M->Score = MakeScore(static_cast<std::uint8_t>(A % 3), 1);
                M->Date = TPackedDate{2024, 3, static_cast<std::uint8_t>(Day++ % 28 + 1)};
                M->PlayingTime = 90;
                T.Matches().AddSorted(std::move(M));
            }
        T.SetFileName(FileName);
        T.SaveNewest();
    }
    if (Own)
        SetTournamentFileFormat(nullptr);
}

// A program folder of its own for every test: nothing is written into the source tree.
// The first frame of the class in a shown window of the program, null when none is open.
template <typename TFrame> TFrame* OpenFrame() {
    for (QWidget* W : QApplication::topLevelWidgets())
        if (W->isVisible())
            if (auto* Frame = W->findChild<TFrame*>())
                return Frame;
    return nullptr;
}

class TMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("KVT_HOME", Home.File("").c_str(), 1);
        InstallProgramTexts(Home.File(""));
    }
    void TearDown() override {
        Main.reset();
        unsetenv("KVT_HOME");
    }

    TfrmMain& Start() {
        Main = std::make_unique<TfrmMain>(
            std::make_unique<TRecordingServices>(Messages, Answer, UnsavedAnswer, RealBoxes));
        Main->CreateAutoWindows();
        return *Main;
    }
    std::string Caption() const { return Main->windowTitle().toStdString(); }

    TTempFolder Home;
    TTempFolder Data;
    std::vector<std::string> Messages;
    TModalResult Answer = mrNo;
    TUnsavedChoice UnsavedAnswer = TUnsavedChoice::Keep;
    bool RealBoxes = false;
    std::unique_ptr<TfrmMain> Main;
};
