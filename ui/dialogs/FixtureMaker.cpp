/*
 * Builds a round-robin fixture in a three-page dialog. On the Teams page, teams move between the
 * available and included lists and the included ones are ordered. The Dates page has one match day
 * per day the selected stage needs, and the Preview page shows the pairings and adds them to the
 * tournament. FAvailable and FIncluded hold the tournament's teams, and the list boxes are always
 * refilled from them. FDays and lbxDates hold the same days at the same indexes. ShowFixtureMaker
 * keeps the days across showings. It calls SetDays before ShowModal, which runs Prepare and then
 * exec. Switching pages trims the days on entering Dates and rebuilds the preview on entering
 * Preview.
 */
#include "ui/dialogs/FixtureMaker.h"

#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <memory>
#include <unordered_set>

#include "model/Fixtures.h"
#include "model/LText.h"
#include "model/Match.h"
#include "model/Stages.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/forms/ComboDrawers.h"
#include "ui/forms/DatePicker.h"
#include "ui/forms/DialogButtons.h"
#include "ui/forms/ItemCombos.h"

namespace {

// The spin box range is 0 to 30 days; an interval of 0 puts every match day on the start date.
constexpr int DefaultIntervalDays = 7;
constexpr int MaxIntervalDays = 30;
// Room the first column gives its widest text.
constexpr int DateColumnMargin = 12;

QListWidget* NewListBox(QWidget* Parent, const char* Name) {
    auto* L = new QListWidget(Parent);
    L->setObjectName(Name);
    return L;
}

// Entering a list makes an entry current without selecting it; only a selected entry counts.
int SelectedRow(const QListWidget* Box) {
    // Gives the first selected row, which in a single-selection list is the only one, or -1 when
    // none is selected.
    const QList<QListWidgetItem*> Selected = Box->selectedItems();
    return Selected.isEmpty() ? -1 : Box->row(Selected.first());
}

void SelectRow(QListWidget* Box, int Row) {
    // The row becomes current. For -1 the selection is also cleared, so that SelectedRow then
    // gives -1.
    Box->setCurrentRow(Row);
    if (Row < 0)
        Box->clearSelection();
}

void FillTeamBox(QListWidget* Box, const TTeamList& Teams, int Row) {
    // Blocked, so that the refill does not run any selection handlers.
    const QSignalBlocker Block(Box);
    Box->clear();
    for (int I = 0; I < Teams.Count(); ++I)
        Box->addItem(ToQString(Teams.Team(I)->ShortName()));
    // The row is clamped to the last entry. If the selected last team was just moved out, 5 in a
    // list of 5 becomes 4. An empty list gives -1, which clears the selection.
    SelectRow(Box, std::min(Row, Box->count() - 1));
}

} // namespace

// ---- TFixturePreviewGrid ---------------------------------------------------------------------

void TFixturePreviewGrid::DrawCell(QPainter& Painter, int ACol, int ARow, const QRect& ARect,
                                   TGridDrawState AState) {
    TKVTStringGrid::DrawCell(Painter, ACol, ARow, ARect, AState);
    // Fixed cells get only the base drawing; data cells also get a bottom line.
    if (ACol < FixedCols() || ARow < FixedRows())
        return;
    // Data rows start at 1, so with 3 matches per day rows 3, 6 and 9 close a day and get the day
    // line. With MatchesPerDay 0 every row gets it.
    const bool LastOfDay = MatchesPerDay <= 0 || ARow % MatchesPerDay == 0;
    // Saved and restored so that the pen change does not carry over to the next cell.
    Painter.save();
    Painter.setPen(LastOfDay ? VarVarLineColor() : Color());
    Painter.drawLine(ARect.left(), ARect.bottom(), ARect.right(), ARect.bottom());
    Painter.restore();
}

void TFixturePreviewGrid::FitColumns() {
    const int DateWidth = MaxColTextWidth(0) + DateColumnMargin;
    SetColWidths(0, DateWidth);
    // The match column fills the rest of the viewport but never goes below its widest text plus
    // the margin. With a viewport of 600, a date width of 100 and a grid line of 1, it gets 499.
    SetColWidths(1, std::max(viewport()->width() - DateWidth - GridLineWidth(),
                             MaxColTextWidth(1) + DateColumnMargin));
}

