// A small grid view over the teams of a generated tournament drives the grid frame: its cycle,
// sorting by a pushed header, web and classic navigation, a failing step and the reports.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

#include "FramesTestSupport.h"
#include "KeyboardWalk.h"
#include "fileformat/TournamentFile.h"
#include "model/StatInfo.h"
#include "model/TextFile.h"
#include "ui/app/QtUiServices.h"
#include "ui/base/Navigation.h"
#include "ui/base/QtText.h"
#include "ui/forms/Resources.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FrameMenus.h"
#include "ui/grid/StatGrid.h"
#include "ui/grid/StringGrid.h"

namespace {

// Teams and the number of matches each played; sorted by the pushed column.
class TTeamsTestFrame : public TGridFrame {
public:
    // Turns on header pushing. Only cells in row 0 from column 1 on may be pushed, and a push
    // stores the column and runs SortUpdate, so sorting never recalculates.
    TTeamsTestFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
        : TGridFrame(Owner, std::move(Host)) {
        SetTitle("Teams");
        Grid().SetOptions(Grid().Options() + goPushing);
        Grid().OnCanPush = [](TKVTCustomGrid*, int ACol, int ARow, bool& CanPush) {
            CanPush = ACol >= 1 && ARow == 0;
        };
        Grid().OnCellPushed = [this](TKVTCustomGrid*, int ACol, int) {
            SortColumn = ACol;
            SortUpdate();
        };
    }

    struct TRow {
        TTeam* Team;
        int Games;
    };
    // Filled by Calculate, emptied by FreeObjects, ordered by Sort and written to the grid by
    // UpdateContent.
    std::vector<TRow> Rows;
    // Column 2 sorts by games, most first, then by short name; any other column sorts by short
    // name only.
    int SortColumn = 2;
    std::vector<std::string> Steps;
    bool FailInCalculate = false;

