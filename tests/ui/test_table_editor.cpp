// The manual table editor over the standings of the hand-built round robin
// (StandingsFixture.h), driven with keys and clicks: the copy of the computed rows, the check
// of every row, Save, Drop, Cancel and Escape with their questions, the values at the edges of
// the file's fields, the row keys and the rows' up-down, the team list, and the order of the
// fields under Tab.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "AnsweredByReturn.h"
#include "StandingsFixture.h"
#include "fileformat/TournamentFile.h"
#include "ui/base/QtText.h"
#include "ui/editors/TableEditor.h"
#include "ui/forms/UpDown.h"
#include "ui/grid/GridHelpers.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/StringGrid.h"

namespace {

using TRows = std::vector<std::vector<std::string>>;

// Fixture that opens the hand-built round robin, installs the answering UI services and the file
// format, and shows a table editor prepared from the standings' computed rows. Every test starts
// with that dialog visible and active.
class TableEditorTest : public StandingsTest {
protected:
    TableEditorTest() {
        Texts.SetText("cntErrorOnLine", "Error on line %n.");
        Texts.SetText("capReallyCloseAndCancelChanges", "Close?");
        Texts.SetText("capReallyUseAutoCalculatedTable", "Compute?");
        SetUiServices(&Answers);
        SetTournamentFileFormat(&Format);
        Open(Group);
        Editor = std::make_unique<TfrmTableEdit>();
        // Prepare copies Frame's rows, so it must follow Open(Group), which fills the frame for
        // this group.
        Editor->Prepare(Frame->Rows(), *Group);
        Editor->show();
        Editor->activateWindow();
        // Lets the show and the activation take effect before the first click or key of a test.
        QApplication::processEvents();
    }
    ~TableEditorTest() override {
        // The editor goes first, while the services and format it may call are still installed;
        // only then are the globals put back.
        Editor.reset();
        SetTournamentFileFormat(nullptr);
        SetUiServices(&Ui);
    }

    TKVTStringGrid* Grid() const { return Editor->sgTableEditor; }
    // Keys go where the user's keys go: into the cell's editor while it shows.
    QWidget* Target() const {
        // With no cell editor yet, or a hidden one, keys go to the grid itself.
        TKVTInplaceEdit* Edit = Grid()->InplaceEditor();
        return Edit && Edit->isVisible() ? static_cast<QWidget*>(Edit) : Grid();
    }
    void Key(int K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::keyClick(Target(), static_cast<Qt::Key>(K), M);
    }
    void GoTo(int Col, int Row) {
        Grid()->setFocus();
        // The cell rectangle is in viewport coordinates, so the click goes to the viewport at the
        // cell's centre and makes that cell current.
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                          Grid()->CellRect(Col, Row).center());
    }
    // Clicks the cell and types over its text.
    void Type(int Col, int Row, const std::string& Text) {
        GoTo(Col, Row);
        auto* Edit = qobject_cast<QLineEdit*>(Target());
        // A failing ASSERT here returns from this helper only, not from the calling test.
        ASSERT_NE(Edit, nullptr);
        Edit->selectAll();
        // Typing an empty string would send no key, so Delete clears the selected text instead.
        if (Text.empty())
            QTest::keyClick(Edit, Qt::Key_Delete);
        else
            QTest::keyClicks(Edit, QString::fromStdString(Text));
    }
    // Includes the header row 0; columns run from FromCol to ToCol inclusive, and the defaults
    // cover place, team and the six numbers.
    TRows Cells(int FromCol = 0, int ToCol = 7) const {
        TRows Rows;
        for (int R = 0; R < Grid()->RowCount(); ++R) {
            Rows.emplace_back();
            for (int C = FromCol; C <= ToCol; ++C)
                Rows.back().push_back(Grid()->Cells(C, R));
        }
        return Rows;
    }
    std::vector<std::string> Column(int Col) const {
        std::vector<std::string> Texts;
        // Starts at row 1, so index 0 of the result is the first team's row.
        for (int R = 1; R < Grid()->RowCount(); ++R)
            Texts.push_back(Grid()->Cells(Col, R));
        return Texts;
    }
    void StoreTable() {
        // A one-row stored table on C with a comment: Prepare then shows C first and the stored
        // comment, and Drop becomes enabled.
        Group->Table = std::make_unique<TTable>(1);
        Group->Table->Rows[0].Team = C;
        Group->Table->Comment = "As the league decided";
    }

