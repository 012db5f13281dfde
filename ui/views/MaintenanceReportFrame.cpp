/*
 * Shows the tournament inspector's findings as a grid. Calculate runs MaintainTournament into
 * FInspector, CreateReportObjects builds four or five columns depending on whether the tournament
 * has several stages, and UpdateContent writes one row per finding. Removals and replacements are
 * passed to the inspector, and the rows are rebuilt from the findings kept, without a new check.
 */
#include "ui/views/MaintenanceReportFrame.h"

#include "model/Match.h"
#include "model/PackedDate.h"
#include "model/Stages.h"
#include "model/StatInfo.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "stats/Maintain.h"
#include "ui/base/Guarded.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/ViewRegistry.h"
#include "ui/grid/StatGrid.h"
#include "ui/grid/StringGrid.h"

namespace {

// Each column is defined by its stat, kind and flags, passed to CreateStatInfo.
constexpr TColumnStat DateColumn = {siDate, 0, 0};
constexpr TColumnStat StageColumn = {siName, 5, 0};
constexpr TColumnStat MatchColumn = {siName, 3, 0};
// Where in the match, and what is missing; neither has a caption.
constexpr TColumnStat SubjectColumn = {siName, 13, 0};
// The same kind as the subject column, built with sfFullName.
constexpr TColumnStat TextColumn = {siName, 13, sfFullName};

// Also false when no tournament is open.
bool SeveralStages() {
    const TTournament* T = FrameTournament();
    return T && !T->Options().HasSingleStage();
}

} // namespace

TMaintenanceReportFrame::TMaintenanceReportFrame(QWidget* Owner,
                                                 std::unique_ptr<TFrameParent> Host)
    : TSimpleGridFrame(Owner, std::move(Host)) {
    SetTitle("capMaintenanceReport");
    SetGrid(std::make_unique<TStatGrid>(&Grid()));
    Grid().SetColCount(4);
    Grid().SetFixedCols(0);
    Grid().SetOptions(Grid().Options() + goFixedVertLine + goFixedHorzLine + goFixFix3D +
                      goVarFix3D + goFixVar3D + goRowSelect);
    Grid().SetRightClickSelect(true);
}

void TMaintenanceReportFrame::FreeObjects() {
    FInspector.Clear();
}

void TMaintenanceReportFrame::Calculate() {
    MaintainTournament(RequireFrameTournament(), FInspector);
}

void TMaintenanceReportFrame::CreateReportObjects() {
    // The stage column is added only when there are several stages, and the text column is always
    // last. Five columns read: date, stage, match, subject, text.
    const bool Stages = SeveralStages();
    Grid().SetColCount(Stages ? 5 : 4);
    const TTourOptions& Options = RequireFrameTournament().Options();
    auto Attach = [&](int Col, const TColumnStat& S) {
        CreateColumn(Grid(), Col, *Options.CreateStatInfo(S.Stat, S.Kind, S.Flags));
    };
    int Col = 0;
    Attach(Col++, DateColumn);
    if (Stages)
        Attach(Col++, StageColumn);
    Attach(Col++, MatchColumn);
    Attach(Col++, SubjectColumn);
    Attach(Col, TextColumn);
}

void TMaintenanceReportFrame::UpdateContent() {
    const auto& Messages = FInspector.Messages();
    // Positions are counted from the end, so the same code serves four and five columns: match at
    // Last-2, subject at Last-1, text at Last.
    const int Last = Grid().ColCount() - 1;
    // The column count shows whether CreateReportObjects added the stage column.
    const bool Stages = Grid().ColCount() == 5;
    const int MatchCol = Last - 2;
    Grid().SetRowCount(static_cast<int>(Messages.size()) + 1);
    for (std::size_t I = 0; I < Messages.size(); ++I) {
        const TInspectorMessage& M = Messages[I];
        const int Row = static_cast<int>(I) + 1;
        auto* Match = dynamic_cast<TMatch*>(M.Obj);
        // Every cell is blanked first, so a finding without a match keeps no date, match or object
        // from an earlier fill.
        for (int C = 0; C < Grid().ColCount(); ++C) {
            Grid().SetCells(C, Row, std::string());
            Grid().SetObjects(C, Row, nullptr);
        }
        // Only a finding about a match fills the date, stage and match cells, and the match cell
        // carries the match object.
        if (Match) {
            SetStatStr(Grid(), 0, DateToTextOrUnknown(Match->Date), Row);
            if (Stages && Match->GetStage())
                SetStatStr(Grid(), 1, Match->GetStage()->GetPath(), Row);
            SetStatStr(Grid(), MatchCol, Match->GetCaptionShort(sdHost), Row);
            Grid().SetObjects(MatchCol, Row, Match);
        }
        SetStatStr(Grid(), Last - 1, M.Subject, Row);
        SetStatStr(Grid(), Last, M.Text, Row);
    }
}

void TMaintenanceReportFrame::CycleAborted() {
    TSimpleGridFrame::CycleAborted();
    // Rows may still point at matches of the failed step: no finding may keep one.
    FInspector.Clear();
}

TLText TMaintenanceReportFrame::TableStatus() const {
    return MakeLTextNumber("cntMessages", MessageCount());
}

void TMaintenanceReportFrame::ShowFindings() {
    // Rows are rebuilt only while the frame is not busy, and SortUpdate runs inside Guarded.
    if (!Busy())
        Guarded(this, [this] { SortUpdate(); });
}

void TMaintenanceReportFrame::ItemRemoved(TKVTObject* Item) {
    FInspector.RemoveObject(Item);
    ShowFindings();
}

void TMaintenanceReportFrame::ItemReplaced(TKVTObject* OldItem, TKVTObject* NewItem) {
    FInspector.ReplaceObject(OldItem, NewItem);
    ShowFindings();
}

void RegisterMaintenanceReport() {
    RegisterViewOpener(
        vkMissingData,
        [](TKVTObject*, const TViewParams&) {
            OpenFrameForm<TMaintenanceReportFrame>()->ShowCascaded();
        },
        &TMaintenanceReportFrame::Available);
}