    bool IsNotEmpty() override { return !Rows.empty(); }
    void FreeObjects() override {
        Steps.push_back("FreeObjects");
        Rows.clear();
    }
    // Counts games per team from each match's host and guest; a team in no match reads 0 from the
    // map's default. Rows are added before the optional throw, so a failed calculation still
    // leaves them filled.
    void Calculate() override {
        Steps.push_back("Calculate");
        TTournament& T = *FrameTournament();
        std::map<const TTeam*, int> Games;
        for (int I = 0; I < T.Matches().Count(); ++I) {
            const TMatch* M = T.Matches().Match(I);
            ++Games[M->GetHostTeam()];
            ++Games[M->GetGuestTeam()];
        }
        for (int I = 0; I < T.Teams().Count(); ++I) {
            auto* Team = static_cast<TTeam*>(T.Teams().Item(I));
            Rows.push_back({Team, Games[Team]});
        }
        if (FailInCalculate)
            throw std::runtime_error("no data");
    }
    // The TStatGrid is created only once; each cycle then sets three columns, which UpdateContent
    // fills with the running number, the team and the games.
    void CreateReportObjects() override {
        Steps.push_back("CreateReportObjects");
        if (!StatGrid())
            SetGrid(std::make_unique<TStatGrid>(&Grid()));
        Grid().SetColCount(3);
        CreateColumn(Grid(), 0, TStatInfo(36, 0, 0, 0, 0));
        CreateColumn(Grid(), 1, TStatInfo(0, 2, 0, 0, 0));
        CreateColumn(Grid(), 2, TStatInfo(1, 0, 0, 0, 0));
    }
    void Sort() override {
        Steps.push_back("Sort");
        // stable_sort keeps equal rows in their previous order. With SortColumn 2, a row of 6
        // games comes before one of 4, and rows of equal games go by short name.
        std::stable_sort(Rows.begin(), Rows.end(), [this](const TRow& A, const TRow& B) {
            if (SortColumn == 2 && A.Games != B.Games)
                return A.Games > B.Games;
            return A.Team->ShortName() < B.Team->ShortName();
        });
    }
    void UpdateContent() override {
        // One header row plus a row per team; grid row I+1 holds Rows[I] and is numbered "I+1." in
        // column 0.
        Grid().SetRowCount(static_cast<int>(Rows.size()) + 1);
        for (int I = 0; I < static_cast<int>(Rows.size()); ++I) {
            SetStatStr(Grid(), 0, std::to_string(I + 1) + ".", I + 1);
            // Column 1 holds the team object itself, which navigation and the context menu read
            // back through Objects.
            SetItemCell(Grid(), 1, Rows[static_cast<std::size_t>(I)].Team, I + 1);
            SetStatStr(Grid(), 2, std::to_string(Rows[static_cast<std::size_t>(I)].Games), I + 1);
        }
    }
};

class FrameGrid : public FramesTest {
protected:
    FrameGrid() {
        // Opens a selector form holding the frame, shows it cascaded and waits until it is
        // exposed, so mouse events reach a laid-out grid.
        Form = OpenSelectorFrameForm<TTeamsTestFrame>();
        Frame = static_cast<TTeamsTestFrame*>(Form->GetFrame());
        Form->ShowCascaded();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form));
    }
    // Deleting the form takes the frame with it; tests that free the form themselves set Form to
    // nullptr first.
    ~FrameGrid() override { delete Form; }

    QWidget* Viewport() const { return Frame->Grid().viewport(); }
    // The middle of the drawn text of a cell, in viewport pixels.
    QPoint OnText(int Col, int Row) const {
        const QRect R = Frame->Grid().CellRect(Col, Row);
        // Three pixels past the default indent lands inside the drawn text and not in the blank
        // part of the cell.
        return {R.left() + Frame->Grid().DefaultIndent() + 3, R.top() + R.height() / 2};
    }
    // Press, release, double click, release, as the window system delivers them; the last
    // release may go to another window.
    void DoubleClick(const QPoint& Pos, bool LastReleaseHere = true) {
        // Events go straight to the viewport through sendEvent. The press and the double click
        // carry the left button as held, and the releases carry no button.
        const QPoint Global = Viewport()->mapToGlobal(Pos);
        std::vector<QEvent::Type> Types = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                           QEvent::MouseButtonDblClick};
        if (LastReleaseHere)
            Types.push_back(QEvent::MouseButtonRelease);
        for (QEvent::Type Type : Types) {
            const bool Down = Type != QEvent::MouseButtonRelease;
            QMouseEvent E(Type, Pos, Global, Qt::LeftButton, Down ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(Viewport(), &E);
        }
    }
    // Starts at row 1, leaving out the header row.
    std::vector<std::string> Column(int Col) const {
        std::vector<std::string> Result;
        for (int R = 1; R < Frame->Grid().RowCount(); ++R)
            Result.push_back(Frame->Grid().Cells(Col, R));
        return Result;
    }

    TStdForm* Form;
    TTeamsTestFrame* Frame;
};

std::string ReadFile(const QString& Name) {
    QFile F(Name);
    // An unreadable file gives "<missing>", which no expected content matches.
    if (!F.open(QIODevice::ReadOnly))
        return "<missing>";
    return F.readAll().toStdString();
}

} // namespace

TEST_F(FrameGrid, PushingAHeaderSortsWithoutRecalculating) {
    ASSERT_EQ(Frame->Grid().RowCount(), Tournament.Teams().Count() + 1);
    EXPECT_TRUE(Frame->Grid().isEnabled());
    Frame->Steps.clear();

    // Pushing column 1 changes SortColumn from 2 to 1, so the rows come out by short name.
    const QPoint Header = Frame->Grid().CellRect(1, 0).center();
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, Header);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, Header);
    // Only Sort is recorded: nothing was freed or recalculated, and UpdateContent records no step.
    EXPECT_EQ(Frame->Steps, std::vector<std::string>{"Sort"});
    std::vector<std::string> Names;
    for (int R = 1; R < Frame->Grid().RowCount(); ++R)
        Names.push_back(static_cast<TTeam*>(Frame->Grid().Objects(1, R))->ShortName());
    EXPECT_TRUE(std::is_sorted(Names.begin(), Names.end()));
    // Numbering is rewritten after sorting, so the first row reads "1." again.
    EXPECT_EQ(Column(0).front(), "1.");
    EXPECT_FALSE(Frame->Busy());
}