void TFixturePreviewGrid::resizeEvent(QResizeEvent* Event) {
    TKVTStringGrid::resizeEvent(Event);
    // The columns are refitted after the base resize, so the match column follows the new viewport
    // width.
    FitColumns();
}

// ---- TTeamOrderListBox -----------------------------------------------------------------------

TTeamOrderListBox::TTeamOrderListBox(QWidget* Parent) : QListWidget(Parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    // Entries are dragged within this list only; the actual move is done by dropEvent through
    // OnMove.
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

void TTeamOrderListBox::dragEnterEvent(QDragEnterEvent* Event) {
    // The list's own entries, dragged as a list box drags them.
    if (!Event->mimeData()->hasFormat(model()->mimeTypes().value(0))) {
        Event->ignore();
        return;
    }
    // Accepted as a move, so the drag shows move and not copy.
    Event->setDropAction(Qt::MoveAction);
    Event->accept();
}

void TTeamOrderListBox::dragMoveEvent(QDragMoveEvent* Event) {
    // A drop is taken over an entry only.
    if (!itemAt(Event->position().toPoint())) {
        Event->ignore();
        return;
    }
    Event->setDropAction(Qt::MoveAction);
    Event->accept();
}

void TTeamOrderListBox::dropEvent(QDropEvent* Event) {
    // The list is the model's: the entries move only as the handler moves the teams.
    Event->setDropAction(Qt::IgnoreAction);
    Event->accept();
    const QListWidgetItem* Target = itemAt(Event->position().toPoint());
    // The dragged entry is taken to be the selected one. With no selection, or a drop off every
    // entry, nothing moves.
    const int From = SelectedRow(this);
    if (!Target || From < 0 || !OnMove)
        return;
    OnMove(From, row(Target));
}

// ---- TfrmFixtureMaker ------------------------------------------------------------------------

TfrmFixtureMaker::TfrmFixtureMaker(QWidget* Owner)
    : TKVTForm(Owner), FGenerator(std::random_device{}()) {
    setObjectName("frmFixtureMaker");
    setWindowTitle("capFixtureMaker");
    // Gives a uniform number from 0 to Range - 1 from the form's own generator, which is seeded
    // once per form.
    Random = [this](int Range) {
        return std::uniform_int_distribution<int>(0, Range - 1)(FGenerator);
    };

    pcMaker = new QTabWidget(this);
    pcMaker->setObjectName("pcMaker");
    tsTeams = new QWidget(pcMaker);
    tsTeams->setObjectName("tsTeams");
    tsDates = new QWidget(pcMaker);
    tsDates->setObjectName("tsDates");
    tsPreview = new QWidget(pcMaker);
    tsPreview->setObjectName("tsPreview");
    pcMaker->addTab(tsTeams, "capTeams");
    pcMaker->addTab(tsDates, "capDates");
    pcMaker->addTab(tsPreview, "capPreview");
    BuildTeamsPage();
    BuildDatesPage();
    BuildPreviewPage();

    btClose = NewButton(this, "btClose", "capClose");
    btClose->setDefault(true);
    auto* Bottom = new QHBoxLayout;
    Bottom->addStretch(1);
    Bottom->addWidget(btClose);
    auto* Main = new QVBoxLayout(this);
    Main->addWidget(pcMaker, 1);
    Main->addLayout(Bottom);
    resize(640, 460);

    connect(btClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(pcMaker, &QTabWidget::currentChanged, this,
            [this] { Guarded(this, [this] { pcMakerChange(); }); });
    // Both lists point into the tournament given to Prepare and are empty until then.
    FAvailable = std::make_unique<TTeamList>(nullptr, TListOwnership::Shares);
    FIncluded = std::make_unique<TTeamList>(nullptr, TListOwnership::Shares);
}

TfrmFixtureMaker::~TfrmFixtureMaker() = default;

void TfrmFixtureMaker::BuildTeamsPage() {
    lbxAllTeams = NewListBox(tsTeams, "lbxAllTeams");
    lbxTeamsIncluded = new TTeamOrderListBox(tsTeams);
    lbxTeamsIncluded->setObjectName("lbxTeamsIncluded");
    btInclude = NewButton(tsTeams, "btInclude", ">");
    btIncludeAll = NewButton(tsTeams, "btIncludeAll", ">>");
    btExclude = NewButton(tsTeams, "btExclude", "<");
    btExcludeAll = NewButton(tsTeams, "btExcludeAll", "<<");
    btSort = NewButton(tsTeams, "btSort", "capSortByName");
    btRandomize = NewButton(tsTeams, "btRandomize", "capRandomOrder");

    auto* L = new QGridLayout(tsTeams);
    auto* AllLabel = new QLabel("capAllTeams:", tsTeams);
    AllLabel->setBuddy(lbxAllTeams);
    L->addWidget(AllLabel, 0, 0);
    L->addWidget(lbxAllTeams, 1, 0);
    auto* Moves = new QVBoxLayout;
    Moves->addStretch(1);
    for (QPushButton* B : {btInclude, btIncludeAll, btExclude, btExcludeAll})
        Moves->addWidget(B);
    Moves->addStretch(1);
    L->addLayout(Moves, 1, 1);
    auto* IncludedLabel = new QLabel("capTeamsIncluded:", tsTeams);
    IncludedLabel->setBuddy(lbxTeamsIncluded);
    L->addWidget(IncludedLabel, 0, 2);
    L->addWidget(lbxTeamsIncluded, 1, 2);
    auto* Order = new QVBoxLayout;
    Order->addWidget(btSort);
    Order->addWidget(btRandomize);
    Order->addStretch(1);
    L->addLayout(Order, 1, 3);

    // Connects a button to a member handler. The handler pointer is captured by value, so each
    // connection keeps its own.
    auto On = [this](QPushButton* B, void (TfrmFixtureMaker::*Handler)()) {
        connect(B, &QPushButton::clicked, this,
                [this, Handler] { Guarded(this, [&] { (this->*Handler)(); }); });
    };
    On(btInclude, &TfrmFixtureMaker::btIncludeClick);
    On(btIncludeAll, &TfrmFixtureMaker::btIncludeAllClick);
    On(btExclude, &TfrmFixtureMaker::btExcludeClick);
    On(btExcludeAll, &TfrmFixtureMaker::btExcludeAllClick);
    On(btSort, &TfrmFixtureMaker::btSortClick);
    On(btRandomize, &TfrmFixtureMaker::btRandomizeClick);
    // A double click moves the clicked entry, which the click has selected, to the other list.
    connect(lbxAllTeams, &QListWidget::itemDoubleClicked, this,
            [this] { Guarded(this, [this] { btIncludeClick(); }); });
    connect(lbxTeamsIncluded, &QListWidget::itemDoubleClicked, this,
            [this] { Guarded(this, [this] { btExcludeClick(); }); });
    lbxTeamsIncluded->OnMove = [this](int From, int To) {
        Guarded(this, [&] { lbxTeamsIncludedDragDrop(From, To); });
    };
}

void TfrmFixtureMaker::BuildDatesPage() {
    cbxStage = new QComboBox(tsDates);
    cbxStage->setObjectName("cbxStage");
    cbxStage->setMaxVisibleItems(16);
    cbxStageDrawItem(cbxStage);
    lbDates = new QLabel(tsDates);
    lbDates->setObjectName("lbDates");
    lbxDates = NewListBox(tsDates, "lbxDates");
    // The label's text is the day count, which ShowDayCount sets; the buddy lets its hot key focus
    // the dates list.
    lbDates->setBuddy(lbxDates);

    gbInterval = new QGroupBox("capInterval", tsDates);
    gbInterval->setObjectName("gbInterval");
    udIntDays = new QSpinBox(gbInterval);
    udIntDays->setObjectName("udIntDays");
    udIntDays->setRange(0, MaxIntervalDays);
    udIntDays->setValue(DefaultIntervalDays);
    btSetDates = NewButton(gbInterval, "btSetDates", "capSetDates");
    auto* Interval = new QFormLayout(gbInterval);
    Interval->addRow("capDays:", udIntDays);
    Interval->addRow(btSetDates);

    gbCurrentDay = new QGroupBox(tsDates);
    gbCurrentDay->setObjectName("gbCurrentDay");
    dtpDate = new TKVTDatePicker(gbCurrentDay);
    dtpDate->setObjectName("dtpDate");
    dtpDate->SetButtons(0);
    dtpDate->SetDefaultDate(TodayPacked());
    dtpDate->SetDate(TodayPacked());
    edTime = new QLineEdit(gbCurrentDay);
    edTime->setObjectName("edTime");
    btReplace = NewButton(gbCurrentDay, "btReplace", "capReplace");
    // Off until a day is selected in the list (lbxDatesClick turns it on, and CutDates turns it
    // off).
    btReplace->setEnabled(false);
    auto* Day = new QFormLayout(gbCurrentDay);
    Day->addRow(dtpDate);
    Day->addRow("capTime:", edTime);
    Day->addRow(btReplace);

    auto* L = new QGridLayout(tsDates);
    auto* StageLabel = new QLabel("capStage:", tsDates);
    StageLabel->setBuddy(cbxStage);
    L->addWidget(StageLabel, 0, 0);
    L->addWidget(cbxStage, 0, 1);
    L->addWidget(lbDates, 1, 0, 1, 2);
    L->addWidget(lbxDates, 2, 0, 1, 2);
    auto* Right = new QVBoxLayout;
    Right->addWidget(gbInterval);
    Right->addWidget(gbCurrentDay);
    Right->addStretch(1);
    L->addLayout(Right, 0, 2, 3, 1);
    L->setColumnStretch(1, 1);

    connect(btSetDates, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btSetDatesClick(); }); });
    connect(btReplace, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btReplaceClick(); }); });
    // Fires only for changes made by the user. AddDayEntry, CutDates and FillListBox-style refills
    // block the list's signals.
    connect(lbxDates, &QListWidget::itemSelectionChanged, this,
            [this] { Guarded(this, [this] { lbxDatesClick(); }); });
}

