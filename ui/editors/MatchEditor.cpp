#include "ui/editors/MatchEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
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
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/Conversions.h"
#include "model/EventKinds.h"
#include "model/LText.h"
#include "model/Locations.h"
#include "model/MatchFilter.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/StatSums.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "stats/TableProcessors.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/editors/GridFields.h"
#include "ui/editors/SlidePanel.h"
#include "ui/forms/ComboDrawers.h"
#include "ui/forms/DatePicker.h"
#include "ui/grid/StringGrid.h"

namespace {

constexpr int MaxTeamNameLength = 25;
constexpr int MaxTechnicalScore = 10;
constexpr int TechnicalSlideSteps = 100;
constexpr int ShootoutSlideSteps = 40;

// Result pairs of the technical result buttons: host sign, guest sign (1 won, 2 drawn, 3 lost).
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 4> TechnicalPairs = {
    std::pair{1, 3}, std::pair{2, 2}, std::pair{3, 1}, std::pair{3, 3}};

QString Q(const std::string& S) {
    return ToQString(S);
}

const TSettings& Settings() {
    const TSettings* S = GlobalSettings();
    if (!S)
        throw EKVTInternalError();
    return *S;
}

QString ItemText(const QListWidget* ListBox, int Row) {
    const QListWidgetItem* Item = ListBox->item(Row);
    return Item ? Item->text() : QString();
}

void FillScoreCombo(QComboBox* Combo, bool Host, bool Guest) {
    for (int I = 0; I <= MaxTechnicalScore; ++I) {
        const auto G = static_cast<std::uint8_t>(I);
        Combo->addItem(Q(ScoreToText(MakeScore(Host ? G : 0, Guest ? G : 0))));
    }
}

QSpinBox* MakeSpin(QWidget* Parent, int Max) {
    auto* Spin = new QSpinBox(Parent);
    Spin->setRange(0, Max);
    return Spin;
}

int DaysInMonth(int Year, int Month) {
    static constexpr std::array<int, 12> Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool Leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    return Month == 2 && Leap ? 29 : Days[static_cast<std::size_t>(Month - 1)];
}

// A player's second yellow card ends his stay, which the statistics only see in a red card.
void RecordSecondYellowsAsRed(TBookings& Bookings) {
    for (std::size_t B = 0; B < Bookings.size(); ++B) {
        TBooking& Later = Bookings[B];
        if (Later.Card != cdYellowCard || !IsValidPlayer(Later.Person))
            continue;
        for (std::size_t A = 0; A < Bookings.size(); ++A) {
            const TBooking& Earlier = Bookings[A];
            const int Order = CompareMinutes(Earlier.Minute, Later.Minute);
            if (A != B && Earlier.Card == cdYellowCard && Earlier.Person == Later.Person &&
                (Order < 0 || (Order == 0 && A < B))) {
                Later.Card = cdRedCard;
                break;
            }
        }
    }
}

int ClampInt(int Value, int Lo, int Hi) {
    return std::max(Lo, std::min(Hi, Value));
}

int NonNegIntDef(const std::string& Text, int Default) {
    long long V = 0;
    if (Text.empty() || Text[0] == '-' || Text[0] == '+' || !TryStrToInt64(Text, V) ||
        V > 0x7FFFFFFF)
        return Default;
    return static_cast<int>(V);
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

TfrmEditMatch::TfrmEditMatch(QWidget* Owner) : TKVTForm(Owner) {
    setObjectName("frmEditMatch");
    setWindowTitle("capNewMatch");
    BuildListPanel();
    BuildPages();
    BuildButtons();
    CreateDefinitions();
    ConnectSignals();
    BuildShortcuts();
    AfterConstruction();
}

TfrmEditMatch::~TfrmEditMatch() {
    // Widgets going away may still signal; the handlers must not run on a form half gone.
    for (QObject* Child : findChildren<QObject*>())
        Child->blockSignals(true);
    // The grid set unhooks its grids, which the pages would otherwise free first.
    delete Grids;
    Grids = nullptr;
    FCompiled.reset();
    FNewItems.Free();
}

void TfrmEditMatch::BuildListPanel() {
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
        FSheets[static_cast<std::size_t>(I)] =
            TListSheet{ListBox, ListBox, &FStrings[static_cast<std::size_t>(I)]};
        connect(ListBox, &QListWidget::itemClicked, this, [this, ListBox](QListWidgetItem* Item) {
            Guard([&] { ListClick(ListBox, ListBox->row(Item)); });
        });
    }
    // Player fields offer the players list the user chose last.
    connect(pcLists, &QTabWidget::tabBarClicked, this, [this](int Index) {
        if (Index == shAllPlayers || Index == shHostPlayers || Index == shGuestPlayers)
            FPlayersRef->SetSheet(&FSheets[static_cast<std::size_t>(Index)]);
    });
    FPlayersRef = std::make_unique<TListReference>(&FSheets[shAllPlayers]);
    FTeamsRef = std::make_unique<TListReference>(&FSheets[shTeams]);
    FRefereesRef = std::make_unique<TListReference>(&FSheets[shReferees]);
    FGoalKindsRef = std::make_unique<TListReference>(&FSheets[shKindsOfGoal]);
    FMissedPenaltyKindsRef = std::make_unique<TListReference>(&FSheets[shKindsOfMissedPenalty]);
    FBookingReasonsRef = std::make_unique<TListReference>(&FSheets[shKindsOfBooking]);
}

void TfrmEditMatch::BuildHeaderPage() {
    auto* L = new QGridLayout(tsHeader);
    int Row = 0;
    auto AddLabel = [&](const char* Key, int Col = 0) {
        L->addWidget(new QLabel(Key, tsHeader), Row, Col);
    };

    edHostName = new QLineEdit(tsHeader);
    edGuestName = new QLineEdit(tsHeader);
    for (QLineEdit* E : {edHostName, edGuestName})
        E->setMaxLength(MaxTeamNameLength);
    edHostScore = MakeSpin(tsHeader, 99);
    edGuestScore = MakeSpin(tsHeader, 99);
    AddLabel("capHostTeam:");
    L->addWidget(edHostName, Row, 1);
    L->addWidget(edHostScore, Row, 2);
    ++Row;
    AddLabel("capGuestTeam:");
    L->addWidget(edGuestName, Row, 1);
    L->addWidget(edGuestScore, Row, 2);
    ++Row;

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
    FShootoutSlide = std::make_unique<TSlide>(pnShootout, ShootoutSlideSteps, 5);
    ShowShootout(false);
    L->addWidget(pnShootout, Row, 2);
    ++Row;

    cbxStage = new QComboBox(tsHeader);
    cbxStageDrawItem(cbxStage);
    AddLabel("capStage:");
    L->addWidget(cbxStage, Row++, 1, 1, 2);
    dtpDate = new TKVTDatePicker(tsHeader);
    dtpDate->SetButtons(0);
    dtpDate->SetDefaultDate(TodayPacked());
    dtpDate->SetDate(TodayPacked());
    AddLabel("capDate:");
    L->addWidget(dtpDate, Row++, 1);
    edTime = new QLineEdit(tsHeader);
    AddLabel("capTime:");
    L->addWidget(edTime, Row++, 1);
    chbNeutral = new QCheckBox("capOnNeutralField", tsHeader);
    L->addWidget(chbNeutral, Row++, 1);
    edGameStructure = new QLineEdit(tsHeader);
    edGameDuration = MakeSpin(tsHeader, 120);
    AddLabel("capGameStructure:");
    L->addWidget(edGameStructure, Row, 1);
    L->addWidget(edGameDuration, Row++, 2);

    cbxMatchStatus = new QComboBox(tsHeader);
    cbxMatchStatus->addItems({"capPlayed", "capAnnuled", "capTechnical", "capScheduled"});
    AddLabel("capMatchStatus:");
    L->addWidget(cbxMatchStatus, Row++, 1);

    pnTechnicalClip = new TSlideClip(tsHeader, TSlideClip::smSlide);
    pnTechnicalOptions = new QWidget;
    auto* TL = new QGridLayout(pnTechnicalOptions);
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
    connect(Group, &QButtonGroup::idClicked, this,
            [this](int Id) { Guard([&] { TechnicalButtonClicked(Id, true); }); });
    pnTechnicalClip->SetPanel(pnTechnicalOptions);
    FTechnicalSlide = std::make_unique<TSlide>(pnTechnicalClip, TechnicalSlideSteps, 2);
    ShowTechnicalPanel(false);
    L->addWidget(pnTechnicalClip, Row++, 1, 1, 2);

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
        AddLabel(Key);
        L->addWidget(Combo, Row++, 1);
    }
    edAttendance = new QLineEdit(tsHeader);
    edCapacity = new QLineEdit(tsHeader);
    edAttendance->setMaxLength(7);
    edCapacity->setMaxLength(7);
    AddLabel("capAttendance:");
    L->addWidget(edAttendance, Row++, 1);
    AddLabel("capCapacity:");
    L->addWidget(edCapacity, Row++, 1);
    L->setRowStretch(Row, 1);
    L->setColumnStretch(1, 1);
}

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

    Grids =
        new TMatchGrids(this, *this,
                        TMatchGridLists{FPlayersRef.get(), FGoalKindsRef.get(),
                                        FMissedPenaltyKindsRef.get(), FBookingReasonsRef.get()});
    auto* MainL = new QVBoxLayout(tsMain);
    MainL->addWidget(Grids->sgGoalGrid, 3);
    MainL->addWidget(Grids->sgBookings, 2);
    auto* AddL = new QVBoxLayout(tsAdditional);
    AddL->addWidget(Grids->sgMPGrid, 1);
    AddL->addWidget(Grids->sgPenaltyGrid, 2);

    auto* LUL = new QGridLayout(tsLineUps);
    LUL->addWidget(Grids->sgHostLineUp, 0, 0);
    LUL->addWidget(Grids->sgGuestLineUp, 0, 1);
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
    TSL->addWidget(meText, 1);

    auto* ML = new QVBoxLayout(tsMessages);
    meMessages = new QPlainTextEdit(tsMessages);
    meMessages->setReadOnly(true);
    meMessages->setLineWrapMode(QPlainTextEdit::NoWrap);
    meMessages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ML->addWidget(meMessages);
}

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

    auto* Top = new QHBoxLayout;
    Top->addWidget(pcMain, 1);
    Top->addWidget(pcLists);
    pcLists->setMaximumWidth(200);
    auto* L = new QVBoxLayout(this);
    L->addLayout(Top, 1);
    L->addLayout(Buttons);
    resize(1060, 660);
}

