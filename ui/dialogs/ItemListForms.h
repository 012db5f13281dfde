#pragma once
// The lists of the tournament's reference data: players, teams, cities, stadiums and referees,
// each in a modal dialog with the list, the fields of one item and Add, Replace and Delete.
// Every change goes into the tournament at once; when the dialog closes after a change, the
// list is renumbered and the tournament committed.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/forms/KVTForm.h"

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TItem;
class TItemList;
class TKVTDatePicker;
class TLocation;
class TTournament;

class TItemListForm : public TKVTForm {
    Q_OBJECT

public:
    explicit TItemListForm(QWidget* Owner = nullptr);

    // Prepare, then the modal loop; the modal result.
    int ShowModal(TTournament& Tournament, const std::string& ShortName);
    // The steps of a showing before the modal loop: the list of the tournament, the combo
    // boxes, every item in the list box and the named item shown (nothing for a name that no
    // item has), the short name focused.
    void Prepare(TTournament& Tournament, const std::string& ShortName);

    TItemList* Items() const { return FItems; }
    bool Changed() const { return FChanged; }
    // The item of the selected entry; null when none is selected.
    TItem* SelectedItem() const;

    // Closing after a change renumbers the list and commits the tournament.
    void done(int Result) override;
    void AfterConstruction() override;

    QListWidget* lbxItems;
    QGroupBox* gbItem;
    QLineEdit* edShortname;
    QPlainTextEdit* meInfo;
    QPushButton* btAdd;
    QPushButton* btReplace;
    QPushButton* btDelete;
    QPushButton* btOK;

protected:
    virtual TItemList& ListOf(TTournament& Tournament) const = 0;
    virtual void PrepareFields(TTournament& Tournament) { (void)Tournament; }
    // The fields describe an item that can be stored.
    virtual bool ValidItem() const;
    virtual void ClearItem();
    virtual void ShowItem(const TItem& Item);
    // Copies the fields into the item. The texts are converted by CheckTypedTexts before, so
    // nothing here fails halfway.
    virtual void SetItem(TItem& Item);
    // F9: a name typed with its city is split into the fields; forms without a city ignore it.
    virtual void SplitName() {}

    // Adds a row of the form's own fields above the item's text; the fields are walked by
    // Tab in the order they are added.
    void AddField(const char* LabelKey, QWidget* Field);
    void UpdateButtons();
    TTournament& Tournament() const { return *FTournament; }
    // The short name as bytes; nothing when it holds a character outside the code page.
    std::string ShortNameText() const;
    // The location combo of teams, stadiums and referees: the null location first, then the
    // countries and the cities of the tournament.
    void FillLocationCombo(QComboBox* Combo);
    // The entry of the city named Name, entry 0 when the tournament has none of that name.
    void SelectCity(QComboBox* Combo, const std::string& Name);
    void SetShortNameSilently(const std::string& Name);

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void btAddClick();
    void btReplaceClick();
    void btDeleteClick();
    void lbxItemsClick();
    void FillListBox(const TItem* Selected);
    // Every typed text of the dialog must fit the code page; the first that does not is
    // focused and its error names it, before anything is changed.
    void CheckTypedTexts() const;
    void NoteChanged();

    QFormLayout* FFields;
    std::vector<QWidget*> FOwnFields;
    // The one-line fields with the label keys of their captions, from the top.
    std::vector<std::pair<QWidget*, const char*>> FCaptions;
    TTournament* FTournament = nullptr;
    TItemList* FItems = nullptr;
    bool FChanged = false;
};

class TfrmPlayers : public TItemListForm {
    Q_OBJECT
public:
    explicit TfrmPlayers(QWidget* Owner = nullptr);

    QLineEdit* edFirstName;
    QLineEdit* edSurname;
    QComboBox* cbxPosition;
    TKVTDatePicker* dtpDateOfBirth;

protected:
    TItemList& ListOf(TTournament& Tournament) const override;
    void PrepareFields(TTournament& Tournament) override;
    void ClearItem() override;
    void ShowItem(const TItem& Item) override;
    void SetItem(TItem& Item) override;
};

class TfrmTeams : public TItemListForm {
    Q_OBJECT
public:
    explicit TfrmTeams(QWidget* Owner = nullptr);

    QLineEdit* edFullName;
    QComboBox* cbxLocation;

protected:
    TItemList& ListOf(TTournament& Tournament) const override;
    void PrepareFields(TTournament& Tournament) override;
    void ClearItem() override;
    void ShowItem(const TItem& Item) override;
    void SetItem(TItem& Item) override;
    void SplitName() override;
};

class TfrmCities : public TItemListForm {
    Q_OBJECT
public:
    explicit TfrmCities(QWidget* Owner = nullptr);

    QComboBox* cbxCountry;

protected:
    TItemList& ListOf(TTournament& Tournament) const override;
    void PrepareFields(TTournament& Tournament) override;
    void ClearItem() override;
    void ShowItem(const TItem& Item) override;
    void SetItem(TItem& Item) override;
};

class TfrmStadiums : public TItemListForm {
    Q_OBJECT
public:
    explicit TfrmStadiums(QWidget* Owner = nullptr);

    QLineEdit* edFullName;
    QComboBox* cbxLocation;
    QLineEdit* edCapacity;

protected:
    TItemList& ListOf(TTournament& Tournament) const override;
    void PrepareFields(TTournament& Tournament) override;
    bool ValidItem() const override;
    void ClearItem() override;
    void ShowItem(const TItem& Item) override;
    void SetItem(TItem& Item) override;
    void SplitName() override;
};

class TfrmReferees : public TItemListForm {
    Q_OBJECT
public:
    explicit TfrmReferees(QWidget* Owner = nullptr);

    QLineEdit* edFirstName;
    QLineEdit* edSurname;
    QComboBox* cbxLocation;
    TKVTDatePicker* dtpDateOfBirth;

protected:
    TItemList& ListOf(TTournament& Tournament) const override;
    void PrepareFields(TTournament& Tournament) override;
    void ClearItem() override;
    void ShowItem(const TItem& Item) override;
    void SetItem(TItem& Item) override;
    void SplitName() override;
};

// The name and the city of a name typed with its city, as F9 splits it. An empty city: none.
struct TSplitName {
    std::string Name;
    std::string City;
};
// A team: name "(" city ")"; a name in double quotes loses them.
TSplitName SplitTeamName(const std::string& Text);
// A stadium: name "/" city.
TSplitName SplitStadiumName(const std::string& Text);
// A referee: a prefix up to the first "." goes, then as a stadium.
TSplitName SplitRefereeName(const std::string& Text);

enum class TItemListKind { Players, Teams, Cities, Stadiums, Referees };

// A new list form of the kind, not yet prepared.
std::unique_ptr<TItemListForm> MakeItemListForm(TItemListKind Kind, QWidget* Owner = nullptr);

// Shows the list of the kind on the tournament, positioned on the named item (an empty name:
// none), modally over Owner.
void ShowItemListForm(TItemListKind Kind, TTournament& Tournament, const std::string& ShortName,
                      QWidget* Owner);
// The list forms as the views of a player or a team (vkPlayersForm, vkTeamsForm) on the
// tournament of the frames, positioned on the item that asks.
void RegisterItemListForms();