void TfrmFixtureMaker::BuildPreviewPage() {
    sgPreview = new TFixturePreviewGrid(tsPreview);
    sgPreview->setObjectName("sgPreview");
    sgPreview->SetColCount(2);
    sgPreview->SetRowCount(2);
    sgPreview->SetFixedCols(0);
    sgPreview->SetFixedRows(1);
    sgPreview->SetDefaultRowHeight(fontMetrics().height() + 6);
    sgPreview->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goRowSelect});
    lbNoPreview = new QLabel("capNotEnoughDates. capNoPreviewAvailable", tsPreview);
    lbNoPreview->setObjectName("lbNoPreview");
    lbNoPreview->setAlignment(Qt::AlignCenter);
    lbNoPreview->setWordWrap(true);
    btMake = NewButton(tsPreview, "btMake", "capMake");
    // Off until GeneratePreview finds a fixture that differs from the last one made.
    btMake->setEnabled(false);

    auto* L = new QGridLayout(tsPreview);
    // The label lies behind the grid and shows while the grid is hidden.
    L->addWidget(lbNoPreview, 0, 0, 1, 2);
    L->addWidget(sgPreview, 0, 0, 1, 2);
    L->addWidget(btMake, 1, 1);
    L->setColumnStretch(0, 1);
    L->setRowStretch(0, 1);
    // Hidden at first, which leaves the no-preview label showing until a preview is built.
    sgPreview->hide();

    connect(btMake, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btMakeClick(); }); });
}

