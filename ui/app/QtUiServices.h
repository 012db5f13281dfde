#pragma once
// The model's calls upward answered with Qt. The whole route of such a call, written here
// once:
//
//   model (a commit, an item's Show..., a check's question)
//     -> UiServices(): the TUiServices that SetUiServices installed (model/UiServices.h)
//     -> TQtUiServices, made and installed by the main window: message boxes and web links
//        it answers itself; the match editor through the function ui/program installs
//        (SetMatchEditor); everything else through the TShellCalls the main window fills in
//     -> TfrmMain: OpenTournamentFile; RefreshAllViews (selector, every view, the actions);
//        a view of a kind through ui/frames/ViewRegistry; an object's own view or context
//        menu through the explorer frame
//     -> TObjectFrameCollection: the refresh of every view, and the views of a removed or
//        replaced item (CloseViews, MoveViews).

#include <QString>
#include <functional>
#include <string>

#include "model/UiServices.h"

class QWidget;

// The message of Key with the file as its first parameter, the file name shown as the file
// system holds it (the label text goes through the code page, the name does not).
QString MessageNamingFile(const std::string& Key, const std::string& FileName);

// The answers to the question asked before the open tournament is closed or replaced while it
// holds changes its file lacks.
enum class TUnsavedChoice { Keep, Retry, SaveAs, Drop };

// What the services ask of the program's shell (the route above); the main window fills it in.
struct TShellCalls {
    std::function<void(const std::string&)> OpenTournamentFile;
    std::function<void()> RefreshAllViews;
    std::function<void(TViewKind, TKVTObject*, const TViewParams&)> OpenView;
    std::function<void(TKVTObject*)> OpenObject;
    std::function<void(TKVTObject*)> ShowPopup;
    std::function<void(TKVTObject*)> CloseViews;
    std::function<void(TKVTObject*, TKVTObject*)> MoveViews;
};

class TQtUiServices : public TUiServices {
public:
    TQtUiServices() = default;

    // The window message boxes fall back to when no other window of the program is active.
    void SetParentWidget(QWidget* Parent) { FParent = Parent; }
    // The window a message box opens over: the window that asked (see TAskingWindow) unless
    // that is the fallback, else the active modal dialog, else the active window, else the
    // fallback.
    QWidget* MessageBoxParent() const;
    void SetShellCalls(TShellCalls Calls) { FCalls = std::move(Calls); }

    // Every message box goes through this one; tests replace it. DefaultButton (one of
    // Buttons) answers Return; without one the box chooses its usual default.
    virtual TModalResult ShowMessageBox(const std::string& Text, TMsgDlgType Type,
                                        TMsgDlgButtons Buttons, TMsgDlgButtons DefaultButton = 0);

    // The same for a text in UTF-8: one that names a file or quotes what the user typed.
    virtual TModalResult ShowUtf8MessageBox(const std::string& Utf8Text, TMsgDlgType Type,
                                            TMsgDlgButtons Buttons,
                                            TMsgDlgButtons DefaultButton = 0);
    // The question about changes the file lacks (UTF-8): try the store again, save under
    // another name, drop them, or keep them, which Return and Escape answer. Tests replace it.
    virtual TUnsavedChoice AskAboutUnsavedChanges(const std::string& Utf8Text);

    TModalResult MessageBox(const std::string& Text, TMsgDlgType Type,
                            TMsgDlgButtons Buttons) override;
    bool Confirm(const std::string& Text) override;
    bool ConfirmDiscard(const std::string& Text) override;
    bool ConfirmReplaceChangedFile(const std::string& FileName) override;
    bool WarningQuestion(const std::string& Text) override;
    void ShowError(const std::string& Text) override;
    void ShowTypedError(const std::string& Utf8Text) override;
    void ShowInformation(const std::string& Text) override;
    void ShowMessage(const std::string& Text) override;

    void OpenView(TKVTObject* Obj) override;
    void OpenView(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params) override;
    void ShowPopup(TKVTObject* Obj) override;
    // The stage editor the program installs; without one nothing changes.
    bool EditStage(TKVTObject* Stage) override { return FEditStage && FEditStage(Stage); }
    void SetStageEditor(std::function<bool(TKVTObject*)> Editor) {
        FEditStage = std::move(Editor);
    }
    // The match editor the program installs; without one nothing changes.
    bool EditMatch(TKVTObject* Match) override { return FEditMatch && FEditMatch(Match); }
    void SetMatchEditor(std::function<bool(TKVTObject*)> Editor) {
        FEditMatch = std::move(Editor);
    }
    void RefreshViews() override;
    void OpenURL(const std::string& Url) override;
    void CloseViews(TKVTObject* Obj) override;
    void MoveViews(TKVTObject* From, TKVTObject* To) override;
    void OpenTournamentFile(const std::string& FileName) override;

private:
    TModalResult ShowBox(const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
                         TMsgDlgButtons DefaultButton = 0);

    QWidget* FParent = nullptr;
    TShellCalls FCalls;
    std::function<bool(TKVTObject*)> FEditMatch;
    std::function<bool(TKVTObject*)> FEditStage;
};
