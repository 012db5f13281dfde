/*
 * Builds one player table of 20,000 rows in a string grid and wraps it in a stat grid, then times
 * three ways of turning it into output: the text saver, the HTML saver and column formatting. Each
 * benchmark builds its own table before its timed loop, so only the save or format is measured.
 * The table's twelve columns come from a fixed list of statistic identifiers, which sets both each
 * column's statistic and its header text.
 */
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include "model/StatInfo.h"
#include "model/TextFile.h"
#include "ui/grid/StatGrid.h"
#include "ui/grid/StringGrid.h"

namespace {

constexpr int Rows = 20000;

// A player table of 20,000 rows: a place, a name, ten statistics with counts in brackets and a
// two-line note in every tenth row.
class TReportTable {
public:
    TKVTStringGrid Grid;
    TStatGrid Stat{&Grid};

    TReportTable() {
        const std::uint8_t Stats[] = {siNo,       siName,      siGames,     siMinutes,
                                      siGoals,    siAssists,   siPoints,    siYellowCards,
                                      siRedCards, siPlusMinus, siPenalties, siOther};
        Grid.SetColCount(static_cast<int>(std::size(Stats)));
        // One extra row for the header: row 0 is fixed and data rows run from 1 to 20,000.
        Grid.SetRowCount(Rows + 1);
        Grid.SetFixedRows(1);
        Grid.SetFixedCols(0);
        for (int C = 0; C < Grid.ColCount(); ++C) {
            Stat.CreateColumn(C, TStatInfo(Stats[C], 0, dmTotal, 0, 0));
            Grid.SetCells(C, 0, StatIdentifier(Stats[C]));
        }
        Grid.SetUpdateState(true);
        for (int R = 1; R <= Rows; ++R) {
            Grid.SetCells(0, R, std::to_string(R) + ".");
            // Spreads names over the range, e.g. row 1 gives "Player 7919" and row 2 "Player
            // 15838".
            Grid.SetCells(1, R, "Player " + std::to_string(R * 7919 % 100000));
            // Fills columns 2 to 10 with a value and a bracketed count, e.g. row 5, column 3 gives
            // "15 (5)"; the last column is left to the note below.
            for (int C = 2; C < Grid.ColCount() - 1; ++C)
                Grid.SetCells(C, R,
                              std::to_string((R * C) % 37) + " (" + std::to_string(R % 9) + ")");
            // Only rows 10, 20, 30 and so on get the note; the last column stays empty in all
            // other rows.
            if (R % 10 == 0)
                Grid.SetCells(Grid.ColCount() - 1, R, "first line|second line");
        }
        Grid.SetUpdateState(false);
        // Set after the fill and before any saver or formatting call reads the grid.
        Stat.SummaryRows = 2;
    }
};

void TextReport20000Rows(benchmark::State& State) {
    TReportTable T; // built outside the timed loop
    for (auto _ : State) {
        // A new stream in every iteration keeps each save's output apart from the previous one.
        TTextFileStream Stream("unused");
        T.Stat.TextSaver->Save(Stream, "Tournament by player", "Stage 1 / Home");
        benchmark::DoNotOptimize(Stream.Bytes().data());
    }
}
BENCHMARK(TextReport20000Rows)->Unit(benchmark::kMillisecond);

void HTMLReport20000Rows(benchmark::State& State) {
    TReportTable T; // built outside the timed loop
    for (auto _ : State) {
        TTextFileStream Stream("unused");
        T.Stat.HTMLSaver->Save(Stream, "Tournament by player", "Stage 1 / Home");
        benchmark::DoNotOptimize(Stream.Bytes().data());
    }
}
BENCHMARK(HTMLReport20000Rows)->Unit(benchmark::kMillisecond);

void FormatColumns20000Rows(benchmark::State& State) {
    TReportTable T; // built outside the timed loop
    for (auto _ : State)
        T.Stat.FormatColumns();
}
BENCHMARK(FormatColumns20000Rows)->Unit(benchmark::kMillisecond);

} // namespace