void TfrmFixtureMaker::AfterConstruction() {
    // Reading order on each page, the pages in tab order, Close last.
    TabThroughTabBarOnly(pcMaker);
    // The tab bar comes first; TabThroughTabBarOnly keeps the tab widget and its scroll arrows out
    // of the walk.
    SetTabOrder({pcMaker->tabBar(), lbxAllTeams, btInclude, btIncludeAll, btExclude, btExcludeAll,
                 lbxTeamsIncluded, btSort, btRandomize, cbxStage, lbxDates, udIntDays, btSetDates,
                 dtpDate, edTime, btReplace, sgPreview, btMake, btClose});
    TKVTForm::AfterConstruction();
    // The count and the headers are shown after the walk that translates the captions: their
    // words are no label keys.
    sgPreview->SetCells(0, 0, TTourOptions::GetDateColumnCaption(0));
    sgPreview->SetCells(1, 0, TTourOptions::GetObjectColumnCaption(3));
    ShowDayCount();
}

int TfrmFixtureMaker::ShowModal(TTournament& Tournament) {
    // Returns exec's result; Make adds matches whether the dialog then ends with Close or
    // otherwise.
    Prepare(Tournament);
    return exec();
}

void TfrmFixtureMaker::Prepare(TTournament& Tournament) {
    // Set first: btExcludeAllClick below reads the tournament's teams through it.
    FTournament = &Tournament;
    FAvailable->SetTournament(&Tournament);
    FIncluded->SetTournament(&Tournament);
    // Only round robins have rounds, which decide the number of days.
    TListFill Stages;
    const TStageList& All = Tournament.Stages();
    for (int I = 0; I < All.Count(); ++I)
        if (All.Stage(I)->IsRoundRobin())
            Stages.Entries.push_back({All.Stage(I)->GetPath(), All.Stage(I), 0});
    // The first round-robin stage is preselected; with none, nothing is selected and DayCount
    // gives 0.
    Stages.Selected = Stages.Entries.empty() ? -1 : 0;
    FillItemCombo(cbxStage, Stages);
    // Resets the lists so that all the tournament's teams are available and none is included.
    btExcludeAllClick();
    FPreview.clear();
    // Emptied, so a new showing can make even a fixture equal to one made before; HeldMatchCount
    // then asks first.
    FMade.clear();
    SetMatchCount(0);
    sgPreview->hide();
    lbNoPreview->show();
    btMake->setEnabled(false);
    {
        // Blocked, so going back to the teams page does not run pcMakerChange and trim the kept
        // days.
        const QSignalBlocker Block(pcMaker);
        pcMaker->setCurrentWidget(tsTeams);
    }
}

