/*
 * Gives the base of the model objects and the two list kinds built on it. The deleter of an owning
 * pointer sends an object back to its pool if that pool still lives and serves the calling thread,
 * after freeing what the object owns; otherwise it destroys the object. Owning lists release their
 * entries through the same deleter. TKVTList keeps plain pointers, checks each call against its
 * ownership mode and its indices, and sorts and searches with a caller's three-way compare. Sorted
 * inserts go to the upper bound, so equal entries keep their arrival order, and TKVTStringList
 * keeps texts sorted for prefix lookups.
 */
#include "model/KVTObject.h"

#include <algorithm>

#include "model/Checked.h"
#include "model/ObjectManager.h"
#include "model/StrUtils.h"
#include "model/UiServices.h"

void TKVTObjectRelease::operator()(TKVTObject* Object) const {
    if (!Object)
        return;
    // Locking gives a strong reference for the rest of the call, so the pool cannot go while the
    // object is handed back.
    std::shared_ptr<TObjectManager> Pool = Object->FObjectPool.lock();
    // A pool serves only its own thread; an object that outlived its pool's thread, or
    // crossed to another thread, is simply destroyed.
    if (!Pool || !Pool->ServesThisThread()) {
        delete Object;
        return;
    }
    // What the object owns is freed first, so a pooled object waits in the pool without its
    // maintenance record.
    Object->FreeOwned();
    Pool->Release(std::unique_ptr<TKVTObject>(Object));
}

void TKVTObject::ReadFromStream(TKVTStream&) {
    throw EKVTInternalError();
}

void TKVTObject::WriteToStream(TKVTStream&) const {
    throw EKVTInternalError();
}

void TKVTObject::ShowPopup(TObjectFrame*, int, int) {
    // The GUI clears its shared popup menu, has it filled through FillPopup and shows it at
    // the mouse.
    UiServices().ShowPopup(this);
}

void TKVTObject::FreeOwned() {
    // Resetting runs the Free routine that was given to AdoptMaintenance.
    FMaintenance.reset();
}

void TKVTObject::Reset() {
    // Flags and the pool link are kept; only per-use state is cleared.
    FMaintenance.reset();
    WorkValue = nullptr;
    TreeFlags = 0;
}

// ---------------------------------------------------------------------------------------------

TKVTList::TKVTList(TListOwnership Ownership) : FOwnership(Ownership) {}

TKVTList::~TKVTList() {
    // Entries go through the deleter, so pooled ones return to their pool instead of being
    // deleted.
    if (Owns())
        for (TKVTObject* Object : FList)
            TKVTObjectRelease()(Object);
}

void TKVTList::RequireOwning() const {
    if (!Owns())
        throw EKVTInternalError();
}

void TKVTList::RequireSharing() const {
    if (Owns())
        throw EKVTInternalError();
}

void TKVTList::CheckListIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw ERangeError();
}

// Unlike CheckListIndex, this allows Count itself: inserting there appends.
void TKVTList::CheckInsertIndex(int Index) const {
    if (Index < 0 || Index > Count())
        throw ERangeError();
}

TKVTObject* TKVTList::Items(int Index) const {
    CheckListIndex(Index);
    return FList[Index];
}

void TKVTList::SetItem(int Index, TKVTObject* Object) {
    RequireSharing();
    CheckListIndex(Index);
    FList[Index] = Object;
}

int TKVTList::Add(TKVTObject* Object) {
    RequireSharing();
    FList.push_back(Object);
    return Count() - 1;
}

void TKVTList::Insert(int Index, TKVTObject* Object) {
    RequireSharing();
    CheckInsertIndex(Index);
    FList.insert(FList.begin() + Index, Object);
}

void TKVTList::Delete(int Index) {
    RequireSharing();
    CheckListIndex(Index);
    FList.erase(FList.begin() + Index);
}

int TKVTList::Remove(TKVTObject* Object) {
    RequireSharing();
    int Index = IndexOf(Object);
    // Only the first occurrence goes. The return is its former index, or -1 when the object is
    // absent.
    if (Index >= 0)
        FList.erase(FList.begin() + Index);
    return Index;
}

void TKVTList::Assign(const TKVTList& Other) {
    RequireSharing();
    // Only the pointers are copied; both lists then refer to the same objects.
    FList = Other.FList;
}

int TKVTList::InsertSorted(TKVTObject* Object, TKVTCompare Compare) {
    // The list must be sorted by the same Compare. An object equal to existing entries goes after
    // them: Bob in [Ann, Bob, Bob, Dan] lands at 3.
    int Index = UpperBound(Object, Compare);
    Insert(Index, Object);
    return Index;
}

int TKVTList::Add(TKVTOwner<TKVTObject> Object) {
    RequireOwning();
    // The pointer is stored before release, so if push_back fails to allocate, the owner still
    // frees the object.
    FList.push_back(Object.get());
    Object.release();
    return Count() - 1;
}

