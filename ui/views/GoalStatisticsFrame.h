#pragma once
// Goal statistics: every goal of the filtered matches, optionally of one team and of chosen
// kinds, one row per goal with its match, the score after it, the minute, the scorer and the
// other persons. The goals of one match form a block; the side that scored stands out.

#include <array>
#include <memory>
#include <string>

#include "model/KVTObject.h"
#include "stats/RowProcessors.h"
#include "ui/grid/StatGrid.h"
#include "ui/views/TeamViews.h"

class QCheckBox;
class QGroupBox;
class QPainter;
class QToolButton;

// The pieces of a match or score cell of a goal row: host, separator, guest; Scoring is the
// index of the piece of the side that scored (0 or 2), -1 for none.
struct TGoalCellPieces {
    std::array<std::string, 3> Text;
    int Scoring = -1;
};

// The match and score columns in three pieces, the scoring side's piece marked in HTML; the
// last column finds the person under the mouse.
class TGoalStatisticsTable : public TStatGrid {
public:
    using TStatGrid::TStatGrid;

    // The goal of a body row; null for the header and an empty table.
    const TOneGoal* GoalOf(int Row) const;
    // The last goal of its match: the last row, or the next row is of another match.
    bool EndsBlock(int Row) const;
    // The pieces of a body cell of the match or score column; false for any other cell.
    bool CellPieces(int Col, int Row, TGoalCellPieces& Pieces) const;

    void GetRowCSSClass(int Row, std::string& Class) override;
    void GetCellHTML(int Col, int Row, std::string& HTML) override;
    TKVTObject* GetClickObject(TGridCoord Cell, QPoint Point) override;
};

class TGoalStatisticsFrame : public TTeamChooserFrame {
    Q_OBJECT
public:
    TGoalStatisticsFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TGoalStatisticsFrame() override;

    void SetUpFilter() override;
    void UpdateComponents() override;
    void FreeObjects() override;
    void Calculate() override;
    void CreateReportObjects() override;
    bool IsNotEmpty() override;
    void UpdateContent() override;
    std::string ReportHeader(const std::string& Separator) const override;
    std::string ReportDetails(const std::string& Separator) const override;
    TLText TableStatus() const override;
    void SaveDumpToStream(TTextFileStream& Stream) override;
    void ItemRemoved(TKVTObject* Item) override;
    void ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) override;

    // The kinds of goal the boxes select, in the engine's order.
    TGoalKindSelection Selection() const;
    int GoalCount() const { return FRows.Count(); }

    QGroupBox* gbKind;
    QToolButton* sbAll;
    QCheckBox* chbCommon;
    QCheckBox* chbPenalty;
    QCheckBox* chbFreeKick;
    QCheckBox* chbCorner;
    QCheckBox* chbOut;
    QCheckBox* chbOwnGoal;

private:
    TGoalStatisticsTable& Table() const;
    std::array<QCheckBox*, 6> KindBoxes() const;
    void sbAllClick();
    void chbKindClick(QCheckBox* Box);
    void sgMainDrawCell(QPainter& Painter, int ACol, int ARow, const QRect& Rect, unsigned State);
    // The rows may point at the object that goes: they go first, the table with them.
    void DropRows();

    TKVTList FRows{TListOwnership::Owns};
};
