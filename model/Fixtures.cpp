#include "model/Fixtures.h"

#include <utility>

int FixtureCycleLength(int Teams) {
    return Teams % 2 != 0 ? Teams : Teams - 1;
}

int FixtureDayCount(int Teams, int Rounds) {
    if (Teams < 2 || Rounds < 1)
        return 0;
    return Rounds * FixtureCycleLength(Teams);
}

std::vector<TFixturePair> FixtureDayPairs(int Teams, int Day) {
    std::vector<TFixturePair> Pairs;
    if (Teams < 2 || Day < 0)
        return Pairs;
    const int M = FixtureCycleLength(Teams);
    const int R = Day % M;
    const bool Reverse = (Day / M) % 2 != 0;
    // On the day team a meets the team b with a + b = r or a + b = m + r; each pair is met
    // from both ends and taken from its lower one.
    auto Offer = [&](int A, int B) {
        if (A > B)
            return;
        bool Flag = Reverse;
        if (A == B) {
            // With an odd count the team rests; with an even one it meets the last team,
            // which stays out of the rotation.
            if (Teams % 2 != 0)
                return;
            B = Teams - 1;
            if (A >= Teams / 2)
                Flag = !Flag;
        } else if ((A + B) % 2 != 0) {
            Flag = !Flag;
        }
        if (Flag)
            std::swap(A, B);
        Pairs.push_back({A, B});
    };
    for (int K = 0; K <= R; ++K)
        Offer(K, R - K);
    for (int J = R + 1; J < M; ++J)
        Offer(J, M + R - J);
    return Pairs;
}

void ShuffleFixtureOrder(int Count, const std::function<int(int)>& Random,
                         const std::function<void(int, int)>& Exchange) {
    for (int I = 2; I <= Count; ++I)
        Exchange(I - 1, Random(I));
}
