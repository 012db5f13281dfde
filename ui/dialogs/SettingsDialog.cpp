/*
 * Builds the settings dialog as eight tab pages of named controls, loads every control from its
 * settings key in Prepare and writes them back in btOKClick. Helpers in the anonymous namespace
 * create the named widgets and convert file names between the bytes the settings keep and the text
 * the edits show. The seven match-editor combos and their keys are paired by index through
 * MatchEditorCombos and MatchEditorDirections, so both must keep the same order. Prepare has to
 * run before exec, and btOKClick gathers every value into TSettingsValues before the first Write.
 */
#include "ui/dialogs/SettingsDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>

#include "model/Settings.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/forms/DialogButtons.h"
#include "ui/forms/Resources.h"

namespace {

// The editing directions in the order of TKVTEditingDirection.
QComboBox* DirectionCombo(QWidget* Parent, const char* Name) {
    // Items are added in enum order, so a combo's current index is the direction value itself;
    // Prepare sets it from the key and btOKClick stores it back with no conversion.
    auto* Combo = new QComboBox(Parent);
    Combo->setObjectName(Name);
    Combo->addItems({"capNone", "capRight", "capDown"});
    return Combo;
}

QCheckBox* CheckBox(QWidget* Parent, const char* Name, const char* Caption) {
    auto* Box = new QCheckBox(Caption, Parent);
    Box->setObjectName(Name);
    return Box;
}

QLineEdit* Edit(QWidget* Parent, const char* Name) {
    auto* E = new QLineEdit(Parent);
    E->setObjectName(Name);
    return E;
}

// Each call appends a tab, so the order of the Build calls in the constructor is the order of the
// tabs.
QWidget* Page(QTabWidget* Pages, const char* Name, const char* Caption) {
    auto* P = new QWidget(Pages);
    P->setObjectName(Name);
    Pages->addTab(P, Caption);
    return P;
}

// An edit with its button at the right.
QWidget* EditWithButton(QWidget* Parent, QLineEdit* Edit, QPushButton* Button) {
    // Both widgets are moved into the box and the row has no margins, so the edit and its button
    // line up with the other rows of the form layout.
    auto* Box = new QWidget(Parent);
    auto* Row = new QHBoxLayout(Box);
    Row->setContentsMargins(0, 0, 0, 0);
    Edit->setParent(Box);
    Button->setParent(Box);
    Row->addWidget(Edit);
    Row->addWidget(Button);
    return Box;
}

// File names are shown and read in the file system's encoding.
QString FileNameText(const std::string& Name) {
    // decodeName and encodeName are inverse conversions: Prepare shows stored bytes through this
    // one, and btOKClick turns the edited text back through FileNameBytes.
    return QFile::decodeName(QByteArray::fromStdString(Name));
}

std::string FileNameBytes(const QString& Text) {
    return QFile::encodeName(Text).toStdString();
}

// What the dialog writes, read from the controls before anything is written.
struct TSettingsValues {
    std::string Font;
    std::string TranslationFile;
    std::string SecondaryTranslation;
    bool DisplaySplashScreen;
    int Navigation;
    bool StageTreeExpanded;
    // One entry per match-editor combo, indexed like MatchEditorDirections.
    int Directions[7];
    int EditorSuggestions;
    int MatchesInCell;
    bool ShowNewMatch;
    bool ExtendedPopupMenu;
    int TableEditingDir;
    bool ShowOpponentNames;
    int MergeRules;
    int LocationListStyle;
};

// Pairs index for index with MatchEditorCombos: entry 2 is ksMissedPenEditingDir and combo 2 is
// cbxMissedPenalties, so reordering one array without the other would load and save directions
// under the wrong keys.
const TDirSetting* const MatchEditorDirections[7] = {
    &ksGoalEditingDir,        &ksBookingEditingDir, &ksMissedPenEditingDir,
    &ksPenShootoutEditingDir, &ksLineUpEditingDir,  &ksPlayerStatsEditingDir,
    &ksTeamStatsEditingDir};

} // namespace