    TAnsweringUi Answers;
    TKVTTournamentFileFormat Format;
    std::unique_ptr<TfrmTableEdit> Editor;
};

// Header and the four computed rows: place, team, games, wins, draws, losses, goals as
// scored-conceded, points. A is on 7 here, where the view shows "7(-1)".
const TRows StandingsCells = {
    {"", "Team", "G", "W", "D", "L", "GD", "Pts"}, {"1.", "B", "4", "2", "1", "1", "5-2", "7"},
    {"2.", "A", "5", "2", "2", "1", "7-2", "7"},   {"3.", "C", "4", "2", "1", "1", "5-3", "7"},
    {"4.", "D", "5", "0", "2", "3", "0-10", "2"},
};

} // namespace

// The copy takes the computed numbers, not the view's texts: A's points are its table points,
// the correction counted in, where the view shows "7(-1)". The error box does not throw the
// typed cells away.
TEST_F(TableEditorTest, CopiesTheStandingsOnceAndSavesTheTypedTable) {
    EXPECT_EQ(Cells(), StandingsCells);
    EXPECT_EQ(Editor->edRows->text(), "4");
    EXPECT_EQ(Editor->udRows->Position(), 4);
    EXPECT_FALSE(Editor->btDrop->isEnabled());
    EXPECT_EQ(Editor->meComment->toPlainText(), "");
    // The cursor starts on the first team's name, past the place column and the header.
    EXPECT_EQ(Grid()->Col(), 1);
    EXPECT_EQ(Grid()->Row(), 1);
    // The team list holds five names for four rows; E, which a later test clicks, is among them.
    EXPECT_EQ(Editor->lbxTeams->count(), 5);

    EXPECT_EQ(Frame->sgTable->Cells(7, 2), "7(-1)");
    Type(3, 1, "3");
    Type(7, 2, "8(-1)");
    QTest::mouseClick(Editor->btSave, Qt::LeftButton);
    EXPECT_EQ(Answers.Errors, std::vector<std::string>{"Error on line 2."});
    EXPECT_TRUE(Editor->isVisible());
    // A refused save stores nothing.
    EXPECT_EQ(Group->Table, nullptr);
    // Coming back to the dialog from the box keeps what was typed.
    Editor->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(Grid()->Cells(3, 1), "3");

    // With "8" every row passes, and Save closes the dialog accepted.
    Type(7, 2, "8");
    Editor->meComment->setFocus();
    QTest::keyClicks(Editor->meComment, "After the appeal");
    QTest::mouseClick(Editor->btSave, Qt::LeftButton);
    EXPECT_EQ(Editor->result(), QDialog::Accepted);
    ASSERT_NE(Group->Table, nullptr);
    const TTable& T = *Group->Table;
    ASSERT_EQ(T.Rows.size(), 4u);
    std::vector<std::vector<int>> Values;
    // Each row flattened as team id, games, wins, draws, losses, the goal text split at the dash
    // into scored and conceded, and points. A's "7-2" becomes 7, 2, and its points are the typed
    // 8.
    for (const TTableRow& Row : T.Rows)
        Values.push_back({Row.Team->Id(), Row.Played, Row.Won, Row.Drawn, Row.Lost,
                          Row.GoalsScored, Row.GoalsConceded, Row.Points});
    // Only B's wins (3) and A's points (8) differ from the copy.
    EXPECT_EQ(Values, (std::vector<std::vector<int>>{{B->Id(), 4, 3, 1, 1, 5, 2, 7},
                                                     {A->Id(), 5, 2, 2, 1, 7, 2, 8},
                                                     {C->Id(), 4, 2, 1, 1, 5, 3, 7},
                                                     {D->Id(), 5, 0, 2, 3, 0, 10, 2}}));
    EXPECT_EQ(T.Comment, "After the appeal");

    // The view shows the stored table from now on.
    Frame->FullUpdate();
    // FullUpdate makes the frame read the group again; with a stored table it no longer computes
    // the standings.
    EXPECT_FALSE(Frame->AutoCalculated());
    EXPECT_EQ(Frame->sgTable->Cells(7, 2), "8");
}

