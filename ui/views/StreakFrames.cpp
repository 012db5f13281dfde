/*
 * Builds the team and player streak views on a shared grid frame. The controls of each view are
 * turned into an eight-byte condition array by StreakFlags, and any click on them calls
 * MaskChanged. Calculate hands that array and the filter to the streak engine, which fills the
 * owned row list. CreateReportObjects then builds the columns and UpdateContent fills one grid row
 * per streak. The dump walks every result combination or streak type for each dump filter and then
 * restores the controls.
 */
#include "ui/views/StreakFrames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/Persons.h"
#include "model/Settings.h"
#include "model/TextFile.h"
#include "model/TextManager.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "stats/RowProcessors.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/forms/ItemCombos.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FrameMenus.h"
#include "ui/grid/StatGrid.h"
#include "ui/views/TableDumps.h"

namespace {

// The short form of a label text (its second alternative).
std::string ShortForm(const std::string& Key) {
    // With the text manager as translator, variant 1 of the key is taken; any other translator
    // gives the key's plain translation.
    if (auto* Manager = dynamic_cast<TTextManager*>(ActiveTranslator()))
        return Manager->TranslateKeyVariant(Key, 1, tfMessage);
    return TranslateKey(Key);
}

// ReportHeader pairs the I-th result and goal box with the I-th key here, so both arrays follow
// the order of ResultBoxes and GoalBoxes.
constexpr const char* ResultKeys[] = {"capWin", "capDraw", "capLoss"};
constexpr const char* GoalKeys[] = {"capNoGoalsScored", "capSomeGoalsScored", "capNoGoalsConceded",
                                    "capSomeGoalsConceded"};

// A kind of player streak: its label, the statistic of its value column and the condition
// bytes it sets (bit i for byte i).
struct TStreakType {
    // Key names the radio button and the report header; Stat and Kind are passed to CreateStatInfo
    // for the value column.
    const char* Key;
    std::uint8_t Stat;
    // Passed to CreateStatInfo as its second argument.
    std::uint8_t Kind;
    // Bit i set means condition byte i becomes 1 in the player flags.
    std::uint8_t Bytes;
};

// The row index is the radio button's id and the dump's type number. For example, Goals with 0b11
// sets bytes 0 and 1, and Bookings with 0b11000 sets bytes 3 and 4.
constexpr TStreakType StreakTypes[] = {
    {"sttGoals", siGoals, 1, 0b11},
    {"sttGoalsFromPlay", siGoalsFromPlay, 0, 0b10},
    {"sttAssists", siAssists, 0, 0b100},
    {"sttPoints", siPoints, 4, 0b111},
    {"sttYellowCards", siYellowCards, 0, 0b1000},
    {"sttRedCards", siRedCards, 0, 0b10000},
    {"sttBookings", siBookings, 0, 0b11000},
    {"sttCleanSheets", siMinutes, 0, 0b100000},
};
// Eight types, which fill two columns of four buttons.
constexpr int StreakTypeCount = static_cast<int>(std::size(StreakTypes));
// The players' current-only byte; the teams' is the last.
constexpr std::size_t PlayerCurrentByte = 6;
// The team flags run as the three result boxes in bytes 0 to 2 and the four goal boxes in 3 to 6,
// so current-only lands on byte 7. The player bytes 0 to 5 come from Bytes, and byte 7 stays 0.
constexpr std::size_t TeamCurrentByte = 7;

// The caption is the label key itself, and the object name is given separately.
QCheckBox* NewCheckBox(QWidget* Parent, const char* Key, const char* Name) {
    auto* Box = new QCheckBox(Key, Parent);
    Box->setObjectName(Name);
    return Box;
}

} // namespace

// ---- TStreaksFrame ---------------------------------------------------------------------------

TStreaksFrame::TStreaksFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TGridFrame(Owner, std::move(Host)) {
    // The stat grid wraps the frame's own string grid and supplies column formats and cell
    // setters.
    SetGrid(std::make_unique<TStatGrid>(&Grid()));
}

