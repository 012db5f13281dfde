#pragma once
// The selector: the shared match-filter panel of the statistics views. It serves one view at a
// time, the one whose window was activated last, and writes every change of its controls into
// that view's filter.

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "model/MatchFilter.h"
#include "ui/forms/KVTForm.h"
#include "ui/frames/FrameHost.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TKVTDatePicker;
class TStage;
class TStatFrame;
class TTournament;

// The selector panel. Its owners are the statistics views whose windows were activated, the
// current one first.
class TSelectorFrame : public QWidget, public ISelectorFrame {
    Q_OBJECT
public:
    explicit TSelectorFrame(QWidget* Parent = nullptr);
    ~TSelectorFrame() override;

    // Called with true when the list gains an owner, with false when it loses its last.
    void SetEnableSelectorAction(std::function<void(bool)> Call) {
        FEnableSelectorAction = std::move(Call);
    }
    // The tournament whose stages and dates the selector offers.
    void SetTournament(const TTournament* Tournament) { FTournament = Tournament; }

    void ShowSelector() override;
    void AddSelectorOwner(TStatFrame* Frame) override;
    void DropSelectorOwner(TStatFrame* Frame) override;
    void ForgetSelectorOwner(TStatFrame* Frame) override;
    void UpdateSelectorOwner(TStatFrame* Frame) override;
    void LoadSelector(TStatFrame* Frame) override;
    TStatFrame* GetSelectorOwner() const override;
    void UpdateFormFilter(TMatchFilter& Filter) override;
    const std::vector<TStatFrame*>& Owners() const { return FOwners; }
    void UpdateForm();
    void SetCaptions(TStatFrame* Frame);
    void EnableControls(TStatFrame* Frame);
    void EnableStatsMode(bool Enabled);
    void DoHide();

    // The controls, for the window and for tests that drive them as a user does.
    QWidget* pnStage = nullptr;
    QComboBox* cbxStage = nullptr;
    QGroupBox* rgHomeAway = nullptr;
    std::array<QRadioButton*, 3> HomeAwayButtons{};
    QGroupBox* gbMatches = nullptr;
    QCheckBox* chbPlayed = nullptr;
    QCheckBox* chbAnnuled = nullptr;
    QCheckBox* chbTechnical = nullptr;
    QCheckBox* chbScheduled = nullptr;
    QRadioButton* rbActualStats = nullptr;
    QRadioButton* rbOfficialStats = nullptr;
    QWidget* pnDates = nullptr;
    TKVTDatePicker* dtpFrom = nullptr;
    TKVTDatePicker* dtpTo = nullptr;

private:
    void SelectorChange();
    void chbTechnicalClick();
    void FillStages(const TStage* Selected);
    int HomeAwayIndex() const;
    void SetHomeAwayIndex(int Index);
    void OwnersChanged(bool LoadNext, bool FocusNext);

    std::vector<TStatFrame*> FOwners; // not owned
    std::function<void(bool)> FEnableSelectorAction;
    const TTournament* FTournament = nullptr;
    QButtonGroup* FHomeAwayGroup = nullptr;
    QButtonGroup* FStatsModeGroup = nullptr;
    QLabel* FFromLabel = nullptr;
    QLabel* FToLabel = nullptr;
};

// The selector's tool window.
class TfrmSelector2 : public TKVTForm {
    Q_OBJECT
public:
    explicit TfrmSelector2(QWidget* Owner = nullptr);
    ~TfrmSelector2() override;

    TSelectorFrame* SelectorFrame() const { return FFrame; }
    void UpdateForm() { FFrame->UpdateForm(); }
    void InitIniSection() override { SetIniSection("Selector"); }
    void LoadSize() override;
    void setVisible(bool Visible) override;

private:
    TSelectorFrame* FFrame = nullptr;
};
