/*
 * Builds the three folder-search views (player search, team search and the players summary) on the
 * search-result frame, and registers the openers that show them. Each constructor adds its
 * criteria below the folder row of the panel grid and gives its button to SetSearchButton. When a
 * run starts, NewSearch turns the criteria as they stand into an engine search. Once the base
 * frame has taken the finished search into FResult, UpdateContent fills the grid from its rows
 * and, for the two searches by file, a trailing total row. Column tables feed CreateColumns, using
 * the open tournament's options or defaults, and the summary sorts by the header column last
 * pushed.
 */
#include "ui/views/SearchViews.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <utility>

#include "model/Persons.h"
#include "model/Settings.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/forms/DatePicker.h"
#include "ui/forms/DialogButtons.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FrameMenus.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/grid/StringGrid.h"

namespace {

// One column of a search table: the statistic of its rows and the kind of its total row. The
// total row shows a zero as its rows do: blank where they blank it, so a column that is empty in
// every row is empty in the total too.
struct TSearchColumn {
    // The statistic both descriptors of the column are made for.
    std::uint8_t Stat;
    // The kind of the rows' descriptor.
    std::uint8_t Kind;
    // The flags of the rows' descriptor; the total descriptor keeps only the sfBlankZero bit of
    // them.
    std::uint8_t Flags;
    // The kind of the total descriptor; read only when CreateColumns is asked for totals.
    std::uint8_t TotalKind;
};

// Thirteen columns: a name column first, second and last. The player UpdateContent writes the
// tournament, the sort name and, in the last one, the teams text; the columns between are
// statistics. Built with totals, so each column also gets a second descriptor.
constexpr TSearchColumn PlayerColumns[] = {
    {siName, 4, 0, 0},        {siName, 1, 0, 0},
    {siGames, 0, 0, 0},       {siMinutes, 0, 0, 0},
    {siGoals, 1, 1, 1},       {siAssists, 0, 1, 0},
    {siPoints, 0, 1, 0},      {siBookings, 0, 0, 0},
    {siPlusMinus, 0, 0, 0},   {siSuccessfulMatches, 0, 1, 0},
    {siCleanSheets, 0, 1, 0}, {siOther, 0, 0, 0},
    {siName, 12, 0, 0},
};

// Built without totals, so SetTotalRow reads each column's Main descriptor.
constexpr TSearchColumn TeamColumns[] = {
    {siName, 4, 0, 0},
    {siName, 2, 0, 0},
    {siGames, 0, 0, 0},
    {siWins, 0, 0, 0},
    {siDraws, 0, 0, 0},
    {siLosses, 0, 0, 0},
    {siGoalDifference, 7, 0, 7},
    {siPoints, 0, 0, 0},
    {siYellowCards, 0, 0, 0},
    {siRedCards, 0, 0, 0},
    {siGainedPenalties, 0, 0, 0},
};

// Indexed by FSortColumn in NewSearch and Sort, so the sort column must stay below the twelve
// entries. Pushed columns come from a grid built with exactly these columns.
constexpr TSearchColumn SummaryColumns[] = {
    {siNo, 0, 0, 0},          {siName, 1, 1, 0},
    {siGames, 0, 0, 0},       {siMinutes, 0, 0, 0},
    {siGoals, 1, 1, 0},       {siAssists, 0, 1, 0},
    {siPoints, 0, 1, 0},      {siBookings, 0, 0, 0},
    {siPlusMinus, 0, 0, 0},   {siSuccessfulMatches, 0, 1, 0},
    {siCleanSheets, 0, 1, 0}, {siOther, 0, 0, 0},
};

// The search views need no open tournament; without one the descriptors take the defaults.
const TTourOptions& ViewOptions() {
    // With no open tournament FrameTournament gives null and the defaults are used.
    if (const TTournament* T = FrameTournament())
        return T->Options();
    // A function-local static, built once with a null argument on the first call without a
    // tournament; every later call returns the same object.
    static const TTourOptions Defaults(nullptr);
    return Defaults;
}

std::unique_ptr<TStatInfo> RowInfo(const TSearchColumn& C) {
    // A fresh owned descriptor on each call. Callers that dereference it use a temporary that ends
    // with their statement.
    return ViewOptions().CreateStatInfo(C.Stat, C.Kind, C.Flags);
}

// Columns whose total row reads its own descriptor carry it as the second one.
template <std::size_t N>
void CreateColumns(TKVTStringGrid& G, const TSearchColumn (&Columns)[N], bool Totals) {
    // The count is set first, so every index 0..N-1 exists before its column object is created.
    G.SetColCount(static_cast<int>(N));
    for (std::size_t I = 0; I < N; ++I) {
        TGridColumn* Column =
            TObjectFrame::CreateColumn(G, static_cast<int>(I), *RowInfo(Columns[I]));
        // Without totals no Second descriptor is set here, and SetTotalRow falls back to Main.
        if (Totals)
            Column->Second = ViewOptions().CreateStatInfo(Columns[I].Stat, Columns[I].TotalKind,
                                                          Columns[I].Flags & sfBlankZero);
    }
}

QLineEdit* NewEdit(QWidget* Parent, const char* Name) {
    auto* Edit = new QLineEdit(Parent);
    Edit->setObjectName(Name);
    return Edit;
}

QLabel* NewLabel(QWidget* Parent, const char* Key, QWidget* Buddy) {
    // The key string is set as the label's text as it stands. The buddy links the label to its
    // edit.
    auto* Label = new QLabel(Key, Parent);
    Label->setBuddy(Buddy);
    return Label;
}

QPushButton* NewSearchButton(QWidget* Parent, const char* Name, const char* Key) {
    auto* Button = NewButton(Parent, Name, Key);
    // The view's search button is marked as the default button.
    Button->setDefault(true);
    return Button;
}

// The trailing total row: its caption, then the statistics of the totals item by each
// statistic column's total descriptor (its own one when it has none).
void SetTotalRow(TKVTStringGrid& G, int Row, TStatItem* Totals) {
    for (int C = 0; C < G.ColCount(); ++C) {
        // Total-row cells carry no object, so a click or menu on them finds no row.
        G.SetObjects(C, Row, nullptr);
        const TGridColumn* Column = G.GetColObject<TGridColumn>(C);
        const TStatInfo* Info = nullptr;
        if (Column)
            Info = Column->Second ? Column->Second.get() : Column->Main.get();
        std::string Text;
        // Column 0 always holds the caption, even when there are no totals.
        if (C == 0)
            Text = TranslateKey("capTotal", tfMessage);
        else if (Totals && Info && Info->Stat != siName)
            Text = Totals->GetStatValue(*Info);
        G.SetCells(C, Row, Text);
    }
}

// The rows of a search by file: the tournament and the row itself with their objects, the
// statistics of the columns from 2 up to StatsEnd, anything else Extra writes, and the total
// row below.
template <class TRow, class TName, class TExtra>
void FillFileRows(TKVTStringGrid& G, const TItemList* Rows, TStatItem* Totals, int StatsEnd,
                  TName Name, TExtra Extra) {
    // A null list counts as empty: the grid still gets its header and a total row.
    const int Count = Rows ? Rows->Count() : 0;
    // Row 0 is the header, rows 1..Count are the data and Count+1 is the total. With 3 rows the
    // grid has 5, and the total is row 4.
    G.SetRowCount(Count + 2);
    for (int I = 0; I < Count; ++I) {
        // Relies on the list holding only TRow items; the caller chooses TRow to match the search.
        auto& R = static_cast<TRow&>(*Rows->Item(I));
        const int Row = I + 1;
        TObjectFrame::SetStatStr(G, 0, R.TournamentRef().Name(), Row);
        // Column 0's object is the row's tournament, column 1's is the row itself, so the two
        // columns open different things.
        G.SetObjects(0, Row, &R.TournamentRef());
        TObjectFrame::SetStatStr(G, 1, Name(R), Row);
        G.SetObjects(1, Row, &R);
        // StatsEnd is exclusive. The player view passes its last column, which Extra then writes.
        for (int C = 2; C < StatsEnd; ++C)
            TObjectFrame::SetStatCell(G, C, &R, Row);
        Extra(R, Row);
    }
    SetTotalRow(G, Count + 1, Totals);
}

} // namespace

