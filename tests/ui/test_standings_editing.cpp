// The program's standings lead to their editors: "Correct points" and "Edit table" open them
// over the view, the view shows the result once they are closed, and the file holds it when it
// is read again. The missing-data report opens from the main window.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "MainWindowFixture.h"
#include "model/Tables.h"
#include "ui/editors/CorrectionEditors.h"
#include "ui/editors/TableEditor.h"
#include "ui/forms/DatePicker.h"
#include "ui/frames/FrameHost.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/StringGrid.h"
#include "ui/program/ProgramParts.h"
#include "ui/views/MaintenanceReportFrame.h"
#include "ui/views/StandingsFrame.h"

namespace {

// The dialog of the class, once its modal loop runs, is handed to Drive.
template <typename TDialog> void WhenShown(std::function<void(TDialog&)> Drive) {
    QTimer::singleShot(0, [Drive] {
        auto* Dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        Drive(*Dialog);
        if (Dialog->isVisible())
            Dialog->done(QDialog::Rejected);
    });
}

void TypeCell(TKVTStringGrid* Grid, int Col, int Row, const QString& Text) {
    Grid->setFocus();
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, Grid->CellRect(Col, Row).center());
    TKVTInplaceEdit* Edit = Grid->InplaceEditor();
    ASSERT_TRUE(Edit && Edit->isVisible());
    Edit->selectAll();
    QTest::keyClicks(Edit, Text);
}

} // namespace

TEST_F(TMainWindowTest, TheStandingsEditTheirCorrectionsAndTheirTableIntoTheFile) {
    const std::string File = Data.File("league.kvt");
    WriteTestTournament(File, "Spring League");
    TfrmMain& M = Start();
    InstallProgramParts(M);
    M.OpenTournamentFile(File);
    ASSERT_FALSE(M.TabledStagesMenu()->actions().isEmpty());
    M.TabledStagesMenu()->actions().first()->trigger();
    auto* View = OpenFrame<TRoundRobinStandingsFrame>();
    ASSERT_NE(View, nullptr);
    auto* Window = qobject_cast<TStdForm*>(View->window());
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(View->meComment->isHidden());

    // Two points deducted from Team 1 on the 1st of April, through the list and its dialog; the
    // list closed with Escape keeps what was done in it.
    WhenShown<TfrmTableCorrectionList>([](TfrmTableCorrectionList& List) {
        EXPECT_EQ(List.parentWidget(), OpenFrame<TRoundRobinStandingsFrame>()->window());
        WhenShown<TfrmTableCorrection>([](TfrmTableCorrection& Dialog) {
            Dialog.cbxTeam->setFocus();
            QTest::keyClick(Dialog.cbxTeam, Qt::Key_Down);
            Dialog.edCorrection->setFocus();
            QTest::keyClick(Dialog.edCorrection, Qt::Key_Down);
            QTest::keyClick(Dialog.edCorrection, Qt::Key_Down);
            Dialog.dtpDate->Select(TPackedDate{2024, 4, 1});
            QTest::mouseClick(Dialog.btOK, Qt::LeftButton);
        });
        QTest::mouseClick(List.btAdd, Qt::LeftButton);
        EXPECT_EQ(List.lbxCorrections->item(0)->text(), "01.04.2024, Team 1, -2");
        QTest::keyClick(List.lbxCorrections, Qt::Key_Escape);
        EXPECT_FALSE(List.isVisible());
    });
    QTest::mouseClick(View->btCorrectPoints, Qt::LeftButton);
    EXPECT_FALSE(View->meComment->isHidden());
    EXPECT_EQ(View->meComment->toPlainText().toStdString(),
              "01.04.2024: 2 points deducted from Team 1");
    EXPECT_EQ(Window->StatusText().toStdString(), "Table calculated from the matches");

    // The points typed over, the corrected ones too, which the copy shows with their
    // correction; and a comment.
    WhenShown<TfrmTableEdit>([](TfrmTableEdit& Editor) {
        for (int Row = 1; Row <= 4; ++Row)
            TypeCell(Editor.sgTableEditor, 7, Row, QString::number(50 - 10 * Row));
        Editor.meComment->setFocus();
        QTest::keyClicks(Editor.meComment, "Decided at the green table");
        QTest::mouseClick(Editor.btSave, Qt::LeftButton);
    });
    QTest::mouseClick(View->btEditTable, Qt::LeftButton);
    EXPECT_EQ(Window->StatusText().toStdString(), "Table entered by hand");
    EXPECT_EQ(View->sgTable->Cells(7, 1), "40");
    EXPECT_EQ(View->meComment->toPlainText().toStdString(), "Decided at the green table");
    EXPECT_EQ(Messages, std::vector<std::string>());

    const std::unique_ptr<TTournament> Read = TTournament::LoadFromFile(File, nullptr);
    auto* Stage = dynamic_cast<TRoundRobinStage*>(Read->Stages().Stage(0));
    ASSERT_NE(Stage, nullptr);
    ASSERT_NE(Stage->Table, nullptr);
    ASSERT_EQ(Stage->Table->Rows.size(), 4u);
    for (int Row = 0; Row < 4; ++Row)
        EXPECT_EQ(Stage->Table->Rows[static_cast<std::size_t>(Row)].Points, 40 - 10 * Row);
    EXPECT_EQ(Stage->Table->Rows[0].Team->ShortName(), View->Teams().Team(0)->ShortName());
    EXPECT_EQ(Stage->Table->Comment, "Decided at the green table");
    ASSERT_EQ(Stage->Corrections.Count(), 1);
    EXPECT_EQ(Stage->Corrections.Items(0)->GetListText(), "01.04.2024, Team 1, -2");
}

TEST_F(TMainWindowTest, TheMissingDataReportOpensFromTheMainWindow) {
    const std::string File = Data.File("league.kvt");
    WriteTestTournament(File, "Spring League");
    TfrmMain& M = Start();
    InstallProgramParts(M);
    EXPECT_FALSE(M.Action("acMaintenanceReport")->isEnabled());
    M.OpenTournamentFile(File);
    ASSERT_TRUE(M.Action("acMaintenanceReport")->isEnabled());
    M.Action("acMaintenanceReport")->trigger();
    auto* Report = OpenFrame<TMaintenanceReportFrame>();
    ASSERT_NE(Report, nullptr);
    // The tournament tracks by default what the written matches lack: their line-ups, referees,
    // attendance and capacity.
    EXPECT_GT(Report->MessageCount(), 0);
    EXPECT_EQ(qobject_cast<TStdForm*>(Report->window())->StatusText(),
              QString("%1 messages").arg(Report->MessageCount()));
    EXPECT_EQ(Messages, std::vector<std::string>());
}