TEST_F(FrameGrid, WebNavigationOpensOnASingleClickOnTheTextOnly) {
    TTeam* Team = static_cast<TTeam*>(Frame->Grid().Objects(1, 1));
    ASSERT_NE(Team, nullptr);
    QTest::mouseMove(Viewport(), OnText(1, 1));
    // Hovering over the text shows a hand and puts the team's caption in the status line.
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Form->StatusText().toStdString(), Team->GetCaption());

    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, OnText(1, 1));
    // A single click on the text opens the team, with the view kind vkTeamByPlayer.
    ASSERT_EQ(Ui.Opened.size(), 1u);
    EXPECT_EQ(Ui.Opened[0].Kind, vkTeamByPlayer);
    EXPECT_EQ(Ui.Opened[0].Object, Team);

    // A double click opens once, by its first click.
    Ui.Opened.clear();
    DoubleClick(OnText(1, 1));
    EXPECT_EQ(Ui.Opened.size(), 1u);

    // The blank part of the cell links nothing.
    const QRect Cell = Frame->Grid().CellRect(1, 1);
    const QPoint Blank(Cell.right() - 2, Cell.center().y());
    QTest::mouseMove(Viewport(), Blank);
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Blank);
    EXPECT_EQ(Ui.Opened.size(), 1u);
}

TEST_F(FrameGrid, AClickAfterADoubleClickWhoseLastReleaseWentElsewhereOpens) {
    QTest::mouseMove(Viewport(), OnText(1, 1));
    // The double click's last release goes to another window. A later click on another row must
    // still open that row's team.
    DoubleClick(OnText(1, 1), false);
    ASSERT_EQ(Ui.Opened.size(), 1u);
    QTest::mouseMove(Viewport(), OnText(1, 2));
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, OnText(1, 2));
    ASSERT_EQ(Ui.Opened.size(), 2u);
    EXPECT_EQ(Ui.Opened[1].Object, Frame->Grid().Objects(1, 2));
}

TEST_F(FrameGrid, AnErrorOfAHandlerOpensItsBoxOverTheViewWindowNotOverTheBand) {
    QWidget Band;
    Band.setGeometry(0, 0, 800, 40);
    Band.show();
    TQtUiServices Services;
    // Message boxes are given a separate band window as parent, yet the error box must still open
    // over the view's form.
    Services.SetParentWidget(&Band);
    SetUiServices(&Services);
    Form->activateWindow();
    QApplication::processEvents();
    QWidget* Parent = nullptr;
    QRect Box;
    // The timer fires inside the modal box's event loop. It records the box's parent and geometry,
    // then rejects the box so MaskChanged can return.
    QTimer::singleShot(0, [&] {
        auto* Shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(Shown, nullptr);
        Parent = Shown->parentWidget();
        Box = Shown->geometry();
        Shown->reject();
    });
    Frame->FailInCalculate = true;
    // MaskChanged runs an update that fails in Calculate, which opens the error box through the
    // services.
    Frame->MaskChanged();
    // Restores the recording services for the checks that follow and for the fixture.
    SetUiServices(&Ui);
    EXPECT_EQ(Parent, Form);
    const QPoint Offset = Box.center() - Form->geometry().center();
    // A Manhattan distance of at most 4 pixels allows for rounding of the centres.
    EXPECT_LE(Offset.manhattanLength(), 4) << "the box is centred over the view window";
}

// Whatever order the widgets go in, a grid may outlive its frame for a moment: it then calls
// nothing of the frame.
TEST_F(FrameGrid, AGridThatOutlivesItsFrameCallsNothingOfIt) {
    // Takes ownership of the grid and detaches it from its parent, so it survives the form's
    // deletion.
    std::unique_ptr<TKVTStringGrid> Grid(&Frame->Grid());
    Grid->setParent(nullptr);
    delete Form;
    // Set to nullptr so the fixture's destructor does not delete the form again.
    Form = nullptr;
    Grid->show();
    const QPoint Cell = Grid->CellRect(1, 1).center();
    QTest::mouseMove(Grid->viewport(), Cell);
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, Qt::NoModifier, Cell);
    Grid->SetTopRow(2);
    EXPECT_FALSE(Grid->grab().isNull());
    // Hovering, clicking, scrolling and painting the orphaned grid must open nothing.
    EXPECT_TRUE(Ui.Opened.empty());
}

