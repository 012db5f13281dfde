/*
 * Shows a string grid whose 30 rows of 20 pixels (600 in all) do not fit its 220-pixel height, so
 * scrolling can be driven. Keys go to the in-place editor while it is visible, else to the grid.
 * Clicks and wheel turns go to the viewport, and the viewport can be grabbed as an image.
 */
#pragma once
// A shown string grid with a fixed header row and column, driven by keys and mouse.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

#include "RecordedErrors.h"
#include "ui/grid/InplaceEdit.h"
#include "ui/grid/StringGrid.h"

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Grid = std::make_unique<TKVTStringGrid>();
        Grid->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        Grid->resize(420, 220);
        Grid->SetDefaultColWidth(60);
        Grid->SetDefaultRowHeight(20);
        Grid->SetColCount(6);
        Grid->SetRowCount(30);
        Grid->show();
        Grid->activateWindow();
        Grid->setFocus();
        // Lets the show, activation and focus take effect before the test's first key or click.
        QApplication::processEvents();
    }

    void Key(int K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::keyClick(FocusTarget(), static_cast<Qt::Key>(K), M);
    }
    void Type(const QString& Text) { QTest::keyClicks(FocusTarget(), Text); }
    // Keys go where the user's keys would: the editor while it is shown, else the grid.
    QWidget* FocusTarget() const {
        // The editor is used without a null check, so the grid must provide one from set-up on.
        TKVTInplaceEdit* Edit = Grid->InplaceEditor();
        return Edit->isVisible() ? static_cast<QWidget*>(Edit) : Grid.get();
    }
    QPoint CellCentre(int C, int R) const { return Grid->CellRect(C, R).center(); }
    void Click(QPoint P, Qt::MouseButton B = Qt::LeftButton,
               Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::mouseClick(Grid->viewport(), B, M, P);
    }
    void Wheel(int Delta) {
        const QPointF P(10, 10);
        // Delta is the vertical angle; 120 is one wheel notch, and a positive value means the
        // wheel turned away from the user.
        QWheelEvent E(P, Grid->viewport()->mapToGlobal(P), QPoint(), QPoint(0, Delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Grid->viewport(), &E);
    }
    QImage Render() const { return Grid->viewport()->grab().toImage(); }
    TGridCoord Current() const { return {Grid->Col(), Grid->Row()}; }
    std::string EditorText() const { return Grid->InplaceEditor()->text().toStdString(); }

    std::unique_ptr<TKVTStringGrid> Grid;
};

// Lets gtest print a coordinate as "(column,row)", for example (2,5), in a failed comparison of
// Current().
inline void PrintTo(const TGridCoord& C, std::ostream* Os) {
    *Os << "(" << C.X << "," << C.Y << ")";
}
