/*
 * Tests TKVTDatePicker, a date field that ignores typing and has a drop-down button, and the one
 * TKVTDatePickerForm it drops down: a calendar plus optional buttons for the unknown date and the
 * two open tournament bounds. The form is shared. Instance creates it, Existing may return null,
 * and Picker() tells which picker the form currently serves. Each test places one picker in its
 * own window, fixes today at 15 June 2024, supplies the captions and counts the picker's Changed
 * signal with a spy. SetDate is silent, while Select, the calendar and the buttons emit Changed
 * when the date changes.
 */
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include "model/TextManager.h"
#include "ui/forms/DatePicker.h"

namespace {

// A fixed today, which the calendar falls back to when neither the date nor the default date is an
// ordinary date.
constexpr TPackedDate Today{2024, 6, 15};
constexpr TPackedDate March5{2024, 3, 5};

QDate ToQDate(const TPackedDate& D) {
    return QDate(D.Year, D.Month, D.Day);
}

struct DatePickerTest : ::testing::Test {
    // The captions carry & mnemonic markers, which the field and the buttons show stripped:
    // "Tournament &start" appears as "Tournament start".
    DatePickerTest() {
        Texts.SetText("capTournamentStart", "Tournament &start");
        Texts.SetText("capTournamentFinish", "Tournament &finish");
        Texts.SetText("capUnknown", "&Unknown");
        SetActiveTranslator(&Texts);
        SetTodayForTesting(Today);
        Window = std::make_unique<QWidget>();
        Window->move(100, 100);
        auto* Layout = new QVBoxLayout(Window.get());
        Picker = new TKVTDatePicker(Window.get());
        Layout->addWidget(Picker);
        Layout->addStretch();
        Window->resize(200, 300);
        Window->show();
        // The spy is created after the window is shown, so only the changes a test makes are
        // counted.
        Changed = std::make_unique<QSignalSpy>(Picker, &TKVTDatePicker::Changed);
    }
    ~DatePickerTest() override {
        // The shared form outlives the window, so it is hidden here to keep it out of the next
        // test. Today and the translator are then reset.
        Window.reset();
        if (TKVTDatePickerForm* F = TKVTDatePickerForm::Existing())
            F->hide();
        SetTodayForTesting(std::nullopt);
        SetActiveTranslator(nullptr);
    }
    TKVTDatePickerForm& Form() { return TKVTDatePickerForm::Instance(); }
    bool Open() {
        // Uses Existing rather than Instance, so asking whether the form is open never creates it.
        // True only while the form is visible and serves this fixture's picker.
        const TKVTDatePickerForm* F = TKVTDatePickerForm::Existing();
        return F && F->isVisible() && F->Picker() == Picker;
    }
    std::string Text() const { return Picker->edDateTime->text().toStdString(); }

