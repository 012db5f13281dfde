#pragma once
// The view frames: every statistics view is a TObjectFrame that computes its content in a
// fixed ten-step update cycle, builds its caption and report texts and turns clicks on table
// cells into commands on the tournament objects in them. A frame never talks to its window:
// it asks its host (TFrameParent).

#include <QFrame>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/Errors.h"
#include "model/LText.h"
#include "model/MatchFilter.h"
#include "ui/grid/HookedGrids.h"

class QColor;
class QMenu;
class QMouseEvent;
class TFrameParent;
class TGridColumn;
class TInMatchStats;
class TItem;
class TKVTCustomGrid;
class TKVTObject;
class TKVTStringGrid;
class TMatch;
class TPlayer;
class TPlayerStreak;
class TSelectorParent;
class TStage;
class TStatGrid;
class TStatInfo;
class TStatItem;
class TTeam;
class TTeamStreak;
class TTextFileStream;
class TTournament;

// Frame flags.
constexpr std::uint8_t ffRefreshAll = 0x01;    // refreshed with all views and when shown
constexpr std::uint8_t ffCloseOnChange = 0x02; // closed when another tournament is opened

// Selector-control mask bits of a statistics frame.
constexpr std::uint16_t scStage = 1u << 0;
constexpr std::uint16_t scHomeAway = 1u << 1;
constexpr std::uint16_t scFromDate = 1u << 2;
constexpr std::uint16_t scToDate = 1u << 3;
constexpr std::uint16_t scPlayed = 1u << 4;
constexpr std::uint16_t scScheduled = 1u << 5;
constexpr std::uint16_t scAnnulled = 1u << 6;
constexpr std::uint16_t scTechnical = 1u << 7;
constexpr std::uint16_t scStatsMode = 1u << 8;
// Every control except "scheduled".
constexpr std::uint16_t scDefault = 479;

// A column's statistic as the views list them: index, sub-kind and display flags.
struct TColumnStat {
    std::uint8_t Stat;
    std::uint8_t Kind;
    std::uint8_t Flags;
};

// The open tournament the frames show and the match editor works on, null until the main
// window names where it is. The source is asked every time, so a tournament replaced by
// opening a file is followed.
TTournament* FrameTournament();
void SetFrameTournamentSource(std::function<TTournament*()> Source);
// A source that always gives this tournament (null: none).
void SetFrameTournament(TTournament* Tournament);
// The open tournament of a frame that computes: without one the frame is called where it may
// not be (EKVTInternalError).
TTournament& RequireFrameTournament();

// The caption of a tournament's windows and reports, "KVT - file - name", with the file name as
// the file system holds it.
QString TournamentCaptionText(const TTournament& Tournament);

// A view's update cycle failed. The message says so in the user's words and gives the cause's
// own text after it, since an internal error's text alone ("Integer overflow") tells the user
// nothing of what failed.
class EViewUpdateFailed : public EKVTError {
public:
    explicit EViewUpdateFailed(const std::exception& Cause);
};

class TObjectFrame : public QFrame {
    Q_OBJECT
public:
    // Takes the host and registers the frame with the process-wide collection.
    TObjectFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TObjectFrame() override;

    // Translates the title once the subclass constructors have set it; the openers call it.
    virtual void AfterConstruction();

    // Whether a view of this kind can show data now: the tournament has a file name. Every
    // frame class with its own rule hides this and overrides ClassAvailable to call it.
    static bool Available();
    virtual bool ClassAvailable() const { return Available(); }

    // Runs before the window and with it the frame are destroyed.
    virtual void DisposeObjects() {}
    // Whether the window may close now: not inside an update cycle. A frame whose cycle runs
    // on a thread of its own stops it here instead.
    virtual bool CloseQuery() { return !Busy(); }
    virtual bool IsNotEmpty() { return true; }
    virtual void EmptyTable() {}
    virtual void UpdateHeaders() {}
    virtual void UpdateContent() {}
    virtual void ResizeGrid() {}
    // The handler of the views' own filter controls: a full update, any failure reported.
    void MaskChanged();

    // The steps of the update cycle, in the order FullUpdate runs them.
    virtual void BeforeUpdate();
    virtual void LockReports() {}
    virtual void FreeObjects() {}
    virtual void FreeReportObjects() {}
    virtual void Calculate() {}
    virtual void CreateReportObjects() {}
    virtual void Sort() {}
    virtual void UpdateReports();
    virtual void UnlockReports() {}
    virtual void AfterUpdate();

    virtual void UpdateComponents();
    // The ten steps. A failure in any step ends the cycle cleanly (CycleAborted: not busy,
    // the table unlocked) and is thrown on to the caller as EViewUpdateFailed.
    virtual void FullUpdate();
    // Only the order changed: steps 1, 2, 7, 8, 9 and 10.
    void SortUpdate();
    // FullUpdate with any failure reported to the user; false when it failed.
    bool GuardedFullUpdate();

