/*
 * Owns the event, line-up, playing-time and statistics grids of the match editor, and moves data
 * between their cells and a TMatch. The constructor makes eleven grids, keeps a value manager in
 * each grid's tag, gives their columns definitions owned by FDefinitions, and hooks each grid's
 * events. Get methods read rows through a message-collecting inspector, Set methods write a loaded
 * match, and RefreshAfterBuild updates names and plus-minus marks from the host's compiled match.
 * For one side, row R of the line-up, statistics and playing-time grids is the same player, and
 * playing-time column 4 + K is goal K.
 */
#include "ui/editors/MatchGrids.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "model/Errors.h"
#include "model/EventKinds.h"
#include "model/Inspector.h"
#include "model/Items.h"
#include "model/LText.h"
#include "model/ParseOptions.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/StatList.h"
#include "model/TextManager.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "stats/Processor.h"
#include "stats/TableProcessors.h"
#include "ui/base/QtText.h"
#include "ui/editors/FieldDefinitions.h"
#include "ui/editors/GridFields.h"
#include "ui/editors/GridValueManagers.h"
#include "ui/editors/TypedFields.h"
#include "ui/grid/GridHelpers.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/StringGrid.h"

namespace {

// Colours go through BGRColor when painting: FixedDataColor backs name cells, GreyColor computed
// cells, and SilverColor is the placeholder text.
constexpr std::uint32_t SilverColor = 0xC0C0C0;
constexpr std::uint32_t GreyColor = 0x808080;
constexpr std::uint32_t FixedDataColor = 0xF0F0F0;
constexpr int DefaultRowHeight = 17;
constexpr int StatColWidth = 40;
constexpr int NameColWidth = 120;

// A grid that opens no editor on a cell its value manager does not let the user type in.
class TMatchEditGrid : public TKVTStringGrid {
public:
    using TKVTStringGrid::TKVTStringGrid;
    // Asked with column and row before an in-place editor opens; when it is empty, any cell may
    // open one.
    std::function<bool(int, int)> CellEditable;

    // The hook captures the owning TMatchGrids, so it is dropped together with the grid's other
    // hooks.
    void ClearHooks() override {
        TKVTStringGrid::ClearHooks();
        CellEditable = nullptr;
    }

protected:
    bool CanEditShow() const override {
        // Both the base grid's rule and the hook must allow editing.
        return TKVTStringGrid::CanEditShow() && (!CellEditable || CellEditable(Col(), Row()));
    }
};

// Translates the whole key text as a message; without an active translator the keys are shown as
// they are.
std::string LongCaption(const std::string& Keys) {
    if (ILabelTranslator* T = ActiveTranslator())
        return T->Translate(Keys, tfMessage);
    return Keys;
}

// The second alternative of the text, its short form.
std::string ShortCaption(const std::string& Key) {
    // Only a TTextManager has key variants; with any other translator, or none, the key itself is
    // shown.
    auto* M = dynamic_cast<TTextManager*>(ActiveTranslator());
    if (!M)
        return Key;
    const std::string Short = M->TranslateKeyVariant(Key, 1, tfRemoveHotKeys);
    // Falls back to the first variant when the short one is empty.
    return Short.empty() ? M->TranslateKeyVariant(Key, 0, tfMessage) : Short;
}

// One column of a grid as it is set up: the label key of its header (Short: the text's short
// form), its width and the definition its cells are read with.
struct TColumnSpec {
    const char* Key;
    bool Short;
    int Width;
    TDefinition* Definition;
};

void SetUpGridColumns(TKVTStringGrid* Grid, std::initializer_list<TColumnSpec> Columns) {
    // Columns are numbered in list order, and each header goes into row 0.
    int C = 0;
    for (const TColumnSpec& Column : Columns) {
        Grid->SetCells(C, 0, Column.Short ? ShortCaption(Column.Key) : LongCaption(Column.Key));
        Grid->SetColWidths(C, Column.Width);
        Grid->SetColObject<TDefinition>(C, Column.Definition);
        ++C;
    }
}

// Columns 0 .. Count - 1 of From, their headers, widths and definitions, into To; the widths of
// To's further columns follow From's too.
void CopyColumns(const TKVTStringGrid* From, TKVTStringGrid* To, int Count) {
    // Stops at the shorter grid's column count; columns at or beyond Count keep their own header
    // but still take width and definition.
    for (int C = 0; C < From->ColCount() && C < To->ColCount(); ++C) {
        if (C < Count)
            To->SetCells(C, 0, From->Cells(C, 0));
        To->SetColWidths(C, From->ColWidths(C));
        To->SetColObject<TDefinition>(C, From->GetColObject<TDefinition>(C));
    }
}

const TItem* AsItem(const TPlayer* P) {
    // Converts to the TItem base so that ShortName is called through TItem.
    return P;
}

std::string PlayerName(const TPlayer* P) {
    // A missing player gives an empty cell.
    return P ? AsItem(P)->ShortName() : std::string();
}

void HideEditor(TKVTStringGrid* Grid) {
    // Closes a running in-place editor before cells are rewritten; callers do this before
    // clearing, sorting, swapping or moving rows.
    if (Grid->EditorMode())
        Grid->SetEditorMode(false);
}

void SwapTexts(TKVTStringGrid* A, TKVTStringGrid* B, int FromCol) {
    // Only the rows and columns that both grids have are swapped, starting at row 1 so the headers
    // stay.
    const int Rows = std::min(A->RowCount(), B->RowCount());
    const int Cols = std::min(A->ColCount(), B->ColCount());
    for (int R = 1; R < Rows; ++R)
        for (int C = FromCol; C < Cols; ++C) {
            const QString Text = A->CellText(C, R);
            A->SetCellText(C, R, B->CellText(C, R));
            B->SetCellText(C, R, Text);
        }
}

// Rows left at their placeholders are skipped; the value manager maps every other row to
// the index of its event, so that a message about an event finds its row again.
template <typename TEvents, typename TReadRow>
void ReadEventRows(TInspector& Inspector, const std::string& CaptionKey, TKVTStringGrid* G,
                   TGridValueManager* M, TEvents& Events, TReadRow ReadRow) {
    // Example: with rows 1 and 3 filled and row 2 at its placeholders, the row events are 0, -1
    // and 1, and two events result.
    Events.clear();
    for (int R = 1; R < G->RowCount(); ++R) {
        if (TGridFields::RowAtPlaceholders(G, R)) {
            M->SetRowEvent(R, -1);
            continue;
        }
        M->SetRowEvent(R, static_cast<int>(Events.size()));
        typename TEvents::value_type E;
        // Flags start clear because GetSide may set bits while it reads the side from column 0.
        E.Flags = 0;
        E.Side = TGridFields::GetSide(Inspector, CaptionKey, G, 0, R, E.Flags);
        ReadRow(G, R, E);
        Events.push_back(E);
    }
}

TScore ReadScore(TInspector& Inspector, const std::string& CaptionKey, const TKVTStringGrid* G,
                 int R) {
    // Columns 1 and 2 hold the host's and the guest's goals after the event.
    const std::uint8_t Host = TGridFields::GetGoalsScored(Inspector, CaptionKey, G, 1, R);
    const std::uint8_t Guest = TGridFields::GetGoalsScored(Inspector, CaptionKey, G, 2, R);
    return MakeScore(Host, Guest);
}

// The side of an event lies in the first column of every event grid, so it is written
// here and the rest of the row by the caller.
template <typename TEvents, typename TWriteRow>
void WriteEventRows(TKVTStringGrid* G, const TEvents& Events, TWriteRow WriteRow) {
    HideEditor(G);
    // All rows from 1 are cleared first, so rows past the last event end up empty; events beyond
    // the grid's last row are not shown.
    ClearGridCells(G, 1, 0);
    for (int I = 0; I < static_cast<int>(Events.size()) && I + 1 < G->RowCount(); ++I) {
        const auto& E = Events[static_cast<std::size_t>(I)];
        const int R = I + 1;
        // A side flagged efSideFixed in the event is written as fixed.
        TGridFields::SetSide(G, 0, E.Side, R, E.Flags & efSideFixed);
        WriteRow(G, R, E);
    }
    G->Invalidate();
}

// Goals and shoot-out kicks keep the score after them in columns 1 and 2.
void WriteScore(TKVTStringGrid* G, int R, TScore Score) {
    TGridFields::SetGoalsScored(G, 1, FirstGoals(Score), R);
    TGridFields::SetGoalsScored(G, 2, SecondGoals(Score), R);
}

} // namespace