void TfrmEditMatch::CreateDefinitions() {
    auto Add = [this](std::unique_ptr<TDefinition> D, std::initializer_list<QWidget*> Fields) {
        for (QWidget* F : Fields)
            FFieldDefinitions[F] = D.get();
        FDefinitions.push_back(std::move(D));
        return FDefinitions.back().get();
    };
    FTimeDefinition =
        static_cast<TTimeDefinition*>(Add(std::make_unique<TTimeDefinition>(1, "?"), {edTime}));
    Add(std::make_unique<TCommonDefinition>(0, "", FTeamsRef.get()), {edHostName, edGuestName});
    Add(std::make_unique<TCommonDefinition>(3, "?", FRefereesRef.get()),
        {cbxMainReferee, cbxFirstReferee, cbxSecondReferee});
    Add(std::make_unique<TCommonDefinition>(1, "?"), {cbxStadium, cbxCity});
    FCountDefinition = static_cast<TStatDefinition*>(
        Add(std::make_unique<TStatDefinition>("?"), {edAttendance, edCapacity}));
    FGameStructureDefinition = Add(std::make_unique<TCommonDefinition>(0, ""), {edGameStructure});
    ShowPlaceholder(edTime, FTimeDefinition);
    for (QComboBox* C : {cbxMainReferee, cbxFirstReferee, cbxSecondReferee, cbxStadium, cbxCity})
        ShowPlaceholder(C, FFieldDefinitions[C]);
    ShowPlaceholder(edAttendance, FCountDefinition);
    ShowPlaceholder(edCapacity, FCountDefinition);
}

void TfrmEditMatch::Guard(const std::function<void()>& Body) {
    Guarded(this, Body);
}

void TfrmEditMatch::ConnectSignals() {
    auto OnEdit = [this](QLineEdit* E, auto Handler) {
        connect(E, &QLineEdit::textEdited, this, [this, Handler] { Guard(Handler); });
    };
    OnEdit(edHostName, [this] { TeamNameEdited(sdHost); });
    OnEdit(edGuestName, [this] { TeamNameEdited(sdGuest); });
    for (QLineEdit* E : {edTime, edAttendance, edCapacity, edGameStructure})
        OnEdit(E, [this] { Changed(); });
    for (QComboBox* C : {cbxMainReferee, cbxFirstReferee, cbxSecondReferee, cbxStadium, cbxCity}) {
        connect(C->lineEdit(), &QLineEdit::textEdited, this,
                [this, C] { Guard([&] { ComboEdited(C); }); });
        connect(C, &QComboBox::activated, this, [this, C] { Guard([&] { ComboEdited(C); }); });
    }
    for (QSpinBox* S :
         {edHostScore, edGuestScore, edOnPenaltiesHost, edOnPenaltiesGuest, edGameDuration})
        connect(S, &QSpinBox::valueChanged, this, [this, S] {
            Guard([&] {
                // A value the box could not show is replaced by the user's choice.
                S->setSpecialValueText(QString());
                FKeptSpinValues.erase(S);
                Changed();
            });
        });
    connect(chbNeutral, &QCheckBox::clicked, this, [this] { Guard([&] { Changed(); }); });
    connect(chbOnPenalties, &QCheckBox::clicked, this, [this](bool Checked) {
        Guard([&] {
            ShowShootout(Checked);
            Changed();
        });
    });
    connect(cbxStage, &QComboBox::activated, this, [this] { Guard([&] { Changed(); }); });
    connect(cbxMatchStatus, &QComboBox::activated, this, [this](int Index) {
        Guard([&] {
            FKeptState.reset();
            ShowTechnicalPanel(Index == msTechnical);
            Changed();
        });
    });
    for (QComboBox* C :
         {cbxPlusMinus, cbxEqualEqual, cbxMinusPlus, cbxMinusMinusHost, cbxMinusMinusGuest})
        connect(C, &QComboBox::activated, this, [this] {
            Guard([&] {
                FKeptTechnicalScore.reset();
                Changed();
            });
        });
    connect(dtpDate, &TKVTDatePicker::Changed, this, [this] { Guard([&] { Changed(); }); });
    connect(meText, &QPlainTextEdit::textChanged, this, [this] { Guard([&] { Changed(); }); });
    connect(btAdd, &QPushButton::clicked, this, [this] { Guard([&] { btAddClick(); }); });
    connect(btReplace, &QPushButton::clicked, this, [this] { Guard([&] { btReplaceClick(); }); });
    connect(btClearAll, &QPushButton::clicked, this,
            [this] { Guard([&] { btClearAllClick(); }); });
    connect(btCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btSwap, &QPushButton::clicked, this, [this] {
        Guard([&] {
            Grids->SwapLineUps();
            Changed();
        });
    });
    auto LastLineUp = [this](TSide Side, QLineEdit* Name) {
        Guard([&] {
            if (Grids->LoadLastLineUp(Side, FieldText(Name), dtpDate->GetDate()))
                Changed();
        });
    };
    connect(btLastHostLU, &QPushButton::clicked, this,
            [LastLineUp, this] { LastLineUp(sdHost, edHostName); });
    connect(btLastGuestLU, &QPushButton::clicked, this,
            [LastLineUp, this] { LastLineUp(sdGuest, edGuestName); });
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int Index) {
        if (pcMain->widget(Index) == tsMessages && !FClosing)
            Guard([&] { CompileMatch(); });
    });
    for (const auto& [Field, Definition] : FFieldDefinitions)
        const_cast<QWidget*>(Field)->installEventFilter(this);
    for (QComboBox* C : {cbxMainReferee, cbxFirstReferee, cbxSecondReferee, cbxStadium, cbxCity})
        C->lineEdit()->installEventFilter(this);
}

