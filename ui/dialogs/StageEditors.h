#pragma once
// The editors of a stage, one per kind: what every stage has (name, secondary flag, own game
// structure) and, for a knockout round, its matches per tie, for a round robin its rounds, the
// highlighted teams and the stages whose results it borrows. Only OK writes into the stage; the
// caller commits the tournament.

#include <QSpinBox>
#include <cstdint>
#include <memory>
#include <optional>

#include "ui/forms/KVTForm.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TKVTObject;
class TStage;

// The most stages a round robin borrows results from.
constexpr int MaxBorrowedStages = 6;

// A spin box over a byte field. A stored value outside the box's range is shown clamped but
// kept as it is until the user changes the box, so that opening and confirming an editor never
// alters data the user did not touch.
class TByteSpinBox : public QSpinBox {
    Q_OBJECT
public:
    TByteSpinBox(int Minimum, int Maximum, QWidget* Parent = nullptr);
    void SetByte(std::uint8_t Value);
    std::uint8_t Byte() const;

private:
    std::optional<std::uint8_t> FKept;
};

class TEditStageForm : public TKVTForm {
    Q_OBJECT
public:
    explicit TEditStageForm(QWidget* Owner = nullptr);

    // Loads the stage, shows the form modally and writes the controls back only on OK; the
    // modal result.
    int ShowModal(TStage& Stage);
    // The loading step of ShowModal, for driving the form without its modal loop.
    void Prepare(TStage& Stage);
    // OK as a click runs it: the game structure and the name are read first, and only when
    // both are valid is anything written and the form closed.
    void btOKClick();

    QComboBox* cbxStageName;
    QComboBox* cbxGameStructure;
    QCheckBox* chbSecondary;
    QPushButton* btOK;
    QPushButton* btCancel;

protected:
    virtual void SetStage(const TStage& Stage);
    // Writes the kind's own fields; runs after the common ones were read and stored.
    virtual void GetStage(TStage&) {}
    // The rows of the kind's own fields, below the common ones.
    QFormLayout* KindFields() const { return FKindFields; }

private:
    void UpdateOK();

    QFormLayout* FKindFields;
    TStage* FStage = nullptr;
};

// Play-off, virtual and match-day stages.
class TfrmEditCommonStage : public TEditStageForm {
    Q_OBJECT
public:
    using TEditStageForm::TEditStageForm;
};

class TfrmEditKnockoutRoundStage : public TEditStageForm {
    Q_OBJECT
public:
    explicit TfrmEditKnockoutRoundStage(QWidget* Owner = nullptr);

    TByteSpinBox* edMatches;

protected:
    void SetStage(const TStage& Stage) override;
    void GetStage(TStage& Stage) override;
};

class TfrmEditRoundRobinStage : public TEditStageForm {
    Q_OBJECT
public:
    explicit TfrmEditRoundRobinStage(QWidget* Owner = nullptr);

    // The stages checked in the list, in list order.
    int CheckedCount() const;

    TByteSpinBox* edRounds;
    QGroupBox* gbHighlightTeams;
    TByteSpinBox* udFirst;
    TByteSpinBox* udNext;
    TByteSpinBox* udLast;
    QListWidget* clbStages;
    QLabel* lbCheckedCount;

protected:
    void SetStage(const TStage& Stage) override;
    void GetStage(TStage& Stage) override;

private:
    void StageChecked(QListWidgetItem* Item);
    void UpdateCheckedCount();
};

// The editor of the stage's kind, not yet shown.
std::unique_ptr<TEditStageForm> CreateStageEditor(const TStage& Stage, QWidget* Owner = nullptr);
// Opens the editor of the stage's kind over Owner (the active window when null); true when it
// closed with OK and the stage took the changes. Anything but a stage is not edited.
bool EditStageWithEditor(TKVTObject* Stage, QWidget* Owner = nullptr);