TfrmSettings::TfrmSettings(TSettings& Settings, QWidget* Owner)
    : TKVTForm(Owner), FSettings(Settings) {
    setObjectName("frmSettings");
    setWindowTitle("capSettings");
    auto* Layout = new QVBoxLayout(this);
    pcPersonalSettings = new QTabWidget(this);
    pcPersonalSettings->setObjectName("pcPersonalSettings");
    // Every page's tab stays in view: the window is as wide as the tabs need.
    pcPersonalSettings->tabBar()->setUsesScrollButtons(false);
    Layout->addWidget(pcPersonalSettings);
    BuildGeneralPage();
    BuildTourOptionsPage();
    BuildMatchEditorPage();
    BuildMatchGridPage();
    BuildTablesPage();
    BuildTByPByMPage();
    BuildCollectionPage();
    BuildStylePage();

    // Being the default button, OK also runs when Enter is pressed in a field, through the same
    // guarded handler as a click.
    btOK = NewButton(this, "btOK", "capOK");
    btOK->setDefault(true);
    btCancel = NewButton(this, "btCancel", "capCancel");
    Layout->addLayout(ButtonRow({btOK, btCancel}));
    // Runs last because it connects buttons created by the page builders and by the two lines
    // above.
    ConnectSignals();
}

void TfrmSettings::BuildGeneralPage() {
    QWidget* tsGeneral = Page(pcPersonalSettings, "tsGeneral", "capGeneral");
    auto* General = new QVBoxLayout(tsGeneral);
    auto* Files = new QFormLayout;
    General->addLayout(Files);
    edFont = Edit(tsGeneral, "edFont");
    btFont = NewButton(tsGeneral, "btFont", "capChange");
    AddFieldRow(Files, tsGeneral, "capFont:", EditWithButton(tsGeneral, edFont, btFont));
    edTranslationFile = Edit(tsGeneral, "edTranslationFile");
    btBrowse1 = NewButton(tsGeneral, "btBrowse1", "capBrowse...");
    AddFieldRow(Files, tsGeneral,
                "capTranslationFile:", EditWithButton(tsGeneral, edTranslationFile, btBrowse1));
    edSecondaryTranslation = Edit(tsGeneral, "edSecondaryTranslation");
    btBrowse2 = NewButton(tsGeneral, "btBrowse2", "capBrowse...");
    AddFieldRow(Files, tsGeneral, "capSecondaryTranslation:",
                EditWithButton(tsGeneral, edSecondaryTranslation, btBrowse2));
    chbDisplaySplashScreen =
        CheckBox(tsGeneral, "chbDisplaySplashScreen", "capDisplaySplashScreen");
    General->addWidget(chbDisplaySplashScreen);
    General->addWidget(RadioGroup(tsGeneral, "rgNavigation", "capNavigation",
                                  {"capNavigationClassic", "capNavigationWeb"}, rgNavigation));
    General->addStretch();
}

void TfrmSettings::BuildTourOptionsPage() {
    QWidget* tsTourOptions = Page(pcPersonalSettings, "tsTourOptions", "capTournamentOptions");
    auto* TourOptions = new QVBoxLayout(tsTourOptions);
    chbStageTreeExpanded =
        CheckBox(tsTourOptions, "chbStageTreeExpanded", "capShowStageTreeExpanded");
    TourOptions->addWidget(chbStageTreeExpanded);
    TourOptions->addStretch();
}