// ---- construction
// --------------------------------------------------------------------------------

TMatchGrids::TMatchGrids(QWidget* Parent, TMatchGridsHost& Host, const TMatchGridLists& Lists)
    : FHost(Host) {
    // Each grid gets one header row above its data rows; only the playing-time and statistics
    // grids keep a fixed name column.
    sgGoalGrid = MakeGrid(Parent, "sgGoalGrid", 9, EventRows, 0);
    sgBookings = MakeGrid(Parent, "sgBookings", 5, EventRows, 0);
    sgMPGrid = MakeGrid(Parent, "sgMPGrid", 5, MissedPenaltyRows, 0);
    sgPenaltyGrid = MakeGrid(Parent, "sgPenaltyGrid", 5, EventRows, 0);
    sgHostLineUp = MakeGrid(Parent, "sgHostLineUp", 2, EventRows, 0);
    sgGuestLineUp = MakeGrid(Parent, "sgGuestLineUp", 2, EventRows, 0);
    // Four columns (name, on pitch, in goal, minutes played) plus one per goal row: with n data
    // rows the goal grid has n + 1 rows, so this grid has n + 4 columns and goal K sits in column
    // 4 + K.
    sgHostPlayingTime =
        MakeGrid(Parent, "sgHostPlayingTime", sgGoalGrid->RowCount() + 3, EventRows, 1);
    sgGuestPlayingTime =
        MakeGrid(Parent, "sgGuestPlayingTime", sgGoalGrid->RowCount() + 3, EventRows, 1);
    sgHostStats = MakeGrid(Parent, "sgHostStats", 2, EventRows, 1);
    sgGuestStats = MakeGrid(Parent, "sgGuestStats", 2, EventRows, 1);
    sgTeamStats = MakeGrid(Parent, "sgTeamStats", 3, 1, 1);
    // Pushable headers let a statistics column be filled with its default value.
    for (TKVTStringGrid* G : {sgHostStats, sgGuestStats})
        G->SetOptions(G->Options() + goPushing + goVarFix3D);

    SetUpColumns(Lists);

    // Managers fetch the host's compiled match when called, so they always see the latest build.
    auto Source = [this]() -> const TMatch* { return FHost.CompiledMatch(); };
    auto Add = [this](std::unique_ptr<TGridValueManager> M) {
        // The grid's tag stores the manager, which ValueManager reads back, while FManagers owns
        // it.
        M->Grid()->SetTag(M.get());
        FManagers.push_back(std::move(M));
    };
    Add(std::make_unique<TGoalGridValueManager>(Source, sgGoalGrid, sgHostPlayingTime,
                                                sgGuestPlayingTime));
    Add(std::make_unique<TBookingsGridValueManager>(Source, sgBookings));
    Add(std::make_unique<TMPGridValueManager>(Source, sgMPGrid));
    Add(std::make_unique<TPenaltyGridValueManager>(Source, sgPenaltyGrid));
    Add(std::make_unique<TLineUpGridValueManager>(Source, sdHost, sgHostLineUp));
    Add(std::make_unique<TLineUpGridValueManager>(Source, sdGuest, sgGuestLineUp));
    // Both playing-time managers share the on-pitch and off-pitch marker objects that RunPlusMinus
    // puts into cells.
    Add(std::make_unique<TPlayingTimeGridValueManager>(Source, sdHost, sgHostPlayingTime,
                                                       &FOnPitch, &FOffPitch));
    Add(std::make_unique<TPlayingTimeGridValueManager>(Source, sdGuest, sgGuestPlayingTime,
                                                       &FOnPitch, &FOffPitch));
    Add(std::make_unique<TPlayerStatsGridValueManager>(Source, sdHost, sgHostStats));
    Add(std::make_unique<TPlayerStatsGridValueManager>(Source, sdGuest, sgGuestStats));
    Add(std::make_unique<TTeamStatsGridValueManager>(Source, sgTeamStats));

    // Hooks come last, when every grid in FGrids has its manager.
    for (TKVTStringGrid* G : FGrids)
        ConnectGrid(G);
}

TMatchGrids::~TMatchGrids() = default;

TKVTStringGrid* TMatchGrids::MakeGrid(QWidget* Parent, const char* Name, int Cols, int DataRows,
                                      int FixedCols) {
    // Registering in FGrids lets clearing, hooking and redrawing reach the grid; the cursor starts
    // in the first non-fixed column of row 1.
    auto* G = new TMatchEditGrid(Parent);
    G->setObjectName(QString::fromLatin1(Name));
    G->SetColCount(Cols);
    G->SetRowCount(DataRows + 1);
    G->SetFixedRows(1);
    G->SetFixedCols(FixedCols);
    G->SetDefaultRowHeight(DefaultRowHeight);
    G->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing,
                   goEditing, goDrawFocusSelected});
    G->SetCol(FixedCols);
    G->SetRow(1);
    FGrids.push_back(G);
    return G;
}

