#pragma once
// Tournament by team: the teams of the open tournament ranked by a team statistic. The wide
// form shows every team statistic side by side and sorts by the header the user pushes.

#include <memory>
#include <string>

#include "ui/frames/ObjectFrame.h"

class QCheckBox;
class TStatChooser;
class TTeamList;

class TTourByTFrame : public TGridFrame {
    Q_OBJECT
public:
    TTourByTFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TTourByTFrame() override;

    bool IsNotEmpty() override;
    void UpdateContent() override;
    void Calculate() override;
    void CreateReportObjects() override;
    void Sort() override;
    void AfterUpdate() override;
    void UpdateComponents() override;
    std::string ReportHeader(const std::string& Separator) const override;
    void SaveDumpToStream(TTextFileStream& Stream) override;
    void SetUpFilter() override;

    // The wide form scrolls until the sort column is in view.
    void AdjustGrid();

    int SortColumn() const { return FSortColumn; }
    const TTeamList& TeamList() const { return *FTeamList; }

    TStatChooser* Chooser;
    QCheckBox* chbWide;

protected:
    void sgGetTextStyle(TKVTStringGrid& Grid, int ACol, int ARow, QColor& BkColor,
                        QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                        unsigned State) override;

private:
    void sgTableCanPush(int ACol, int ARow, bool& CanPush) const;
    void sgTableCellPushed(int ACol, int ARow);

    std::unique_ptr<TTeamList> FTeamList;
    int FSortColumn = 3;
};