TEST_F(FrameGrid, ClassicNavigationOpensOnADoubleClickAnywhereInTheCell) {
    QTemporaryDir Folder;
    {
        // Writes a settings file choosing Classic navigation. The inner scope closes the stream,
        // so the file is complete before LoadSettings reads it.
        std::ofstream Ini(QDir(Folder.path()).filePath("kvt.ini").toStdString());
        Ini << "[General]\r\nNavigation=Classic\r\n";
    }
    // The settings are held for the whole test, and with them WebNavigationOn must be false.
    const std::unique_ptr<TSettings> Settings = LoadSettings(Folder.path().toStdString());
    ASSERT_FALSE(WebNavigationOn());
    const QRect Cell = Frame->Grid().CellRect(1, 2);
    const QPoint Blank(Cell.right() - 2, Cell.center().y());
    // In this mode a single click on the text opens nothing, while a double click even on the
    // blank part opens the row's object.
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, OnText(1, 2));
    EXPECT_TRUE(Ui.Opened.empty());
    DoubleClick(Blank);
    ASSERT_EQ(Ui.Opened.size(), 1u);
    EXPECT_EQ(Ui.Opened[0].Object, Frame->Grid().Objects(1, 2));
}

TEST_F(FrameGrid, AFailedCalculationLeavesNoRowsToClickAndTheWindowClosable) {
    Frame->FailInCalculate = true;
    // The guarded update returns false and reports exactly one error, built from the cause's text.
    EXPECT_FALSE(Frame->GuardedFullUpdate());
    EXPECT_EQ(Ui.Errors,
              std::vector<std::string>{EViewUpdateFailed(std::runtime_error("no data")).what()});
    EXPECT_FALSE(Frame->Busy());
    // Calculate had filled Rows before throwing, yet the grid ends disabled, drawing by default
    // and holding no objects in row 1.
    EXPECT_FALSE(Frame->Grid().isEnabled());
    EXPECT_TRUE(Frame->Grid().DefaultDrawing());
    for (int C = 0; C < Frame->Grid().ColCount(); ++C)
        EXPECT_EQ(Frame->Grid().Objects(C, 1), nullptr);
    // close succeeds, and Form is cleared because DeletePending frees it.
    EXPECT_TRUE(Form->close());
    Form = nullptr;
    DeletePending();
}