TStreaksFrame::~TStreaksFrame() = default;

void TStreaksFrame::NewCurrentBox() {
    // Each subclass adds this box to its own layout; toggling it changes both the flags and the
    // column count, so it goes through MaskChanged.
    chbCurrent = NewCheckBox(pnMain(), "capCurrentStreaksOnly", "chbCurrent");
    connect(chbCurrent, &QCheckBox::clicked, this, [this] { MaskChanged(); });
}

void TStreaksFrame::FreeObjects() {
    TGridFrame::FreeObjects();
    // The streak rows are owned by FRows and go after the base frees its objects.
    FRows->Clear();
}

bool TStreaksFrame::IsNotEmpty() {
    return FRows->Count() > 0;
}

void TStreaksFrame::SetDateCells(int Col, int Row, const TPackedDate& First,
                                 const TPackedDate& Last) {
    // With current only, no last-date column exists (see CreateReportObjects), so only the first
    // date is written.
    SetStatStr(Grid(), Col, ShortDateToTextOrUnknown(First), Row);
    if (!chbCurrent->isChecked())
        SetStatStr(Grid(), Col + 1, ShortDateToTextOrUnknown(Last), Row);
}

std::string TStreaksFrame::ReportDetails(const std::string& Separator) const {
    std::string Details;
    if (chbCurrent->isChecked())
        Details += Separator + TranslateKey("capCurrentStreaksOnly");
    return Details + TGridFrame::ReportDetails(Separator);
}

// After a removal or replacement, the rows may still hold the old item as their source, so rows
// and grid are cleared rather than kept.
void TStreaksFrame::DropRows() {
    FRows->Clear();
    if (StatGrid()) {
        StatGrid()->ClearRows();
        // EndUpdate(false) closes the grid's update after the rows go.
        StatGrid()->EndUpdate(false);
    }
}

void TStreaksFrame::ItemRemoved(TKVTObject* Item) {
    TGridFrame::ItemRemoved(Item);
    DropRows();
}

void TStreaksFrame::ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) {
    TGridFrame::ItemReplaced(OldItem, NewItem);
    DropRows();
}

// ---- TTStreaksFrame --------------------------------------------------------------------------

TTStreaksFrame::TTStreaksFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TStreaksFrame(Owner, std::move(Host)) {
    SetTitle("capTeamStreaks");
    // The list owns the team streak rows the engine puts in it.
    FRows = std::make_unique<TTeamList>(FrameTournament(), TListOwnership::Owns);

    // The groups side by side, the current-only choice below them: in one row they would not
    // fit a window of the default width.
    auto* Outer = new QVBoxLayout(pnMain());
    Outer->setContentsMargins(4, 4, 4, 4);
    auto* Layout = new QHBoxLayout;
    Outer->addLayout(Layout);
    auto* gbMatchResult = new QGroupBox("capResults", pnMain());
    gbMatchResult->setObjectName("gbMatchResult");
    auto* Results = new QHBoxLayout(gbMatchResult);
    sbAll = new QToolButton(gbMatchResult);
    sbAll->setObjectName("sbAll");
    sbAll->setText("capAll");
    sbAll->setFocusPolicy(Qt::StrongFocus);
    chbWin = NewCheckBox(gbMatchResult, "capWin", "chbWin");
    chbDraw = NewCheckBox(gbMatchResult, "capDraw", "chbDraw");
    chbLoss = NewCheckBox(gbMatchResult, "capLoss", "chbLoss");
    // Win starts checked, so a fresh view has a result condition set.
    chbWin->setChecked(true);
    Results->addWidget(sbAll);
    for (QCheckBox* Box : ResultBoxes())
        Results->addWidget(Box);
    Layout->addWidget(gbMatchResult);

    auto* gbWith = new QGroupBox(pnMain());
    gbWith->setObjectName("gbWith");
    auto* With = new QGridLayout(gbWith);
    chbNoGoalsScored = NewCheckBox(gbWith, GoalKeys[0], "chbNoGoalsScored");
    chbGoalsScored = NewCheckBox(gbWith, GoalKeys[1], "chbGoalsScored");
    chbNoGoalsConceded = NewCheckBox(gbWith, GoalKeys[2], "chbNoGoalsConceded");
    chbGoalsConceded = NewCheckBox(gbWith, GoalKeys[3], "chbGoalsConceded");
    With->addWidget(chbNoGoalsScored, 0, 0);
    With->addWidget(chbGoalsScored, 0, 1);
    With->addWidget(chbNoGoalsConceded, 1, 0);
    With->addWidget(chbGoalsConceded, 1, 1);
    Layout->addWidget(gbWith);
    Layout->addStretch(1);
    NewCurrentBox();
    Outer->addWidget(chbCurrent, 0, Qt::AlignLeft);

    connect(sbAll, &QToolButton::clicked, this, [this] { sbAllClick(); });
    for (QCheckBox* Box : ResultBoxes())
        connect(Box, &QCheckBox::clicked, this, [this, Box] { chbResultClick(Box); });
    // Scored/no-goals-scored and conceded/no-goals-conceded are pairs that exclude each other;
    // each click handler knows its partner.
    const auto Pair = [this](QCheckBox* Box, QCheckBox* Other) {
        connect(Box, &QCheckBox::clicked, this, [=, this] { chbGoalsClick(Box, Other); });
    };
    Pair(chbNoGoalsScored, chbGoalsScored);
    Pair(chbGoalsScored, chbNoGoalsScored);
    Pair(chbNoGoalsConceded, chbGoalsConceded);
    Pair(chbGoalsConceded, chbNoGoalsConceded);
}