void TSearchPlayerGrid::FormatColumn(int Col) {
    // The tournament and name columns are sized to their text within the bounds 8 and 100. The
    // statistics use the base formatting.
    if (Col < 2) {
        AutoSizeColumn(Col, 8, 100);
        return;
    }
    TStatGrid::FormatColumn(Col);
}

// ---- Player search ---------------------------------------------------------------------------

TSearchPlayerFrame::TSearchPlayerFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TSearchResultFrame(Owner, std::move(Host)) {
    SetTitle("capSearchForPlayer");
    QWidget* P = pnMain();
    edSearchShortname = NewEdit(P, "edSearchShortname");
    edSearchFirstName = NewEdit(P, "edSearchFirstName");
    edSearchSurname = NewEdit(P, "edSearchSurname");
    dtpDateOfBirth = new TKVTDatePicker(P);
    dtpDateOfBirth->setObjectName("dtpDateOfBirth");
    // The picker offers an unknown date and defaults to today when one is picked. It starts
    // unknown, so a new view searches by no date.
    dtpDateOfBirth->SetButtons(dbUnknown);
    dtpDateOfBirth->SetDefaultDate(TodayPacked());
    dtpDateOfBirth->SetDate(UnknownDate);
    btSearch = NewSearchButton(P, "btSearch", "capSearch");

    // Row 0 of the grid is the folder row, so the criteria go in rows 1 and 2.
    QGridLayout* L = PanelLayout();
    L->addWidget(NewLabel(P, "capShortname:", edSearchShortname), 1, 0);
    L->addWidget(edSearchShortname, 1, 1);
    L->addWidget(NewLabel(P, "capFirstName:", edSearchFirstName), 1, 2);
    L->addWidget(edSearchFirstName, 1, 3);
    L->addWidget(NewLabel(P, "capSurname:", edSearchSurname), 1, 4);
    L->addWidget(edSearchSurname, 1, 5);
    L->addWidget(NewLabel(P, "capDateOfBirth:", dtpDateOfBirth), 2, 0);
    L->addWidget(dtpDateOfBirth, 2, 1);
    L->addWidget(btSearch, 2, 5, Qt::AlignRight);
    // Only the edit columns stretch; the label columns keep their width.
    for (int C : {1, 3, 5})
        L->setColumnStretch(C, 1);
    // Hands the button to the base frame, which turns it off while a run is going.
    SetSearchButton(btSearch);
}

