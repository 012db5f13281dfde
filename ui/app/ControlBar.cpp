/*
 * Lays out toolbars as draggable bands in rows RowSize pixels high. AddBand moves each control
 * into a band widget behind a TBandGrip and keeps the control in FBands, so a band is always its
 * control's parent widget. The holder filters the grips' mouse events: a press picks the band, a
 * move snaps it to a row, and the release calls Arrange. Arrange sorts the visible bands, pushes
 * overlaps right, wraps bands that stick out of the room and resizes the holder.
 */
#include "ui/app/ControlBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <algorithm>

namespace {

// The handle the user drags a band by.
class TBandGrip : public QWidget {
public:
    explicit TBandGrip(QWidget* Parent) : QWidget(Parent) {
        setFixedWidth(TControlBar::GripWidth);
        setCursor(Qt::SizeAllCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        const QColor Light = palette().color(QPalette::Light);
        const QColor Dark = palette().color(QPalette::Mid);
        // Each pass draws one dark and one light line a pixel apart, which gives the grip two
        // ridges.
        for (int X : {2, 5}) {
            P.setPen(Dark);
            P.drawLine(X, 4, X, height() - 5);
            P.setPen(Light);
            P.drawLine(X + 1, 4, X + 1, height() - 5);
        }
    }
};

} // namespace

int ContentWidth(QWidget* Control) {
    if (auto* Bar = qobject_cast<QMenuBar*>(Control))
        return Bar->sizeHint().width();
    // For a toolbar the width is summed over visible actions only: each widget's hint plus the
    // layout spacing. Then the toolbar's margins, twice the layout's left margin and four pixels
    // are added.
    if (auto* Bar = qobject_cast<QToolBar*>(Control)) {
        int Width = 0;
        const QMargins M = Bar->contentsMargins();
        for (QAction* A : Bar->actions()) {
            if (!A->isVisible())
                continue;
            if (QWidget* W = Bar->widgetForAction(A))
                Width += W->sizeHint().width() + Bar->layout()->spacing();
        }
        return Width + M.left() + M.right() + 2 * Bar->layout()->contentsMargins().left() + 4;
    }
    return Control->sizeHint().width();
}

TControlBar::TControlBar(QWidget* Parent) : QWidget(Parent) {
    setObjectName("cbMain");
    setFixedHeight(RowSize);
}

QWidget* TControlBar::BandOf(QWidget* Control) const {
    if (!Control || std::find(FBands.begin(), FBands.end(), Control) == FBands.end())
        return nullptr;
    return Control->parentWidget();
}

void TControlBar::AddBand(QWidget* Control) {
    auto* Band = new QWidget(this);
    Band->setObjectName(Control->objectName() + "Band");
    auto* Layout = new QHBoxLayout(Band);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    auto* Grip = new TBandGrip(Band);
    Grip->installEventFilter(this);
    Layout->addWidget(Grip);
    Control->setParent(Band);
    Layout->addWidget(Control);
    int Left = 0;
    // The new band goes right of the rightmost band at y 0. It joins FBands only afterwards, so
    // this loop measures the earlier bands alone.
    for (QWidget* Other : FBands)
        if (BandOf(Other)->y() == 0)
            Left = std::max(Left, BandOf(Other)->geometry().right() + 1);
    FBands.push_back(Control);
    Band->setGeometry(Left, 0, GripWidth + ContentWidth(Control), RowSize);
    Band->show();
    Arrange();
}

QPoint TControlBar::BandPos(QWidget* Control) const {
    QWidget* Band = BandOf(Control);
    return Band ? Band->pos() : QPoint();
}

void TControlBar::SetBandPos(QWidget* Control, int Left, int Top) {
    QWidget* Band = BandOf(Control);
    if (!Band)
        return;
    // Top is clamped to sixteen rows and rounded down to a row, e.g. Top 40 gives row 1 at y 27;
    // Arrange later closes empty rows.
    const int Row = std::clamp(Top, 0, RowSize * 16) / RowSize;
    Band->move(std::max(0, Left), Row * RowSize);
}

void TControlBar::FitBand(QWidget* Control) {
    if (QWidget* Band = BandOf(Control))
        Band->resize(GripWidth + ContentWidth(Control), RowSize);
}

void TControlBar::SetBandVisible(QWidget* Control, bool Visible) {
    if (QWidget* Band = BandOf(Control))
        Band->setVisible(Visible);
}

void TControlBar::Arrange() {
    std::vector<QWidget*> Sorted;
    for (QWidget* C : FBands)
        if (!BandOf(C)->isHidden())
            Sorted.push_back(BandOf(C));
    std::stable_sort(Sorted.begin(), Sorted.end(), [](QWidget* A, QWidget* B) {
        return A->y() != B->y() ? A->y() < B->y() : A->x() < B->x();
    });
    // Rows left empty close up; within a row the bands keep their order and never overlap, and
    // a band that would stick out of the holder goes to a row of its own below.
    const int Room = FRoom > 0 ? FRoom : QWIDGETSIZE_MAX;
    int Row = -1;
    int RowTop = -1;
    int NextLeft = 0;
    for (QWidget* Band : Sorted) {
        // Each new y value opens the next output row, so bands at y 0 and y 54 end up in rows 0
        // and 1.
        if (Band->y() != RowTop) {
            RowTop = Band->y();
            ++Row;
            NextLeft = 0;
        }
        int Left = std::max(Band->x(), NextLeft);
        // The first band of a row never wraps, since NextLeft is 0 there. After a wrap RowTop is
        // unchanged, so the rest of the original row follows into the new one.
        if (NextLeft > 0 && Left + Band->width() > Room) {
            ++Row;
            Left = 0;
        }
        Band->move(Left, Row * RowSize);
        NextLeft = Left + Band->width();
    }
    const int Height = std::max(1, Row + 1) * RowSize;
    if (height() != Height) {
        setFixedHeight(Height);
        emit heightChanged(Height);
    }
}

void TControlBar::SetRoom(int Width) {
    FRoom = Width;
    Arrange();
}

bool TControlBar::eventFilter(QObject* Watched, QEvent* Event) {
    auto* Grip = qobject_cast<QWidget*>(Watched);
    if (!Grip)
        return false;
    QWidget* Band = Grip->parentWidget();
    switch (Event->type()) {
    case QEvent::MouseButtonPress: {
        auto* Mouse = static_cast<QMouseEvent*>(Event);
        if (Mouse->button() != Qt::LeftButton)
            return false;
        FDragged = Band;
        // The grip sits at the band's left edge, so the offset within the grip is also the offset
        // within the band.
        FDragOffset = Mouse->position().toPoint();
        Band->raise();
        return true;
    }
    case QEvent::MouseMove: {
        if (FDragged != Band)
            return false;
        auto* Mouse = static_cast<QMouseEvent*>(Event);
        const QPoint At = mapFromGlobal(Mouse->globalPosition().toPoint()) - FDragOffset;
        // Adding half a row rounds to the nearest row. The clamp allows one row past the current
        // height, so a band can open a new row: with one row of 27, y 20 gives 33, which is row 1.
        const int Row = std::clamp(At.y() + RowSize / 2, 0, height() + RowSize - 1) / RowSize;
        Band->move(std::max(0, At.x()), Row * RowSize);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (FDragged != Band)
            return false;
        FDragged = nullptr;
        Arrange();
        return true;
    default:
        return false;
    }
}
