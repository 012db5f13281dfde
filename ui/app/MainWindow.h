#pragma once
// The main window: a band of menus and toolbars across the top of the screen, the action
// table every menu and toolbar entry runs through, the recent files, New, Open and Save As,
// the link bar and the sources menu. It makes the program's process-wide objects and writes
// them back when it closes.

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/UserStats.h"
#include "ui/app/QtUiServices.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class TAppObjects;
class TKVTObject;
class TObjectFrameCollection;
class TControlBar;
class TStage;
class TfrmSelector2;
class TfrmTourExplorer;

// What a later view, list window or dialog hands the main window to become reachable: its
// action stays disabled until it has one.
struct TActionHandler {
    std::function<void()> Execute;
    // Null: available whenever the action's own rule says so.
    std::function<bool()> Available;
};

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // Services: the message boxes and upward calls to install (null: the Qt ones).
    explicit TfrmMain(std::unique_ptr<TQtUiServices> Services = nullptr);
    ~TfrmMain() override;

    // The tool windows that live as long as the program: the selector and the explorer.
    void CreateAutoWindows();

    // Loads the file into the open tournament's place, asking first when the open one holds
    // changes its file lacks (ReleaseUnsavedChanges). Any failure is thrown and leaves the
    // open tournament, its views, the selector and the file name as they were.
    void OpenTournamentFile(const std::string& FileName);
    // The command line's file: failures are ignored and the program starts without one.
    void OpenCommandLineFile(const std::string& FileName);
    // The chosen file becomes a new tournament: saved first, then opened, once the open one
    // may go (ReleaseUnsavedChanges). A failed save leaves the open tournament as it was and
    // is thrown.
    void NewFile(const std::string& FileName);
    // The open tournament is written to FileName and takes that name once the file is there.
    void SaveAsFile(const std::string& FileName);

    void FileLoaded(const std::string& FileName);
    // The window title: the tournament's caption, marked while its file lacks changes.
    void UpdateCaption();
    void SetMenus();
    void UpdateAllActions();
    void UpdateSourceList(const TMediaSourceList& Sources);
    void CreateLinkBar();
    void RefreshAllViews();
    void SetFileOperations(bool Enabled);
    void EnableSelectorAction(bool Enabled);
    std::string GetOpenFileInitialDir() const { return FOpenFolder; }

    // Toolbar names as kept in section "Menu".
    std::string NameByControl(QWidget* Control) const;
    QWidget* ControlByName(const std::string& Name) const;
    // Places the toolbars at the positions kept in section "Menu" (top then left).
    void RestoreToolbarPlacement();

    // Hooks a later part of the program onto an action (by its name, "acTourByP").
    void SetActionHandler(const std::string& ActionName, TActionHandler Handler);

    QAction* Action(const std::string& Name) const;
    TQtUiServices& Services() { return *FServices; }
    const std::vector<QAction*>& RecentFileItems() const { return FRecentFileItems; }
    QAction* LastFileSeparator() const { return FLastFileSeparator; }
    QToolButton* OpenFileButton() const { return tbiOpenFile; }
    QToolButton* SourceListButton() const { return tbiSourceList; }
    QToolButton* TabledStagesButton() const { return tbiTabledStages; }
    QMenu* TabledStagesMenu() const { return miTabledStages; }
    QToolBar* LinkBar() const { return tbLinks; }
    TControlBar* ControlBar() const { return cbMain; }
    TfrmSelector2* Selector() const { return FSelector; }
    TfrmTourExplorer* Explorer() const { return FExplorer; }
    TAppObjects& Objects() const { return *FObjects; }
    const TMediaSource& HomeLink() const { return FHomeLink; }
    const std::string& SaveFolder() const { return FSaveFolder; }

    // Writes the toolbar positions, the settings, the country list and the start-up record;
    // failures are reported in one message. Runs once, when the window closes.
    void WriteBack();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    // The window manager's frame is known only once the window is placed.
    void moveEvent(QMoveEvent* Event) override;

private:
    struct TActionInfo;
    void CreateActions();
    void CreateMenus();
    void CreateToolbars();
    void FitToWorkArea();
    void UpdateViewArea();
    void AddRecentItems();
    void RebuildTabledStages();
    QAction* MakeAction(const TActionInfo& Info);
    void Run(const std::function<void()>& Body);
    // OpenTournamentFile once the open tournament may go.
    void ReplaceWithFile(const std::string& FileName);
    // Whether the open tournament may be closed or replaced. While it holds changes its file
    // lacks, the user chooses: the store tried again, a save under another name, the changes
    // dropped, or everything kept (the default). A store that fails again is thrown.
    bool ReleaseUnsavedChanges();

    void acNewFileExecute();
    void acOpenFileExecute();
    void acSaveAsFileExecute();
    void acViewSelectorExecute();
    void acViewTournamentExplorerExecute();
    void acTabledStageExecute();
    void acHelpContentsExecute();
    void OpenRecentFile(int Index);
    void ViewStageTable(TStage* Stage);
    void TournamentSourceClick(int Tag);
    std::string ChooseSaveFileName(const std::string& Suggested);
    // Where a file dialog starts: the folder it was last in, else the open tournament's, else
    // the user's home.
    std::string DialogFolder(const std::string& Remembered) const;

    std::unique_ptr<TObjectFrameCollection> FFrames;
    std::unique_ptr<TAppObjects> FObjects;
    std::unique_ptr<TQtUiServices> FServices;
    std::map<std::string, QAction*> FActions;
    std::map<std::string, TActionHandler> FHandlers;
    std::vector<QAction*> FRecentFileItems;
    QAction* FLastFileSeparator = nullptr;
    TControlBar* cbMain = nullptr;
    QMenuBar* tbMenu = nullptr;
    QToolBar* tbFiles = nullptr;
    QToolBar* tbEdit = nullptr;
    QToolBar* tbView = nullptr;
    QToolBar* tbOptions = nullptr;
    QToolBar* tbLinks = nullptr;
    QToolButton* tbiOpenFile = nullptr;
    QToolButton* tbiSourceList = nullptr;
    QToolButton* tbiTabledStages = nullptr;
    QMenu* miFile = nullptr;
    QMenu* miTabledStages = nullptr;
    QMenu* FTabledStagesDropDown = nullptr;
    QMenu* FOpenDropDown = nullptr;
    QMenu* FSourcesDropDown = nullptr;
    TfrmSelector2* FSelector = nullptr;
    TfrmTourExplorer* FExplorer = nullptr;
    TMediaSource FHomeLink;
    std::string FHelpFile;
    std::string FOpenFolder;
    std::string FSaveFolder;
    bool FFileOperations = true;
    bool FWrittenBack = false;
};

// The main window of the running program; null when there is none.
TfrmMain* MainWindow();