void TfrmSettings::BuildMatchEditorPage() {
    QWidget* tsMatchEditor = Page(pcPersonalSettings, "tsMatchEditor", "capMatchEditor");
    auto* MatchEditor = new QVBoxLayout(tsMatchEditor);
    auto* Directions = new QGroupBox("capEditingDirection", tsMatchEditor);
    Directions->setObjectName("gbEditingDirection");
    auto* DirectionRows = new QFormLayout(Directions);
    const struct {
        QComboBox** Combo;
        const char* Name;
        const char* Caption;
    } DirectionFields[] = {
        {&cbxGoals, "cbxGoals", "capGoals:"},
        {&cbxBookings, "cbxBookings", "capBookings:"},
        {&cbxMissedPenalties, "cbxMissedPenalties", "capMissedPenalties:"},
        {&cbxPenaltyShootout, "cbxPenaltyShootout", "capPenaltyShootout:"},
        {&cbxLineUp, "cbxLineUp", "capLineUps:"},
        {&cbxPlayerStats, "cbxPlayerStats", "capPlayerStats:"},
        {&cbxTeamStats, "cbxTeamStats", "capTeamStats:"},
    };
    for (const auto& F : DirectionFields) {
        *F.Combo = DirectionCombo(Directions, F.Name);
        AddFieldRow(DirectionRows, Directions, F.Caption, *F.Combo);
    }
    MatchEditor->addWidget(Directions);
    MatchEditor->addWidget(RadioGroup(tsMatchEditor, "rgEditorSuggestions", "capEditorSuggestions",
                                      {"capOff", "capAutomaticComplete", "capSuggestionList"},
                                      rgEditorSuggestions));
    MatchEditor->addStretch();
}

void TfrmSettings::BuildMatchGridPage() {
    QWidget* tsMatchGrid = Page(pcPersonalSettings, "tsMatchGrid", "capMatchGrid");
    auto* MatchGrid = new QVBoxLayout(tsMatchGrid);
    MatchGrid->addWidget(RadioGroup(tsMatchGrid, "rgMatchesInCell", "capMatchesInCell",
                                    {"capShowAllMatches", "capShowHomeMatchesOnly"},
                                    rgMatchesInCell));
    chbShowNewMatch = CheckBox(tsMatchGrid, "chbShowNewMatch", "capShowNewMatchInPopupMenu");
    chbExtendedPopupMenu = CheckBox(tsMatchGrid, "chbExtendedPopupMenu", "capAdvancedPopupMenu");
    MatchGrid->addWidget(chbShowNewMatch);
    MatchGrid->addWidget(chbExtendedPopupMenu);
    MatchGrid->addStretch();
}

void TfrmSettings::BuildTablesPage() {
    QWidget* tsTables = Page(pcPersonalSettings, "tsTables", "capTables");
    auto* Tables = new QVBoxLayout(tsTables);
    auto* TableRows = new QFormLayout;
    cbxTableEditor = DirectionCombo(tsTables, "cbxTableEditor");
    AddFieldRow(TableRows, tsTables, "capTableEditingDirection:", cbxTableEditor);
    Tables->addLayout(TableRows);
    Tables->addStretch();
}

void TfrmSettings::BuildTByPByMPage() {
    QWidget* tsTByPByM = Page(pcPersonalSettings, "tsTByPByM", "capTeamByPlayersByMatches");
    auto* TByPByM = new QVBoxLayout(tsTByPByM);
    chbTByPByMShowOpponentNames =
        CheckBox(tsTByPByM, "chbTByPByMShowOpponentNames", "capShowOpponentNameInHeader");
    TByPByM->addWidget(chbTByPByMShowOpponentNames);
    TByPByM->addStretch();
}

void TfrmSettings::BuildCollectionPage() {
    QWidget* tsCollection = Page(pcPersonalSettings, "tsCollection", "capCollection");
    auto* Collection = new QVBoxLayout(tsCollection);
    Collection->addWidget(RadioGroup(
        tsCollection, "rgMergeRules", "capMergeRules",
        {"capSameShortname", "capSameFirstNameSurname", "capSameFirstNameSurnameDateOfBirth",
         "capSameFirstNameSurname_Shortname", "capSameFirstNameSurnameDateOfBirth_Shortname"},
        rgMergeRules));
    Collection->addStretch();
}

void TfrmSettings::BuildStylePage() {
    QWidget* tsStyle = Page(pcPersonalSettings, "tsStyle", "capStyle");
    auto* Style = new QVBoxLayout(tsStyle);
    Style->addWidget(RadioGroup(tsStyle, "rgLocationListStyle", "capLocationListStyle",
                                {"capTree", "capList"}, rgLocationListStyle));
    Style->addStretch();
}

