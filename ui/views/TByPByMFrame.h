#pragma once
// Team by players by matches: a cross table of a team's players against its matches, each
// cell the player's value of one statistic in that match, the last column the total.

#include <memory>
#include <string>
#include <vector>

#include "model/EventInterfaces.h"
#include "ui/grid/StatGrid.h"
#include "ui/views/TeamViews.h"

class QComboBox;
class TMatchList;
class TPlayer;
class TPlayerList;
class TStatChooser;

// The match columns export their numbers, also when the screen shows opponent names, and
// tell in their classes which cells were played and which matches the filter leaves out.
class TTByPByMTGrid : public TStatGrid {
public:
    TTByPByMTGrid(TKVTStringGrid* Grid, const TMatchFilter& Filter, const TMatchList& Matches);

    bool ShowOpponentNames = false;

    void GetColumnCSSClass(int Col, int Row, std::string& Class) override;
    void GetCellHTML(int Col, int Row, std::string& HTML) override;
    int GetColumnTextWidth(int Col) override;
    void GetPaddedCellText(int Col, int Row, std::string& Text, int Width, int LineIndex) override;
    TKVTObject* GetClickObject(TGridCoord Cell, QPoint Point) override;
    TKVTObject* GetPopupObject(TGridCoord Cell, QPoint Point) override;

    // Neither the player column nor the total column.
    bool IsMatchColumn(int Col) const;

private:
    const TMatchFilter& FFilter;
    const TMatchList& FMatches;
};

class TTByPByMFrame : public TTeamGridFrame {
    Q_OBJECT
public:
    TTByPByMFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TTByPByMFrame() override;

    void SetUpFilter() override;
    void UpdateComponents() override;
    void FreeObjects() override;
    void Calculate() override;
    void Sort() override;
    void CreateReportObjects() override;
    bool IsNotEmpty() override;
    void UpdateHeaders() override;
    void UpdateContent() override;
    void ResizeGrid() override;
    std::string ReportHeader(const std::string& Separator) const override;
    TLText TableStatus() const override;
    void SaveDumpToStream(TTextFileStream& Stream) override;

    const TPlayerList& PlayerList() const { return *FPlayerList; }
    const TMatchList& MatchList() const { return *FMatchList; }
    bool ShowingOpponentNames() const { return FShowOpponentNames; }

    TStatChooser* Chooser;

protected:
    void sgGetTextStyle(TKVTStringGrid& Grid, int ACol, int ARow, QColor& BkColor,
                        QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                        unsigned State) override;

private:
    void sgMainDrawCell(QPainter& Painter, int ACol, int ARow, const QRect& Rect);
    const TStatInfo& ChosenStat() const;

    std::unique_ptr<TPlayerList> FPlayerList;
    std::unique_ptr<TMatchList> FMatchList;
    std::unique_ptr<TPlayer> FUnknown;
    std::unique_ptr<TStatInfo> FTotalInfo;
    std::vector<TSumStatTable> FRows; // one per match of the match list
    bool FShowOpponentNames = false;
};