void TfrmEditMatch::BuildShortcuts() {
    auto Add = [this](const QKeySequence& Key, auto Action) {
        auto* S = new QShortcut(Key, this);
        S->setContext(Qt::WindowShortcut);
        connect(S, &QShortcut::activated, this, [this, Action] { Guard(Action); });
    };
    const std::array<QWidget*, 7> Pages = {tsHeader,      tsMain,      tsAdditional, tsLineUps,
                                           tsPlayerStats, tsTeamStats, tsMessages};
    for (int I = 0; I < 7; ++I)
        Add(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + I)),
            [this, Page = Pages[static_cast<std::size_t>(I)]] { ShowPage(Page); });
    Add(QKeySequence(Qt::CTRL | Qt::Key_B), [this] { ShowPage(tsMain, Grids->sgBookings); });
    Add(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { ShowPage(tsMain, Grids->sgGoalGrid); });
    Add(QKeySequence(Qt::CTRL | Qt::Key_L), [this] {
        if (!Grids->PlayerStatsVisible())
            return;
        ShowPage(tsPlayerStats);
        pcPlayerStats->setCurrentWidget(Grids->sgHostStats);
        Grids->sgHostStats->setFocus();
    });
    Add(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { ShowPage(tsHeader, cbxMainReferee); });
    Add(QKeySequence(Qt::CTRL | Qt::Key_T), [this] {
        if (Grids->TeamStatsEnabled())
            ShowPage(tsTeamStats, Grids->sgTeamStats);
    });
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

void TfrmEditMatch::ShowPage(QWidget* Page, QWidget* Focus) {
    pcMain->setCurrentWidget(Page);
    if (Focus)
        Focus->setFocus();
}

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

// ---- Showing ----------------------------------------------------------------------------------

void TfrmEditMatch::SetTournament(TTournament* Tournament) {
    if (Tournament == FTournament)
        return;
    FCompiled.reset();
    FNewItems.Free();
    FTournament = Tournament;
}

TTournament& TfrmEditMatch::Tournament() const {
    if (!FTournament)
        throw EKVTInternalError();
    return *FTournament;
}

void TfrmEditMatch::Initialize() {
    TTournament& T = Tournament();
    // Every match belongs to a stage.
    if (T.Stages().Count() == 0)
        throw EKVTError(std::string("msgNoStageForMatch"));
    TMatchFilter Filter;
    GetDefaultMatchFilter(T.Stages(), Filter);
    proTourByP(ProcessorSourceOf(T), Filter).Run();
    T.RememberStatsRun(TStatsHolder::Players, TStatsRun::TourByP, Filter);

    auto FillFrom = [this](TSheetIndex Sheet, const TItemList& List) {
        std::vector<std::string> Names;
        for (const TListEntry& E : List.FillStrings().Entries)
            Names.push_back(E.Text);
        FillStrings(Sheet, Names);
    };
    FillFrom(shAllPlayers, T.Players());
    FillFrom(shTeams, T.Teams());
    FillFrom(shReferees, T.Referees());
    std::vector<std::string> Kinds;
    Settings().FillKindOfGoalList(Kinds, 3);
    FillStrings(shKindsOfGoal, Kinds);
    Kinds.clear();
    Settings().FillKindOfBookingList(Kinds, 3);
    FillStrings(shKindsOfBooking, Kinds);
    Kinds.clear();
    Settings().FillKindOfMissedPenaltyList(Kinds, 3);
    FillStrings(shKindsOfMissedPenalty, Kinds);

    for (QComboBox* C : {cbxMainReferee, cbxFirstReferee, cbxSecondReferee})
        FillCombo(C, T.Referees());
    FillCombo(cbxStadium, T.Stadiums());
    FillCombo(cbxCity, T.Cities());
    FillStageCombo(nullptr);

    Grids->ReadEditingDirections(Settings());
    static const TValueList Modes({"Off", "AutoComplete", "List"}, 1);
    Grids->SetSuggestionMode(static_cast<TEditorSuggestions>(
        Settings().ReadChoice("MatchGrid", "EditorSuggestions", Modes)));
    FCompiled.reset();
    FNewItems.Create({&T.Players(), &T.Teams(), &T.Cities(), &T.Stadiums(), &T.Referees()});
    ResetCompiledMatch();
    ClearAll();
}

void TfrmEditMatch::FillStrings(TSheetIndex Sheet, const std::vector<std::string>& Strings) {
    TKVTStringList& List = FStrings[static_cast<std::size_t>(Sheet)];
    List.Clear();
    for (const std::string& S : Strings)
        List.Add(S);
    QListWidget* Box = FSheets[static_cast<std::size_t>(Sheet)].ListBox;
    Box->clear();
    for (int I = 0; I < List.Count(); ++I)
        Box->addItem(Q(List.Strings(I)));
}

void TfrmEditMatch::FillCombo(QComboBox* Combo, const TItemList& List) {
    const QSignalBlocker Block(Combo);
    Combo->clear();
    for (const TListEntry& E : List.FillStrings().Entries)
        Combo->addItem(Q(E.Text));
    Combo->setCurrentIndex(-1);
}

void TfrmEditMatch::FillStageCombo(const TStage* Selected) {
    const QSignalBlocker Block(cbxStage);
    cbxStage->clear();
    const TListFill Fill = Tournament().Stages().FillComboBox(Selected);
    for (const TListEntry& E : Fill.Entries)
        cbxStage->addItem(Q(E.Text), QVariant::fromValue<void*>(E.Object));
    cbxStage->setCurrentIndex(Fill.Selected >= 0 ? Fill.Selected : 0);
}

TStage* TfrmEditMatch::GetStage() const {
    const int Index = cbxStage->currentIndex();
    if (Index < 0)
        return nullptr;
    return static_cast<TStage*>(
        static_cast<TKVTObject*>(StringsObject<TKVTObject>(*cbxStage, Index)));
}

