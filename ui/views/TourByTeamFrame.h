#pragma once
// Tournament by team: the teams of the open tournament ranked by a team statistic. The wide
// form shows every team statistic side by side and sorts by the header the user pushes.

#include <memory>
#include <string>

#include "ui/frames/ObjectFrame.h"

struct TStatChoosers;
class QCheckBox;
class QComboBox;
class QLineEdit;
class TTeamList;
class TUpDown;

class TTourByTFrame : public TGridFrame {
    Q_OBJECT
public:
    TTourByTFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TTourByTFrame() override;

    void DisposeObjects() override;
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

    void StatChanged();
    void ModeChanged();
    // The choosers as one record for the shared helpers.
    TStatChoosers Choosers() const;
    void PrecisionChanged();
    // The wide form scrolls until the sort column is in view.
    void AdjustGrid();

    int SortColumn() const { return FSortColumn; }
    const TTeamList& TeamList() const { return *FTeamList; }

    QComboBox* cbxStat;
    QComboBox* cbxMode;
    QLineEdit* edPrecision;
    TUpDown* udPrecision;
    QCheckBox* chbWide;

protected:
    void sgGetTextStyle(TKVTStringGrid& Grid, int ACol, int ARow, QColor& BkColor,
                        QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                        unsigned State) override;

private:
    void SetPrecisionControls(int Decimals, bool Enabled);
    void sgTableCanPush(int ACol, int ARow, bool& CanPush) const;
    void sgTableCellPushed(int ACol, int ARow);

    std::unique_ptr<TTeamList> FTeamList;
    int FSortColumn = 3;
};

// Opens tournament by team from the main window and the model's requests.
void RegisterTourByTeamView();