TEST_F(TableEditorTest, TheCheckNamesTheFirstFaultyLine) {
    struct TCase {
        const char* What;
        std::vector<std::tuple<int, int, std::string>> Typed;
        int Line;
    } Cases[] = {
        {"the copy as it is", {}, 0},
        {"points with their correction", {{7, 2, "7(-1)"}}, 2},
        {"blanks around the goals", {{6, 3, " 5 - 3 "}}, 0},
        {"nothing after the dash", {{6, 3, "5-"}}, 3},
        {"no dash", {{6, 4, "0:10"}}, 4},
        {"another spelling", {{1, 3, "c"}}, 3},
        {"rows 3 and 4 faulty", {{4, 4, "x"}, {2, 3, ""}}, 3},
        {"a team on two rows", {{1, 4, "B"}}, 4},
        {"more than the file holds", {{2, 3, "70000"}}, 3},
    };
    for (const TCase& Case : Cases) {
        // Preparing again resets the grid to the computed copy, so one case's typing does not
        // carry into the next.
        Editor->Prepare(Frame->Rows(), *Group);
        for (const auto& [Col, Row, Text] : Case.Typed)
            Type(Col, Row, Text);
        // Check passes exactly when no faulty line is expected.
        EXPECT_EQ(Editor->Check(), Case.Line == 0) << Case.What;
        EXPECT_EQ(Editor->ErrorLine(), Case.Line) << Case.What;
    }
}