void TfrmEditMatch::ClearAll() {
    for (QLineEdit* E :
         {edTime, edHostName, edGuestName, edAttendance, edCapacity, edGameStructure})
        SetFieldText(E, "", nullptr);
    for (QComboBox* C : {cbxMainReferee, cbxFirstReferee, cbxSecondReferee, cbxStadium, cbxCity})
        SetFieldText(C, "", nullptr);
    cbxStadium->setEnabled(true);
    cbxCity->setEnabled(true);
    lbxHostPlayers->clear();
    lbxGuestPlayers->clear();
    FStrings[shHostPlayers].Clear();
    FStrings[shGuestPlayers].Clear();
    SetSpinValue(edHostScore, 0);
    SetSpinValue(edGuestScore, 0);
    SetSpinValue(edOnPenaltiesHost, 0);
    SetSpinValue(edOnPenaltiesGuest, 0);
    const TStage* Stage = GetStage();
    const TGameStructure* GS = Stage ? Stage->GetGameStructure() : nullptr;
    SetSpinValue(edGameDuration, GS ? GS->GetRegularLength() : 90);
    SetCheckedSilently(chbNeutral, false);
    {
        const QSignalBlocker Block(cbxMatchStatus);
        cbxMatchStatus->setCurrentIndex(msPlayed);
    }
    ShowTechnicalPanel(false);
    SetCheckedSilently(chbOnPenalties, false);
    ShowShootout(false);
    Grids->ClearAll(Tournament().Options());
    pcMain->setTabEnabled(pcMain->indexOf(tsPlayerStats), true);
    SetMemoTextSilently(meText, QString());
    meMessages->clear();
    for (QComboBox* C :
         {cbxPlusMinus, cbxEqualEqual, cbxMinusPlus, cbxMinusMinusHost, cbxMinusMinusGuest}) {
        const QSignalBlocker Block(C);
        C->setCurrentIndex(0);
    }
    FKeptTechnicalScore.reset();
    FKeptState.reset();
    SetRadioCheckedSilently(rbPlusMinus, true);
    TechnicalButtonClicked(0);
    FLastField = nullptr;
    FLastDefinition = nullptr;
}

void TfrmEditMatch::SetUpComponents() {
    pcPlayerStats->setCurrentWidget(Grids->sgHostPlayingTime);
    FPlayersRef->Activate();
    pcMain->setCurrentWidget(tsHeader);
    const bool Existing = !FNewMode;
    setWindowTitle(Q(TranslateKey(Existing ? "capEditMatch" : "capNewMatch", 3)));
    btReplace->setEnabled(Existing);
    (Existing ? static_cast<QWidget*>(btCancel) : edHostName)->setFocus();
    SetModified(false);
}

bool TfrmEditMatch::LoadableInGrids(const TMatch& Match) const {
    const auto Fits = [](std::size_t Count, const TKVTStringGrid* Grid) {
        return static_cast<int>(Count) <= Grid->RowCount() - 1;
    };
    return Fits(Match.Goals.size(), Grids->sgGoalGrid) &&
           Fits(Match.Bookings.size(), Grids->sgBookings) &&
           Fits(Match.MissedPenalties.size(), Grids->sgMPGrid) &&
           Fits(Match.PenShootout.Kicks.size(), Grids->sgPenaltyGrid) &&
           Fits(Match.HostLineUp.Entries.size(), Grids->sgHostLineUp) &&
           Fits(Match.GuestLineUp.Entries.size(), Grids->sgGuestLineUp);
}

bool TfrmEditMatch::PrepareEdit(bool NewMatch, TMatch* Match) {
    if (!NewMatch && !Match)
        throw EKVTInternalError();
    if (Match)
        SetTournament(Match->Owner()->Tournament());
    FNewMode = NewMatch;
    FEditedMatch = NewMatch ? nullptr : Match;
    if (FEditedMatch && !LoadableInGrids(*FEditedMatch)) {
        // Replacing it would drop the events that have no row.
        ShowErrorKey("msgMatchTooLargeToEdit");
        return false;
    }
    Initialize();
    if (FEditedMatch)
        LoadMatch(*FEditedMatch);
    SetUpComponents();
    FillCompiledMatch();
    return true;
}

void TfrmEditMatch::PrepareNew(TStage* Stage, TTeam* Host, TTeam* Guest) {
    FNewMode = true;
    FEditedMatch = nullptr;
    Initialize();
    SetFieldText(edHostName, Host ? Host->ShortName() : "", nullptr);
    SetFieldText(edGuestName, Guest ? Guest->ShortName() : "", nullptr);
    if (Stage)
        FillStageCombo(Stage);
    SetUpComponents();
    FillCompiledMatch();
}

void TfrmEditMatch::PrepareImport(const TImportValues& Values, const TImportCounts& Counts) {
    FNewMode = true;
    FEditedMatch = nullptr;
    Initialize();
    LoadFromLists(Values, Counts);
    SetUpComponents();
    FillCompiledMatch();
}

int TfrmEditMatch::ShowModal(bool NewMatch, TMatch* Match) {
    if (!PrepareEdit(NewMatch, Match))
        return 0;
    return exec();
}

int TfrmEditMatch::ShowModal2(TStage* Stage, TTeam* Host, TTeam* Guest) {
    PrepareNew(Stage, Host, Guest);
    return exec();
}

int TfrmEditMatch::ShowModalAutoRead(const TImportValues& Values, const TImportCounts& Counts) {
    PrepareImport(Values, Counts);
    return exec();
}

// ---- Modified flag, list panel ------------------------------------------------------------

// A value the box cannot show is kept as it is and shown as "?".
void TfrmEditMatch::SetSpinValue(QSpinBox* Spin, int Value) {
    const QSignalBlocker Block(Spin);
    if (Value < Spin->minimum() || Value > Spin->maximum()) {
        FKeptSpinValues[Spin] = static_cast<std::uint8_t>(Value);
        Spin->setSpecialValueText("?");
        Spin->setValue(Spin->minimum());
        return;
    }
    FKeptSpinValues.erase(Spin);
    Spin->setSpecialValueText(QString());
    Spin->setValue(Value);
}

std::uint8_t TfrmEditMatch::SpinByte(const QSpinBox* Spin) const {
    const auto It = FKeptSpinValues.find(Spin);
    return It != FKeptSpinValues.end() ? It->second : static_cast<std::uint8_t>(Spin->value());
}

void TfrmEditMatch::SetModified(bool Flag) {
    FModified = Flag;
    lbModified->setText(Flag ? Q(TranslateKey("capModified", 3)) : QString());
    if (Flag)
        FillCompiledMatch();
}

void TfrmEditMatch::GridModified(TKVTStringGrid* /*Grid*/) {
    SetModified(true);
}

void TfrmEditMatch::FieldEntered(QWidget* Field, const TDefinition* Definition) {
    if (!Definition || !Definition->HasList()) {
        FLastField = nullptr;
        FLastDefinition = nullptr;
        return;
    }
    FLastField = Field;
    FLastDefinition = Definition;
    Definition->ActivateList();
}

void TfrmEditMatch::GridEntered(TKVTStringGrid* Grid, const TDefinition* Definition) {
    FieldEntered(Grid, Definition);
}

void TfrmEditMatch::FollowText(const TDefinition* Definition, const std::string& Text) {
    if (Definition && Definition->HasList())
        Definition->FollowText(Text);
}

