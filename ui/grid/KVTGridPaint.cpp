#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "ui/grid/InplaceEdit.h"
#include "ui/grid/KVTGrid.h"
#include "ui/grid/KVTGridMetrics.h"

using namespace GridMetrics;

// ---- painting -----------------------------------------------------------------------------

void TKVTCustomGrid::paintEvent(QPaintEvent* Event) {
    QPainter Painter(viewport());
    PaintGrid(Painter, Event->rect());
}

void TKVTCustomGrid::PaintTo(QPainter& Painter, const QRect& Clip) {
    PaintGrid(Painter, Clip);
}

void TKVTCustomGrid::PaintGrid(QPainter& Painter, const QRect& Clip) {
    TGridDrawInfo D;
    CalcDrawInfo(D);
    const int HOffset = FColCount == 1 ? FColOffset : 0;
    const TGridRect Sel = Selection();
    const bool Active = IsActiveControl();
    const QPalette& Pal = palette();
    Painter.setFont(font());

    struct TRegion {
        int Col0, Col1, Row0, Row1; // cell ranges, exclusive ends
        int X0, Y0, X1, Y1;         // pixel area
        int XStart, YStart;         // pixel position of the first cell
        bool VertLine, HorzLine;
        QColor LineColor, Back;
        bool Is3D;
        bool Fixed;
    };
    // Last cell (exclusive) drawn on an axis from First on.
    auto LastCell = [](const TGridAxisDrawInfo& Axis, int First, int Start, int End) {
        int P = Start;
        int I = First;
        while (I < Axis.GridCellCount && P < End) {
            P = Advance(P, CellSpan(Axis, I));
            ++I;
        }
        return I;
    };
    const int HB = D.Horz.FixedBoundary, VB = D.Vert.FixedBoundary;
    const int HG = D.Horz.GridBoundary, VG = D.Vert.GridBoundary;
    const int FirstCol = FTopLeft.X, FirstRow = FTopLeft.Y;
    const int EndCol = LastCell(D.Horz, FirstCol, HB - HOffset, HG);
    const int EndRow = LastCell(D.Vert, FirstRow, VB, VG);
    const bool FixedV = FOptions.Has(goFixedVertLine), FixedH = FOptions.Has(goFixedHorzLine);
    const TRegion Regions[4] = {
        {0, FFixedCols, 0, FFixedRows, 0, 0, HB, VB, 0, 0, FixedV, FixedH, FFixFixLineColor,
         FFixedColor, FOptions.Has(goFixFix3D), true},
        {FirstCol, EndCol, 0, FFixedRows, HB, 0, HG, VB, HB - HOffset, 0, FixedV, FixedH,
         FVarFixLineColor, FFixedColor, FOptions.Has(goVarFix3D), true},
        {0, FFixedCols, FirstRow, EndRow, 0, VB, HB, VG, 0, VB, FixedV, FixedH, FFixVarLineColor,
         FFixedColor, FOptions.Has(goFixVar3D), true},
        {FirstCol, EndCol, FirstRow, EndRow, HB, VB, HG, VG, HB - HOffset, VB,
         FOptions.Has(goVertLine), FOptions.Has(goHorzLine), FVarVarLineColor, FColor,
         FOptions.Has(goVarVar3D), false},
    };
    const int HLine = D.Horz.EffectiveLineWidth, VLine = D.Vert.EffectiveLineWidth;

    for (const TRegion& R : Regions) {
        const QRect Area(QPoint(R.X0, R.Y0), QPoint(R.X1 - 1, R.Y1 - 1));
        if (R.X1 <= R.X0 || R.Y1 <= R.Y0 || !Area.intersects(Clip))
            continue;
        Painter.save();
        Painter.setClipRect(Area.intersected(Clip));
        // 1. Lines: the erasing ones first, so that coloured lines win where lines cross.
        if (HLine > 0 || VLine > 0) {
            std::vector<QRect> Erase, Draw;
            if (VLine > 0) {
                int Y = R.YStart;
                for (int Row = R.Row0; Row < R.Row1; ++Row) {
                    const int H = D.Vert.GetExtent(Row);
                    if (H + VLine > 0) {
                        bool ADraw = R.HorzLine;
                        if (OnDrawHorzLine)
                            OnDrawHorzLine(this, Row, ADraw);
                        (ADraw ? Draw : Erase).push_back(QRect(R.X0, Y + H, R.X1 - R.X0, VLine));
                    }
                    Y += CellSpan(D.Vert, Row);
                }
            }
            if (HLine > 0) {
                int X = R.XStart;
                for (int C = R.Col0; C < R.Col1; ++C) {
                    const int W = D.Horz.GetExtent(C);
                    if (W + HLine > 0) {
                        bool ADraw = R.VertLine;
                        if (OnDrawVertLine)
                            OnDrawVertLine(this, C, ADraw);
                        (ADraw ? Draw : Erase).push_back(QRect(X + W, R.Y0, HLine, R.Y1 - R.Y0));
                    }
                    X += CellSpan(D.Horz, C);
                }
            }
            for (const QRect& L : Erase)
                Painter.fillRect(L, R.Back);
            for (const QRect& L : Draw)
                Painter.fillRect(L, R.LineColor);
        }
        // 2. and 3. Cells, with their 3D edges.
        int Y = R.YStart;
        for (int Row = R.Row0; Row < R.Row1; ++Row) {
            const int H = D.Vert.GetExtent(Row);
            const int RowSpan = CellSpan(D.Vert, Row);
            if (H > 0 && Y + H > Clip.top() && Y <= Clip.bottom()) {
                int X = R.XStart;
                for (int C = R.Col0; C < R.Col1; ++C) {
                    const int W = D.Horz.GetExtent(C);
                    const int ColSpan = CellSpan(D.Horz, C);
                    const QRect Cell(X, Y, W, H);
                    if (W > 0 && Cell.intersects(Clip)) {
                        TGridDrawState State = R.Fixed ? gdFixed : 0;
                        const bool IsCurrent =
                            Row == FCurrent.Y && (FOptions.Has(goRowSelect) || C == FCurrent.X);
                        if (Active && IsCurrent)
                            State |= gdFocused;
                        if (FPressed && FPushedCell.X == C && FPushedCell.Y == Row)
                            State |= gdPushed;
                        if (!R.Fixed && PointInRect({C, Row}, Sel))
                            State |= gdSelected;
                        const bool EditorCovers = (State & gdFocused) && FOptions.Has(goEditing) &&
                                                  FEditorMode && FInplaceEdit &&
                                                  FInplaceEdit->isVisible();
                        if (!EditorCovers) {
                            const bool Highlight =
                                (State & gdSelected) &&
                                (!(State & gdFocused) || FOptions.Has(goDrawFocusSelected) ||
                                 FOptions.Has(goRowSelect));
                            Painter.setBrush(Highlight ? Pal.color(QPalette::Highlight) : R.Back);
                            Painter.setPen(Highlight ? Pal.color(QPalette::HighlightedText)
                                                     : Pal.color(QPalette::Text));
                            Painter.save();
                            DrawCell(Painter, C, Row, Cell, State);
                            Painter.restore();
                            if (FDefaultDrawing && R.Is3D && (FixedV || FixedH)) {
                                QRect Edge = Cell;
                                if (!FixedV)
                                    Edge.setRight(Edge.right() + HLine);
                                else if (!FixedH)
                                    Edge.setBottom(Edge.bottom() + VLine);
                                const bool Sunken = State & gdPushed;
                                const QColor Light = Pal.color(QPalette::Light);
                                const QColor Dark = Pal.color(QPalette::Dark);
                                const QColor TopLeft = Sunken ? Dark : Light;
                                const QColor BottomRight = Sunken ? Light : Dark;
                                if (FixedH) {
                                    Painter.fillRect(Edge.left(), Edge.top(), Edge.width(), 1,
                                                     TopLeft);
                                    Painter.fillRect(Edge.left(), Edge.bottom(), Edge.width(), 1,
                                                     BottomRight);
                                }
                                if (FixedV) {
                                    Painter.fillRect(Edge.left(), Edge.top(), 1, Edge.height(),
                                                     TopLeft);
                                    Painter.fillRect(Edge.right(), Edge.top(), 1, Edge.height(),
                                                     BottomRight);
                                }
                            }
                            // 4. The focus rectangle of a single cell.
                            if (FDefaultDrawing && (State & gdFocused) &&
                                !(FOptions.Has(goEditing) && FOptions.Has(goAlwaysShowEditor)) &&
                                !FOptions.Has(goRowSelect) && FOptions.Has(goDrawFocusRect)) {
                                QPen Pen(Highlight ? Pal.color(QPalette::HighlightedText)
                                                   : Pal.color(QPalette::Text));
                                Pen.setStyle(Qt::DotLine);
                                Painter.setPen(Pen);
                                Painter.setBrush(Qt::NoBrush);
                                Painter.drawRect(Cell.adjusted(0, 0, -1, -1));
                            }
                        }
                    }
                    X += ColSpan;
                }
            }
            Y += RowSpan;
        }
        Painter.restore();
    }
    // 4. One focus rectangle around the selected rows.
    if (FOptions.Has(goRowSelect) && FDefaultDrawing && Active && FOptions.Has(goDrawFocusRect)) {
        QRect Focus;
        GridRectToScreenRect({FFixedCols, Sel.Top, FColCount - 1, Sel.Bottom}, Focus, false);
        if (!Focus.isEmpty()) {
            QPen Pen(Pal.color(QPalette::HighlightedText));
            Pen.setStyle(Qt::DotLine);
            Painter.setPen(Pen);
            Painter.setBrush(Qt::NoBrush);
            Painter.drawRect(Focus.adjusted(0, 0, -1, -1));
        }
    }
    // 5. The area beyond the last cells.
    const QSize Client = viewport()->size();
    if (HG < Client.width())
        Painter.fillRect(QRect(HG, 0, Client.width() - HG, Client.height()), FColor);
    if (VG < Client.height())
        Painter.fillRect(QRect(0, VG, HG, Client.height() - VG), FColor);
    if (FGridState == TGridState::ColSizing || FGridState == TGridState::RowSizing)
        DrawSizingLine(Painter);
    if (FGridState == TGridState::ColMoving || FGridState == TGridState::RowMoving)
        DrawMove(Painter);
}

void TKVTCustomGrid::DrawSizingLine(QPainter& Painter) {
    QPen Pen(Qt::black);
    Pen.setStyle(Qt::DotLine);
    Painter.setPen(Pen);
    if (FGridState == TGridState::ColSizing)
        Painter.drawLine(FSizingPos, 0, FSizingPos, viewport()->height());
    else
        Painter.drawLine(0, FSizingPos, viewport()->width(), FSizingPos);
}

void TKVTCustomGrid::DrawMove(QPainter& Painter) {
    QRect R = FGridState == TGridState::ColMoving ? CellRect(FMovePos, 0) : CellRect(0, FMovePos);
    if (R.isEmpty())
        return;
    QPen Pen(Qt::black, 3);
    Pen.setStyle(Qt::DotLine);
    Painter.setPen(Pen);
    const bool After = FMovePos > FMoveIndex;
    if (FGridState == TGridState::ColMoving) {
        const int X = After ? R.right() : R.left();
        Painter.drawLine(X, 0, X, viewport()->height());
    } else {
        const int Y = After ? R.bottom() : R.top();
        Painter.drawLine(0, Y, viewport()->width(), Y);
    }
}
