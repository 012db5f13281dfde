// A grid of 20 columns and 100,000 rows: one full repaint scrolled into the middle, and sizing
// every column to its widest text.

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include "ui/grid/StringGrid.h"

namespace {

constexpr int Columns = 20;
constexpr int Rows = 100000;

std::unique_ptr<TKVTStringGrid> MakeBigGrid() {
    auto Grid = std::make_unique<TKVTStringGrid>();
    Grid->resize(1600, 900);
    Grid->SetColCount(Columns);
    Grid->SetRowCount(Rows);
    Grid->SetDefaultRowHeight(17);
    Grid->SetOptions(Grid->Options() + goPushing);
    for (int C = 0; C < Columns; ++C)
        Grid->SetCells(C, 0, "Column " + std::to_string(C));
    for (int R = 1; R < Rows; ++R) {
        Grid->SetCells(0, R, std::to_string(R) + ".");
        Grid->SetCells(1, R, "Player " + std::to_string(R * 7919 % 100003));
        for (int C = 2; C < Columns; ++C)
            Grid->SetCells(C, R, std::to_string((R * 31 + C * 17) % 1000));
    }
    Grid->show();
    Grid->SetTopRow(Rows / 2);
    Grid->SetRow(Rows / 2 + 3);
    return Grid;
}

TKVTStringGrid& BigGrid() {
    // Kept to the end of the process on purpose: a widget must not outlive the application
    // object, and a static would be destroyed after it.
    static TKVTStringGrid* Grid = MakeBigGrid().release();
    return *Grid;
}

void GridFullRepaint(benchmark::State& State) {
    TKVTStringGrid& Grid = BigGrid();
    QImage Image(Grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State) {
        QPainter Painter(&Image);
        Grid.PaintTo(Painter, Image.rect());
        Painter.end();
        benchmark::DoNotOptimize(Image.bits());
    }
}
BENCHMARK(GridFullRepaint)->Unit(benchmark::kMillisecond);

void GridSizeEveryColumn(benchmark::State& State) {
    TKVTStringGrid& Grid = BigGrid();
    int Extra = 0;
    for (auto _ : State) {
        for (int C = 0; C < Columns; ++C)
            Grid.SetColWidths(C, Grid.MaxColTextWidth(C) + 8 + (Extra & 1));
        ++Extra;
    }
}
BENCHMARK(GridSizeEveryColumn)->Unit(benchmark::kMillisecond);

} // namespace
