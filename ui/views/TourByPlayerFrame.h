#pragma once
// Tournament by player: the players of the open tournament ranked by one chosen statistic,
// in total, per match or per 90 minutes, over the matches of the selector's filter.

#include <memory>
#include <string>

#include "ui/grid/StatGrid.h"
#include "ui/views/TeamViews.h"

class QComboBox;
class QLabel;
class TPlayerList;
class TStatChooser;
class TUpDown;

// The value column takes a wider margin than the games and minutes beside it.
class TTourByPGrid : public TStatGrid {
public:
    using TStatGrid::TStatGrid;
    void FormatColumn(int Col) override;
};

class TTourByPFrame : public TTeamChooserFrame {
    Q_OBJECT
public:
    TTourByPFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TTourByPFrame() override;

    bool IsNotEmpty() override;
    void UpdateContent() override;
    void BeforeUpdate() override;
    void Calculate() override;
    void CreateReportObjects() override;
    void UpdateComponents() override;
    std::string ReportHeader(const std::string& Separator) const override;
    std::string ReportDetails(const std::string& Separator) const override;
    TLText TableStatus() const override;
    void SaveDumpToStream(TTextFileStream& Stream) override;
    void SetUpFilter() override;

    // The chosen statistic in the chosen mode and decimals.
    std::unique_ptr<TStatInfo> GetStatInfo() const;

    const TPlayerList& PlayerList() const { return *FPlayerList; }

    TStatChooser* Chooser;
    QLabel* lbMatchLimit;
    TUpDown* udMatchLimit;
    QLabel* lbPosition;
    QComboBox* cbxPosition;

private:
    std::unique_ptr<TPlayerList> FPlayerList;
    std::unique_ptr<TStatInfo> FStatInfo; // of the last calculation
};
