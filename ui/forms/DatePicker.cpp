/*
 * Provides a read-only date field with a drop-down button and a single shared popup that picks its
 * date. TKVTDatePicker shows its TPackedDate as text and opens the popup on F4 or a button press.
 * The popup remembers the picker that opened it, shows the calendar and the special-date buttons
 * the picker's mode asks for, and hands a choice back through Select. A destroyed picker releases
 * the form so it no longer refers to it.
 */
#include "ui/forms/DatePicker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QToolButton>
#include <algorithm>

#include "model/LText.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/forms/Resources.h"

namespace {

bool IsOrdinaryDate(const TPackedDate& D) {
    // Only a true logic value counts as an open end.
    return !IsUnknownDate(D) && !LogicIsTrue(IsDateLowerOpen(D)) &&
           !LogicIsTrue(IsDateUpperOpen(D));
}

QDate ToQDate(const TPackedDate& D) {
    // The result can be an invalid QDate, which Execute replaces by today.
    return QDate(D.Year, D.Month, D.Day);
}

TPackedDate FromQDate(const QDate& D) {
    return TPackedDate{static_cast<std::uint16_t>(D.year()), static_cast<std::uint8_t>(D.month()),
                       static_cast<std::uint8_t>(D.day())};
}

constexpr int ButtonMargin = 10;

} // namespace

QString DatePickerText(const TPackedDate& Date) {
    // Unknown is tested before the open ends.
    if (IsUnknownDate(Date))
        return QStringLiteral("?");
    if (LogicIsTrue(IsDateLowerOpen(Date)))
        return ToQString(TranslateKey("capTournamentStart", tfMessage));
    if (LogicIsTrue(IsDateUpperOpen(Date)))
        return ToQString(TranslateKey("capTournamentFinish", tfMessage));
    return ToQString(DateToTextOrUnknown(Date));
}

// ---------------------------------------------------------------------------------------------

TKVTDatePicker::TKVTDatePicker(QWidget* Parent)
    : QFrame(Parent), edDateTime(new QLineEdit(this)), sbSpecial(new QToolButton(this)),
      FDefaultDate(TodayPacked()) {
    edDateTime->setObjectName("edDateTime");
    edDateTime->setReadOnly(true);
    edDateTime->installEventFilter(this);
    sbSpecial->setObjectName("sbSpecial");
    sbSpecial->setAutoRaise(true);
    sbSpecial->setFocusPolicy(Qt::NoFocus);
    sbSpecial->setIcon(dmResources().ilPictures.Icon(0));
    auto* Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(edDateTime, 1);
    Layout->addWidget(sbSpecial);
    setFocusProxy(edDateTime);
    connect(sbSpecial, &QToolButton::pressed, this,
            [this] { Guarded(this, [this] { DropDown(); }); });
    // SetDate blocks this signal, so a date set by code is not reported, while one chosen through
    // Select goes out as Changed.
    connect(edDateTime, &QLineEdit::textChanged, this, &TKVTDatePicker::Changed);
    ShowDate();
}

TKVTDatePicker::~TKVTDatePicker() {
    // Existing may give no form; Release acts only if this picker is the one being served.
    if (TKVTDatePickerForm* Form = TKVTDatePickerForm::Existing())
        Form->Release(this);
}

void TKVTDatePicker::ShowDate() {
    edDateTime->setText(DatePickerText(FDate));
}

void TKVTDatePicker::SetDate(const TPackedDate& Date) {
    const QSignalBlocker Blocker(edDateTime);
    FDate = Date;
    ShowDate();
}

void TKVTDatePicker::Select(const TPackedDate& Date) {
    FDate = Date;
    // Unlike SetDate, the change signal is not blocked; Cancel hides the popup and gives focus
    // back to the field.
    ShowDate();
    Cancel();
}

void TKVTDatePicker::Enable(bool Enabled) {
    edDateTime->setEnabled(Enabled);
    sbSpecial->setEnabled(Enabled);
}

void TKVTDatePicker::DropDown() {
    // The popup opens at the field's bottom-left corner in screen coordinates.
    const QPoint Below = edDateTime->mapToGlobal(QPoint(0, edDateTime->height()));
    edDateTime->setFocus();
    TKVTDatePickerForm::Instance().Execute(this, Below.x(), FButtons, Below.y());
}

void TKVTDatePicker::Cancel() {
    if (TKVTDatePickerForm* Form = TKVTDatePickerForm::Existing(); Form && Form->isVisible())
        Form->hide();
    edDateTime->setFocus();
}

bool TKVTDatePicker::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == edDateTime && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F4) {
        Guarded(this, [this] { DropDown(); });
        return true;
    }
    return QFrame::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------------------------

