#pragma once
// The editor of one user statistic of players or teams: its names, default value, type,
// completeness and mark. The caller decides what becomes of the entry in its list.

#include "model/StatList.h"
#include "ui/forms/KVTForm.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmEditStat : public TKVTForm {
    Q_OBJECT
public:
    explicit TfrmEditStat(QWidget* Owner = nullptr);

    // Edits Stat (NewStat: defines a new one in its place, starting empty) and writes every
    // field back, each text cut to its limit, only on OK; the modal result. InUse disables the
    // type and completeness, which stored values depend on.
    int ShowModal(TUserStat& Stat, bool NewStat, bool InUse);
    // The loading step of ShowModal, for driving the form without its modal loop.
    void Prepare(TUserStat& Stat, bool NewStat, bool InUse);
    // OK as a click runs it: every text is read before anything is written.
    void btOKClick();

    QComboBox* cbxStatName;
    QLineEdit* edStatFull;
    QLineEdit* edStatShort;
    QLineEdit* edDefaultValue;
    QGroupBox* rgType;
    QButtonGroup* TypeButtons;
    QGroupBox* rgCompleteness;
    QButtonGroup* CompletenessButtons;
    QCheckBox* chbMark;
    QPushButton* btOK;
    QPushButton* btCancel;

private:
    void UpdateOK();

    TUserStat* FStat = nullptr;
    // The entry as the form showed it: what the fields start from.
    TUserStat FShown;
};

// Opens the editor over Owner (the active window when null); true when it closed with OK and
// Stat took the changes.
bool EditStatDefinition(TUserStat& Stat, bool NewStat, bool InUse, QWidget* Owner = nullptr);
