#pragma once
// Team by players: one row per player of a team with the fixed statistic columns and the
// team's user statistics, a row for the unknown persons and a total row; sorted by the
// header the user pushes.

#include <memory>
#include <string>

#include "ui/views/TeamViews.h"

class QComboBox;
class QLabel;
class TPlayer;
class TPlayerList;

class TTbyPFrame : public TTeamGridFrame {
    Q_OBJECT
public:
    TTbyPFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TTbyPFrame() override;

    void SetUpFilter() override;
    void UpdateComponents() override;
    void Calculate() override;
    void Sort() override;
    void CreateReportObjects() override;
    void UpdateContent() override;
    std::string ReportHeader(const std::string& Separator) const override;
    std::string ReportDetails(const std::string& Separator) const override;
    TLText TableStatus() const override;
    void SaveDumpToStream(TTextFileStream& Stream) override;

    int SortColumn() const { return FSortColumn; }
    const TPlayerList& PlayerList() const { return *FPlayerList; }
    const TPlayer& Totals() const { return *FTotals; }

    QLabel* stxPosition;
    QComboBox* cbxPosition;

protected:
    void sgGetTextStyle(TKVTStringGrid& Grid, int ACol, int ARow, QColor& BkColor,
                        QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                        unsigned State) override;

private:
    void sgTableCellPushed(int ACol, int ARow);

    std::unique_ptr<TPlayerList> FPlayerList;
    std::unique_ptr<TPlayer> FTotals;
    // The persons who are not valid players: unknown scorers and the like.
    std::unique_ptr<TPlayer> FUnknown;
    int FSortColumn = 1;
};