void TfrmFixtureMaker::showEvent(QShowEvent* Event) {
    TKVTForm::showEvent(Event);
    // Only a show requested by the program resets the editors. A spontaneous one, such as after a
    // restore, leaves them alone.
    if (Event->spontaneous())
        return;
    dtpDate->SetDate(TodayPacked());
    // Set without signals, so no edit handler runs for it.
    SetEditTextSilently(edTime, QStringLiteral("?"));
}

TRoundRobinStage* TfrmFixtureMaker::SelectedStage() const {
    // Null when no stage is selected or the selected object is not a round robin.
    return dynamic_cast<TRoundRobinStage*>(SelectedComboObject(cbxStage));
}

int TfrmFixtureMaker::DayCount() const {
    const TRoundRobinStage* Stage = SelectedStage();
    if (!Stage)
        return 0;
    // Depends on both the included count and the stage's rounds, so including a team can change
    // how many days are needed.
    return FixtureDayCount(FIncluded->Count(), Stage->Rounds);
}

// ---- Teams --------------------------------------------------------------------------------

void TfrmFixtureMaker::FillTeamBoxes(int AvailableRow, int IncludedRow) {
    FillTeamBox(lbxAllTeams, *FAvailable, AvailableRow);
    FillTeamBox(lbxTeamsIncluded, *FIncluded, IncludedRow);
}

void TfrmFixtureMaker::btIncludeClick() {
    const int Row = SelectedRow(lbxAllTeams);
    if (Row < 0)
        return;
    TKVTObject* Team = FAvailable->Items(Row);
    // The team is taken out by row, which works because the box was filled from FAvailable in the
    // same order.
    FAvailable->Delete(Row);
    FIncluded->Add(Team);
    // The next team moves up under the selection, so that ">" can be pressed again.
    FillTeamBoxes(Row, FIncluded->Count() - 1);
}

void TfrmFixtureMaker::btIncludeAllClick() {
    // Appended in the available list's order, after any teams already included.
    for (int I = 0; I < FAvailable->Count(); ++I)
        FIncluded->Add(FAvailable->Items(I));
    FAvailable->Clear();
    FillTeamBoxes(-1, -1);
}

