#pragma once
// The one lifetime of the lazy process-wide objects of ui/ (listed in ui/app/AppObjects.h):
// made on first use, freed by the application's post routines, which run first thing in its
// destructor while widgets can still be deleted, or earlier by whoever deletes the object.
// The first object of the class that is made is the instance while it lives. GUI thread only.
//
//   class TdmResources : public TLazySingleton<TdmResources> { ... };
//   TdmResources::Instance()

#include <QCoreApplication>

template <class T> class TLazySingleton {
public:
    TLazySingleton(const TLazySingleton&) = delete;
    TLazySingleton& operator=(const TLazySingleton&) = delete;

    // The instance, made on first use.
    static T& Instance() {
        if (!FInstance)
            new T();
        return *static_cast<T*>(FInstance);
    }
    // The instance when it exists, else nullptr.
    static T* Existing() { return static_cast<T*>(FInstance); }

protected:
    TLazySingleton() {
        if (FInstance)
            return;
        FInstance = this;
        qAddPostRoutine(&Free);
    }
    ~TLazySingleton() {
        if (FInstance != this)
            return;
        FInstance = nullptr;
        qRemovePostRoutine(&Free);
    }

private:
    static void Free() { delete static_cast<T*>(FInstance); }

    static inline TLazySingleton* FInstance = nullptr;
};
