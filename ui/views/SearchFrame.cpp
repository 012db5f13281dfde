/*
 * Runs a search over the files of a folder on a worker thread, shows the rows it finds, and offers
 * row menus that search again or open the file a row came from. Search builds the job from the
 * filter, starts a TSearchThread and starts the poll timer. PollSearch copies the thread's
 * progress into the status line; once the thread is finished it takes the result, and EndSearch
 * rebuilds the report objects and releases the lock that Search took. While a run is on, a
 * TFileCommandHold switches the shell's file operations off through a process-wide count. A run
 * that is given up is handed to the shell's stopping list rather than waited for.
 */
#include "ui/views/SearchFrame.h"

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "model/IntSet.h"
#include "model/Locations.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/StrUtils.h"
#include "model/TextManager.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "stats/StoppingSearches.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/ShellHelpers.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FrameMenus.h"
#include "ui/grid/StatGrid.h"

namespace {

// GUI thread only, like every window.
TSearchShell& Shell() {
    // A function-local static, so it exists on first use. SetSearchShell overwrites it, and each
    // of its callbacks used here is tested before it is called.
    static TSearchShell Installed;
    return Installed;
}
// The live TFileCommandHolds.
int GFileCommandHolds = 0;

// How often a view looks at its running search: often enough for the status line to follow,
// rarely enough to cost the window nothing.
constexpr int PollMilliseconds = 30;

QString PathText(const std::string& Path) {
    // QFile::decodeName reads the bytes as a local file name, and SearchDir uses encodeName to
    // turn the text back into bytes.
    return QFile::decodeName(QByteArray::fromStdString(Path));
}

// A file name among the program's texts: what the code page cannot hold shows as "?".
std::string FileNameText(const std::string& Path) {
    return FromQStringMarked(PathText(Path));
}

// The name a menu entry gives a player row: a summed person whose rule keeps only a date has no
// full name, and is named as the table names him.
std::string MenuName(const TPlayer& Row) {
    const std::string Full = Row.GetFullName();
    return Full.empty() ? Row.GetSortName() : Full;
}

std::string Counted(const char* Key, int Count) {
    // The key is given with the count and translated as a message text.
    return TranslateLText(MakeLTextNumber(Key, Count), tfMessage);
}

// "12 files searched, 1 file could not be read, 1 folder could not be read".
std::string CountsText(const TSearchProgress& P) {
    // The count of files searched is always shown, even at 0. Skipped files and unreadable folders
    // are added only when their counts are positive.
    std::string Text = Counted("cntFilesSearched", P.Files);
    if (P.Skipped > 0)
        Text += ", " + Counted("cntFilesSkipped", P.Skipped);
    if (P.UnreadableFolders > 0)
        Text += ", " + Counted("cntFoldersSkipped", P.UnreadableFolders);
    return Text;
}

} // namespace

void SetSearchShell(TSearchShell Shell) {
    ::Shell() = std::move(Shell);
}

TFileCommandHold::TFileCommandHold() {
    // Only the first hold, which takes the count from 0 to 1, switches operations off; further
    // holds only count. Example: with two frames searching, operations come back only when both
    // holds are gone.
    if (GFileCommandHolds++ == 0 && Shell().SetFileOperations)
        Shell().SetFileOperations(false);
}

TFileCommandHold::~TFileCommandHold() {
    if (--GFileCommandHolds == 0 && Shell().SetFileOperations)
        Shell().SetFileOperations(true);
}

TSearchFrame::TSearchFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TGridFrame(Owner, std::move(Host)) {
    // Neither refreshed with all views nor closed when another tournament is opened; the stage
    // is not the selector's to choose.
    SetFrameFlags(0);
    SetSelectorMask(SelectorMask() & ~scStage);
    // Passing the frame's own filter through SetFilter strips the stage and the other object
    // references from the start.
    SetFilter(Filter());

    FLayout = new QGridLayout(pnMain());
    FLayout->setContentsMargins(4, 4, 4, 4);
    auto* FolderRow = new QHBoxLayout();
    lbSearchArea = new QLabel("capSearchArea:", pnMain());
    edSearchDir = new QLineEdit(pnMain());
    edSearchDir->setObjectName("edSearchDir");
    lbSearchArea->setBuddy(edSearchDir);
    btBrowse = new QPushButton("capBrowse...", pnMain());
    btBrowse->setObjectName("btBrowse");
    btBrowse->setAutoDefault(false);
    FolderRow->addWidget(lbSearchArea);
    FolderRow->addWidget(edSearchDir, 1);
    FolderRow->addWidget(btBrowse);
    // The folder row spans every column of row 0.
    FLayout->addLayout(FolderRow, 0, 0, 1, -1);
    connect(btBrowse, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btBrowseClick(); }); });

    // The timer is not started here. Search starts it, and PollSearch or LetRunStop stops it.
    FPoll = new QTimer(this);
    FPoll->setInterval(PollMilliseconds);
    connect(FPoll, &QTimer::timeout, this, [this] { Guarded(this, [this] { PollSearch(); }); });
}

