#pragma once
// What the panels of the table views share: the up-down buttons, combo boxes filled from the
// model's plain lists, the statistic choosers whose entries remember their mode and decimals,
// and the null-player row of a team's players.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/Items.h"
#include "model/StatList.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
struct TMatchFilter;
class TMatchList;
class TPlayer;
class TPlayerList;
class TTeam;
class TTournament;

// An up-down control without an edit of its own: two arrow buttons that step a position
// between its bounds. Changed fires only for the user's clicks.
class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(QWidget* Parent, int Min, int Max);

    int Position() const { return FPosition; }
    // Clamped to the bounds; fires nothing.
    void SetPosition(int Position);
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    QToolButton* UpButton() const { return FUp; }
    QToolButton* DownButton() const { return FDown; }

signals:
    void Changed();

protected:
    void changeEvent(QEvent* Event) override;

private:
    void Step(int Delta);
    void UpdateButtons();

    int FMin;
    int FMax;
    int FPosition;
    QToolButton* FUp;
    QToolButton* FDown;
};

// The statistic, display-mode and precision choosers of the tournament tables.
struct TStatChoosers {
    QComboBox* Stat;
    QComboBox* Mode;
    QLabel* PrecisionLabel;
    QLineEdit* Precision;
    TUpDown* PrecisionUpDown;
};
// Modes from Total to LastMode; the statistic list shows Visible entries and is Columns
// characters wide.
TStatChoosers MakeStatChoosers(QWidget* Parent, int Visible, int Columns, int LastMode);
// Shows Decimals in the precision chooser, enabled or not; fires nothing.
void ShowPrecision(TUpDown* UpDown, QLineEdit* Edit, int Decimals, bool Enabled);
// The chosen mode becomes the chosen statistic's own; Mode receives it. Null without a
// chosen statistic.
TStatInfo* StoreChosenMode(TTournament& Tournament, const TStatChoosers& Choosers, int& Mode);
// The precision chooser's value is shown and becomes the chosen statistic's decimals.
void StoreChosenPrecision(const TStatChoosers& Choosers);

// The entries with their objects; the model's selection is selected. Fires nothing.
void FillItemCombo(QComboBox* Combo, const TListFill& Fill);
// The object of the selected entry; null when nothing is selected.
TKVTObject* SelectedComboObject(const QComboBox* Combo);
// The selected entry's team; the null team for the all entry or no selection.
TTeam* SelectedComboTeam(const QComboBox* Combo);
// The selected entry's item; the global null item (any) for the all entry.
TItem* SelectedComboItem(const QComboBox* Combo);

// A statistic chooser: each entry owns its description, which keeps the mode and decimals the
// user chose for that statistic while the view lives. A refill keeps the chosen statistic and
// every remembered mode of the statistics that are still offered; when the chosen statistic
// is gone, the chooser falls back to the list's default entry. Fires nothing.
void FillStatCombo(QComboBox* Combo, TStatChoices& Choices);
// Frees the descriptions of the entries.
void FreeStatCombo(QComboBox* Combo);
TStatInfo* StatComboInfo(const QComboBox* Combo, int Index);
TStatInfo* SelectedStatInfo(const QComboBox* Combo);
void SetComboIndexSilently(QComboBox* Combo, int Index);

const TItemList& PlayerPositions();
// [TeamByPlayersByMatches] ShowOpponentNames; "No" without settings.
bool ShowOpponentNames();

// The statistics selection of a tracking record as a bit per user in-match statistic.
std::uint16_t TrackedPlayerStatsMask(const TTeam& Team);

// The row that stands for the unknown persons of a team's players: "?" in the tournament's
// player context, never listed.
std::unique_ptr<TPlayer> NewUnknownPlayer(TTournament& Tournament);

class TGridFrame;
class TTextFileStream;

// The dumps of the table views: Body runs once for each venue choice (all, home, away) and
// each stage of the tournament (all stages first), with the frame's filter set to it.
void ForEachDumpFilter(TGridFrame& Frame, const std::function<void()>& Body);
// A full update of the frame and, when it has rows, its text report appended to the stream.
void AppendTableDump(TGridFrame& Frame, TTextFileStream& Stream);

// The unknown persons' row joins the player list while the table is filled, when it holds
// anything, and leaves it again, so that no sorting or count ever sees it.
class TUnknownRowListed {
public:
    TUnknownRowListed(TPlayerList& List, TPlayer& Unknown);
    ~TUnknownRowListed();
    TUnknownRowListed(const TUnknownRowListed&) = delete;
    TUnknownRowListed& operator=(const TUnknownRowListed&) = delete;

private:
    TPlayerList& FList;
    TPlayer* FAdded = nullptr;
};

// Whether the open tournament has a file and a team.
bool TeamViewsAvailable();

// A team that leaves the tournament leaves the filter too, so the view never reads it again;
// a replaced team is followed by its replacement.
void TeamRemovedFromFilter(TMatchFilter& Filter, const TKVTObject* Item);
void TeamReplacedInFilter(TMatchFilter& Filter, const TKVTObject* Old, TKVTObject* New);
// The entries of the item go; a selection that goes moves to the first entry. Fires nothing.
void RemoveComboObject(QComboBox* Combo, const TKVTObject* Item);