void TTStreaksFrame::sbAllClick() {
    for (QCheckBox* Box : ResultBoxes())
        SetCheckedSilently(Box, true);
    MaskChanged();
}

void TTStreaksFrame::chbResultClick(QCheckBox* Box) {
    // Ctrl with the click keeps this result alone.
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
        for (QCheckBox* Result : ResultBoxes())
            SetCheckedSilently(Result, Result == Box);
    MaskChanged();
}

void TTStreaksFrame::chbGoalsClick(QCheckBox* Box, QCheckBox* Other) {
    // Only checking clears the partner; unchecking leaves it as it was.
    if (Box->isChecked())
        SetCheckedSilently(Other, false);
    MaskChanged();
}

// The result box states fill bytes 0 to 2 and the goal box states bytes 3 to 6, each 1 or 0. With
// only Win and the current box checked this gives {1,0,0,0,0,0,0,1}.
std::array<std::uint8_t, 8> TTStreaksFrame::StreakFlags() const {
    std::array<std::uint8_t, 8> Flags{};
    std::size_t I = 0;
    for (const QCheckBox* Box : ResultBoxes())
        Flags[I++] = Box->isChecked() ? 1 : 0;
    for (const QCheckBox* Box : GoalBoxes())
        Flags[I++] = Box->isChecked() ? 1 : 0;
    Flags[TeamCurrentByte] = chbCurrent->isChecked() ? 1 : 0;
    return Flags;
}

void TTStreaksFrame::Calculate() {
    // The engine refills FRows from the tournament using the flags and the filter.
    ComputeTeamStreaks(ProcessorSourceOf(RequireFrameTournament()), StreakFlags(), Filter(),
                       *FRows);
}

void TTStreaksFrame::CreateReportObjects() {
    const TTourOptions& Options = RequireFrameTournament().Options();
    TKVTStringGrid& G = Grid();
    // Five columns with current only, six with both the first and the last date.
    G.SetColCount(chbCurrent->isChecked() ? 5 : 6);
    CreateColumn(G, 0, *Options.CreateStatInfo(siNo, 0, 0));
    CreateColumn(G, 1, *Options.CreateStatInfo(siName, 2, 1));
    CreateColumn(G, 2, *Options.CreateStatInfo(siGames, 0, 0));
    CreateColumn(G, 3, *Options.CreateStatInfo(siSummary, 0, 0));
    CreateColumn(G, 4, *Options.CreateStatInfo(siDate, 1, 0));
    if (!chbCurrent->isChecked())
        CreateColumn(G, 5, *Options.CreateStatInfo(siDate, 2, 0));
}

