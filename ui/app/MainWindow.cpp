/*
 * Runs the main window, a band across the top of the work area that owns the program's objects and
 * drives opening, saving, menus and toolbars. The constructor installs the UI services and shell
 * calls, then the frame collection and TAppObjects. It then builds the actions from a table, the
 * menus and the toolbars on a TControlBar, and restores the band positions from the settings.
 * Actions not wired here run handlers set later through SetActionHandler, and UpdateAllActions
 * enables each by the open tournament and its handler. Opening loads the new tournament before
 * closing views. Closing asks about unsaved changes, writes the settings back once and quits.
 */
#include "ui/app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "fileformat/SmallFiles.h"
#include "model/Errors.h"
#include "model/LText.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/StartUp.h"
#include "model/StrUtils.h"
#include "model/Tournament.h"
#include "ui/app/AppObjects.h"
#include "ui/app/ControlBar.h"
#include "ui/app/Explorer.h"
#include "ui/app/QtUiServices.h"
#include "ui/app/Selector.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/ShellHelpers.h"
#include "ui/forms/KVTForm.h"
#include "ui/forms/Resources.h"
#include "ui/forms/ViewArea.h"
#include "ui/frames/FrameCollection.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/ObjectFrame.h"
#include "ui/frames/ViewRegistry.h"

namespace {

TfrmMain* gMainWindow = nullptr;

QString Tr(const std::string& Key, int Flags) {
    return ToQString(TranslateKey(Key, Flags));
}

// The folder of a file, with a trailing separator; empty for a bare name.
std::string FolderOf(const std::string& FileName) {
    // For example "a/b.kvt" gives "a/", and "b.kvt" gives an empty string.
    const std::filesystem::path Parent = std::filesystem::path(FileName).parent_path();
    if (Parent.empty())
        return {};
    std::string Folder = Parent.string();
    if (Folder.back() != '/')
        Folder += '/';
    return Folder;
}

std::string FileNameWithoutFolder(const std::string& FileName) {
    return std::filesystem::path(FileName).filename().string();
}

// "&" would underline the next letter in a menu.
std::string DoubleAmpersands(const std::string& Text) {
    std::string Out;
    for (char C : Text) {
        Out += C;
        if (C == '&')
            Out += '&';
    }
    return Out;
}

QIcon IconOf(int ImageIndex) {
    // A negative index gives an empty icon without a lookup.
    return ImageIndex >= 0 ? dmResources().ilIcons.Icon(ImageIndex) : QIcon();
}

const QString KvtFileFilter = QStringLiteral("KVT file (*.kvt *.KVT)");

} // namespace

struct TfrmMain::TActionInfo {
    const char* Name;
    const char* Category;
    const char* CaptionKey;
    const char* HintKey; // null: the caption key
    QKeySequence Shortcut;
    int ImageIndex;
};

TfrmMain* MainWindow() {
    return gMainWindow;
}

TfrmMain::TfrmMain(std::unique_ptr<TQtUiServices> Services)
    : QWidget(nullptr), FServices(std::move(Services)) {
    setObjectName("frmMain");
    setWindowTitle("KVT");
    // The work area is set first; FitToWorkArea and the view area are derived from it later in the
    // constructor.
    if (const QScreen* Screen = QGuiApplication::primaryScreen())
        SetWorkArea(Screen->availableGeometry());

    // The services come first: reading the settings may already have something to say.
    if (!FServices)
        FServices = std::make_unique<TQtUiServices>();
    // FServices is never null from here on, since a null argument was replaced by a default
    // instance.
    FServices->SetParentWidget(this);
    TShellCalls Calls;
    Calls.OpenTournamentFile = [this](const std::string& FileName) {
        OpenTournamentFile(FileName);
    };
    Calls.RefreshAllViews = [this] { RefreshAllViews(); };
    // Closing and moving views go through the frame collection, which is created further below.
    Calls.CloseViews = [this](TKVTObject* Obj) { FFrames->ItemRemoved(Obj); };
    Calls.MoveViews = [this](TKVTObject* From, TKVTObject* To) {
        FFrames->ItemReplaced(From, To);
    };
    Calls.OpenView = [](TViewKind Kind, TKVTObject* Obj, const TViewParams& Params) {
        OpenRegisteredView(Kind, Obj, Params);
    };
    // An object opens as a double click on it in the explorer opens it.
    Calls.OpenObject = [this](TKVTObject* Obj) {
        // These calls do nothing until CreateAutoWindows has made the explorer.
        if (Obj && FExplorer)
            FExplorer->ExplorerFrame()->OpenObject(Obj);
    };
    Calls.ShowPopup = [this](TKVTObject* Obj) {
        if (Obj && FExplorer)
            FExplorer->ExplorerFrame()->ShowObjectPopup(Obj, QCursor::pos());
    };
    FServices->SetShellCalls(std::move(Calls));
    SetUiServices(FServices.get());
    // Published before TAppObjects is made, so MainWindow() already answers while the settings and
    // the country list load.
    gMainWindow = this;

    FFrames = std::make_unique<TObjectFrameCollection>();
    FObjects = std::make_unique<TAppObjects>(GetProgramFolder());
    // The source asks each time it is called, so views follow ReplaceTournament without being
    // told.
    SetFrameTournamentSource([] { return CurrentTournament(); });

    FHelpFile = FObjects->Folder() + "Help/kvt.hlp";
    // Falls back to a help file two folders up when there is none beside the program.
    if (!std::filesystem::exists(FHelpFile))
        FHelpFile = FObjects->Folder() + "../../Help/kvt.hlp";
    FHomeLink.URL = "https://kvt.example.org/";
    FHomeLink.Name = "KVT";
    FHomeLink.Comment = "The KVT authors";
    // Both file dialogs start in the folder the open dialog was last in.
    FSaveFolder = FObjects->StartUp().OpenFolder;
    FOpenFolder = FSaveFolder;
    dmResources().sdSaveTable.InitialDir = PathToQString(FObjects->Folder() + "Internet/");

    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    cbMain = new TControlBar(this);
    Layout->addWidget(cbMain);
    // When the control bar gains or loses a row, the window's height follows and the view area
    // below it moves.
    connect(cbMain, &TControlBar::heightChanged, this, [this](int) {
        setFixedHeight(cbMain->height());
        UpdateViewArea();
    });

    // Order matters. Menus and toolbars look actions up by name, and Action throws on an unknown
    // one. The bands must exist before their placement is restored, and the placement decides the
    // height FitToWorkArea uses.
    CreateActions();
    CreateMenus();
    CreateToolbars();
    CreateLinkBar();
    RestoreToolbarPlacement();
    FitToWorkArea();
    UpdateAllActions();
    SetMenus();

    // The warning is shown only once the window is fully built.
    if (!FObjects->CountryListProblem().empty())
        UiServices().MessageBox(FObjects->CountryListProblem(), mtWarning, mbOK);
}

