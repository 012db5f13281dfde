/*
 * Builds a statistic picker with an optional mode list and a decimals spin, and keeps each
 * statistic's chosen mode and decimals on its own description. Fill swaps in a new set of
 * descriptions while carrying the old modes and decimals over by statistic code. User edits to the
 * statistic, mode or precision store into the chosen description and emit Changed. Setters used by
 * code block the combo signals, so they never emit Changed.
 */
#include "ui/views/StatChooser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <map>
#include <utility>

#include "model/Errors.h"
#include "model/StatInfo.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/forms/ComboDrawers.h"
#include "ui/forms/UpDown.h"
#include "ui/frames/ObjectFrame.h"

namespace {

// The tournament's options, throwing an internal error when the frames have no tournament;
// StoreMode relies on it.
const TTourOptions& Options() {
    const TTournament* T = FrameTournament();
    if (!T)
        throw EKVTInternalError();
    return T->Options();
}

} // namespace

// ---- TStatChooser ----------------------------------------------------------------------------

TStatChooser::TStatChooser(QWidget* Parent, int Visible, int Columns, int LastMode)
    : QWidget(Parent) {
    auto* Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    FStat = new QComboBox(this);
    FStat->setObjectName("cbxStat");
    FStat->setMaxVisibleItems(Visible);
    FStat->setMinimumContentsLength(Columns);
    cbxStatDrawItem(FStat);
    Layout->addWidget(FStat);
    // activated fires only on user picks, so code calling setCurrentIndex never reaches here;
    // ShowSelected runs guarded, and Changed is still emitted afterwards.
    connect(FStat, &QComboBox::activated, this, [this] {
        Guarded(this, [this] { ShowSelected(); });
        emit Changed();
    });
    // A LastMode below dmTotal builds the statistic box alone, and FMode, FPrecision and
    // FPrecisionUpDown stay null; every later use checks FMode or FPrecisionUpDown first.
    if (LastMode < dmTotal)
        return;

    FMode = new QComboBox(this);
    FMode->setObjectName("cbxMode");
    std::vector<std::string> Modes;
    // One caption for each mode from dmTotal to LastMode, so the box index is the mode's number
    // counted from dmTotal.
    FillModeCaptions(Modes, dmTotal, LastMode);
    for (const std::string& Mode : Modes)
        FMode->addItem(ToQString(Mode));
    FMode->setCurrentIndex(0);
    auto* Label = new QLabel("capPrecision:", this);
    FPrecision = new QLineEdit("0", this);
    FPrecision->setObjectName("edPrecision");
    FPrecision->setReadOnly(true);
    FPrecision->setFixedWidth(24);
    Label->setBuddy(FPrecision);
    // Decimals range from 0 to 3, and the read-only edit only mirrors the up-down's position.
    FPrecisionUpDown = new TUpDown(this, 0, 3);
    FPrecisionUpDown->setObjectName("udPrecision");
    FPrecisionUpDown->SetBuddy(FPrecision);
    // Starts at 0 decimals and disabled, matching the Total mode selected just above.
    ShowPrecision(0, false);
    Layout->addWidget(FMode);
    Layout->addWidget(Label);
    Layout->addWidget(FPrecision);
    Layout->addWidget(FPrecisionUpDown);
    connect(FMode, &QComboBox::activated, this, [this] {
        Guarded(this, [this] { StoreMode(); });
        emit Changed();
    });
    connect(FPrecisionUpDown, &TUpDown::Changed, this, [this] {
        StorePrecision();
        emit Changed();
    });
}

TStatChooser::~TStatChooser() {
    // The entries go before the combo box, which must not keep pointers to them.
    const QSignalBlocker Block(FStat);
    FStat->clear();
}

int TStatChooser::CurrentIndex() const {
    return FStat->currentIndex();
}

// Any index outside the entries, including -1 from an empty box, gives null rather than touching
// FEntries.
TStatInfo* TStatChooser::Info(int Index) const {
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FEntries[static_cast<std::size_t>(Index)].Info.get();
}

