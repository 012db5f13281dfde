/*
 * Writes the text dumps of the table views: one helper steps the frame's filter through every
 * venue side and stage, running a body for each and restoring the filter at the end, and the other
 * recomputes a frame and appends its report.
 */
#include "ui/views/TableDumps.h"

#include "model/MatchFilter.h"
#include "model/Stages.h"
#include "model/Tournament.h"
#include "ui/frames/ObjectFrame.h"

void ForEachDumpFilter(TGridFrame& Frame, const std::function<void()>& Body) {
    const TTournament* Tournament = FrameTournament();
    if (!Tournament)
        return;
    TMatchFilter& Filter = Frame.Filter();
    // A copy of the whole filter, so the venue and stage the loops set are undone once all passes
    // are done.
    const TMatchFilter Saved = Filter;
    const TStageList& Stages = Tournament->Stages();
    for (const std::uint8_t Sides : {vsAll, vsHome, vsAway}) {
        Filter.Selection.VenueSides = Sides;
        // S starts at -1 for the all-stages pass, so with two stages each venue choice runs Body
        // three times, nine times in all.
        for (int S = -1; S < Stages.Count(); ++S) {
            Filter.Selection.Stage = S < 0 ? TStage::Null() : static_cast<TStage*>(Stages.Item(S));
            Body();
        }
    }
    Filter = Saved;
}

void AppendTableDump(TGridFrame& Frame, TTextFileStream& Stream) {
    Frame.FullUpdate();
    if (Frame.IsNotEmpty() && Frame.StatGrid())
        TObjectFrame::WriteTextReport(*Frame.StatGrid(), Stream, Frame.FrameTitle(),
                                      Frame.ReportHeader(" - "), Frame.ReportDetails(" / "));
}
