/*
 * Keeps a process-wide registry of view frames, which it does not own, and broadcasts refreshes,
 * closes and item changes to them. The instance registers itself on construction. Each broadcast
 * walks a snapshot of the list because a handler may change the list while it runs.
 */
#include "ui/frames/FrameCollection.h"

#include <algorithm>
#include <exception>

#include "ui/frames/FrameHost.h"
#include "ui/frames/ObjectFrame.h"

namespace {

TObjectFrameCollection* GInstance = nullptr;

} // namespace

TObjectFrameCollection::TObjectFrameCollection() {
    GInstance = this;
}

TObjectFrameCollection::~TObjectFrameCollection() {
    // Only clears the global when no later instance has replaced it.
    if (GInstance == this)
        GInstance = nullptr;
}

TObjectFrameCollection* TObjectFrameCollection::Instance() {
    return GInstance;
}

void TObjectFrameCollection::Add(TObjectFrame* Frame) {
    if (std::find(FFrames.begin(), FFrames.end(), Frame) == FFrames.end())
        FFrames.push_back(Frame);
}

void TObjectFrameCollection::Remove(TObjectFrame* Frame) {
    std::erase(FFrames, Frame);
}

void TObjectFrameCollection::RefreshAll() {
    std::exception_ptr First;
    // A frame's update may open or close windows: walk a copy and skip frames gone meanwhile.
    const std::vector<TObjectFrame*> Copy = FFrames;
    for (TObjectFrame* Frame : Copy) {
        // A frame dropped from the live list during an earlier frame's update is skipped rather
        // than called.
        if (std::find(FFrames.begin(), FFrames.end(), Frame) == FFrames.end())
            continue;
        if (!(Frame->FrameFlags() & ffRefreshAll) || !Frame->isVisible())
            continue;
        try {
            if (!Frame->ClassAvailable()) {
                // The frame's host closes it instead of updating it, and the loop goes on with the
                // rest.
                Frame->Host()->CloseFrame(Frame);
                continue;
            }
            Frame->UpdateComponents();
            Frame->FullUpdate();
        } catch (...) {
            // Only the first exception is kept and rethrown after every frame had its turn; later
            // ones are dropped.
            if (!First)
                First = std::current_exception();
        }
    }
    if (First)
        std::rethrow_exception(First);
}

void TObjectFrameCollection::CloseAll() {
    const std::vector<TObjectFrame*> Copy = FFrames;
    for (TObjectFrame* Frame : Copy)
        if (Frame->FrameFlags() & ffCloseOnChange)
            Frame->Host()->CloseFrame(Frame);
}

void TObjectFrameCollection::ItemRemoved(TKVTObject* Item) {
    const std::vector<TObjectFrame*> Copy = FFrames;
    for (TObjectFrame* Frame : Copy)
        if (std::find(FFrames.begin(), FFrames.end(), Frame) != FFrames.end())
            Frame->ItemRemoved(Item);
}

void TObjectFrameCollection::ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) {
    const std::vector<TObjectFrame*> Copy = FFrames;
    for (TObjectFrame* Frame : Copy)
        if (std::find(FFrames.begin(), FFrames.end(), Frame) != FFrames.end())
            Frame->ItemReplaced(OldItem, NewItem);
}
