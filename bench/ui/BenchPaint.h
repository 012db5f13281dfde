#pragma once
// What the view benchmarks share: the paint of a grid's visible cells into an image, as the
// first paint of a window draws them.
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "ui/grid/StringGrid.h"

inline void FirstPaint(TKVTStringGrid& Grid) {
    QImage Image(Grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter Painter(&Image);
    Grid.PaintTo(Painter, Image.rect());
    Painter.end();
    benchmark::DoNotOptimize(Image.bits());
}