TSearchPlayerFrame::~TSearchPlayerFrame() = default;

void TSearchPlayerFrame::LoadPlayer(const TPlayer& Player) {
    // A player with names fills the first-name and surname boxes and clears the shortname.
    // Otherwise only the shortname is filled. The date is loaded in both cases.
    if (Player.HasNames()) {
        SetEditTextSilently(edSearchShortname, std::string());
        SetEditTextSilently(edSearchFirstName, Player.FirstName());
        SetEditTextSilently(edSearchSurname, Player.LastName());
    } else {
        SetEditTextSilently(edSearchShortname, Player.ShortName());
        SetEditTextSilently(edSearchFirstName, std::string());
        SetEditTextSilently(edSearchSurname, std::string());
    }
    dtpDateOfBirth->SetDate(Player.Date());
}

std::unique_ptr<TFolderSearch> TSearchPlayerFrame::NewSearch(const TSearchFilter& Filter) {
    // The criteria are read once, here; the date may be the unknown date, which the engine
    // receives as it is.
    return std::make_unique<TPlayerSearch>(Filter, FieldBytes(edSearchShortname, "capShortname:"),
                                           FieldBytes(edSearchFirstName, "capFirstName:"),
                                           FieldBytes(edSearchSurname, "capSurname:"),
                                           dtpDateOfBirth->GetDate());
}

