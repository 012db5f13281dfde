#pragma once
// The three folder searches: players by name and date of birth, teams by name, each with their
// statistics per file and a total row, and the summary of every player over the files, one row
// per person, sorted by a pushed header.

#include <memory>
#include <string>

#include "stats/FolderSearch.h"
#include "ui/grid/StatGrid.h"
#include "ui/views/SearchFrame.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TKVTDatePicker;

// The tournament and name columns fit their texts, at least 100 pixels wide.
class TSearchPlayerGrid : public TStatGrid {
public:
    using TStatGrid::TStatGrid;
    void FormatColumn(int Col) override;
};

// The same columns size the same way in the team search.
class TSearchTeamGrid : public TSearchPlayerGrid {
public:
    using TSearchPlayerGrid::TSearchPlayerGrid;
};

class TSearchPlayerFrame : public TSearchResultFrame<TPlayerSearch> {
    Q_OBJECT
public:
    TSearchPlayerFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TSearchPlayerFrame() override;

    // The criteria that find the player: the names when he has any, else his short name, and
    // his date of birth.
    void LoadPlayer(const TPlayer& Player);

    void CreateReportObjects() override;
    void UpdateContent() override;
    std::string ReportHeader(const std::string& Separator) const override;
    TLText TableStatus() const override;
    // "capDeleteItem" first.
    void PopupTourPlayer(TTourPlayer* Row, QMenu* Menu) override;

    QLineEdit* edSearchShortname;
    QLineEdit* edSearchFirstName;
    QLineEdit* edSearchSurname;
    TKVTDatePicker* dtpDateOfBirth;
    QPushButton* btSearch;

protected:
    std::unique_ptr<TFolderSearch> NewSearch(const TSearchFilter& Filter) override;
};

class TSearchTeamFrame : public TSearchResultFrame<TTeamSearch> {
    Q_OBJECT
public:
    TSearchTeamFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TSearchTeamFrame() override;

    void CreateReportObjects() override;
    void UpdateContent() override;
    std::string ReportHeader(const std::string& Separator) const override;
    TLText TableStatus() const override;
    // "capDeleteItem" first.
    void PopupTourTeam(TTourTeam* Row, QMenu* Menu) override;

    QLineEdit* edSearchShortname;
    QPushButton* btSearch;

protected:
    std::unique_ptr<TFolderSearch> NewSearch(const TSearchFilter& Filter) override;
};

class TSummarizePlayersFrame : public TSearchResultFrame<TPlayersSummary> {
    Q_OBJECT
public:
    TSummarizePlayersFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TSummarizePlayersFrame() override;

    void CreateReportObjects() override;
    void UpdateContent() override;
    // By the statistic of the sort column.
    void Sort() override;
    TLText TableStatus() const override;

    int SortColumn() const { return FSortColumn; }

    QPushButton* btSummarize;

protected:
    std::unique_ptr<TFolderSearch> NewSearch(const TSearchFilter& Filter) override;
    void sgGetTextStyle(TKVTStringGrid& Grid, int ACol, int ARow, QColor& BkColor,
                        QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                        unsigned State) override;

private:
    void sgTableCellPushed(int ACol, int ARow);

    int FSortColumn = 2;
};

// The openers of the player search, the team search and the summary.
void RegisterSearchViews();