// Iterates over a copy of the frame list, since deleting windows may change it. The explorer's
// frame is skipped because it goes with the explorer just after.
TfrmMain::~TfrmMain() {
    // The windows show the tournament; they go before it.
    for (TObjectFrame* Frame : std::vector<TObjectFrame*>(FFrames->Frames()))
        if (Frame != (FExplorer ? FExplorer->ExplorerFrame() : nullptr))
            delete Frame->window();
    // The explorer and selector go after the views and before the sources they feed are taken
    // back.
    delete FExplorer;
    delete FSelector;
    SetSelectorWidthSource(nullptr);
    SetFrameTournament(nullptr);
    SetUiServices(nullptr);
    if (gMainWindow == this)
        gMainWindow = nullptr;
}

// Every action body runs through Guarded, with this window as its owner.
void TfrmMain::Run(const std::function<void()>& Body) {
    Guarded(this, Body);
}

QAction* TfrmMain::MakeAction(const TActionInfo& Info) {
    auto* A = new QAction(this);
    A->setObjectName(Info.Name);
    A->setText(Tr(Info.CaptionKey, tfShowKeyIfEmpty));
    // The hint key defaults to the caption key, and dots are removed, so "capOpen..." becomes
    // "capOpen".
    std::string Hint = Info.HintKey ? Info.HintKey : Info.CaptionKey;
    Hint.erase(std::remove(Hint.begin(), Hint.end(), '.'), Hint.end());
    A->setToolTip(Tr(Hint, tfMessage));
    A->setStatusTip(A->toolTip());
    A->setProperty("category", Info.Category);
    A->setProperty("imageIndex", Info.ImageIndex);
    A->setIcon(IconOf(Info.ImageIndex));
    if (!Info.Shortcut.isEmpty()) {
        A->setShortcut(Info.Shortcut);
        // The view windows are windows of their own; the keys work there too.
        A->setShortcutContext(Qt::ApplicationShortcut);
    }
    addAction(A);
    // Actions are kept by name; Action() throws for any name not stored here.
    FActions[Info.Name] = A;
    return A;
}

