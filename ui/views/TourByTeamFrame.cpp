#include "ui/views/TourByTeamFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "model/Errors.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/TextFile.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "stats/TableProcessors.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/forms/ComboDrawers.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/grid/StatGrid.h"
#include "ui/views/ViewControls.h"

namespace {

constexpr int FixedColumns = 2;

TTournament& Tournament() {
    TTournament* T = FrameTournament();
    if (!T)
        throw EKVTInternalError();
    return *T;
}

} // namespace

TTourByTFrame::TTourByTFrame(QWidget* Owner, std::unique_ptr<TFrameParent> Host)
    : TGridFrame(Owner, std::move(Host)),
      FTeamList(std::make_unique<TTeamList>(FrameTournament(), TListOwnership::Shares)) {
    SetTitle("capTournamentByTeams");
    Grid().SetColCount(4);
    Grid().SetFixedCols(FixedColumns);
    Grid().SetOptions(Grid().Options() + goFixFix3D + goVarFix3D + goPushing);
    Grid().OnCanPush = [this](TKVTCustomGrid*, int ACol, int ARow, bool& CanPush) {
        sgTableCanPush(ACol, ARow, CanPush);
    };
    Grid().OnCellPushed = [this](TKVTCustomGrid*, int ACol, int ARow) {
        sgTableCellPushed(ACol, ARow);
    };

    auto* Layout = new QGridLayout(pnMain());
    Layout->setContentsMargins(4, 4, 4, 4);
    const TStatChoosers Choosers = MakeStatChoosers(pnMain(), 20, 20, dmMatchAverage);
    cbxStat = Choosers.Stat;
    cbxMode = Choosers.Mode;
    QLabel* lbPrecision = Choosers.PrecisionLabel;
    edPrecision = Choosers.Precision;
    udPrecision = Choosers.PrecisionUpDown;
    SetPrecisionControls(0, false);
    chbWide = new QCheckBox("capWide", pnMain());
    chbWide->setObjectName("chbWide");
    chbWide->setChecked(true);

    Layout->addWidget(cbxStat, 0, 0);
    Layout->addWidget(cbxMode, 0, 1);
    Layout->addWidget(lbPrecision, 0, 2);
    Layout->addWidget(edPrecision, 0, 3);
    Layout->addWidget(udPrecision, 0, 4);
    Layout->addWidget(chbWide, 0, 5);
    Layout->setColumnStretch(6, 1);

    connect(cbxStat, &QComboBox::activated, this, [this] {
        Guarded(this, [this] { StatChanged(); });
        MaskChanged();
    });
    connect(cbxMode, &QComboBox::activated, this, [this] {
        Guarded(this, [this] { ModeChanged(); });
        MaskChanged();
    });
    connect(udPrecision, &TUpDown::Changed, this, [this] {
        Guarded(this, [this] { PrecisionChanged(); });
        MaskChanged();
    });
    connect(chbWide, &QCheckBox::clicked, this, [this] { MaskChanged(); });
}

TTourByTFrame::~TTourByTFrame() {
    FreeStatCombo(cbxStat);
}

void TTourByTFrame::DisposeObjects() {
    FreeStatCombo(cbxStat);
    TGridFrame::DisposeObjects();
}

bool TTourByTFrame::IsNotEmpty() {
    return FTeamList->Count() > 0;
}

void TTourByTFrame::SetPrecisionControls(int Decimals, bool Enabled) {
    ShowPrecision(udPrecision, edPrecision, Decimals, Enabled);
}

void TTourByTFrame::StatChanged() {
    const TStatInfo* Info = SelectedStatInfo(cbxStat);
    if (!Info)
        return;
    SetComboIndexSilently(cbxMode, std::min<int>(Info->Mode, cbxMode->count() - 1));
    SetPrecisionControls(Info->Decimals, Info->Mode != dmTotal);
}

void TTourByTFrame::ModeChanged() {
    int Mode = 0;
    if (TStatInfo* Info = StoreChosenMode(Tournament(), Choosers(), Mode))
        SetPrecisionControls(Info->Decimals, Mode != dmTotal);
}

void TTourByTFrame::PrecisionChanged() {
    StoreChosenPrecision(Choosers());
}

TStatChoosers TTourByTFrame::Choosers() const {
    return {cbxStat, cbxMode, nullptr, edPrecision, udPrecision};
}

void TTourByTFrame::SetUpFilter() {
    TGridFrame::SetUpFilter();
    FSortColumn = std::max(0, cbxStat->currentIndex()) + FixedColumns;
}

void TTourByTFrame::Calculate() {
    TTournament& T = Tournament();
    ComputeTeamStatList(ProcessorSourceOf(T), Filter(), *FTeamList);
}

