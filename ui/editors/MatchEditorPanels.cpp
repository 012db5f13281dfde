/*
 * Drives the venue, technical-result and shoot-out controls of the match editor. SetLocation locks
 * the city box to a valid stadium's city. Two slide panels move the technical and shoot-out
 * controls in and out. SetTechnicalScore loads a match's result signs and technical scores into
 * four radio buttons and their goal combo boxes, and GetTechnicalScore reads them back. When the
 * controls cannot show what was loaded, FKeptTechnicalScore holds the loaded pair until the user
 * picks a button.
 */
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "model/Locations.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/editors/MatchEditor.h"
#include "ui/editors/MatchEditorShared.h"
#include "ui/editors/SlidePanel.h"

using namespace MatchEditorShared;

namespace {

// Result pairs of the technical result buttons: host sign, guest sign (1 won, 2 drawn, 3 lost).
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 4> TechnicalPairs = {
    std::pair{1, 3}, std::pair{2, 2}, std::pair{3, 1}, std::pair{3, 3}};

} // namespace

// ---- Venue, status, shoot-out -------------------------------------------------------------

void TfrmEditMatch::SetLocation(bool FillCapacity) {
    // Reads the venue from the last compiled match, not from the combo boxes.
    const TMatch* M = CompiledMatch();
    TLocation* Venue = M ? M->Venue : nullptr;
    auto* Stadium = dynamic_cast<TStadium*>(Venue);
    // A valid stadium implies its city, so the city box shows that city and cannot be edited.
    if (Stadium && Stadium->IsValid()) {
        SetFieldText(cbxCity, Stadium->GetCity()->ShortName(), FFieldDefinitions[cbxCity]);
        cbxCity->setEnabled(false);
        if (FillCapacity)
            SetFieldText(edCapacity, FormatStatValue32(Stadium->Capacity, 0), FCountDefinition);
        return;
    }
    // Without a stadium, the city box is cleared only if a stadium had locked it; text typed into
    // a box that is already enabled stays.
    if (!cbxCity->isEnabled()) {
        SetFieldText(cbxCity, "", nullptr);
        cbxCity->setEnabled(true);
    }
}

void TfrmEditMatch::ShowTechnicalPanel(bool Show) {
    FTechnicalSlide->Start(Show, isVisible());
}

void TfrmEditMatch::ShowShootout(bool Show) {
    const auto SetControlsVisible = [this](bool Visible) {
        for (QWidget* W :
             std::initializer_list<QWidget*>{lbOnPenalties, edOnPenaltiesHost, edOnPenaltiesGuest})
            W->setVisible(Visible);
    };
    // The controls appear before sliding in, but they are hidden only through the callback handed
    // to the slide-out, so they stay in view while it runs.
    if (Show) {
        SetControlsVisible(true);
        FShootoutSlide->Start(true, isVisible());
        return;
    }
    FShootoutSlide->Start(false, isVisible(), [SetControlsVisible] { SetControlsVisible(false); });
}

bool TfrmEditMatch::Sliding() const {
    return FTechnicalSlide->Running() || FShootoutSlide->Running();
}

void TfrmEditMatch::FinishSlides() {
    FTechnicalSlide->Finish();
    FShootoutSlide->Finish();
}

void TfrmEditMatch::TechnicalButtonClicked(int Index, bool ByUser) {
    for (QWidget* W : std::initializer_list<QWidget*>{cbxPlusMinus, cbxEqualEqual, cbxMinusPlus,
                                                      cbxMinusMinusHost, cbxMinusMinusGuest,
                                                      lbMinusMinusHost, lbMinusMinusGuest})
        W->setVisible(false);
    // Index follows the buttons: 0 host won, 1 drawn, 2 guest won; any other value shows the two
    // per-side boxes of the both-lost case.
    switch (Index) {
    case 0:
        cbxPlusMinus->setVisible(true);
        break;
    case 1:
        cbxEqualEqual->setVisible(true);
        break;
    case 2:
        cbxMinusPlus->setVisible(true);
        break;
    default:
        for (QWidget* W : std::initializer_list<QWidget*>{cbxMinusMinusHost, cbxMinusMinusGuest,
                                                          lbMinusMinusHost, lbMinusMinusGuest})
            W->setVisible(true);
    }
    // A button the user chooses drops the kept score, so from then on the combo boxes decide.
    if (ByUser) {
        FKeptTechnicalScore.reset();
        Changed();
    }
}

