#pragma once
// Pixel arithmetic shared by the grid's layout, painting and mouse code.

#include <algorithm>

#include "ui/grid/KVTGrid.h"

namespace GridMetrics {

// Pixel positions saturate far beyond any screen, so that sums over many cells never overflow.
constexpr int FarAway = 1 << 30;

inline int Advance(int Position, int Span) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(Position) + Span, FarAway));
}

// Room taken by a cell with its line; cells of no size take none.
inline int CellSpan(const TGridAxisDrawInfo& Axis, int Index) {
    return std::max(0, Axis.GetExtent(Index) + Axis.EffectiveLineWidth);
}

inline TGridRect NormalRect(const TGridCoord& A, const TGridCoord& B) {
    return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

inline bool PointInRect(const TGridCoord& P, const TGridRect& R) {
    return P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom;
}

} // namespace GridMetrics