void TfrmFixtureMaker::btExcludeClick() {
    const int Row = SelectedRow(lbxTeamsIncluded);
    if (Row < 0)
        return;
    TKVTObject* Team = FIncluded->Items(Row);
    FIncluded->Delete(Row);
    // Goes back to its place by name, and that place becomes the selection in the available box.
    // The included box keeps Row, which is clamped if the team was last.
    const int At = FAvailable->InsertSorted(Team, CompareItemsByName);
    FillTeamBoxes(At, Row);
}

void TfrmFixtureMaker::btExcludeAllClick() {
    // Rebuilt from all the tournament's teams, which also undoes any earlier includes.
    FAvailable->AssignList(FTournament->Teams());
    FIncluded->Clear();
    FillTeamBoxes(-1, -1);
}

void TfrmFixtureMaker::btSortClick() {
    FIncluded->Sort(CompareItemsByName);
    // The included selection is dropped, because the selected team may have moved; the available
    // selection stays.
    FillTeamBoxes(SelectedRow(lbxAllTeams), -1);
}

void TfrmFixtureMaker::btRandomizeClick() {
    // The order is changed only through Exchange on FIncluded, with Random supplying the picks.
    ShuffleFixtureOrder(FIncluded->Count(), Random,
                        [this](int A, int B) { FIncluded->Exchange(A, B); });
    FillTeamBoxes(SelectedRow(lbxAllTeams), -1);
}

void TfrmFixtureMaker::lbxTeamsIncludedDragDrop(int From, int To) {
    // Rows outside the list, which a drop can't give but a direct call could, are ignored.
    if (From < 0 || To < 0 || From >= FIncluded->Count() || To >= FIncluded->Count())
        return;
    FIncluded->Move(From, To);
    // The moved team stays selected at its new row.
    FillTeamBoxes(SelectedRow(lbxAllTeams), To);
}

// ---- Match days ---------------------------------------------------------------------------

void TfrmFixtureMaker::ShowDayCount() {
    // Counts FDays, not the days the stage needs, so "n dates" shows what has been set.
    lbDates->setText(
        ToQString(TranslateLText(MakeLTextNumber("cntDates", static_cast<int>(FDays.size())))));
}

void TfrmFixtureMaker::AddDayEntry(const TPackedDateTime& Day) {
    FDays.push_back(Day);
    // Blocked, so adding an entry does not run lbxDatesClick.
    const QSignalBlocker Block(lbxDates);
    lbxDates->addItem(ToQString(DateTimeToText(Day)));
}

TPackedTime TfrmFixtureMaker::GetTime() const {
    return ParseTimeOrUnknown(FieldBytes(edTime, "capTime:"), 1);
}

void TfrmFixtureMaker::CutDates(int Count) {
    // A negative count is treated as 0, which clears all days.
    Count = std::max(Count, 0);
    {
        // Blocked, so removing entries does not run lbxDatesClick on the shifting selection.
        const QSignalBlocker Block(lbxDates);
        while (static_cast<int>(FDays.size()) > Count) {
            FDays.pop_back();
            delete lbxDates->takeItem(lbxDates->count() - 1);
        }
        SelectRow(lbxDates, -1);
    }
    ShowDayCount();
    // No day is selected anymore, so the current-day box loses its title and Replace is turned
    // off.
    gbCurrentDay->setTitle(QString());
    btReplace->setEnabled(false);
}

void TfrmFixtureMaker::btSetDatesClick() {
    // Everything is worked out before a day goes: a time that does not convert, or a date
    // beyond the calendar, leaves the days as they were.
    const TCalendarDate Start = PackedDateToDateTime(dtpDate->GetDate());
    const TPackedTime Time = GetTime();
    const int Interval = udIntDays->value();
    // Dates are set from the selected day, or from the first one when none is selected.
    const int First = std::max(SelectedRow(lbxDates), 0);
    std::vector<TPackedDateTime> New;
    // Day K gets the start date plus (K - First) intervals. With First 2, DayCount 5 and an
    // interval of 7, days 2, 3 and 4 get the start date, +7 and +14. Days before First are kept.
    for (int K = First; K < DayCount(); ++K)
        New.push_back(MakePackedDateTime(
            DateTimeToPackedDate(Start + std::chrono::days((K - First) * Interval)), Time));
    // Also removes any days past DayCount that the loop did not rebuild. If First is at or past
    // DayCount, no day is added and only the trim happens.
    CutDates(First);
    for (const TPackedDateTime& Day : New)
        AddDayEntry(Day);
    ShowDayCount();
}