TMyMonthCalendar::TMyMonthCalendar(QWidget* Parent) : QCalendarWidget(Parent) {
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Years stay between 1 and 9999, so FromQDate's 16-bit year cast stays in range.
    setMinimumDate(QDate(1, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    // A click on a day and Enter or a double click are choices; moving with the arrow keys
    // only browses.
    connect(this, &QCalendarWidget::clicked, this,
            [this](QDate D) { emit DateSelected(FromQDate(D)); });
    connect(this, &QCalendarWidget::activated, this,
            [this](QDate D) { emit DateSelected(FromQDate(D)); });
}

// ---------------------------------------------------------------------------------------------

TKVTDatePickerForm::TKVTDatePickerForm()
    : TKVTForm(nullptr, Qt::Popup | Qt::FramelessWindowHint), Calendar(new TMyMonthCalendar(this)),
      sbUnknown(new QToolButton(this)), sbBefore(new QToolButton(this)),
      sbAfter(new QToolButton(this)) {
    setObjectName("KVTDatePickerForm");
    // A Qt::Popup closes on an outside click; WA_NoMouseReplay keeps that click from also reaching
    // the widget under it.
    setAttribute(Qt::WA_NoMouseReplay);
    Calendar->setObjectName("Calendar");
    Calendar->move(1, 1);
    Calendar->resize(Calendar->sizeHint());
    const std::pair<QToolButton*, const char*> Buttons[] = {{sbUnknown, "capUnknown"},
                                                            {sbBefore, "capTournamentStart"},
                                                            {sbAfter, "capTournamentFinish"}};
    for (const auto& [Button, Key] : Buttons) {
        Button->setObjectName(Button == sbUnknown  ? "sbUnknown"
                              : Button == sbBefore ? "sbBefore"
                                                   : "sbAfter");
        Button->setText(Key);
        Button->setFocusPolicy(Qt::NoFocus);
        Button->hide();
    }
    QPalette P = palette();
    // The calendar sits one pixel in, so this colour shows as a line at the form's edge.
    P.setColor(QPalette::Window, Calendar->palette().color(QPalette::Highlight));
    setPalette(P);
    setAutoFillBackground(true);
    connect(Calendar, &TMyMonthCalendar::DateSelected, this,
            [this](const TPackedDate& D) { SelectDate(D); });
    connect(sbUnknown, &QToolButton::clicked, this, [this] { SelectDate(UnknownDate); });
    connect(sbBefore, &QToolButton::clicked, this, [this] { SelectDate(OpenLowerDate); });
    connect(sbAfter, &QToolButton::clicked, this, [this] { SelectDate(OpenUpperDate); });
    AfterConstruction();
}

TKVTDatePickerForm::~TKVTDatePickerForm() = default;

void TKVTDatePickerForm::Release(TKVTDatePicker* Picker) {
    // A picker the form is not serving leaves it as it is.
    if (FPicker != Picker)
        return;
    FPicker = nullptr;
    hide();
}

void TKVTDatePickerForm::SelectDate(const TPackedDate& Date) {
    Guarded(this, [&] {
        // With no picker (one was released) a choice only hides the form.
        if (FPicker)
            FPicker->Select(Date);
        else
            hide();
    });
}

void TKVTDatePickerForm::Execute(TKVTDatePicker* Picker, int X, int Mode, int Y) {
    move(X, Y);
    FPicker = Picker;
    const int ClientWidth = Calendar->width() + 1;
    // Offset is the space below the calendar, 1 without buttons; with two visible buttons 22 high,
    // they sit 10 and 42 below it and the form is 74 taller than the calendar.
    int Offset = 1;
    for (const auto& [Button, Bit] :
         {std::pair{sbUnknown, dbUnknown}, std::pair{sbBefore, dbLowerOpen},
          std::pair{sbAfter, dbUpperOpen}}) {
        Button->setVisible((Mode & Bit) != 0);
        if (!(Mode & Bit))
            continue;
        Offset = std::max(Offset, ButtonMargin);
        Button->setGeometry(ButtonMargin, Calendar->height() + Offset,
                            ClientWidth - 2 * ButtonMargin, Button->sizeHint().height());
        Offset += ButtonMargin + Button->height();
    }
    setFixedSize(ClientWidth, Calendar->height() + Offset);
    const TPackedDate Shown =
        IsOrdinaryDate(Picker->GetDate()) ? Picker->GetDate() : Picker->GetDefaultDate();
    QDate D = ToQDate(Shown);
    if (!D.isValid())
        D = ToQDate(TodayPacked());
    Calendar->setSelectedDate(D);
    show();
    raise();
    activateWindow();
    Calendar->setFocus();
}