void TfrmMain::CreateActions() {
    // Each row holds the name, category, caption key, hint key, shortcut and image index; -1 means
    // no icon.
    static const TActionInfo Infos[] = {
        {"acNewFile", "File", "capNew", nullptr, {}, 22},
        {"acOpenFile", "File", "capOpen...", "capOpen", QKeySequence("Ctrl+O"), 21},
        {"acSaveAsFile", "File", "capSaveAs...", nullptr, {}, -1},
        {"acExit", "File", "capExit", nullptr, QKeySequence("Alt+X"), -1},
        {"acSourceList", "Edit", "capSources", nullptr, {}, 4},
        {"acTourOptions", "Edit", "capTournamentOptions...", nullptr, {}, 20},
        {"acCityList", "Edit", "capCityList...", nullptr, {}, 18},
        {"acStadiumList", "Edit", "capStadiumList...", nullptr, {}, 16},
        {"acTeamList", "Edit", "capTeamList...", nullptr, QKeySequence("Ctrl+T"), 11},
        {"acPlayerList", "Edit", "capPlayerList...", nullptr, QKeySequence("Ctrl+P"), 10},
        {"acRefereeList", "Edit", "capRefereeList...", nullptr, QKeySequence("Ctrl+R"), 15},
        {"acMatchList", "Edit", "capMatchList...", nullptr, QKeySequence("F6"), 2},
        {"acNewMatch", "Edit", "capNewMatch", nullptr, QKeySequence("Ctrl+M"), 13},
        {"acFixtureMaker", "Edit", "capFixtureMaker...", nullptr, {}, -1},
        {"acTabledStage", "View", "capTournamentTables", nullptr, QKeySequence("F7"), 3},
        {"acTabledStages", "View", "capTournamentTables", nullptr, {}, 3},
        {"acMatchFilter", "View", "capMatchFilter", nullptr, QKeySequence("Ctrl+F6"), 6},
        {"acGoalStatistics", "View", "capGoalStatistics", nullptr, QKeySequence("Ctrl+G"), 27},
        {"acTourByT", "View", "capTournamentByTeams", nullptr, QKeySequence("F8"), 9},
        {"acTourByP", "View", "capTournamentByPlayers", nullptr, QKeySequence("F9"), 8},
        {"acTByP", "View", "capTeamByPlayers", nullptr, {}, 12},
        {"acTByPByM", "View", "capTeamByPlayersByMatches", nullptr, {}, 30},
        {"acPByM", "View", "capPlayerByMatches", nullptr, {}, 5},
        {"acRByM", "View", "capRefereeByMatches", nullptr, {}, 19},
        {"acTStreaks", "View", "capTeamStreaks", nullptr, {}, -1},
        {"acPStreaks", "View", "capPlayerStreaks", nullptr, {}, -1},
        {"acTourSummary", "View", "capTournamentSummary", nullptr, {}, -1},
        {"acMaintenanceReport", "View", "capMaintenanceReport", nullptr, {}, -1},
        {"acViewSelector", "View", "capViewSelector", nullptr, QKeySequence("F11"), -1},
        {"acViewTournamentExplorer", "View", "capViewTournamentExplorer", nullptr,
         QKeySequence("F12"), -1},
        {"acSearchPlayer", "Collection", "capSearchForPlayer...", nullptr, {}, -1},
        {"acSearchTeam", "Collection", "capSearchForTeam...", nullptr, {}, -1},
        {"acSummarizePlayers", "Collection", "capSummarizePlayers...", nullptr, {}, -1},
        {"acSettings", "Options", "capSettings...", nullptr, {}, 1},
        {"acMyStats", "Options", "capMyStats", nullptr, {}, -1},
        {"acLinkList", "Options", "capLinkList", nullptr, {}, 29},
        {"acHelpContents", "Help", "capHelpContents", nullptr, {}, 26},
        {"acAbout", "Help", "capAbout...", nullptr, {}, -1},
    };
    for (const TActionInfo& Info : Infos)
        MakeAction(Info);

    std::vector<std::string> Wired;
    // Names wired here are recorded, so the generic loop below leaves them alone.
    auto On = [this, &Wired](const char* Name, void (TfrmMain::*Slot)()) {
        Wired.push_back(Name);
        connect(Action(Name), &QAction::triggered, this,
                [this, Slot] { Run([&] { (this->*Slot)(); }); });
    };
    On("acNewFile", &TfrmMain::acNewFileExecute);
    On("acOpenFile", &TfrmMain::acOpenFileExecute);
    On("acSaveAsFile", &TfrmMain::acSaveAsFileExecute);
    On("acViewSelector", &TfrmMain::acViewSelectorExecute);
    On("acViewTournamentExplorer", &TfrmMain::acViewTournamentExplorerExecute);
    On("acTabledStage", &TfrmMain::acTabledStageExecute);
    On("acHelpContents", &TfrmMain::acHelpContentsExecute);
    // Exit is wired without Run: closing goes through closeEvent, which guards its own question.
    Wired.push_back("acExit");
    connect(Action("acExit"), &QAction::triggered, this, [this] { close(); });
    // Everything else runs what a later part of the program hooks on.
    for (const auto& [Name, A] : FActions) {
        if (std::find(Wired.begin(), Wired.end(), Name) != Wired.end())
            continue;
        // The handler is looked up on each trigger, so one set after the menus are built still
        // runs; with none, the action does nothing.
        connect(A, &QAction::triggered, this, [this, Name = Name] {
            Run([&] {
                const auto Found = FHandlers.find(Name);
                if (Found != FHandlers.end() && Found->second.Execute)
                    Found->second.Execute();
            });
        });
    }
    // The selector frame enables it later through EnableSelectorAction.
    Action("acViewSelector")->setEnabled(false);
}

QAction* TfrmMain::Action(const std::string& Name) const {
    const auto Found = FActions.find(Name);
    // An unknown name is an internal error, never a silent null.
    if (Found == FActions.end())
        throw EKVTInternalError();
    return Found->second;
}

void TfrmMain::SetActionHandler(const std::string& ActionName, TActionHandler Handler) {
    Action(ActionName); // refuses an unknown name
    FHandlers[ActionName] = std::move(Handler);
    // Enabling depends on the handlers, so it is recomputed at once.
    UpdateAllActions();
}

void TfrmMain::CreateMenus() {
    // The menu bar starts without a parent; AddBand moves it into a band.
    tbMenu = new QMenuBar(nullptr);
    tbMenu->setObjectName("tbMenu");
    // Kept inside the window rather than as a platform menu bar, so it can sit in a band.
    tbMenu->setNativeMenuBar(false);
    auto Menu = [this](const char* Name, const char* Key) {
        QMenu* M = tbMenu->addMenu(Tr(Key, tfShowKeyIfEmpty));
        M->setObjectName(Name);
        return M;
    };
    miFile = Menu("miFile", "capFile");
    miFile->addAction(Action("acNewFile"));
    miFile->addAction(Action("acOpenFile"));
    miFile->addAction(Action("acSaveAsFile"));
    // The recent-file items sit between this separator and the next; SetMenus hides this one while
    // the list is empty.
    FLastFileSeparator = miFile->addSeparator();
    FLastFileSeparator->setObjectName("miLastFileSeparator");
    AddRecentItems();
    miFile->addSeparator()->setObjectName("N1");
    miFile->addAction(Action("acExit"));

    QMenu* Tournament = Menu("miTournament", "capTournamentMenu");
    // The submenu takes the action's text but is filled by RebuildTabledStages. Its enabled state
    // mirrors the action through the changed signal.
    miTabledStages = Tournament->addMenu(Action("acTabledStages")->text());
    miTabledStages->setObjectName("miTabledStages");
    connect(Action("acTabledStages"), &QAction::changed, miTabledStages,
            [this] { miTabledStages->setEnabled(Action("acTabledStages")->isEnabled()); });
    for (const char* Name :
         {"acGoalStatistics", "acTourSummary", "acMaintenanceReport", "acTourOptions",
          "acSourceList", "acViewSelector", "acViewTournamentExplorer"})
        Tournament->addAction(Action(Name));
    QMenu* Matches = Menu("miMatches", "capMatches");
    for (const char* Name : {"acNewMatch", "acMatchList", "acMatchFilter", "acFixtureMaker"})
        Matches->addAction(Action(Name));
    QMenu* Teams = Menu("miTeams", "capTeamsMenu");
    for (const char* Name : {"acTeamList", "acTourByT", "acTStreaks", "acTByPByM"})
        Teams->addAction(Action(Name));
    QMenu* Players = Menu("miPlayers", "capPlayers");
    for (const char* Name : {"acPlayerList", "acTourByP", "acTByP", "acPByM", "acPStreaks"})
        Players->addAction(Action(Name));
    QMenu* Referees = Menu("miReferees", "capRefereesMenu");
    for (const char* Name : {"acRefereeList", "acRByM"})
        Referees->addAction(Action(Name));
    QMenu* Geography = Menu("miGeography", "capGeography");
    for (const char* Name : {"acCityList", "acStadiumList"})
        Geography->addAction(Action(Name));
    QMenu* Collection = Menu("miCollection", "capCollection");
    for (const char* Name : {"acSearchPlayer", "acSearchTeam", "acSummarizePlayers"})
        Collection->addAction(Action(Name));
    QMenu* Tools = Menu("miTools", "capTools");
    for (const char* Name : {"acLinkList", "acMyStats", "acSettings"})
        Tools->addAction(Action(Name));
    QMenu* Help = Menu("miHelp", "capHelp");
    Help->addAction(Action("acHelpContents"));
    Help->addSeparator();
    Help->addAction(Action("acAbout"));
}