void TfrmSettings::ConnectSignals() {
    // Each handler runs inside Guarded, so an error thrown in btOKClick, such as a field
    // FieldBytes refuses, ends the handler before accept is reached.
    connect(btOK, &QPushButton::clicked, this, [this] { Guarded(this, [this] { btOKClick(); }); });
    // Cancel closes straight through reject, which writes no key.
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btFont, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btFontClick(); }); });
    connect(btBrowse1, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { BrowseInto(edTranslationFile); }); });
    connect(btBrowse2, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { BrowseInto(edSecondaryTranslation); }); });
}

std::array<QComboBox*, 7> TfrmSettings::MatchEditorCombos() const {
    return {cbxGoals,  cbxBookings,    cbxMissedPenalties, cbxPenaltyShootout,
            cbxLineUp, cbxPlayerStats, cbxTeamStats};
}

void TfrmSettings::Prepare() {
    AfterConstruction();
    const TSettings& S = FSettings;
    SetEditTextSilently(edFont, S.Read(ksFont));
    // Translation file names are stored as bytes in the file system's encoding and decoded here
    // for display.
    SetEditTextSilently(edTranslationFile, FileNameText(S.Read(ksTranslationFile)));
    SetEditTextSilently(edSecondaryTranslation, FileNameText(S.Read(ksSecondaryTranslation)));
    SetCheckedSilently(chbDisplaySplashScreen, S.Read(ksDisplaySplashScreen));
    SetRadioGroupIndexSilently(rgNavigation, S.Read(ksNavigation));
    SetCheckedSilently(chbStageTreeExpanded, S.Read(ksStageTreeExpanded));
    const auto Combos = MatchEditorCombos();
    for (int I = 0; I < 7; ++I) {
        // The blocker lives for one pass of the loop, so each combo's signals are blocked only
        // while its own index is set.
        const QSignalBlocker Block(Combos[I]);
        Combos[I]->setCurrentIndex(S.Read(*MatchEditorDirections[I]));
    }
    SetRadioGroupIndexSilently(rgEditorSuggestions, S.Read(ksEditorSuggestions));
    SetRadioGroupIndexSilently(rgMatchesInCell, S.Read(ksMatchesInCell));
    SetCheckedSilently(chbShowNewMatch, S.Read(ksShowNewMatch));
    SetCheckedSilently(chbExtendedPopupMenu, S.Read(ksExtendedPopupMenu));
    {
        const QSignalBlocker Block(cbxTableEditor);
        // Kept in its own scope so the blocker releases cbxTableEditor right after the index is
        // loaded.
        cbxTableEditor->setCurrentIndex(S.Read(ksTableEditingDir));
    }
    SetCheckedSilently(chbTByPByMShowOpponentNames, S.Read(ksShowOpponentNames));
    SetRadioGroupIndexSilently(rgMergeRules, S.Read(ksMergeRules));
    SetRadioGroupIndexSilently(rgLocationListStyle, S.Read(ksLocationListStyle));
    // The dialog opens on the first tab every time Prepare runs.
    pcPersonalSettings->setCurrentIndex(0);
}

