#pragma once
// Settings with classic navigation for the lifetime of the object, in a unit of their own: the
// settings header and the grid headers each name the editing direction.

#include <memory>

class TClassicNavigation {
public:
    TClassicNavigation();
    ~TClassicNavigation();
    TClassicNavigation(const TClassicNavigation&) = delete;
    TClassicNavigation& operator=(const TClassicNavigation&) = delete;

private:
    struct TData;
    std::unique_ptr<TData> FData;
};