void TMatchGrids::SetUpColumns(const TMatchGridLists& Lists) {
    // FDefinitions owns the definitions, and the grids keep only raw pointers to them.
    auto Def = [this](std::unique_ptr<TDefinition> D) {
        FDefinitions.push_back(std::move(D));
        return FDefinitions.back().get();
    };
    // Columns that also allow none use * as their placeholder, where the others show ?.
    constexpr std::uint8_t Unknown = poAllowUnknown;
    constexpr std::uint8_t UnknownOrNone = poAllowUnknown | poAllowNone;

    TDefinition* Side = Def(std::make_unique<TDefinition>());
    TDefinition* Goals = Def(std::make_unique<TGoalsScoredDefinition>(Unknown, "?"));
    TDefinition* Minute = Def(std::make_unique<TMinuteDefinition>(Unknown, "?"));
    // A booking may come after the final whistle or in an open period.
    TDefinition* BookingMinute =
        Def(std::make_unique<TMinuteDefinition>(poAllowUnknown | poAllowEnd | poAllowOpen, "?"));
    TDefinition* Player = Def(std::make_unique<TCommonDefinition>(Unknown, "?", Lists.Players));
    TDefinition* Nobody =
        Def(std::make_unique<TCommonDefinition>(UnknownOrNone, "*", Lists.Players));
    TDefinition* GoalKind =
        Def(std::make_unique<TCommonDefinition>(UnknownOrNone, "*", Lists.GoalKinds));
    TDefinition* Reason =
        Def(std::make_unique<TCommonDefinition>(Unknown, "?", Lists.BookingReasons));
    // Cards allow no unknown, and the yellow card's short text takes the place of ?.
    TDefinition* Card =
        Def(std::make_unique<TCommonDefinition>(0, EventTerms().GetCardShortText(cdYellowCard)));
    TDefinition* WhyMissed =
        Def(std::make_unique<TCommonDefinition>(Unknown, "?", Lists.MissedPenaltyKinds));
    // A shoot-out kick uses the missed-penalty kinds, with the scored text where other columns
    // show ?.
    TDefinition* KickResult = Def(std::make_unique<TCommonDefinition>(
        Unknown, EventTerms().GetKindOfPenaltyText(prScored), Lists.MissedPenaltyKinds));
    // A player appears from the start ("<") or in an open period.
    TDefinition* Appearance =
        Def(std::make_unique<TMinuteDefinition>(poAllowUnknown | poAllowStart | poAllowOpen, ""));
    TDefinition* Interval = Def(std::make_unique<TMinuteDefinition>(poAllowAll, ""));
    TDefinition* Played = Def(std::make_unique<TMinutesPlayedDefinition>(Unknown, ""));
    TDefinition* Name = Def(std::make_unique<TCommonDefinition>(Unknown, "?"));
    TDefinition* Stat = Def(std::make_unique<TStatDefinition>("?"));

    // Goal columns are side, host and guest score after the goal, minute, scorer, three assistant
    // columns and kind of goal; GetGoals and SetGoals use these indexes.
    SetUpGridColumns(sgGoalGrid, {{"capSide", true, 40, Side},
                                  {"capHost", true, 32, Goals},
                                  {"capGuest", true, 32, Goals},
                                  {"capMinute", true, 44, Minute},
                                  {"capScorer", false, NameColWidth, Player},
                                  {"capAssistant1/capPenaltyGainer", false, 170, Nobody},
                                  {"capAssistant2", false, 110, Nobody},
                                  {"capAssistant3", false, 110, Nobody},
                                  {"capKindOfGoal", false, 110, GoalKind}});
    SetUpGridColumns(sgBookings, {{"capSide", true, 40, Side},
                                  {"capMinute", true, 44, BookingMinute},
                                  {"capPlayer", false, NameColWidth, Player},
                                  {"capWhatFor", false, 140, Reason},
                                  {"capYellowRedCard", true, 40, Card}});
    SetUpGridColumns(sgMPGrid, {{"capSide", true, 40, Side},
                                {"capMinute", true, 44, Minute},
                                {"capPlayer", false, NameColWidth, Player},
                                {"capPenaltyGainer", false, NameColWidth, Nobody},
                                {"capWhyMissed", false, 140, WhyMissed}});
    SetUpGridColumns(sgPenaltyGrid, {{"capSide", true, 40, Side},
                                     {"capHost", true, 32, Goals},
                                     {"capGuest", true, 32, Goals},
                                     {"capShooter", false, NameColWidth, Player},
                                     {"capPenaltyResult", false, 140, KickResult}});
    SetUpGridColumns(sgHostLineUp, {{"capPlayer", false, 160, Player},
                                    {"capAppearanceAs", true, 60, Appearance}});
    // Statistics grids get only the name column here; RebuildPlayerStatsColumns adds one column
    // per statistic of the tournament options.
    for (TKVTStringGrid* G : {sgHostStats, sgGuestStats}) {
        SetUpGridColumns(G, {{"capPlayer", false, NameColWidth, Name}});
        G->SetDefaultColWidth(StatColWidth);
    }
    // The goal columns after these take the default width.
    sgHostPlayingTime->SetDefaultColWidth(30);
    // Column 0 has no header and no definition, because the player names are copied into it.
    SetUpGridColumns(sgHostPlayingTime, {{"", false, NameColWidth, nullptr},
                                         {"capOnThePitch", true, 96, Interval},
                                         {"capInGoal", true, 96, Interval},
                                         {"capMinutesPlayed", true, 32, Played}});
    // The team statistics grid takes its row captions from RebuildTeamStatsRows.
    SetUpGridColumns(
        sgTeamStats,
        {{"", false, 200, nullptr}, {"capHost", false, 60, Stat}, {"capGuest", false, 60, Stat}});

    // The guest grids take the host's headers, definitions and widths.
    CopyColumns(sgHostLineUp, sgGuestLineUp, sgHostLineUp->ColCount());
    // The guest grid first takes the host's column count and default width; only the four fixed
    // headers are copied, because RefreshAfterBuild writes the goal headers.
    sgGuestPlayingTime->SetColCount(sgHostPlayingTime->ColCount());
    sgGuestPlayingTime->SetDefaultColWidth(sgHostPlayingTime->DefaultColWidth());
    CopyColumns(sgHostPlayingTime, sgGuestPlayingTime, 4);
}

void TMatchGrids::ConnectGrid(TKVTStringGrid* Grid) {
    FHookedGrids.Add(Grid);
    if (auto* E = dynamic_cast<TMatchEditGrid*>(Grid))
        E->CellEditable = [this, Grid](int ACol, int ARow) {
            const TGridValueManager* M = ValueManager(Grid);
            return !M || M->IsEditable(ACol, ARow);
        };
    Grid->OnDrawCell = [this](TKVTCustomGrid* Sender, QPainter& Painter, int ACol, int ARow,
                              const QRect& Rect, TGridDrawState State) {
        DrawCell(static_cast<TKVTStringGrid*>(Sender), Painter, ACol, ARow, Rect, State);
    };
    const bool NameColumn = Grid == sgHostStats || Grid == sgGuestStats ||
                            Grid == sgHostPlayingTime || Grid == sgGuestPlayingTime ||
                            Grid == sgTeamStats;
    // Name cells of data rows get the fixed-data background, which turns grey with white text
    // where the row has an event and the manager reports the name as computed.
    if (NameColumn)
        Grid->OnGetTextStyle = [this](TKVTCustomGrid* Sender, int ACol, int ARow, QColor& Bk,
                                      QColor& Text, Qt::Alignment&, int&, TGridDrawState) {
            if (ACol != 0 || ARow == 0)
                return;
            Bk = BGRColor(FixedDataColor);
            const TGridValueManager* M = ValueManager(Sender);
            if (M && M->RowEvent(ARow) >= 0 && M->IsComputed(ACol, ARow)) {
                Bk = BGRColor(GreyColor);
                Text = Qt::white;
            }
        };
    Grid->OnGetEditLimitEvent = [this](TKVTCustomGrid* Sender, int ACol, int ARow, int& Limit) {
        const TGridValueManager* M = ValueManager(Sender);
        if (M && !M->IsEditable(ACol, ARow))
            Limit = -1;
    };
    // Both the start of cell editing and entering the grid tell the host which column definition
    // is now current.
    Grid->OnGetEditText = [this](TKVTCustomGrid* Sender, int, int, std::string&) {
        auto* G = static_cast<TKVTStringGrid*>(Sender);
        FHost.GridEntered(G, CurrentDefinition(G));
    };
    Grid->OnEnter = [this](TKVTCustomGrid* Sender) {
        auto* G = static_cast<TKVTStringGrid*>(Sender);
        FHost.GridEntered(G, CurrentDefinition(G));
    };
    Grid->OnExit = [this](TKVTCustomGrid* Sender) {
        auto* G = static_cast<TKVTStringGrid*>(Sender);
        // Leaving an event grid sorts its rows.
        if (IsEventGrid(G))
            SortRows(G);
    };
    Grid->OnChange = [this](TKVTCustomGrid* Sender) {
        // Suggestions of other rows follow from the changed one.
        Sender->Invalidate();
        FHost.GridModified(static_cast<TKVTStringGrid*>(Sender));
    };
    Grid->OnKeyDown = [this](TKVTCustomGrid* Sender, int& Key, Qt::KeyboardModifiers Shift) {
        KeyDown(static_cast<TKVTStringGrid*>(Sender), Key, Shift);
    };
    Grid->OnDblClick = [this](TKVTCustomGrid* Sender) {
        DblClick(static_cast<TKVTStringGrid*>(Sender));
    };
    Grid->OnGetPickListItems = [this](TKVTCustomGrid* Sender, int ACol, int ARow,
                                      std::vector<std::string>& Items) {
        PickListItems(static_cast<TKVTStringGrid*>(Sender), ACol, ARow, Items);
    };
    Grid->OnPatternText = [this](TKVTCustomGrid* Sender, int ACol, int, const std::string& Typed,
                                 std::string& SelText) {
        PatternText(static_cast<TKVTStringGrid*>(Sender), ACol, Typed, SelText);
    };
    // Only statistics headers of real columns (row 0, column above 0) can be pushed, and a push
    // fills that column's defaults.
    if (Grid == sgHostStats || Grid == sgGuestStats) {
        Grid->OnCanPush = [](TKVTCustomGrid*, int ACol, int ARow, bool& CanPush) {
            CanPush = ARow == 0 && ACol > 0;
        };
        Grid->OnCellPushed = [this](TKVTCustomGrid* Sender, int ACol, int) {
            PushStatDefaults(static_cast<TKVTStringGrid*>(Sender), ACol);
        };
    }
}

