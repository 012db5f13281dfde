/*
 * Checks the per-type object pool: released objects go onto a spare stack and come back from
 * AcquireObject without being rebuilt, with their per-use state cleared. The counters Built,
 * Destroyed and MaintenanceFreed, reset at the start of each test, show whether an object was
 * constructed, destroyed or only recycled. Objects made outside a pool, or whose thread's pool has
 * ended, are destroyed on release instead.
 */
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

#include "model/ObjectManager.h"

namespace {

int Built = 0;
int Destroyed = 0;
int MaintenanceFreed = 0;

// Stands for a pooled row with a costly owned part built once by its constructor.
struct TRow : TKVTObject {
    // Built counts constructions, so a recycled row leaves it unchanged. Part's address shows
    // whether owned parts survive recycling.
    TRow() : Part(std::make_unique<int>(0)) { ++Built; }
    ~TRow() override { ++Destroyed; }
    std::unique_ptr<int> Part;
};

struct TRowPool : TObjectManagerOf<TRow> {};

void GiveMaintenance(TKVTObject& Object) {
    // A maintenance record is never looked into here; any heap object stands in for it.
    Object.AdoptMaintenance(reinterpret_cast<TMaintenance*>(new int(7)), [](TMaintenance* P) {
        // The deleter frees the int and counts the call, so the tests can tell that a released
        // object gave up its maintenance record.
        delete reinterpret_cast<int*>(P);
        ++MaintenanceFreed;
    });
}

void ResetCounters() {
    Built = Destroyed = MaintenanceFreed = 0;
}

} // namespace

TEST(ObjectManager, SpareStackGrowsByDoublingAndShrinksByHalving) {
    ResetCounters();
    auto Pool = std::make_shared<TRowPool>();
    // The spare stack starts with room for 128. Releasing 200 rows doubles it to 256, and
    // acquiring 137 of them back leaves 63 on the stack, which halves it to 128.
    EXPECT_EQ(Pool->Capacity(), 128);
    std::vector<TKVTOwner<TRow>> Rows;
    for (int I = 0; I < 200; ++I)
        Rows.push_back(Pool->AcquireObject());
    EXPECT_EQ(Built, 200);
    Rows.clear();
    EXPECT_EQ(Pool->Top(), 200);
    EXPECT_EQ(Pool->Capacity(), 256);
    EXPECT_EQ(Destroyed, 0);
    for (int I = 0; I < 137; ++I)
        Rows.push_back(Pool->AcquireObject());
    EXPECT_EQ(Built, 200);
    EXPECT_EQ(Pool->Top(), 63);
    EXPECT_EQ(Pool->Capacity(), 128);
}

TEST(ObjectManager, ObjectHandedOutAgainCarriesNothingOfItsPreviousUse) {
    ResetCounters();
    auto Pool = std::make_shared<TRowPool>();
    TKVTOwner<TRow> Row = Pool->AcquireObject();
    EXPECT_EQ(Row->ObjectPool(), Pool.get());
    TRow* First = Row.get();
    int* Part = Row->Part.get();
    int Node = 0;
    Row->WorkValue = &Node;
    Row->TreeFlags = kvttfExpanded;
    Row->Flags = kvtfCanHaveMaintenance;
    GiveMaintenance(*Row);
    // Releasing frees the maintenance record at once, before the row is handed out again.
    ReleaseKVTObject(std::move(Row));
    EXPECT_EQ(MaintenanceFreed, 1);
    EXPECT_EQ(Pool->Top(), 1);

    Row = Pool->AcquireObject();
    EXPECT_EQ(Row.get(), First);
    EXPECT_EQ(Row->Part.get(), Part); // owned parts are kept, not built again
    EXPECT_EQ(Built, 1);
    EXPECT_FALSE(Row->HasMaintenance());
    EXPECT_EQ(Row->WorkValue, nullptr);
    EXPECT_EQ(Row->TreeFlags, 0);
    EXPECT_EQ(Row->Flags, kvtfCanHaveMaintenance); // a property of the class, not of a use
}

TEST(ObjectManager, ObjectsOutsideAPoolOrItsThreadAreDestroyed) {
    ResetCounters();
    TKVTOwner<TRow> Plain = MakeKVT<TRow>();
    GiveMaintenance(*Plain);
    EXPECT_EQ(Plain->ObjectPool(), nullptr);
    Plain.reset();
    EXPECT_EQ(Destroyed, 1);
    EXPECT_EQ(MaintenanceFreed, 1);

    // Made on a worker thread whose pool ends with it, released here.
    TKVTOwner<TRow> Stray;
    TRowPool* WorkerPool = nullptr;
    std::thread Worker([&] {
        // ThreadObjectManager gives one pool per thread, and the worker's pool ends with the
        // worker. The row it acquired then names no pool, so resetting it destroys the row instead
        // of returning it.
        WorkerPool = &ThreadObjectManager<TRowPool>();
        Stray = WorkerPool->AcquireObject();
    });
    Worker.join();
    EXPECT_NE(WorkerPool, &ThreadObjectManager<TRowPool>());
    EXPECT_EQ(Stray->ObjectPool(), nullptr);
    Stray.reset();
    EXPECT_EQ(Destroyed, 2);
    // This thread's pool stays empty, so the stray row was not pushed onto it.
    EXPECT_EQ(ThreadObjectManager<TRowPool>().Top(), 0);
}

TEST(ObjectManager, OwningListReleasesPooledEntriesToTheirPool) {
    ResetCounters();
    auto Pool = std::make_shared<TRowPool>();
    TKVTList Rows(TListOwnership::Owns);
    // Acquire gives a pooled row and MakeKVT a plain one. FreeAll on an owning list returns the
    // first to its pool and destroys the second.
    Rows.Add(Pool->Acquire());
    Rows.Add(MakeKVT<TRow>());
    Rows.FreeAll();
    EXPECT_EQ(Pool->Top(), 1);
    EXPECT_EQ(Destroyed, 1);
}