void TTourByTFrame::CreateReportObjects() {
    if (!StatGrid())
        SetGrid(std::make_unique<TStatGrid>(&Grid()));
    const TTourOptions& Options = Tournament().Options();
    TKVTStringGrid& G = Grid();
    if (chbWide->isChecked()) {
        G.SetColCount(cbxStat->count() + FixedColumns);
        for (int C = FixedColumns; C < G.ColCount(); ++C)
            CreateColumn(G, C, *StatComboInfo(cbxStat, C - FixedColumns));
        if (FSortColumn >= G.ColCount())
            FSortColumn = 3;
    } else {
        FSortColumn = 2;
        G.SetColCount(4);
        const TStatInfo* Chosen = SelectedStatInfo(cbxStat);
        if (!Chosen)
            throw EKVTInternalError();
        TStatInfo Narrow = *Chosen;
        Narrow.Flags = static_cast<std::uint8_t>(Narrow.Flags & ~sfShowOwnGames);
        CreateColumn(G, 2, Narrow);
        CreateColumn(G, 3, *Options.CreateStatInfo(siGames, 0, 0));
    }
    CreateColumn(G, 0, *Options.CreateStatInfo(siNo, 0, 0));
    CreateColumn(G, 1, *Options.CreateStatInfo(siName, 2, 0));
}

void TTourByTFrame::Sort() {
    const TStatInfo* Info = StatGrid() ? StatGrid()->GetColumnFormat(FSortColumn) : nullptr;
    if (!Info)
        throw EKVTInternalError();
    SortByStat(*FTeamList, *Info);
}

void TTourByTFrame::UpdateContent() {
    TKVTStringGrid& G = Grid();
    const int Count = FTeamList->Count();
    G.SetRowCount(Count + 1);
    const bool Wide = chbWide->isChecked();
    for (int I = 0; I < Count; ++I) {
        TTeam* Team = FTeamList->Team(I);
        const int Row = I + 1;
        SetStatStr(G, 0, TSettings::GetPlaceText(Row), Row);
        SetItemCell(G, 1, Team, Row);
        if (Wide) {
            for (int C = FixedColumns; C < G.ColCount(); ++C)
                SetStatCell(G, C, Team, Row);
            continue;
        }
        SetStatCell(G, 2, Team, Row);
        const TTimedStatAgg* Selected = Team->SelectedStat();
        SetStatStr(G, 3, Selected ? Selected->GetGamesText() : std::string(), Row);
    }
}

void TTourByTFrame::AdjustGrid() {
    if (!chbWide->isChecked())
        return;
    TKVTStringGrid& G = Grid();
    // The grid may refuse to scroll further (a narrow window); each loop stops when it does.
    while (FSortColumn >= G.LeftCol() + G.VisibleColCount()) {
        const int Before = G.LeftCol();
        G.SetLeftCol(Before + 1);
        if (G.LeftCol() == Before)
            break;
    }
    while (FSortColumn < G.LeftCol()) {
        const int Before = G.LeftCol();
        G.SetLeftCol(Before - 1);
        if (G.LeftCol() == Before)
            break;
    }
}

void TTourByTFrame::AfterUpdate() {
    AdjustGrid();
    TGridFrame::AfterUpdate();
}

void TTourByTFrame::UpdateComponents() {
    TGridFrame::UpdateComponents();
    TStatChoices Choices;
    Tournament().Options().TeamStats().FillComboBox(Choices);
    FillStatCombo(cbxStat, Choices);
    StatChanged();
}

std::string TTourByTFrame::ReportHeader(const std::string&) const {
    std::string Header = Title() + " - " + FromQString(cbxStat->currentText());
    if (cbxMode->currentIndex() > 0)
        Header += " - " + FromQString(cbxMode->currentText());
    return Header;
}

void TTourByTFrame::SaveDumpToStream(TTextFileStream& Stream) {
    ForEachDumpFilter(*this, [&] {
        for (int S = 0; S < cbxStat->count(); ++S) {
            SetComboIndexSilently(cbxStat, S);
            StatChanged();
            for (int Mode = 0; Mode < cbxMode->count(); ++Mode) {
                SetComboIndexSilently(cbxMode, Mode);
                ModeChanged();
                AppendTableDump(*this, Stream);
            }
        }
    });
}

void TTourByTFrame::sgTableCanPush(int ACol, int ARow, bool& CanPush) const {
    CanPush = ARow == 0 && ACol >= FixedColumns && chbWide->isChecked();
}

void TTourByTFrame::sgTableCellPushed(int ACol, int ARow) {
    if (!chbWide->isChecked() || ARow != 0 || ACol < FixedColumns)
        return;
    FSortColumn = ACol;
    SetComboIndexSilently(cbxStat, ACol - FixedColumns);
    Guarded(this, [this] { StatChanged(); });
    MaskChanged();
}

void TTourByTFrame::sgGetTextStyle(TKVTStringGrid& G, int ACol, int ARow, QColor& BkColor,
                                   QColor& TextColor, Qt::Alignment& TextAlign, int& TextIndent,
                                   unsigned State) {
    TGridFrame::sgGetTextStyle(G, ACol, ARow, BkColor, TextColor, TextAlign, TextIndent, State);
    if (chbWide->isChecked() && ACol == FSortColumn && !(State & (gdFixed | gdSelected)))
        BkColor = BGRColor(0xE0E0E0);
}

void RegisterTourByTeamView() {
    RegisterViewOpener(vkTournamentByTeam, [](TKVTObject*, const TViewParams& Params) {
        TStdForm* Form = OpenSelectorFrameForm<TTourByTFrame>();
        if (Params.Filter)
            static_cast<TStatFrame*>(Form->GetFrame())->Filter() = *Params.Filter;
        Form->ShowCascaded();
    });
}
