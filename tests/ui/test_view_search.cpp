// The folder searches driven as a user drives them, over the two small files of the search
// fixture: the criteria typed, the search started from the keyboard or the button, the rows,
// totals and report, the rows' menus, the summary's pushed headers, and the search window
// closed or searched again while a search runs.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "ViewTablesFixture.h"
#include "model/Errors.h"
#include "model/Settings.h"
#include "stats/SearchFixture.h"
#include "stats/StoppingSearches.h"
#include "tools/DemoTournament.h"
#include "ui/app/Selector.h"
#include "ui/forms/DatePicker.h"
#include "ui/frames/FrameMenus.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/views/SearchViews.h"
#include "ui/views/TourByPlayerFrame.h"

namespace {

// Records the tournament files the rows open, beside what the fixture records.
class TSearchUi : public TRecordingUi {
public:
    std::vector<std::string> OpenedFiles;
    void OpenTournamentFile(const std::string& FileName) override {
        OpenedFiles.push_back(FileName);
    }
};

class SearchViews : public ViewTablesTest {
protected:
    SearchViews() {
        SetUiServices(&SearchUi);
        SetSearchShell({[this](bool Enabled) { FileCommands.push_back(Enabled); },
                        [this] { return Files.Root(); }, [this] { return &Stopping; }});
    }
    ~SearchViews() override {
        Form.reset();
        Stopping.JoinAll();
        SetSearchShell({});
        SetUiServices(nullptr);
    }

    template <class F> F* OpenSearch() {
        auto* Frame = Open<F>();
        QApplication::setActiveWindow(Form.get());
        return Frame;
    }

    // Types the text into the field as a user does.
    static void Type(QWidget* Field, const QString& Text) {
        Field->setFocus();
        QTest::keyClicks(Field, Text);
    }

    // The entries of the row's context menu, "-" for a separator.
    std::vector<std::string> MenuOf(TGridFrame& Frame, int Col, int Row) {
        QMenu* Menu = SharedPopupMenu();
        ClearPopupMenu(Menu);
        Frame.FillObjectPopup(static_cast<TKVTObject*>(Frame.Grid().Objects(Col, Row)), Menu);
        std::vector<std::string> Entries;
        for (QAction* A : Menu->actions())
            Entries.push_back(A->isSeparator() ? "-" : A->text().toStdString());
        return Entries;
    }
    static void Trigger(const std::string& Entry) {
        for (QAction* A : SharedPopupMenu()->actions())
            if (A->text().toStdString() == Entry)
                return A->trigger();
        ADD_FAILURE() << "no entry " << Entry;
    }

    TSearchUi SearchUi;
    TSearchFiles Files;
    std::vector<bool> FileCommands;
    // After the files: the runs told to stop end before the file format goes.
    TStoppingSearches Stopping;
};

// The text report of the search for the first name "ivan"; {root} is the searched folder.
// Successful matches come from the team's walk, which this search does not run: the rows leave
// them blank, and so does the total row, which blanks a zero where its rows do.
const std::string PlayerReport =
    "KVT - {root}\r\n"
    "Search for player - {root} - \"ivan\"\r\n"
    "\r\n"
    "Tournament  Player       G  Min  Gl  A  Pts  B  +/-  SM   CS  O  Played for   \r\n"
    "------------------------------------------------------------------------------\r\n"
    "North       Ivanov Ivan  1   90   1  1    2      +1              Ajax         \r\n"
    "North       Ivanov Ivan  2  180   2       2      -1              Arsenal      \r\n"
    "South       Ivanov Ivan  1   90   1       1      +2      100     Real Madrid  \r\n"
    "South       Ivanov Ivan  2  180                  -3              Arsenal      \r\n"
    "Total                    6  540   4  1    5      -1      100                  \r\n";

std::string WithRoot(std::string Text, const std::string& Root) {
    for (std::size_t At; (At = Text.find("{root}")) != std::string::npos;)
        Text.replace(At, 6, Root);
    return Text;
}

} // namespace

