#pragma once
// The root of every object of the tournament document, the list of such objects and the
// sorted string list behind auto-completion.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Errors.h"

class TKVTObject;
class TKVTStream;
class TMaintenance;
class TObjectFrame;
class TObjectManager;
class TPopupItems;
class TTournament;

// Deleter of every owning pointer to a model object: a pooled object goes back to its pool,
// any other object is destroyed.
struct TKVTObjectRelease {
    void operator()(TKVTObject* Object) const;
};

template <class T> using TKVTOwner = std::unique_ptr<T, TKVTObjectRelease>;

// Builds a model object that is released (not merely deleted) when its owner drops it.
template <class T, class... Args> TKVTOwner<T> MakeKVT(Args&&... A) {
    return TKVTOwner<T>(new T(std::forward<Args>(A)...));
}

// Flags bit: the object can carry a maintenance object.
constexpr std::uint8_t kvtfCanHaveMaintenance = 0x01;
// Tree flags bit: the object's node is expanded when a tree of the tournament is built.
constexpr std::uint8_t kvttfExpanded = 0x01;

class TKVTObject {
public:
    TKVTObject() = default;
    TKVTObject(const TKVTObject&) = delete;
    TKVTObject& operator=(const TKVTObject&) = delete;
    virtual ~TKVTObject() = default;

    virtual void AfterLoad() {}
    virtual std::string GetCaption() const { return {}; }
    virtual void CreateMaintenance() {}
    virtual void ShowMaintenance() {}
    // A class that is read or written has a record of its own; the base has none, so that no
    // class can save or load nothing in silence (EKVTInternalError).
    virtual void ReadFromStream(TKVTStream&);
    virtual void WriteToStream(TKVTStream&) const;
    virtual int GetImageIndex() const { return -1; }
    virtual void OpenInFrame(TObjectFrame*) {}
    // Fills the shared popup menu through FillPopup and shows it at the screen point.
    virtual void ShowPopup(TObjectFrame* Frame, int X, int Y);
    virtual void FillPopup(TObjectFrame*, TPopupItems&) {}
    // Frees what the object owns for one use; runs when a pooled object is released.
    virtual void FreeOwned();
    // Clears what a previous use left, so that a pooled object handed out again starts
    // afresh; the parts made by the constructor are kept.
    virtual void Reset();

    bool HasMaintenance() const { return FMaintenance != nullptr; }
    TMaintenance* Maintenance() const { return FMaintenance.get(); }
    using TMaintenanceFree = void (*)(TMaintenance*);
    // Takes ownership of the record; Free destroys it. The record class is only declared
    // here, so whoever makes the record also says how it goes.
    void AdoptMaintenance(TMaintenance* Value, TMaintenanceFree Free) {
        if (Value && !Free)
            throw EKVTInternalError();
        FMaintenance = TMaintenanceOwner(Value, Free);
    }
    template <class M> void SetMaintenance(std::unique_ptr<M> Value) {
        AdoptMaintenance(Value.release(), [](TMaintenance* P) { delete static_cast<M*>(P); });
    }

    // The pool that keeps the object, null when it does not come from a pool (or the pool
    // has gone with its thread).
    TObjectManager* ObjectPool() const { return FObjectPool.lock().get(); }

    // Scratch slot of routines that walk the model (a tree node, a temporary list); never
    // owns what it points to.
    void* WorkValue = nullptr;
    std::uint8_t Flags = 0;
    std::uint8_t TreeFlags = 0;

private:
    friend class TObjectManager;
    friend struct TKVTObjectRelease;
    using TMaintenanceOwner = std::unique_ptr<TMaintenance, TMaintenanceFree>;

    TMaintenanceOwner FMaintenance{nullptr, nullptr};
    std::weak_ptr<TObjectManager> FObjectPool;
};

// Releases an object: back to its pool when it has one, destroyed otherwise. Null is ignored.
inline void ReleaseKVTObject(TKVTOwner<TKVTObject> Object) {
    Object.reset();
}

// Three-way comparison of two list entries: negative, zero or positive.
using TKVTCompare = int (*)(const TKVTObject*, const TKVTObject*);

enum class TListOwnership : std::uint8_t {
    Shares, // the entries belong to someone else; destroying the list leaves them alive
    Owns,   // the list owns its entries and releases them when they leave it
};

