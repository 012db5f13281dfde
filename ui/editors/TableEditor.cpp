#include "ui/editors/TableEditor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "model/Persons.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/StatInfo.h"
#include "model/Tables.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "model/UiServices.h"
#include "stats/Standings.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/forms/DialogButtons.h"
#include "ui/forms/UpDown.h"
#include "ui/frames/ObjectFrame.h"
#include "ui/grid/GridHelpers.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/StringGrid.h"

namespace {

// Place, team, games, wins, draws, losses, goals scored-conceded, points: the columns of the
// standings table. The number columns widen to the values they accept.
constexpr int ColumnWidths[] = {23, 171, 30, 30, 30, 30, 51, 30};
constexpr int ColumnCount = static_cast<int>(std::size(ColumnWidths));
constexpr int TeamColumn = 1;
constexpr int FirstNumberColumn = 2;
// The digits of the largest value a number cell accepts (65,535; points down to -32,768).
constexpr std::size_t MaxValueDigits = 5;
// The kind of object whose caption heads the team column.
constexpr int TeamObjectKind = 2;
// The most rows a table of the file can have.
constexpr int MaxRows = 32767;
constexpr int GridHeight = 320;
constexpr int CommentLines = 3;
constexpr int TeamListWidth = 160;
constexpr std::uint32_t FixedColumnColor = 0xF0F0F0;

// The statistics of the columns after the place and the team, whose captions head them as they
// head the standings.
constexpr std::uint8_t NumberColumnStats[] = {siGames,  siWins,           siDraws,
                                              siLosses, siGoalDifference, siPoints};

TKVTEditingDirection EditingDirectionSetting() {
    const TSettings* Settings = GlobalSettings();
    return Settings ? Settings->Read(ksTableEditingDir) : diNone;
}

} // namespace

TfrmTableEdit::TfrmTableEdit(QWidget* Owner) : TKVTForm(Owner, FixedDialogFlags()) {
    setObjectName("frmTableEdit");
    setWindowTitle("capTableEditor");
    BuildGrid();
    BuildFields();
    BuildLayout();
    ConnectHandlers();
    AfterConstruction();
}

void TfrmTableEdit::BuildGrid() {
    sgTableEditor = new TKVTStringGrid(this);
    sgTableEditor->setObjectName("sgTableEditor");
    sgTableEditor->SetColCount(ColumnCount);
    sgTableEditor->SetRowCount(2);
    sgTableEditor->SetFixedCols(1);
    sgTableEditor->SetFixedRows(1);
    sgTableEditor->SetDefaultRowHeight(17);
    sgTableEditor->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                               goFixFix3D, goVarFix3D, goFixVar3D, goEditing, goAlwaysShowEditor});
    for (int C = 0; C < ColumnCount; ++C)
        sgTableEditor->SetColWidths(C, ColumnWidths[C]);
    SizeNumberColumns();
    sgTableEditor->OnGetTextStyle = [](TKVTCustomGrid* Grid, int ACol, int ARow, QColor& BkColor,
                                       QColor&, Qt::Alignment& TextAlign, int&, TGridDrawState) {
        if (ACol != TeamColumn)
            TextAlign = Qt::AlignRight;
        if (ACol < Grid->FixedCols() && ARow >= Grid->FixedRows())
            BkColor = BGRColor(FixedColumnColor);
    };
    FHookedGrids.Add(sgTableEditor);
    // The team column follows the room the grid has, a scroll bar coming or going included.
    sgTableEditor->viewport()->installEventFilter(this);
    sgTableEditor->OnKeyDown = [this](TKVTCustomGrid*, int& Key, Qt::KeyboardModifiers Shift) {
        Guarded(this, [&] { sgTableEditorKeyDown(Key, Shift); });
    };
}