// Each number of a row at the edges of its field in the file: saved, shown by the standings,
// taken over again by the editor, saved once more with another cell changed, and read back
// from the file as typed; or refused, naming the line.
TEST_F(TableEditorTest, ANumberIsKeptAsTypedOrRefused) {
    using TField = int (*)(const TTableRow&);
    // Col is the grid column; Text builds the whole cell, so both goal fields share column 6 with
    // B's other goal number kept (5 or 2); Field reads the stored value back; Signed marks the one
    // field refused above 32767.
    struct TColumn {
        const char* What;
        int Col;
        // The cell's text for the value, the other numbers of B's row as they were.
        std::string (*Text)(const std::string& Value);
        TField Field;
        bool Signed;
    } Columns[] = {
        {"games", 2, [](const std::string& V) { return V; },
         [](const TTableRow& R) -> int { return R.Played; }, false},
        {"wins", 3, [](const std::string& V) { return V; },
         [](const TTableRow& R) -> int { return R.Won; }, false},
        {"draws", 4, [](const std::string& V) { return V; },
         [](const TTableRow& R) -> int { return R.Drawn; }, false},
        {"losses", 5, [](const std::string& V) { return V; },
         [](const TTableRow& R) -> int { return R.Lost; }, false},
        {"goals scored", 6, [](const std::string& V) { return V + "-2"; },
         [](const TTableRow& R) -> int { return R.GoalsScored; }, false},
        {"goals conceded", 6, [](const std::string& V) { return "5-" + V; },
         [](const TTableRow& R) -> int { return R.GoalsConceded; }, false},
        {"points", 7, [](const std::string& V) { return V; },
         [](const TTableRow& R) -> int { return R.Points; }, true},
    };
    // Gives the tournament a real file to save to; QTemporaryDir removes it when the test ends.
    QTemporaryDir Folder;
    const std::string File = QDir(Folder.path()).filePath("cup.kvt").toStdString();
    Tournament.SetFileName(File);
    // Save closes the dialog: it shows again as the view's button would show it.
    auto Reopen = [&] {
        // FullUpdate first, so the rows Prepare copies show the stored table, as after a real
        // save.
        Frame->FullUpdate();
        Editor->Prepare(Frame->Rows(), *Group);
        Editor->show();
        Editor->activateWindow();
        QApplication::processEvents();
    };
    for (const TColumn& Column : Columns)
        for (const int Value : {0, 32767, 32768, 65535}) {
            const std::string Case = std::string(Column.What) + " " + std::to_string(Value);
            const std::string Typed = Column.Text(std::to_string(Value));
            // Each case starts from the computed copy with no errors left from the case before.
            Group->Table.reset();
            Answers.Errors.clear();
            Reopen();
            Type(Column.Col, 1, Typed);
            QTest::mouseClick(Editor->btSave, Qt::LeftButton);
            if (Column.Signed && Value > 32767) {
                EXPECT_EQ(Answers.Errors, std::vector<std::string>{"Error on line 1."}) << Case;
                EXPECT_EQ(Group->Table, nullptr) << Case;
                continue;
            }
            ASSERT_NE(Group->Table, nullptr) << Case;
            EXPECT_EQ(Column.Field(Group->Table->Rows[0]), Value) << Case;

            Reopen();
            // Both the view and the editor must show the stored number as typed, e.g. "65535-2"
            // for goals scored.
            EXPECT_EQ(Frame->sgTable->Cells(Column.Col, 1), Typed) << Case;
            EXPECT_EQ(Grid()->Cells(Column.Col, 1), Typed) << Case;
            // Saving again with an unrelated cell changed (A's wins) checks that the value
            // survives a second round through the editor.
            Type(3, 2, "1");
            QTest::mouseClick(Editor->btSave, Qt::LeftButton);
            ASSERT_NE(Group->Table, nullptr) << Case;
            EXPECT_EQ(Group->Table->Rows[1].Won, 1) << Case;

            Tournament.Save();
            // The read-back stage is found at the same index Group has in the live tournament.
            const std::unique_ptr<TTournament> Read = TTournament::LoadFromFile(File, nullptr);
            const auto* Stage = dynamic_cast<const TRoundRobinStage*>(
                Read->Stages().Stage(Tournament.Stages().IndexOf(Group)));
            ASSERT_TRUE(Stage && Stage->Table) << Case;
            EXPECT_EQ(Column.Field(Stage->Table->Rows[0]), Value) << Case;
            EXPECT_TRUE(Answers.Errors.empty()) << Case;
        }
}

// The largest values the check accepts fit their cells, as the standings show them: each
// number column holds its widest text with the margin the grid draws it in, and the team column
// takes the rest of the grid.
TEST_F(TableEditorTest, TheWidestAcceptedValuesFitTheirColumns) {
    // The widest texts the check accepts: 65535 for the counts and both goal fields, and "-32768"
    // for points.
    const std::string Row[] = {"65535", "65535", "65535", "65535", "65535-65535", "-32768"};
    for (int C = 2; C <= 7; ++C)
        Type(C, 1, Row[C - 2]);
    // Takes the focus out of the grid before the check and the width reads.
    Editor->meComment->setFocus();
    // On failure the message shows the faulty line.
    ASSERT_TRUE(Editor->Check()) << Editor->ErrorLine();
    for (int C = 2; C <= 7; ++C) {
        EXPECT_EQ(Grid()->Cells(C, 1), Row[C - 2]);
        EXPECT_GE(Grid()->ColWidths(C), Grid()->MaxColTextWidth(C) + 2 * Grid()->DefaultIndent())
            << Grid()->Cells(C, 0);
    }
    // Column widths add up to the viewport width, so the team column takes what the number columns
    // leave.
    EXPECT_EQ(GetGridColumnsWidth(Grid()), Grid()->viewport()->width());
    EXPECT_GE(Grid()->ColWidths(1), 171);
}