void TSearchPlayerFrame::CreateReportObjects() {
    // The grid object is made only once; the columns are rebuilt on every call.
    if (!StatGrid())
        SetGrid(std::make_unique<TSearchPlayerGrid>(&Grid()));
    CreateColumns(Grid(), PlayerColumns, true);
}

void TSearchPlayerFrame::UpdateContent() {
    TKVTStringGrid& G = Grid();
    // One summary row: the total row that FillFileRows writes last.
    StatGrid()->SummaryRows = 1;
    // The teams column, which FillFileRows leaves to the Extra callback.
    const int Last = G.ColCount() - 1;
    FillFileRows<TTourPlayer>(
        G, FResult ? &FResult->Rows() : nullptr, FResult ? &FResult->Totals() : nullptr, Last,
        [](TTourPlayer& P) { return P.GetSortName(); },
        [&](TTourPlayer& P, int Row) { SetStatStr(G, Last, P.TeamsText(), Row); });
}

std::string TSearchPlayerFrame::ReportHeader(const std::string& Separator) const {
    std::string Criteria;
    // Each non-empty box adds +"text" and a known date adds +date. For example, with first name A
    // and surname B, Criteria is +"A"+"B" and the header gets "A"+"B" after the separator.
    for (const QLineEdit* Edit : {edSearchShortname, edSearchFirstName, edSearchSurname})
        if (!Edit->text().isEmpty()) {
            Criteria += "+\"";
            Criteria += FromQStringMarked(Edit->text());
            Criteria += '"';
        }
    if (!IsUnknownDate(dtpDateOfBirth->GetDate())) {
        Criteria += '+';
        Criteria += DateToTextOrUnknown(dtpDateOfBirth->GetDate());
    }
    const std::string Header = TSearchFrame::ReportHeader(Separator);
    // substr(1) drops the leading +. With no criteria the base header stands alone.
    return Criteria.empty() ? Header : Header + Separator + Criteria.substr(1);
}

TLText TSearchPlayerFrame::TableStatus() const {
    // RowCount is zero until the first search has ended.
    return MakeLTextNumber("cntPlayers", RowCount());
}

void TSearchPlayerFrame::PopupTourPlayer(TTourPlayer* Row, QMenu* Menu) {
    // The delete entry comes before the entries the base frame adds.
    AddRemoveEntry(Menu, Row);
    TSearchResultFrame::PopupTourPlayer(Row, Menu);
}

// ---- Team search -----------------------------------------------------------------------------

TSearchTeamFrame::TSearchTeamFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TSearchResultFrame(Owner, std::move(Host)) {
    SetTitle("capSearchForTeam");
    QWidget* P = pnMain();
    edSearchShortname = NewEdit(P, "edSearchShortname");
    btSearch = NewSearchButton(P, "btSearch", "capSearch");
    QGridLayout* L = PanelLayout();
    L->addWidget(NewLabel(P, "capShortname:", edSearchShortname), 1, 0);
    L->addWidget(edSearchShortname, 1, 1);
    L->addWidget(btSearch, 1, 2);
    L->setColumnStretch(1, 1);
    // As for the player view, the base frame turns this button off during a run.
    SetSearchButton(btSearch);
}

TSearchTeamFrame::~TSearchTeamFrame() = default;

std::unique_ptr<TFolderSearch> TSearchTeamFrame::NewSearch(const TSearchFilter& Filter) {
    return std::make_unique<TTeamSearch>(Filter, FieldBytes(edSearchShortname, "capShortname:"));
}