void TfrmTableEdit::BuildFields() {
    meComment = new QPlainTextEdit(this);
    meComment->setObjectName("meComment");
    meComment->setTabChangesFocus(true);
    SetMemoHeightInLines(meComment, CommentLines);
    lbTeams = new QLabel("capTeamList:", this);
    lbxTeams = new QListWidget(this);
    lbxTeams->setObjectName("lbxTeams");
    lbxTeams->setFixedWidth(TeamListWidth);
    lbTeams->setBuddy(lbxTeams);
    lbRows = new QLabel("capRows:", this);
    edRows = new QLineEdit(this);
    edRows->setObjectName("edRows");
    edRows->setReadOnly(true);
    edRows->setFixedWidth(48);
    lbRows->setBuddy(edRows);
    udRows = new TUpDown(this, 1, MaxRows);
    udRows->setObjectName("udRows");
    udRows->SetBuddy(edRows);
    btSave = NewButton(this, "btSave", "capSave");
    btCancel = NewButton(this, "btCancel", "capCancel");
    btDrop = NewButton(this, "btDrop", "capDrop");
    // Enter belongs to the grid and the lists; no button takes it over.
    for (QPushButton* B : {btSave, btCancel, btDrop})
        B->setAutoDefault(false);
}

// The grid with the comment below it at the left, the team list, the rows and the buttons at
// the right; Tab walks the left column, then the right.
void TfrmTableEdit::BuildLayout() {
    auto* Left = new QVBoxLayout;
    Left->addWidget(sgTableEditor, 1);
    Left->addWidget(meComment);
    auto* RowsLine = new QHBoxLayout;
    RowsLine->addWidget(edRows);
    RowsLine->addWidget(udRows);
    RowsLine->addStretch(1);
    auto* Right = new QVBoxLayout;
    Right->addWidget(lbTeams);
    Right->addWidget(lbxTeams, 1);
    Right->addWidget(lbRows);
    Right->addLayout(RowsLine);
    Right->addSpacing(8);
    for (QPushButton* B : {btSave, btCancel, btDrop})
        Right->addWidget(B);
    auto* Main = new QHBoxLayout(this);
    Main->addLayout(Left, 1);
    Main->addLayout(Right);
    Main->setSizeConstraint(QLayout::SetFixedSize);

    // The cell editor is the grid's field: the walk goes on from it.
    SetTabOrder({sgTableEditor, sgTableEditor->InplaceEditor(), meComment, lbxTeams, edRows,
                 btSave, btCancel, btDrop});
}

void TfrmTableEdit::ConnectHandlers() {
    const auto ListClick = [this](QListWidgetItem* Item) {
        Guarded(this, [&] { lbxTeamsClick(lbxTeams->row(Item)); });
    };
    connect(lbxTeams, &QListWidget::itemClicked, this, ListClick);
    connect(lbxTeams, &QListWidget::itemActivated, this, ListClick);
    // Escape cancels from every field, the grid and its cell editor too, which keep the key.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { reject(); });
    connect(udRows, &TUpDown::Changed, this,
            [this] { Guarded(this, [this] { udRowsChanged(); }); });
    connect(btSave, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btSaveClick(); }); });
    connect(btCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btDrop, &QPushButton::clicked, this,
            [this] { Guarded(this, [this] { btDropClick(); }); });
}

int TfrmTableEdit::ShowModal(const std::vector<TStandingsRow>& Rows, TRoundRobinStage& Stage) {
    Prepare(Rows, Stage);
    return exec();
}

void TfrmTableEdit::Prepare(const std::vector<TStandingsRow>& Rows, TRoundRobinStage& Stage) {
    FStage = &Stage;
    FErrorLine = 0;
    btDrop->setEnabled(Stage.Table != nullptr);
    CopyTable(Rows);
    lbxTeams->clear();
    const TTeamList& Teams = RequireFrameTournament().Teams();
    for (int I = 0; I < Teams.Count(); ++I)
        lbxTeams->addItem(ToQString(Teams.Team(I)->ShortName()));
    sgTableEditor->SetEditingDirection(EditingDirectionSetting());
    sgTableEditor->SetCol(TeamColumn);
    sgTableEditor->SetRow(1);
    SizeNumberColumns();
    FitTeamColumn();
}