void TfrmEditMatch::FillTeamPlayers(TSide Side) {
    const TMatch* M = CompiledMatch();
    const TTeam* Team = M ? M->GetTeam(Side) : nullptr;
    std::vector<std::string> Names;
    if (Team)
        Names = Tournament().Players().ListTeamPlayers(Team);
    FillStrings(Side == sdHost ? shHostPlayers : shGuestPlayers, Names);
}

void TfrmEditMatch::TeamNameEdited(TSide Side) {
    Changed();
    FillTeamPlayers(Side);
    QLineEdit* Edit = Side == sdHost ? edHostName : edGuestName;
    FSheets[shTeams].ListBox->setCurrentRow(-1);
    if (const auto Text = TryFromQString(Edit->text()))
        FollowText(FFieldDefinitions[Edit], *Text);
}

void TfrmEditMatch::ComboEdited(QComboBox* Combo) {
    Changed();
    if (Combo == cbxStadium)
        SetLocation(true);
    if (const auto Text = TryFromQString(Combo->currentText()))
        FollowText(FFieldDefinitions[Combo], *Text);
}

void TfrmEditMatch::ListClick(QListWidget* ListBox, int Row) {
    if (!FLastField || !FLastDefinition || !FLastDefinition->IsListSheet(ListBox))
        return;
    const std::string Text = FromQString(ItemText(ListBox, Row));
    QWidget* Field = FLastField;
    // The field's own change handler runs, as if the text had been typed.
    if (auto* Grid = qobject_cast<TKVTStringGrid*>(Field)) {
        Grids->StoreListEntry(Grid, Text);
        SetModified(true);
    } else if (auto* Edit = qobject_cast<QLineEdit*>(Field)) {
        SetFieldText(Edit, Text, FLastDefinition);
        if (Edit == edHostName || Edit == edGuestName)
            TeamNameEdited(Edit == edHostName ? sdHost : sdGuest);
        else
            Changed();
    } else if (auto* Combo = qobject_cast<QComboBox*>(Field)) {
        SetFieldText(Combo, Text, FLastDefinition);
        ComboEdited(Combo);
    }
    QWidget* Next = Field;
    if (ListBox == lbxAllTeams)
        Next = Field == edHostName    ? static_cast<QWidget*>(edGuestName)
               : Field == edGuestName ? static_cast<QWidget*>(edHostScore)
                                      : Field;
    if (ListBox == lbxAllReferees)
        Next = Field == cbxMainReferee     ? static_cast<QWidget*>(cbxFirstReferee)
               : Field == cbxFirstReferee  ? static_cast<QWidget*>(cbxSecondReferee)
               : Field == cbxSecondReferee ? static_cast<QWidget*>(cbxStadium)
                                           : Field;
    if (Next->isEnabled())
        Next->setFocus();
}

// ---- Venue, status, shoot-out -------------------------------------------------------------

void TfrmEditMatch::SetLocation(bool FillCapacity) {
    const TMatch* M = CompiledMatch();
    TLocation* Venue = M ? M->Venue : nullptr;
    auto* Stadium = dynamic_cast<TStadium*>(Venue);
    if (Stadium && Stadium->IsValid()) {
        SetFieldText(cbxCity, Stadium->GetCity()->ShortName(), FFieldDefinitions[cbxCity]);
        cbxCity->setEnabled(false);
        if (FillCapacity)
            SetFieldText(edCapacity, FormatStatValue32(Stadium->Capacity, 0), FCountDefinition);
        return;
    }
    if (!cbxCity->isEnabled()) {
        SetFieldText(cbxCity, "", nullptr);
        cbxCity->setEnabled(true);
    }
}

void TfrmEditMatch::ShowTechnicalPanel(bool Show) {
    FTechnicalSlide->Start(Show, isVisible());
}

void TfrmEditMatch::ShowShootout(bool Show) {
    const auto SetControlsVisible = [this](bool Visible) {
        for (QWidget* W :
             std::initializer_list<QWidget*>{lbOnPenalties, edOnPenaltiesHost, edOnPenaltiesGuest})
            W->setVisible(Visible);
    };
    if (Show) {
        SetControlsVisible(true);
        FShootoutSlide->Start(true, isVisible());
        return;
    }
    FShootoutSlide->Start(false, isVisible(), [SetControlsVisible] { SetControlsVisible(false); });
}

bool TfrmEditMatch::Sliding() const {
    return FTechnicalSlide->Running() || FShootoutSlide->Running();
}

void TfrmEditMatch::FinishSlides() {
    FTechnicalSlide->Finish();
    FShootoutSlide->Finish();
}

void TfrmEditMatch::TechnicalButtonClicked(int Index, bool ByUser) {
    for (QWidget* W : std::initializer_list<QWidget*>{cbxPlusMinus, cbxEqualEqual, cbxMinusPlus,
                                                      cbxMinusMinusHost, cbxMinusMinusGuest,
                                                      lbMinusMinusHost, lbMinusMinusGuest})
        W->setVisible(false);
    switch (Index) {
    case 0:
        cbxPlusMinus->setVisible(true);
        break;
    case 1:
        cbxEqualEqual->setVisible(true);
        break;
    case 2:
        cbxMinusPlus->setVisible(true);
        break;
    default:
        for (QWidget* W : std::initializer_list<QWidget*>{cbxMinusMinusHost, cbxMinusMinusGuest,
                                                          lbMinusMinusHost, lbMinusMinusGuest})
            W->setVisible(true);
    }
    if (ByUser) {
        FKeptTechnicalScore.reset();
        Changed();
    }
}

void TfrmEditMatch::GetTechnicalScore(TMatch& Match) const {
    int Button = 3;
    for (int I = 0; QRadioButton * B : {rbPlusMinus, rbEqualEqual, rbMinusPlus, rbMinusMinus}) {
        if (B->isChecked()) {
            Button = I;
            break;
        }
        ++I;
    }
    const auto Pair = TechnicalPairs[static_cast<std::size_t>(Button)];
    Match.HostResult = Pair.first;
    Match.GuestResult = Pair.second;
    if (FKeptTechnicalScore) {
        Match.HostTechScore = (*FKeptTechnicalScore)[0];
        Match.GuestTechScore = (*FKeptTechnicalScore)[1];
        return;
    }
    auto Index = [](const QComboBox* C) { return static_cast<std::uint8_t>(C->currentIndex()); };
    switch (Button) {
    case 0:
        Match.HostTechScore = MakeScore(Index(cbxPlusMinus), 0);
        Match.GuestTechScore = MakeScore(0, Index(cbxPlusMinus));
        break;
    case 1:
        Match.HostTechScore = MakeScore(Index(cbxEqualEqual), Index(cbxEqualEqual));
        Match.GuestTechScore = Match.HostTechScore;
        break;
    case 2:
        Match.HostTechScore = MakeScore(0, Index(cbxMinusPlus));
        Match.GuestTechScore = MakeScore(Index(cbxMinusPlus), 0);
        break;
    default:
        Match.HostTechScore = MakeScore(0, Index(cbxMinusMinusHost));
        Match.GuestTechScore = MakeScore(0, Index(cbxMinusMinusGuest));
    }
}