TEST_F(FrameGrid, ReportsAreTextOrAnHTMLPageByTheExtension) {
    QTemporaryDir Folder;
    const QString Text = QDir(Folder.path()).filePath("teams.txt");
    // The mixed-case ".Html" still gives the HTML page, so the extension is matched without regard
    // to case.
    const QString Html = QDir(Folder.path()).filePath("teams.Html");
    Frame->Filter().Selection.Stage = Tournament.Stages().Stage(0);
    Frame->FullUpdate();
    for (const QString& Name : {Text, Html})
        Form->SaveStatReport(Name);
    // The title line (the tournament), the view's header and details, then the table.
    const std::string ExpectedText =
        "capProgramName - kvt-frames-test.kvt - Brokpemou Football Association\r\n"
        "Teams\r\n"
        " / League 2026/27\r\n"
        "\r\n"
        "    capTeam                                sttGames  \r\n"
        "-----------------------------------------------------\r\n"
        "1.  Football Club Taipainske (Taipainske)         6  \r\n"
        "2.  Football Club Staidigeim (Staidigeim)         6  \r\n"
        "3.  Football Club Vaimfor (Vaimfor)               6  \r\n"
        "4.  Football Club Subru (Subru)                   6  \r\n";
    // Both formats end every line with CR LF.
    EXPECT_EQ(ReadFile(Text), ExpectedText);
    const std::string ExpectedHtml =
        "<HTML>\r\n"
        "<HEAD>\r\n"
        "<TITLE>capProgramName - kvt-frames-test.kvt - Brokpemou Football Association</TITLE>\r\n"
        "<LINK href='stats.css' rel='stylesheet' type='text/css' />\r\n"
        "<LINK href='style.css' rel='stylesheet' type='text/css' />\r\n"
        "<META content='text/html; charset=windows-1251' http-equiv='Content-Type' />\r\n"
        "</HEAD>\r\n"
        "<BODY>\r\n"
        "<DIV align='center'>\r\n"
        "<TABLE class='Form' align='center'>\r\n"
        "<TR><TD class='Separator FormSeparatorTop' colspan='3'></TD></TR><TR><TD "
        "class='Separator FormSeparatorBottom' colspan='3'></TD></TR>\r\n"
        "<TR class='StatFormHeader'><TD class='centeralign' colspan='3'>Teams</TD></TR>\r\n"
        "<TR class='StatFormHeader'><TD class='centeralign' colspan='3'>/ League "
        "2026/27</TD></TR>\r\n"
        "<TR><TD class='Separator FormSeparatorTop' colspan='3'></TD></TR><TR><TD "
        "class='Separator FormSeparatorBottom' colspan='3'></TD></TR>\r\n"
        "<TR class='StatFormHeader'><TD class='CellNo'></TD><TD class='CellShortname "
        "FormBorderLeft'>capTeam</TD><TD class='CellStat FormBorderLeft'>sttGames</TD></TR>\r\n"
        "<TR><TD class='Separator FormSeparatorTop' colspan='3'></TD></TR><TR><TD "
        "class='Separator FormSeparatorBottom' colspan='3'></TD></TR>\r\n"
        "<TR class='StatFormBody'><TD class='CellNo'>1.</TD><TD class='CellShortname "
        "FormBorderLeft'>Football Club Taipainske (Taipainske)</TD><TD class='CellStat "
        "FormBorderLeft'>6</TD></TR>\r\n"
        "<TR class='StatFormBody FormBorderTop'><TD class='CellNo'>2.</TD><TD "
        "class='CellShortname FormBorderLeft'>Football Club Staidigeim (Staidigeim)</TD><TD "
        "class='CellStat FormBorderLeft'>6</TD></TR>\r\n"
        "<TR class='StatFormBody FormBorderTop'><TD class='CellNo'>3.</TD><TD "
        "class='CellShortname FormBorderLeft'>Football Club Vaimfor (Vaimfor)</TD><TD "
        "class='CellStat FormBorderLeft'>6</TD></TR>\r\n"
        "<TR class='StatFormBody FormBorderTop'><TD class='CellNo'>4.</TD><TD "
        "class='CellShortname FormBorderLeft'>Football Club Subru (Subru)</TD><TD class='CellStat "
        "FormBorderLeft'>6</TD></TR>\r\n"
        "<TR><TD class='Separator FormSeparatorTop' colspan='3'></TD></TR><TR><TD "
        "class='Separator FormSeparatorBottom' colspan='3'></TD></TR>\r\n"
        "</TABLE>\r\n"
        "</DIV>\r\n"
        "<BR>\r\n"
        "</BODY>\r\n"
        "</HTML>\r\n";
    EXPECT_EQ(ReadFile(Html), ExpectedHtml);
}