void TKVTList::Insert(int Index, TKVTOwner<TKVTObject> Object) {
    RequireOwning();
    CheckInsertIndex(Index);
    FList.insert(FList.begin() + Index, Object.get());
    Object.release();
}

TKVTOwner<TKVTObject> TKVTList::Extract(int Index) {
    RequireOwning();
    CheckListIndex(Index);
    // The entry is wrapped in an owner before it leaves the list, so the caller gets it with the
    // release deleter.
    TKVTOwner<TKVTObject> Object(FList[Index]);
    FList.erase(FList.begin() + Index);
    return Object;
}

int TKVTList::InsertSorted(TKVTOwner<TKVTObject> Object, TKVTCompare Compare) {
    int Index = UpperBound(Object.get(), Compare);
    Insert(Index, std::move(Object));
    return Index;
}

void TKVTList::FreeAll() {
    RequireOwning();
    // Entries leave the list before they are released, so a release that throws or looks at
    // the list never meets a dangling entry.
    std::vector<TKVTObject*> Entries;
    Entries.swap(FList);
    for (TKVTObject* Object : Entries)
        TKVTObjectRelease()(Object);
    // The list is already empty here, but Clear is virtual, so a derived list also drops its own
    // state; TItemList, for one, empties its id table.
    Clear();
}

void TKVTList::DeleteAndFree(int Index) {
    RequireOwning();
    CheckListIndex(Index);
    TKVTObject* Object = FList[Index];
    // The entry leaves before delete runs, and no pool is involved.
    FList.erase(FList.begin() + Index);
    delete Object;
}

int TKVTList::IndexOf(const TKVTObject* Object) const {
    auto It = std::find(FList.begin(), FList.end(), Object);
    return It == FList.end() ? -1 : static_cast<int>(It - FList.begin());
}

void TKVTList::Move(int From, int To) {
    if (From == To)
        return;
    CheckListIndex(From);
    CheckListIndex(To);
    TKVTObject* Object = FList[From];
    // Example: Move(0, 2) on [a, b, c] gives [b, c, a]. To was checked against the full list, so
    // after the erase it is at most the new count and the insert stays in range.
    FList.erase(FList.begin() + From);
    FList.insert(FList.begin() + To, Object);
}

void TKVTList::Exchange(int I, int J) {
    CheckListIndex(I);
    CheckListIndex(J);
    std::swap(FList[I], FList[J]);
}

void TKVTList::SetCapacity(int N) {
    // Only growth is allowed; a capacity below Count raises ERangeError.
    if (N < Count())
        throw ERangeError();
    FList.reserve(N);
}

void TKVTList::Clear() {
    if (!Owns()) {
        FList.clear();
        return;
    }
    // The entries are swapped out first for the same reason as in FreeAll.
    std::vector<TKVTObject*> Entries;
    Entries.swap(FList);
    for (TKVTObject* Object : Entries)
        TKVTObjectRelease()(Object);
}

void TKVTList::AfterLoad() {
    for (int I = 0; I < Count(); ++I)
        FList[I]->AfterLoad();
}

void TKVTList::Sort(TKVTCompare Compare) {
    if (Count() > 1)
        QuickSort(0, Count() - 1, Compare);
}

void TKVTList::StableSort(TKVTCompare Compare) {
    // A bottom-up merge sort: it stays within the list even under a comparison that is not a
    // consistent order, which the standard algorithms do not promise.
    const std::size_t N = FList.size();
    // Lists are mostly saved in order already: a pass that finds no item before its predecessor
    // spares the merging, whose result would be the same under a consistent order.
    std::size_t Ordered = 1;
    // Example: [1, 2, 2, 3] passes every step and returns at once; [1, 3, 2] stops at the 2 and is
    // merged.
    while (Ordered < N && Compare(FList[Ordered], FList[Ordered - 1]) >= 0)
        ++Ordered;
    if (Ordered >= N)
        return;
    std::vector<TKVTObject*> Merged(N);
    // Each pass merges runs of Width into runs of 2 × Width; for N = 5 the widths are 1, 2 and 4.
    // Every slot of Merged is written in each pass, so after the swap the old list can be
    // overwritten by the next pass.
    for (std::size_t Width = 1; Width < N; Width *= 2) {
        for (std::size_t Low = 0; Low < N; Low += 2 * Width) {
            const std::size_t Mid = std::min(Low + Width, N);
            const std::size_t High = std::min(Low + 2 * Width, N);
            std::size_t I = Low, J = Mid, K = Low;
            while (I < Mid && J < High)
                Merged[K++] = Compare(FList[J], FList[I]) < 0 ? FList[J++] : FList[I++];
            while (I < Mid)
                Merged[K++] = FList[I++];
            while (J < High)
                Merged[K++] = FList[J++];
        }
        FList.swap(Merged);
    }
}

