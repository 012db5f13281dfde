#pragma once
// The base of the views that search every tournament file below a folder instead of the open
// tournament: the folder box, the run of the search on a thread of its own while the window
// stays usable, and what the rows of a search open. The engine searches
// (stats/FolderSearch.h); the view starts it, shows how far it has come and shows the rows.
//
// The run: the first two steps of the update cycle run here when the search starts, the
// engine's thread walks, loads and sorts into a search object of its own, and a timer of the
// view takes the finished search and runs the remaining steps. The view's filter holds no
// object of the open tournament, so opening another file leaves the view intact.

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/KVTObject.h"
#include "model/LText.h"
#include "model/MatchFilter.h"
#include "stats/FolderSearch.h"
#include "ui/frames/ObjectFrame.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TStoppingSearches;
class TSumPlayer;
class TTourPlayer;
class TTourTeam;

// What the search views ask of the main window; the program installs it. Without it a search
// starts with an empty folder box, leaves the file commands alone and waits for a stopped run.
struct TSearchShell {
    // New, Open and Save As: off while any search runs.
    std::function<void(bool Enabled)> SetFileOperations;
    // The folder the Open dialog starts in (file-system bytes).
    std::function<std::string()> OpenFileInitialDir;
    // The program's list that a stopped run is handed to, so that no window waits for it;
    // null once the program's objects are gone.
    std::function<TStoppingSearches*()> StoppingRuns;
};
void SetSearchShell(TSearchShell Shell);

// Holds New, Open and Save As off while it lives: the commands come back when the last hold
// goes, so a view that ends its run in any way cannot leave them off or turn them on early.
// GUI thread only.
class TFileCommandHold {
public:
    TFileCommandHold();
    ~TFileCommandHold();
    TFileCommandHold(const TFileCommandHold&) = delete;
    TFileCommandHold& operator=(const TFileCommandHold&) = delete;
};

class TSearchFrame : public TGridFrame {
    Q_OBJECT
public:
    TSearchFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    // Stops a running search without waiting for it.
    ~TSearchFrame() override;

    // A search needs no open tournament.
    static bool Available() { return true; }
    bool ClassAvailable() const override { return Available(); }

    // The empty table with its headers at once; the folder box starts where the Open dialog
    // does.
    void AfterConstruction() override;
    // Shows the rows of the last search again; nothing while a search runs.
    void FullUpdate() override;
    void BeforeUpdate() override;
    void AfterUpdate() override;
    std::string FrameTitle() const override;
    std::string ReportHeader(const std::string& Separator) const override;
    std::string ReportDetails(const std::string& Separator) const override;
    // A running search is stopped: the window may always close, at once.
    bool CloseQuery() override;

    // The filter as the selector or an opener wrote it, without objects of a document: the
    // stage is kept by its path.
    void SetFilter(const TMatchFilter& Filter);
    // The file commands and the view's own search controls.
    virtual void SetOperations(bool Enabled);
    // Folder: file-system bytes.
    void SetSearchDir(const std::string& Folder);
    // The folder box's text, trimmed, as file-system bytes.
    std::string SearchDir() const;
    // Starts the search of the criteria as they stand; a search already running is stopped
    // first, without waiting for it. Returns at once.
    void Search();
    bool Running() const { return FThread != nullptr; }
    // Lets the event loop run until the search has ended.
    void WaitForSearch();
    // What the last run counted.
    const TSearchProgress& LastProgress() const { return FProgress; }

    // The rows of the searches dispatch to the operations of their kind.
    void ClickPlayer(TPlayer* Player) override;
    void PopupPlayer(TPlayer* Player, QMenu* Menu) override;
    void ClickTeam(TTeam* Team) override;
    void PopupTeam(TTeam* Team, QMenu* Menu) override;
    virtual void ClickSumPlayer(TSumPlayer* Row);
    virtual void PopupSumPlayer(TSumPlayer* Row, QMenu* Menu);
    virtual void ClickTourPlayer(TTourPlayer* Row);
    virtual void PopupTourPlayer(TTourPlayer* Row, QMenu* Menu);
    virtual void ClickTourTeam(TTourTeam* Row);
    virtual void PopupTourTeam(TTourTeam* Row, QMenu* Menu);