// The view's Save as a user meets it: the type chosen in the dialog decides the extension of a
// name typed without one, and a name of another kind, the open tournament's among them, is
// refused with one message and leaves the file as it was.
TEST_F(FrameGrid, TheSaveDialogsTypeGivesTheExtensionAndOtherFilesAreRefusedWithOneMessage) {
    // Positions of the types in the dialog's type list, chosen there by keys.
    enum { AnyFile, TextFile, HTMLDocument };
    struct TCase {
        int Type;
        std::string Typed;
        std::string Written;     // the file the dialog hands the view
        const char* Begins;      // null: refused
        bool InTournamentFolder; // else in a folder of its own
    };
    const std::string Own = "kvt-frames-test.kvt";
    // A name without an extension takes the chosen type's: "standings" under HTML writes
    // standings.htm. A typed extension wins over the type, so "teams.TXT" under HTML writes text.
    // Any other extension, and the tournament's own file, is refused.
    const TCase Cases[] = {
        {HTMLDocument, "standings", "standings.htm", "<HTML>\r\n", false},
        {TextFile, "standings", "standings.txt", "capProgramName", false},
        {AnyFile, "teams", "teams.txt", "capProgramName", false},
        {HTMLDocument, "teams.TXT", "teams.TXT", "capProgramName", false},
        {TextFile, "teams.html", "teams.html", "<HTML>\r\n", false},
        {AnyFile, "players.csv", "players.csv", nullptr, false},
        {AnyFile, Own, Own, nullptr, true},
    };
    Frame->Filter().Selection.Stage = Tournament.Stages().Stage(0);
    Frame->FullUpdate();
    TKVTTournamentFileFormat Format;
    SetTournamentFileFormat(&Format);
    // The tournament is saved first, so its file exists and the end of the test can check that it
    // was left byte for byte.
    Tournament.Save();
    SetTournamentFileFormat(nullptr);
    const QString Stored = TournamentFolder.filePath(QString::fromStdString(Own));
    const std::string StoredBytes = ReadFile(Stored);
    ASSERT_FALSE(StoredBytes.empty());
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Typed);
        // Each case gets its own temporary folder, except the case aimed at the tournament's file.
        QTemporaryDir OwnFolder;
        const QDir Folder(C.InTournamentFolder ? TournamentFolder.path() : OwnFolder.path());
        TSaveDialog& Dialog = dmResources().sdSaveTable;
        Dialog.InitialDir = Folder.path();
        Dialog.FileName.clear();
        const QString Written = Folder.filePath(QString::fromStdString(C.Written));
        // If the file is already there, the replace question is expected and answered Yes.
        const bool Exists = QFile::exists(Written);
        std::vector<std::string> Questions;
        Ui.Errors.clear();
        // Runs once the file dialog is modal. It chooses the type, types the name, arms a second
        // timer for the replace question, then presses Return.
        QTimer::singleShot(0, [&] {
            auto* Box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(Box, nullptr);
            auto* Types = Box->findChild<QComboBox*>("fileTypeCombo");
            auto* Name = Box->findChild<QLineEdit*>("fileNameEdit");
            // These object names are those of Qt's own file dialog; a native dialog lacks them.
            if (!Types || !Name) {
                ADD_FAILURE() << "not Qt's own dialog";
                Box->reject();
                return;
            }
            ChooseByKeys(Types, C.Type);
            Name->setFocus();
            QTest::keyClicks(Name, QString::fromStdString(C.Typed));
            if (Exists)
                QTimer::singleShot(0, [&] {
                    auto* Replace = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (!Replace) {
                        ADD_FAILURE() << "no question before replacing the file";
                        return;
                    }
                    Questions.push_back(Replace->text().toStdString());
                    Replace->button(QMessageBox::Yes)->click();
                });
            QTest::keyClick(Name, Qt::Key_Return);
            if (Box->isVisible()) {
                ADD_FAILURE() << "Return did not save";
                Box->reject();
            }
        });
        // Clicking the save button opens the dialog modally, and the timers above drive it.
        QTest::mouseClick(Form->btSaveTable, Qt::LeftButton);
        ASSERT_EQ(Questions.size(), Exists ? 1u : 0u);
        if (Exists) {
            // The question must name the file to be replaced.
            EXPECT_NE(Questions[0].find(C.Written), std::string::npos) << Questions[0];
        }
        if (!C.Begins) {
            ASSERT_EQ(Ui.Errors.size(), 1u);
            EXPECT_NE(Ui.Errors[0].find("msgNotAReportFile"), std::string::npos);
            EXPECT_NE(Ui.Errors[0].find(Written.toStdString()), std::string::npos);
            // A refused save leaves the file as it was: present only if it existed before.
            EXPECT_EQ(QFile::exists(Written), Exists);
            continue;
        }
        EXPECT_TRUE(Ui.Errors.empty());
        // rfind at position 0 checks that the file begins with Begins.
        EXPECT_EQ(ReadFile(Written).rfind(C.Begins, 0), 0u) << ReadFile(Written);
    }
    // The tournament's file must still hold the bytes saved before the cases ran.
    EXPECT_EQ(ReadFile(Stored), StoredBytes);
}

