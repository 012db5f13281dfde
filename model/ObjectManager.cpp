/*
 * Keeps released objects on a vector used as a stack, with FTop counting the spares. Release
 * doubles the vector when it is full, and Acquire halves it when mostly empty, never below
 * MinCapacity.
 */
#include "model/ObjectManager.h"

namespace {
constexpr std::size_t MinCapacity = 128;
}

TObjectManager::TObjectManager() : FItems(MinCapacity), FThread(std::this_thread::get_id()) {}

TKVTOwner<TKVTObject> TObjectManager::Acquire() {
    std::unique_ptr<TKVTObject> Object;
    if (FTop > 0) {
        --FTop;
        Object = std::move(FItems[FTop]);
        // For example, 256 slots with 128 spares left shrink to 128.
        if (FItems.size() >= 2 * static_cast<std::size_t>(FTop) &&
            FItems.size() >= 2 * MinCapacity)
            FItems.resize(FItems.size() / 2);
    } else {
        Object = CreateObject();
    }
    Object->Reset();
    Object->FObjectPool = weak_from_this();
    return TKVTOwner<TKVTObject>(Object.release());
}

void TObjectManager::Release(std::unique_ptr<TKVTObject> Object) {
    if (!Object)
        return;
    if (static_cast<std::size_t>(FTop) == FItems.size())
        FItems.resize(FItems.size() * 2);
    FItems[FTop] = std::move(Object);
    ++FTop;
}
