#include "model/StartUp.h"

#include <algorithm>

namespace {

// Folds the letters of ASCII and of the Windows-1251 code page that file names are kept in.
unsigned char FoldCase(unsigned char C) {
    if (C >= 'A' && C <= 'Z')
        return static_cast<unsigned char>(C + 32);
    if (C >= 0xC0 && C <= 0xDF)
        return static_cast<unsigned char>(C + 32);
    if (C == 0xA8)
        return 0xB8;
    return C;
}

bool SameText(const std::string& A, const std::string& B) {
    return std::ranges::equal(A, B, [](char X, char Y) {
        return FoldCase(static_cast<unsigned char>(X)) == FoldCase(static_cast<unsigned char>(Y));
    });
}

} // namespace

TStartUp::TStartUp(int MaxRecent) : FMaxRecent(std::max(MaxRecent, 0)) {}

void TStartUp::AddRecentFile(const std::string& FileName) {
    std::erase_if(FRecentFiles, [&](const std::string& F) { return SameText(F, FileName); });
    FRecentFiles.insert(FRecentFiles.begin(), FileName);
    if (FRecentFiles.size() > static_cast<std::size_t>(FMaxRecent))
        FRecentFiles.resize(static_cast<std::size_t>(FMaxRecent));
}

void TStartUp::AppendRecentFile(const std::string& FileName) {
    FRecentFiles.push_back(FileName);
}