void TfrmEditMatch::GetTechnicalScore(TMatch& Match) const {
    int Button = 3;
    // With no button checked, Button stays 3, the both-lost case.
    for (int I = 0; QRadioButton * B : {rbPlusMinus, rbEqualEqual, rbMinusPlus, rbMinusMinus}) {
        if (B->isChecked()) {
            Button = I;
            break;
        }
        ++I;
    }
    const auto Pair = TechnicalPairs[static_cast<std::size_t>(Button)];
    Match.HostResult = Pair.first;
    Match.GuestResult = Pair.second;
    // Kept scores win over the combo boxes, but the result signs above still come from the
    // buttons.
    if (FKeptTechnicalScore) {
        Match.HostTechScore = (*FKeptTechnicalScore)[0];
        Match.GuestTechScore = (*FKeptTechnicalScore)[1];
        return;
    }
    auto Index = [](const QComboBox* C) { return static_cast<std::uint8_t>(C->currentIndex()); };
    // Example: the first button with combo index 3 gives host result 1 with a score built from (3,
    // 0), and guest result 3 with one from (0, 3); in the both-lost case each side's goals go into
    // the second part of its own score.
    switch (Button) {
    case 0:
        Match.HostTechScore = MakeScore(Index(cbxPlusMinus), 0);
        Match.GuestTechScore = MakeScore(0, Index(cbxPlusMinus));
        break;
    case 1:
        Match.HostTechScore = MakeScore(Index(cbxEqualEqual), Index(cbxEqualEqual));
        Match.GuestTechScore = Match.HostTechScore;
        break;
    case 2:
        Match.HostTechScore = MakeScore(0, Index(cbxMinusPlus));
        Match.GuestTechScore = MakeScore(Index(cbxMinusPlus), 0);
        break;
    default:
        Match.HostTechScore = MakeScore(0, Index(cbxMinusMinusHost));
        Match.GuestTechScore = MakeScore(0, Index(cbxMinusMinusGuest));
    }
}

void TfrmEditMatch::SetTechnicalScore(const TMatch& Match) {
    int Button = 3;
    // A result pair matching none of the first three falls to button 3, so host 2 with guest 3
    // also shows as both lost.
    for (int I = 0; I < 3; ++I)
        if (TechnicalPairs[static_cast<std::size_t>(I)] ==
            std::pair<std::uint8_t, std::uint8_t>{Match.HostResult, Match.GuestResult})
            Button = I;
    const std::array<QRadioButton*, 4> Buttons = {rbPlusMinus, rbEqualEqual, rbMinusPlus,
                                                  rbMinusMinus};
    SetRadioCheckedSilently(Buttons[static_cast<std::size_t>(Button)], true);
    // Goals above MaxTechnicalScore show as index 0; signals are blocked so that no change handler
    // runs while loading.
    auto Select = [](QComboBox* C, int Goals) {
        const QSignalBlocker Block(C);
        C->setCurrentIndex(Goals <= MaxTechnicalScore ? Goals : 0);
    };
    const TScore H = Match.HostTechScore;
    const TScore G = Match.GuestTechScore;
    switch (Button) {
    case 0:
        Select(cbxPlusMinus, FirstGoals(H));
        break;
    case 1:
        Select(cbxEqualEqual, FirstGoals(H));
        break;
    case 2:
        Select(cbxMinusPlus, SecondGoals(H));
        break;
    default:
        Select(cbxMinusMinusHost, SecondGoals(H));
        Select(cbxMinusMinusGuest, SecondGoals(G));
    }
    TechnicalButtonClicked(Button);
    // Scores the controls cannot show (or a pair they would not give) stay as stored.
    FKeptTechnicalScore.reset();
    // Reads the controls back into a scratch match; if that differs from the stored scores (12
    // goals shown as 0, for instance), the stored pair is kept for GetTechnicalScore.
    TMatch Shown(Match.Owner());
    GetTechnicalScore(Shown);
    if (Shown.HostTechScore != H || Shown.GuestTechScore != G)
        FKeptTechnicalScore = std::array<TScore, 2>{H, G};
}