void TfrmFixtureMaker::SetDays(const std::vector<TPackedDateTime>& Days) {
    // Replaces every day; the list box is rebuilt entry by entry, in the same order.
    CutDates(0);
    for (const TPackedDateTime& Day : Days)
        AddDayEntry(Day);
    ShowDayCount();
}

void TfrmFixtureMaker::lbxDatesClick() {
    const int Row = SelectedRow(lbxDates);
    // Guards against a selection that runs past FDays; both are expected to have the same length.
    if (Row < 0 || Row >= static_cast<int>(FDays.size()))
        return;
    const TPackedDateTime& Day = FDays[static_cast<std::size_t>(Row)];
    dtpDate->SetDate(Day.Date);
    SetEditTextSilently(edTime, TimeToTextOrUnknown(Day.Time));
    // Days are shown counted from 1.
    gbCurrentDay->setTitle(ToQString(TranslateLText(MakeLTextNumber("cntDayX", Row + 1))));
    btReplace->setEnabled(true);
}

void TfrmFixtureMaker::btReplaceClick() {
    const int Row = SelectedRow(lbxDates);
    if (Row < 0 || Row >= static_cast<int>(FDays.size()))
        return;
    const TPackedTime Time = GetTime();
    TPackedDateTime& Day = FDays[static_cast<std::size_t>(Row)];
    // Takes the date from the picker and the time from the field. The count is unchanged, so the
    // count label stays as it is.
    Day = MakePackedDateTime(dtpDate->GetDate(), Time);
    lbxDates->item(Row)->setText(ToQString(DateTimeToText(Day)));
}

// ---- Pages and preview --------------------------------------------------------------------

void TfrmFixtureMaker::pcMakerChange() {
    if (pcMaker->currentWidget() == tsDates)
        CutDates(DayCount());
    else if (pcMaker->currentWidget() == tsPreview)
        GeneratePreview();
}

void TfrmFixtureMaker::SetMatchCount(int Count) {
    // At least one data row, so an empty preview still shows the header and one blank row. A count
    // of 0 gives 2 rows.
    sgPreview->SetRowCount(std::max(Count, 1) + 1);
    for (int Row = 1; Row < sgPreview->RowCount(); ++Row)
        for (int Col = 0; Col < 2; ++Col)
            sgPreview->SetCells(Col, Row, std::string());
}

void TfrmFixtureMaker::GeneratePreview() {
    FPreview.clear();
    const int Days = DayCount();
    // With fewer days than needed, there is no preview. The grid is hidden, the label shows and
    // Make is off.
    if (static_cast<int>(FDays.size()) < Days) {
        sgPreview->hide();
        lbNoPreview->show();
        btMake->setEnabled(false);
        return;
    }
    const int Teams = FIncluded->Count();
    for (int Day = 0; Day < Days; ++Day)
        for (const TFixturePair& P : FixtureDayPairs(Teams, Day))
            FPreview.push_back({Day, FIncluded->Team(P.Host), FIncluded->Team(P.Guest)});
    SetMatchCount(static_cast<int>(FPreview.size()));
    // Each row's day line, in DrawCell, follows this count. With 8 teams, a line is drawn every 4
    // rows.
    sgPreview->MatchesPerDay = Teams < 2 ? 0 : Teams / 2;
    for (std::size_t I = 0; I < FPreview.size(); ++I) {
        const TPreviewMatch& M = FPreview[I];
        const int Row = static_cast<int>(I) + 1;
        sgPreview->SetCells(0, Row, DateToTextOrUnknown(FDays[std::size_t(M.Day)].Date));
        sgPreview->SetCells(1, Row, M.Host->ShortName() + " - " + M.Guest->ShortName());
    }
    const bool Any = !FPreview.empty();
    // With DayCount 0 and no days, the grid still shows, but empty and disabled.
    sgPreview->setEnabled(Any);
    sgPreview->show();
    lbNoPreview->hide();
    sgPreview->FitColumns();
    // Make stays off while the preview equals the fixture last made in this showing, so it is not
    // added twice in a row.
    btMake->setEnabled(Any && PreviewFixture() != FMade);
}

