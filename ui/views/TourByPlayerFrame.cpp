/*
 * Builds the tournament-by-players table: the players ranked by the statistic picked in the
 * chooser, optionally limited to a team, a position and a minimum number of matches. Every control
 * recomputes through MaskChanged. SetUpFilter copies the controls into the filter, and Calculate
 * turns the choice into FStatInfo and fills the player list. CreateReportObjects then lays out six
 * columns (place, player, last team, the chosen statistic, games and minutes), so it must follow
 * Calculate. The dump writes one table for each filter and each chooser choice.
 */
#include "ui/views/TourByPlayerFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "model/Errors.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/TextFile.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "model/UserStats.h"
#include "stats/TableProcessors.h"
#include "ui/base/QtText.h"
#include "ui/forms/ItemCombos.h"
#include "ui/forms/UpDown.h"
#include "ui/frames/FrameHost.h"
#include "ui/views/StatChooser.h"
#include "ui/views/TableDumps.h"

namespace {

constexpr const char* MatchLimitKey = "cntNoLessThanXMatchesPlayed";

// A user statistic or formula that is no longer in its list cannot be computed: its column
// falls back to the chooser's default statistic.
bool StatStillListed(const TStatInfo& Info, const TTourOptions& Options) {
    // A user statistic's Kind indexes the options' player statistics, and a formula's Kind indexes
    // MyStats, which must exist. With three user statistics, a Kind of 3 is no longer listed.
    if (Info.Stat == siPlayerUser)
        return Info.Kind < Options.PlayerStats().Count();
    if (Info.Stat == siPlayerFormula)
        return Options.MyStats && Info.Kind < Options.MyStats->Count();
    return true;
}

} // namespace

// ---- TTourByPGrid ----------------------------------------------------------------------------

void TTourByPGrid::FormatColumn(int Col) {
    // Column 3, the chosen statistic, autosizes wider than the games and minutes columns. Place,
    // player and team keep the base formatting.
    if (Col == 3) {
        AutoSizeColumn(3, 16, 40);
        return;
    }
    if (Col < 3) {
        TStatGrid::FormatColumn(Col);
        return;
    }
    AutoSizeColumn(Col, 8, 40);
}

// ---- TTourByPFrame ---------------------------------------------------------------------------

TTourByPFrame::TTourByPFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TTeamChooserFrame(Owner, std::move(Host)),
      FPlayerList(std::make_unique<TPlayerList>(FrameTournament(), TListOwnership::Shares)) {
    SetTitle("capTournamentByPlayers");
    Grid().SetColCount(6);
    // Place, player and team are fixed columns.
    Grid().SetFixedCols(3);

    auto* Layout = new QGridLayout(pnMain());
    Layout->setContentsMargins(4, 4, 4, 4);
    Chooser = new TStatChooser(pnMain(), 25, 24, dm90minAverage);
    QLabel* lbTeam = NewTeamChooser();
    lbPosition = new QLabel("capPlayerPosition:", pnMain());
    cbxPosition = new QComboBox(pnMain());
    cbxPosition->setObjectName("cbxPosition");
    cbxPosition->setMaxVisibleItems(20);
    lbPosition->setBuddy(cbxPosition);
    // Sized to its items, the position combo box pushed the match-limit label past the right
    // edge of a window of the default width; its list still opens as wide as the items.
    cbxPosition->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbxPosition->setMinimumContentsLength(7);
    lbMatchLimit = new QLabel(pnMain());
    lbMatchLimit->setObjectName("lbMatchLimit");
    udMatchLimit = new TUpDown(pnMain(), 0, 100);
    udMatchLimit->setObjectName("udMatchLimit");

    // The chooser spans row 0. The other controls share row 1, and the stretch of column 7 takes
    // the spare width.
    Layout->addWidget(Chooser, 0, 0, 1, 7);
    Layout->addWidget(lbTeam, 1, 0);
    Layout->addWidget(cbxTeam, 1, 1);
    Layout->addWidget(lbPosition, 1, 2);
    Layout->addWidget(cbxPosition, 1, 3);
    Layout->addWidget(lbMatchLimit, 1, 4, 1, 2);
    Layout->addWidget(udMatchLimit, 1, 6);
    Layout->setColumnStretch(7, 1);

    connect(Chooser, &TStatChooser::Changed, this, [this] { MaskChanged(); });
    connect(udMatchLimit, &TUpDown::Changed, this, [this] { MaskChanged(); });
    connect(cbxPosition, &QComboBox::activated, this, [this] { MaskChanged(); });
}

TTourByPFrame::~TTourByPFrame() = default;

bool TTourByPFrame::IsNotEmpty() {
    // With no players, AppendTableDump writes no report.
    return FPlayerList->Count() > 0;
}

std::unique_ptr<TStatInfo> TTourByPFrame::GetStatInfo() const {
    const TTourOptions& Options = RequireFrameTournament().Options();
    const TStatInfo* Chosen = Chooser->Selected();
    // The chosen statistic is copied, and then the chooser's current mode and decimals are applied
    // to the copy.
    if (Chosen && StatStillListed(*Chosen, Options)) {
        auto Info = std::make_unique<TStatInfo>(*Chosen);
        Info->Mode = static_cast<std::uint8_t>(Chooser->Mode());
        Info->Decimals = static_cast<std::uint8_t>(Chooser->Decimals());
        return Info;
    }
    TStatChoices Choices;
    Options.PlayerStats().FillComboBox(Choices);
    // Otherwise the default of the options' player statistics is used; a default index outside the
    // items is an internal error.
    if (Choices.DefaultIndex < 0 || Choices.DefaultIndex >= static_cast<int>(Choices.Items.size()))
        throw EKVTInternalError();
    return std::move(Choices.Items[static_cast<std::size_t>(Choices.DefaultIndex)].Info);
}