void TSearchTeamFrame::CreateReportObjects() {
    if (!StatGrid())
        SetGrid(std::make_unique<TSearchTeamGrid>(&Grid()));
    CreateColumns(Grid(), TeamColumns, false);
}

void TSearchTeamFrame::UpdateContent() {
    TKVTStringGrid& G = Grid();
    StatGrid()->SummaryRows = 1;
    // Every column from 2 up is a statistic here, so Extra writes nothing.
    FillFileRows<TTourTeam>(
        G, FResult ? &FResult->Rows() : nullptr, FResult ? &FResult->Totals() : nullptr,
        G.ColCount(), [](TTourTeam& T) { return T.ShortName(); }, [](TTourTeam&, int) {});
}

std::string TSearchTeamFrame::ReportHeader(const std::string& Separator) const {
    const std::string Header = TSearchFrame::ReportHeader(Separator);
    if (edSearchShortname->text().isEmpty())
        return Header;
    // The shortname is quoted, as in the player header.
    return Header + Separator + "\"" + FromQStringMarked(edSearchShortname->text()) + "\"";
}

TLText TSearchTeamFrame::TableStatus() const {
    return MakeLTextNumber("cntTeams", RowCount());
}

void TSearchTeamFrame::PopupTourTeam(TTourTeam* Row, QMenu* Menu) {
    AddRemoveEntry(Menu, Row);
    TSearchResultFrame::PopupTourTeam(Row, Menu);
}

// ---- Players summary -------------------------------------------------------------------------

TSummarizePlayersFrame::TSummarizePlayersFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TSearchResultFrame(Owner, std::move(Host)) {
    SetTitle("capSummarizePlayers");
    btSummarize = NewSearchButton(pnMain(), "btSummarize", "capSummarize");
    PanelLayout()->addWidget(btSummarize, 1, 0, Qt::AlignLeft);
    // Pushing lets header cells act as buttons; OnCanPush limits which ones.
    Grid().SetOptions(Grid().Options() + goPushing);
    Grid().OnCanPush = [](TKVTCustomGrid*, int ACol, int ARow, bool& CanPush) {
        // Only header cells from column 1 up can be pushed; column 0 holds place numbers.
        CanPush = ARow == 0 && ACol >= 1;
    };
    Grid().OnCellPushed = [this](TKVTCustomGrid*, int ACol, int ARow) {
        Guarded(this, [&] { sgTableCellPushed(ACol, ARow); });
    };
    SetSearchButton(btSummarize);
}

TSummarizePlayersFrame::~TSummarizePlayersFrame() = default;

std::unique_ptr<TFolderSearch> TSummarizePlayersFrame::NewSearch(const TSearchFilter& Filter) {
    // The rule of the settings as they stand when the run starts; the run keeps it.
    const TSettings* Settings = GlobalSettings();
    // With no settings object a fixed rule is used.
    const int Rule = Settings ? Settings->Read(ksMergeRules) : 4;
    // The search is built with the sort column chosen when the run starts.
    return std::make_unique<TPlayersSummary>(Filter, Rule, *RowInfo(SummaryColumns[FSortColumn]));
}

void TSummarizePlayersFrame::CreateReportObjects() {
    if (!StatGrid())
        SetGrid(std::make_unique<TStatGrid>(&Grid()));
    CreateColumns(Grid(), SummaryColumns, false);
}

