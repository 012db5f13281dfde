/*
 * Holds guarded pointers to the noted grids, skipping nulls and duplicates, and clears the hooks
 * only of grids that still exist.
 */
#include "ui/grid/HookedGrids.h"

#include <algorithm>

#include "ui/grid/KVTGrid.h"

void THookedGrids::Add(TKVTCustomGrid* Grid) {
    if (!Grid || std::find(FGrids.begin(), FGrids.end(), Grid) != FGrids.end())
        return;
    FGrids.emplace_back(Grid);
}

void THookedGrids::ClearAll() {
    for (const QPointer<TKVTCustomGrid>& Grid : FGrids)
        if (Grid)
            Grid->ClearHooks();
    FGrids.clear();
}
