/*
 * A test fixture that saves a two-team tournament with eight players into a temporary folder and
 * opens the match editor on it, with every dialog recorded by TRecordedDialogs instead of shown.
 * The constructor sets things up in a fixed order: texts and settings first, then the file format,
 * the tournament and its saved file, and only then the editor. Tests call OpenNew or OpenExisting
 * before driving the form. The helpers send real keys and clicks through QTest, and keys meant for
 * a grid go to its inplace editor while that editor is visible. MessageLines and Snapshot read
 * back what the editor compiled and showed.
 */
#pragma once
// A tournament with a saved file, the settings with the English texts, recorded message boxes
// and the match editor on it, driven by keys and clicks.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "KeyboardWalk.h"
#include "ProgramTexts.h"
#include "fileformat/TournamentFile.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/TempFolder.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "ui/base/QtText.h"
#include "ui/editors/MatchEditor.h"
#include "ui/forms/DatePicker.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/StringGrid.h"

// Records the message boxes and answers the questions as told.
class TRecordedDialogs : public TSilentUiServices {
public:
    // While this object lives, the services reached through SetUiServices are this recorder; the
    // destructor sets them to null, not back to any services that were there before.
    TRecordedDialogs() { SetUiServices(this); }
    ~TRecordedDialogs() override { SetUiServices(nullptr); }

    // Each question is stored in its own list and answered with the matching public flag, which a
    // test may change before it acts; both flags start as true.
    bool Confirm(const std::string& Text) override {
        Confirms.push_back(Text);
        return ConfirmAnswer;
    }
    bool WarningQuestion(const std::string& Text) override {
        Warnings.push_back(Text);
        return WarningAnswer;
    }
    // Errors and view moves are only recorded, so no view is actually moved.
    void ShowError(const std::string& Text) override { Errors.push_back(Text); }
    void MoveViews(TKVTObject* From, TKVTObject* To) override { Moves.emplace_back(From, To); }

    bool ConfirmAnswer = true;
    bool WarningAnswer = true;
    std::vector<std::string> Confirms;
    std::vector<std::string> Warnings;
    std::vector<std::string> Errors;
    std::vector<std::pair<TKVTObject*, TKVTObject*>> Moves;
};

class MatchEditorFixture : public ::testing::Test {
public:
    // The file is saved before the editor exists, so the editor gets a tournament whose file name
    // already points to a file in the temporary folder.
    MatchEditorFixture() {
        InstallProgramTexts(Folder.File(""));
        Settings = std::make_unique<TSettings>(Folder.File(""));
        SetTournamentFileFormat(&Format);
        T.NewTournament();
        T.SetFileName(Folder.File("cup.kvt"));
        for (const char* N : {"Host", "Guest"})
            T.Teams().AddNew(N);
        for (const char* N : {"H1", "H2", "H3", "H4", "G1", "G2", "G3", "G4"})
            T.Players().AddNew(N);
        // Save writes cup.kvt through the Format set just above, so the format must be set before
        // this line.
        T.Save();
        // The program's editor of an earlier test goes, so that this one is the instance.
        delete TfrmEditMatch::Existing();
        Form = std::make_unique<TfrmEditMatch>();
        Form->SetTournament(&T);
    }
    // The editor is freed here, before the members are destroyed in reverse order (Dialogs, T,
    // Format, Settings, Folder), so it never outlives the tournament it edits. The file format
    // pointer is then cleared because Format is about to go.
    ~MatchEditorFixture() override {
        Form.reset();
        SetTournamentFileFormat(nullptr);
    }

    // ASSERT_TRUE inside a void helper returns only from this helper, so after a failed
    // PrepareEdit the calling test goes on unless it checks for a fatal failure.
    void OpenNew() {
        ASSERT_TRUE(Form->PrepareEdit(true, nullptr));
        Show();
    }
    void OpenExisting(TMatch* M) {
        ASSERT_TRUE(Form->PrepareEdit(false, M));
        Show();
    }
    void Show() {
        Form->show();
        Form->activateWindow();
        QApplication::processEvents();
    }