void TfrmEditMatch::SetTechnicalScore(const TMatch& Match) {
    int Button = 3;
    for (int I = 0; I < 3; ++I)
        if (TechnicalPairs[static_cast<std::size_t>(I)] ==
            std::pair<std::uint8_t, std::uint8_t>{Match.HostResult, Match.GuestResult})
            Button = I;
    const std::array<QRadioButton*, 4> Buttons = {rbPlusMinus, rbEqualEqual, rbMinusPlus,
                                                  rbMinusMinus};
    SetRadioCheckedSilently(Buttons[static_cast<std::size_t>(Button)], true);
    auto Select = [](QComboBox* C, int Goals) {
        const QSignalBlocker Block(C);
        C->setCurrentIndex(Goals <= MaxTechnicalScore ? Goals : 0);
    };
    const TScore H = Match.HostTechScore;
    const TScore G = Match.GuestTechScore;
    switch (Button) {
    case 0:
        Select(cbxPlusMinus, FirstGoals(H));
        break;
    case 1:
        Select(cbxEqualEqual, FirstGoals(H));
        break;
    case 2:
        Select(cbxMinusPlus, SecondGoals(H));
        break;
    default:
        Select(cbxMinusMinusHost, SecondGoals(H));
        Select(cbxMinusMinusGuest, SecondGoals(G));
    }
    TechnicalButtonClicked(Button);
    // Scores the controls cannot show (or a pair they would not give) stay as stored.
    FKeptTechnicalScore.reset();
    TMatch Shown(Match.Owner());
    GetTechnicalScore(Shown);
    if (Shown.HostTechScore != H || Shown.GuestTechScore != G)
        FKeptTechnicalScore = std::array<TScore, 2>{H, G};
}

// ---- Building ---------------------------------------------------------------------------------

TTeam* TfrmEditMatch::GetTeamRef(TEditInspector& I, const std::string& Key, QLineEdit* Edit) {
    const auto* D = static_cast<const TCommonDefinition*>(FFieldDefinitions[Edit]);
    const std::optional<std::string> Text = ReadFieldText(I, Key, Edit->text());
    if (!Text)
        return TTeam::Null();
    return static_cast<TTeam*>(
        FindItemField(I, Key, D->Placeholder, D->Options, *Text, Tournament().Teams()));
}

TReferee* TfrmEditMatch::GetReferee(TEditInspector& I, const std::string& Key, QComboBox* Combo) {
    const auto* D = static_cast<const TCommonDefinition*>(FFieldDefinitions[Combo]);
    const std::optional<std::string> Text = ReadFieldText(I, Key, Combo->currentText());
    if (!Text)
        return TReferee::Null();
    return static_cast<TReferee*>(
        FindItemField(I, Key, D->Placeholder, D->Options, *Text, Tournament().Referees()));
}

TLocation* TfrmEditMatch::GetLocation(TEditInspector& I, const std::string& Key, QComboBox* Combo,
                                      TItemList& List) {
    const auto* D = static_cast<const TCommonDefinition*>(FFieldDefinitions[Combo]);
    const std::optional<std::string> Text = ReadFieldText(I, Key, Combo->currentText());
    if (!Text)
        return static_cast<TLocation*>(List.NullItem());
    return static_cast<TLocation*>(FindItemField(I, Key, D->Placeholder, D->Options, *Text, List));
}

TPlayer* TfrmEditMatch::FindPlayer(TInspector& Inspector, const std::string& CaptionKey,
                                   const TDefinition& Definition, const std::string& Name) {
    auto* I = dynamic_cast<TEditInspector*>(&Inspector);
    if (!I)
        throw EKVTInternalError();
    const auto* D = dynamic_cast<const TCommonDefinition*>(&Definition);
    return static_cast<TPlayer*>(FindItemField(*I, CaptionKey, Definition.Placeholder,
                                               D ? D->Options : 0, Name, Tournament().Players()));
}

void TfrmEditMatch::ResetCompiledMatch() {
    FCompiled = MakeKVT<TMatch>(&Tournament().Matches());
}

void TfrmEditMatch::FillMatch(TMatch& M, TEditInspector& I) {
    TTournament& T = Tournament();
    FNewItems.Empty();

    M.HostTeam = GetTeamRef(I, "capHostTeam", edHostName);
    M.GuestTeam = GetTeamRef(I, "capGuestTeam", edGuestName);

    auto Read = [&I](const char* Key, const QLineEdit* Edit) {
        return ReadFieldText(I, Key, Edit->text());
    };
    const std::optional<std::string> TimeText = Read("capTime", edTime);
    const TPackedTime Time =
        TimeText ? ParseTimeField(I, "capTime", FieldValueText(*TimeText, FTimeDefinition),
                                  FTimeDefinition->Options)
                 : UnknownTime;
    const TPackedDateTime DT = MakePackedDateTime(dtpDate->GetDate(), Time);
    M.Date = DT.Date;
    M.Time = DT.Time;

    M.Stage = GetStage();
    if (!M.Stage)
        throw EKVTInternalError();
    M.PlayingTime = SpinByte(edGameDuration);
    if (const auto Text = Read("capGameStructure", edGameStructure))
        M.OwnGameStructure = ParseGameStructureField(I, "capGameStructure", *Text);

    M.Score = MakeScore(SpinByte(edHostScore), SpinByte(edGuestScore));
    M.NeutralGround = chbNeutral->isChecked();
    M.State = FKeptState ? *FKeptState
                         : static_cast<std::uint8_t>(std::max(0, cbxMatchStatus->currentIndex()));
    if (M.State == msTechnical)
        GetTechnicalScore(M);

    if (const auto Text = Read("capAttendance", edAttendance))
        M.Attendance =
            ParseStatValue32Field(I, "capAttendance", FieldValueText(*Text, FCountDefinition), 0,
                                  FCountDefinition->Flags3);
    if (const auto Text = Read("capCapacity", edCapacity))
        M.Capacity =
            ParseStatValue32Field(I, "capCapacity", FieldValueText(*Text, FCountDefinition), 0,
                                  FCountDefinition->Flags1);

    M.MainReferee = GetReferee(I, "capMainReferee", cbxMainReferee);
    M.AssistantReferee1 = GetReferee(I, "capAssistantReferee1", cbxFirstReferee);
    M.AssistantReferee2 = GetReferee(I, "capAssistantReferee2", cbxSecondReferee);

    TLocation* Venue = GetLocation(I, "capStadium", cbxStadium, T.Stadiums());
    if (!Venue->IsValid())
        Venue = GetLocation(I, "capCity", cbxCity, T.Cities());
    M.Venue = Venue->IsValid() ? Venue : TLocation::Null();

    Grids->GetGoals(I, "capGoals", M.Goals);
    Grids->GetBookings(I, "capBookings", M.Bookings);
    RecordSecondYellowsAsRed(M.Bookings);
    Grids->GetMissedPenalties(I, "capMissedPenalties", M.MissedPenalties);

    M.Shootout = chbOnPenalties->isChecked();
    if (M.Shootout) {
        M.PenShootout.Score = MakeScore(SpinByte(edOnPenaltiesHost), SpinByte(edOnPenaltiesGuest));
        Grids->GetPenaltyShootout(I, "capPenaltyShootout", M.PenShootout.Kicks);
    } else {
        M.PenShootout = TPenShootout();
        Grids->ClearShootoutRowMap();
    }

    Grids->GetTeamStats(I, "capTeamStats", T.Options(), M.TeamStats);
    Grids->GetLineUp(sdHost, I, "capHostLineUp", M.Goals, T.Options(), M.HostLineUp);
    Grids->GetLineUp(sdGuest, I, "capGuestLineUp", M.Goals, T.Options(), M.GuestLineUp);
    // The comment keeps the CR LF line ends it is stored and loaded with.
    QString Comment = meText->toPlainText();
    Comment.replace('\n', QStringLiteral("\r\n"));
    M.Comment = ReadFieldText(I, "capComment", Comment).value_or(std::string());
    M.UpdateDerivedData();
}

