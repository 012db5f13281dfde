#pragma once
// The statistic chooser of the table views: the statistic, its display mode and its precision,
// each statistic remembering the mode and decimals the user chose for it while the view lives;
// and the up-down control that steps the precision.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "model/StatList.h"

class QComboBox;
class QLineEdit;
class QToolButton;
class TStatInfo;

// An up-down control without an edit of its own: two arrow buttons that step a position
// between its bounds. Standing alone it takes the focus and steps with the arrow keys; with a
// buddy, the buddy takes the focus and its arrow keys step. Changed fires only for the user's
// clicks and keys.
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
    // The field that shows the position and takes the focus for the up-down.
    void SetBuddy(QWidget* Buddy);

signals:
    void Changed();

protected:
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Whether the key was an arrow that steps.
    bool StepByKey(const QKeyEvent& Key);
    void Step(int Delta);
    void UpdateButtons();

    int FMin;
    int FMax;
    int FPosition;
    QToolButton* FUp;
    QToolButton* FDown;
    QWidget* FBuddy = nullptr;
};

// The statistic, mode and precision controls, filled from the model's statistic choices. Each
// entry owns its description, which keeps the entry's mode and decimals. Changed fires when
// the user changes the statistic, the mode or the precision; changes made by code fire
// nothing.
class TStatChooser : public QWidget {
    Q_OBJECT
public:
    // The chooser of a view that offers no modes: the statistic alone.
    static constexpr int StatisticOnly = -1;

    // Modes from Total to LastMode; the statistic list shows Visible entries and is Columns
    // characters wide.
    TStatChooser(QWidget* Parent, int Visible, int Columns, int LastMode);
    ~TStatChooser() override;

    // Takes over the choices' descriptions. The chosen statistic stays chosen and every
    // statistic still offered keeps its remembered mode and decimals; when the chosen one is
    // gone, the list's default entry is chosen.
    void Fill(TStatChoices& Choices);

    int Count() const { return static_cast<int>(FEntries.size()); }
    // -1 without entries.
    int CurrentIndex() const;
    // The entry is chosen and its mode and decimals shown.
    void SetCurrentIndex(int Index);
    // Null outside the entries.
    TStatInfo* Info(int Index) const;
    TStatInfo* Selected() const { return Info(CurrentIndex()); }

    int ModeCount() const;
    int Mode() const;
    // The mode becomes the chosen statistic's own, with that mode's usual decimals.
    void SetMode(int Mode);
    int Decimals() const;

    // The chosen statistic's caption and, beyond Total, Separator and the mode's caption.
    std::string ChoiceCaption(const std::string& Separator) const;
    // Body runs for each statistic and each of its modes (once for each statistic without
    // modes), with the chooser set to it.
    void ForEachChoice(const std::function<void()>& Body);

    QComboBox* StatBox() const { return FStat; }
    // Null on a chooser of the statistic alone, as are the precision controls.
    QComboBox* ModeBox() const { return FMode; }
    QLineEdit* PrecisionEdit() const { return FPrecision; }
    TUpDown* PrecisionUpDown() const { return FPrecisionUpDown; }

signals:
    void Changed();

private:
    void ShowSelected();
    void StoreMode();
    void StorePrecision();
    void ShowPrecision(int Decimals, bool Enabled);

    std::vector<TStatChoice> FEntries;
    QComboBox* FStat;
    QComboBox* FMode = nullptr;
    QLineEdit* FPrecision = nullptr;
    TUpDown* FPrecisionUpDown = nullptr;
};
