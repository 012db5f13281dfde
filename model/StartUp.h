#pragma once
// The start-up record: the last folders of the file dialogs and the recently opened files.

#include <string>
#include <vector>

class TStartUp {
public:
    explicit TStartUp(int MaxRecent);

    std::string OpenFolder;  // last folder of the open dialog
    std::string SaveFolder;  // last folder of the save-as dialog
    std::string ThirdFolder; // kept and written back unchanged

    int MaxRecent() const { return FMaxRecent; }
    // Most recent first.
    const std::vector<std::string>& RecentFiles() const { return FRecentFiles; }
    // Moves FileName (compared without regard to case) or adds it to the front, keeping at
    // most MaxRecent entries.
    void AddRecentFile(const std::string& FileName);
    // For reading the record back: appends in file order.
    void AppendRecentFile(const std::string& FileName);

private:
    int FMaxRecent;
    std::vector<std::string> FRecentFiles;
};