    QLabel* lbSearchArea;
    QLineEdit* edSearchDir;
    QPushButton* btBrowse;

protected:
    // The search of the view's criteria; made when a run starts.
    virtual std::unique_ptr<TFolderSearch> NewSearch(const TSearchFilter& Filter) = 0;
    // The finished search becomes the view's; the rows of the one before are released.
    virtual void TakeSearch(std::unique_ptr<TFolderSearch> Search) = 0;
    // Whether the row is one of the view's rows now: a menu entry acts only on those.
    virtual bool HasRow(const TKVTObject* Row) const = 0;
    void CycleAborted() override;
    // The panel's grid: the folder row is row 0; subclasses add theirs below.
    QGridLayout* PanelLayout() const { return FLayout; }
    // The view's button that starts its search: off while the search runs.
    void SetSearchButton(QPushButton* Button);
    // Adds a menu entry that acts on the row while it is still one of the view's rows.
    void AddRowMenuItem(QMenu* Menu, const std::string& Caption, TKVTObject* Row,
                        std::function<void(TSearchFrame&, TKVTObject*)> Action);

private:
    void btBrowseClick();
    // The timer's look at the run: progress, and the end.
    void PollSearch();
    void EndSearch(std::unique_ptr<TFolderSearch> Search);
    // The run is over, finished or not: the file commands and the cursor are back.
    void LeaveRunning();
    // The running search, if any, is told to stop and handed to the program's stopping runs.
    void LetRunStop();
    void ShowProgress();
    // "msgSearchItem": the folder searched for the row's player or team.
    void AddSearchEntry(QMenu* Menu, TKVTObject* Row, const std::string& ItemName);
    void AddOpenEntries(QMenu* Menu, TKVTObject* Row, const std::string& FileName,
                        const std::string& ItemName);

    QGridLayout* FLayout;
    QPushButton* FSearchButton = nullptr;
    std::unique_ptr<TSearchThread> FThread;
    QTimer* FPoll;
    std::string FStagePath;
    TSearchProgress FProgress;
    bool FCounted = false; // the progress of a run is shown in the status line
    std::optional<TFileCommandHold> FFileCommandHold; // while the view's search runs
};

// A search view that keeps the finished search of its kind; the table shows its rows.
template <class TSearch> class TSearchResultFrame : public TSearchFrame {
public:
    using TSearchFrame::TSearchFrame;

    // Null before the first search has ended.
    TSearch* Result() const { return FResult.get(); }
    void Sort() override {
        if (FResult)
            FResult->Sort();
    }

protected:
    void TakeSearch(std::unique_ptr<TFolderSearch> Search) override {
        FResult.reset(static_cast<TSearch*>(Search.release()));
    }
    bool HasRow(const TKVTObject* Row) const override {
        return FResult && FResult->Rows().IndexOf(Row) >= 0;
    }
    int RowCount() const { return FResult ? FResult->Rows().Count() : 0; }
    // "capDeleteItem": the row leaves the list and the totals follow.
    void AddRemoveEntry(QMenu* Menu, TKVTObject* Row) {
        AddRowMenuItem(Menu, TranslateKey("capDeleteItem", tfShowKeyIfEmpty), Row,
                       [](TSearchFrame& F, TKVTObject* R) {
                           auto& Self = static_cast<TSearchResultFrame&>(F);
                           TKVTList& Rows = Self.FResult->Rows();
                           // The row goes once the table no longer shows it.
                           const TKVTOwner<TKVTObject> Gone = Rows.Extract(Rows.IndexOf(R));
                           Self.SortUpdate();
                       });
    }

    std::unique_ptr<TSearch> FResult;
};
