/*
 * Builds the views that list one person's matches. The shared base holds the person chooser and
 * the list of match rows, and drops those rows when an object leaves or is replaced; the player
 * view and the referee view each lay out their own columns and fill the rows. Calculate reads the
 * chooser's entry and has the row processors put the person's matches into FRows.
 * CreateReportObjects gives each grid column a Main descriptor for match rows and Second or Third
 * descriptors for the summary rows. UpdateContent writes one grid row per match from row 1 on,
 * then the summary rows, reading every column through ColumnAt, so CreateReportObjects must have
 * run first.
 */
#include "ui/views/PersonByMatchFrames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "model/Conversions.h"
#include "model/Errors.h"
#include "model/Locations.h"
#include "model/Maintenance.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/TextFile.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "stats/RowProcessors.h"
#include "ui/forms/ItemCombos.h"
#include "ui/frames/FrameHost.h"
#include "ui/grid/StatGrid.h"
#include "ui/views/TableDumps.h"
#include "ui/views/TeamViews.h"

namespace {

// A column of the player's matches: its statistic with the sub-kind and flags of the match
// rows and of the total row, and the sub-kind of the average row, which shows no flags.
struct TPlayerColumn {
    // CreateReportObjects reads these fields: Stat with RowKind and RowFlags makes the Main
    // descriptor for match rows, Stat with TotalKind and TotalFlags the Second for the total row,
    // and Stat with AverageKind and flags 0 the Third for the average row.
    std::uint8_t Stat;
    std::uint8_t RowKind;
    std::uint8_t RowFlags;
    std::uint8_t TotalKind;
    std::uint8_t TotalFlags;
    std::uint8_t AverageKind;
};

// The order fixes the grid columns. The first two entries are the date and match columns that
// SetMatchCells fills and that stay fixed. UpdateContent takes match values from column 2 on, the
// total row from column 2 (games) on, and the average row only from column 3 on.
constexpr TPlayerColumn PlayerColumns[] = {
    {siDate, 0, 0, 0, 0, 0},     {siName, 3, 0, 0, 0, 0},      {siGames, 5, 0, 5, 4, 0},
    {siMinutes, 0, 0, 0, 4, 0},  {siGoals, 1, 1, 1, 4, 0},     {siAssists, 0, 1, 0, 4, 0},
    {siBookings, 0, 0, 0, 0, 0}, {siPlusMinus, 3, 0, 3, 4, 3}, {siOther, 0, 0, 0, 0, 0},
};
// The user statistic columns are appended after this count, so the first of them is at index 9.
constexpr int PlayerColumnCount = static_cast<int>(std::size(PlayerColumns));

// The referee's figures in a match; the average row takes the statistic's plain form.
constexpr std::uint8_t RefereeStats[] = {siGoals, siPenalties, siYellowCards, siRedCards};
// Date, match and role come first, so the statistics sit at columns 3 to 6.
constexpr int RefereeFixedColumns = 3;

// The entry of the combo box that holds Old holds New from now on.
void ReplaceComboObject(QComboBox* Combo, const TKVTObject* Old, TKVTObject* New) {
    // The entries are compared by the raw pointer held as item data. Every entry that matches is
    // changed, not only the first.
    for (int I = 0; I < Combo->count(); ++I)
        if (Combo->itemData(I).value<void*>() == Old)
            Combo->setItemData(I, QVariant::fromValue<void*>(New));
}

} // namespace

// ---- TPersonByMatchFrame ---------------------------------------------------------------------

TPersonByMatchFrame::TPersonByMatchFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TGridFrame(Owner, std::move(Host)), FRows(std::make_unique<TKVTList>(TListOwnership::Owns)) {
    SetGrid(std::make_unique<TStatGrid>(&Grid()));
}

TPersonByMatchFrame::~TPersonByMatchFrame() = default;