    TTextManager Texts;
    std::unique_ptr<QWidget> Window;
    TKVTDatePicker* Picker;
    std::unique_ptr<QSignalSpy> Changed;
};

// Ordinary dates show as day.month.year, UnknownDate as "?", and the open bounds by their
// captions. Setting a date emits nothing, and with no default date set, GetDefaultDate gives
// today.
TEST_F(DatePickerTest, SetDateShowsTheDateAndTellsNobody) {
    struct TCase {
        TPackedDate Date;
        const char* Text;
    } Cases[] = {
        {March5, "05.03.2024"},
        {UnknownDate, "?"},
        {OpenLowerDate, "Tournament start"},
        {OpenUpperDate, "Tournament finish"},
    };
    for (const TCase& C : Cases) {
        Picker->SetDate(C.Date);
        EXPECT_EQ(Picker->GetDate(), C.Date);
        EXPECT_EQ(Text(), C.Text);
    }
    EXPECT_EQ(Changed->count(), 0);
    EXPECT_EQ(Picker->GetDefaultDate(), Today);
}

TEST_F(DatePickerTest, SelectTellsTheViewsOnceTheTextChanges) {
    Picker->SetDate(March5);
    // Changing from 5 March to the upper open bound emits Changed once.
    Picker->Select(OpenUpperDate);
    EXPECT_EQ(Changed->count(), 1);
    EXPECT_EQ(Picker->GetDate(), OpenUpperDate);
    EXPECT_EQ(Text(), "Tournament finish");
    // The same choice again changes nothing, so no view recomputes.
    Picker->Select(OpenUpperDate);
    EXPECT_EQ(Changed->count(), 1);
}

TEST_F(DatePickerTest, TypingIntoTheFieldChangesNothing) {
    Picker->SetDate(March5);
    // Typed characters and Backspace leave the text and the date alone and open no drop-down.
    QTest::keyClicks(Picker->edDateTime, "12.12.2020");
    QTest::keyClick(Picker->edDateTime, Qt::Key_Backspace);
    EXPECT_EQ(Text(), "05.03.2024");
    EXPECT_EQ(Changed->count(), 0);
    EXPECT_FALSE(Open());
}

TEST_F(DatePickerTest, F4AndTheButtonDropTheCalendarDownBelowTheField) {
    Picker->SetDate(March5);
    QTest::keyClick(Picker->edDateTime, Qt::Key_F4);
    ASSERT_TRUE(Open());
    // The form's top-left corner is the field's bottom-left corner in screen coordinates.
    const QPoint Below = Picker->edDateTime->mapToGlobal(QPoint(0, Picker->edDateTime->height()));
    EXPECT_EQ(Form().pos(), Below);
    EXPECT_EQ(Form().Calendar->selectedDate(), ToQDate(March5));
    // Escape closes the form without choosing a date.
    QTest::keyClick(&Form(), Qt::Key_Escape);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Changed->count(), 0);

    // Holding an open bound, the calendar opens at the default date.
    Picker->SetDate(OpenUpperDate);
    Picker->SetDefaultDate(TPackedDate{2023, 11, 30});
    // A press on the button, not a full click, is enough to open the form.
    QTest::mousePress(Picker->sbSpecial, Qt::LeftButton);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Form().Calendar->selectedDate(), QDate(2023, 11, 30));
    QTest::mouseRelease(Picker->sbSpecial, Qt::LeftButton);
    // Cancel closes the form, so the next drop-down starts from a closed form.
    Picker->Cancel();

    // Without any ordinary date to show, the calendar opens at today.
    Picker->SetDate(UnknownDate);
    Picker->SetDefaultDate(UnknownDate);
    Picker->DropDown();
    EXPECT_EQ(Form().Calendar->selectedDate(), ToQDate(Today));
}

TEST_F(DatePickerTest, SpecialDateButtonsAreStackedBelowTheCalendar) {
    struct TCase {
        int Mode;
        std::vector<QToolButton*> Shown;
    };
    TKVTDatePickerForm& F = Form();
    // The modes are bit flags. 0 shows no button, and the full mask shows all three in this fixed
    // order.
    const TCase Cases[] = {
        {0, {}},
        {dbUnknown, {F.sbUnknown}},
        {dbLowerOpen, {F.sbBefore}},
        {dbUpperOpen, {F.sbAfter}},
        {dbUnknown | dbLowerOpen | dbUpperOpen, {F.sbUnknown, F.sbBefore, F.sbAfter}},
    };
    for (const TCase& C : Cases) {
        Picker->SetButtons(C.Mode);
        Picker->DropDown();
        // The calendar sits at (1,1) and the form is one pixel wider than it. Each button is 10
        // pixels in from both sides; the first is 10 below the calendar and each next one 10 below
        // the previous. For example, with one button of height h its top is CalendarHeight + 10, Y
        // ends at 20 + h and the form is CalendarHeight + 20 + h tall; with no button the form is
        // CalendarHeight + 1 tall.
        const int CalendarHeight = F.Calendar->height();
        EXPECT_EQ(F.Calendar->pos(), QPoint(1, 1));
        EXPECT_EQ(F.width(), F.Calendar->width() + 1);
        int Y = C.Shown.empty() ? 1 : 10;
        for (QToolButton* B : {F.sbUnknown, F.sbBefore, F.sbAfter}) {
            const bool Expected = std::find(C.Shown.begin(), C.Shown.end(), B) != C.Shown.end();
            EXPECT_EQ(B->isVisible(), Expected) << C.Mode;
            if (!Expected)
                continue;
            EXPECT_EQ(B->geometry(), QRect(10, CalendarHeight + Y, F.width() - 20, B->height()))
                << C.Mode;
            Y += 10 + B->height();
        }
        EXPECT_EQ(F.height(), CalendarHeight + Y) << C.Mode;
        Picker->Cancel();
    }
    EXPECT_EQ(F.sbBefore->text().toStdString(), "Tournament start");
}