void TSummarizePlayersFrame::UpdateContent() {
    TKVTStringGrid& G = Grid();
    const int Count = RowCount();
    // A table without rows keeps one blank row below its header.
    G.SetRowCount(std::max(Count, 1) + 1);
    if (Count == 0)
        StatGrid()->ClearRows();
    for (int I = 0; I < Count; ++I) {
        // The summary has no total row, so the grid ends with the last player.
        TPlayer* P = FResult->Rows().Player(I);
        const int Row = I + 1;
        // Places are numbered from the grid row, starting at 1.
        SetStatStr(G, 0, TSettings::GetPlaceText(Row), Row);
        SetStatStr(G, 1, P->GetSortName(), Row);
        G.SetObjects(1, Row, P);
        for (int C = 2; C < G.ColCount(); ++C)
            SetStatCell(G, C, P, Row);
    }
}

void TSummarizePlayersFrame::Sort() {
    // The descriptor follows the current sort column before the base Sort re-sorts FResult.
    // Without a result neither step does anything.
    if (FResult)
        FResult->SetSortBy(*RowInfo(SummaryColumns[FSortColumn]));
    TSearchResultFrame::Sort();
}

TLText TSummarizePlayersFrame::TableStatus() const {
    return MakeLTextNumber("cntPlayers", RowCount());
}

void TSummarizePlayersFrame::sgTableCellPushed(int ACol, int ARow) {
    // Pushes on non-header cells, on column 0 or while a search runs are ignored.
    if (ARow != 0 || ACol < 1 || Running())
        return;
    FSortColumn = ACol;
    // SortUpdate reaches Sort above, which re-sorts by the new column.
    SortUpdate();
}

void TSummarizePlayersFrame::sgGetTextStyle(TKVTStringGrid& G, int ACol, int ARow, QColor& BkColor,
                                            QColor& TextColor, Qt::Alignment& TextAlign,
                                            int& TextIndent, unsigned State) {
    TSearchFrame::sgGetTextStyle(G, ACol, ARow, BkColor, TextColor, TextAlign, TextIndent, State);
    // The sort column is shaded except in fixed or selected cells.
    if (ACol == FSortColumn && !(State & (gdFixed | gdSelected)))
        BkColor = BGRColor(0xE0E0E0);
}

// ---- Openers ---------------------------------------------------------------------------------

namespace {

// A search window with the selector. An object asked for fills the criteria; with a folder the
// search runs at once, without one the box starts where the Open dialog does.
template <class F, class Load> void RegisterSearchView(TViewKind Kind, Load LoadObject) {
    // The opener runs each time a view of this kind is asked for.
    RegisterViewOpener(Kind, [LoadObject](TKVTObject* Obj, const TViewParams& Params) {
        TStdForm* Form = OpenSelectorFrameForm<F>();
        auto* Frame = static_cast<F*>(Form->GetFrame());
        // Without a filter the view keeps the one it was built with.
        if (Params.Filter)
            Frame->SetFilter(*Params.Filter);
        // Obj may be null or of another type; the loaders cast it and then leave the criteria as
        // they are.
        LoadObject(*Frame, Obj);
        if (!Params.Folder.empty())
            Frame->SetSearchDir(Params.Folder);
        Form->ShowCascaded();
        // The search starts only after the form is shown and only when a folder was given.
        if (!Params.Folder.empty())
            Frame->Search();
    });
}

} // namespace

// Registers the player search, the team search and the players summary. The summary's loader
// ignores the object.
void RegisterSearchViews() {
    RegisterSearchView<TSearchPlayerFrame>(vkPlayerSearch,
                                           [](TSearchPlayerFrame& Frame, TKVTObject* Obj) {
                                               if (const auto* P = dynamic_cast<TPlayer*>(Obj))
                                                   Frame.LoadPlayer(*P);
                                           });
    RegisterSearchView<TSearchTeamFrame>(
        vkTeamSearch, [](TSearchTeamFrame& Frame, TKVTObject* Obj) {
            if (const auto* T = dynamic_cast<TTeam*>(Obj))
                SetEditTextSilently(Frame.edSearchShortname, T->ShortName());
        });
    RegisterSearchView<TSummarizePlayersFrame>(vkPlayersSummary,
                                               [](TSummarizePlayersFrame&, TKVTObject*) {});
}
