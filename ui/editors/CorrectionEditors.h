#pragma once
// The points corrections of a round robin: the list of the stage's corrections, and the dialog
// that edits one of them.

#include <cstdint>
#include <optional>

#include "ui/forms/KVTForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TCorrectionList;
class TKVTDatePicker;
class TRoundRobinStage;
class TTableCorrection;
class TTournament;
class TUpDown;

class TfrmTableCorrection : public TKVTForm {
    Q_OBJECT
public:
    explicit TfrmTableCorrection(QWidget* Owner = nullptr);

    // Edits the correction in place; on Cancel it is left as it was. The modal result.
    int ShowModal(TTableCorrection& Correction);
    // The start of a showing, for the tests that drive the dialog without a modal loop.
    void Prepare(TTableCorrection& Correction);

    // The points as shown: a stored value beyond the up-down's range until the user steps.
    std::int32_t Points() const;
    // Stores the team, the points, the comment and the date, and closes.
    void btOKClick();

    QGroupBox* gbCorrection;
    QLabel* lbTeam;
    QComboBox* cbxTeam;
    QLabel* lbCorrection;
    QLineEdit* edCorrection;
    TUpDown* udCorrection;
    QLabel* lbDate;
    TKVTDatePicker* dtpDate;
    QLabel* lbComment;
    QPlainTextEdit* meComment;
    QPushButton* btOK;
    QPushButton* btCancel;

private:
    void ShowPoints();
    // OK only with a team and points other than 0.
    void UpdateOK();

    TTableCorrection* FCorrection = nullptr; // not owned
    // A stored value the up-down cannot show, kept while the user does not step.
    std::optional<std::int32_t> FKeptPoints;
};

class TfrmTableCorrectionList : public TKVTForm {
    Q_OBJECT
public:
    explicit TfrmTableCorrectionList(QWidget* Owner = nullptr);

    // Edits the list; the modal result. The caller commits the tournament, whatever it is.
    int ShowModal(TCorrectionList& Corrections);
    void Prepare(TCorrectionList& Corrections);

    void btAddClick();
    void btEditClick();
    void btDeleteClick();

    QListWidget* lbxCorrections;
    QPushButton* btOK;
    QPushButton* btAdd;
    QPushButton* btEdit;
    QPushButton* btDelete;

private:
    // One line per correction in list order; the line of Selected is selected.
    void FillList(const TTableCorrection* Selected);
    TTableCorrection* SelectedCorrection() const;
    void UpdateButtons();

    TCorrectionList* FCorrections = nullptr; // not owned
};

// The stage's corrections in a window over Parent; then the tournament is committed, also
// when the list was closed with its close box.
void EditCorrections(QWidget* Parent, TTournament& Tournament, TRoundRobinStage& Stage);