void TTStreaksFrame::UpdateContent() {
    TKVTStringGrid& G = Grid();
    const int Count = FRows->Count();
    G.SetRowCount(Count + 1);
    // The summary column's format flags are read once and applied to every row's summary text.
    const std::uint8_t SummaryFlags = StatGrid()->GetColumnFormat(3)->Flags;
    for (int I = 0; I < Count; ++I) {
        auto* Row = static_cast<TTeamStreak*>(FRows->Items(I));
        const int R = I + 1;
        // Row R shows place R; grid row 0 is the header.
        SetStatStr(G, 0, TSettings::GetPlaceText(R), R);
        SetStatStr(G, 1, Row->Source()->GetDisplayName(), R);
        // The name cell carries the streak row, which the click and popup handlers receive.
        G.SetObjects(1, R, Row);
        SetStatCell(G, 2, Row, R);
        SetStatStr(G, 3, Row->Summary().GetText(SummaryFlags), R);
        SetDateCells(4, R, Row->FirstDate(), Row->LastDate());
    }
}

// No result checked gives the title alone; all three checked add no result part. With Win and Loss
// checked the header is the title, the separator, both short forms and the translated
// "-capStreaks", and then each checked goal condition.
std::string TTStreaksFrame::ReportHeader(const std::string& Separator) const {
    std::string Header = Title();
    const auto Boxes = ResultBoxes();
    const int Checked = static_cast<int>(
        std::count_if(Boxes.begin(), Boxes.end(), [](QCheckBox* B) { return B->isChecked(); }));
    if (Checked == 0)
        return Header;
    if (Checked < 3) {
        Header += Separator;
        for (std::size_t I = 0; I < Boxes.size(); ++I)
            if (Boxes[I]->isChecked())
                Header += ShortForm(ResultKeys[I]);
        Header += TranslateKey("-capStreaks");
    }
    const auto Goals = GoalBoxes();
    for (std::size_t I = 0; I < Goals.size(); ++I)
        if (Goals[I]->isChecked())
            Header += Separator + TranslateKey(GoalKeys[I]);
    return Header;
}

// The boxes are saved so the dump can leave the view as the user had it.
void TTStreaksFrame::SaveDumpToStream(TTextFileStream& Stream) {
    const auto Boxes = ResultBoxes();
    std::array<bool, 3> Saved{};
    for (std::size_t I = 0; I < Boxes.size(); ++I)
        Saved[I] = Boxes[I]->isChecked();
    ForEachDumpFilter(*this, [&] {
        for (unsigned Results = 0; Results < 8; ++Results) {
            for (std::size_t I = 0; I < Boxes.size(); ++I)
                SetCheckedSilently(Boxes[I], (Results >> I & 1) != 0);
            AppendTableDump(*this, Stream);
        }
    });
    for (std::size_t I = 0; I < Boxes.size(); ++I)
        SetCheckedSilently(Boxes[I], Saved[I]);
}

void TTStreaksFrame::ClickTeamStreak(TTeamStreak* Row) {
    Row->ShowStreakMatches(Filter());
}

void TTStreaksFrame::PopupTeamStreak(TTeamStreak* Row, QMenu* Menu) {
    // The menu may outlive the rows or the window that filled it.
    QPointer<TTStreaksFrame> Self(this);
    AddMenuItemByKey(
        Menu, "capViewStreak", -1,
        [Self](TMyMenuItem& Item) {
            // The item runs only while the frame exists and still owns the row it was built for.
            if (Self && Self->FRows->IndexOf(Item.Object()) >= 0)
                Self->ClickTeamStreak(static_cast<TTeamStreak*>(Item.Object()));
        },
        Row);
    AddMenuSeparator(Menu);
    // The team's own entries follow the separator.
    PopupTeam(Row->Source(), Menu);
}

// ---- TPStreaksFrame --------------------------------------------------------------------------