TSearchFrame::~TSearchFrame() {
    try {
        // A run still going is handed off so that the frame can go without waiting. Nothing may
        // escape a destructor, so any exception is swallowed.
        LetRunStop();
    } catch (...) {
        // The list could not take the run: it was stopped and waited for instead.
    }
}

void TSearchFrame::AfterConstruction() {
    TGridFrame::AfterConstruction();
    // The grid is built once, empty, so the view shows its columns before any search. The first
    // folder comes from the shell when it offers one.
    LockReports();
    CreateReportObjects();
    UpdateReports();
    UnlockReports();
    if (Shell().OpenFileInitialDir)
        SetSearchDir(Shell().OpenFileInitialDir());
}

void TSearchFrame::SetFilter(const TMatchFilter& Source) {
    // Keeps only what a folder search uses. The stage survives only as its path text in
    // FStagePath, which is empty when the stage is missing or invalid. Stage, team, pair, venue,
    // stage set and position are reset to their all or null items.
    Filter() = Source;
    TMatchSelection& S = Filter().Selection;
    FStagePath = S.Stage && S.Stage->IsValid() ? S.Stage->GetPath() : std::string();
    S.Stage = AllStagesItem();
    S.Team = TTeam::Null();
    S.PairFirst = TTeam::Null();
    S.PairSecond = TTeam::Null();
    S.Venue = TLocation::Null();
    SetClear(S.StageSet);
    Filter().Position = GlobalNullItem();
}

void TSearchFrame::SetSearchButton(QPushButton* Button) {
    // SetOperations disables this button while a run is on.
    FSearchButton = Button;
    connect(Button, &QPushButton::clicked, this, [this] { Guarded(this, [this] { Search(); }); });
}

void TSearchFrame::SetOperations(bool Enabled) {
    // Enabling drops the hold. Disabling creates a hold only when none is held, so a frame never
    // counts twice.
    if (FSearchButton)
        FSearchButton->setEnabled(Enabled);
    if (Enabled)
        FFileCommandHold.reset();
    else if (!FFileCommandHold)
        FFileCommandHold.emplace();
}

void TSearchFrame::SetSearchDir(const std::string& Folder) {
    SetEditTextSilently(edSearchDir, PathText(Folder));
}

std::string TSearchFrame::SearchDir() const {
    // Trimmed text is encoded back to file-name bytes; an empty edit gives an empty folder.
    return QFile::encodeName(edSearchDir->text().trimmed()).toStdString();
}

void TSearchFrame::btBrowseClick() {
    std::string Folder;
    // The dialog starts at the current folder, and the edit changes only when the dialog returns
    // true.
    if (BrowseForFolder(TranslateKey("capSearchArea", tfMessage), SearchDir(), Folder, this))
        SetSearchDir(Folder);
}

// ---- The run ---------------------------------------------------------------------------------

void TSearchFrame::FullUpdate() {
    // A refresh asked for while a search runs is dropped; the run ends with its own update in
    // EndSearch.
    if (!Running())
        TGridFrame::FullUpdate();
}

void TSearchFrame::BeforeUpdate() {
    // Clears the status, shows the wait cursor and switches file operations off until
    // LeaveRunning.
    Host()->SetStatusText(this, std::string());
    TGridFrame::BeforeUpdate();
    setCursor(Qt::WaitCursor);
    SetOperations(false);
}

void TSearchFrame::AfterUpdate() {
    // FCounted is set by Search, so counts join the table status only after a search has started.
    LeaveRunning();
    TGridFrame::AfterUpdate();
    if (FCounted)
        Host()->SetStatusText(this, TranslateLText(TableStatus(), tfMessage) + "; " +
                                        CountsText(FProgress));
}

void TSearchFrame::LeaveRunning() {
    unsetCursor();
    SetOperations(true);
}

void TSearchFrame::CycleAborted() {
    TGridFrame::CycleAborted();
    // An aborted cycle also restores the cursor and file operations.
    LeaveRunning();
}