// The numbers are written as the check reads them, so that a table taken over unchanged saves
// as it stands.
void TfrmTableEdit::CopyTable(const std::vector<TStandingsRow>& Rows) {
    const int Count = static_cast<int>(std::min(Rows.size(), static_cast<std::size_t>(MaxRows)));
    const int GridRows = std::max(Count, 1) + 1;
    sgTableEditor->SetRowCount(GridRows);
    udRows->SetPosition(GridRows - 1);
    edRows->setText(QString::number(udRows->Position()));
    ClearGridCells(sgTableEditor, 0, 0);
    WriteHeaders();
    for (int R = 1; R <= Count; ++R) {
        const TStandingsRow& Row = Rows[static_cast<std::size_t>(R - 1)];
        // The table knows its teams by short name, whatever caption the standings show.
        const std::string Cells[] = {Row.Team ? Row.Team->ShortName() : std::string(),
                                     std::to_string(Row.Played),
                                     std::to_string(Row.Won),
                                     std::to_string(Row.Drawn),
                                     std::to_string(Row.Lost),
                                     std::to_string(Row.GoalsScored) + "-" +
                                         std::to_string(Row.GoalsConceded),
                                     std::to_string(Row.Points)};
        for (int C = TeamColumn; C < ColumnCount; ++C)
            sgTableEditor->SetCells(C, R, Cells[C - TeamColumn]);
    }
    RenumberPlaces();
    SetMemoTextSilently(meComment, FStage->Table ? FStage->Table->Comment : std::string());
}

std::vector<TTableRowTexts> TfrmTableEdit::RowTexts() const {
    std::vector<TTableRowTexts> Rows;
    const TKVTStringGrid& G = *sgTableEditor;
    for (int R = 1; R < G.RowCount(); ++R)
        Rows.push_back({G.Cells(1, R), G.Cells(2, R), G.Cells(3, R), G.Cells(4, R), G.Cells(5, R),
                        G.Cells(6, R), G.Cells(7, R)});
    return Rows;
}

bool TfrmTableEdit::Check() {
    FErrorLine = FindTableError(RowTexts(), RequireFrameTournament().Teams());
    return FErrorLine == 0;
}

std::unique_ptr<TTable> TfrmTableEdit::CreateNewTable() const {
    return MakeTable(RowTexts(), RequireFrameTournament().Teams(),
                     FieldBytes(meComment, "capComment:"));
}

void TfrmTableEdit::btSaveClick() {
    if (!FStage)
        return;
    if (!Check()) {
        ShowErrorLText(MakeLTextNumber("cntErrorOnLine", FErrorLine));
        return;
    }
    FStage->Table = CreateNewTable();
    accept();
}

void TfrmTableEdit::btDropClick() {
    if (!FStage || !FStage->Table || !ConfirmKey("capReallyUseAutoCalculatedTable"))
        return;
    FStage->Table.reset();
    accept();
}

void TfrmTableEdit::reject() {
    if (!ConfirmDiscardKey("capReallyCloseAndCancelChanges"))
        return;
    TKVTForm::reject();
}

void TfrmTableEdit::lbxTeamsClick(int Row) {
    if (Row < 0 || sgTableEditor->Col() != TeamColumn || sgTableEditor->Row() < 1)
        return;
    sgTableEditor->SetCells(TeamColumn, sgTableEditor->Row(),
                            FromQString(lbxTeams->item(Row)->text()));
    sgTableEditor->setFocus();
}

void TfrmTableEdit::udRowsChanged() {
    SetRowCount(udRows->Position() + 1);
    edRows->setText(QString::number(udRows->Position()));
    sgTableEditor->SetCol(TeamColumn);
    sgTableEditor->SetRow(1);
    FitTeamColumn();
}

void TfrmTableEdit::SetRowCount(int Rows) {
    const int Old = sgTableEditor->RowCount();
    if (sgTableEditor->Row() >= Rows)
        sgTableEditor->SetRow(Rows - 1);
    sgTableEditor->SetRowCount(Rows);
    // A row that comes back after the count went down comes back empty.
    if (Rows > Old)
        ClearGridCells(sgTableEditor, Old, 1);
    RenumberPlaces();
}