    // Keys go where the user's keys would.
    static QWidget* Target(QWidget* W) {
        // A grid whose inplace editor is shown passes its keys to that editor, so keys are sent
        // there; otherwise the widget itself takes them.
        if (auto* G = qobject_cast<TKVTStringGrid*>(W)) {
            TKVTInplaceEdit* Edit = G->InplaceEditor();
            if (Edit && Edit->isVisible())
                return Edit;
        }
        return W;
    }
    // TypeInto does not select first, so the text goes in at the cursor; the Type overloads select
    // all and so replace the text.
    static void TypeInto(QWidget* W, const QString& Text) {
        W->setFocus();
        QTest::keyClicks(W, Text);
    }
    static void SendText(QWidget* W, const QString& Text) { SendKeyText(W, Text); }
    void Type(QLineEdit* E, const QString& Text) {
        E->setFocus();
        E->selectAll();
        QTest::keyClicks(E, Text);
    }
    // For an editable combo box, types into its line edit and replaces the current text.
    void Type(QComboBox* C, const QString& Text) { Type(C->lineEdit(), Text); }
    void Clear(QLineEdit* E) {
        E->setFocus();
        E->selectAll();
        QTest::keyClick(E, Qt::Key_Delete);
    }
    // Brings every page that holds the widget to the front.
    static void ShowPageOf(QWidget* W) {
        // Walks up from W, and wherever a parent is a QStackedWidget, makes the child on the path
        // its current page. For example, a grid on page P1 of stack S1, where S1 itself sits on
        // page P2 of stack S2, ends with S1 showing P1 and S2 showing P2.
        for (QWidget* P = W; P && P->parentWidget(); P = P->parentWidget())
            if (auto* Pages = qobject_cast<QStackedWidget*>(P->parentWidget()))
                Pages->setCurrentWidget(P);
    }
    // Moves the cursor onto the cell and types the text, ended with Enter; an empty text
    // deletes the cell's text.
    void Cell(TKVTStringGrid* G, int C, int R, const QString& Text) {
        // Target is called again before each key because the inplace editor appears after F2 or
        // the first typed key, and goes away after Return.
        ShowPageOf(G);
        G->setFocus();
        G->SetCol(C);
        G->SetRow(R);
        if (Text.isEmpty()) {
            QTest::keyClick(Target(G), Qt::Key_F2);
            auto* E = qobject_cast<QLineEdit*>(Target(G));
            if (E)
                E->selectAll();
            QTest::keyClick(Target(G), Qt::Key_Delete);
        } else {
            QTest::keyClicks(Target(G), Text);
        }
        QTest::keyClick(Target(G), Qt::Key_Return);
    }
    // A null QString skips its cell, while an empty non-null one clears it. For example, Row(G, 2,
    // {"A", QString(), ""}) types A into column 1, leaves column 2 alone and clears column 3.
    void Row(TKVTStringGrid* G, int R, const std::vector<QString>& Texts, int FromCol = 1) {
        for (std::size_t I = 0; I < Texts.size(); ++I)
            if (!Texts[I].isNull())
                Cell(G, FromCol + static_cast<int>(I), R, Texts[I]);
    }
    // Near the left edge, where a check box's indicator is.
    void Click(QAbstractButton* B) {
        // The click lands at x = 8, halfway down the button.
        QTest::mouseClick(B, Qt::LeftButton, {}, QPoint(8, B->height() / 2));
    }
    // The value is moved one arrow key at a time, so every step goes through the spin box's own
    // key handling.
    void Spin(QSpinBox* S, int Value) {
        S->setFocus();
        while (S->value() < Value)
            QTest::keyClick(S, Qt::Key_Up);
        while (S->value() > Value)
            QTest::keyClick(S, Qt::Key_Down);
    }

    // Reads the lines the editor's compile inspector holds; HasLine matches any line that contains
    // Part anywhere.
    std::vector<std::string> MessageLines() const { return Form->CompileInspector().Lines(); }
    bool HasLine(const std::string& Part) const {
        for (const std::string& L : MessageLines())
            if (L.find(Part) != std::string::npos)
                return true;
        return false;
    }
    // Each line is followed by a newline, so no lines give an empty string.
    std::string AllLines() const {
        std::string R;
        for (const std::string& L : MessageLines())
            R += L + "\n";
        return R;
    }

    // Every text the editor shows, by field, for comparing two showings.
    std::vector<std::string> Snapshot() const {
        // The order is fixed: six line edits, seven combo boxes, five spin box texts, the
        // shoot-out flag, the date, the notes, then the cells of each grid row by row. Two
        // snapshots are compared position by position, so a field counts as changed only where its
        // own position differs.
        std::vector<std::string> S;
        for (QLineEdit* E : {Form->edHostName, Form->edGuestName, Form->edTime,
                             Form->edGameStructure, Form->edAttendance, Form->edCapacity})
            S.push_back(FromQString(E->text()));
        for (QComboBox* C :
             {Form->cbxStage, Form->cbxMainReferee, Form->cbxFirstReferee, Form->cbxSecondReferee,
              Form->cbxStadium, Form->cbxCity, Form->cbxMatchStatus})
            S.push_back(FromQString(C->currentText()));
        for (QSpinBox* B : {Form->edHostScore, Form->edGuestScore, Form->edGameDuration,
                            Form->edOnPenaltiesHost, Form->edOnPenaltiesGuest})
            S.push_back(FromQString(B->text()));
        S.push_back(Form->chbOnPenalties->isChecked() ? "shoot-out" : "");
        S.push_back(Form->dtpDate->edDateTime->text().toStdString());
        S.push_back(FromQString(Form->meText->toPlainText()));
        const TMatchGrids& G = *Form->Grids;
        for (TKVTStringGrid* Grid :
             {G.sgGoalGrid, G.sgBookings, G.sgMPGrid, G.sgPenaltyGrid, G.sgHostLineUp,
              G.sgGuestLineUp, G.sgHostPlayingTime, G.sgGuestPlayingTime, G.sgTeamStats})
            for (int R = 0; R < Grid->RowCount(); ++R)
                for (int C = 0; C < Grid->ColCount(); ++C)
                    S.push_back(Grid->Cells(C, R));
        return S;
    }

    // Members are built in this order before the constructor body runs; Form stays null until the
    // body creates it, after the file is saved.
    TTempFolder Folder;
    std::unique_ptr<TSettings> Settings;
    TKVTTournamentFileFormat Format;
    TTournament T;
    TRecordedDialogs Dialogs;
    std::unique_ptr<TfrmEditMatch> Form;
};