// ---- access
// ----------------------------------------------------------------------------------------

TKVTStringGrid* TMatchGrids::LineUpGrid(TSide Side) const {
    // Any side other than the guest maps to the host grids.
    return Side == sdGuest ? sgGuestLineUp : sgHostLineUp;
}

TKVTStringGrid* TMatchGrids::PlayingTimeGrid(TSide Side) const {
    return Side == sdGuest ? sgGuestPlayingTime : sgHostPlayingTime;
}

TKVTStringGrid* TMatchGrids::StatsGrid(TSide Side) const {
    return Side == sdGuest ? sgGuestStats : sgHostStats;
}

TGridValueManager* TMatchGrids::ValueManager(const TKVTCustomGrid* Grid) const {
    return Grid ? Grid->Tag<TGridValueManager>() : nullptr;
}

const TDefinition* TMatchGrids::CurrentDefinition(const TKVTStringGrid* Grid) const {
    return TGridFields::Definition(Grid, Grid->Col());
}

bool TMatchGrids::IsEventGrid(const TKVTStringGrid* Grid) const {
    return Grid == sgGoalGrid || Grid == sgBookings || Grid == sgMPGrid || Grid == sgPenaltyGrid;
}

// ---- each showing
// ------------------------------------------------------------------------------------

void TMatchGrids::ReadEditingDirections(const TSettings& Settings) {
    // Each kind of grid reads its own setting; the playing-time grids keep their direction.
    sgGoalGrid->SetEditingDirection(Settings.Read(ksGoalEditingDir));
    sgBookings->SetEditingDirection(Settings.Read(ksBookingEditingDir));
    sgMPGrid->SetEditingDirection(Settings.Read(ksMissedPenEditingDir));
    sgPenaltyGrid->SetEditingDirection(Settings.Read(ksPenShootoutEditingDir));
    for (TKVTStringGrid* G : {sgHostLineUp, sgGuestLineUp})
        G->SetEditingDirection(Settings.Read(ksLineUpEditingDir));
    for (TKVTStringGrid* G : {sgHostStats, sgGuestStats})
        G->SetEditingDirection(Settings.Read(ksPlayerStatsEditingDir));
    sgTeamStats->SetEditingDirection(Settings.Read(ksTeamStatsEditingDir));
}

void TMatchGrids::ClearAll(const TTourOptions& Options) {
    // Editors close before the option-dependent columns and rows are rebuilt and the cells
    // cleared.
    for (TKVTStringGrid* G : FGrids)
        HideEditor(G);
    RebuildPlayerStatsColumns(Options);
    RebuildTeamStatsRows(Options);
    for (TKVTStringGrid* G : FGrids) {
        // Statistics and playing-time names are cleared as well because they are copied from the
        // line-ups; team statistics keep column 0 with their captions, and grids without fixed
        // columns clear from column 0.
        const bool NamesFixed = G->FixedCols() > 0 && G != sgTeamStats;
        ClearGridCells(G, 1, NamesFixed ? 0 : G->FixedCols());
        if (TGridValueManager* M = ValueManager(G))
            M->ClearRowMap();
        int First = G->FixedCols();
        // The cursor moves to the first column in row 1 that the manager lets the user edit, or to
        // the last column if none does.
        while (First + 1 < G->ColCount() && !ValueManager(G)->IsEditable(First, 1))
            ++First;
        G->SetCol(First);
        G->SetRow(1);
        G->SetTopRow(1);
    }
    // Goal headers of the playing-time grids are cleared, and RefreshAfterBuild writes them again.
    for (TKVTStringGrid* G : {sgHostPlayingTime, sgGuestPlayingTime})
        for (int C = 4; C < G->ColCount(); ++C)
            G->SetCells(C, 0, std::string());
    for (TKVTStringGrid* G : FGrids)
        G->Invalidate();
}

void TMatchGrids::RebuildPlayerStatsColumns(const TTourOptions& Options) {
    const TPlayerStatList& Stats = Options.PlayerStats();
    const int Count = std::min(Stats.Count(), MaxUserStats);
    FPlayerStatsVisible = Count > 0;
    // Columns let go of their definitions before FStatDefinitions frees them, so no column keeps a
    // freed pointer.
    for (TKVTStringGrid* G : {sgHostStats, sgGuestStats})
        for (int C = 1; C < G->ColCount(); ++C)
            G->SetColObject<TDefinition>(C, nullptr);
    FStatDefinitions.clear();
    for (TKVTStringGrid* G : {sgHostStats, sgGuestStats}) {
        // A grid keeps one column besides the names even without statistics.
        G->SetColCount(1 + std::max(1, Count));
        G->SetCells(1, 0, std::string());
        for (int I = 0; I < Count; ++I) {
            auto D = std::make_unique<TStatDefinition>("?");
            G->SetColObject<TDefinition>(I + 1, D.get());
            FStatDefinitions.push_back(std::move(D));
            G->SetCells(I + 1, 0, Stats.Items(I).ShortName);
            G->SetColWidths(I + 1, StatColWidth);
        }
    }
}

void TMatchGrids::RebuildTeamStatsRows(const TTourOptions& Options) {
    const TTeamStatList& Stats = Options.TeamStats();
    const int Count = Stats.Count();
    FTeamStatsEnabled = Count > 0;
    // At least one data row exists; rows past the list get empty captions, and the grid is
    // disabled when there are no team statistics.
    sgTeamStats->SetRowCount(1 + std::max(1, Count));
    for (int R = 1; R < sgTeamStats->RowCount(); ++R)
        sgTeamStats->SetCells(0, R, R <= Count ? Stats.Items(R - 1).FullName : std::string());
    sgTeamStats->setEnabled(FTeamStatsEnabled);
}

// ---- building the match
// ------------------------------------------------------------------------------

TPlayer* TMatchGrids::PlayerAt(TInspector& Inspector, const std::string& CaptionKey,
                               const TKVTStringGrid* Grid, int ACol, int ARow) {
    // Stands in for a column without a definition: unknown allowed, ? as placeholder.
    static const TCommonDefinition Unknown(poAllowUnknown, "?");
    const TDefinition* D = TGridFields::Definition(Grid, ACol);
    // A lookup error becomes a syntax error of this cell in the inspector, and the row gets the
    // null player instead of stopping the build.
    try {
        return FHost.FindPlayer(Inspector, CaptionKey, D ? *D : Unknown,
                                TGridFields::Text(Grid, ACol, ARow));
    } catch (const EKVTError& E) {
        // A name the item rules refuse is a syntax error of its cell, like any other.
        ReportSyntaxError(Inspector, CaptionKey, E);
    }
    return TPlayer::Null();
}

