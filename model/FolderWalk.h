#pragma once
// The tournament files below a folder, in the order the folder search takes them. Paths are
// the bytes the file system holds, not text of the code page.

#include <functional>
#include <string>
#include <vector>

struct TFolderWalk {
    std::vector<std::string> Files; // full paths, in walk order
    int UnreadableFolders = 0;      // folders that could not be listed; their content is left out
};

// Told each folder (its full path) before it is listed; false stops the walk, keeping what was
// found so far.
using TFolderVisit = std::function<bool(const std::string& Folder)>;

// Whether the file name ends in the extension ".kvt", in any letter case.
bool IsTournamentFileName(const std::string& Name);

// Walks Root depth first: the entries of a folder in the byte order of their names, each
// folder walked where it stands among them. Files named as tournament files are taken, also
// through links; links to folders are not followed, so a link back up cannot loop. An empty
// root, or one that is not a folder, gives nothing.
TFolderWalk ListTournamentFiles(const std::string& Root, const TFolderVisit& Visit = nullptr);