TEST_F(SearchViews, PlayerSearchRunsFromTheKeyboardAndListsEachFilesPlayersWithTheirTotal) {
    auto* Frame = OpenSearch<TSearchPlayerFrame>();
    EXPECT_EQ(Frame->edSearchDir->text().toStdString(), Files.Root());
    // Before a search: the headers and the empty total row.
    EXPECT_EQ(Frame->Grid().RowCount(), 2);
    EXPECT_EQ(Frame->Grid().Cells(0, 1), "Total");

    Type(Frame->edSearchFirstName, "ivan");
    QTest::keyClick(Frame->edSearchFirstName, Qt::Key_Return);
    EXPECT_TRUE(Frame->Running());
    EXPECT_FALSE(Frame->btSearch->isEnabled());
    EXPECT_EQ(Frame->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(Form->StatusText().toStdString(), Files.Root() + " - 0 files searched");
    Frame->WaitForSearch();
    EXPECT_TRUE(Frame->btSearch->isEnabled());
    EXPECT_EQ(Frame->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(FileCommands, (std::vector<bool>{false, true}));

    EXPECT_EQ(Column(*Frame, 0),
              (std::vector<std::string>{"North", "North", "South", "South", "Total"}));
    EXPECT_EQ(Column(*Frame, 1), (std::vector<std::string>{"Ivanov Ivan", "Ivanov Ivan",
                                                           "Ivanov Ivan", "Ivanov Ivan", ""}));
    EXPECT_EQ(Form->StatusText().toStdString(), "4 players; 2 files searched");
    EXPECT_EQ(Report(*Frame, ".txt"), WithRoot(PlayerReport, Files.Root()));
}

TEST_F(SearchViews, TeamRowsOpenTheirFilesAndSearchesAndARemovedRowLeavesTheTotal) {
    auto* Frame = OpenSearch<TSearchTeamFrame>();
    Type(Frame->edSearchShortname, "ars;real");
    QTest::mouseClick(Frame->btSearch, Qt::LeftButton);
    Frame->WaitForSearch();
    EXPECT_EQ(Column(*Frame, 1),
              (std::vector<std::string>{"Arsenal", "Arsenal", "Real Madrid", ""}));
    EXPECT_EQ(Column(*Frame, 2), (std::vector<std::string>{"2", "2", "2", "6"}));
    EXPECT_EQ(Frame->ReportHeader(" - "), "Search for team - " + Files.Root() + " - \"ars;real\"");
    EXPECT_EQ(Form->StatusText().toStdString(), "3 teams; 2 files searched");

    EXPECT_EQ(MenuOf(*Frame, 1, 1),
              (std::vector<std::string>{
                  "&Remove from the list", "Search for Arsenal in tournament files", "-",
                  "Open " + Files.North(), "Open " + Files.North() + " at Arsenal"}));
    Trigger("Open " + Files.North() + " at Arsenal");
    ASSERT_EQ(SearchUi.Opened.size(), 1u);
    EXPECT_EQ(SearchUi.Opened[0].Kind, vkTeamByPlayer);
    EXPECT_EQ(SearchUi.OpenedFiles, (std::vector<std::string>{Files.North()}));

    // The north row goes; the total row follows.
    MenuOf(*Frame, 1, 1);
    Trigger("&Remove from the list");
    EXPECT_EQ(Column(*Frame, 2), (std::vector<std::string>{"2", "2", "4"}));
    EXPECT_EQ(Form->StatusText().toStdString(), "2 teams; 2 files searched");

    // A menu opened before a search started does nothing with the rows being rebuilt.
    MenuOf(*Frame, 1, 1);
    Frame->Search();
    Trigger("&Remove from the list");
    Frame->WaitForSearch();
    EXPECT_EQ(Column(*Frame, 2), (std::vector<std::string>{"2", "2", "2", "6"}));

    // A click on the tournament opens its file, one on the team searches the files for it.
    const auto ClickText = [&](int Col, int Row) {
        const QRect Cell = Frame->Grid().CellRect(Col, Row);
        const QPoint OnText(Cell.left() + Frame->Grid().DefaultIndent() + 3, Cell.center().y());
        QTest::mouseMove(Frame->Grid().viewport(), OnText);
        QTest::mouseClick(Frame->Grid().viewport(), Qt::LeftButton, Qt::NoModifier, OnText);
    };
    ClickText(0, 3);
    EXPECT_EQ(SearchUi.OpenedFiles.back(), Files.South());
    ClickText(1, 3);
    ASSERT_EQ(SearchUi.Opened.size(), 2u);
    EXPECT_EQ(SearchUi.Opened[1].Kind, vkTeamSearch);
    EXPECT_EQ(SearchUi.Opened[1].Object, Frame->Grid().Objects(1, 3));
}

TEST_F(SearchViews, TheOpenersFillTheCriteriaAndSearchWhenGivenAFolder) {
    RegisterSearchViews();
    TPlayer Wanted(nullptr, 0, "Ivanov");
    Wanted.SetFirstName("Ivan");
    Wanted.SetLastName("Ivanov");
    Wanted.SetDate({1991, 5, 5});
    ASSERT_TRUE(OpenRegisteredView(vkPlayerSearch, &Wanted, {nullptr, Files.Root()}));
    Form.reset(ShownForm());
    ASSERT_NE(Form, nullptr);
    auto* Players = static_cast<TSearchPlayerFrame*>(Form->GetFrame());
    EXPECT_TRUE(Players->edSearchShortname->text().isEmpty());
    EXPECT_EQ(Players->edSearchSurname->text(), "Ivanov");
    EXPECT_TRUE(Players->Running());
    Players->WaitForSearch();
    EXPECT_EQ(Column(*Players, 3), (std::vector<std::string>{"90", "90"}));
    EXPECT_EQ(Players->ReportHeader(" - "),
              "Search for player - " + Files.Root() + " - \"Ivan\"+\"Ivanov\"+05.05.1991");
    Form.reset();

    // A team's search without a folder: the name filled in, nothing run.
    ASSERT_TRUE(OpenRegisteredView(vkTeamSearch, Team("Ajax"), {}));
    Form.reset(ShownForm());
    ASSERT_NE(Form, nullptr);
    auto* Teams = static_cast<TSearchTeamFrame*>(Form->GetFrame());
    EXPECT_EQ(Teams->edSearchShortname->text(), "Ajax");
    EXPECT_EQ(Teams->edSearchDir->text().toStdString(), Files.Root());
    EXPECT_FALSE(Teams->Running());
}

TEST_F(SearchViews, TheSummaryMergesByTheRuleOfTheSettingsAndSortsByAPushedHeader) {
    auto* Frame = OpenSearch<TSummarizePlayersFrame>();
    QTest::mouseClick(Frame->btSummarize, Qt::LeftButton);
    Frame->WaitForSearch();
    // The default rule: names and date, else the short name.
    EXPECT_EQ(Column(*Frame, 1),
              (std::vector<std::string>{"Ivanov Ivan", "Smith", "Ivanov Ivan", "[15.06.1985]"}));
    EXPECT_EQ(Column(*Frame, 2), (std::vector<std::string>{"5", "3", "1", "1"}));
    EXPECT_EQ(Frame->SortColumn(), 2);

    Push(*Frame, 4, 0);
    EXPECT_EQ(Frame->SortColumn(), 4);
    EXPECT_EQ(Column(*Frame, 4), (std::vector<std::string>{"3", "3", "1", "1"}));
    QColor Bk = Qt::white, Text = Qt::black;
    Qt::Alignment Align = Qt::AlignLeft;
    int Indent = 0;
    Frame->Grid().OnGetTextStyle(&Frame->Grid(), 4, 2, Bk, Text, Align, Indent, 0);
    EXPECT_EQ(Bk, BGRColor(0xE0E0E0));
    // The number column cannot be pushed.
    Push(*Frame, 0, 0);
    EXPECT_EQ(Frame->SortColumn(), 4);
    // A person's row searches the files for him.
    EXPECT_EQ(MenuOf(*Frame, 1, 4),
              (std::vector<std::string>{"Search for [15.06.1985] in tournament files"}));
    Trigger("Search for [15.06.1985] in tournament files");
    ASSERT_EQ(SearchUi.Opened.size(), 1u);
    EXPECT_EQ(SearchUi.Opened[0].Kind, vkPlayerSearch);

    // The rule is read again for every run: by short names alone five persons.
    GlobalSettings()->Write(ksMergeRules, 0);
    QTest::mouseClick(Frame->btSummarize, Qt::LeftButton);
    Frame->WaitForSearch();
    EXPECT_EQ(Frame->Grid().RowCount(), 6);
}

// A folder big enough that a search is still running when the next step comes.
class SearchViewsLong : public SearchViews {
protected:
    SearchViewsLong() {
        const std::string First = Files.Folder.File("many/0.kvt");
        std::filesystem::create_directory(Files.Folder.File("many"));
        WriteDemoTournament({20, 1, 1, true}, First);
        for (int I = 1; I < 60; ++I)
            std::filesystem::copy_file(First,
                                       Files.Folder.File("many/" + std::to_string(I) + ".kvt"));
    }
    std::string Many() const { return Files.Folder.File("many"); }
};

TEST_F(SearchViewsLong, ClosingTheWindowStopsTheSearch) {
    for (bool Destroyed : {false, true}) {
        SCOPED_TRACE(Destroyed ? "window destroyed" : "window closed");
        auto* Frame = OpenSearch<TSearchPlayerFrame>();
        Frame->SetSearchDir(Many());
        Type(Frame->edSearchShortname, "b;k;s");
        QTest::mouseClick(Frame->btSearch, Qt::LeftButton);
        ASSERT_TRUE(Frame->Running());
        const QPointer<TStdForm> Window(Form.release());
        if (Destroyed) {
            delete Window.data();
        } else {
            EXPECT_TRUE(Window->close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_TRUE(Window.isNull());
        // The file commands are back once the window has gone.
        ASSERT_FALSE(FileCommands.empty());
        EXPECT_TRUE(FileCommands.back());
        FileCommands.clear();
    }
}

TEST_F(SearchViewsLong, ASecondSearchStopsTheFirst) {
    auto* Frame = OpenSearch<TSearchTeamFrame>();
    Frame->SetSearchDir(Many());
    Type(Frame->edSearchShortname, "a;b;c;d");
    QTest::mouseClick(Frame->btSearch, Qt::LeftButton);
    ASSERT_TRUE(Frame->Running());
    // A refresh leaves the run alone.
    Frame->FullUpdate();
    EXPECT_TRUE(Frame->Running());
    EXPECT_FALSE(Frame->btSearch->isEnabled());
    Frame->SetSearchDir(Files.Folder.File("south"));
    Frame->edSearchShortname->setText("ars");
    Frame->Search();
    Frame->WaitForSearch();
    EXPECT_EQ(Column(*Frame, 1), (std::vector<std::string>{"Arsenal", ""}));
    EXPECT_EQ(Frame->LastProgress().Files, 1);
    EXPECT_EQ(FileCommands, (std::vector<bool>{false, true}));
}

TEST_F(SearchViews, AViewOutlivesTheTournamentItsFilterCameFrom) {
    RegisterSearchViews();
    auto Other = std::make_unique<TTournament>();
    TStage* League = Other->Stages().CreateStage(skRoundRobin);
    League->SetShortName("League");
    TMatchFilter Filter;
    Filter.Selection.Stage = League;
    ASSERT_TRUE(OpenRegisteredView(vkTeamSearch, nullptr, {&Filter, {}}));
    Form.reset(ShownForm());
    ASSERT_NE(Form, nullptr);
    Other.reset();

    auto* Frame = static_cast<TSearchTeamFrame*>(Form->GetFrame());
    Type(Frame->edSearchShortname, "real");
    QTest::keyClick(Frame->edSearchShortname, Qt::Key_Return);
    Frame->WaitForSearch();
    // The stage went by its path: the league game of Real Madrid, not the cup game.
    EXPECT_EQ(Column(*Frame, 2), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(Frame->Caption(), "Search for team - " + Files.Root() + " - \"real\" / League");
}

namespace {

// Every load waits until the test releases it, as a load from a slow network folder does; a
// load left waiting for ten seconds goes on by itself, so that a fault ends in a failure, not a
// hang.
class TBlockingFormat : public TTournamentFileFormat {
public:
    explicit TBlockingFormat(TTournamentFileFormat& Real) : FReal(Real) {}
    void Read(const std::string& FileName, TTournament& Into) override {
        {
            std::unique_lock<std::mutex> Lock(FLock);
            ++FWaiting;
            FChanged.notify_all();
            if (!FChanged.wait_for(Lock, std::chrono::seconds(10), [this] { return FReleased; }))
                FTimedOut = true;
            --FWaiting;
        }
        FReal.Read(FileName, Into);
    }
    void Write(const TTournament& Tournament, const std::string& FileName) override {
        FReal.Write(Tournament, FileName);
    }
    bool WaitForALoad() {
        std::unique_lock<std::mutex> Lock(FLock);
        return FChanged.wait_for(Lock, std::chrono::seconds(10), [this] { return FWaiting > 0; });
    }
    int Waiting() {
        const std::lock_guard<std::mutex> Lock(FLock);
        return FWaiting;
    }
    bool TimedOut() {
        const std::lock_guard<std::mutex> Lock(FLock);
        return FTimedOut;
    }
    void Release() {
        {
            const std::lock_guard<std::mutex> Lock(FLock);
            FReleased = true;
        }
        FChanged.notify_all();
    }

private:
    TTournamentFileFormat& FReal;
    std::mutex FLock;
    std::condition_variable FChanged;
    int FWaiting = 0;
    bool FReleased = false;
    bool FTimedOut = false;
};

} // namespace

TEST_F(SearchViews, ClosingOrSearchingAgainNeverWaitsForTheLoadsInFlight) {
    TBlockingFormat Blocking(Files.Format);
    SetTournamentFileFormat(&Blocking);
    auto Start = [&] {
        auto* Frame = OpenSearch<TSearchTeamFrame>();
        Type(Frame->edSearchShortname, "a");
        QTest::mouseClick(Frame->btSearch, Qt::LeftButton);
        EXPECT_TRUE(Blocking.WaitForALoad());
        return Frame;
    };

    Start();
    const QPointer<TStdForm> Window(Form.release());
    EXPECT_TRUE(Window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Window.isNull());
    // The window went and the file commands came back while the loads still wait.
    EXPECT_GT(Blocking.Waiting(), 0);
    EXPECT_EQ(FileCommands, (std::vector<bool>{false, true}));
    EXPECT_EQ(Stopping.Count(), 1u);
    FileCommands.clear();

    auto* Frame = Start();
    Frame->Search();
    EXPECT_GT(Blocking.Waiting(), 0);
    EXPECT_TRUE(Frame->Running());
    EXPECT_EQ(Stopping.Count(), 2u);
    Blocking.Release();
    Frame->WaitForSearch();
    EXPECT_EQ(Column(*Frame, 1), (std::vector<std::string>{"Ajax", "Arsenal", "Arsenal", ""}));
    EXPECT_EQ(FileCommands, (std::vector<bool>{false, true}));

    Stopping.JoinAll();
    EXPECT_EQ(Stopping.Count(), 0u);
    EXPECT_FALSE(Blocking.TimedOut());
    SetTournamentFileFormat(&Files.Format);
}

namespace {

// A plain view outside the refreshes, so that the selector greys while it computes: its
// calculation shows how far it has come, then fails as an overflowing count of a walk does.
class TFailingTourByP : public TTourByPFrame {
public:
    TFailingTourByP(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
        : TTourByPFrame(Owner, std::move(Host)) {
        SetFrameFlags(ffCloseOnChange);
    }
    void Calculate() override {
        Host()->SetStatusText(this, "Counting...");
        throw EIntOverflow();
    }
};

// A team search that fails after its rows were found, while they are sorted.
class TFailingTeamSearch : public TTeamSearch {
public:
    using TTeamSearch::TTeamSearch;
    void Sort() override { throw EIntOverflow(); }
};

class TFailingTeamSearchFrame : public TSearchTeamFrame {
public:
    using TSearchTeamFrame::TSearchTeamFrame;

protected:
    std::unique_ptr<TFolderSearch> NewSearch(const TSearchFilter& Filter) override {
        return std::make_unique<TFailingTeamSearch>(Filter, "a");
    }
};

} // namespace

TEST_F(SearchViews, AFailedUpdateGivesTheSelectorAndTheStatusLineBack) {
    TfrmSelector2 SelectorForm;
    SelectorForm.AfterConstruction();
    TSelectorFrame* Selector = SelectorForm.SelectorFrame();
    Selector->SetTournament(&Tournament);
    Selector->UpdateForm();
    SetSelectorFrame(Selector);
    struct TCase {
        const char* Name;
        std::function<TStatFrame*()> Open;
        std::function<void(TStatFrame&)> Update;
    };
    const std::vector<TCase> Cases = {
        {"plain view", [this] { return Open<TFailingTourByP>(); },
         [](TStatFrame& F) { F.MaskChanged(); }},
        {"search view", [this] { return OpenSearch<TFailingTeamSearchFrame>(); },
         [](TStatFrame& F) {
             auto& Search = static_cast<TSearchFrame&>(F);
             Search.Search();
             Search.WaitForSearch();
         }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TStatFrame* Frame = Case.Open();
        Selector->AddSelectorOwner(Frame);
        SearchUi.Errors.clear();
        Case.Update(*Frame);

        EXPECT_FALSE(Frame->Busy());
        EXPECT_EQ(SearchUi.Errors,
                  std::vector<std::string>{"The view could not be updated: Integer overflow"});
        const std::vector<std::pair<std::uint16_t, QWidget*>> Controls = {
            {scStage, Selector->cbxStage},      {scHomeAway, Selector->rgHomeAway},
            {scPlayed, Selector->chbPlayed},    {scScheduled, Selector->chbScheduled},
            {scAnnulled, Selector->chbAnnuled}, {scTechnical, Selector->chbTechnical}};
        for (const auto& [Bit, Control] : Controls)
            EXPECT_EQ(Control->isEnabled(), (Frame->SelectorMask() & Bit) != 0)
                << Control->objectName().toStdString();
        EXPECT_EQ(Form->StatusText().toStdString(), "");
        Form.reset();
    }
    SetSelectorFrame(nullptr);
}
