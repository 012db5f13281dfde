/*
 * Shows the filtered tournament on three tab pages, each a three-column string grid wrapped in its
 * own TStatGrid. Calculate fills the owned FSummaries in one pass, reading the mirror box on the
 * results page, and UpdateContent turns those summaries into rows: the event totals and match
 * averages, the two sides' totals, and one row per final score with its share of the games. The
 * report hooks (locking, freeing, unlocking, aborting) run over all three tables in page order
 * through AllTables, so every table gets its BeginUpdate and a matching EndUpdate.
 */
#include "ui/views/SummaryFrame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

#include "model/Conversions.h"
#include "model/Errors.h"
#include "model/LText.h"
#include "model/Scores.h"
#include "model/StatInfo.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "stats/RowProcessors.h"
#include "ui/base/QtText.h"
#include "ui/frames/FrameHost.h"
#include "ui/grid/StatGrid.h"
#include "ui/grid/StringGrid.h"

namespace {

// The events page: the games first, the attendance last; the host/guest page leaves both out.
constexpr std::uint8_t EventStats[] = {siGames,        siGoals,           siAssists,
                                       siPenaltyGoals, siMissedPenalties, siOwnGoals,
                                       siYellowCards,  siRedCards,        siAttendance};
constexpr std::uint8_t SideStats[] = {siGoals,    siAssists,     siPenaltyGoals, siMissedPenalties,
                                      siOwnGoals, siYellowCards, siRedCards};

// Column widths in pixels, name or score first. The host/guest grid reuses the events widths, and
// ResizeGrid applies them after FormatColumns so they take precedence.
constexpr int EventsWidths[] = {150, 100, 100};
constexpr int ScoresWidths[] = {64, 64, 100};

// Two display formats shared by every value cell: totals with no decimals and the sfEmptyAsZero
// flag, and per-match averages with two decimals and no flags.
const TStatInfo TotalInfo(0, 0, dmTotal, 0, sfEmptyAsZero);
const TStatInfo AverageInfo(0, 0, dmMatchAverage, 2, 0);

// All three pages use this grid: a single fixed header row, no fixed columns and whole-row
// selection, so the grids differ only in their object names.
TKVTStringGrid* NewSummaryGrid(QWidget* Page, const char* Name) {
    auto* Grid = new TKVTStringGrid(Page);
    Grid->setObjectName(Name);
    Grid->SetColCount(3);
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(1);
    Grid->SetDefaultIndent(3);
    Grid->SetDefaultRowHeight(17);
    Grid->SetOptions(Grid->Options() + goFixedVertLine + goFixedHorzLine + goFixFix3D +
                     goVarFix3D + goFixVar3D + goRowSelect);
    return Grid;
}

// An empty key leaves its header cell blank instead of being translated, which is how the caption
// column of the events and host/guest pages stays unlabelled.
void WriteHeaders(TKVTStringGrid& Grid, const std::array<const char*, 3>& Keys) {
    for (int C = 0; C < 3; ++C) {
        const char* Key = Keys[static_cast<std::size_t>(C)];
        Grid.SetCells(C, 0, *Key ? TranslateKey(Key) : std::string());
    }
}

// Every statistic the tables list must have an aggregate once Calculate has run; a missing one
// throws EKVTInternalError rather than showing an empty cell.
const TTimedStatAgg& AggregateOf(const TTournamentSummary& Summary, std::uint8_t Stat) {
    const TTimedStatAgg* Agg = Summary.GetAggregate(Stat);
    if (!Agg)
        throw EKVTInternalError();
    return *Agg;
}

// A side that took no match (every match on neutral ground) has nothing to show, not zeros.
std::string SideText(const TTournamentSummary& Side, std::uint8_t Stat) {
    if (Side.Matches.IsZero())
        return std::string();
    // A side only ever shows totals, never averages.
    return AggregateOf(Side, Stat).GetTimedText(TotalInfo);
}

void SetWidths(TKVTStringGrid& Grid, const int (&Widths)[3]) {
    for (int C = 0; C < 3; ++C)
        Grid.SetColWidths(C, Widths[C]);
}

} // namespace

