#pragma once
// Three-valued logic: every test over match data that may be incomplete answers in it.
// AND is the minimum, OR the maximum.

#include <cstdint>

using TLogic = std::uint8_t;

constexpr TLogic lFalse = 0;
constexpr TLogic lUnknown = 128;
constexpr TLogic lTrue = 255;

constexpr bool LogicIsFalse(TLogic L) {
    return L < 128;
}
constexpr bool LogicIsTrue(TLogic L) {
    return L > 128;
}
constexpr TLogic LogicFromBoolean(bool B) {
    return B ? lTrue : lFalse;
}

// Unknown stays unknown; true and false swap (and so does any other value around 128).
constexpr TLogic LogicNot(TLogic L) {
    return L == lUnknown ? lUnknown : static_cast<TLogic>(255 - L);
}

constexpr TLogic LogicAnd(TLogic A, TLogic B) {
    return A < B ? A : B;
}
constexpr TLogic LogicAnd3(TLogic A, TLogic B, TLogic C) {
    return LogicAnd(LogicAnd(A, B), C);
}
constexpr TLogic LogicOr(TLogic A, TLogic B) {
    return A > B ? A : B;
}
constexpr TLogic LogicOr3(TLogic A, TLogic B, TLogic C) {
    return LogicOr(LogicOr(A, B), C);
}

// Turns an unknown result into true once a sure witness A is found.
constexpr void LogicRaise(TLogic A, TLogic& R) {
    if (LogicIsTrue(A) && R < A)
        R = A;
}
