/*
 * Builds the match editor dialog: a tab widget of seven pages on the left, a tab widget of list
 * boxes on the right, and a row of buttons at the bottom. The build steps depend on each other.
 * BuildListPanel creates the list sheets and the TListReference objects. BuildPages passes those
 * references into TMatchGrids, and BuildButtons lays out both tab widgets. CreateDefinitions maps
 * each text field to a shared parse definition. ConnectSignals installs event filters on exactly
 * the fields in that map, and eventFilter then reports each focus-in on them to FieldEntered.
 * Every user handler runs inside Guarded.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/ParseOptions.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/editors/MatchEditor.h"
#include "ui/editors/MatchEditorShared.h"
#include "ui/editors/SlidePanel.h"
#include "ui/forms/ComboDrawers.h"
#include "ui/forms/DatePicker.h"
#include "ui/grid/StringGrid.h"

using namespace MatchEditorShared;

namespace {

// Passed as the second argument of TSlide for the technical-result panel; the shootout panel uses
// the smaller value below.
constexpr int TechnicalSlideSteps = 100;
constexpr int ShootoutSlideSteps = 40;

// Adds one item for each goal count from 0 through MaxTechnicalScore, so the item index equals the
// goal count. The count goes to the side or sides that are switched on, and the other side gets 0.
// For example, with Host true and Guest false the items read as 0:0, 1:0, 2:0 and so on.
void FillScoreCombo(QComboBox* Combo, bool Host, bool Guest) {
    for (int I = 0; I <= MaxTechnicalScore; ++I) {
        const auto G = static_cast<std::uint8_t>(I);
        Combo->addItem(Q(ScoreToText(MakeScore(Host ? G : 0, Guest ? G : 0))));
    }
}

// A spin box that accepts 0 through Max; all score, shootout and duration boxes on the header page
// are made this way.
QSpinBox* MakeSpin(QWidget* Parent, int Max) {
    auto* Spin = new QSpinBox(Parent);
    Spin->setRange(0, Max);
    return Spin;
}

} // namespace

// ---- Fields and pages -------------------------------------------------------------------------

void TfrmEditMatch::BuildListPanel() {
    // The list panel sits at the right of the window with its tabs on its east edge.
    pcLists = new QTabWidget(this);
    pcLists->setTabPosition(QTabWidget::East);
    pcLists->setObjectName("pcLists");
    const std::array<std::pair<const char*, QListWidget**>, shCount> Lists = {{
        {"capTeams", &lbxAllTeams},
        {"capAllPlayers", &lbxAllPlayers},
        {"capHostPlayers", &lbxHostPlayers},
        {"capGuestPlayers", &lbxGuestPlayers},
        {"capReferees", &lbxAllReferees},
        {"capKindsOfGoal", &lbxKindsOfGoal},
        {"capKindsOfBooking", &lbxKindsOfBooking},
        {"capKindsOfMissedPenalty", &lbxKindsOfMissedPenalty},
    }};
    for (int I = 0; I < shCount; ++I) {
        auto* ListBox = new QListWidget(pcLists);
        *Lists[static_cast<std::size_t>(I)].second = ListBox;
        pcLists->addTab(ListBox, Lists[static_cast<std::size_t>(I)].first);
        // Each sheet refers to its list box in both slots and points at the FStrings entry with
        // the same index.
        FSheets[static_cast<std::size_t>(I)] =
            TListSheet{ListBox, ListBox, &FStrings[static_cast<std::size_t>(I)]};
        // The clicked item is turned back into a row of its own list box before ListClick sees it.
        connect(ListBox, &QListWidget::itemClicked, this, [this, ListBox](QListWidgetItem* Item) {
            Guarded(this, [&] { ListClick(ListBox, ListBox->row(Item)); });
        });
    }
    // Player fields offer the players list the user chose last.
    connect(pcLists, &QTabWidget::tabBarClicked, this, [this](int Index) {
        // Only the three player tabs retarget the players reference; clicking any other tab leaves
        // player fields on the last player list chosen.
        if (Index == shAllPlayers || Index == shHostPlayers || Index == shGuestPlayers)
            FPlayersRef->SetSheet(&FSheets[static_cast<std::size_t>(Index)]);
    });
    // Player fields start on the all-players sheet. These references must exist before BuildPages
    // hands them to TMatchGrids.
    FPlayersRef = std::make_unique<TListReference>(&FSheets[shAllPlayers]);
    FTeamsRef = std::make_unique<TListReference>(&FSheets[shTeams]);
    FRefereesRef = std::make_unique<TListReference>(&FSheets[shReferees]);
    FGoalKindsRef = std::make_unique<TListReference>(&FSheets[shKindsOfGoal]);
    FMissedPenaltyKindsRef = std::make_unique<TListReference>(&FSheets[shKindsOfMissedPenalty]);
    FBookingReasonsRef = std::make_unique<TListReference>(&FSheets[shKindsOfBooking]);
}

namespace {

// A caption in the first column of the header page's row.
void AddHeaderLabel(QGridLayout* L, QWidget* Page, const char* Key, int Row) {
    L->addWidget(new QLabel(Key, Page), Row, 0);
}

} // namespace

// Each Build step puts its rows at Row and advances it, so the steps stack in call order. The
// stretch on the first unused row keeps the fields at the top, and column 1 takes the spare width.
void TfrmEditMatch::BuildHeaderPage() {
    auto* L = new QGridLayout(tsHeader);
    int Row = 0;
    BuildTeamRows(L, Row);
    BuildMatchRows(L, Row);
    BuildTechnicalPanel(L, Row);
    BuildVenueRows(L, Row);
    L->setRowStretch(Row, 1);
    L->setColumnStretch(1, 1);
}

// Host and guest each get a row with the name in column 1 and a score of 0 to 99 in column 2. The
// names are capped at MaxTeamNameLength.
void TfrmEditMatch::BuildTeamRows(QGridLayout* L, int& Row) {
    edHostName = new QLineEdit(tsHeader);
    edGuestName = new QLineEdit(tsHeader);
    for (QLineEdit* E : {edHostName, edGuestName})
        E->setMaxLength(MaxTeamNameLength);
    edHostScore = MakeSpin(tsHeader, 99);
    edGuestScore = MakeSpin(tsHeader, 99);
    AddHeaderLabel(L, tsHeader, "capHostTeam:", Row);
    L->addWidget(edHostName, Row, 1);
    L->addWidget(edHostScore, Row, 2);
    ++Row;
    AddHeaderLabel(L, tsHeader, "capGuestTeam:", Row);
    L->addWidget(edGuestName, Row, 1);
    L->addWidget(edGuestScore, Row, 2);
    ++Row;

    // The shootout row has the check box in column 1 and, in column 2, a revealing clip that holds
    // the label and both shootout spins (0 to 50).
    chbOnPenalties = new QCheckBox("capOnPenalties", tsHeader);
    lbOnPenalties = new QLabel("capOnPenaltiesShort:", tsHeader);
    edOnPenaltiesHost = MakeSpin(tsHeader, 50);
    edOnPenaltiesGuest = MakeSpin(tsHeader, 50);
    L->addWidget(chbOnPenalties, Row, 1);
    pnShootout = new TSlideClip(tsHeader, TSlideClip::smReveal);
    auto* ShootoutPanel = new QWidget;
    auto* ShootoutBox = new QHBoxLayout(ShootoutPanel);
    ShootoutBox->setContentsMargins(0, 0, 0, 0);
    ShootoutBox->addWidget(lbOnPenalties);
    ShootoutBox->addWidget(edOnPenaltiesHost);
    ShootoutBox->addWidget(edOnPenaltiesGuest);
    pnShootout->SetPanel(ShootoutPanel);
    // The clip gets its panel and slide first and is then hidden; clicking chbOnPenalties reveals
    // it again through ShowShootout.
    FShootoutSlide = std::make_unique<TSlide>(pnShootout, ShootoutSlideSteps, 5);
    ShowShootout(false);
    L->addWidget(pnShootout, Row, 2);
    ++Row;
}

// The stage combo spans columns 1 and 2. The date picker starts on today, which is also its
// default date.
void TfrmEditMatch::BuildMatchRows(QGridLayout* L, int& Row) {
    cbxStage = new QComboBox(tsHeader);
    cbxStageDrawItem(cbxStage);
    AddHeaderLabel(L, tsHeader, "capStage:", Row);
    L->addWidget(cbxStage, Row++, 1, 1, 2);
    dtpDate = new TKVTDatePicker(tsHeader);
    dtpDate->SetButtons(0);
    dtpDate->SetDefaultDate(TodayPacked());
    dtpDate->SetDate(TodayPacked());
    AddHeaderLabel(L, tsHeader, "capDate:", Row);
    L->addWidget(dtpDate, Row++, 1);
    edTime = new QLineEdit(tsHeader);
    AddHeaderLabel(L, tsHeader, "capTime:", Row);
    L->addWidget(edTime, Row++, 1);
    chbNeutral = new QCheckBox("capOnNeutralField", tsHeader);
    L->addWidget(chbNeutral, Row++, 1);
    edGameStructure = new QLineEdit(tsHeader);
    edGameDuration = MakeSpin(tsHeader, 120);
    AddHeaderLabel(L, tsHeader, "capGameStructure:", Row);
    L->addWidget(edGameStructure, Row, 1);
    L->addWidget(edGameDuration, Row++, 2);

    // Item order must match the ms* constants: ConnectSignals compares the chosen index with
    // msTechnical, and LoadMatch sets the index straight from the match state.
    cbxMatchStatus = new QComboBox(tsHeader);
    cbxMatchStatus->addItems({"capPlayed", "capAnnuled", "capTechnical", "capScheduled"});
    AddHeaderLabel(L, tsHeader, "capMatchStatus:", Row);
    L->addWidget(cbxMatchStatus, Row++, 1);
}

// Builds the panel for a technical result inside a sliding clip. Four radio buttons with ids 0 to
// 3 sit in rows 0 to 3. The first three each have one score combo next to them, and the fourth has
// separate host and guest combos with labels on rows 3 and 4. The widgets are created without a
// parent and belong to pnTechnicalOptions once its layout takes them.
void TfrmEditMatch::BuildTechnicalPanel(QGridLayout* L, int& Row) {
    pnTechnicalClip = new TSlideClip(tsHeader, TSlideClip::smSlide);
    pnTechnicalOptions = new QWidget;
    auto* TL = new QGridLayout(pnTechnicalOptions);
    // Each caption is the text TSettings gives for a result pair.
    rbPlusMinus = new QRadioButton(Q(TSettings::GetResultPairText(MakeBytePair(1, 3))));
    rbEqualEqual = new QRadioButton(Q(TSettings::GetResultPairText(MakeBytePair(2, 2))));
    rbMinusPlus = new QRadioButton(Q(TSettings::GetResultPairText(MakeBytePair(3, 1))));
    rbMinusMinus = new QRadioButton(Q(TSettings::GetResultPairText(MakeBytePair(3, 3))));
    auto* Group = new QButtonGroup(pnTechnicalOptions);
    cbxPlusMinus = new QComboBox;
    cbxEqualEqual = new QComboBox;
    cbxMinusPlus = new QComboBox;
    cbxMinusMinusHost = new QComboBox;
    cbxMinusMinusGuest = new QComboBox;
    lbMinusMinusHost = new QLabel("capHostScore:");
    lbMinusMinusGuest = new QLabel("capGuestScore:");
    FillScoreCombo(cbxPlusMinus, true, false);
    FillScoreCombo(cbxEqualEqual, true, true);
    FillScoreCombo(cbxMinusPlus, false, true);
    FillScoreCombo(cbxMinusMinusHost, false, true);
    FillScoreCombo(cbxMinusMinusGuest, false, true);
    int Index = 0;
    for (QRadioButton* B : {rbPlusMinus, rbEqualEqual, rbMinusPlus, rbMinusMinus}) {
        // The button's id is also its grid row, and idClicked passes that id to
        // TechnicalButtonClicked.
        Group->addButton(B, Index);
        TL->addWidget(B, Index++, 0);
    }
    TL->addWidget(cbxPlusMinus, 0, 1);
    TL->addWidget(cbxEqualEqual, 1, 1);
    TL->addWidget(cbxMinusPlus, 2, 1);
    TL->addWidget(lbMinusMinusHost, 3, 1);
    TL->addWidget(cbxMinusMinusHost, 3, 2);
    TL->addWidget(lbMinusMinusGuest, 4, 1);
    TL->addWidget(cbxMinusMinusGuest, 4, 2);
    TabToCheckedButton(Group);
    connect(Group, &QButtonGroup::idClicked, this,
            [this](int Id) { Guarded(this, [&] { TechnicalButtonClicked(Id, true); }); });
    pnTechnicalClip->SetPanel(pnTechnicalOptions);
    FTechnicalSlide = std::make_unique<TSlide>(pnTechnicalClip, TechnicalSlideSteps, 2);
    // The panel starts hidden; it is shown when the match status becomes technical, either on load
    // or when the user picks that status.
    ShowTechnicalPanel(false);
    L->addWidget(pnTechnicalClip, Row++, 1, 1, 2);
}

// The three referee combos and the stadium and city combos are editable. NoInsert keeps typed text
// out of their item lists. Attendance and capacity are plain text limited to 7 characters, so the
// values are parsed through their definition rather than a spin box.
void TfrmEditMatch::BuildVenueRows(QGridLayout* L, int& Row) {
    cbxMainReferee = new QComboBox(tsHeader);
    cbxFirstReferee = new QComboBox(tsHeader);
    cbxSecondReferee = new QComboBox(tsHeader);
    cbxStadium = new QComboBox(tsHeader);
    cbxCity = new QComboBox(tsHeader);
    const std::array<std::pair<const char*, QComboBox*>, 5> Combos = {{
        {"capMainReferee:", cbxMainReferee},
        {"capAssistantReferee1:", cbxFirstReferee},
        {"capAssistantReferee2:", cbxSecondReferee},
        {"capStadium:", cbxStadium},
        {"capCity:", cbxCity},
    }};
    for (const auto& [Key, Combo] : Combos) {
        Combo->setEditable(true);
        Combo->setInsertPolicy(QComboBox::NoInsert);
        Combo->setMaxVisibleItems(16);
        AddHeaderLabel(L, tsHeader, Key, Row);
        L->addWidget(Combo, Row++, 1);
    }
    edAttendance = new QLineEdit(tsHeader);
    edCapacity = new QLineEdit(tsHeader);
    edAttendance->setMaxLength(7);
    edCapacity->setMaxLength(7);
    AddHeaderLabel(L, tsHeader, "capAttendance:", Row);
    L->addWidget(edAttendance, Row++, 1);
    AddHeaderLabel(L, tsHeader, "capCapacity:", Row);
    L->addWidget(edCapacity, Row++, 1);
}

// Seven pages go into pcMain. The header page is built as soon as tsHeader exists. The grids are
// made after it and need the list references from BuildListPanel, so that step must already have
// run.
void TfrmEditMatch::BuildPages() {
    pcMain = new QTabWidget(this);
    tsHeader = new QWidget;
    tsMain = new QWidget;
    tsAdditional = new QWidget;
    tsLineUps = new QWidget;
    tsPlayerStats = new QWidget;
    tsTeamStats = new QWidget;
    tsMessages = new QWidget;
    pcMain->addTab(tsHeader, "capHeader");
    pcMain->addTab(tsMain, "capMain");
    pcMain->addTab(tsAdditional, "capAdditional");
    pcMain->addTab(tsLineUps, "capLineUps");
    pcMain->addTab(tsPlayerStats, "capPlayerStats");
    pcMain->addTab(tsTeamStats, "capTeamStats/capComment");
    pcMain->addTab(tsMessages, "capMessages");
    BuildHeaderPage();

    Grids = std::make_unique<TMatchGrids>(this, *this,
                                          TMatchGridLists{FPlayersRef.get(), FGoalKindsRef.get(),
                                                          FMissedPenaltyKindsRef.get(),
                                                          FBookingReasonsRef.get()});
    auto* MainL = new QVBoxLayout(tsMain);
    // Stretch factors split the page height: goals 3 to bookings 2, and missed penalties 1 to
    // shootout kicks 2.
    MainL->addWidget(Grids->sgGoalGrid, 3);
    MainL->addWidget(Grids->sgBookings, 2);
    auto* AddL = new QVBoxLayout(tsAdditional);
    AddL->addWidget(Grids->sgMPGrid, 1);
    AddL->addWidget(Grids->sgPenaltyGrid, 2);

    auto* LUL = new QGridLayout(tsLineUps);
    LUL->addWidget(Grids->sgHostLineUp, 0, 0);
    LUL->addWidget(Grids->sgGuestLineUp, 0, 1);
    // The last-lineup buttons sit under their own team's grid, and the swap button spans both
    // columns.
    btLastHostLU = new QPushButton("capLastHostLineUp", tsLineUps);
    btLastGuestLU = new QPushButton("capLastGuestLineUp", tsLineUps);
    btSwap = new QPushButton("capSwapLineUps", tsLineUps);
    LUL->addWidget(btLastHostLU, 1, 0);
    LUL->addWidget(btLastGuestLU, 1, 1);
    LUL->addWidget(btSwap, 2, 0, 1, 2);

    auto* PSL = new QVBoxLayout(tsPlayerStats);
    pcPlayerStats = new QTabWidget(tsPlayerStats);
    pcPlayerStats->setTabPosition(QTabWidget::South);
    pcPlayerStats->addTab(Grids->sgHostPlayingTime, "capHostPlayingTime");
    pcPlayerStats->addTab(Grids->sgGuestPlayingTime, "capGuestPlayingTime");
    pcPlayerStats->addTab(Grids->sgHostStats, "capHostStats");
    pcPlayerStats->addTab(Grids->sgGuestStats, "capGuestStats");
    PSL->addWidget(pcPlayerStats);

    auto* TSL = new QVBoxLayout(tsTeamStats);
    TSL->addWidget(Grids->sgTeamStats, 2);
    TSL->addWidget(new QLabel("capComment:", tsTeamStats));
    meText = new QPlainTextEdit(tsTeamStats);
    // A comment is plain text: Tab goes on to the next field.
    meText->setTabChangesFocus(true);
    TSL->addWidget(meText, 1);

    auto* ML = new QVBoxLayout(tsMessages);
    // The messages page is read-only and does not wrap lines. When this page becomes current, the
    // handler in ConnectSignals calls CompileMatch.
    meMessages = new QPlainTextEdit(tsMessages);
    meMessages->setReadOnly(true);
    meMessages->setTabChangesFocus(true);
    meMessages->setLineWrapMode(QPlainTextEdit::NoWrap);
    meMessages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ML->addWidget(meMessages);
}

// Turning autoDefault off keeps any of these buttons from becoming the dialog's default button, so
// Enter in a field presses none of them.
void TfrmEditMatch::BuildButtons() {
    btClearAll = new QPushButton("capClearAll", this);
    btReplace = new QPushButton("capReplace", this);
    btAdd = new QPushButton("capAdd", this);
    btCancel = new QPushButton("capCancel", this);
    lbModified = new QLabel(this);
    for (QPushButton* B : {btClearAll, btReplace, btAdd, btCancel})
        B->setAutoDefault(false);

    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(lbModified, 1);
    Buttons->addWidget(btClearAll);
    Buttons->addWidget(btReplace);
    Buttons->addWidget(btAdd);
    Buttons->addWidget(btCancel);

    // The pages take all spare width, and the list panel is capped at 200 pixels. Both tab widgets
    // must exist before this step.
    auto* Top = new QHBoxLayout;
    Top->addWidget(pcMain, 1);
    Top->addWidget(pcLists);
    pcLists->setMaximumWidth(200);
    auto* L = new QVBoxLayout(this);
    L->addLayout(Top, 1);
    L->addLayout(Buttons);
    resize(1060, 660);
}

// Each definition is owned by FDefinitions, and FFieldDefinitions maps every field to its raw
// pointer. Fields listed together share one definition, such as host and guest names or the three
// referees. The pointers stay valid when the vector grows because each definition lives in its own
// unique_ptr.
void TfrmEditMatch::CreateDefinitions() {
    auto Add = [this](std::unique_ptr<TDefinition> D, std::initializer_list<QWidget*> Fields) {
        for (QWidget* F : Fields)
            FFieldDefinitions[F] = D.get();
        FDefinitions.push_back(std::move(D));
        return FDefinitions.back().get();
    };
    // Add returns the base pointer, so the cast restores the type that was just created.
    FTimeDefinition = static_cast<TTimeDefinition*>(
        Add(std::make_unique<TTimeDefinition>(poAllowUnknown, "?"), {edTime}));
    // Team names take no poAllow flags and use the teams list; referees accept unknown or none and
    // use the referees list; stadium and city accept unknown and have no list.
    Add(std::make_unique<TCommonDefinition>(0, "", FTeamsRef.get()), {edHostName, edGuestName});
    Add(std::make_unique<TCommonDefinition>(poAllowUnknown | poAllowNone, "?", FRefereesRef.get()),
        {cbxMainReferee, cbxFirstReferee, cbxSecondReferee});
    Add(std::make_unique<TCommonDefinition>(poAllowUnknown, "?"), {cbxStadium, cbxCity});
    FCountDefinition = static_cast<TStatDefinition*>(
        Add(std::make_unique<TStatDefinition>("?"), {edAttendance, edCapacity}));
    FGameStructureDefinition = Add(std::make_unique<TCommonDefinition>(0, ""), {edGameStructure});
    // Placeholders are set for time, the five combos, attendance and capacity; team names and game
    // structure get none.
    ShowPlaceholder(edTime, FTimeDefinition);
    for (QComboBox* C : {cbxMainReferee, cbxFirstReferee, cbxSecondReferee, cbxStadium, cbxCity})
        ShowPlaceholder(C, FFieldDefinitions[C]);
    ShowPlaceholder(edAttendance, FCountDefinition);
    ShowPlaceholder(edCapacity, FCountDefinition);
}

// The names of the fields are their members' names: tests and the keyboard checks find them so.
void TfrmEditMatch::NameComponents() {
    const std::pair<QObject*, const char*> Names[] = {
        {pcMain, "pcMain"},
        {tsHeader, "tsHeader"},
        {tsMain, "tsMain"},
        {tsAdditional, "tsAdditional"},
        {tsLineUps, "tsLineUps"},
        {tsPlayerStats, "tsPlayerStats"},
        {tsTeamStats, "tsTeamStats"},
        {tsMessages, "tsMessages"},
        {edHostName, "edHostName"},
        {edGuestName, "edGuestName"},
        {cbxStage, "cbxStage"},
        {dtpDate, "dtpDate"},
        {edTime, "edTime"},
        {edHostScore, "edHostScore"},
        {edGuestScore, "edGuestScore"},
        {chbOnPenalties, "chbOnPenalties"},
        {pnShootout, "pnShootout"},
        {lbOnPenalties, "lbOnPenalties"},
        {edOnPenaltiesHost, "edOnPenaltiesHost"},
        {edOnPenaltiesGuest, "edOnPenaltiesGuest"},
        {chbNeutral, "chbNeutral"},
        {edGameStructure, "edGameStructure"},
        {edGameDuration, "edGameDuration"},
        {cbxMatchStatus, "cbxMatchStatus"},
        {pnTechnicalClip, "pnTechnicalClip"},
        {pnTechnicalOptions, "pnTechnicalOptions"},
        {rbPlusMinus, "rbPlusMinus"},
        {rbEqualEqual, "rbEqualEqual"},
        {rbMinusPlus, "rbMinusPlus"},
        {rbMinusMinus, "rbMinusMinus"},
        {cbxPlusMinus, "cbxPlusMinus"},
        {cbxEqualEqual, "cbxEqualEqual"},
        {cbxMinusPlus, "cbxMinusPlus"},
        {cbxMinusMinusHost, "cbxMinusMinusHost"},
        {cbxMinusMinusGuest, "cbxMinusMinusGuest"},
        {lbMinusMinusHost, "lbMinusMinusHost"},
        {lbMinusMinusGuest, "lbMinusMinusGuest"},
        {cbxMainReferee, "cbxMainReferee"},
        {cbxFirstReferee, "cbxFirstReferee"},
        {cbxSecondReferee, "cbxSecondReferee"},
        {cbxStadium, "cbxStadium"},
        {cbxCity, "cbxCity"},
        {edAttendance, "edAttendance"},
        {edCapacity, "edCapacity"},
        {btLastHostLU, "btLastHostLU"},
        {btLastGuestLU, "btLastGuestLU"},
        {btSwap, "btSwap"},
        {pcPlayerStats, "pcPlayerStats"},
        {meText, "meText"},
        {meMessages, "meMessages"},
        {pcLists, "pcLists"},
        {lbxAllTeams, "lbxAllTeams"},
        {lbxAllPlayers, "lbxAllPlayers"},
        {lbxHostPlayers, "lbxHostPlayers"},
        {lbxGuestPlayers, "lbxGuestPlayers"},
        {lbxAllReferees, "lbxAllReferees"},
        {lbxKindsOfGoal, "lbxKindsOfGoal"},
        {lbxKindsOfBooking, "lbxKindsOfBooking"},
        {lbxKindsOfMissedPenalty, "lbxKindsOfMissedPenalty"},
        {btClearAll, "btClearAll"},
        {btReplace, "btReplace"},
        {btAdd, "btAdd"},
        {btCancel, "btCancel"},
        {lbModified, "lbModified"},
    };
    // The names are ASCII literals, so Latin-1 conversion keeps them unchanged.
    for (const auto& [Object, Name] : Names)
        Object->setObjectName(QString::fromLatin1(Name));
}

// Tab walks the window in reading order: the page tabs, the fields of the page shown, the list
// panel at the right, the buttons at the bottom.
void TfrmEditMatch::SetTabOrder() {
    // The grids live in TMatchGrids, so this step must run after BuildPages.
    const TMatchGrids& G = *Grids;
    ::SetTabOrder({pcMain->tabBar(),
                   edHostName,
                   edHostScore,
                   edGuestName,
                   edGuestScore,
                   chbOnPenalties,
                   edOnPenaltiesHost,
                   edOnPenaltiesGuest,
                   cbxStage,
                   dtpDate,
                   edTime,
                   chbNeutral,
                   edGameStructure,
                   edGameDuration,
                   cbxMatchStatus,
                   rbPlusMinus,
                   cbxPlusMinus,
                   rbEqualEqual,
                   cbxEqualEqual,
                   rbMinusPlus,
                   cbxMinusPlus,
                   rbMinusMinus,
                   cbxMinusMinusHost,
                   cbxMinusMinusGuest,
                   cbxMainReferee,
                   cbxFirstReferee,
                   cbxSecondReferee,
                   cbxStadium,
                   cbxCity,
                   edAttendance,
                   edCapacity,
                   G.sgGoalGrid,
                   G.sgBookings,
                   G.sgMPGrid,
                   G.sgPenaltyGrid,
                   G.sgHostLineUp,
                   G.sgGuestLineUp,
                   btLastHostLU,
                   btLastGuestLU,
                   btSwap,
                   G.sgHostPlayingTime,
                   G.sgGuestPlayingTime,
                   G.sgHostStats,
                   G.sgGuestStats,
                   pcPlayerStats->tabBar(),
                   G.sgTeamStats,
                   meText,
                   meMessages,
                   pcLists->tabBar(),
                   lbxAllTeams,
                   lbxAllPlayers,
                   lbxHostPlayers,
                   lbxGuestPlayers,
                   lbxAllReferees,
                   lbxKindsOfGoal,
                   lbxKindsOfBooking,
                   lbxKindsOfMissedPenalty,
                   btClearAll,
                   btReplace,
                   btAdd,
                   btCancel});
    // Applied to each of the three tab widgets after the whole chain has been set.
    for (QTabWidget* Tabs : {pcMain, pcPlayerStats, pcLists})
        TabThroughTabBarOnly(Tabs);
}

void TfrmEditMatch::ConnectSignals() {
    // textEdited fires only for user edits, not for setText, so filling fields in code does not
    // mark the match changed.
    auto OnEdit = [this](QLineEdit* E, auto Handler) {
        connect(E, &QLineEdit::textEdited, this, [this, Handler] { Guarded(this, Handler); });
    };
    OnEdit(edHostName, [this] { TeamNameEdited(sdHost); });
    OnEdit(edGuestName, [this] { TeamNameEdited(sdGuest); });
    for (QLineEdit* E : {edTime, edAttendance, edCapacity, edGameStructure})
        OnEdit(E, [this] { Changed(); });
    // lineEdit() exists only because BuildVenueRows made these combos editable. Typing and picking
    // an item both reach ComboEdited.
    for (QComboBox* C : {cbxMainReferee, cbxFirstReferee, cbxSecondReferee, cbxStadium, cbxCity}) {
        connect(C->lineEdit(), &QLineEdit::textEdited, this,
                [this, C] { Guarded(this, [&] { ComboEdited(C); }); });
        connect(C, &QComboBox::activated, this,
                [this, C] { Guarded(this, [&] { ComboEdited(C); }); });
    }
    for (QSpinBox* S :
         {edHostScore, edGuestScore, edOnPenaltiesHost, edOnPenaltiesGuest, edGameDuration})
        connect(S, &QSpinBox::valueChanged, this, [this, S] {
            Guarded(this, [&] {
                // A value the box could not show is replaced by the user's choice.
                S->setSpecialValueText(QString());
                FKeptSpinValues.erase(S);
                Changed();
            });
        });
    // clicked, unlike toggled, is not emitted by setChecked, so only the user's clicks count as
    // changes.
    connect(chbNeutral, &QCheckBox::clicked, this, [this] { Guarded(this, [&] { Changed(); }); });
    connect(chbOnPenalties, &QCheckBox::clicked, this, [this](bool Checked) {
        Guarded(this, [&] {
            ShowShootout(Checked);
            Changed();
        });
    });
    connect(cbxStage, &QComboBox::activated, this, [this] { Guarded(this, [&] { Changed(); }); });
    // A user's choice of status drops FKeptState, the stored state that LoadMatch keeps when the
    // combo cannot show it. The technical panel is then shown only for the technical status.
    connect(cbxMatchStatus, &QComboBox::activated, this, [this](int Index) {
        Guarded(this, [&] {
            FKeptState.reset();
            ShowTechnicalPanel(Index == msTechnical);
            Changed();
        });
    });
    for (QComboBox* C :
         {cbxPlusMinus, cbxEqualEqual, cbxMinusPlus, cbxMinusMinusHost, cbxMinusMinusGuest})
        connect(C, &QComboBox::activated, this, [this] {
            Guarded(this, [&] {
                // Any choice in a technical score combo likewise drops FKeptTechnicalScore.
                FKeptTechnicalScore.reset();
                Changed();
            });
        });
    connect(dtpDate, &TKVTDatePicker::Changed, this,
            [this] { Guarded(this, [&] { Changed(); }); });
    connect(meText, &QPlainTextEdit::textChanged, this,
            [this] { Guarded(this, [&] { Changed(); }); });
    connect(btAdd, &QPushButton::clicked, this, [this] { Guarded(this, [&] { btAddClick(); }); });
    connect(btReplace, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { btReplaceClick(); }); });
    connect(btClearAll, &QPushButton::clicked, this,
            [this] { Guarded(this, [&] { btClearAllClick(); }); });
    // Cancel closes the dialog directly without running through Guarded.
    connect(btCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btSwap, &QPushButton::clicked, this, [this] {
        Guarded(this, [&] {
            Grids->SwapLineUps();
            Changed();
        });
    });
    // Reads the team name with its caption through FieldBytes and loads that team's last lineup as
    // of the picked date. The match is marked changed only when the load reports success.
    auto LastLineUp = [this](TSide Side, QLineEdit* Name) {
        Guarded(this, [&] {
            const char* Caption = Side == sdHost ? "capHostTeam:" : "capGuestTeam:";
            if (Grids->LoadLastLineUp(Side, FieldBytes(Name, Caption), dtpDate->GetDate()))
                Changed();
        });
    };
    connect(btLastHostLU, &QPushButton::clicked, this,
            [LastLineUp, this] { LastLineUp(sdHost, edHostName); });
    connect(btLastGuestLU, &QPushButton::clicked, this,
            [LastLineUp, this] { LastLineUp(sdGuest, edGuestName); });
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int Index) {
        // Moving to the messages page compiles the match unless the dialog is closing.
        if (pcMain->widget(Index) == tsMessages && !FClosing)
            Guarded(this, [&] { CompileMatch(); });
    });
    // Every field with a definition gets the filter. The key is a const pointer, hence the cast.
    for (const auto& [Field, Definition] : FFieldDefinitions)
        const_cast<QWidget*>(Field)->installEventFilter(this);
    // Focus in an editable combo lands on its line edit, so the filter goes there too, and
    // eventFilter maps the line edit back to its combo.
    for (QComboBox* C : {cbxMainReferee, cbxFirstReferee, cbxSecondReferee, cbxStadium, cbxCity})
        C->lineEdit()->installEventFilter(this);
}

// Shortcuts work anywhere in the window. Ctrl+1 to Ctrl+7 open the pages by their position in
// Pages; for example, Ctrl+3 gives I = 2, which is tsAdditional. This works because the digit key
// codes are consecutive. The other shortcuts open a page and focus one grid or field.
void TfrmEditMatch::BuildShortcuts() {
    auto Add = [this](const QKeySequence& Key, auto Action) {
        auto* S = new QShortcut(Key, this);
        S->setContext(Qt::WindowShortcut);
        connect(S, &QShortcut::activated, this, [this, Action] { Guarded(this, Action); });
    };
    const std::array<QWidget*, 7> Pages = {tsHeader,      tsMain,      tsAdditional, tsLineUps,
                                           tsPlayerStats, tsTeamStats, tsMessages};
    for (int I = 0; I < 7; ++I)
        Add(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + I)),
            [this, Page = Pages[static_cast<std::size_t>(I)]] { ShowPage(Page); });
    Add(QKeySequence(Qt::CTRL | Qt::Key_B), [this] { ShowPage(tsMain, Grids->sgBookings); });
    Add(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { ShowPage(tsMain, Grids->sgGoalGrid); });
    // Does nothing while the player stats are hidden; otherwise it shows the host stats tab and
    // focuses it.
    Add(QKeySequence(Qt::CTRL | Qt::Key_L), [this] {
        if (!Grids->PlayerStatsVisible())
            return;
        ShowPage(tsPlayerStats);
        pcPlayerStats->setCurrentWidget(Grids->sgHostStats);
        Grids->sgHostStats->setFocus();
    });
    Add(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { ShowPage(tsHeader, cbxMainReferee); });
    Add(QKeySequence(Qt::CTRL | Qt::Key_T), [this] {
        // Team stats open only when the grids report them enabled.
        if (Grids->TeamStatsEnabled())
            ShowPage(tsTeamStats, Grids->sgTeamStats);
    });
    // Like Ctrl+L but for the guest stats tab, and it leaves focus where it was.
    Add(QKeySequence(Qt::CTRL | Qt::Key_Semicolon), [this] {
        if (!Grids->PlayerStatsVisible())
            return;
        ShowPage(tsPlayerStats);
        pcPlayerStats->setCurrentWidget(Grids->sgGuestStats);
    });
    Add(QKeySequence(Qt::CTRL | Qt::Key_Equal),
        [this] { ShowPage(tsAdditional, Grids->sgPenaltyGrid); });
    Add(QKeySequence(Qt::CTRL | Qt::Key_Comma),
        [this] { ShowPage(tsLineUps, Grids->sgHostLineUp); });
    Add(QKeySequence(Qt::CTRL | Qt::Key_Minus),
        [this] { ShowPage(tsAdditional, Grids->sgMPGrid); });
    Add(QKeySequence(Qt::CTRL | Qt::Key_Period),
        [this] { ShowPage(tsLineUps, Grids->sgGuestLineUp); });
    Add(QKeySequence(Qt::CTRL | Qt::Key_Slash), [this] { ShowPage(tsTeamStats, meText); });
}

// Switches pcMain to Page; focus moves only when a Focus widget is given.
void TfrmEditMatch::ShowPage(QWidget* Page, QWidget* Focus) {
    pcMain->setCurrentWidget(Page);
    if (Focus)
        Focus->setFocus();
}

// On a focus-in, a line edit inside a combo stands for that combo. A widget found in
// FFieldDefinitions is reported to FieldEntered with its definition. The event is always passed on
// to TKVTForm and is never consumed here.
bool TfrmEditMatch::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::FocusIn) {
        auto* W = qobject_cast<QWidget*>(Watched);
        if (W && qobject_cast<QComboBox*>(W->parentWidget()))
            W = W->parentWidget();
        const auto It = FFieldDefinitions.find(W);
        if (It != FFieldDefinitions.end())
            FieldEntered(W, It->second);
    }
    return TKVTForm::eventFilter(Watched, Event);
}
