#pragma once
// What the benchmarks of the views share: the 5,000-match demo (20 teams, 12 seasons, seed 7)
// as the frames' tournament, made once.

#include "BenchPaint.h"
#include "model/Tournament.h"
#include "tools/DemoTournament.h"
#include "ui/frames/FrameCollection.h"
#include "ui/frames/ObjectFrame.h"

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