void TMatchGrids::GetGoals(TInspector& Inspector, const std::string& CaptionKey, TGoals& Goals) {
    ReadEventRows(Inspector, CaptionKey, sgGoalGrid, ValueManager(sgGoalGrid), Goals,
                  [&](TKVTStringGrid* G, int R, TGoal& Goal) {
                      Goal.Score = ReadScore(Inspector, CaptionKey, G, R);
                      Goal.Minute = TGridFields::GetMinute(Inspector, CaptionKey, G, 3, R);
                      // The scorer always takes person 0; assistants in columns 5 to 7 are kept
                      // only when they are not TPlayer::Special(). Example: a scorer, one
                      // assistant and two special cells give a PersonCount of 2.
                      int Count = 0;
                      Goal.Persons[Count++] = PlayerAt(Inspector, CaptionKey, G, 4, R);
                      for (int C = 5; C <= 7; ++C) {
                          TPlayer* Assistant = PlayerAt(Inspector, CaptionKey, G, C, R);
                          if (Assistant != TPlayer::Special())
                              Goal.Persons[static_cast<std::size_t>(Count++)] = Assistant;
                      }
                      Goal.PersonCount = static_cast<std::uint8_t>(Count);
                      Goal.Kind = TGridFields::GetKindOfGoal(Inspector, CaptionKey, G, 8, R);
                  });
}

void TMatchGrids::GetBookings(TInspector& Inspector, const std::string& CaptionKey,
                              TBookings& Bookings) {
    ReadEventRows(Inspector, CaptionKey, sgBookings, ValueManager(sgBookings), Bookings,
                  [&](TKVTStringGrid* G, int R, TBooking& B) {
                      B.Minute = TGridFields::GetMinute(Inspector, CaptionKey, G, 1, R);
                      B.Person = PlayerAt(Inspector, CaptionKey, G, 2, R);
                      B.Reason = TGridFields::GetKindOfBooking(Inspector, CaptionKey, G, 3, R);
                      B.Card = TGridFields::GetCardShort(Inspector, CaptionKey, G, 4, R);
                  });
}

void TMatchGrids::GetMissedPenalties(TInspector& Inspector, const std::string& CaptionKey,
                                     TMissedPenalties& MissedPenalties) {
    ReadEventRows(Inspector, CaptionKey, sgMPGrid, ValueManager(sgMPGrid), MissedPenalties,
                  [&](TKVTStringGrid* G, int R, TMissedPenalty& P) {
                      P.Minute = TGridFields::GetMinute(Inspector, CaptionKey, G, 1, R);
                      P.Taker = PlayerAt(Inspector, CaptionKey, G, 2, R);
                      P.Gainer = PlayerAt(Inspector, CaptionKey, G, 3, R);
                      P.Kind = TGridFields::GetKindOfMissedPenalty(Inspector, CaptionKey, G, 4, R);
                  });
}

void TMatchGrids::GetPenaltyShootout(TInspector& Inspector, const std::string& CaptionKey,
                                     TPenalties& Kicks) {
    ReadEventRows(Inspector, CaptionKey, sgPenaltyGrid, ValueManager(sgPenaltyGrid), Kicks,
                  [&](TKVTStringGrid* G, int R, TPenalty& K) {
                      K.Score = ReadScore(Inspector, CaptionKey, G, R);
                      K.Kicker = PlayerAt(Inspector, CaptionKey, G, 3, R);
                      K.Result = TGridFields::GetKindOfPenalty(Inspector, CaptionKey, G, 4, R);
                  });
}

void TMatchGrids::ClearShootoutRowMap() {
    // Called when the match has no shoot-out, so that the shoot-out rows keep no event index.
    ValueManager(sgPenaltyGrid)->ClearRowMap();
}

void TMatchGrids::GetTeamStats(TInspector& Inspector, const std::string& CaptionKey,
                               const TTourOptions& Options, TTeamStats& Stats) {
    TKVTStringGrid* G = sgTeamStats;
    TGridValueManager* M = ValueManager(G);
    Stats.clear();
    M->ClearRowMap();
    const TTeamStatList& List = Options.TeamStats();
    for (int I = 1; I <= List.Count() && I < G->RowCount(); ++I) {
        M->SetRowEvent(I, I - 1);
        if (TGridFields::RowAtPlaceholders(G, I, 1))
            continue;
        const TUserStat& U = List.Items(I - 1);
        TTeamStat S;
        // Index records which statistic of the options list the two values belong to.
        S.Index = static_cast<std::uint8_t>(I - 1);
        S.HostValue = TGridFields::GetStatValue16(Inspector, CaptionKey, G, 1, I, U.Precision,
                                                  U.Completeness);
        S.GuestValue = TGridFields::GetStatValue16(Inspector, CaptionKey, G, 2, I, U.Precision,
                                                   U.Completeness);
        Stats.push_back(S);
    }
}

void TMatchGrids::GetLineUp(TSide Side, TInspector& Inspector, const std::string& CaptionKey,
                            const TGoals& Goals, const TTourOptions& Options, TLineUp& LineUp) {
    TKVTStringGrid* L = LineUpGrid(Side);
    TKVTStringGrid* S = StatsGrid(Side);
    TKVTStringGrid* P = PlayingTimeGrid(Side);
    for (TKVTStringGrid* G : {L, S, P})
        ValueManager(G)->ClearRowMap();
    LineUp.Clear();

    int N = 0;
    // N is the last line-up row not at its placeholders; each row from 1 to N becomes an entry,
    // placeholder rows in between included.
    for (int R = L->RowCount() - 1; R >= 1 && N == 0; --R)
        if (!TGridFields::RowAtPlaceholders(L, R))
            N = R;

    // Only the statistics that have a value in some row are recorded.
    std::vector<int> StatCols;
    const TPlayerStatList& List = Options.PlayerStats();
    // Example: with N = 3 and values only in statistic columns 2 and 4, Columns becomes {1, 3} and
    // Values holds 3 × 2 entries, row by row, all unknown to start.
    if (FPlayerStatsVisible)
        for (int C = 1; C < S->ColCount() && C <= List.Count(); ++C)
            for (int R = 1; R <= N && R < S->RowCount(); ++R)
                if (!TGridFields::AtPlaceholder(S, C, R)) {
                    StatCols.push_back(C);
                    LineUp.Columns.push_back(static_cast<std::uint8_t>(C - 1));
                    break;
                }
    LineUp.Values.assign(StatCols.size() * static_cast<std::size_t>(N), StatValue8Unknown);

    for (int R = 1; R <= N; ++R) {
        // The three grids of the side map row R to entry R - 1, so a message about a player finds
        // its row in each of them.
        for (TKVTStringGrid* G : {L, S, P})
            ValueManager(G)->SetRowEvent(R, R - 1);
        TPlayerStat E;
        E.Flags = 0;
        E.Player = PlayerAt(Inspector, CaptionKey, L, 0, R);
        // Each Given flag is set only for a non-empty cell, which keeps an empty cell distinct
        // from a value that was read.
        if (!L->Cells(1, R).empty()) {
            E.Flags |= psfStateGiven;
            E.Entry = TGridFields::GetLineUpStatus(Inspector, CaptionKey, L, 1, R);
        }
        if (R < P->RowCount()) {
            if (!P->Cells(1, R).empty()) {
                E.Flags |= psfTimeOnPitchGiven;
                E.TimeOnPitch = TGridFields::GetIntervalList(Inspector, CaptionKey, P, 1, R);
            }
            if (!P->Cells(2, R).empty()) {
                E.Flags |= psfTimeInGoalGiven;
                E.TimeInGoal = TGridFields::GetIntervalList(Inspector, CaptionKey, P, 2, R);
            }
            if (!P->Cells(3, R).empty()) {
                E.Flags |= psfMinutesPlayedGiven;
                E.MinutesPlayed = TGridFields::GetMinutesPlayed(Inspector, CaptionKey, P, 3, R);
            }
            // The mark for goal K is in column 4 + K: "o" records the player on the pitch, any
            // other non-empty mark records them off it, and an empty cell records nothing.
            for (int K = 0; K < static_cast<int>(Goals.size()) && 4 + K < P->ColCount(); ++K) {
                const std::string& Mark = P->Cells(4 + K, R);
                if (Mark.empty())
                    continue;
                E.PlusMinus.push_back(
                    {static_cast<std::uint16_t>(K), static_cast<std::uint8_t>(Mark == "o")});
                E.Flags |= psfPlusMinusGiven;
            }
        }
        for (std::size_t I = 0; I < StatCols.size(); ++I) {
            const int C = StatCols[I];
            if (R >= S->RowCount())
                break;
            const TUserStat& U = List.Items(C - 1);
            LineUp.Values[static_cast<std::size_t>(R - 1) * StatCols.size() + I] =
                TGridFields::GetStatValue8(Inspector, CaptionKey, S, C, R, U.Precision,
                                           U.Completeness);
        }
        LineUp.Entries.push_back(std::move(E));
    }
}