std::vector<TfrmFixtureMaker::TFixtureMatch> TfrmFixtureMaker::PreviewFixture() const {
    // The fixture exactly as Make would add it: stage, day's date and time, and both teams for
    // each match. Its only use is the comparison with FMade.
    std::vector<TFixtureMatch> Fixture;
    const TRoundRobinStage* Stage = SelectedStage();
    for (const TPreviewMatch& P : FPreview) {
        const TPackedDateTime& Day = FDays[static_cast<std::size_t>(P.Day)];
        Fixture.push_back({Stage, Day.Date, Day.Time, P.Host, P.Guest});
    }
    return Fixture;
}

int TfrmFixtureMaker::HeldMatchCount(const TRoundRobinStage& Stage) const {
    // Counts the matches of this stage in which both the host and the guest are among the included
    // teams.
    std::unordered_set<const TTeam*> Teams;
    for (int I = 0; I < FIncluded->Count(); ++I)
        Teams.insert(FIncluded->Team(I));
    const TMatchList& Matches = FTournament->Matches();
    int Held = 0;
    for (int I = 0; I < Matches.Count(); ++I) {
        const TMatch* M = Matches.Match(I);
        if (M->Stage == &Stage && Teams.contains(M->HostTeam) && Teams.contains(M->GuestTeam))
            ++Held;
    }
    return Held;
}

void TfrmFixtureMaker::btMakeClick() {
    TRoundRobinStage* Stage = SelectedStage();
    // Checked again here, so that a call when Make is not offered adds nothing.
    if (!btMake->isEnabled() || sgPreview->isHidden() || FPreview.empty() || !Stage)
        return;
    // The days outlive the window, so a fixture made in an earlier showing is one Make away
    // from being added twice; Return alone must not do that.
    const int Held = HeldMatchCount(*Stage);
    // With matches between these teams already in the stage, the user must confirm before more are
    // added.
    if (Held > 0 &&
        !UiServices().ConfirmDiscard(TranslateLText(MakeLTextFull(
            "msgStageHoldsFixture", Held, Stage->GetPath(), std::to_string(FPreview.size())))))
        return;
    // Off before the first match goes in, so that nothing adds the fixture twice, whatever
    // happens to the commit.
    FMade = PreviewFixture();
    btMake->setEnabled(false);
    TMatchList& Matches = FTournament->Matches();
    for (const TPreviewMatch& P : FPreview) {
        // Each match is created for the stage and moved into the match list, which keeps it in
        // sorted order.
        TKVTOwner<TMatch> M = TMatch::CreateForStage(&Matches, Stage);
        const TPackedDateTime& Day = FDays[static_cast<std::size_t>(P.Day)];
        M->Date = Day.Date;
        M->Time = Day.Time;
        M->HostTeam = P.Host;
        M->GuestTeam = P.Guest;
        M->State = msScheduled;
        Matches.AddSorted(std::move(M));
    }
    // Taken after all matches are in, for both the error and the success message.
    const int Count = static_cast<int>(FPreview.size());
    try {
        FTournament->Commit();
    } catch (const std::exception& E) {
        // The matches stay in the tournament; the user reads that once, with the reason.
        UiServices().ShowError(
            TranslateLText(MakeLTextNumber("msgMatchesAddedNotWritten", Count)) + "\n\n" +
            E.what());
        return;
    }
    // Reached only when the commit succeeded.
    ShowInformationLText(MakeLTextNumber("cntMatchesAdded", Count));
}

// ---- Entry point --------------------------------------------------------------------------

void ShowFixtureMaker(TTournament& Tournament, QWidget* Owner) {
    // The match days outlive the window, so that a season's dates are set once.
    static std::vector<TPackedDateTime> KeptDays;
    // The form is deleted when the function returns, after its days have been read back.
    const std::unique_ptr<TfrmFixtureMaker> Form(CreateForm<TfrmFixtureMaker>(Owner));
    // Loaded before ShowModal, which does not touch the days, so the dates page opens with the
    // last showing's days.
    Form->SetDays(KeptDays);
    Form->ShowModal(Tournament);
    // Copied back however the dialog closed, including changes made without Make.
    KeptDays = Form->Days();
}
