#pragma once
// The statistic chooser of the table views: the statistic, its display mode and its precision,
// each statistic remembering the mode and decimals the user chose for it while the view lives.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "model/StatList.h"

class QComboBox;
class QLineEdit;
class TStatInfo;
class TUpDown;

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