// ---- loading a match
// -------------------------------------------------------------------------------

void TMatchGrids::SetGoals(const TGoals& Goals) {
    WriteEventRows(sgGoalGrid, Goals, [](TKVTStringGrid* G, int R, const TGoal& Goal) {
        WriteScore(G, R, Goal.Score);
        TGridFields::SetMinute(G, 3, Goal.Minute, R);
        // Persons past PersonCount are filled with the name of TPlayer::Special(), the value
        // GetGoals leaves out of the person list.
        for (int P = 0; P < MaxGoalPersons; ++P)
            TGridFields::SetText(G, 4 + P, R,
                                 P < Goal.PersonCount
                                     ? PlayerName(Goal.Persons[static_cast<std::size_t>(P)])
                                     : PlayerName(TPlayer::Special()));
        TGridFields::SetKindOfGoal(G, 8, Goal.Kind, R);
    });
}

void TMatchGrids::SetBookings(const TBookings& Bookings) {
    WriteEventRows(sgBookings, Bookings, [](TKVTStringGrid* G, int R, const TBooking& B) {
        TGridFields::SetMinute(G, 1, B.Minute, R);
        TGridFields::SetText(G, 2, R, PlayerName(B.Person));
        TGridFields::SetKindOfBooking(G, 3, B.Reason, R);
        TGridFields::SetCardShort(G, 4, B.Card, R);
    });
}

void TMatchGrids::SetMissedPenalties(const TMissedPenalties& MissedPenalties) {
    WriteEventRows(sgMPGrid, MissedPenalties,
                   [](TKVTStringGrid* G, int R, const TMissedPenalty& P) {
                       TGridFields::SetMinute(G, 1, P.Minute, R);
                       TGridFields::SetText(G, 2, R, PlayerName(P.Taker));
                       TGridFields::SetText(G, 3, R, PlayerName(P.Gainer));
                       TGridFields::SetKindOfMissedPenalty(G, 4, P.Kind, R);
                   });
}

void TMatchGrids::SetPenaltyShootout(const TPenalties& Kicks) {
    WriteEventRows(sgPenaltyGrid, Kicks, [](TKVTStringGrid* G, int R, const TPenalty& K) {
        WriteScore(G, R, K.Score);
        TGridFields::SetText(G, 3, R, PlayerName(K.Kicker));
        TGridFields::SetKindOfPenalty(G, 4, K.Result, R);
    });
}

void TMatchGrids::SetTeamStats(const TTeamStats& Stats, const TTourOptions& Options) {
    TKVTStringGrid* G = sgTeamStats;
    HideEditor(G);
    // Keeps the caption column; the options list spreads the stored values into full arrays by
    // statistic index, and each is written with its statistic's precision.
    ClearGridCells(G, 1, 1);
    const TTeamStatList& List = Options.TeamStats();
    std::array<std::int16_t, MaxUserStats> Host{};
    std::array<std::int16_t, MaxUserStats> Guest{};
    List.GetHostValues(Stats, Host);
    List.GetGuestValues(Stats, Guest);
    for (int I = 0; I < List.Count() && I < MaxUserStats && I + 1 < G->RowCount(); ++I) {
        const std::uint8_t Half = List.Items(I).Precision;
        TGridFields::SetStatValue16(G, 1, Host[static_cast<std::size_t>(I)], I + 1, Half);
        TGridFields::SetStatValue16(G, 2, Guest[static_cast<std::size_t>(I)], I + 1, Half);
    }
    G->Invalidate();
}

void TMatchGrids::SetLineUp(TSide Side, const TLineUp& LineUp, const TTourOptions& Options) {
    TKVTStringGrid* L = LineUpGrid(Side);
    TKVTStringGrid* S = StatsGrid(Side);
    TKVTStringGrid* P = PlayingTimeGrid(Side);
    // All three grids of the side are cleared before any row is written.
    for (TKVTStringGrid* G : {L, S, P}) {
        HideEditor(G);
        ClearGridCells(G, 1, 0);
    }
    const TPlayerStatList& List = Options.PlayerStats();
    const std::size_t Columns = LineUp.Columns.size();
    for (int I = 0; I < static_cast<int>(LineUp.Entries.size()) && I + 1 < L->RowCount(); ++I) {
        const TPlayerStat& E = LineUp.Entries[static_cast<std::size_t>(I)];
        const int R = I + 1;
        TGridFields::SetText(L, 0, R, PlayerName(E.Player));
        TGridFields::SetLineUpStatus(L, 1, E.Entry, R, E.Flags & psfStateGiven);
        // A playing-time row gets the name, intervals and minutes with their Given flags, plus the
        // stored o or x marks whose goal column exists.
        if (R < P->RowCount()) {
            P->SetCells(0, R, PlayerName(E.Player));
            TGridFields::SetIntervalList(P, 1, E.TimeOnPitch, R, E.Flags & psfTimeOnPitchGiven);
            TGridFields::SetIntervalList(P, 2, E.TimeInGoal, R, E.Flags & psfTimeInGoalGiven);
            TGridFields::SetMinutesPlayed(P, 3, E.MinutesPlayed, R,
                                          E.Flags & psfMinutesPlayedGiven);
            if (E.Flags & psfPlusMinusGiven)
                for (const TManualPlusMinus& Mark : E.PlusMinus)
                    if (4 + Mark.GoalNumber < P->ColCount())
                        P->SetCells(4 + Mark.GoalNumber, R, Mark.OnPitch ? "o" : "x");
        }
        if (R < S->RowCount()) {
            S->SetCells(0, R, PlayerName(E.Player));
            // Entry I's slice of Values, with missing positions unknown, is spread by the options
            // list over all statistics, so column K + 1 shows statistic K.
            std::vector<std::uint8_t> Values(Columns, StatValue8Unknown);
            for (std::size_t C = 0; C < Columns; ++C)
                if (static_cast<std::size_t>(I) * Columns + C < LineUp.Values.size())
                    Values[C] = LineUp.Values[static_cast<std::size_t>(I) * Columns + C];
            std::array<std::uint8_t, MaxUserStats> All{};
            List.GetValues(LineUp.Columns, Values, All);
            for (int K = 0; K < List.Count() && K < MaxUserStats && K + 1 < S->ColCount(); ++K)
                TGridFields::SetStatValue8(S, K + 1, All[static_cast<std::size_t>(K)], R,
                                           List.Items(K).Precision);
        }
    }
    for (TKVTStringGrid* G : {L, S, P})
        G->Invalidate();
}

// ---- after every build
// -------------------------------------------------------------------------------