// Creates cbxPerson as well as the label, so each view's constructor calls this before it adds
// cbxPerson to its layout. Activating an entry only marks the mask changed; the person itself is
// read later by Calculate through TakeChosenPerson.
QLabel* TPersonByMatchFrame::NewPersonChooser(const char* LabelKey, const char* ObjectName) {
    auto* Label = new QLabel(LabelKey, pnMain());
    cbxPerson = new QComboBox(pnMain());
    cbxPerson->setObjectName(ObjectName);
    cbxPerson->setMaxVisibleItems(32);
    cbxPerson->setMinimumContentsLength(20);
    Label->setBuddy(cbxPerson);
    connect(cbxPerson, &QComboBox::activated, this, [this] { MaskChanged(); });
    return Label;
}

void TPersonByMatchFrame::UpdateComponents() {
    TGridFrame::UpdateComponents();
    // The chooser is refilled from the current person list with FPerson passed as the selection,
    // so it keeps showing the person the rows belong to.
    FillItemCombo(cbxPerson, PersonList().FillSelect(FPerson));
}

void TPersonByMatchFrame::ChoosePerson(const std::string& Name) {
    auto* Person = dynamic_cast<TStatItem*>(PersonList().FindByName(Name));
    // A name that is not found, or that names an invalid item, leaves FPerson null. The loop below
    // then does not run and the chooser is left as it was.
    FPerson = Person && Person->IsValid() ? Person : nullptr;
    // A window already shown has its chooser filled.
    for (int I = 0; FPerson && I < cbxPerson->count(); ++I)
        if (cbxPerson->itemData(I).value<void*>() == FPerson)
            SetComboIndexSilently(cbxPerson, I);
}

void TPersonByMatchFrame::TakeChosenPerson() {
    // Uses the same rule as ChoosePerson: an entry that is not a valid TStatItem gives null, and
    // the views then show nothing.
    auto* Person = dynamic_cast<TStatItem*>(SelectedComboObject(cbxPerson));
    FPerson = Person && Person->IsValid() ? Person : nullptr;
}

void TPersonByMatchFrame::SetMatchCells(int Row, const TOneMatch& OneMatch, bool WithVenue) {
    TKVTStringGrid& G = Grid();
    // A row without a match gets an empty date. Column 0 carries no object; column 1 carries the
    // match, so that cell is the one tied to the match. The const_cast is there because the grid
    // stores non-const objects.
    SetStatStr(G, 0, OneMatch.Match ? DateToTextOrUnknown(OneMatch.Match->Date) : std::string(),
               Row);
    G.SetObjects(0, Row, nullptr);
    SetStatStr(G, 1, OneMatch.GetMatchText(WithVenue), Row);
    G.SetObjects(1, Row, const_cast<TMatch*>(OneMatch.Match));
}

const TGridColumn& TPersonByMatchFrame::ColumnAt(int Col) const {
    const TGridColumn* Column = Grid().GetColObject<TGridColumn>(Col);
    // A column with no descriptor, or with no Main descriptor, throws an internal error. Reading a
    // column before CreateReportObjects therefore fails at once instead of dereferencing null.
    if (!Column || !Column->Main)
        throw EKVTInternalError();
    return *Column;
}

std::string TPersonByMatchFrame::ReportHeader(const std::string&) const {
    // The separator is not used. Example: with a person chosen the header is the title, " - ",
    // then the display name.
    if (!FPerson)
        return Title();
    return Title() + " - " + FPerson->GetDisplayName();
}

void TPersonByMatchFrame::SaveDumpToStream(TTextFileStream& Stream) {
    // Inside the callback, each chooser entry is selected in turn and a table dump is appended for
    // it, so the stream gets one table per person. The chooser ends on its last entry.
    ForEachDumpFilter(*this, [&] {
        for (int P = 0; P < cbxPerson->count(); ++P) {
            SetComboIndexSilently(cbxPerson, P);
            AppendTableDump(*this, Stream);
        }
    });
}

void TPersonByMatchFrame::DropRows() {
    // The row list is emptied first. When a stat grid exists, its rows are cleared and its update
    // is ended with false; nothing is rebuilt until the next update.
    FRows->Clear();
    if (StatGrid()) {
        StatGrid()->ClearRows();
        StatGrid()->EndUpdate(false);
    }
}

void TPersonByMatchFrame::ForgetPerson(const TKVTObject* Item) {
    // The chooser must not offer a person who has gone.
    RemoveComboObject(cbxPerson, Item);
    if (Item == FPerson)
        TakeChosenPerson();
}