void TSearchFrame::Search() {
    // The criteria first: one the search cannot take leaves the view as it was.
    TSearchFilter SearchFilter = MakeSearchFilter(Filter());
    SearchFilter.StagePath = FStagePath;
    std::unique_ptr<TFolderSearch> Job = NewSearch(SearchFilter);
    const TTournament* Open = FrameTournament();
    // A new search while one runs hands the old run off and keeps the lock and busy state it had;
    // otherwise BeforeUpdate and LockReports open a fresh cycle.
    if (FThread) {
        LetRunStop();
    } else {
        BeforeUpdate();
        LockReports();
    }
    FProgress = TSearchProgress();
    FProgress.Folder = SearchDir();
    FCounted = true;
    try {
        // If creating the thread throws, AbortCycle ends the cycle. The timer still starts, and
        // PollSearch stops it on its first tick because there is no thread.
        FThread = std::make_unique<TSearchThread>(SearchDir(), std::move(Job),
                                                  Open ? Open->Countries() : nullptr);
    } catch (...) {
        AbortCycle();
    }
    ShowProgress();
    FPoll->start();
}

void TSearchFrame::PollSearch() {
    if (!FThread) {
        FPoll->stop();
        return;
    }
    const TSearchProgress Now = FThread->Progress();
    // The status line is rewritten only when the progress has changed since the last tick.
    if (!(Now == FProgress)) {
        FProgress = Now;
        ShowProgress();
    }
    if (!FThread->Finished())
        return;
    FPoll->stop();
    // Moving the thread into a local empties FThread before the result is taken; the thread object
    // goes when this method returns. If TakeResult fails, Result stays null and EndSearch ends the
    // cycle through CycleAborted.
    const std::unique_ptr<TSearchThread> Thread = std::move(FThread);
    FProgress = Thread->Progress();
    std::unique_ptr<TFolderSearch> Result;
    try {
        Result = Thread->TakeResult();
    } catch (...) {
        AbortCycle();
    }
    EndSearch(std::move(Result));
}

void TSearchFrame::EndSearch(std::unique_ptr<TFolderSearch> Result) {
    if (!Result) {
        CycleAborted();
        return;
    }
    try {
        // The engine's thread has walked and sorted; the steps that touch the window follow.
        TakeSearch(std::move(Result));
        FreeReportObjects();
        CreateReportObjects();
        UpdateReports();
        UnlockReports();
        AfterUpdate();
    } catch (...) {
        AbortCycle();
    }
}

bool TSearchFrame::CloseQuery() {
    // Closing during a run hands the run off and ends the cycle. The window may close only when
    // the frame is no longer Busy.
    if (FThread) {
        LetRunStop();
        CycleAborted();
    }
    return !Busy();
}

void TSearchFrame::LetRunStop() {
    // The timer stops first so that no poll touches a thread being handed off. When a stopping
    // list exists it takes the thread; otherwise the reset below releases it here.
    FPoll->stop();
    if (!FThread)
        return;
    TStoppingSearches* Stopping = Shell().StoppingRuns ? Shell().StoppingRuns() : nullptr;
    if (Stopping)
        Stopping->Add(std::move(FThread));
    FThread.reset();
}

void TSearchFrame::WaitForSearch() {
    // Waits in the event loop, at most PollMilliseconds per turn, until Running() turns false; the
    // timer keeps calling PollSearch meanwhile.
    while (Running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, PollMilliseconds);
}

void TSearchFrame::ShowProgress() {
    // Example: the folder, " - ", then "12 files searched".
    Host()->SetStatusText(this, FileNameText(FProgress.Folder) + " - " + CountsText(FProgress));
}

// ---- Texts -----------------------------------------------------------------------------------

std::string TSearchFrame::FrameTitle() const {
    // The program name, followed by the trimmed folder when the edit is not empty.
    std::string Title = TranslateKey("capProgramName", tfMessage);
    const QString Folder = edSearchDir->text().trimmed();
    if (!Folder.isEmpty())
        Title += " - " + FromQStringMarked(Folder);
    return Title;
}

std::string TSearchFrame::ReportHeader(const std::string& Separator) const {
    std::string Header = Title();
    const QString Folder = edSearchDir->text().trimmed();
    if (!Folder.isEmpty())
        Header += Separator + FromQStringMarked(Folder);
    return Header;
}

std::string TSearchFrame::ReportDetails(const std::string& Separator) const {
    // The stage path goes before the base details; an empty path adds nothing.
    const std::string Stage = FStagePath.empty() ? std::string() : Separator + FStagePath;
    return Stage + TGridFrame::ReportDetails(Separator);
}

// ---- Rows ------------------------------------------------------------------------------------

void TSearchFrame::ClickPlayer(TPlayer* Player) {
    // Rows of the search's own kinds get the search actions, and any other row goes to the base
    // frame; the same holds for the popups and for teams below.
    if (auto* Row = dynamic_cast<TSumPlayer*>(Player))
        return ClickSumPlayer(Row);
    if (auto* Row = dynamic_cast<TTourPlayer*>(Player))
        return ClickTourPlayer(Row);
    TGridFrame::ClickPlayer(Player);
}