void TfrmMain::AddRecentItems() {
    // A fixed number of hidden items is made once; SetMenus shows and relabels as many as there
    // are recent files.
    for (int I = 0; I < StartUpMaxRecent; ++I) {
        auto* Item = new QAction(this);
        Item->setObjectName(QString("RecentFile%1").arg(I));
        Item->setVisible(false);
        Item->setIcon(IconOf(4));
        // The index is captured, not the file name, so the item opens whatever the list holds at
        // that place when it is clicked.
        connect(Item, &QAction::triggered, this, [this, I] { Run([&] { OpenRecentFile(I); }); });
        miFile->addAction(Item);
        FRecentFileItems.push_back(Item);
    }
}

void TfrmMain::CreateToolbars() {
    // The toolbars are neither movable nor floatable; the control bar moves them as bands.
    auto Bar = [](const char* Name) {
        auto* T = new QToolBar();
        T->setObjectName(Name);
        T->setIconSize(QSize(16, 16));
        T->setFloatable(false);
        T->setMovable(false);
        T->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return T;
    };
    auto Dropdown = [](QToolBar* T, const char* Name, QAction* A, QMenu* Menu,
                       QToolButton::ToolButtonPopupMode Mode) {
        auto* B = new QToolButton(T);
        B->setObjectName(Name);
        B->setDefaultAction(A);
        B->setMenu(Menu);
        B->setPopupMode(Mode);
        B->setToolButtonStyle(Qt::ToolButtonIconOnly);
        T->addWidget(B);
        return B;
    };

    tbFiles = Bar("tbFiles");
    tbFiles->addAction(Action("acNewFile"));
    // With MenuButtonPopup the main part opens a file and the arrow shows the recent files.
    FOpenDropDown = new QMenu(this);
    tbiOpenFile = Dropdown(tbFiles, "tbiOpenFile", Action("acOpenFile"), FOpenDropDown,
                           QToolButton::MenuButtonPopup);

    tbEdit = Bar("tbEdit");
    FSourcesDropDown = new QMenu(this);
    // The drop-down lists the sources even while the action that edits them has nothing to
    // run, so the button is not bound to the action.
    tbiSourceList = new QToolButton(tbEdit);
    tbiSourceList->setObjectName("tbiSourceList");
    tbiSourceList->setText(Action("acSourceList")->text());
    tbiSourceList->setIcon(Action("acSourceList")->icon());
    tbiSourceList->setToolTip(Action("acSourceList")->toolTip());
    tbiSourceList->setMenu(FSourcesDropDown);
    tbiSourceList->setPopupMode(QToolButton::MenuButtonPopup);
    connect(tbiSourceList, &QToolButton::clicked, this, [this] {
        if (Action("acSourceList")->isEnabled())
            Action("acSourceList")->trigger();
    });
    tbEdit->addWidget(tbiSourceList);
    for (const char* Name : {"acTourOptions", "acCityList", "acStadiumList", "acTeamList",
                             "acPlayerList", "acRefereeList", "acMatchList"})
        tbEdit->addAction(Action(Name));
    tbEdit->addSeparator();
    tbEdit->addAction(Action("acNewMatch"));

    tbView = Bar("tbView");
    FTabledStagesDropDown = new QMenu(this);
    // With InstantPopup any click on the button shows the list of round-robin stages.
    tbiTabledStages = Dropdown(tbView, "tbiTabledStages", Action("acTabledStages"),
                               FTabledStagesDropDown, QToolButton::InstantPopup);
    for (const char* Name : {"acMatchFilter", "acGoalStatistics", "acTourByT", "acTourByP",
                             "acTByP", "acTByPByM", "acPByM", "acRByM"})
        tbView->addAction(Action(Name));

    tbOptions = Bar("tbOptions");
    tbOptions->addAction(Action("acSettings"));
    tbOptions->addAction(Action("acLinkList"));

    tbLinks = Bar("tbLinks");
    tbLinks->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // Bands are added left to right in this order; RestoreToolbarPlacement moves them afterwards.
    for (QWidget* Control :
         std::initializer_list<QWidget*>{tbMenu, tbFiles, tbEdit, tbView, tbOptions, tbLinks})
        cbMain->AddBand(Control);
}