    virtual void ItemRemoved(TKVTObject* Item) { (void)Item; }
    virtual void ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) {
        (void)OldItem;
        (void)NewItem;
    }

    virtual std::string FrameTitle() const;
    virtual std::string ReportHeader(const std::string& Separator) const;
    virtual std::string ReportDetails(const std::string& Separator) const;
    virtual TLText TableStatus() const { return {}; }
    virtual void SaveStatReport(const std::string& FileName) { (void)FileName; }
    virtual void SaveDumpToStream(TTextFileStream& Stream) { (void)Stream; }

    // What a click on an object of each kind does, and what its context menu offers.
    virtual void ClickPlayer(TPlayer* Player);
    virtual void PopupPlayer(TPlayer* Player, QMenu* Menu);
    virtual void ClickPlayerStreak(TPlayerStreak* Row);
    virtual void PopupPlayerStreak(TPlayerStreak* Row, QMenu* Menu);
    virtual void ClickTeam(TTeam* Team);
    virtual void PopupTeam(TTeam* Team, QMenu* Menu);
    virtual void ClickTeamStreak(TTeamStreak* Row);
    virtual void PopupTeamStreak(TTeamStreak* Row, QMenu* Menu);
    virtual void ClickStage(TStage* Stage);
    virtual void PopupStage(TStage* Stage, QMenu* Menu);
    virtual void ClickMatch(TMatch* Match);
    virtual void PopupMatch(TMatch* Match, QMenu* Menu);
    virtual void PopupMatchEvent(TInMatchStats* Row, QMenu* Menu);

    // A cell object opened: dispatched by its kind to the Click operations; any other object
    // opens itself.
    void OpenObject(TKVTObject* Object);
    // Fills Menu with the object's entries through the Popup operations; false when there are
    // none.
    bool FillObjectPopup(TKVTObject* Object, QMenu* Menu);
    // The object's context menu in the shared popup menu at the screen point.
    void ShowObjectPopup(TKVTObject* Object, const QPoint& GlobalPos);

    // The caption of the last update cycle: header + " " + trimmed details.
    const std::string& Caption() const { return FCaption; }
    const std::string& Title() const { return FTitle; }
    std::uint8_t FrameFlags() const { return FFrameFlags; }
    void SetFrameFlags(std::uint8_t Flags) { FFrameFlags = Flags; }
    bool Busy() const { return FBusy; }
    TFrameParent* Host() const { return FHost.get(); }

    // The text and HTML report of a table: the page around the table's savers. The extension
    // decides the format (".TXT", ".HTM", ".HTML" in any case); any other gives an empty file.
    static void SaveGridReport(TStatGrid& Table, const std::string& FileName,
                               const std::string& Title, const std::string& Header,
                               const std::string& Details);
    static void WriteTextReport(TStatGrid& Table, TTextFileStream& Stream,
                                const std::string& Title, const std::string& Header,
                                const std::string& Details);
    static void WriteHTMLReport(TStatGrid& Table, TTextFileStream& Stream,
                                const std::string& Title, const std::string& Header,
                                const std::string& Details);

    // Cell writers of the views.
    static void SetStatStr(TKVTStringGrid& Grid, int Col, const std::string& Text, int Row);
    static void SetStatCell(TKVTStringGrid& Grid, int Col, TStatItem* Object, int Row);
    static void SetItemCell(TKVTStringGrid& Grid, int Col, TItem* Item, int Row);
    static void SetPlayerRefCell(TKVTStringGrid& Grid, int Col, TItem* PlayerRef, int Row);
    // Attaches a new column descriptor to the grid column; the grid's table owns it.
    static TGridColumn* CreateColumn(TKVTStringGrid& Grid, int Col, const TStatInfo& Main);
    // Every cell that holds the object (about to be freed) holds none from now on.
    static void ForgetCellObject(TKVTStringGrid& Grid, const TKVTObject* Object);
    // Row 0 of every column: the caption of its descriptor, empty without one.
    static void WriteColumnHeaders(TKVTStringGrid& Grid);