TPStreaksFrame::TPStreaksFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TStreaksFrame(Owner, std::move(Host)) {
    SetTitle("capPlayerStreaks");
    // The list owns the player streak rows.
    FRows = std::make_unique<TPlayerList>(FrameTournament(), TListOwnership::Owns);

    auto* Layout = new QHBoxLayout(pnMain());
    Layout->setContentsMargins(4, 4, 4, 4);
    auto* Types = new QGroupBox("capStreak", pnMain());
    Types->setObjectName("rgStreakType");
    auto* TypeLayout = new QGridLayout(Types);
    rgStreakType = new QButtonGroup(Types);
    // Two columns, filled one after the other.
    const int PerColumn = (StreakTypeCount + 1) / 2;
    for (int I = 0; I < StreakTypeCount; ++I) {
        auto* Button = new QRadioButton(StreakTypes[I].Key, Types);
        Button->setObjectName(QString("rbStreakType%1").arg(I));
        rgStreakType->addButton(Button, I);
        TypeLayout->addWidget(Button, I % PerColumn, I / PerColumn);
        FTypeButtons.push_back(Button);
    }
    // Goals, the first type, starts checked, so StreakType has a valid choice from the start.
    FTypeButtons.front()->setChecked(true);
    Layout->addWidget(Types);

    auto* Right = new QVBoxLayout;
    auto* PositionRow = new QHBoxLayout;
    lbPosition = new QLabel("capPlayerPosition:", pnMain());
    cbxPosition = new QComboBox(pnMain());
    cbxPosition->setObjectName("cbxPosition");
    cbxPosition->setMaxVisibleItems(20);
    lbPosition->setBuddy(cbxPosition);
    PositionRow->addWidget(lbPosition);
    PositionRow->addWidget(cbxPosition);
    PositionRow->addStretch(1);
    Right->addLayout(PositionRow);
    NewCurrentBox();
    Right->addWidget(chbCurrent);
    Right->addStretch(1);
    Layout->addLayout(Right);
    Layout->addStretch(1);

    connect(rgStreakType, &QButtonGroup::idClicked, this, [this] { MaskChanged(); });
    connect(cbxPosition, &QComboBox::activated, this, [this] { MaskChanged(); });
}

TPStreaksFrame::~TPStreaksFrame() = default;

int TPStreaksFrame::StreakType() const {
    // No checked button gives -1, which falls back to type 0 like any id out of range.
    const int Id = rgStreakType->checkedId();
    return Id >= 0 && Id < StreakTypeCount ? Id : 0;
}

void TPStreaksFrame::SetUpFilter() {
    TStreaksFrame::SetUpFilter();
    // The position chosen in the combo box narrows the filter for the engine.
    Filter().Position = SelectedComboItem(cbxPosition);
}

void TPStreaksFrame::UpdateComponents() {
    TStreaksFrame::UpdateComponents();
    // The combo box is refilled with the all-item entry first and the filter's position
    // preselected.
    FillItemCombo(cbxPosition,
                  PlayerPositions().FillLeadSelect(GlobalAllItem(), Filter().Position));
}

// Bits 0 to 5 of the type's Bytes become flags 0 to 5: Points, with 0b111, sets flags 0, 1 and 2.
// Flag 6 holds current-only, and flag 7 stays 0.
std::array<std::uint8_t, 8> TPStreaksFrame::StreakFlags() const {
    std::array<std::uint8_t, 8> Flags{};
    const std::uint8_t Bytes = StreakTypes[StreakType()].Bytes;
    for (std::size_t I = 0; I < PlayerCurrentByte; ++I)
        Flags[I] = (Bytes >> I & 1) != 0 ? 1 : 0;
    Flags[PlayerCurrentByte] = chbCurrent->isChecked() ? 1 : 0;
    return Flags;
}

