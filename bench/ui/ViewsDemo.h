#pragma once
// What the benchmarks of the views share: the 5,000-match demo (20 teams, 12 seasons, seed 7)
// as the frames' tournament, made once, and a grid painted as a window's first paint does.

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "model/Tournament.h"
#include "tools/DemoTournament.h"
#include "ui/frames/FrameCollection.h"
#include "ui/frames/ObjectFrame.h"
#include "ui/grid/StringGrid.h"

struct TViewsDemo {
    TViewsDemo() {
        MakeDemoTournament(Tournament, {20, 12, 7, true});
        Tournament.SetFileName("/tmp/kvt-bench-views.kvt");
        SetFrameTournament(&Tournament);
    }
    TTournament Tournament;
    TObjectFrameCollection Frames;
};

inline TViewsDemo& ViewsDemo() {
    static TViewsDemo D;
    return D;
}

inline void PaintGrid(TKVTStringGrid& Grid) {
    QImage Image(Grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter Painter(&Image);
    Grid.PaintTo(Painter, Image.rect());
    Painter.end();
    benchmark::DoNotOptimize(Image.bits());
}