TEST_F(TableEditorTest, CtrlInsertAndCtrlDeleteMoveTheRowsAndRenumberThePlaces) {
    GoTo(1, 2);
    // Ctrl+Insert on A's row inserts an empty row there; the count stays 4, so A and C move down,
    // D drops off, and the places are renumbered with the new row on "2.".
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"B", "", "A", "C"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1.", "2.", "3.", "4."}));
    EXPECT_EQ(Cells(0, 7)[2], (std::vector<std::string>{"2.", "", "", "", "", "", "", ""}));

    GoTo(1, 1);
    // The first Ctrl+Delete on row 1 removes B, the second the empty row that moved up. A and C
    // rise with their cells, and empty rows fill the end.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"A", "C", "", ""}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1.", "2.", "3.", "4."}));
    EXPECT_EQ(Cells(1, 7)[1],
              (std::vector<std::string>(StandingsCells[2].begin() + 1, StandingsCells[2].end())));
}

TEST_F(TableEditorTest, TheRowsUpDownSetsTheNumberOfRows) {
    GoTo(6, 3);
    Editor->edRows->setFocus();
    // Up adds a fifth team row; RowCount counts the header too, hence 6. The new row is numbered
    // "5." and is empty.
    QTest::keyClick(Editor->edRows, Qt::Key_Up);
    EXPECT_EQ(Grid()->RowCount(), 6);
    EXPECT_EQ(Editor->edRows->text(), "5");
    EXPECT_EQ(Column(0).back(), "5.");
    EXPECT_EQ(Column(1).back(), "");
    // After the change the cursor is back on the first team's name, though it stood on C's goals.
    EXPECT_EQ(Grid()->Col(), 1);
    EXPECT_EQ(Grid()->Row(), 1);

    // From 5, four Downs reach 1 and the other two leave it there, so 1 is the least number of
    // rows.
    for (int I = 0; I < 6; ++I)
        QTest::keyClick(Editor->edRows, Qt::Key_Down);
    EXPECT_EQ(Grid()->RowCount(), 2);
    EXPECT_EQ(Editor->edRows->text(), "1");
    EXPECT_EQ(Column(1), std::vector<std::string>{"B"});
    // A row that comes back comes back empty.
    QTest::mouseClick(Editor->udRows->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"B", ""}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1.", "2."}));
}

TEST_F(TableEditorTest, ATeamClickedInTheListFillsTheTeamCellOnly) {
    auto ClickTeam = [&](const char* Name) {
        const QList<QListWidgetItem*> Found = Editor->lbxTeams->findItems(Name, Qt::MatchExactly);
        ASSERT_EQ(Found.size(), 1);
        QTest::mouseClick(Editor->lbxTeams->viewport(), Qt::LeftButton, {},
                          Editor->lbxTeams->visualItemRect(Found[0]).center());
    };
    // On a number cell the list click changes no name.
    GoTo(2, 3);
    ClickTeam("E");
    EXPECT_EQ(Column(1), (std::vector<std::string>{"B", "A", "C", "D"}));
    GoTo(1, 3);
    ClickTeam("E");
    EXPECT_EQ(Column(1), (std::vector<std::string>{"B", "A", "E", "D"}));
    // After the click the focus is back in the grid, on the cell or its editor.
    EXPECT_TRUE(Grid()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == Grid());
    // The cell's editor shows the name too: typing on goes on from it.
    EXPECT_EQ(qobject_cast<QLineEdit*>(Target())->text(), "E");
}

