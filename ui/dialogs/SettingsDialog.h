#pragma once
// The settings dialog over "kvt.ini": font and translation files, splash screen, navigation,
// the stage tree of the options, the editing directions of the match editor and the tables, the
// editor's suggestions, the match grid, the opponent names of a team's players by match, the
// merge rule of the collection and the style of location lists. Only OK writes, every key in
// one go.

#include <array>

#include "ui/forms/KVTForm.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TSettings;

class TfrmSettings : public TKVTForm {
    Q_OBJECT
public:
    explicit TfrmSettings(TSettings& Settings, QWidget* Owner = nullptr);

    // Loads every control from its key and shows the first page.
    void Prepare();
    // Reads every control, then writes every key and re-reads the display choices; a control
    // whose text the settings cannot hold stops it before anything is written.
    void btOKClick();
    // Puts a font family chosen in the font dialog into edFont.
    void btFontClick();
    // Puts the name (without folder) of a file chosen in the open dialog into Edit.
    void BrowseInto(QLineEdit* Edit);

    QTabWidget* pcPersonalSettings;
    QLineEdit* edFont;
    QPushButton* btFont;
    QLineEdit* edTranslationFile;
    QPushButton* btBrowse1;
    QLineEdit* edSecondaryTranslation;
    QPushButton* btBrowse2;
    QCheckBox* chbDisplaySplashScreen;
    QButtonGroup* rgNavigation;
    QCheckBox* chbStageTreeExpanded;
    QComboBox* cbxGoals;
    QComboBox* cbxBookings;
    QComboBox* cbxMissedPenalties;
    QComboBox* cbxPenaltyShootout;
    QComboBox* cbxLineUp;
    QComboBox* cbxPlayerStats;
    QComboBox* cbxTeamStats;
    QButtonGroup* rgEditorSuggestions;
    QButtonGroup* rgMatchesInCell;
    QCheckBox* chbShowNewMatch;
    QCheckBox* chbExtendedPopupMenu;
    QComboBox* cbxTableEditor;
    QCheckBox* chbTByPByMShowOpponentNames;
    QButtonGroup* rgMergeRules;
    QButtonGroup* rgLocationListStyle;
    QPushButton* btOK;
    QPushButton* btCancel;

private:
    // The pages in the order of their tabs, each built with its fields from the top, then the
    // signals of the buttons.
    void BuildGeneralPage();
    void BuildTourOptionsPage();
    void BuildMatchEditorPage();
    void BuildMatchGridPage();
    void BuildTablesPage();
    void BuildTByPByMPage();
    void BuildCollectionPage();
    void BuildStylePage();
    void ConnectSignals();
    // In the order of the keys of section MatchEditor.
    std::array<QComboBox*, 7> MatchEditorCombos() const;

    TSettings& FSettings;
};

// Runs the dialog over Owner (the active window when null); true when it closed with OK, which
// wrote the settings. Cancel writes nothing.
bool ExecuteSettingsDialog(TSettings& Settings, QWidget* Owner = nullptr);
