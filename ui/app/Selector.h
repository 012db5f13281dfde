#pragma once
// The selector: the shared match-filter panel of the statistics views. It serves one view at a
// time, the one whose window was activated last, and writes every change of its controls into
// that view's filter.

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/MatchFilter.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TItem;
class TSelectorDateField;
class TTournament;

// Bits of a view's selector-control mask.
constexpr unsigned scmStage = 1u << 0;
constexpr unsigned scmHomeAway = 1u << 1;
constexpr unsigned scmFrom = 1u << 2;
constexpr unsigned scmTo = 1u << 3;
constexpr unsigned scmPlayed = 1u << 4;
constexpr unsigned scmScheduled = 1u << 5;
constexpr unsigned scmAnnuled = 1u << 6;
constexpr unsigned scmTechnical = 1u << 7;
constexpr unsigned scmStatsMode = 1u << 8;

// What the selector reads of and writes to the view it serves.
class TSelectorOwner {
public:
    virtual ~TSelectorOwner() = default;
    virtual TMatchFilter& SelectorFilter() = 0;
    virtual unsigned SelectorMask() const = 0;
    // Bit 0: the view takes part in refresh-all and recomputes when the selector changes.
    virtual std::uint8_t FrameFlags() const = 0;
    // Inside an update cycle.
    virtual bool Busy() const = 0;
    // The group's caption and its three items (a view may name the sides its own way).
    virtual std::array<std::string, 4> HomeAwayCaptions() const;
    // The filter changed: the view's full update.
    virtual void SelectorChanged() = 0;
    // The view's window takes the focus.
    virtual void FocusOwner() {}
};

// "capHomeAway" and the three kinds of matches.
std::array<std::string, 4> DefaultHomeAwayCaptions();

class TSelectorFrame : public QWidget {
    Q_OBJECT
public:
    explicit TSelectorFrame(QWidget* Parent = nullptr);
    ~TSelectorFrame() override;

    // Called with true when the list gains its first owner, with false when it loses its last.
    void SetEnableSelectorAction(std::function<void(bool)> Call) {
        FEnableSelectorAction = std::move(Call);
    }
    // The tournament whose stages and dates the selector offers.
    void SetTournament(const TTournament* Tournament) { FTournament = Tournament; }

    void AddSelectorOwner(TSelectorOwner* Owner);
    void DropSelectorOwner(TSelectorOwner* Owner);
    // A view that goes leaves the list without taking the focus of the next one.
    void ForgetSelectorOwner(TSelectorOwner* Owner);
    void UpdateSelectorOwner(TSelectorOwner* Owner);
    TSelectorOwner* GetSelectorOwner() const;
    const std::vector<TSelectorOwner*>& Owners() const { return FOwners; }
    void LoadSelector(TSelectorOwner* Owner);
    void UpdateFormFilter(TMatchFilter& Filter) const;
    void UpdateForm();
    void SetCaptions(TSelectorOwner* Owner);
    void EnableControls(TSelectorOwner* Owner);
    void EnableStatsMode(bool Enabled);
    void DoHide();

    // The controls, for the window and for tests that drive them as a user does.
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
    TSelectorDateField* dtpFrom = nullptr;
    TSelectorDateField* dtpTo = nullptr;

private:
    void SelectorChange();
    void chbTechnicalClick();
    void FillStages(const TItem* Selected);
    int HomeAwayIndex() const;
    void SetHomeAwayIndex(int Index);

    std::vector<TSelectorOwner*> FOwners;
    std::function<void(bool)> FEnableSelectorAction;
    const TTournament* FTournament = nullptr;
    QButtonGroup* FHomeAwayGroup = nullptr;
    QButtonGroup* FStatsModeGroup = nullptr;
    QLabel* FFromLabel = nullptr;
    QLabel* FToLabel = nullptr;
};

// The date fields of the selector: a typed date with the open bounds "<" and ">".
class TSelectorDateField : public QWidget {
    Q_OBJECT
public:
    explicit TSelectorDateField(QWidget* Parent = nullptr);
    // Shown without firing dateSelected.
    void SetDate(const TPackedDate& Date);
    TPackedDate Date() const { return FDate; }
    void SetDefaultDate(const TPackedDate& Date) { FDefaultDate = Date; }
    TPackedDate DefaultDate() const { return FDefaultDate; }
    class QLineEdit* Edit() const {
        return FEdit;
    }

signals:
    // The user chose a date.
    void dateSelected();

private:
    void TakeTypedText();

    class QLineEdit* FEdit = nullptr;
    TPackedDate FDate = OpenLowerDate;
    TPackedDate FDefaultDate = UnknownDate;
};

// The selector's tool window.
class TfrmSelector2 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSelector2(QWidget* Parent = nullptr);
    ~TfrmSelector2() override;

    TSelectorFrame* SelectorFrame() const { return FFrame; }
    void UpdateForm() { FFrame->UpdateForm(); }
    // Where the window goes when it is shown: the top-left corner of the view area.
    void SetViewArea(std::function<QRect()> Area) { FViewArea = std::move(Area); }

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TSelectorFrame* FFrame = nullptr;
    std::function<QRect()> FViewArea;
};