protected:
    // A label key, translated when the frame is built.
    void SetTitle(const std::string& Title) { FTitle = Title; }
    // A name of the user's data (a stage's path), shown as it is and never looked up as a key.
    void SetTitleText(const std::string& Text) {
        FTitle = Text;
        FTitleTranslated = true;
    }
    // The cycle failed: the frame is no longer busy, its table is usable again, and the host
    // shows it as it shows a frame that is not busy (the selector's controls back, no
    // progress text in the status line).
    virtual void CycleAborted();
    // Inside a catch block of a cycle: ends the cycle through CycleAborted and throws the
    // failure on as EViewUpdateFailed.
    [[noreturn]] void AbortCycle();
    // Runs the cycle's steps from BeforeUpdate; a failure ends it through CycleAborted.
    template <class F> void RunCycle(F&& Steps);

    // The grid handlers every grid view shares; the grid finds its table through its tag. The
    // frame notes the grid: its hooks, the view's own included, are emptied when the frame goes.
    void InstallGridHandlers(TKVTStringGrid& Grid);
    // A grid with hooks of the view's own only: its hooks are emptied when the frame goes.
    void NoteHookedGrid(TKVTCustomGrid& Grid) { FHookedGrids.Add(&Grid); }
    void sgMouseMove(TKVTStringGrid& Grid, const QPoint& Pos);
    void sgDblClick(TKVTStringGrid& Grid, const QPoint& Pos);
    void sgMouseUp(TKVTStringGrid& Grid, Qt::MouseButton Button, const QPoint& Pos);
    void sgTopLeftChanged(TKVTStringGrid& Grid);
    // Fixed cells below the header and summary rows get their backgrounds; statistics cells
    // their offset and alignment.
    virtual void sgGetTextStyle(TKVTStringGrid& Grid, int ACol, int ARow, QColor& BkColor,
                                QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                                unsigned State);

private:
    std::string FTitle;
    std::string FCaption;
    std::uint8_t FFrameFlags = ffRefreshAll | ffCloseOnChange;
    bool FBusy = false;
    bool FTitleTranslated = false;
    QPoint FMouseDownPos;
    bool FIgnoreNextMouseUp = false;
    std::unique_ptr<TFrameParent> FHost;
    // Last, so that the grids' hooks are emptied before anything else of the frame goes.
    THookedGrids FHookedGrids;
};

// A frame with a match filter that the selector window feeds.
class TStatFrame : public TObjectFrame {
    Q_OBJECT
public:
    // The host is normally a TSelectorParent; a frame in a plain window has no selector.
    TStatFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    // Leaves the selector's owner list.
    ~TStatFrame() override;

    virtual void SetUpFilter();
    void FullUpdate() override;
    std::string ReportDetails(const std::string& Separator) const override;
    void ItemRemoved(TKVTObject* Item) override;
    void ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) override;

    TMatchFilter& Filter() { return FFilter; }
    const TMatchFilter& Filter() const { return FFilter; }
    // The host as a selector host; null when the frame's window has no selector.
    TSelectorParent* SelectorHost() const;
    std::uint16_t SelectorMask() const { return FSelectorMask; }
    void SetSelectorMask(std::uint16_t Mask) { FSelectorMask = Mask; }
    // The selector's home/away group caption and its three items, translated.
    const std::string& HomeAwayCaption() const { return FHomeAwayCaption; }
    const std::string& AllMatchesCaption() const { return FAllMatchesCaption; }
    const std::string& HomeMatchesCaption() const { return FHomeMatchesCaption; }
    const std::string& AwayMatchesCaption() const { return FAwayMatchesCaption; }
    // The selector wrote a new filter: the full update, any failure reported.
    void SelectorChanged() { GuardedFullUpdate(); }
    // The selector gives the focus back to the view's window.
    void FocusOwner();

protected:
    std::string FHomeAwayCaption;
    std::string FAllMatchesCaption;
    std::string FHomeMatchesCaption;
    std::string FAwayMatchesCaption;

private:
    TMatchFilter FFilter;
    std::uint16_t FSelectorMask = scDefault;
};

// A frame that owns the one statistics table its grid shows and runs the table's part of
// the update cycle and of the report.
template <class Base> class TOwnedTableFrame : public Base {
public:
    TOwnedTableFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TOwnedTableFrame() override;

    void EmptyTable() override;
    void ResizeGrid() override;
    void LockReports() override;
    void FreeReportObjects() override;
    void UnlockReports() override;
    void SaveStatReport(const std::string& FileName) override;
    // The full update and, when there are rows, the table's text report appended to the stream.
    void DumpTable(TTextFileStream& Stream);

    TStatGrid* StatGrid() const { return FStatGrid.get(); }
    // Views make their table in their constructor or in CreateReportObjects.
    void SetGrid(std::unique_ptr<TStatGrid> Table);

protected:
    void CycleAborted() override;

private:
    std::unique_ptr<TStatGrid> FStatGrid;
};

extern template class TOwnedTableFrame<TObjectFrame>;
extern template class TOwnedTableFrame<TStatFrame>;

// A statistics frame over one table: the string grid below a panel for the view's own
// controls, and the statistics table that models it.
class TGridFrame : public TOwnedTableFrame<TStatFrame> {
    Q_OBJECT
public:
    TGridFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);

    // The panel's fields come before the grid in the Tab order, as they stand above it.
    void AfterConstruction() override;
    void UpdateHeaders() override;
    // Loads the filter into the selector, runs the full update and, when there are rows,
    // appends the table's text report to the stream.
    void CreateDump(TTextFileStream& Stream);

    TKVTStringGrid& Grid() const { return *FGrid; }
    // The panel above the grid for the view's own controls.
    QWidget* pnMain() const { return FPanel; }

private:
    QWidget* FPanel;
    TKVTStringGrid* FGrid; // a child widget
};
