/*
 * Keeps the recent-files list, newest first. AppendRecentFile rebuilds the list in stored order
 * and does not trim it.
 */
#include "model/StartUp.h"

#include <algorithm>

#include "model/StrUtils.h"

// A negative limit becomes 0, so AddRecentFile then leaves the list empty.
TStartUp::TStartUp(int MaxRecent) : FMaxRecent(std::max(MaxRecent, 0)) {}

void TStartUp::AddRecentFile(const std::string& FileName) {
    std::erase_if(FRecentFiles, [&](const std::string& F) { return AnsiSameText(F, FileName); });
    FRecentFiles.insert(FRecentFiles.begin(), FileName);
    if (FRecentFiles.size() > static_cast<std::size_t>(FMaxRecent))
        FRecentFiles.resize(static_cast<std::size_t>(FMaxRecent));
}

void TStartUp::AppendRecentFile(const std::string& FileName) {
    FRecentFiles.push_back(FileName);
}