// Any removal drops the rows, not only the removal of the person, because a row may hold a match
// that has gone.
void TPersonByMatchFrame::ItemRemoved(TKVTObject* Item) {
    TGridFrame::ItemRemoved(Item);
    ForgetPerson(Item);
    DropRows();
}

// A replacement that is still a person in this view's list takes the old entry's place in the
// chooser, and becomes the person shown if the old one was. Anything else, such as a non-person or
// a person of the other list, is forgotten as if removed. The rows go in both cases.
void TPersonByMatchFrame::ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) {
    TGridFrame::ItemReplaced(OldItem, NewItem);
    auto* Person = dynamic_cast<TStatItem*>(NewItem);
    if (Person && PersonList().IndexOfItem(Person) >= 0) {
        ReplaceComboObject(cbxPerson, OldItem, Person);
        if (OldItem == FPerson)
            FPerson = Person;
    } else {
        ForgetPerson(OldItem);
    }
    DropRows();
}

// ---- TPByMFrame ------------------------------------------------------------------------------

TPByMFrame::TPByMFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TPersonByMatchFrame(Owner, std::move(Host)) {
    SetTitle("capPlayerByMatches");
    Grid().SetFixedCols(2);
    auto* Layout = new QHBoxLayout(pnMain());
    Layout->setContentsMargins(4, 4, 4, 4);
    Layout->addWidget(NewPersonChooser("capPlayer:", "cbxPlayer"));
    Layout->addWidget(cbxPerson);
    Layout->addStretch(1);
}

// Being static, this can be asked before any frame exists. It needs the base condition, an open
// tournament and at least one player.
bool TPByMFrame::Available() {
    const TTournament* T = FrameTournament();
    return TObjectFrame::Available() && T && T->Players().Count() > 0;
}

const TItemList& TPByMFrame::PersonList() const {
    return RequireFrameTournament().Players();
}

TPlayer* TPByMFrame::Player() const {
    return static_cast<TPlayer*>(FPerson);
}

void TPByMFrame::SetPlayer(const std::string& Name) {
    ChoosePerson(Name);
}

void TPByMFrame::SetSelector(const TMatchFilter& Record) {
    CopySelectorPart(Record.Selection, Filter().Selection);
}

void TPByMFrame::Calculate() {
    // The rows are cleared before the lookup, so when no player is chosen the rows end up empty
    // rather than still holding the last player's matches.
    TakeChosenPerson();
    FRows->Clear();
    if (TPlayer* P = Player())
        ComputePlayerMatches(ProcessorSourceOf(RequireFrameTournament()), *P, Filter(), *FRows);
}

void TPByMFrame::CreateReportObjects() {
    const TTourOptions& Options = RequireFrameTournament().Options();
    std::vector<std::uint8_t> UserColumns;
    if (const TPlayer* P = Player()) {
        // The user columns depend on the chosen player: an entry of the player statistics is added
        // only where HasInMatchStat holds for this player under the tracked mask, so the columns
        // can change with the person. Without a player only the fixed columns are made.
        const std::uint16_t Tracked = TrackedPlayerStatsMask(
            HeldMatchMaintenance(RequireFrameTournament().ItemContext().TrackingHolder()));
        for (int Entry = 0; Entry < Options.PlayerStats().Count(); ++Entry)
            if (P->HasInMatchStat(Entry, Tracked))
                UserColumns.push_back(static_cast<std::uint8_t>(Entry));
    }
    TKVTStringGrid& G = Grid();
    // Example: two user statistics give 9 + 2 = 11 columns.
    G.SetColCount(PlayerColumnCount + static_cast<int>(UserColumns.size()));
    for (int C = 0; C < PlayerColumnCount; ++C) {
        const TPlayerColumn& P = PlayerColumns[C];
        TGridColumn* Column =
            CreateColumn(G, C, *Options.NewTotalStatInfo(P.Stat, P.RowKind, P.RowFlags));
        Column->Second = Options.CreateStatInfoTotal(P.Stat, P.TotalKind, P.TotalFlags);
        Column->Third = Options.CreateStatInfoMatchAverage(P.Stat, P.AverageKind, 0);
    }
    for (std::size_t I = 0; I < UserColumns.size(); ++I) {
        const int C = PlayerColumnCount + static_cast<int>(I);
        TGridColumn* Column =
            CreateColumn(G, C, *Options.NewTotalStatInfo(siPlayerUser, UserColumns[I], 2));
        Column->Second = Options.CreateStatInfoTotal(siPlayerUser, UserColumns[I], 2);
        Column->Third = Options.CreateStatInfoMatchAverage(siPlayerUser, UserColumns[I], 2);
    }
}

