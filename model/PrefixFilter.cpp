/*
 * Turns the typed prefix text into a sorted list with no item covering another, so that each name
 * is then tested with one binary search and a single neighbour check.
 */
#include "model/PrefixFilter.h"

#include <algorithm>

#include "model/StrUtils.h"

void ParsePrefixList(const std::string& Text, std::vector<std::string>& List) {
    List.clear();
    const std::string Upper = AnsiUpperCase(Text);
    std::size_t Start = 0;
    // The `<=` gives one more pass after a trailing separator; "AB;" yields "AB" and then an empty
    // piece, which is dropped.
    while (Start <= Upper.size()) {
        std::size_t End = Upper.find_first_of(";\r\n", Start);
        if (End == std::string::npos)
            End = Upper.size();
        std::string Item = CollapseBlanks(Upper.substr(Start, End - Start));
        if (!Item.empty())
            List.push_back(std::move(Item));
        Start = End + 1;
    }
    std::sort(List.begin(), List.end());
    // In sorted order every item that a prefix covers follows that prefix directly.
    std::vector<std::string> Kept;
    for (std::string& Item : List)
        if (Kept.empty() || !StrBeginsWith(Kept.back(), Item))
            Kept.push_back(std::move(Item));
    List = std::move(Kept);
}

bool MatchesPrefixList(const std::string& Name, const std::vector<std::string>& List) {
    if (List.empty())
        return true;
    const std::string Upper = AnsiUpperCase(Name);
    const auto Pos = std::lower_bound(List.begin(), List.end(), Upper);
    if (Pos != List.end() && *Pos == Upper)
        return true;
    // No kept item lies between a prefix of Upper and Upper itself, so only the item just before
    // the bound can match: with {"AB","C"}, "ABX" lands on "C" and checks "AB".
    return Pos != List.begin() && StrBeginsWith(*(Pos - 1), Upper);
}
