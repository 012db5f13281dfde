#include "model/FolderWalk.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

struct TEntry {
    std::string Name;
    bool Folder = false;
};

// False when the folder cannot be listed; its entries are then not walked at all, so that a
// listing that fails half way leaves no part of the folder in the result.
bool ListFolder(const fs::path& Folder, std::vector<TEntry>& Entries) {
    std::error_code Ec;
    fs::directory_iterator It(Folder, Ec);
    if (Ec)
        return false;
    for (const fs::directory_iterator End; It != End; It.increment(Ec)) {
        if (Ec)
            return false;
        // The listing mostly tells the kind of an entry itself, so that an entry whose path is
        // too long to look at is still known for a folder, and found unreadable when listed.
        std::error_code Kind;
        TEntry Entry{It->path().filename().string(), false};
        const bool Link = It->is_symlink(Kind);
        if (!Kind && !Link && It->is_directory(Kind) && !Kind) {
            Entry.Folder = true;
        } else if (!IsTournamentFileName(Entry.Name) || It->is_directory(Kind)) {
            // Files of other names and links to folders. A tournament file whose kind cannot
            // be told is taken: loading it tells what is wrong.
            continue;
        }
        Entries.push_back(std::move(Entry));
    }
    if (Ec)
        return false;
    std::sort(Entries.begin(), Entries.end(),
              [](const TEntry& A, const TEntry& B) { return A.Name < B.Name; });
    return true;
}

class TWalker {
public:
    explicit TWalker(const TFolderVisit& Visit) : FVisit(Visit) {}

    // False once the visitor asked to stop.
    bool Walk(const fs::path& Folder) {
        if (FVisit && !FVisit(Folder.string()))
            return false;
        std::vector<TEntry> Entries;
        if (!ListFolder(Folder, Entries)) {
            ++Result.UnreadableFolders;
            return true;
        }
        for (const TEntry& E : Entries) {
            if (!E.Folder) {
                Result.Files.push_back((Folder / E.Name).string());
                continue;
            }
            if (!Walk(Folder / E.Name))
                return false;
        }
        return true;
    }

    TFolderWalk Result;

private:
    const TFolderVisit& FVisit;
};

} // namespace

bool IsTournamentFileName(const std::string& Name) {
    static const std::string Extension = ".kvt";
    if (Name.size() < Extension.size())
        return false;
    const std::size_t From = Name.size() - Extension.size();
    for (std::size_t I = 0; I < Extension.size(); ++I) {
        const char C = Name[From + I];
        const char Lower = C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
        if (Lower != Extension[I])
            return false;
    }
    return true;
}

TFolderWalk ListTournamentFiles(const std::string& Root, const TFolderVisit& Visit) {
    TWalker Walker(Visit);
    std::error_code Ec;
    if (Root.empty() || !fs::is_directory(Root, Ec))
        return {};
    Walker.Walk(fs::path(Root));
    return std::move(Walker.Result);
}