void TPStreaksFrame::Calculate() {
    TTournament& T = RequireFrameTournament();
    ComputePlayerStreaks(ProcessorSourceOf(T), StreakFlags(), Filter(), *FRows);
    const TStreakType& Type = StreakTypes[StreakType()];
    // The value column's description is made here, and CreateReportObjects dereferences it, so
    // Calculate has to run before the columns are built.
    FValueInfo = T.Options().CreateStatInfo(Type.Stat, Type.Kind, 0);
}

void TPStreaksFrame::CreateReportObjects() {
    const TTourOptions& Options = RequireFrameTournament().Options();
    TKVTStringGrid& G = Grid();
    // Six columns with current only, seven with both dates.
    G.SetColCount(chbCurrent->isChecked() ? 6 : 7);
    CreateColumn(G, 0, *Options.CreateStatInfo(siNo, 0, 0));
    CreateColumn(G, 1, *Options.CreateStatInfo(siName, 1, 1));
    CreateColumn(G, 2, *Options.CreateStatInfo(siName, 2, 1));
    CreateColumn(G, 3, *Options.CreateStatInfo(siGames, 0, 0));
    CreateColumn(G, 4, *FValueInfo);
    CreateColumn(G, 5, *Options.CreateStatInfo(siDate, 1, 0));
    if (!chbCurrent->isChecked())
        CreateColumn(G, 6, *Options.CreateStatInfo(siDate, 2, 0));
}

void TPStreaksFrame::UpdateContent() {
    TKVTStringGrid& G = Grid();
    const int Count = FRows->Count();
    G.SetRowCount(Count + 1);
    for (int I = 0; I < Count; ++I) {
        auto* Row = static_cast<TPlayerStreak*>(FRows->Items(I));
        const int R = I + 1;
        SetStatStr(G, 0, TSettings::GetPlaceText(R), R);
        SetStatStr(G, 1, Row->Source()->GetDisplayName(), R);
        G.SetObjects(1, R, Row);
        // Column 2 shows the player's last team.
        SetItemCell(G, 2, Row->GetLastTeam(), R);
        SetStatCell(G, 3, Row, R);
        // Column 4 uses the description made in Calculate for the chosen type.
        SetStatCell(G, 4, Row, R);
        SetDateCells(5, R, Row->FirstDate(), Row->LastDate());
    }
}

std::string TPStreaksFrame::ReportHeader(const std::string& Separator) const {
    return Title() + Separator + TranslateKey(StreakTypes[StreakType()].Key);
}

std::string TPStreaksFrame::ReportDetails(const std::string& Separator) const {
    std::string Details;
    // Index 0 is the all-item entry, which adds no detail.
    if (cbxPosition->currentIndex() > 0)
        Details += Separator + TranslateKey("capPlayerPosition:") + " " +
                   SelectedComboItem(cbxPosition)->GetDisplayName();
    return Details + TStreaksFrame::ReportDetails(Separator);
}

void TPStreaksFrame::SaveDumpToStream(TTextFileStream& Stream) {
    const int Saved = StreakType();
    // Every streak type is dumped for each dump filter, and the user's type is restored
    // afterwards.
    ForEachDumpFilter(*this, [&] {
        for (int Type = 0; Type < StreakTypeCount; ++Type) {
            SetRadioGroupIndexSilently(rgStreakType, Type);
            AppendTableDump(*this, Stream);
        }
    });
    SetRadioGroupIndexSilently(rgStreakType, Saved);
}

void TPStreaksFrame::ClickPlayerStreak(TPlayerStreak* Row) {
    Row->ShowStreakMatches();
}

void TPStreaksFrame::PopupPlayerStreak(TPlayerStreak* Row, QMenu* Menu) {
    QPointer<TPStreaksFrame> Self(this);
    AddMenuItemByKey(
        Menu, "capViewStreak", -1,
        [Self](TMyMenuItem& Item) {
            // The item acts only while the frame exists and the row is still in FRows.
            if (Self && Self->FRows->IndexOf(Item.Object()) >= 0)
                Self->ClickPlayerStreak(static_cast<TPlayerStreak*>(Item.Object()));
        },
        Row);
    AddMenuSeparator(Menu);
    PopupPlayer(Row->Source(), Menu);
}
