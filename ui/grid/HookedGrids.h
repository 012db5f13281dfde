#pragma once
// The grids whose hooks capture their owner. The owner keeps one of these as a member declared
// after everything its hooks reach, so that it is destroyed first: from then on no grid calls
// back into an owner that is half gone, whatever order the widgets go in.

#include <QPointer>
#include <vector>

class TKVTCustomGrid;

class THookedGrids {
public:
    THookedGrids() = default;
    THookedGrids(const THookedGrids&) = delete;
    THookedGrids& operator=(const THookedGrids&) = delete;
    ~THookedGrids() { ClearAll(); }

    // Notes a grid whose hooks the owner installed; a grid noted twice is kept once.
    void Add(TKVTCustomGrid* Grid);
    // Empties the hooks of every noted grid that still exists.
    void ClearAll();

private:
    std::vector<QPointer<TKVTCustomGrid>> FGrids;
};
