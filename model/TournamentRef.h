#pragma once
// A tournament file as a row or a tree leaf of the folder search: its file name and the name of
// the tournament in it. Opening it opens the file as the current tournament.

#include <string>

#include "model/KVTObject.h"

class TTournamentRef : public TKVTObject {
public:
    TTournamentRef() = default;
    explicit TTournamentRef(const std::string& FileName, const std::string& Name = {})
        : FFileName(FileName), FName(Name) {}

    const std::string& FileName() const { return FFileName; }
    // The tournament's name as the file holds it (code-page text).
    const std::string& Name() const { return FName; }
    void Set(const std::string& FileName, const std::string& Name) {
        FFileName = FileName;
        FName = Name;
    }
    void Reset() override {
        TKVTObject::Reset();
        FFileName.clear();
        FName.clear();
    }
    std::string GetCaption() const override { return FFileName; }
    int GetImageIndex() const override { return 4; }
    void OpenInFrame(TObjectFrame* Frame) override;

private:
    std::string FFileName;
    std::string FName;
};