void TMatchGrids::RefreshAfterBuild() {
    // Statistics and playing-time name cells follow the line-up texts row by row.
    for (TSide Side : {sdHost, sdGuest}) {
        TKVTStringGrid* L = LineUpGrid(Side);
        for (TKVTStringGrid* G : {StatsGrid(Side), PlayingTimeGrid(Side)})
            for (int R = 1; R < G->RowCount() && R < L->RowCount(); ++R)
                G->SetCellText(0, R, L->CellText(0, R));
    }
    const TMatch* M = FHost.CompiledMatch();
    const int Goals = M ? static_cast<int>(M->Goals.size()) : 0;
    for (TKVTStringGrid* G : {sgHostPlayingTime, sgGuestPlayingTime}) {
        // Marker objects from the last run are cleared in every column except the name.
        for (int R = 1; R < G->RowCount(); ++R)
            for (int C = 1; C < G->ColCount(); ++C)
                G->SetObjects(C, R, nullptr);
        // Example: with two goals, columns 4 and 5 read G#1 and G#2, and later columns are blank.
        for (int C = 4; C < G->ColCount(); ++C)
            G->SetCells(C, 0, C - 3 <= Goals ? "G#" + std::to_string(C - 3) : std::string());
        G->SetCells(0, 0, std::string());
    }
    RunPlusMinus();
    for (TKVTStringGrid* G : FGrids)
        G->Invalidate();
}

void TMatchGrids::RunPlusMinus() {
    TMatch* M = FHost.CompiledMatch();
    if (!M)
        return;
    // Marks come per side, per line-up entry and per goal; entry E goes to row E + 1 and goal K to
    // column 4 + K, and only cells the grid has get a marker.
    const TPlusMinusMarks Marks = PlusMinusMarks(ProcessorSourceOf(FHost.Tournament()), *M);
    for (TSide Side : {sdHost, sdGuest}) {
        TKVTStringGrid* G = PlayingTimeGrid(Side);
        const std::vector<std::vector<bool>>& Entries = Marks[Side == sdGuest ? 1 : 0];
        for (std::size_t E = 0; E < Entries.size(); ++E)
            for (std::size_t Goal = 0; Goal < Entries[E].size(); ++Goal) {
                const int Row = static_cast<int>(E) + 1;
                const int Col = 4 + static_cast<int>(Goal);
                if (Row < G->RowCount() && Col < G->ColCount())
                    G->SetObjects(Col, Row, Entries[E][Goal] ? &FOnPitch : &FOffPitch);
            }
    }
}

// ---- sorting
// -----------------------------------------------------------------------------------------

bool TMatchGrids::SortRows(TKVTStringGrid* Grid) {
    // Returns whether any row moved; only then is the host told of a change.
    TGridValueManager* M = ValueManager(Grid);
    if (!M)
        return false;
    HideEditor(Grid);
    const bool Moved = M->SortRows();
    if (!Moved)
        return false;
    Grid->Invalidate();
    // Goal order drives the playing-time goal columns, so those grids are redrawn too.
    if (Grid == sgGoalGrid) {
        sgHostPlayingTime->Invalidate();
        sgGuestPlayingTime->Invalidate();
    }
    FHost.GridModified(Grid);
    return true;
}

// ---- commands
// ----------------------------------------------------------------------------------------

void TMatchGrids::CellCommand(TKVTStringGrid* Grid, const std::string& Text) {
    // Writes the cell, then calls the grid's OnChange hook itself, which, as set in ConnectGrid,
    // redraws and reports to the host.
    Grid->SetCells(Grid->Col(), Grid->Row(), Text);
    if (Grid->OnChange)
        Grid->OnChange(Grid);
    Grid->Invalidate();
}

void TMatchGrids::KeyDown(TKVTStringGrid* Grid, int& Key, Qt::KeyboardModifiers Shift) {
    const Qt::KeyboardModifiers Mods =
        Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const std::string& Current = Grid->Cells(Grid->Col(), Grid->Row());
    // Unmodified keys in the side column: Space or Insert steps host, guest, ?, empty and back to
    // host; Delete empties; G, H and / or ? set a value; setting Key to 0 consumes the key.
    if (IsEventGrid(Grid) && Grid->Col() == 0 && Grid->Row() > 0 && Mods == Qt::NoModifier) {
        const std::string Host = EventTerms().GetSideText(sdHost);
        const std::string Guest = EventTerms().GetSideText(sdGuest);
        switch (Key) {
        case Qt::Key_Space:
        case Qt::Key_Insert:
            // A text that is none of these stays as it is, but the key is still consumed.
            if (Current == Host)
                CellCommand(Grid, Guest);
            else if (Current == Guest)
                CellCommand(Grid, "?");
            else if (Current == "?")
                CellCommand(Grid, std::string());
            else if (Current.empty())
                CellCommand(Grid, Host);
            Key = 0;
            return;
        case Qt::Key_Delete:
            CellCommand(Grid, std::string());
            Key = 0;
            return;
        case Qt::Key_G:
            CellCommand(Grid, Guest);
            Key = 0;
            return;
        case Qt::Key_H:
            CellCommand(Grid, Host);
            Key = 0;
            return;
        case Qt::Key_Slash:
        case Qt::Key_Question:
            CellCommand(Grid, "?");
            Key = 0;
            return;
        default:
            break;
        }
    }
    const bool PlayingTime = Grid == sgHostPlayingTime || Grid == sgGuestPlayingTime;
    // Plus-minus cells of rows with a player that are not computed: Space or Insert steps o, x,
    // empty, while O and X set a mark directly.
    if (PlayingTime && Grid->Col() > 3 && Grid->Row() > 0 && Mods == Qt::NoModifier &&
        ValueManager(Grid)->RowEvent(Grid->Row()) >= 0 &&
        !ValueManager(Grid)->IsComputed(Grid->Col(), Grid->Row())) {
        switch (Key) {
        case Qt::Key_Space:
        case Qt::Key_Insert:
            CellCommand(Grid, Current == "o" ? "x" : Current == "x" ? "" : "o");
            Key = 0;
            return;
        case Qt::Key_Delete:
            CellCommand(Grid, std::string());
            Key = 0;
            return;
        case Qt::Key_O:
            CellCommand(Grid, "o");
            Key = 0;
            return;
        case Qt::Key_X:
            CellCommand(Grid, "x");
            Key = 0;
            return;
        default:
            break;
        }
    }
    // Ctrl+Insert and Ctrl+Delete insert or delete a row in event and line-up grids; other grids
    // leave the key unhandled.
    if (Mods == Qt::ControlModifier && (Key == Qt::Key_Insert || Key == Qt::Key_Delete) &&
        Grid->Row() > 0) {
        const bool RowGrid = IsEventGrid(Grid) || Grid == sgHostLineUp || Grid == sgGuestLineUp;
        if (!RowGrid)
            return;
        if (Key == Qt::Key_Insert)
            InsertEmptyRow(Grid, Grid->Row());
        else
            DeleteRow(Grid, Grid->Row());
        Key = 0;
    }
}

void TMatchGrids::DblClick(TKVTStringGrid* Grid) {
    // A double click acts like Space on the side and plus-minus cells, and does nothing elsewhere.
    int Key = Qt::Key_Space;
    const bool PlayingTime = Grid == sgHostPlayingTime || Grid == sgGuestPlayingTime;
    if ((IsEventGrid(Grid) && Grid->Col() == 0) || (PlayingTime && Grid->Col() > 3))
        KeyDown(Grid, Key, Qt::NoModifier);
}

void TMatchGrids::InsertEmptyRow(TKVTStringGrid* Grid, int Row) {
    ChangeRow(Grid, Row, InsertGridRow, InsertGridColumn);
}

void TMatchGrids::DeleteRow(TKVTStringGrid* Grid, int Row) {
    ChangeRow(Grid, Row, DeleteGridRow, DeleteGridColumn);
}