bool TPByMFrame::IsNotEmpty() {
    return Player() != nullptr;
}

void TPByMFrame::UpdateContent() {
    // Assumes a player is chosen, which IsNotEmpty checks. The rows are the header, one row per
    // match, the total, and an average only when the player's own games count is non-zero.
    // Example: 5 matches with games played give 8 rows and 2 summary rows; with zero games they
    // give 7 rows and 1 summary row.
    TPlayer& P = *Player();
    TKVTStringGrid& G = Grid();
    const int Count = FRows->Count();
    const bool WithAverage = P.GetTimePlayed().GetGames().GetValue() != 0;
    G.SetRowCount(Count + (WithAverage ? 3 : 2));
    StatGrid()->SummaryRows = WithAverage ? 2 : 1;
    // The venue tells something only when the filter takes more than one kind of it.
    const bool WithVenue = CountInSet3(Filter().Selection.VenueSides) > 1;
    for (int I = 0; I < Count; ++I) {
        const auto& Row = static_cast<const TOneMatch&>(*FRows->Items(I));
        SetMatchCells(I + 1, Row, WithVenue);
        // Columns from 2 on take their match values through the Main descriptor and carry no
        // object, so only column 1 links to a match.
        for (int C = 2; C < G.ColCount(); ++C) {
            SetStatStr(G, C, Row.GetStatValue(*ColumnAt(C).Main), I + 1);
            G.SetObjects(C, I + 1, nullptr);
        }
    }
    // Columns before FirstValue are left empty, and the others take the player's value through the
    // descriptor that Descriptor picks from the column. Column 1 is then overwritten with Key
    // counted by Count.
    auto SummaryRow = [&](int Row, const std::string& Key, int FirstValue, auto Descriptor) {
        for (int C = 0; C < G.ColCount(); ++C) {
            G.SetObjects(C, Row, nullptr);
            SetStatStr(G, C, C >= FirstValue ? P.GetStatValue(*Descriptor(ColumnAt(C))) : "", Row);
        }
        SetStatStr(G, 1, TranslateLText(MakeLTextNumber(Key, Count)), Row);
    };
    SummaryRow(Count + 1, "capTotal", 2, [](const TGridColumn& C) { return C.Second.get(); });
    if (WithAverage)
        SummaryRow(Count + 2, "capAverage", 3, [](const TGridColumn& C) { return C.Third.get(); });
}

// ---- TRbyMFrame ------------------------------------------------------------------------------

TRbyMFrame::TRbyMFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TPersonByMatchFrame(Owner, std::move(Host)) {
    SetTitle("capRefereeByMatches");
    // Keeps the date, match and role columns fixed.
    Grid().SetFixedCols(RefereeFixedColumns);
    // A referee has no home matches: the selector's choice is the side he saw.
    FAllMatchesCaption = TranslateKey("capAllTeams", tfShowKeyIfEmpty);
    FHomeMatchesCaption = TranslateKey("capHostTeam", tfShowKeyIfEmpty);
    FAwayMatchesCaption = TranslateKey("capGuestTeam", tfShowKeyIfEmpty);

    auto* Layout = new QHBoxLayout(pnMain());
    Layout->setContentsMargins(4, 4, 4, 4);
    Layout->addWidget(NewPersonChooser("capReferee:", "cbxReferee"));
    Layout->addWidget(cbxPerson);
    chbMainOnly = new QCheckBox("capOnlyAsMainReferee", pnMain());
    chbMainOnly->setObjectName("chbMainOnly");
    Layout->addWidget(chbMainOnly);
    Layout->addStretch(1);
    // Ticking the box marks the mask changed, as the chooser does; Calculate reads the box when it
    // runs.
    connect(chbMainOnly, &QCheckBox::clicked, this, [this] { MaskChanged(); });
}