TKVTOwner<TMatch> TfrmEditMatch::GetMatch(TEditInspector& Inspector) {
    // The compiled match may hold items of the temporary lists that this build empties.
    ResetCompiledMatch();
    TKVTOwner<TMatch> M = MakeKVT<TMatch>(&Tournament().Matches());
    FillMatch(*M, Inspector);
    return M;
}

void TfrmEditMatch::FillCompiledMatch() {
    if (!FTournament || !FNewItems.Active())
        return;
    // Each refill lists its own messages; the message page compiles afresh anyway.
    FCompileInspector.Clear();
    ResetCompiledMatch();
    FillMatch(*FCompiled, FCompileInspector);
    const TStage* Stage = FCompiled->GetStage();
    const TGameStructure* GS = Stage ? Stage->GetGameStructure() : nullptr;
    FGameStructureDefinition->Placeholder = GS ? GS->GetText() : std::string();
    ShowPlaceholder(edGameStructure, FGameStructureDefinition);
    Grids->RefreshAfterBuild();
}

bool TfrmEditMatch::CompileMatch() {
    FCompileInspector.Clear();
    ResetCompiledMatch();
    FillMatch(*FCompiled, FCompileInspector);
    if (FCompileInspector.GetErrorCount() == 0)
        FCompiled->Validate(FCompileInspector);
    meMessages->setPlainText(FCompileInspector.Text());
    Grids->RefreshAfterBuild();
    return FCompileInspector.GetErrorCount() == 0;
}

// ---- Storing ----------------------------------------------------------------------------------

void TfrmEditMatch::ShowMessagesPage() {
    const QSignalBlocker Block(pcMain);
    pcMain->setCurrentWidget(tsMessages);
}

void TfrmEditMatch::StoreMatch(bool Replace) {
    if (!CompileMatch()) {
        ShowErrorKey(Replace ? "capCannotReplaceBecauseOfErrors" : "capCannotAddBecauseOfErrors");
        ShowMessagesPage();
        return;
    }
    if (FCompileInspector.GetMessageCount() > 0 &&
        !WarningQuestionKey(Replace ? "capThereAreWarnings. capReplaceAnyway?"
                                    : "capThereAreWarnings. capAddAnyway?")) {
        ShowMessagesPage();
        return;
    }
    FSilentInspector.Clear();
    TKVTOwner<TMatch> New = GetMatch(FSilentInspector);
    TMatchList& Matches = Tournament().Matches();
    if (Replace) {
        TMatch* Old = FEditedMatch;
        const int Index = Matches.IndexOf(Old);
        if (!Old || Index < 0)
            throw EKVTInternalError();
        UiServices().MoveViews(Old, New.get());
        if (Matches.DeleteHooks.Detach)
            Matches.DeleteHooks.Detach(*Old);
        FEditedMatch = nullptr;
        Matches.DeleteAndFree(Index);
    }
    Matches.AddSorted(std::move(New));
    FClosing = true;
    done(Accepted);
    FClosing = false;
    Finalize();
    TTournament& T = Tournament();
    T.ReindexLists();
    T.Commit();
}

void TfrmEditMatch::btAddClick() {
    StoreMatch(false);
}

void TfrmEditMatch::btReplaceClick() {
    if (FNewMode || !FEditedMatch)
        return;
    StoreMatch(true);
}

void TfrmEditMatch::btClearAllClick() {
    ClearAll();
    SetModified(true);
    CompileMatch();
}

void TfrmEditMatch::Finalize() {
    FCompiled.reset();
    FNewItems.Free();
}

bool TfrmEditMatch::ConfirmCancel() {
    return ConfirmKey("capReallyCloseAndCancelChanges");
}

void TfrmEditMatch::reject() {
    if (!ConfirmCancel())
        return;
    Finalize();
    TKVTForm::reject();
}

void TfrmEditMatch::closeEvent(QCloseEvent* Event) {
    if (FClosing) {
        TKVTForm::closeEvent(Event);
        return;
    }
    Event->ignore();
    reject();
}

// ---- Loading ----------------------------------------------------------------------------------

void TfrmEditMatch::LoadMatch(const TMatch& M) {
    TTournament& T = Tournament();
    dtpDate->SetDate(M.Date);
    SetFieldText(edTime, TimeToTextOrUnknown(M.Time), FTimeDefinition);
    SetFieldText(edHostName, GetTeamName(M.HostTeam), nullptr);
    SetFieldText(edGuestName, GetTeamName(M.GuestTeam), nullptr);
    FillStrings(shHostPlayers, T.Players().ListTeamPlayers(M.HostTeam));
    FillStrings(shGuestPlayers, T.Players().ListTeamPlayers(M.GuestTeam));
    SetSpinValue(edHostScore, FirstGoals(M.Score));
    SetSpinValue(edGuestScore, SecondGoals(M.Score));
    FillStageCombo(M.GetStage());
    SetSpinValue(edGameDuration, M.PlayingTime);
    SetFieldText(edGameStructure, M.OwnGameStructure ? M.OwnGameStructure->GetText() : "",
                 nullptr);
    SetCheckedSilently(chbNeutral, M.NeutralGround);
    {
        const QSignalBlocker Block(cbxMatchStatus);
        cbxMatchStatus->setCurrentIndex(M.State < 4 ? M.State : msPlayed);
    }
    if (M.State >= 4)
        FKeptState = M.State;
    ShowTechnicalPanel(M.State == msTechnical);
    if (M.State == msTechnical)
        SetTechnicalScore(M);
    SetFieldText(edAttendance, FormatStatValue32(M.Attendance, 0), FCountDefinition);
    SetFieldText(edCapacity, FormatStatValue32(M.Capacity, 0), FCountDefinition);
    SetFieldText(cbxMainReferee, GetRefereeName(M.MainReferee), FFieldDefinitions[cbxMainReferee]);
    SetFieldText(cbxFirstReferee, GetRefereeName(M.AssistantReferee1),
                 FFieldDefinitions[cbxFirstReferee]);
    SetFieldText(cbxSecondReferee, GetRefereeName(M.AssistantReferee2),
                 FFieldDefinitions[cbxSecondReferee]);
    TLocation* Stadium = M.GetStadium();
    const bool IsStadium = Stadium && Stadium->IsValid();
    SetFieldText(cbxStadium, IsStadium ? Stadium->ShortName() : "?",
                 FFieldDefinitions[cbxStadium]);
    TLocation* City = M.GetCity();
    SetFieldText(cbxCity, City && City->IsValid() ? City->ShortName() : "?",
                 FFieldDefinitions[cbxCity]);
    cbxCity->setEnabled(!IsStadium);
    Grids->SetGoals(M.Goals);
    Grids->SetMissedPenalties(M.MissedPenalties);
    Grids->SetBookings(M.Bookings);
    Grids->SetTeamStats(M.TeamStats, T.Options());
    Grids->SetLineUp(sdHost, M.HostLineUp, T.Options());
    Grids->SetLineUp(sdGuest, M.GuestLineUp, T.Options());
    SetCheckedSilently(chbOnPenalties, M.Shootout);
    ShowShootout(M.Shootout);
    if (M.Shootout) {
        SetSpinValue(edOnPenaltiesHost, FirstGoals(M.PenShootout.Score));
        SetSpinValue(edOnPenaltiesGuest, SecondGoals(M.PenShootout.Score));
        Grids->SetPenaltyShootout(M.PenShootout.Kicks);
    }
    SetMemoTextSilently(meText, M.Comment);
    lbxAllTeams->setCurrentRow(-1);
    lbxAllTeams->scrollToTop();
}

