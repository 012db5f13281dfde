// The folder searches driven as a user drives them, over the two small files of the search
// fixture: the criteria typed, the search started from the keyboard or the button, the rows,
// totals and report, the rows' menus, the summary's pushed headers, and the search window
// closed or searched again while a search runs.
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "ViewTablesFixture.h"
#include "model/Settings.h"
#include "stats/SearchFixture.h"
#include "tools/DemoTournament.h"
#include "ui/forms/DatePicker.h"
#include "ui/frames/FrameMenus.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/views/SearchViews.h"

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
                        [this] { return Files.Root(); }});
    }
    ~SearchViews() override {
        Form.reset();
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
};

// The text report of the search for the first name "ivan"; {root} is the searched folder.
// Successful matches and clean sheets come from the team's walk, which this search does not
// run: the rows leave them blank, the total row shows what they add up to.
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
    "Total                    6  540   4  1    5      -1   0  100                  \r\n";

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
    Frame->WaitForSearch();
    EXPECT_TRUE(Frame->btSearch->isEnabled());
    EXPECT_EQ(FileCommands, (std::vector<bool>{false, true}));

    EXPECT_EQ(Column(*Frame, 0), (std::vector<std::string>{"North", "North", "South", "South",
                                                           "Total"}));
    EXPECT_EQ(Column(*Frame, 1), (std::vector<std::string>{"Ivanov Ivan", "Ivanov Ivan",
                                                           "Ivanov Ivan", "Ivanov Ivan", ""}));
    EXPECT_EQ(Form->StatusText().toStdString(), "4 players; 2 files searched");
    EXPECT_EQ(Report(*Frame, ".txt"), WithRoot(PlayerReport, Files.Root()));
}