// Builds the three pages, each page's grid and the mirror box before wrapping the grids. Because
// Calculate reads the mirror box, a click is sent through MaskChanged so that the next calculation
// sees the new state.
TSummaryFrame::TSummaryFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TStatFrame(Owner, std::move(Host)), FSummaries(std::make_unique<TTournamentSummaries>()) {
    SetTitle("capSummary");
    // The sides are this view's own business: it shows both, the hosts and the guests.
    SetSelectorMask(static_cast<std::uint16_t>(SelectorMask() & ~scHomeAway));

    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    pcSummary = new QTabWidget(this);
    pcSummary->setObjectName("pcSummary");
    pcSummary->setDocumentMode(true);
    Layout->addWidget(pcSummary, 1);
    // Adds a tab whose caption is the given key and gives it a margin-free vertical layout, which
    // the grids are added to just below.
    auto Page = [this](const char* Name, const char* Key) {
        auto* P = new QWidget;
        P->setObjectName(Name);
        pcSummary->addTab(P, Key);
        auto* PageLayout = new QVBoxLayout(P);
        PageLayout->setContentsMargins(0, 0, 0, 0);
        PageLayout->setSpacing(2);
        return P;
    };
    tsEvents = Page("tsEvents", "capEvents");
    tsHostGuest = Page("tsHostGuest", "capHost/capGuest");
    tsResults = Page("tsResults", "capResults");
    sgEvents = NewSummaryGrid(tsEvents, "sgEvents");
    tsEvents->layout()->addWidget(sgEvents);
    sgHostGuest = NewSummaryGrid(tsHostGuest, "sgHostGuest");
    tsHostGuest->layout()->addWidget(sgHostGuest);
    sgScores = NewSummaryGrid(tsResults, "sgScores");
    tsResults->layout()->addWidget(sgScores);
    // Only the results page has this bottom strip. It holds the mirror box, and the stretch pushes
    // the box to the left.
    auto* Bottom = new QWidget(tsResults);
    Bottom->setObjectName("pnBottom");
    auto* BottomLayout = new QHBoxLayout(Bottom);
    BottomLayout->setContentsMargins(4, 2, 4, 4);
    chbMirror = new QCheckBox("capMirrorOn", Bottom);
    chbMirror->setObjectName("chbMirror");
    BottomLayout->addWidget(chbMirror);
    BottomLayout->addStretch(1);
    tsResults->layout()->addWidget(Bottom);
    pcSummary->setCurrentWidget(tsEvents);
    connect(chbMirror, &QCheckBox::clicked, this, [this] { MaskChanged(); });

    for (TKVTStringGrid* G : {sgEvents, sgHostGuest, sgScores})
        InstallGridHandlers(*G);
    FEvents = std::make_unique<TStatGrid>(sgEvents);
    FHostGuest = std::make_unique<TStatGrid>(sgHostGuest);
    FScores = std::make_unique<TStatGrid>(sgScores);
}

TSummaryFrame::~TSummaryFrame() = default;

// LockReports, FreeReportObjects, UnlockReports and CycleAborted all loop over this array, so a
// fourth table would have to be added here to take part in them.
std::array<TStatGrid*, 3> TSummaryFrame::AllTables() const {
    return {FEvents.get(), FHostGuest.get(), FScores.get()};
}

void TSummaryFrame::LockReports() {
    TStatFrame::LockReports();
    for (TStatGrid* T : AllTables())
        T->BeginUpdate();
}

void TSummaryFrame::FreeReportObjects() {
    TStatFrame::FreeReportObjects();
    for (TStatGrid* T : AllTables())
        T->FreeColumnObjects();
}

void TSummaryFrame::UnlockReports() {
    TStatFrame::UnlockReports();
    // Each table ends the update that LockReports began and is told whether the frame has anything
    // to show.
    for (TStatGrid* T : AllTables())
        T->EndUpdate(IsNotEmpty());
}

void TSummaryFrame::CycleAborted() {
    TStatFrame::CycleAborted();
    // What a failed run left half counted is not shown.
    for (TStatGrid* T : AllTables()) {
        T->ClearRows();
        // Closes the update begun in LockReports and passes false, since the rows were just
        // cleared.
        T->EndUpdate(false);
    }
}

void TSummaryFrame::Calculate() {
    // The whole result is written into FSummaries, which UpdateContent and the Summaries accessor
    // read; the mirror flag is passed through as it stands.
    ComputeTournamentSummaries(ProcessorSourceOf(RequireFrameTournament()), Filter(),
                               chbMirror->isChecked(), *FSummaries);
}

void TSummaryFrame::CreateReportObjects() {
    const TTourOptions& Options = RequireFrameTournament().Options();
    // The events and host/guest grids share one layout: a name column and two summary columns. The
    // scores grid differs only in its first column.
    for (TKVTStringGrid* G : {sgEvents, sgHostGuest}) {
        CreateColumn(*G, 0, *Options.CreateStatInfo(siName, 0, 0));
        CreateColumn(*G, 1, *Options.CreateStatInfo(siSummary, 0, 0));
        CreateColumn(*G, 2, *Options.CreateStatInfo(siSummary, 0, 0));
    }
    CreateColumn(*sgScores, 0, *Options.CreateStatInfo(siScore, 0, 0));
    CreateColumn(*sgScores, 1, *Options.CreateStatInfo(siSummary, 0, 0));
    CreateColumn(*sgScores, 2, *Options.CreateStatInfo(siSummary, 0, 0));
}

void TSummaryFrame::EmptyTable() {
    for (TStatGrid* T : AllTables())
        T->ClearRows();
}