// A list of model objects. An owning list takes entries only as owning pointers and gives
// them back only as owning pointers; a sharing list takes and gives plain references.
// Using an operation of the other mode is a programming error (EKVTInternalError).
class TKVTList : public TKVTObject {
public:
    explicit TKVTList(TListOwnership Ownership = TListOwnership::Shares);
    ~TKVTList() override;

    bool Owns() const { return FOwnership == TListOwnership::Owns; }
    int Count() const { return static_cast<int>(FList.size()); }
    // Range-checked: an index out of range raises ERangeError.
    TKVTObject* Items(int Index) const;

    // Sharing lists.
    void SetItem(int Index, TKVTObject* Object);
    int Add(TKVTObject* Object);
    void Insert(int Index, TKVTObject* Object);
    void Delete(int Index);
    int Remove(TKVTObject* Object);
    // Entries copied, objects shared.
    void Assign(const TKVTList& Other);
    int InsertSorted(TKVTObject* Object, TKVTCompare Compare);

    // Owning lists.
    int Add(TKVTOwner<TKVTObject> Object);
    void Insert(int Index, TKVTOwner<TKVTObject> Object);
    TKVTOwner<TKVTObject> Extract(int Index);
    int InsertSorted(TKVTOwner<TKVTObject> Object, TKVTCompare Compare);
    // Releases every entry in index order, then Clear.
    void FreeAll();
    // Destroys the object at the index (it does not go back to a pool), then deletes the entry.
    void DeleteAndFree(int Index);

    // Both kinds.
    int IndexOf(const TKVTObject* Object) const;
    void Move(int From, int To);
    void Exchange(int I, int J);
    void SetCapacity(int N);
    // Empties the list; an owning list releases its entries first.
    virtual void Clear();
    void AfterLoad() override;

    void Sort(TKVTCompare Compare);
    // Equal entries keep their order, so that sorting an ordered list again changes nothing.
    void StableSort(TKVTCompare Compare);
    // Middle-pivot quicksort over [First, Last]; views rely on the order it gives equal entries.
    void QuickSort(int First, int Last, TKVTCompare Compare);
    // Lower bound of Key on a list sorted by Compare; true when the entry there equals Key.
    bool Find(const TKVTObject* Key, int& Index, TKVTCompare Compare) const;
    // Upper bound: an entry equal to others goes after them.
    int UpperBound(const TKVTObject* Object, TKVTCompare Compare) const;

private:
    void RequireOwning() const;
    void RequireSharing() const;
    void CheckListIndex(int Index) const;
    void CheckInsertIndex(int Index) const;

    // Plain pointers; in an owning list each entry is owned by the list (see Owns()).
    std::vector<TKVTObject*> FList;
    TListOwnership FOwnership;
};

class TTourKVTList : public TKVTList {
public:
    explicit TTourKVTList(TTournament* Tournament,
                          TListOwnership Ownership = TListOwnership::Shares)
        : TKVTList(Ownership), FTournament(Tournament) {}
    TTournament* Tournament() const { return FTournament; }
    // The document that takes over another's content points the lists at itself.
    void SetTournament(TTournament* Tournament) { FTournament = Tournament; }

private:
    TTournament* FTournament; // may be null (a stage's own match list)
};

// Sorted string list, case sensitive unless switched; an entry may carry an object it does
// not own. Adding a text that is present already returns the present entry.
class TKVTStringList {
public:
    bool CaseSensitive = true;

    int Count() const { return static_cast<int>(FEntries.size()); }
    const std::string& Strings(int Index) const;
    TKVTObject* Objects(int Index) const;
    int Add(const std::string& Text) { return AddObject(Text, nullptr); }
    int AddObject(const std::string& Text, TKVTObject* Object);
    void Delete(int Index);
    void Clear() { FEntries.clear(); }
    // Lower bound of the text; true when the entry there equals it.
    bool Find(const std::string& Text, int& Index) const;
    int IndexOf(const std::string& Text) const;
    int CompareStrings(const std::string& A, const std::string& B) const;

    int NearestIndex(const std::string& Text) const;
    std::string FirstStartingWith(const std::string& Text) const;
    void ListStartingWith(const std::string& Text, std::vector<std::string>& Strings,
                          int Maximum) const;

private:
    struct TEntry {
        std::string Text;
        TKVTObject* Object;
    };
    std::vector<TEntry> FEntries;
};