bool TRbyMFrame::Available() {
    const TTournament* T = FrameTournament();
    return TObjectFrame::Available() && T && T->Referees().Count() > 0;
}

const TItemList& TRbyMFrame::PersonList() const {
    return RequireFrameTournament().Referees();
}

TReferee* TRbyMFrame::Referee() const {
    return static_cast<TReferee*>(FPerson);
}

void TRbyMFrame::OpenReferee(const std::string& Name) {
    ChoosePerson(Name);
}

void TRbyMFrame::Calculate() {
    TakeChosenPerson();
    FRows->Clear();
    if (TReferee* R = Referee())
        ComputeRefereeMatches(ProcessorSourceOf(RequireFrameTournament()), *R,
                              chbMainOnly->isChecked(), Filter(), *FRows);
}

void TRbyMFrame::CreateReportObjects() {
    const TTourOptions& Options = RequireFrameTournament().Options();
    TKVTStringGrid& G = Grid();
    // Three fixed columns come first: the date, the match caption, and a second siName column that
    // UpdateContent fills with the role text. Each statistic column takes its Main descriptor for
    // match rows and its Second for the average row, and has no Third.
    G.SetColCount(RefereeFixedColumns + static_cast<int>(std::size(RefereeStats)));
    CreateColumn(G, 0, *Options.NewTotalStatInfo(siDate, 0, 0));
    CreateColumn(G, 1, *Options.NewTotalStatInfo(siName, 3, 0));
    CreateColumn(G, 2, *Options.NewTotalStatInfo(siName, 6, 0));
    for (std::size_t I = 0; I < std::size(RefereeStats); ++I) {
        const int C = RefereeFixedColumns + static_cast<int>(I);
        TGridColumn* Column = CreateColumn(G, C, *Options.NewTotalStatInfo(RefereeStats[I], 0, 1));
        Column->Second = Options.CreateStatInfoMatchAverage(RefereeStats[I], 0, 0);
    }
}

bool TRbyMFrame::IsNotEmpty() {
    // This checks the rows, not the person: a chosen referee with no matches leaves the view
    // empty.
    return FRows->Count() > 0;
}

void TRbyMFrame::UpdateContent() {
    // The rows are the header, one row per match and a single average row. Example: 4 matches give
    // 6 rows. A role of 0 reads as main referee and any other role as assistant.
    TReferee& R = *Referee();
    TKVTStringGrid& G = Grid();
    const int Count = FRows->Count();
    G.SetRowCount(Count + 2);
    StatGrid()->SummaryRows = 1;
    for (int I = 0; I < Count; ++I) {
        const auto& Row = static_cast<const TOneMatch&>(*FRows->Items(I));
        SetMatchCells(I + 1, Row, false);
        SetStatStr(G, 2,
                   TranslateKey(Row.Role == 0 ? "capAsMainReferee" : "capAsAssistantReferee"),
                   I + 1);
        G.SetObjects(2, I + 1, nullptr);
        for (int C = RefereeFixedColumns; C < G.ColCount(); ++C) {
            SetStatStr(G, C, Row.GetStatValue(*ColumnAt(C).Main), I + 1);
            G.SetObjects(C, I + 1, nullptr);
        }
    }
    const int Average = Count + 1;
    // In the average row the statistic columns take the referee's value through Second, and the
    // first three columns are blank until column 1 gets the label counted by Count.
    for (int C = 0; C < G.ColCount(); ++C) {
        G.SetObjects(C, Average, nullptr);
        SetStatStr(G, C, C >= RefereeFixedColumns ? R.GetStatValue(*ColumnAt(C).Second) : "",
                   Average);
    }
    SetStatStr(G, 1, TranslateLText(MakeLTextNumber("cntAverageOfXGames", Count)), Average);
}

std::string TRbyMFrame::ReportDetails(const std::string& Separator) const {
    std::string Details;
    // The main-only note comes before the base details, and only when the box is checked.
    if (chbMainOnly->isChecked())
        Details += Separator + TranslateKey("capOnlyAsMainReferee");
    return Details + TPersonByMatchFrame::ReportDetails(Separator);
}