std::string TfrmMain::NameByControl(QWidget* Control) const {
    if (Control == tbOptions)
        return "Options";
    if (Control == tbFiles)
        return "Files";
    if (Control == tbEdit)
        return "Edit";
    if (Control == tbView)
        return "View";
    if (Control == tbLinks)
        return "Links";
    // Any other control, the menu bar included, maps to "Menu".
    return "Menu";
}

QWidget* TfrmMain::ControlByName(const std::string& Name) const {
    // The menu bar is skipped in the search, so a name that matches nothing falls back to it.
    for (QWidget* Control : cbMain->Bands())
        if (Control != tbMenu && NameByControl(Control) == Name)
            return Control;
    return tbMenu;
}

void TfrmMain::RestoreToolbarPlacement() {
    struct TPlace {
        QWidget* Control;
        int Left;
        int Top;
    };
    std::vector<TPlace> Places;
    const TSettings& Settings = FObjects->Settings();
    for (QWidget* Control : cbMain->Bands()) {
        const std::string Name = NameByControl(Control);
        const QPoint Now = cbMain->BandPos(Control);
        // The current position is the default, so a missing key leaves the band where AddBand put
        // it.
        Places.push_back({Control, Settings.ReadInteger(MenuSection, Name + "Left", Now.x()),
                          Settings.ReadInteger(MenuSection, Name + "Top", Now.y())});
    }
    // Equal positions keep their order.
    std::stable_sort(Places.begin(), Places.end(), [](const TPlace& A, const TPlace& B) {
        return A.Top != B.Top ? A.Top < B.Top : A.Left < B.Left;
    });
    // Each band is hidden, then placed, fitted to its content and shown again in sorted order; the
    // final Arrange pushes any overlaps apart.
    for (const TPlace& P : Places)
        cbMain->SetBandVisible(P.Control, false);
    for (const TPlace& P : Places) {
        cbMain->SetBandPos(P.Control, P.Left, P.Top);
        cbMain->FitBand(P.Control);
        cbMain->SetBandVisible(P.Control, true);
    }
    cbMain->Arrange();
}

// The band's frame spans the work area at its top: its title bar stays on the screen.
void TfrmMain::FitToWorkArea() {
    const QRect Work = WorkArea();
    // The height limits are lifted before resizing; setFixedHeight below pins them again.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    cbMain->SetRoom(Work.width());
    resize(Work.width() - FrameWidth(0, FrameMarginsOf(this)), cbMain->height());
    move(Work.topLeft());
    setFixedHeight(cbMain->height());
    UpdateViewArea();
}

void TfrmMain::UpdateViewArea() {
    const QRect Work = WorkArea();
    // The view area starts below the lower of the frame's and the client's bottoms, e.g. a bottom
    // of 80 gives a view area from y 81 to the work area's bottom.
    const int Bottom = std::max(frameGeometry().bottom(), geometry().bottom()) + 1;
    SetViewArea(QRect(QPoint(0, Bottom), QPoint(Work.right(), Work.bottom())));
    // The frame's borders are known once the band is shown; they count against its width.
    const int Width = Work.width() - FrameWidth(0, FrameMarginsOf(this));
    // The resize happens only while visible and only when the width differs, so the resizeEvent it
    // causes stops on the next pass.
    if (isVisible() && width() != Width && Width > 0)
        resize(Width, height());
}

void TfrmMain::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    UpdateViewArea();
}

void TfrmMain::moveEvent(QMoveEvent* Event) {
    QWidget::moveEvent(Event);
    UpdateViewArea();
}

