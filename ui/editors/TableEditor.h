#pragma once
// The table of a round robin typed by hand in place of the one computed from the matches, and
// dropped again so that the standings are computed once more.

#include <QWidget>
#include <memory>
#include <vector>

#include "ui/forms/KVTForm.h"
#include "ui/grid/HookedGrids.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TKVTStringGrid;
class TRoundRobinStage;
class TTable;
class TUpDown;
struct TStandingsRow;
struct TTableRowTexts;

class TfrmTableEdit : public TKVTForm {
    Q_OBJECT
public:
    explicit TfrmTableEdit(QWidget* Owner = nullptr);

    // Prepare, then the modal loop; the modal result. The caller commits the tournament.
    int ShowModal(const std::vector<TStandingsRow>& Rows, TRoundRobinStage& Stage);
    // The start of a showing, for the tests that drive the dialog without a modal loop. The
    // standings' rows are copied here, once: an error box and the return from it keep what was
    // typed.
    void Prepare(const std::vector<TStandingsRow>& Rows, TRoundRobinStage& Stage);

    // Whether every data row is sound; otherwise the error line is the first faulty row.
    bool Check();
    int ErrorLine() const { return FErrorLine; }
    // The table of the grid's rows and the comment; the rows must have passed Check.
    std::unique_ptr<TTable> CreateNewTable() const;
    // The grid and the rows' up-down from the standings' rows, the comment from the stage.
    void CopyTable(const std::vector<TStandingsRow>& Rows);

    // The buttons and the list as the user works them.
    void btSaveClick();
    void btDropClick();
    void lbxTeamsClick(int Row);
    void udRowsChanged();
    // Asks before the typed table is given up.
    void reject() override;

    TKVTStringGrid* sgTableEditor;
    QPlainTextEdit* meComment;
    QLabel* lbTeams;
    QListWidget* lbxTeams;
    QLabel* lbRows;
    QLineEdit* edRows;
    TUpDown* udRows;
    QPushButton* btSave;
    QPushButton* btCancel;
    QPushButton* btDrop;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void BuildGrid();
    void BuildFields();
    void BuildLayout();
    void ConnectHandlers();
    std::vector<TTableRowTexts> RowTexts() const;
    void SetRowCount(int Rows);
    // The captions of the standings' columns.
    void WriteHeaders();
    // The place column reads "1.", "2." ... again.
    void RenumberPlaces();
    // Each number column as wide as the widest value it accepts and its header.
    void SizeNumberColumns();
    // The team column takes the room the other columns leave.
    void FitTeamColumn();
    void sgTableEditorKeyDown(int& Key, Qt::KeyboardModifiers Shift);

    TRoundRobinStage* FStage = nullptr; // not owned
    int FErrorLine = 0;
    // Last, so that the grid's hooks into this dialog are emptied before anything else goes.
    THookedGrids FHookedGrids;
};

// The table editor over the stage, starting from the standings' rows, in a window of its own
// over Parent.
void EditStandingsTable(QWidget* Parent, const std::vector<TStandingsRow>& Rows,
                        TRoundRobinStage& Stage);