void TSummaryFrame::UpdateHeaders() {
    WriteHeaders(*sgEvents, {"", "capTotal", "capAverage"});
    WriteHeaders(*sgHostGuest, {"", "capHost", "capGuest"});
    WriteHeaders(*sgScores, {"capResult", "capTotal", "capPercentage"});
}

// Each grid gets one header row plus one row per entry. For example, the nine EventStats entries
// give the events grid ten rows, with data starting at row 1.
void TSummaryFrame::UpdateContent() {
    const TTournamentSummaries& S = *FSummaries;

    sgEvents->SetRowCount(static_cast<int>(std::size(EventStats)) + 1);
    int Row = 1;
    for (const std::uint8_t Stat : EventStats) {
        const TTimedStatAgg& Agg = AggregateOf(S.All, Stat);
        SetStatStr(*sgEvents, 0, TTourOptions::GetStatCaption(Stat), Row);
        SetStatStr(*sgEvents, 1, Agg.GetTimedText(TotalInfo), Row);
        // The games are what the averages divide by.
        SetStatStr(*sgEvents, 2, Stat == siGames ? std::string() : Agg.GetTimedText(AverageInfo),
                   Row);
        ++Row;
    }

    sgHostGuest->SetRowCount(static_cast<int>(std::size(SideStats)) + 1);
    Row = 1;
    for (const std::uint8_t Stat : SideStats) {
        SetStatStr(*sgHostGuest, 0, TTourOptions::GetStatCaption(Stat), Row);
        SetStatStr(*sgHostGuest, 1, SideText(S.Host, Stat), Row);
        SetStatStr(*sgHostGuest, 2, SideText(S.Guest, Stat), Row);
        ++Row;
    }

    // When no score was recorded, only the scores table is cleared. The two other pages have
    // already been written, and the row count is left untouched.
    if (S.Scores.empty()) {
        FScores->ClearRows();
        return;
    }
    // Percentages use the total number of games: 3 results out of 40 games give 3 * 100.0 / 40 =
    // 7.5, shown as "7.5%". With no games the cell stays empty instead of dividing by zero.
    const int Games = S.All.Matches.GetGames().GetValue();
    sgScores->SetRowCount(static_cast<int>(S.Scores.size()) + 1);
    Row = 1;
    for (const std::uint32_t Entry : S.Scores) {
        // ScoreRowCount and ScoreRowScore both decode the same packed entry, one into the count
        // and one into the score.
        const int Count = ScoreRowCount(Entry);
        SetStatStr(*sgScores, 0, ScoreToText(ScoreRowScore(Entry)), Row);
        SetStatStr(*sgScores, 1, std::to_string(Count), Row);
        SetStatStr(*sgScores, 2,
                   Games > 0 ? FloatToFixed(Count * 100.0 / Games, 1) + "%" : std::string(), Row);
        ++Row;
    }
}

void TSummaryFrame::ResizeGrid() {
    for (TStatGrid* T : AllTables())
        T->FormatColumns();
    SetWidths(*sgEvents, EventsWidths);
    SetWidths(*sgHostGuest, EventsWidths);
    SetWidths(*sgScores, ScoresWidths);
}

TStatGrid& TSummaryFrame::ActiveTable() const {
    // Any page other than the first two maps to the scores table.
    if (pcSummary->currentWidget() == tsEvents)
        return *FEvents;
    if (pcSummary->currentWidget() == tsHostGuest)
        return *FHostGuest;
    return *FScores;
}

std::string TSummaryFrame::PageHeader(QWidget* Page) const {
    QString Caption = pcSummary->tabText(pcSummary->indexOf(Page));
    // Tab captions can carry '&' as a keyboard mnemonic marker, so it is removed. The result reads
    // as the report header, " - ", then the page caption.
    return ReportHeader(" - ") + " - " + FromQString(Caption.remove(QLatin1Char('&')));
}

void TSummaryFrame::SaveStatReport(const std::string& FileName) {
    // Only the table on the page currently shown is saved, with the header of that page.
    SaveGridReport(ActiveTable(), FileName, FrameTitle(), PageHeader(pcSummary->currentWidget()),
                   ReportDetails(" / "));
}

void TSummaryFrame::SaveDumpToStream(TTextFileStream& Stream) {
    // Brings all three tables up to date first, because only the page shown may have been
    // refreshed.
    FullUpdate();
    const std::string Details = ReportDetails(" / ");
    // Each table under the caption of its own page.
    WriteTextReport(*FEvents, Stream, FrameTitle(), PageHeader(tsEvents), Details);
    WriteTextReport(*FHostGuest, Stream, FrameTitle(), PageHeader(tsHostGuest), Details);
    WriteTextReport(*FScores, Stream, FrameTitle(), PageHeader(tsResults), Details);
    // Lets pending events run after the three writes.
    QCoreApplication::processEvents();
}
