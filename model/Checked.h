#pragma once
// Checked arithmetic: where the program relies on an overflow or range error, these throw
// instead of wrapping.

#include <concepts>
#include <limits>
#include <utility>

#include "model/Errors.h"

template <std::integral T, std::integral U> constexpr T CheckedCast(U Value) {
    if (!std::in_range<T>(Value))
        throw ERangeError();
    return static_cast<T>(Value);
}

template <std::integral T> constexpr T CheckedAdd(T A, T B) {
    T R;
    if (__builtin_add_overflow(A, B, &R))
        throw EIntOverflow();
    return R;
}

template <std::integral T> constexpr T CheckedSub(T A, T B) {
    T R;
    if (__builtin_sub_overflow(A, B, &R))
        throw EIntOverflow();
    return R;
}

template <std::integral T> constexpr T CheckedMul(T A, T B) {
    T R;
    if (__builtin_mul_overflow(A, B, &R))
        throw EIntOverflow();
    return R;
}

// Index test of every container access that data from a file or the user can steer.
template <class Container> constexpr void CheckIndex(const Container& C, long long Index) {
    if (Index < 0 || static_cast<unsigned long long>(Index) >= C.size())
        throw ERangeError();
}