void TfrmEditMatch::LoadFromLists(const TImportValues& Values, const TImportCounts& Counts) {
    auto Value = [&](const std::string& Key) {
        const auto It = Values.find(Key);
        return It == Values.end() ? std::string() : It->second;
    };
    auto Count = [&](const std::string& Key) {
        const auto It = Counts.find(Key);
        return It == Counts.end() ? -1 : It->second;
    };
    auto Number = [&](const std::string& Key, int Default) {
        return NonNegIntDef(Value(Key), Default);
    };

    const TPackedDate Shown = dtpDate->GetDate();
    const int Year = Number("Date.Year", IsUnknownDate(Shown) ? TodayPacked().Year : Shown.Year);
    const int Month = Number("Date.Month", 1);
    const int Day = Number("Date.Day", 1);
    TPackedDate Date{static_cast<std::uint16_t>(Shown.Year), 1, 1};
    if (IsUnknownDate(Shown))
        Date.Year = TodayPacked().Year;
    // An impossible date keeps the default.
    const TPackedDate Imported{static_cast<std::uint16_t>(Year), static_cast<std::uint8_t>(Month),
                               static_cast<std::uint8_t>(Day)};
    if (Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 &&
        Day <= DaysInMonth(Imported.Year, Imported.Month))
        Date = Imported;
    dtpDate->SetDate(Date);

    SetFieldText(edHostName, CutItemName(Value("HostTeam")).substr(0, MaxTeamNameLength), nullptr);
    SetFieldText(edGuestName, CutItemName(Value("GuestTeam")).substr(0, MaxTeamNameLength),
                 nullptr);
    SetSpinValue(edHostScore, ClampInt(Number("Result.Host", 0), 0, 99));
    SetSpinValue(edGuestScore, ClampInt(Number("Result.Guest", 0), 0, 99));
    SetSpinValue(edGameDuration, ClampInt(Number("Duration", 90), 0, 120));
    SetFieldText(edAttendance, Value("Attendance"), FCountDefinition);
    SetFieldText(edCapacity, Value("Capacity"), FCountDefinition);
    SetFieldText(cbxMainReferee, Value("Officials.MainReferee.Name"),
                 FFieldDefinitions[cbxMainReferee]);
    SetFieldText(cbxFirstReferee, Value("Officials.AssistantReferee1.Name"),
                 FFieldDefinitions[cbxFirstReferee]);
    SetFieldText(cbxSecondReferee, Value("Officials.AssistantReferee2.Name"),
                 FFieldDefinitions[cbxSecondReferee]);
    SetFieldText(cbxStadium, Value("Location.Stadium"), FFieldDefinitions[cbxStadium]);
    SetFieldText(cbxCity, Value("Location.City"), FFieldDefinitions[cbxCity]);

    const TSettings& S = Settings();
    auto ImportRows = [&](const std::string& CountKey, TKVTStringGrid* Grid, int FirstRow,
                          const std::vector<std::pair<std::string, int>>& Fields,
                          const std::function<void(int Row)>& Extra) {
        const int N = Count(CountKey);
        int Taken = 0;
        for (int I = 1; I <= N; ++I) {
            const int Row = FirstRow + I - 1;
            if (Row < 1 || Row >= Grid->RowCount())
                break;
            const std::string Prefix = CountKey + "[" + std::to_string(I) + "].";
            for (const auto& [Field, Col] : Fields) {
                const std::string Text = Value(Prefix + Field);
                if (Field != "Side") {
                    TGridFields::SetText(Grid, Col, Row, Text);
                    continue;
                }
                if (Text.empty())
                    continue;
                std::uint8_t Side = sdNone;
                try {
                    Side = S.ParseSide(Text);
                } catch (const EKVTError&) {
                    Side = sdNone;
                }
                Grid->SetCells(Col, Row, S.GetSideText(Side));
            }
            if (Extra)
                Extra(Row);
            ++Taken;
        }
        return Taken;
    };

    std::vector<std::pair<std::string, int>> GoalFields = {
        {"Side", 0}, {"Score.Host", 1}, {"Score.Guest", 2}, {"Minute", 3}, {"Scorer", 4}};
    for (int J = 1; J <= 3; ++J)
        GoalFields.emplace_back("Assistant[" + std::to_string(J) + "]", 4 + J);
    GoalFields.emplace_back("KindOfGoal", 8);
    ImportRows("Goals.Goal", Grids->sgGoalGrid, 1, GoalFields, nullptr);
    ImportRows("MissedPenalties.MissedPenalty", Grids->sgMPGrid, 1,
               {{"Side", 0}, {"Minute", 1}, {"Player", 2}, {"Gainer", 3}, {"WhyMissed", 4}},
               nullptr);
    const std::vector<std::pair<std::string, int>> BookingFields = {
        {"Side", 0}, {"Minute", 1}, {"Player", 2}, {"WhatFor", 3}};
    const int Yellow = std::max(0, Count("Bookings.YellowCard"));
    ImportRows("Bookings.YellowCard", Grids->sgBookings, 1, BookingFields,
               [&](int Row) { Grids->sgBookings->SetCells(4, Row, ""); });
    ImportRows("Bookings.RedCard", Grids->sgBookings, Yellow + 1, BookingFields, [&](int Row) {
        TGridFields::SetText(Grids->sgBookings, 4, Row, S.GetCardShortText(cdRedCard));
    });
    ImportRows("HostLineUp.Player", Grids->sgHostLineUp, 1, {{"Name", 0}, {"AppearedAs", 1}},
               nullptr);
    ImportRows("GuestLineUp.Player", Grids->sgGuestLineUp, 1, {{"Name", 0}, {"AppearedAs", 1}},
               nullptr);

    FillCompiledMatch();
    SetLocation(false);
    Grids->SortRows(Grids->sgGoalGrid);
    Grids->SortRows(Grids->sgBookings);
}

// ---- Entry points -------------------------------------------------------------------------

namespace {

TfrmEditMatch& EditorForm() {
    static TfrmEditMatch* Form = nullptr;
    if (!Form)
        Form = new TfrmEditMatch;
    return *Form;
}

} // namespace

bool EditMatchWithEditor(TKVTObject* Match) {
    auto* M = dynamic_cast<TMatch*>(Match);
    if (!M)
        return false;
    return EditorForm().ShowModal(false, M) == QDialog::Accepted;
}

bool NewMatchWithEditor(TTournament& Tournament, TStage* Stage, TTeam* Host, TTeam* Guest) {
    TfrmEditMatch& Form = EditorForm();
    Form.SetTournament(&Tournament);
    return Form.ShowModal2(Stage, Host, Guest) == QDialog::Accepted;
}