TEST_F(TableEditorTest, DropAsksAndLetsTheTableBeComputedAgain) {
    // Stored table: Drop enabled, with the stored comment and C on the first row.
    StoreTable();
    Frame->FullUpdate();
    Editor->Prepare(Frame->Rows(), *Group);
    EXPECT_TRUE(Editor->btDrop->isEnabled());
    EXPECT_EQ(Editor->meComment->toPlainText(), "As the league decided");
    EXPECT_EQ(Cells()[1][1], "C");

    // The question is answered No here: the dialog stays and the stored table is kept.
    QTest::mouseClick(Editor->btDrop, Qt::LeftButton);
    EXPECT_EQ(Answers.Questions, std::vector<std::string>{"Compute?"});
    EXPECT_TRUE(Editor->isVisible());
    EXPECT_NE(Group->Table, nullptr);

    Answers.Answer = true;
    // Answered Yes: the dialog closes accepted and the stored table is gone, so the standings are
    // computed again.
    QTest::mouseClick(Editor->btDrop, Qt::LeftButton);
    EXPECT_EQ(Editor->result(), QDialog::Accepted);
    EXPECT_FALSE(Editor->isVisible());
    EXPECT_EQ(Group->Table, nullptr);
}

// Cancel, the close box and Escape from any field ask first; No keeps the dialog and what was
// typed, Yes leaves the stage as it was.
TEST_F(TableEditorTest, CancelAndEscapeAskBeforeTheTypedTableIsGivenUp) {
    StoreTable();
    Frame->FullUpdate();
    Editor->Prepare(Frame->Rows(), *Group);
    Type(3, 1, "9");
    QTest::mouseClick(Editor->btCancel, Qt::LeftButton);
    Editor->close();
    const std::vector<QWidget*> Fields = {Target(),       Editor->meComment, Editor->lbxTeams,
                                          Editor->edRows, Editor->btSave,    Editor->btCancel,
                                          Editor->btDrop};
    for (QWidget* Field : Fields) {
        Field->setFocus();
        QTest::keyClick(Field, Qt::Key_Escape);
    }
    // One question for Cancel, one for the close box and one for Escape in each of the seven
    // fields: 2 + 7 = 9.
    EXPECT_EQ(Answers.Questions, std::vector<std::string>(2 + Fields.size(), "Close?"));
    EXPECT_TRUE(Editor->isVisible());
    EXPECT_EQ(Grid()->Cells(3, 1), "9");

    Answers.Answer = true;
    Editor->meComment->setFocus();
    QTest::keyClick(Editor->meComment, Qt::Key_Escape);
    EXPECT_FALSE(Editor->isVisible());
    EXPECT_EQ(Editor->result(), QDialog::Rejected);
    // Yes gives the typed table up: the stored row keeps its 0 wins, not the typed 9.
    ASSERT_NE(Group->Table, nullptr);
    EXPECT_EQ(Group->Table->Rows[0].Won, 0);
}

// A Return meant for the table must not give the typed table up: the question defaults to No.
TEST_F(TableEditorTest, ReturnAloneAnswersTheCancelQuestionWithNoAndKeepsTheTypedTable) {
    const struct {
        const char* Way;
        std::function<void()> Cancel;
    } Cases[] = {
        {"Cancel", [&] { QTest::mouseClick(Editor->btCancel, Qt::LeftButton); }},
        {"Escape", [&] { QTest::keyClick(Editor->meComment, Qt::Key_Escape); }},
        {"close box", [&] { Editor->close(); }},
    };
    // After each No the dialog stays open, so the next way works on the same dialog and types 9
    // again.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Way);
        Type(3, 1, "9");
        Editor->meComment->setFocus();
        // Exactly one question, with the dialog still open and the cell kept, shows that Return
        // answered it No.
        const std::vector<std::string> Asked = AnsweredByReturn(C.Cancel, Answers);
        EXPECT_EQ(Asked, std::vector<std::string>{"Close?"});
        EXPECT_TRUE(Editor->isVisible());
        EXPECT_EQ(Grid()->Cells(3, 1), "9");
    }
}