void TfrmTableEdit::WriteHeaders() {
    sgTableEditor->SetCells(0, 0, std::string());
    sgTableEditor->SetCells(TeamColumn, 0, TTourOptions::GetObjectColumnCaption(TeamObjectKind));
    int C = TeamColumn + 1;
    for (const std::uint8_t Stat : NumberColumnStats)
        sgTableEditor->SetCells(C++, 0, TTourOptions::GetStatShortCaption(Stat));
}

// As the standings size their columns: the widest text, header included, with the statistic's
// margin on either side. The widest digit stands for every digit, so that no accepted value is
// cut whichever digits the font draws wider.
void TfrmTableEdit::SizeNumberColumns() {
    TKVTStringGrid& G = *sgTableEditor;
    char WidestDigit = '0';
    for (char D = '1'; D <= '9'; ++D)
        if (G.TextWidth(std::string(1, D)) > G.TextWidth(std::string(1, WidestDigit)))
            WidestDigit = D;
    const std::string Unsigned(MaxValueDigits, WidestDigit);
    int C = FirstNumberColumn;
    for (const std::uint8_t Stat : NumberColumnStats) {
        const std::string Widest = Stat == siGoalDifference ? Unsigned + "-" + Unsigned
                                   : Stat == siPoints       ? "-" + Unsigned
                                                            : Unsigned;
        const TStatInfo Info(Stat, 0, dmTotal, 0, 0);
        const int Text = std::max(G.TextWidth(Widest), G.TextWidth(G.Cells(C, 0)));
        G.SetColWidths(
            C, std::max(Text + 2 * GetStatColumnMargin(Info), GetStatColumnMinWidth(Info)));
        ++C;
    }
    // The team column keeps its own width at least; the dialog grows with the numbers.
    int Width = 0;
    for (int Col = 0; Col < ColumnCount; ++Col)
        Width += (Col == TeamColumn ? ColumnWidths[Col] : G.ColWidths(Col)) + G.GridLineWidth();
    const int ScrollBar = G.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    G.setMinimumSize(Width + 2 * G.frameWidth() + ScrollBar, GridHeight);
}

void TfrmTableEdit::RenumberPlaces() {
    for (int R = 1; R < sgTableEditor->RowCount(); ++R)
        sgTableEditor->SetCells(0, R, TSettings::GetPlaceText(R));
}

void TfrmTableEdit::FitTeamColumn() {
    sgTableEditor->SetColWidths(TeamColumn, ColumnWidths[TeamColumn]);
    FitGridColumn(sgTableEditor, TeamColumn);
}

void TfrmTableEdit::sgTableEditorKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    const Qt::KeyboardModifiers Mods =
        Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (Mods != Qt::ControlModifier || (Key != Qt::Key_Insert && Key != Qt::Key_Delete))
        return;
    const int Row = sgTableEditor->Row();
    if (Row >= 1) {
        if (Key == Qt::Key_Insert)
            InsertGridRow(sgTableEditor, Row);
        else
            DeleteGridRow(sgTableEditor, Row);
        RenumberPlaces();
    }
    Key = 0;
}

bool TfrmTableEdit::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == sgTableEditor->viewport() && Event->type() == QEvent::Resize)
        Guarded(this, [this] { FitTeamColumn(); });
    return TKVTForm::eventFilter(Watched, Event);
}

void TfrmTableEdit::showEvent(QShowEvent* Event) {
    TKVTForm::showEvent(Event);
    // The grid has its final width only now.
    FitTeamColumn();
}

// ---------------------------------------------------------------------------------------------

void EditStandingsTable(QWidget* Parent, const std::vector<TStandingsRow>& Rows,
                        TRoundRobinStage& Stage) {
    TfrmTableEdit Form(Parent);
    Form.ShowModal(Rows, Stage);
}
