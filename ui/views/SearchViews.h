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

class TSearchTeamGrid : public TStatGrid {
public:
    using TStatGrid::TStatGrid;
    void FormatColumn(int Col) override;
};

class TSearchPlayerFrame : public TSearchFrame {
    Q_OBJECT
public:
    TSearchPlayerFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TSearchPlayerFrame() override;

    // The criteria that find the player: the names when he has any, else his short name, and
    // his date of birth.
    void LoadPlayer(const TPlayer& Player);

    void CreateReportObjects() override;
    void UpdateContent() override;
    void Sort() override;
    std::string ReportHeader(const std::string& Separator) const override;
    TLText TableStatus() const override;
    void SetOperations(bool Enabled) override;
    // "capDeleteItem" first.
    void PopupTourPlayer(TTourPlayer* Row, QMenu* Menu) override;

    // Null before the first search has ended.
    TPlayerSearch* Result() const { return FResult.get(); }

    QLineEdit* edSearchShortname;
    QLineEdit* edSearchFirstName;
    QLineEdit* edSearchSurname;
    TKVTDatePicker* dtpDateOfBirth;
    QPushButton* btSearch;

protected:
    std::unique_ptr<TFolderSearch> NewSearch(const TSearchFilter& Filter) override;
    void TakeSearch(std::unique_ptr<TFolderSearch> Search) override;
    bool HasRow(const TKVTObject* Row) const override;

private:
    std::unique_ptr<TPlayerSearch> FResult;
};

class TSearchTeamFrame : public TSearchFrame {
    Q_OBJECT
public:
    TSearchTeamFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TSearchTeamFrame() override;

    void CreateReportObjects() override;
    void UpdateContent() override;
    void Sort() override;
    std::string ReportHeader(const std::string& Separator) const override;
    TLText TableStatus() const override;
    void SetOperations(bool Enabled) override;
    // "capDeleteItem" first.
    void PopupTourTeam(TTourTeam* Row, QMenu* Menu) override;

    TTeamSearch* Result() const { return FResult.get(); }

    QLineEdit* edSearchShortname;
    QPushButton* btSearch;

protected:
    std::unique_ptr<TFolderSearch> NewSearch(const TSearchFilter& Filter) override;
    void TakeSearch(std::unique_ptr<TFolderSearch> Search) override;
    bool HasRow(const TKVTObject* Row) const override;

private:
    std::unique_ptr<TTeamSearch> FResult;
};

class TSummarizePlayersFrame : public TSearchFrame {
    Q_OBJECT
public:
    TSummarizePlayersFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host);
    ~TSummarizePlayersFrame() override;

    void CreateReportObjects() override;
    void UpdateContent() override;
    void Sort() override;
    TLText TableStatus() const override;
    void SetOperations(bool Enabled) override;

    int SortColumn() const { return FSortColumn; }
    TPlayersSummary* Result() const { return FResult.get(); }

    QPushButton* btSummarize;

protected:
    std::unique_ptr<TFolderSearch> NewSearch(const TSearchFilter& Filter) override;
    void TakeSearch(std::unique_ptr<TFolderSearch> Search) override;
    bool HasRow(const TKVTObject* Row) const override;
    void sgGetTextStyle(TKVTStringGrid& Grid, int ACol, int ARow, QColor& BkColor,
                        QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                        unsigned State) override;

private:
    void sgTableCellPushed(int ACol, int ARow);

    std::unique_ptr<TPlayersSummary> FResult;
    int FSortColumn = 2;
};

// The openers of the player search, the team search and the summary.
void RegisterSearchViews();
