/*
 * Answers the model's upward calls. Every message box is built here from the model's button flags,
 * and the button the user presses is mapped back to a modal result. The text goes through the
 * program's text conversion or is read as UTF-8, and both routes end in ShowBox. The yes/no
 * helpers all pass through the virtual ShowMessageBox or ShowUtf8MessageBox, so replacing those
 * two catches every question. View, refresh and file requests go to the TShellCalls functions, and
 * a function left unset makes its request do nothing.
 */
#include "ui/app/QtUiServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/ShellHelpers.h"
#include "ui/forms/KVTForm.h"

namespace {

// One row per model button flag: the Qt standard button to add for it, and the result to return
// when the box answers with that button.
struct TButtonMap {
    TMsgDlgButtons Ours;
    QMessageBox::StandardButton Qt;
    TModalResult Result;
};

// ShowBox walks this table in both directions: from flags to Qt buttons while building the box,
// and from Qt's answer to the result after exec. A flag with no row here never gets a button.
constexpr TButtonMap ButtonMap[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbAll, QMessageBox::YesAll, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
};

// mtCustom, and any value the switch does not list, shows a box without an icon.
QMessageBox::Icon IconOf(TMsgDlgType Type) {
    switch (Type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString MessageNamingFile(const std::string& Key, const std::string& FileName) {
    return MessageQuoting(Key, PathToQString(FileName));
}

QWidget* TQtUiServices::MessageBoxParent() const {
    // The band asks for commands that the user may have given from another window (by a
    // shortcut): a box over the band would open far from where the user is.
    QWidget* Asking = TAskingWindow::Current();
    if (Asking && Asking != FParent)
        return Asking;
    if (QWidget* Modal = QApplication::activeModalWidget())
        return Modal;
    if (QWidget* Active = QApplication::activeWindow())
        return Active;
    // FParent is null until SetParentWidget is called, and the box then opens with no parent.
    return FParent;
}

TModalResult TQtUiServices::ShowMessageBox(const std::string& Text, TMsgDlgType Type,
                                           TMsgDlgButtons Buttons, TMsgDlgButtons DefaultButton) {
    // The text goes through ToQString, not UTF-8; texts that name files or quote user input take
    // ShowUtf8MessageBox instead.
    return ShowBox(ToQString(Text), Type, Buttons, DefaultButton);
}

TModalResult TQtUiServices::ShowUtf8MessageBox(const std::string& Utf8Text, TMsgDlgType Type,
                                               TMsgDlgButtons Buttons,
                                               TMsgDlgButtons DefaultButton) {
    return ShowBox(QString::fromStdString(Utf8Text), Type, Buttons, DefaultButton);
}

TUnsavedChoice TQtUiServices::AskAboutUnsavedChanges(const std::string& Utf8Text) {
    // Built with no standard buttons, so the four choices added below are the only ones in the
    // box.
    TPlacedDialog<QMessageBox> Box(QMessageBox::Warning, QApplication::applicationName(),
                                   QString::fromStdString(Utf8Text), QMessageBox::NoButton,
                                   MessageBoxParent());
    struct TChoiceButton {
        const char* CaptionKey;
        QMessageBox::ButtonRole Role;
        TUnsavedChoice Choice;
    };
    // Two choices share AcceptRole, so the answer is told apart by the clicked button's pointer,
    // not by role.
    static constexpr TChoiceButton Choices[] = {
        {"capTryAgain", QMessageBox::AcceptRole, TUnsavedChoice::Retry},
        {"capSaveAs...", QMessageBox::AcceptRole, TUnsavedChoice::SaveAs},
        {"capDropChanges", QMessageBox::DestructiveRole, TUnsavedChoice::Drop},
        {"capKeepChanges", QMessageBox::RejectRole, TUnsavedChoice::Keep},
    };
    std::vector<std::pair<QAbstractButton*, TUnsavedChoice>> Buttons;
    for (const TChoiceButton& C : Choices) {
        QPushButton* Button =
            Box.addButton(ToQString(TranslateKey(C.CaptionKey, tfShowKeyIfEmpty)), C.Role);
        Buttons.emplace_back(Button, C.Choice);
        // Return and Escape keep everything: a key meant for another window loses nothing.
        if (C.Choice == TUnsavedChoice::Keep) {
            Box.setDefaultButton(Button);
            Box.setEscapeButton(Button);
        }
    }
    // exec's return value is ignored: with custom buttons it does not identify the button, so
    // clickedButton is compared with each one below.
    Box.exec();
    for (const auto& [Button, Choice] : Buttons)
        if (Box.clickedButton() == Button)
            return Choice;
    // A box closed without any button that can be found counts as Keep, the same answer as Escape.
    return TUnsavedChoice::Keep;
}

TModalResult TQtUiServices::ShowBox(const QString& Text, TMsgDlgType Type,
                                    TMsgDlgButtons Buttons, TMsgDlgButtons DefaultButton) {
    TPlacedDialog<QMessageBox> Box(IconOf(Type), QApplication::applicationName(), Text,
                                   QMessageBox::NoButton, MessageBoxParent());
    for (const TButtonMap& B : ButtonMap)
        if (Buttons & B.Ours) {
            QPushButton* Button = Box.addButton(B.Qt);
            // If DefaultButton holds several flags, each match replaces the last one, so the later
            // table row wins; mbNo | mbCancel makes Cancel the default.
            if (DefaultButton & B.Ours)
                Box.setDefaultButton(Button);
        }
    // An empty Buttons mask would give a box with no way to answer. An OK button is added, and its
    // answer maps to mrOk.
    if (Box.buttons().isEmpty())
        Box.addButton(QMessageBox::Ok);
    // With standard buttons, exec returns the pressed QMessageBox::StandardButton, which the table
    // maps back to a result.
    const int Answer = Box.exec();
    for (const TButtonMap& B : ButtonMap)
        if (Answer == B.Qt)
            return B.Result;
    // Closed by Escape or the window's close button.
    return (Buttons & mbCancel) ? mrCancel : (Buttons & mbNo) ? mrNo : mrNone;
}

TModalResult TQtUiServices::MessageBox(const std::string& Text, TMsgDlgType Type,
                                       TMsgDlgButtons Buttons) {
    return ShowMessageBox(Text, Type, Buttons);
}

bool TQtUiServices::Confirm(const std::string& Text) {
    return ShowMessageBox(Text, mtConfirmation, mbYesNo) == mrYes;
}

bool TQtUiServices::ConfirmDiscard(const std::string& Text) {
    // Unlike Confirm, No answers Return, so a stray keypress never discards.
    return ShowMessageBox(Text, mtConfirmation, mbYesNo, mbNo) == mrYes;
}

bool TQtUiServices::ConfirmReplaceChangedFile(const std::string& FileName) {
    // The message is built as a QString so that the file name keeps its file-system form. It is
    // then passed on as UTF-8, which is what toStdString produces.
    const QString Text = MessageNamingFile("msgFileChangedOnDisk", FileName);
    return ShowUtf8MessageBox(Text.toStdString(), mtWarning, mbYesNo, mbNo) == mrYes;
}

bool TQtUiServices::WarningQuestion(const std::string& Text) {
    return ShowMessageBox(Text, mtWarning, mbYesNo) == mrYes;
}

void TQtUiServices::ShowError(const std::string& Text) {
    ShowMessageBox(Text, mtError, mbOK);
}

void TQtUiServices::ShowTypedError(const std::string& Utf8Text) {
    ShowUtf8MessageBox(Utf8Text, mtError, mbOK);
}

void TQtUiServices::ShowInformation(const std::string& Text) {
    ShowMessageBox(Text, mtInformation, mbOK);
}

void TQtUiServices::ShowMessage(const std::string& Text) {
    // mtCustom gives a plain box without an icon.
    ShowMessageBox(Text, mtCustom, mbOK);
}

void TQtUiServices::OpenView(TKVTObject* Obj) {
    // Each shell call is optional. Until the main window fills one in, the request it carries is
    // dropped.
    if (FCalls.OpenObject)
        FCalls.OpenObject(Obj);
}

void TQtUiServices::OpenView(TViewKind Kind, TKVTObject* Obj, const TViewParams& Params) {
    if (FCalls.OpenView)
        FCalls.OpenView(Kind, Obj, Params);
}

void TQtUiServices::ShowPopup(TKVTObject* Obj) {
    if (FCalls.ShowPopup)
        FCalls.ShowPopup(Obj);
}

void TQtUiServices::RefreshViews() {
    if (FCalls.RefreshAllViews)
        FCalls.RefreshAllViews();
}

void TQtUiServices::OpenURL(const std::string& Url) {
    OpenInHTMLViewer(Url);
}

void TQtUiServices::CloseViews(TKVTObject* Obj) {
    if (FCalls.CloseViews)
        FCalls.CloseViews(Obj);
}

void TQtUiServices::MoveViews(TKVTObject* From, TKVTObject* To) {
    if (FCalls.MoveViews)
        FCalls.MoveViews(From, To);
}

void TQtUiServices::OpenTournamentFile(const std::string& FileName) {
    if (FCalls.OpenTournamentFile)
        FCalls.OpenTournamentFile(FileName);
}
