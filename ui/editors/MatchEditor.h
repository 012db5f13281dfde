#pragma once
// The match editor: the modal dialog in which one match of the open tournament is entered or
// corrected. Its fields and grids are the master copy of the match; after every change a match
// is built from them (the compiled match) for the suggestions, Add and Replace check it and
// store a freshly built one, and closing after a store commits the tournament.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/KVTObject.h"
#include "model/Match.h"
#include "model/MatchImport.h"
#include "ui/base/LazySingleton.h"
#include "ui/editors/MatchGrids.h"
#include "ui/editors/TypedFields.h"
#include "ui/forms/KVTForm.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TKVTDatePicker;
class TSlide;
class TSlideClip;
class TItemList;
class TReferee;
class TLocation;
class TStage;
class TTeam;
class TTournament;

// The program's editor is Instance(), made on first use and freed with the application.
class TfrmEditMatch : public TKVTForm,
                      public TMatchGridsHost,
                      public TLazySingleton<TfrmEditMatch> {
    Q_OBJECT
public:
    explicit TfrmEditMatch(QWidget* Owner = nullptr);
    ~TfrmEditMatch() override;

    // Every showing works on the tournament open at that moment (the one the views show), so
    // that no showing acts on a document that opening another file replaced. Tests and
    // benchmarks fix one here instead; null gives the open one back.
    void SetTournament(TTournament* Tournament);

    // Each returns the modal result (1 accepted, 0 cancelled). An edited match must be one of
    // the open tournament's.
    int ShowModal(bool NewMatch, TMatch* Match);
    int ShowModal2(TStage* Stage, TTeam* Host, TTeam* Guest);
    int ShowModalAutoRead(const TImportValues& Values, const TImportCounts& Counts);

    // The steps of a showing, for the tests that drive the dialog without a modal loop: the
    // show functions above are Prepare* followed by exec().
    bool PrepareEdit(bool NewMatch, TMatch* Match);
    void PrepareNew(TStage* Stage, TTeam* Host, TTeam* Guest);
    void PrepareImport(const TImportValues& Values, const TImportCounts& Counts);

    // ---- building
    void FillMatch(TMatch& Match, TEditInspector& Inspector);
    TKVTOwner<TMatch> GetMatch(TEditInspector& Inspector);
    bool CompileMatch();
    void FillCompiledMatch();
    void LoadMatch(const TMatch& Match);
    void LoadFromLists(const TImportValues& Values, const TImportCounts& Counts);
    void GetTechnicalScore(TMatch& Match) const;
    void SetTechnicalScore(const TMatch& Match);
    void ClearAll();

    TMatch* CompiledMatch() const override { return FCompiled.get(); }
    const TCompileInspector& CompileInspector() const { return FCompileInspector; }
    bool Modified() const { return FModified; }
    void SetModified(bool Flag);
    bool NewMode() const { return FNewMode; }
    TMatch* EditedMatch() const { return FEditedMatch; }

    // ---- TMatchGridsHost
    TTournament& Tournament() const override;
    void GridModified(TKVTStringGrid* Grid) override;
    TPlayer* FindPlayer(TInspector& Inspector, const std::string& CaptionKey,
                        const TDefinition& Definition, const std::string& Name) override;
    void GridEntered(TKVTStringGrid* Grid, const TDefinition* Definition) override;

    // ---- components
    QTabWidget* pcMain;
    QWidget* tsHeader;
    QWidget* tsMain;
    QWidget* tsAdditional;
    QWidget* tsLineUps;
    QWidget* tsPlayerStats;
    QWidget* tsTeamStats;
    QWidget* tsMessages;

    QLineEdit* edHostName;
    QLineEdit* edGuestName;
    QComboBox* cbxStage;
    TKVTDatePicker* dtpDate;
    QLineEdit* edTime;
    QSpinBox* edHostScore;
    QSpinBox* edGuestScore;
    QCheckBox* chbOnPenalties;
    TSlideClip* pnShootout;
    QLabel* lbOnPenalties;
    QSpinBox* edOnPenaltiesHost;
    QSpinBox* edOnPenaltiesGuest;
    QCheckBox* chbNeutral;
    QLineEdit* edGameStructure;
    QSpinBox* edGameDuration;
    QComboBox* cbxMatchStatus;
    TSlideClip* pnTechnicalClip;
    QWidget* pnTechnicalOptions;
    QRadioButton* rbPlusMinus;
    QRadioButton* rbEqualEqual;
    QRadioButton* rbMinusPlus;
    QRadioButton* rbMinusMinus;
    QComboBox* cbxPlusMinus;
    QComboBox* cbxEqualEqual;
    QComboBox* cbxMinusPlus;
    QComboBox* cbxMinusMinusHost;
    QComboBox* cbxMinusMinusGuest;
    QLabel* lbMinusMinusHost;
    QLabel* lbMinusMinusGuest;
    QComboBox* cbxMainReferee;
    QComboBox* cbxFirstReferee;
    QComboBox* cbxSecondReferee;
    QComboBox* cbxStadium;
    QComboBox* cbxCity;
    QLineEdit* edAttendance;
    QLineEdit* edCapacity;

    QPushButton* btLastHostLU;
    QPushButton* btLastGuestLU;
    QPushButton* btSwap;
    QTabWidget* pcPlayerStats;
    QPlainTextEdit* meText;
    QPlainTextEdit* meMessages;

    QTabWidget* pcLists;
    QListWidget* lbxAllTeams;
    QListWidget* lbxAllPlayers;
    QListWidget* lbxHostPlayers;
    QListWidget* lbxGuestPlayers;
    QListWidget* lbxAllReferees;
    QListWidget* lbxKindsOfGoal;
    QListWidget* lbxKindsOfBooking;
    QListWidget* lbxKindsOfMissedPenalty;

    QPushButton* btClearAll;
    QPushButton* btReplace;
    QPushButton* btAdd;
    QPushButton* btCancel;
    QLabel* lbModified;

    // The buttons' actions, as a click runs them.
    void btAddClick();
    void btReplaceClick();
    void btClearAllClick();
    // The list panel's entry clicked, as ListClick.
    void ListClick(QListWidget* ListBox, int Row);
    // The technical result panel and the shoot-out score slide in and out; these end a running
    // slide at once.
    bool Sliding() const;
    void FinishSlides();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    enum TSheetIndex : int {
        shTeams,
        shAllPlayers,
        shHostPlayers,
        shGuestPlayers,
        shReferees,
        shKindsOfGoal,
        shKindsOfBooking,
        shKindsOfMissedPenalty,
        shCount
    };

    // The header page, built row by row from the top.
    void BuildHeaderPage();
    void BuildTeamRows(QGridLayout* L, int& Row);
    void BuildMatchRows(QGridLayout* L, int& Row);
    void BuildTechnicalPanel(QGridLayout* L, int& Row);
    void BuildVenueRows(QGridLayout* L, int& Row);
    void BuildListPanel();
    void BuildPages();
    void BuildButtons();
    void BuildShortcuts();
    void NameComponents();
    void SetTabOrder();
    void CreateDefinitions();
    void ConnectSignals();
    void TakeTournament();
    void Initialize();
    void SetUpComponents();
    void Finalize();
    bool ConfirmCancel();
    void StoreMatch(bool Replace);
    void FillStrings(TSheetIndex Sheet, const std::vector<std::string>& Strings);
    void FillCombo(QComboBox* Combo, const TItemList& List);
    void FillStageCombo(const TStage* Selected);
    void ShowPage(QWidget* Page, QWidget* Focus = nullptr);
    void ShowMessagesPage();
    void SetLocation(bool FillCapacity);
    void ShowTechnicalPanel(bool Show);
    void ShowShootout(bool Show);
    void TechnicalButtonClicked(int Index, bool ByUser = false);
    void FieldEntered(QWidget* Field, const TDefinition* Definition);
    void TeamNameEdited(TSide Side);
    void ComboEdited(QComboBox* Combo);
    void FollowText(const TDefinition* Definition, const std::string& Text);
    void FillTeamPlayers(TSide Side);
    void ResetCompiledMatch();
    bool LoadableInGrids(const TMatch& Match) const;
    TStage* GetStage() const;
    void SetSpinValue(QSpinBox* Spin, int Value);
    std::uint8_t SpinByte(const QSpinBox* Spin) const;
    void Changed() { SetModified(true); }

    TTeam* GetTeamRef(TEditInspector& I, const std::string& Key, QLineEdit* Edit);
    TReferee* GetReferee(TEditInspector& I, const std::string& Key, QComboBox* Combo);
    TLocation* GetLocation(TEditInspector& I, const std::string& Key, QComboBox* Combo,
                           TItemList& List);

    TTournament* FFixedTournament = nullptr;
    TTournament* FTournament = nullptr;
    TKVTOwner<TMatch> FCompiled;
    TCompileInspector FCompileInspector;
    TSilentInspector FSilentInspector;
    TNewItemLists FNewItems;
    std::array<TKVTStringList, shCount> FStrings;
    std::array<TListSheet, shCount> FSheets;
    std::unique_ptr<TListReference> FPlayersRef;
    std::unique_ptr<TListReference> FTeamsRef;
    std::unique_ptr<TListReference> FRefereesRef;
    std::unique_ptr<TListReference> FGoalKindsRef;
    std::unique_ptr<TListReference> FMissedPenaltyKindsRef;
    std::unique_ptr<TListReference> FBookingReasonsRef;
    std::vector<std::unique_ptr<TDefinition>> FDefinitions;
    std::map<const QWidget*, const TDefinition*> FFieldDefinitions;
    TTimeDefinition* FTimeDefinition = nullptr;
    TDefinition* FGameStructureDefinition = nullptr;
    TStatDefinition* FCountDefinition = nullptr;
    QString FModifiedText;
    bool FNewMode = true;
    TMatch* FEditedMatch = nullptr;
    QWidget* FLastField = nullptr;
    const TDefinition* FLastDefinition = nullptr;
    bool FModified = false;
    bool FClosing = false;
    // Stored values the controls cannot show, kept until the user changes the control.
    std::map<const QSpinBox*, std::uint8_t> FKeptSpinValues;
    std::optional<std::uint8_t> FKeptState;
    std::optional<std::array<TScore, 2>> FKeptTechnicalScore;
    std::unique_ptr<TSlide> FTechnicalSlide;
    std::unique_ptr<TSlide> FShootoutSlide;

public:
    // The event grids. Declared last: their hooks reach the whole form, and this way they are
    // unhooked before any other member goes.
    std::unique_ptr<TMatchGrids> Grids;
};

// Opens the editor on a match of the open tournament; true when the match was replaced and
// the tournament committed.
bool EditMatchWithEditor(TKVTObject* Match);
// Opens the editor on a new match of the open tournament, of the stage between the two teams
// when they are given; true when one was added.
bool NewMatchWithEditor(TStage* Stage = nullptr, TTeam* Host = nullptr, TTeam* Guest = nullptr);