TEST_F(TableEditorTest, TabWalksTheFieldsInReadingOrder) {
    // Stores a table so Drop is enabled; Qt gives no focus to a disabled button, and Tab would
    // skip it.
    StoreTable();
    Editor->Prepare(Frame->Rows(), *Group);
    // The grid's cell editor stands for the grid.
    auto Focused = [&] {
        QWidget* W = QApplication::focusWidget();
        const QString Name = W && Grid()->isAncestorOf(W) ? Grid()->objectName()
                             : W                          ? W->objectName()
                                                          : "";
        return Name.toStdString();
    };
    // Eight steps end on the grid again: Tab goes from Drop back to the grid.
    const std::vector<std::string> Order = {"sgTableEditor", "meComment",    "lbxTeams",
                                            "edRows",        "btSave",       "btCancel",
                                            "btDrop",        "sgTableEditor"};
    Grid()->setFocus();
    QApplication::processEvents();
    for (std::size_t I = 0; I < Order.size(); ++I) {
        EXPECT_EQ(Focused(), Order[I]) << I;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(TableEditorTest, NumbersStandRightTheTeamsLeftThePlacesShaded) {
    // Calls the grid's style handler as painting would, starting from white, black and left, and
    // keeps the background and alignment it sets.
    auto Style = [&](int Col, int Row) {
        QColor Bk = Qt::white;
        QColor Text = Qt::black;
        Qt::Alignment Align = Qt::AlignLeft;
        int Indent = 0;
        Grid()->OnGetTextStyle(Grid(), Col, Row, Bk, Text, Align, Indent, 0);
        return std::make_pair(Bk, Align);
    };
    // The place column is shaded and right-aligned, team names stand left on white, and numbers
    // stand right; the header row's place cell stays white.
    EXPECT_EQ(Style(0, 2), std::make_pair(BGRColor(0xF0F0F0), Qt::Alignment(Qt::AlignRight)));
    EXPECT_EQ(Style(1, 2), std::make_pair(QColor(Qt::white), Qt::Alignment(Qt::AlignLeft)));
    EXPECT_EQ(Style(6, 2), std::make_pair(QColor(Qt::white), Qt::Alignment(Qt::AlignRight)));
    EXPECT_EQ(Style(0, 0).first, QColor(Qt::white));
}

TEST_F(TableEditorTest, EnterMovesAsTheSettingsSay) {
    struct TCase {
        const char* Setting;
        int Col;
        int Row;
    } Cases[] = {{"Right", 4, 1}, {"down", 3, 2}, {"Sideways", 3, 1}};
    for (const TCase& Case : Cases) {
        QTemporaryDir Folder;
        {
            std::ofstream Ini(QDir(Folder.path()).filePath("kvt.ini").toStdString());
            Ini << "[Tables]\r\nTableEditingDir=" << Case.Setting << "\r\n";
        }
        // The loaded settings must live through the case, because the editor reads the Enter
        // direction while the case runs.
        const std::unique_ptr<TSettings> Settings = LoadSettings(Folder.path().toStdString());
        SetActiveTranslator(&Texts);
        Editor->Prepare(Frame->Rows(), *Group);
        Type(3, 1, "3");
        Key(Qt::Key_Return);
        EXPECT_EQ(Grid()->Col(), Case.Col) << Case.Setting;
        EXPECT_EQ(Grid()->Row(), Case.Row) << Case.Setting;
        // In every direction the typed value is kept when Return ends the edit.
        EXPECT_EQ(Grid()->Cells(3, 1), "3") << Case.Setting;
    }
}

TEST_F(TableEditorTest, TheDialogGoesWhileACellIsTyped) {
    Type(2, 3, "1");
    ASSERT_TRUE(Grid()->InplaceEditor()->hasFocus());
    // Destroying the dialog while a cell is still being edited reports no error through the
    // services.
    Editor.reset();
    EXPECT_TRUE(Answers.Errors.empty());
}
