#pragma once
// The calls that run upward from the model into the user interface: message boxes, opening
// views and editors, refreshing. The GUI installs its implementation at start-up; until then
// (and in tests that install nothing) a silent one answers "No".

#include <cstdint>
#include <string>

#include "model/LText.h"

class TKVTObject;
struct TMatchFilter;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// A set of buttons.
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYes = 1u << 0;
constexpr TMsgDlgButtons mbNo = 1u << 1;
constexpr TMsgDlgButtons mbOK = 1u << 2;
constexpr TMsgDlgButtons mbCancel = 1u << 3;
constexpr TMsgDlgButtons mbAbort = 1u << 4;
constexpr TMsgDlgButtons mbRetry = 1u << 5;
constexpr TMsgDlgButtons mbIgnore = 1u << 6;
constexpr TMsgDlgButtons mbAll = 1u << 7;
constexpr TMsgDlgButtons mbNoToAll = 1u << 8;
constexpr TMsgDlgButtons mbYesToAll = 1u << 9;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;

// The button that closed a dialog.
enum TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10
};

// The views and dialogs the model asks the GUI to open on an object.
enum TViewKind : std::uint8_t {
    vkTournamentByTeam,
    vkTournamentByPlayer,
    vkTeamByPlayer,
    vkTeamByPlayerByMatch,
    vkPlayerByMatch,
    vkRefereeByMatch,
    vkGoalStatistics,
    vkTeamStreaks,
    vkPlayerStreaks,
    vkMatchList, // the match filter view: a team's or a stage's matches
    vkMatchSheet,
    vkStandings,
    vkMissingData,
    vkPlayerSearch,
    vkTeamSearch,
    vkPlayersSummary, // the players of a folder's files summed by person
    vkPlayersForm, // the list forms, positioned on the item
    vkTeamsForm,
    vkTracking,   // the tracking dialog of the options, a stage or a team (modal)
    vkAllMatches, // the match list: every match of the tournament, day by day
    vkTournamentSummary,
};

// What a view starts from besides its object. Views find their subject in the open tournament
// by the object's short name.
struct TViewParams {
    // The selector record to start from; null: the tournament's default filter.
    const TMatchFilter* Filter = nullptr;
    // Searches: the folder to search in; empty opens the search without running it.
    std::string Folder;
};

// Every text handed to these operations is already translated.
class TUiServices {
public:
    virtual ~TUiServices() = default;

    virtual TModalResult MessageBox(const std::string& Text, TMsgDlgType Type,
                                    TMsgDlgButtons Buttons) = 0;
    // Confirmation with Yes and No; true for Yes.
    virtual bool Confirm(const std::string& Text) = 0;
    // A confirmation whose Yes throws away what the user typed: No is the default answer, so
    // that a Return meant for the form keeps the work. True for Yes.
    virtual bool ConfirmDiscard(const std::string& Text) { return Confirm(Text); }
    // Asked before a store replaces the file FileName when another program (or another copy
    // of this one) wrote it since the document last read or wrote it; true replaces it. Yes
    // loses the other program's changes, so No is the default answer; the default asks
    // ConfirmDiscard with "msgFileChangedOnDisk".
    virtual bool ConfirmReplaceChangedFile(const std::string& FileName);
    // Warning with Yes and No; true for Yes.
    virtual bool WarningQuestion(const std::string& Text) = 0;
    virtual void ShowError(const std::string& Text) = 0;
    // An error that quotes text as the user typed it, which the code page may not hold: the
    // text is UTF-8. The default passes the bytes on to ShowError unchanged.
    virtual void ShowTypedError(const std::string& Utf8Text) { ShowError(Utf8Text); }
    virtual void ShowInformation(const std::string& Text) = 0;
    // A plain message without a dialog type.
    virtual void ShowMessage(const std::string& Text) = 0;

    virtual void OpenView(TKVTObject* Obj) = 0;
    virtual void OpenView(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params) = 0;
    void OpenView(TViewKind Kind, TKVTObject* Obj) { OpenView(Kind, Obj, TViewParams{}); }
    // The context menu of Obj at the mouse position.
    virtual void ShowPopup(TKVTObject* Obj) = 0;
    // True when the editor closed with its changes accepted.
    virtual bool EditStage(TKVTObject* Stage) = 0;
    virtual bool EditMatch(TKVTObject* Match) = 0;
    virtual void RefreshViews() = 0;
    virtual void OpenURL(const std::string& Url) = 0;
    // Closes every open view of the object (it is about to be freed).
    virtual void CloseViews(TKVTObject* Obj) { (void)Obj; }
    // Every open view of From shows To from now on (From is being replaced).
    virtual void MoveViews(TKVTObject* From, TKVTObject* To) {
        (void)From;
        (void)To;
    }
    // Opens the tournament file as the current tournament.
    virtual void OpenTournamentFile(const std::string& FileName) { (void)FileName; }
};

// Does nothing and answers "No".
class TSilentUiServices : public TUiServices {
public:
    TModalResult MessageBox(const std::string&, TMsgDlgType, TMsgDlgButtons) override {
        return mrNo;
    }
    bool Confirm(const std::string&) override { return false; }
    bool WarningQuestion(const std::string&) override { return false; }
    void ShowError(const std::string&) override {}
    void ShowInformation(const std::string&) override {}
    void ShowMessage(const std::string&) override {}
    void OpenView(TKVTObject*) override {}
    void OpenView(TViewKind, TKVTObject*, const TViewParams&) override {}
    void ShowPopup(TKVTObject*) override {}
    bool EditStage(TKVTObject*) override { return false; }
    bool EditMatch(TKVTObject*) override { return false; }
    void RefreshViews() override {}
    void OpenURL(const std::string&) override {}
};

// The installed services are not owned; nullptr restores the silent ones.
void SetUiServices(TUiServices* Services);
TUiServices& UiServices();

// The standard message boxes; the text is translated with flags 3.
TModalResult MessageBoxLText(const TLText& Text, TMsgDlgType Type, TMsgDlgButtons Buttons);
TModalResult MessageBoxKey(const std::string& Key, TMsgDlgType Type, TMsgDlgButtons Buttons);
bool ConfirmLText(const TLText& Text);
bool ConfirmKey(const std::string& Key);
bool ConfirmDiscardKey(const std::string& Key);
bool WarningQuestionKey(const std::string& Key);
void ShowErrorLText(const TLText& Text);
void ShowErrorKey(const std::string& Key);
void ShowInformationLText(const TLText& Text);
