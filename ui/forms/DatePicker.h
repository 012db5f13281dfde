#pragma once
// The program's date field: a read-only edit with a button that drops down a month calendar,
// which can also offer the unknown date and the open lower and upper bounds.

#include <QCalendarWidget>
#include <QFrame>
#include <QPointer>

#include "model/PackedDate.h"
#include "ui/base/LazySingleton.h"
#include "ui/forms/KVTForm.h"

class QLineEdit;
class QToolButton;

// Which special dates the drop-down offers.
constexpr int dbUnknown = 1;
constexpr int dbLowerOpen = 2;
constexpr int dbUpperOpen = 4;

class TKVTDatePicker : public QFrame {
    Q_OBJECT

public:
    explicit TKVTDatePicker(QWidget* Parent = nullptr);
    ~TKVTDatePicker() override;

    void SetButtons(int Mode) { FButtons = Mode; }
    int GetButtons() const { return FButtons; }
    // The date the calendar opens at while the picker holds no ordinary date.
    void SetDefaultDate(const TPackedDate& Date) { FDefaultDate = Date; }
    TPackedDate GetDefaultDate() const { return FDefaultDate; }
    TPackedDate GetDate() const { return FDate; }
    // Stores and shows the date without telling anyone: code sets values this way.
    void SetDate(const TPackedDate& Date);
    // The user's choice: stores and shows the date, emits Changed when the text changed,
    // then closes the calendar.
    void Select(const TPackedDate& Date);
    void Enable(bool Enabled);
    void DropDown();
    void Cancel();

    QLineEdit* edDateTime;
    QToolButton* sbSpecial;

signals:
    // The shown date changed by the user's choice; views recompute on it.
    void Changed();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ShowDate();

    TPackedDate FDefaultDate;
    TPackedDate FDate = UnknownDate;
    int FButtons = 0;
};

// The text a picker shows for Date.
QString DatePickerText(const TPackedDate& Date);

class TMyMonthCalendar : public QCalendarWidget {
    Q_OBJECT

public:
    explicit TMyMonthCalendar(QWidget* Parent);

signals:
    void DateSelected(const TPackedDate& Date);
};

// The one drop-down window that every picker shares.
class TKVTDatePickerForm : public TKVTForm, public TLazySingleton<TKVTDatePickerForm> {
    Q_OBJECT

public:
    // The shared window is Instance(): made on first use and freed with the application.
    TKVTDatePickerForm();
    ~TKVTDatePickerForm() override;

    void Execute(TKVTDatePicker* Picker, int X, int Mode, int Y);
    TKVTDatePicker* Picker() const { return FPicker; }
    // Forgets the picker (it is going away) and closes when it served it.
    void Release(TKVTDatePicker* Picker);

    TMyMonthCalendar* Calendar;
    QToolButton* sbUnknown;
    QToolButton* sbBefore;
    QToolButton* sbAfter;

private:
    void SelectDate(const TPackedDate& Date);

    QPointer<TKVTDatePicker> FPicker;
};