TEST_F(FrameGrid, ADumpTakesTheSelectorsFilterAndAppendsTheTextReport) {
    TRecordingSelector Selector;
    Selector.FormFilter.Selection.Stage = Tournament.Stages().Stage(0);
    // A second view in the window, its host naming the selector.
    TGridFrame* Dumped =
        new TTeamsTestFrame(Form, std::make_unique<TSelectorFormParent>(Form, &Selector));
    TTextFileStream Stream("unused");
    Stream.WriteLine("before");
    // CreateDump takes its filter from the selector named by the host, then writes the text
    // report.
    Dumped->CreateDump(Stream);
    EXPECT_EQ(Dumped->Filter().Selection.Stage, Selector.FormFilter.Selection.Stage);
    const std::string& Bytes = Stream.Bytes();
    // Content written before the dump stays at the start; the report comes after it.
    EXPECT_EQ(Bytes.substr(0, 8), "before\r\n");
    const std::string Details =
        "Teams\r\n / " + Selector.FormFilter.Selection.Stage->GetPath() + "\r\n";
    EXPECT_NE(Bytes.find(Details), std::string::npos) << Bytes;
    delete Dumped;
}

TEST_F(FrameGrid, ARightClickOnALinkedCellShowsItsContextMenu) {
    auto* Team = static_cast<TTeam*>(Frame->Grid().Objects(1, 1));
    // The menu is shared, so the same object is checked again after the second right click.
    QMenu* Menu = SharedPopupMenu();
    QTest::mouseClick(Viewport(), Qt::RightButton, Qt::NoModifier, OnText(1, 1));
    ASSERT_FALSE(Menu->actions().isEmpty());
    EXPECT_EQ(Menu->actions()[0]->text(), ToQString(Team->GetFullName()));
    EXPECT_TRUE(Menu->isVisible());
    EXPECT_TRUE(Ui.Opened.empty());
    Menu->hide();

    // A cell without an object has no menu: the last one stays as it was, hidden.
    QTest::mouseClick(Viewport(), Qt::RightButton, Qt::NoModifier, OnText(2, 1));
    EXPECT_FALSE(Menu->isVisible());
}

TEST_F(FrameGrid, FixedCellsAndSummaryRowsGetTheirShades) {
    // With one summary row, the last grid row is drawn as a summary.
    Frame->StatGrid()->SummaryRows = 1;
    const int Last = Frame->Grid().RowCount() - 1;
    const QColor White(Qt::white);
    struct TCase {
        int Col;
        int Row;
        TGridDrawState State;
        std::uint32_t Expected; // 0xBBGGRR; 0xFFFFFF: left as it was
    } Cases[] = {
        {0, 1, gdFixed, 0xF0F0F0}, {0, 0, gdFixed, 0xFFFFFF},       {1, 1, 0, 0xFFFFFF},
        {1, Last, 0, 0xE0E0E0},    {1, Last, gdSelected, 0xFFFFFF}, {0, Last, gdFixed, 0xE0E0E0}};
    // Fixed cells below the header get F0F0F0 and summary cells get E0E0E0. The header cell, plain
    // body cells and a selected summary cell keep white.
    for (const TCase& C : Cases) {
        QColor Background = White;
        QColor Text = Qt::black;
        Qt::Alignment Align = Qt::AlignLeft;
        int Indent = 0;
        Frame->Grid().OnGetTextStyle(&Frame->Grid(), C.Col, C.Row, Background, Text, Align, Indent,
                                     C.State);
        // BGRColor turns the 0xBBGGRR values of the table into a QColor.
        EXPECT_EQ(Background, BGRColor(C.Expected)) << C.Col << "," << C.Row;
    }
    // The count column lines its numbers up on a character: its header is centred, its
    // numbers are drawn from an offset into the cell.
    auto Style = [&](int Row, Qt::Alignment& Align, int& Indent) {
        QColor Background = White, Text = Qt::black;
        Frame->Grid().OnGetTextStyle(&Frame->Grid(), 2, Row, Background, Text, Align, Indent,
                                     Row == 0 ? gdFixed : 0);
    };
    Qt::Alignment Align = Qt::AlignLeft;
    int Indent = 0;
    // The header of column 2 is centred, while its body rows stay left-aligned with a positive
    // indent.
    Style(0, Align, Indent);
    EXPECT_EQ(Align, Qt::AlignHCenter);
    Style(1, Align, Indent);
    EXPECT_EQ(Align, Qt::AlignLeft);
    EXPECT_GT(Indent, 0);
}