void TStatChooser::Fill(TStatChoices& Choices) {
    // Each old entry's mode and decimals, keyed by statistic code, so they survive the new
    // descriptions replacing the old ones.
    std::map<TStatCode, std::pair<std::uint8_t, std::uint8_t>> Remembered;
    for (const TStatChoice& Entry : FEntries)
        Remembered[Entry.Info->GetCode()] = {Entry.Info->Mode, Entry.Info->Decimals};
    const TStatInfo* Chosen = Selected();
    const bool HadChoice = Chosen != nullptr;
    const TStatCode ChosenCode = HadChoice ? Chosen->GetCode() : 0;

    // Clearing and refilling moves the current index; the blocker keeps activated-style signals
    // from reacting to the half-built list.
    const QSignalBlocker Block(FStat);
    FStat->clear();
    FEntries = std::move(Choices.Items);
    // The choices are left empty after the move, so the caller keeps no descriptions the chooser
    // now owns.
    Choices.Items.clear();
    int Selection = -1;
    for (std::size_t I = 0; I < FEntries.size(); ++I) {
        TStatInfo& Info = *FEntries[I].Info;
        const TStatCode Code = Info.GetCode();
        if (const auto It = Remembered.find(Code); It != Remembered.end()) {
            Info.Mode = It->second.first;
            Info.Decimals = It->second.second;
        }
        // The first entry with the old chosen code wins if a code appears twice.
        if (HadChoice && Code == ChosenCode && Selection < 0)
            Selection = static_cast<int>(I);
        // The drawer reads the description for the entry's icon; the chooser keeps it.
        FStat->addItem(ToQString(FEntries[I].Caption), QVariant::fromValue<void*>(&Info));
    }
    // When the old choice is gone, the default index is clamped into range: DefaultIndex 7 with 5
    // entries selects 4; with no entries the selection is -1.
    if (Selection < 0)
        Selection = Count() > 0 ? std::clamp(Choices.DefaultIndex, 0, Count() - 1) : -1;
    FStat->setCurrentIndex(Selection);
    ShowSelected();
}

void TStatChooser::SetCurrentIndex(int Index) {
    const QSignalBlocker Block(FStat);
    FStat->setCurrentIndex(Index);
    ShowSelected();
}

int TStatChooser::ModeCount() const {
    return FMode ? FMode->count() : 0;
}

int TStatChooser::Mode() const {
    // An empty mode box (index -1) reads as mode 0; a chooser without modes reports Total.
    return FMode ? std::max(0, FMode->currentIndex()) : dmTotal;
}

void TStatChooser::SetMode(int Mode) {
    if (!FMode)
        return;
    const QSignalBlocker Block(FMode);
    FMode->setCurrentIndex(Mode);
    // The blocked change does not reach the activated handler, so the mode is stored here
    // explicitly.
    StoreMode();
}

int TStatChooser::Decimals() const {
    return FPrecisionUpDown ? FPrecisionUpDown->Position() : 0;
}

std::string TStatChooser::ChoiceCaption(const std::string& Separator) const {
    std::string Caption = FromQString(FStat->currentText());
    // Only modes beyond Total add their caption to the statistic's.
    if (Mode() > dmTotal)
        Caption += Separator + FromQString(FMode->currentText());
    return Caption;
}

// Leaves the chooser on the last statistic and its last mode; nothing is restored. With 3
// statistics and 4 modes Body runs 12 times.
void TStatChooser::ForEachChoice(const std::function<void()>& Body) {
    for (int S = 0; S < Count(); ++S) {
        SetCurrentIndex(S);
        if (!FMode) {
            Body();
            continue;
        }
        for (int M = 0; M < ModeCount(); ++M) {
            SetMode(M);
            Body();
        }
    }
}

void TStatChooser::ShowSelected() {
    const TStatInfo* Info = Selected();
    if (!Info || !FMode)
        return;
    const QSignalBlocker Block(FMode);
    // A remembered mode past the box's last entry shows as the last one.
    FMode->setCurrentIndex(std::min<int>(Info->Mode, FMode->count() - 1));
    ShowPrecision(Info->Decimals, Info->Mode != dmTotal);
}

void TStatChooser::StoreMode() {
    TStatInfo* Info = Selected();
    if (!Info)
        return;
    const int Mode = this->Mode();
    // The options set the mode on the description, and the decimals are read back afterwards,
    // since the mode change can alter them.
    Options().SetStatInfoMode(*Info, static_cast<std::uint8_t>(Mode));
    ShowPrecision(Info->Decimals, Mode != dmTotal);
}

void TStatChooser::StorePrecision() {
    const int Decimals = FPrecisionUpDown->Position();
    // Edit and description both take the up-down's position.
    FPrecision->setText(QString::number(Decimals));
    if (TStatInfo* Info = Selected())
        Info->Decimals = static_cast<std::uint8_t>(Decimals);
}

void TStatChooser::ShowPrecision(int Decimals, bool Enabled) {
    // The edit shows the position read back from the up-down, so it matches what the up-down ended
    // up holding.
    FPrecisionUpDown->SetPosition(Decimals);
    FPrecision->setText(QString::number(FPrecisionUpDown->Position()));
    FPrecisionUpDown->setEnabled(Enabled);
    FPrecision->setEnabled(Enabled);
}