void TfrmSettings::btOKClick() {
    TSettingsValues V;
    // edFont is read first through FieldBytes; if that throws, the function leaves before any
    // Write below and the settings stay as they were.
    V.Font = FieldBytes(edFont, "capFont:");
    // Encoded back to bytes here, so a name typed by hand or picked through BrowseInto is stored
    // in the file system's encoding.
    V.TranslationFile = FileNameBytes(edTranslationFile->text());
    V.SecondaryTranslation = FileNameBytes(edSecondaryTranslation->text());
    V.DisplaySplashScreen = chbDisplaySplashScreen->isChecked();
    // Stored as the index that Prepare later hands back to SetRadioGroupIndexSilently for the same
    // group.
    V.Navigation = CheckedIndex(rgNavigation);
    V.StageTreeExpanded = chbStageTreeExpanded->isChecked();
    const auto Combos = MatchEditorCombos();
    for (int I = 0; I < 7; ++I)
        V.Directions[I] = Combos[I]->currentIndex();
    V.EditorSuggestions = CheckedIndex(rgEditorSuggestions);
    V.MatchesInCell = CheckedIndex(rgMatchesInCell);
    V.ShowNewMatch = chbShowNewMatch->isChecked();
    V.ExtendedPopupMenu = chbExtendedPopupMenu->isChecked();
    V.TableEditingDir = cbxTableEditor->currentIndex();
    V.ShowOpponentNames = chbTByPByMShowOpponentNames->isChecked();
    V.MergeRules = CheckedIndex(rgMergeRules);
    V.LocationListStyle = CheckedIndex(rgLocationListStyle);

    // Writing starts only after every control has been read.
    TSettings& S = FSettings;
    S.Write(ksFont, V.Font);
    S.Write(ksTranslationFile, V.TranslationFile);
    S.Write(ksSecondaryTranslation, V.SecondaryTranslation);
    S.Write(ksDisplaySplashScreen, V.DisplaySplashScreen);
    S.Write(ksNavigation, V.Navigation);
    S.Write(ksStageTreeExpanded, V.StageTreeExpanded);
    for (int I = 0; I < 7; ++I)
        S.Write(*MatchEditorDirections[I], V.Directions[I]);
    S.Write(ksEditorSuggestions, V.EditorSuggestions);
    S.Write(ksMatchesInCell, V.MatchesInCell);
    S.Write(ksShowNewMatch, V.ShowNewMatch);
    S.Write(ksExtendedPopupMenu, V.ExtendedPopupMenu);
    S.Write(ksTableEditingDir, V.TableEditingDir);
    S.Write(ksShowOpponentNames, V.ShowOpponentNames);
    S.Write(ksMergeRules, V.MergeRules);
    S.Write(ksLocationListStyle, V.LocationListStyle);
    // Must follow the writes so the display choices it re-reads, such as the location list style,
    // are the new values.
    S.LoadDisplayStyle();
    // accept makes exec return QDialog::Accepted, which ExecuteSettingsDialog reports as true.
    accept();
}

void TfrmSettings::btFontClick() {
    QFontDialog Dialog(this);
    // Starts from the form's own font, so size and style come from the form and only the family
    // comes from edFont; an empty edit keeps the form's family.
    QFont Current = font();
    if (!edFont->text().isEmpty())
        Current.setFamily(edFont->text());
    Dialog.setCurrentFont(Current);
    // Cancelling the font dialog leaves edFont unchanged.
    if (Dialog.exec() != QDialog::Accepted)
        return;
    // Only the family name is kept; a size or weight chosen in the dialog is dropped.
    edFont->setText(Dialog.selectedFont().family());
}

void TfrmSettings::BrowseInto(QLineEdit* Edit) {
    QFileDialog Dialog(this);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile limits the choice to one file that already exists.
    Dialog.setFileMode(QFileDialog::ExistingFile);
    Dialog.setNameFilters(FileDialogFilters("Translation File|*.lng|All Files|*.*"));
    // Opens in the folder GetFolder returns, converted like the other stored file names.
    Dialog.setDirectory(FileNameText(FSettings.GetFolder()));
    // The emptiness check guards the front call below.
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return;
    // The folder is dropped: choosing /data/lang/de.lng puts de.lng into Edit.
    Edit->setText(QFileInfo(Dialog.selectedFiles().front()).fileName());
}

bool ExecuteSettingsDialog(TSettings& Settings, QWidget* Owner) {
    // The form lives on the stack for this call only, and Prepare loads the controls before exec
    // shows them.
    TfrmSettings Form(Settings, Owner ? Owner : QApplication::activeWindow());
    Form.Prepare();
    return Form.exec() == QDialog::Accepted;
}