TEST_F(DatePickerTest, EachSpecialButtonSelectsItsDate) {
    Picker->SetButtons(dbUnknown | dbLowerOpen | dbUpperOpen);
    struct TCase {
        // A pointer to member picks the button on whichever form Form() returns at click time.
        QToolButton* TKVTDatePickerForm::*Button;
        TPackedDate Date;
        const char* Text;
    } Cases[] = {
        {&TKVTDatePickerForm::sbBefore, OpenLowerDate, "Tournament start"},
        {&TKVTDatePickerForm::sbAfter, OpenUpperDate, "Tournament finish"},
        {&TKVTDatePickerForm::sbUnknown, UnknownDate, "?"},
    };
    Picker->SetDate(March5);
    int Fired = 0;
    for (const TCase& C : Cases) {
        QTest::keyClick(Picker->edDateTime, Qt::Key_F4);
        ASSERT_TRUE(Open());
        // Each button closes the form, sets its date, emits Changed once and gives the focus back
        // to the field.
        QTest::mouseClick(Form().*C.Button, Qt::LeftButton);
        EXPECT_FALSE(Open());
        EXPECT_EQ(Picker->GetDate(), C.Date);
        EXPECT_EQ(Text(), C.Text);
        EXPECT_EQ(Changed->count(), ++Fired);
        EXPECT_EQ(Window->focusWidget(), Picker->edDateTime);
    }
}

TEST_F(DatePickerTest, CalendarSelectsByKeyboardAndMouse) {
    Picker->SetDate(March5);
    QTest::keyClick(Picker->edDateTime, Qt::Key_F4);
    ASSERT_TRUE(Open());
    auto* View = Form().Calendar->findChild<QTableView*>();
    ASSERT_NE(View, nullptr);
    // Arrows only browse; Enter chooses.
    QTest::keyClick(View, Qt::Key_Right);
    // Right moves the highlight one day and Down one week, so from 5 March it reaches 13 March
    // without choosing it; only Return chooses.
    QTest::keyClick(View, Qt::Key_Down);
    EXPECT_EQ(Changed->count(), 0);
    EXPECT_TRUE(Open());
    QTest::keyClick(View, Qt::Key_Return);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Picker->GetDate(), (TPackedDate{2024, 3, 13}));
    EXPECT_EQ(Changed->count(), 1);

    QTest::keyClick(Picker->edDateTime, Qt::Key_F4);
    ASSERT_TRUE(Open());
    // Which date cell (4,3) holds depends on the calendar's layout, so the test checks only that
    // the picker takes the calendar's selection and that this differs from 13 March.
    const QModelIndex Cell = View->model()->index(4, 3);
    QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, View->visualRect(Cell).center());
    EXPECT_FALSE(Open());
    EXPECT_EQ(ToQDate(Picker->GetDate()), Form().Calendar->selectedDate());
    EXPECT_NE(Picker->GetDate(), (TPackedDate{2024, 3, 13}));
    EXPECT_EQ(Changed->count(), 2);
}

TEST_F(DatePickerTest, DisabledPickerAndPickerGoneWhileOpen) {
    // Disabling covers both the field and the button.
    Picker->Enable(false);
    EXPECT_FALSE(Picker->edDateTime->isEnabled());
    EXPECT_FALSE(Picker->sbSpecial->isEnabled());
    Picker->Enable(true);

    Picker->SetButtons(dbUnknown);
    Picker->DropDown();
    ASSERT_TRUE(Open());
    // Destroying the window while the form is open hides the form and detaches it from the picker.
    Window.reset();
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(Form().Picker(), nullptr);
    QTest::mouseClick(Form().sbUnknown, Qt::LeftButton); // serves nobody, must not fail
}

} // namespace