void TfrmMain::CreateAutoWindows() {
    // Runs once; later calls return at once.
    if (FSelector)
        return;
    FSelector = CreateForm<TfrmSelector2>(nullptr);
    // The selector gets the tournament now and again on each replacement in ReplaceWithFile.
    FSelector->SelectorFrame()->SetTournament(&FObjects->Tournament());
    FSelector->SelectorFrame()->SetEnableSelectorAction(
        [this](bool Enabled) { EnableSelectorAction(Enabled); });
    FSelector->UpdateForm();
    SetSelectorFrame(FSelector->SelectorFrame());
    // The reported width includes the selector's window frame.
    SetSelectorWidthSource(
        [this] { return FrameWidth(FSelector->width(), FrameMarginsOf(FSelector)); });
    FExplorer = CreateForm<TfrmTourExplorer>(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Opening and saving.

void TfrmMain::OpenTournamentFile(const std::string& FileName) {
    // Nothing is loaded when the user keeps the unsaved changes or the release fails.
    if (ReleaseUnsavedChanges())
        ReplaceWithFile(FileName);
}

void TfrmMain::ReplaceWithFile(const std::string& FileName) {
    TAppObjects& O = *FObjects;
    // Everything that can fail happens on a document of its own before anything is closed.
    std::unique_ptr<TTournament> Loaded = TTournament::LoadFromFile(FileName, &O.Countries());
    // Recalculation also runs on the loaded copy, before any view is closed.
    Loaded->Recalculate();

    // Views close before the old tournament is retired; the hidden explorer fully updates when it
    // is next shown.
    FFrames->CloseAll();
    if (FExplorer)
        FExplorer->hide();
    O.ReplaceTournament(std::move(Loaded));
    if (FSelector)
        FSelector->SelectorFrame()->SetTournament(&O.Tournament());
    // The recent list changes before FileLoaded rebuilds the menu items through SetMenus.
    O.StartUp().AddRecentFile(FileName);
    FileLoaded(FileName);
    if (FSelector)
        FSelector->UpdateForm();
}

void TfrmMain::OpenCommandLineFile(const std::string& FileName) {
    try {
        OpenTournamentFile(FileName);
    } catch (const std::exception&) {
        // The program starts without a tournament, as if no file had been named.
    }
}

void TfrmMain::FileLoaded(const std::string& FileName) {
    UpdateCaption();
    // The open dialog next starts in this file's folder.
    FOpenFolder = FolderOf(FileName);
    SetMenus();
    UpdateAllActions();
}

void TfrmMain::UpdateCaption() {
    const TTournament& T = FObjects->Tournament();
    // With no file name the caption stays as it is.
    if (!T.HasFileName())
        return;
    QString Caption = TournamentCaptionText(T);
    if (T.HasUnsavedChanges())
        Caption += ' ' + Tr("capNotSaved", tfMessage);
    setWindowTitle(Caption);
}

bool TfrmMain::ReleaseUnsavedChanges() {
    TTournament& T = FObjects->Tournament();
    if (!T.HasUnsavedChanges())
        return true;
    const QString Question = MessageNamingFile("msgUnsavedChanges", T.FileName());
    // Drop discards the changes and Keep cancels. Retry stores to the current file and SaveAs
    // stores under a chosen name; both of these fall through to the final check.
    switch (FServices->AskAboutUnsavedChanges(Question.toStdString())) {
    case TUnsavedChoice::Drop:
        return true;
    case TUnsavedChoice::Keep:
        return false;
    case TUnsavedChoice::Retry:
        T.SaveNewest();
        UpdateCaption();
        break;
    case TUnsavedChoice::SaveAs: {
        const std::string FileName = ChooseSaveFileName(FileNameWithoutFolder(T.FileName()));
        // Cancelling the save dialog cancels the whole operation.
        if (FileName.empty())
            return false;
        SaveAsFile(FileName);
        break;
    }
    }
    // A store the user refused when the file had changed on disk keeps the changes.
    return !T.HasUnsavedChanges();
}

void TfrmMain::NewFile(const std::string& FileName) {
    if (!ReleaseUnsavedChanges())
        return;
    // The new tournament is written to disk and freed, then opened like any other file, so both
    // take the same load path.
    auto Fresh = std::make_unique<TTournament>(&FObjects->Countries());
    Fresh->NewTournament();
    Fresh->SetName(TranslateKey("capNewTournament", tfMessage));
    Fresh->SetFileName(FileName);
    Fresh->SaveNewest();
    Fresh.reset();
    ReplaceWithFile(FileName);
    // Set after ReplaceWithFile, so the save folder follows the new file.
    FSaveFolder = FolderOf(FileName);
    // The tournament options handler, if one is set, runs at once on the new tournament.
    const auto Options = FHandlers.find("acTourOptions");
    if (Options != FHandlers.end() && Options->second.Execute)
        Options->second.Execute();
}

void TfrmMain::SaveAsFile(const std::string& FileName) {
    // If SaveAs throws, the recent list, caption and save folder stay as they were.
    FObjects->Tournament().SaveAs(FileName);
    FObjects->StartUp().AddRecentFile(FileName);
    UpdateCaption();
    FSaveFolder = FolderOf(FileName);
}

// The remembered folder wins; otherwise the open file's folder is used, and otherwise the home
// folder with a trailing separator.
std::string TfrmMain::DialogFolder(const std::string& Remembered) const {
    if (!Remembered.empty())
        return Remembered;
    // Nothing remembered yet, as after a first start with a file on the command line.
    const TTournament& T = FObjects->Tournament();
    if (T.HasFileName() && !FolderOf(T.FileName()).empty())
        return FolderOf(T.FileName());
    return PathFromQString(QDir::homePath()) + '/';
}

std::string TfrmMain::ChooseSaveFileName(const std::string& Suggested) {
    // The dialog's title is the action text without its accelerator ampersands.
    TPlacedDialog<QFileDialog> Dialog(this, Action("acSaveAsFile")->text().remove('&'));
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setNameFilter(KvtFileFilter);
    Dialog.setDefaultSuffix("kvt");
    Dialog.setDirectory(PathToQString(DialogFolder(FSaveFolder)));
    if (!Suggested.empty())
        Dialog.selectFile(PathToQString(Suggested));
    // The dialog asks before an existing file is overwritten.
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return {};
    // Only the first selected file is used.
    return PathFromQString(Dialog.selectedFiles().front());
}

void TfrmMain::acNewFileExecute() {
    // The name is chosen before any question about unsaved changes is asked.
    const std::string FileName = ChooseSaveFileName("NewFile.kvt");
    if (!FileName.empty())
        NewFile(FileName);
}

void TfrmMain::acOpenFileExecute() {
    TPlacedDialog<QFileDialog> Dialog(this, Action("acOpenFile")->text().remove('&'));
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setFileMode(QFileDialog::ExistingFile);
    Dialog.setNameFilter(KvtFileFilter);
    Dialog.setDefaultSuffix("kvt");
    Dialog.setDirectory(PathToQString(DialogFolder(FOpenFolder)));
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return;
    OpenTournamentFile(PathFromQString(Dialog.selectedFiles().front()));
}

void TfrmMain::acSaveAsFileExecute() {
    // The suggested name is the current file's name without its folder.
    const std::string FileName =
        ChooseSaveFileName(FileNameWithoutFolder(FObjects->Tournament().FileName()));
    if (!FileName.empty())
        SaveAsFile(FileName);
}

void TfrmMain::OpenRecentFile(int Index) {
    const std::vector<std::string>& Files = FObjects->StartUp().RecentFiles();
    // An index past the current list does nothing.
    if (Index < 0 || Index >= static_cast<int>(Files.size()))
        return;
    // The list changes while the file opens.
    const std::string FileName = Files[static_cast<std::size_t>(Index)];
    OpenTournamentFile(FileName);
}

// ---------------------------------------------------------------------------------------------
// Menus and actions.

void TfrmMain::SetMenus() {
    // The drop-down is rebuilt from scratch, while the menu items are reused and only relabelled
    // or hidden.
    FOpenDropDown->clear();
    const std::vector<std::string>& Files = FObjects->StartUp().RecentFiles();
    const int Count = static_cast<int>(Files.size());
    for (int I = 0; I < StartUpMaxRecent; ++I) {
        QAction* Item = FRecentFileItems[static_cast<std::size_t>(I)];
        Item->setVisible(I < Count);
        if (I >= Count)
            continue;
        // "&" would underline the next letter.
        const QString Caption = QString("&%1 %2").arg(I).arg(
            PathToQString(Files[static_cast<std::size_t>(I)]).replace('&', "&&"));
        // The leading number is the item's accelerator, e.g. "&0 C:/x.kvt" underlines the 0.
        Item->setText(Caption);
        QAction* Drop = FOpenDropDown->addAction(IconOf(4), Caption);
        connect(Drop, &QAction::triggered, this, [this, I] { Run([&] { OpenRecentFile(I); }); });
    }
    FLastFileSeparator->setVisible(Count > 0);
}

void TfrmMain::UpdateAllActions() {
    const TTournament& T = FObjects->Tournament();
    const bool Open = T.HasFileName();
    // An action counts as handled when it has an Execute and either no Available test or one that
    // answers true.
    auto Handled = [this](const std::string& Name) {
        const auto Found = FHandlers.find(Name);
        if (Found == FHandlers.end() || !Found->second.Execute)
            return false;
        return !Found->second.Available || Found->second.Available();
    };
    for (const char* Name :
         {"acPlayerList", "acTeamList", "acCityList", "acStadiumList", "acRefereeList",
          "acMatchList", "acTourOptions", "acSourceList", "acNewMatch", "acFixtureMaker",
          "acTourSummary", "acMaintenanceReport"})
        Action(Name)->setEnabled(Open && Handled(Name));
    Action("acViewTournamentExplorer")->setEnabled(Open);
    // The file commands follow FFileOperations, which SetFileOperations turns off and on.
    Action("acNewFile")->setEnabled(FFileOperations);
    Action("acOpenFile")->setEnabled(FFileOperations);
    tbiOpenFile->setEnabled(FFileOperations);
    Action("acSaveAsFile")->setEnabled(FFileOperations && Open);
    // A view's own answer whether it can show data decides; views not built yet stay off.
    for (const char* Name : {"acTourByP", "acTByPByM", "acGoalStatistics", "acTourByT", "acTByP",
                             "acPByM", "acRByM", "acMatchFilter", "acTStreaks", "acPStreaks"})
        Action(Name)->setEnabled(Open && Handled(Name));
    for (const char* Name : {"acSearchPlayer", "acSearchTeam", "acSummarizePlayers", "acSettings",
                             "acMyStats", "acLinkList", "acAbout"})
        Action(Name)->setEnabled(Handled(Name));
    // Help is enabled only while the help file exists on disk.
    Action("acHelpContents")->setEnabled(std::filesystem::exists(FHelpFile));
    // The tabled stages entry needs at least one round-robin stage.
    Action("acTabledStages")->setEnabled(Open && T.Stages().CountRoundRobinStages() > 0);
    // The sources button follows only the open state, not the acSourceList handler, so its
    // drop-down stays usable.
    tbiSourceList->setEnabled(Open);
    RebuildTabledStages();
    UpdateSourceList(T.MediaSources());
}

void TfrmMain::RebuildTabledStages() {
    miTabledStages->clear();
    FTabledStagesDropDown->clear();
    const TStageList& Stages = FObjects->Tournament().Stages();
    // Only round-robin stages get entries, each added to both the menu and the toolbar drop-down.
    for (int I = 0; I < Stages.Count(); ++I) {
        TStage* Stage = Stages.Stage(I);
        if (!Stage->IsRoundRobin())
            continue;
        for (QMenu* Menu : {miTabledStages, FTabledStagesDropDown}) {
            QAction* Item = Menu->addAction(ToQString(DoubleAmpersands(Stage->GetPath())));
            Item->setIcon(IconOf(Stage->GetImageIndex()));
            // The stage pointer is captured. The entries are rebuilt on every UpdateAllActions,
            // which FileLoaded runs after each open.
            connect(Item, &QAction::triggered, this,
                    [this, Stage] { Run([&] { ViewStageTable(Stage); }); });
        }
    }
    miTabledStages->setEnabled(Action("acTabledStages")->isEnabled());
}

void TfrmMain::ViewStageTable(TStage* Stage) {
    if (Stage)
        Stage->ShowStandings();
}

void TfrmMain::acTabledStageExecute() {
    // Does nothing while no stage table can be shown; otherwise the list opens just under the
    // toolbar button.
    if (!Action("acTabledStages")->isEnabled() || FTabledStagesDropDown->isEmpty())
        return;
    FTabledStagesDropDown->popup(
        tbiTabledStages->mapToGlobal(QPoint(0, tbiTabledStages->height())));
}

void TfrmMain::UpdateSourceList(const TMediaSourceList& Sources) {
    FSourcesDropDown->clear();
    auto Add = [this](const TMediaSource& Source, int Tag) {
        QAction* Item =
            FSourcesDropDown->addAction(ToQString(DoubleAmpersands(MediaSourceText(Source))));
        // The tag picks the source: -1 is the home link, any other tag is an index into the
        // tournament's sources.
        Item->setData(Tag);
        Item->setIcon(IconOf(29));
        connect(Item, &QAction::triggered, this,
                [this, Tag] { Run([&] { TournamentSourceClick(Tag); }); });
    };
    Add(FHomeLink, -1);
    // Sources without a URL are left out, so the tags may skip indexes.
    for (int I = 0; I < Sources.Count(); ++I)
        if (!Sources.Items(I).URL.empty())
            Add(Sources.Items(I), I);
}

void TfrmMain::TournamentSourceClick(int Tag) {
    const TMediaSourceList& Sources = FObjects->Tournament().MediaSources();
    if (Tag < 0) {
        UiServices().OpenURL(FHomeLink.URL);
        return;
    }
    // The tag is checked against the current list, which may have shrunk since the menu was built.
    if (Tag < Sources.Count())
        UiServices().OpenURL(Sources.Items(Tag).URL);
}

void TfrmMain::CreateLinkBar() {
    // Updates are off while the buttons are rebuilt; the band is then fitted to the new width.
    tbLinks->setUpdatesEnabled(false);
    tbLinks->clear();
    auto AddLink = [this](const TMediaSource& Link) {
        QAction* Button = tbLinks->addAction(ToQString(DoubleAmpersands(Link.Name)));
        std::string Hint = Link.URL;
        // The comment joins the tooltip on a second line only when it is not blank.
        if (!Trim(Link.Comment).empty())
            Hint += "\r\n" + Link.Comment;
        Button->setToolTip(ToQString(Hint));
        Button->setIcon(IconOf(29));
        // The URL is copied into the slot, so the button does not depend on the link list entry.
        const std::string Url = Link.URL;
        connect(Button, &QAction::triggered, this,
                [this, Url] { Run([&] { UiServices().OpenURL(Url); }); });
    };
    AddLink(FHomeLink);
    const TLinkList& Links = FObjects->Settings().Links();
    for (int I = 0; I < Links.Count(); ++I)
        AddLink(Links.Items(I));
    tbLinks->setUpdatesEnabled(true);
    cbMain->FitBand(tbLinks);
    cbMain->Arrange();
}

void TfrmMain::RefreshAllViews() {
    if (FSelector)
        FSelector->UpdateForm();
    FFrames->RefreshAll();
    UpdateAllActions();
    // A commit refreshes: its store may have failed, or a name changed.
    UpdateCaption();
}

void TfrmMain::SetFileOperations(bool Enabled) {
    FFileOperations = Enabled;
    Action("acNewFile")->setEnabled(Enabled);
    Action("acOpenFile")->setEnabled(Enabled);
    tbiOpenFile->setEnabled(Enabled);
    // Turning file operations back on re-enables Save As only while a file is open.
    Action("acSaveAsFile")->setEnabled(Enabled && FObjects->Tournament().HasFileName());
}

void TfrmMain::EnableSelectorAction(bool Enabled) {
    Action("acViewSelector")->setEnabled(Enabled);
}

void TfrmMain::acViewSelectorExecute() {
    if (!FSelector)
        return;
    // A hidden selector is shown, a shown and active one is hidden, and one shown behind other
    // windows is brought to the front.
    if (!FSelector->isVisible()) {
        FSelector->show();
        return;
    }
    if (FSelector->isActiveWindow()) {
        FSelector->hide();
        return;
    }
    FSelector->raise();
    FSelector->activateWindow();
}

void TfrmMain::acViewTournamentExplorerExecute() {
    if (!FExplorer)
        return;
    // Showing goes through setVisible, which places the explorer before it appears.
    FExplorer->setVisible(!FExplorer->isVisible());
}

void TfrmMain::acHelpContentsExecute() {
    // Opened with the desktop's handler for the file's type.
    if (std::filesystem::exists(FHelpFile))
        QDesktopServices::openUrl(QUrl::fromLocalFile(PathToQString(FHelpFile)));
}

// ---------------------------------------------------------------------------------------------
// Program end.

void TfrmMain::closeEvent(QCloseEvent* Event) {
    bool MayClose = false;
    // Once written back, the window closes without asking again.
    Guarded(this, [&] { MayClose = FWrittenBack || ReleaseUnsavedChanges(); });
    // If the release throws, MayClose stays false and the window stays open.
    if (!MayClose) {
        Event->ignore();
        return;
    }
    WriteBack();
    if (FSelector)
        FSelector->hide();
    if (FExplorer)
        FExplorer->hide();
    QWidget::closeEvent(Event);
    // The view windows are windows of their own; the program ends with the band all the same.
    QCoreApplication::quit();
}

void TfrmMain::WriteBack() {
    // The write-back runs once, even if closing is asked for again.
    if (FWrittenBack)
        return;
    FWrittenBack = true;
    TSettings& Settings = FObjects->Settings();
    for (QWidget* Control : cbMain->Bands()) {
        const std::string Name = NameByControl(Control);
        const QPoint At = cbMain->BandPos(Control);
        // The band positions go to the same keys RestoreToolbarPlacement reads.
        Settings.WriteInteger(MenuSection, Name + "Left", At.x());
        Settings.WriteInteger(MenuSection, Name + "Top", At.y());
    }
    if (FSelector)
        FSelector->SaveSize();
    if (FExplorer)
        FExplorer->SaveSize();
    // The dialog folders are stored in the start-up record before SaveAll writes it.
    FObjects->StartUp().OpenFolder = FOpenFolder;
    FObjects->StartUp().SaveFolder = FSaveFolder;
    const std::string Problems = FObjects->SaveAll();
    // All failures are shown together in one error.
    if (!Problems.empty())
        UiServices().ShowError(Problems);
}
