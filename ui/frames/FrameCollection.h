#pragma once
// The registry of every live view frame: it broadcasts refreshes, closes and the removal or
// replacement of data items. The main window makes the one instance.

#include <vector>

class TKVTObject;
class TObjectFrame;

class TObjectFrameCollection {
public:
    // Becomes the process-wide collection.
    TObjectFrameCollection();
    ~TObjectFrameCollection();
    TObjectFrameCollection(const TObjectFrameCollection&) = delete;
    TObjectFrameCollection& operator=(const TObjectFrameCollection&) = delete;

    // Null when none exists.
    static TObjectFrameCollection* Instance();

    // Appends unless present.
    void Add(TObjectFrame* Frame);
    void Remove(TObjectFrame* Frame);
    int Count() const { return static_cast<int>(FFrames.size()); }
    const std::vector<TObjectFrame*>& Frames() const { return FFrames; }

    // Every visible frame that takes part in refreshes runs its full update, or is closed
    // when its class is no longer available. A failing frame does not stop the others; the
    // first failure is thrown afterwards.
    void RefreshAll();
    // Closes every frame that closes when the open tournament changes (search views stay).
    void CloseAll();
    // Both go over a copy of the list, so a frame may close itself in response.
    void ItemRemoved(TKVTObject* Item);
    void ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem);

private:
    std::vector<TObjectFrame*> FFrames; // not owned
};