void TKVTList::QuickSort(int First, int Last, TKVTCompare Compare) {
    if (First >= Last)
        return;
    CheckListIndex(First);
    CheckListIndex(Last);
    int I = First;
    int J = Last;
    // The pivot is held by pointer, so the exchanges below do not change what the scans compare
    // against.
    const TKVTObject* Pivot = FList[First + (Last - First) / 2];
    do {
        // The bounds only matter for a comparison that is not a consistent order.
        while (I < Last && Compare(FList[I], Pivot) < 0)
            ++I;
        while (J > First && Compare(Pivot, FList[J]) < 0)
            --J;
        // Entries equal to the pivot are exchanged too, which stops both scans in the middle of
        // long equal runs.
        if (I <= J) {
            Exchange(I, J);
            ++I;
            --J;
        }
    } while (I <= J);
    // After the loop J < I, and the parts [First, J] and [I, Last] are sorted separately.
    if (First < J)
        QuickSort(First, J, Compare);
    if (I < Last)
        QuickSort(I, Last, Compare);
}

bool TKVTList::Find(const TKVTObject* Key, int& Index, TKVTCompare Compare) const {
    int Low = 0;
    int High = Count();
    while (Low < High) {
        int Mid = Low + (High - Low) / 2;
        if (Compare(FList[Mid], Key) < 0)
            Low = Mid + 1;
        else
            High = Mid;
    }
    Index = Low;
    // On a miss, Index is where Key would be inserted: in [Ann, Bob, Dan] the key Cid gives 2 and
    // false.
    return Low < Count() && Compare(Key, FList[Low]) == 0;
}

int TKVTList::UpperBound(const TKVTObject* Object, TKVTCompare Compare) const {
    int Low = 0;
    int High = Count();
    while (Low < High) {
        int Mid = Low + (High - Low) / 2;
        // Equal entries move Low past them, which makes this an upper bound.
        if (Compare(FList[Mid], Object) > 0)
            High = Mid;
        else
            Low = Mid + 1;
    }
    return Low;
}

// ---------------------------------------------------------------------------------------------

const std::string& TKVTStringList::Strings(int Index) const {
    CheckIndex(FEntries, Index);
    return FEntries[Index].Text;
}

TKVTObject* TKVTStringList::Objects(int Index) const {
    CheckIndex(FEntries, Index);
    return FEntries[Index].Object;
}

int TKVTStringList::AddObject(const std::string& Text, TKVTObject* Object) {
    int Index;
    // A text that is already present keeps its entry and its object; the given object is not
    // stored.
    if (Find(Text, Index))
        return Index;
    FEntries.insert(FEntries.begin() + Index, TEntry{Text, Object});
    return Index;
}

void TKVTStringList::Delete(int Index) {
    CheckIndex(FEntries, Index);
    FEntries.erase(FEntries.begin() + Index);
}

bool TKVTStringList::Find(const std::string& Text, int& Index) const {
    int Low = 0;
    int High = Count();
    while (Low < High) {
        int Mid = Low + (High - Low) / 2;
        if (CompareStrings(FEntries[Mid].Text, Text) < 0)
            Low = Mid + 1;
        else
            High = Mid;
    }
    Index = Low;
    return Low < Count() && CompareStrings(FEntries[Low].Text, Text) == 0;
}

int TKVTStringList::IndexOf(const std::string& Text) const {
    int Index;
    return Find(Text, Index) ? Index : -1;
}

int TKVTStringList::CompareStrings(const std::string& A, const std::string& B) const {
    if (CaseSensitive)
        return A.compare(B); // byte-wise: char_traits<char> compares as unsigned bytes
    return AnsiCompareText(A, B);
}

int TKVTStringList::NearestIndex(const std::string& Text) const {
    int Index;
    Find(Text, Index);
    // Gives the lower bound, or the last entry when the text sorts after all of them; on an empty
    // list this is -1.
    return Index < Count() ? Index : Count() - 1;
}

std::string TKVTStringList::FirstStartingWith(const std::string& Text) const {
    int Index;
    Find(Text, Index);
    // The lower bound is the first entry not before Text; if that entry does not start with Text,
    // the result is the empty string.
    if (Index >= Count() || !FEntries[Index].Text.starts_with(Text))
        return {};
    return FEntries[Index].Text;
}

void TKVTStringList::ListStartingWith(const std::string& Text, std::vector<std::string>& Strings,
                                      int Maximum) const {
    // Strings is emptied first. Entries are then taken from the lower bound until one does not
    // start with Text or Maximum have been taken; a Maximum of zero or below takes none.
    Strings.clear();
    int Index;
    Find(Text, Index);
    for (; Index < Count() && static_cast<int>(Strings.size()) < Maximum; ++Index) {
        if (!FEntries[Index].Text.starts_with(Text))
            break;
        Strings.push_back(FEntries[Index].Text);
    }
}