void TMatchGrids::ChangeRow(TKVTStringGrid* Grid, int Row, TGridLineCommand RowCommand,
                            TGridLineCommand GoalColumnCommand) {
    HideEditor(Grid);
    // A line-up row also lives in the side's statistics and playing-time grids, so all three
    // change together to keep rows aligned.
    if (Grid == sgHostLineUp || Grid == sgGuestLineUp) {
        const TSide Side = Grid == sgGuestLineUp ? sdGuest : sdHost;
        for (TKVTStringGrid* G : {Grid, StatsGrid(Side), PlayingTimeGrid(Side)}) {
            HideEditor(G);
            RowCommand(G, Row);
        }
    } else {
        RowCommand(Grid, Row);
        // Goal row R owns playing-time column R + 3 (goal R - 1), so row 1 maps to column 4;
        // inserting or deleting a goal moves that column in both playing-time grids.
        if (Grid == sgGoalGrid)
            for (TKVTStringGrid* G : {sgHostPlayingTime, sgGuestPlayingTime}) {
                HideEditor(G);
                GoalColumnCommand(G, Row + 3);
            }
    }
    FHost.GridModified(Grid);
}

void TMatchGrids::SwapLineUps() {
    for (TKVTStringGrid* G : FGrids)
        HideEditor(G);
    // Statistics swap from column 1, and their names follow the line-ups at the next
    // RefreshAfterBuild.
    SwapTexts(sgHostLineUp, sgGuestLineUp, 0);
    SwapTexts(sgHostStats, sgGuestStats, 1);
    SwapTexts(sgHostPlayingTime, sgGuestPlayingTime, 0);
    // One report covers all three swaps.
    FHost.GridModified(sgHostLineUp);
}

bool TMatchGrids::LoadLastLineUp(TSide Side, const std::string& TeamName,
                                 const TPackedDate& Date) {
    TTournament& T = FHost.Tournament();
    TItem* Item = T.Teams().FindByName(TeamName);
    // An unknown team name is not searched; with no line-up found a message is shown and the grid
    // stays untouched.
    const TLineUp* Last =
        Item->IsValid() ? T.Matches().GetLastLineUp(static_cast<TTeam*>(Item), Date) : nullptr;
    if (!Last) {
        ShowErrorLText(MakeLTextParams("msgPreviousLineUpNotFound", TeamName));
        return false;
    }
    TKVTStringGrid* L = LineUpGrid(Side);
    HideEditor(L);
    // From row 1 down, only the names of entries whose starter test gives lTrue are written, and
    // the other line-up cells stay empty.
    ClearGridCells(L, 1, 0);
    L->SetCol(0);
    L->SetRow(1);
    int R = 1;
    for (const TPlayerStat& E : Last->Entries) {
        if (R >= L->RowCount())
            break;
        if (LineUpIsStarter3(E.Entry) != lTrue)
            continue;
        L->SetCells(0, R++, PlayerName(E.Player));
    }
    FHost.GridModified(L);
    return true;
}

void TMatchGrids::StoreListEntry(TKVTStringGrid* Grid, const std::string& Text) {
    const TGridValueManager* M = ValueManager(Grid);
    const int Col = Grid->Col();
    const int Row = Grid->Row();
    // Header rows and cells the manager forbids are ignored; after storing, the cursor moves one
    // row down unless it is on the last row.
    if (Row < 1 || (M && !M->IsEditable(Col, Row)))
        return;
    HideEditor(Grid);
    Grid->SetCells(Col, Row, Text);
    if (Row < Grid->RowCount() - 1)
        Grid->SetRow(Row + 1);
    Grid->Invalidate();
    FHost.GridModified(Grid);
}

void TMatchGrids::PushStatDefaults(TKVTStringGrid* Grid, int ACol) {
    const TGridValueManager* M = ValueManager(Grid);
    const TPlayerStatList& List = FHost.Tournament().Options().PlayerStats();
    // Column ACol stands for statistic ACol - 1, and only empty cells in placeholder state receive
    // the default.
    if (!M || ACol < 1 || ACol > List.Count())
        return;
    const std::string& Default = List.Items(ACol - 1).DefaultValue;
    HideEditor(Grid);
    bool Changed = false;
    for (int R = 1; R < Grid->RowCount(); ++R)
        if (M->GetCellState(ACol, R) == csPlaceholder && Grid->Cells(ACol, R).empty()) {
            Grid->SetCells(ACol, R, Default);
            Changed = true;
        }
    Grid->Invalidate();
    // The values filled in are part of the match: it is rebuilt like after any other change.
    if (Changed)
        FHost.GridModified(Grid);
}

// ---- suggestions while typing
// ---------------------------------------------------------------------

void TMatchGrids::PickListItems(TKVTStringGrid* Grid, int ACol, int ARow,
                                std::vector<std::string>& Items) {
    Items.clear();
    const TDefinition* D = TGridFields::Definition(Grid, ACol);
    // Columns without a definition or without a list offer nothing.
    if (!D || !D->HasList())
        return;
    const std::string& Text = Grid->Cells(ACol, ARow);
    if (FSuggestions == esList && D->GetStrings()) {
        // In list mode, it offers at most as many names starting with the cell text as the
        // drop-down shows, or 8 without an in-place editor.
        const int Rows = Grid->InplaceEditor() ? Grid->InplaceEditor()->DropDownRows() : 8;
        D->GetStrings()->ListStartingWith(Text, Items, Rows);
    }
    // The definition follows the cell text in every suggestion mode.
    D->FollowText(Text);
}

void TMatchGrids::PatternText(TKVTStringGrid* Grid, int ACol, const std::string& Typed,
                              std::string& SelText) {
    SelText.clear();
    // Only auto-complete mode with typed text completes anything.
    if (FSuggestions != esAutoComplete || Typed.empty())
        return;
    const TDefinition* D = TGridFields::Definition(Grid, ACol);
    if (!D || !D->GetStrings())
        return;
    const std::string Completion = D->GetStrings()->FirstStartingWith(Typed);
    // SelText is the part past the typed text, so typed Ro with first match Rossi gives ssi; a
    // match no longer than the typed text gives nothing.
    if (Completion.size() > Typed.size())
        SelText = Completion.substr(Typed.size());
}

// ---- painting
// -------------------------------------------------------------------------------------

void TMatchGrids::DrawCell(TKVTStringGrid* Grid, QPainter& Painter, int ACol, int ARow,
                           const QRect& Rect, unsigned State) {
    // Fixed cells, and cells the manager reports as having no event or as typed, are left to the
    // grid's own painting.
    if (ARow < Grid->FixedRows() || ACol < Grid->FixedCols())
        return;
    (void)State;
    const TGridValueManager* M = ValueManager(Grid);
    if (!M)
        return;
    const TCellState CellState = M->GetCellState(ACol, ARow);
    if (CellState == csNoEvent || CellState == csTyped)
        return;
    std::string Text;
    QColor Background = Painter.brush().color();
    QColor Color = BGRColor(SilverColor);
    // Computed cells show their value white on grey; placeholder cells show their placeholder in
    // silver over the painter's current brush.
    if (CellState == csComputed) {
        Background = BGRColor(GreyColor);
        Color = Qt::white;
        Text = M->GetComputedText(ACol, ARow);
    } else {
        Text = M->GetPlaceholderText(ACol, ARow);
    }
    Painter.save();
    Painter.fillRect(Rect, Background);
    Painter.setClipRect(Rect, Qt::IntersectClip);
    Painter.setPen(Color);
    const QFontMetrics Metrics(Painter.font());
    // Text is clipped to the cell and starts at the grid's indent, with its baseline at the font
    // ascent plus two pixels below the cell top.
    Painter.drawText(
        QPoint(Rect.left() + Grid->DefaultIndent(), Rect.top() + 2 + Metrics.ascent()),
        ToQString(Text));
    Painter.restore();
}