void TSearchFrame::PopupPlayer(TPlayer* Player, QMenu* Menu) {
    if (auto* Row = dynamic_cast<TSumPlayer*>(Player))
        return PopupSumPlayer(Row, Menu);
    if (auto* Row = dynamic_cast<TTourPlayer*>(Player))
        return PopupTourPlayer(Row, Menu);
    TGridFrame::PopupPlayer(Player, Menu);
}

void TSearchFrame::ClickTeam(TTeam* Team) {
    if (auto* Row = dynamic_cast<TTourTeam*>(Team))
        return ClickTourTeam(Row);
    TGridFrame::ClickTeam(Team);
}

void TSearchFrame::PopupTeam(TTeam* Team, QMenu* Menu) {
    if (auto* Row = dynamic_cast<TTourTeam*>(Team))
        return PopupTourTeam(Row, Menu);
    TGridFrame::PopupTeam(Team, Menu);
}

void TSearchFrame::AddRowMenuItem(QMenu* Menu, const std::string& Caption, TKVTObject* Row,
                                  std::function<void(TSearchFrame&, TKVTObject*)> Action) {
    // The QPointer makes a click do nothing once the frame is gone. HasRow rechecks the row
    // because a later search may have replaced the rows.
    const QPointer<TSearchFrame> Self(this);
    AddMenuItem(
        Menu, Caption, -1,
        [Self, Action = std::move(Action)](TMyMenuItem& Item) {
            // The rows may have gone with a search started since the menu opened.
            if (!Self || Self->Busy() || !Self->HasRow(Item.Object()))
                return;
            Action(*Self, Item.Object());
        },
        Row);
}

void TSearchFrame::AddOpenEntries(QMenu* Menu, TKVTObject* Row, const std::string& FileName,
                                  const std::string& ItemName) {
    // Adds two entries after a separator: one opens the file, the other opens it at the item
    // through ShowInTournament. FileName is captured by value so the first entry does not read the
    // row.
    AddMenuSeparator(Menu);
    const std::string File = FileNameText(FileName);
    AddRowMenuItem(
        Menu, TranslateLText(MakeLTextParams("msgOpenTournament", File), tfShowKeyIfEmpty), Row,
        [FileName](TSearchFrame&, TKVTObject*) { UiServices().OpenTournamentFile(FileName); });
    AddRowMenuItem(Menu,
                   TranslateLText(MakeLTextParams("msgOpenTournamentAtItem", File, ItemName),
                                  tfShowKeyIfEmpty),
                   Row, [](TSearchFrame&, TKVTObject* R) {
                       if (auto* Player = dynamic_cast<TTourPlayer*>(R))
                           Player->ShowInTournament();
                       else if (auto* Team = dynamic_cast<TTourTeam*>(R))
                           Team->ShowInTournament();
                   });
}

void TSearchFrame::AddSearchEntry(QMenu* Menu, TKVTObject* Row, const std::string& ItemName) {
    // The search entry dispatches by row kind, as a click does.
    AddRowMenuItem(Menu,
                   TranslateLText(MakeLTextParams("msgSearchItem", ItemName), tfShowKeyIfEmpty),
                   Row, [](TSearchFrame& F, TKVTObject* R) {
                       if (auto* Sum = dynamic_cast<TSumPlayer*>(R))
                           F.ClickSumPlayer(Sum);
                       else if (auto* Player = dynamic_cast<TTourPlayer*>(R))
                           F.ClickTourPlayer(Player);
                       else if (auto* Team = dynamic_cast<TTourTeam*>(R))
                           F.ClickTourTeam(Team);
                   });
}

void TSearchFrame::ClickSumPlayer(TSumPlayer* Row) {
    // Each search uses the folder now in the edit, which may differ from the folder of the last
    // run.
    Row->SearchInFiles(SearchDir());
}

void TSearchFrame::PopupSumPlayer(TSumPlayer* Row, QMenu* Menu) {
    // Summed players get only the search entry. Tournament players and teams also get the open
    // entries, built from their SourceFile.
    AddSearchEntry(Menu, Row, MenuName(*Row));
}

void TSearchFrame::ClickTourPlayer(TTourPlayer* Row) {
    Row->SearchInFiles(SearchDir());
}

void TSearchFrame::PopupTourPlayer(TTourPlayer* Row, QMenu* Menu) {
    AddSearchEntry(Menu, Row, MenuName(*Row));
    AddOpenEntries(Menu, Row, Row->SourceFile(), MenuName(*Row));
}

void TSearchFrame::ClickTourTeam(TTourTeam* Row) {
    Row->SearchInFiles(SearchDir());
}

void TSearchFrame::PopupTourTeam(TTourTeam* Row, QMenu* Menu) {
    AddSearchEntry(Menu, Row, Row->ShortName());
    AddOpenEntries(Menu, Row, Row->SourceFile(), Row->ShortName());
}
