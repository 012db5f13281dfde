#pragma once
// The user's own player statistics, defined by formulas: the list with Add, Edit and Delete,
// and the editor of one statistic, which refuses a formula or condition that does not compile
// and puts the caret where it fails.

#include "ui/forms/KVTForm.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TByteSpinBox;
class TMyStat;
class TMyStatList;
class TStatList;

class TfrmEditMyStat : public TKVTForm {
    Q_OBJECT
public:
    // Known: the statistics a formula may name; a name it does not know is told, not refused.
    explicit TfrmEditMyStat(const TStatList& Known, QWidget* Owner = nullptr);

    // Edits Stat (IsNew: starting empty) and writes it back only on OK; the modal result.
    int Execute(bool IsNew, TMyStat& Stat);
    // The loading step of Execute.
    void Prepare(bool IsNew, TMyStat& Stat);
    // Compiles the formula and the condition; the first that fails gets the focus with the caret
    // where it fails, and its error is thrown with nothing written. Otherwise the fields are
    // stored and the dialog closes.
    void btOKClick();

    QLineEdit* edShortname;
    QLineEdit* edFullName;
    QPlainTextEdit* meFormula;
    QPlainTextEdit* meGameCondition;
    QPlainTextEdit* meComment;
    TByteSpinBox* edPrecision;
    QCheckBox* chbAlwaysSigned;
    QPushButton* btOK;
    QPushButton* btCancel;

private:
    // Compiles Text as Memo holds it, expecting the root type; on failure the caret goes to
    // the fault and the error is thrown.
    void CheckFormula(QPlainTextEdit* Memo, const std::string& Text, int ExpectedType,
                      const char* WrongTypeKey);

    const TStatList& FKnown;
    TMyStat* FStat = nullptr;
};

class TfrmMyStats : public TKVTForm {
    Q_OBJECT
public:
    TfrmMyStats(TMyStatList& List, const TStatList& Known, QWidget* Owner = nullptr);

    // Shows the full names of the list.
    void Prepare();
    // Each refuses with the reason, before anything is typed, when the list keeps a file it
    // did not read whole.
    void btPlayerStatAddClick();
    void btPlayerStatEditClick();
    void btPlayerStatDeleteClick();

    QTabWidget* pcMyStats;
    QListWidget* lbxMyPlayerStatList;
    QPushButton* btPlayerStatEdit;
    QPushButton* btPlayerStatAdd;
    QPushButton* btPlayerStatDelete;
    QPushButton* btOK;

private:
    TMyStatList& FList;
    const TStatList& FKnown;
};

// Runs the list of user statistics over Owner (the active window when null). Known: the open
// tournament's player statistics, which the formulas are checked against.
void ExecuteMyStatsDialog(TMyStatList& List, const TStatList& Known, QWidget* Owner = nullptr);