void TTourByPFrame::BeforeUpdate() {
    TTeamChooserFrame::BeforeUpdate();
    // The label is rebuilt before each update, so it shows the limit currently in the up-down.
    lbMatchLimit->setText(ToQString(TranslateLText(
        MakeLTextNumber(MatchLimitKey, udMatchLimit->Position()), tfShowKeyIfEmpty)));
}

void TTourByPFrame::SetUpFilter() {
    TTeamChooserFrame::SetUpFilter();
    Filter().Selection.Team = SelectedComboTeam(cbxTeam);
    Filter().Position = SelectedComboItem(cbxPosition);
    // The limit runs from 0 to 100. ReportDetails mentions it only when it is above 0.
    Filter().MinimumGames = udMatchLimit->Position();
}

void TTourByPFrame::Calculate() {
    TTournament& T = RequireFrameTournament();
    // FStatInfo is replaced on every Calculate, and CreateReportObjects builds column 3 from it.
    FStatInfo = GetStatInfo();
    ComputePlayerStatList(ProcessorSourceOf(T), *FStatInfo, Filter(), *FPlayerList);
}

void TTourByPFrame::CreateReportObjects() {
    if (!StatGrid())
        SetGrid(std::make_unique<TTourByPGrid>(&Grid()));
    const TTourOptions& Options = RequireFrameTournament().Options();
    Grid().SetColCount(6);
    CreateColumn(Grid(), 0, *Options.CreateStatInfo(siNo, 0, 0));
    CreateColumn(Grid(), 1, *Options.CreateStatInfo(siName, 1, 1));
    CreateColumn(Grid(), 2, *Options.CreateStatInfo(siName, 2, 1));
    CreateColumn(Grid(), 3, *FStatInfo);
    CreateColumn(Grid(), 4, *Options.CreateStatInfo(siGames, 0, 0));
    CreateColumn(Grid(), 5, *Options.CreateStatInfo(siMinutes, 0, 0));
}

void TTourByPFrame::UpdateContent() {
    TKVTStringGrid& G = Grid();
    const int Count = FPlayerList->Count();
    G.SetRowCount(Count + 1);
    for (int I = 0; I < Count; ++I) {
        TPlayer* P = FPlayerList->Player(I);
        const int Row = I + 1;
        // The place comes from the row number, so it follows the order of the list: row 1 gets the
        // place text of 1.
        SetStatStr(G, 0, TSettings::GetPlaceText(Row), Row);
        SetItemCell(G, 1, P, Row);
        SetItemCell(G, 2, P->GetLastTeam(), Row);
        SetStatCell(G, 3, P, Row);
        // A player without a selected statistic gets empty games and minutes cells.
        const TTimedStatAgg* Selected = P->SelectedStat();
        SetStatStr(G, 4, Selected ? Selected->GetGamesText() : std::string(), Row);
        SetStatStr(G, 5, Selected ? Selected->GetMinutesText() : std::string(), Row);
    }
}

void TTourByPFrame::UpdateComponents() {
    TTeamChooserFrame::UpdateComponents();
    TTournament& T = RequireFrameTournament();
    TStatChoices Choices;
    T.Options().PlayerStats().FillComboBox(Choices);
    Chooser->Fill(Choices);
    // Unlike the team-by-players view, the team chooser here leads with an all item.
    FillItemCombo(cbxTeam, T.Teams().FillLeadSelect(GlobalAllItem(), Filter().Selection.Team));
    FillItemCombo(cbxPosition,
                  PlayerPositions().FillLeadSelect(GlobalAllItem(), Filter().Position));
}

std::string TTourByPFrame::ReportHeader(const std::string&) const {
    return Title() + " - " + Chooser->ChoiceCaption(" - ");
}

std::string TTourByPFrame::ReportDetails(const std::string& Separator) const {
    std::string Details;
    const TMatchFilter& F = Filter();
    if (F.MinimumGames > 0)
        Details += Separator + TranslateLText(MakeLTextNumber(MatchLimitKey, F.MinimumGames));
    // A team is named only when it is a valid team.
    if (IsValidTeam(F.Selection.Team))
        Details += Separator + F.Selection.Team->GetDisplayName();
    if (F.Position && F.Position->IsValid())
        Details +=
            Separator + TranslateKey("capPlayerPosition:") + " " + F.Position->GetDisplayName();
    return Details + TTeamChooserFrame::ReportDetails(Separator);
}

TLText TTourByPFrame::TableStatus() const {
    return MakeLTextNumber("cntPlayers", FPlayerList->Count());
}

void TTourByPFrame::SaveDumpToStream(TTextFileStream& Stream) {
    // With two stages the filter walk runs 3 × 3 = 9 times, and with 10 chooser choices that makes
    // up to 90 tables; tables without players are skipped.
    ForEachDumpFilter(*this,
                      [&] { Chooser->ForEachChoice([&] { AppendTableDump(*this, Stream); }); });
}
