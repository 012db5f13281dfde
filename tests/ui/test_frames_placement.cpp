// Where view windows, the selector and the explorer go.
#include <QApplication>
#include <gtest/gtest.h>

#include "FramesTestSupport.h"
#include "ui/forms/ViewArea.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FramePlacement.h"

TEST(FramePlacement, SizesOfViewsSelectorAndExplorer) {
    // The area starts at x 10: a view beside a 196-wide selector starts at 10 + 196 = 206 and is
    // 650 by 450; with the flag set it starts at the area's left and is 550 high.
    const QRect ViewArea(10, 60, 1270, 700);
    EXPECT_EQ(ViewFormGeometry(ViewArea, 196, false), QRect(206, 60, 650, 450));
    EXPECT_EQ(ViewFormGeometry(ViewArea, 0, true), QRect(10, 60, 650, 550));

    struct TSizeCase {
        QSize Wanted;
        QSize Selector;
    } Selector[] = {{{100, 500}, {196, 295}}, {{250, 100}, {250, 295}}, {{400, 295}, {300, 295}}};
    for (const TSizeCase& C : Selector)
        EXPECT_EQ(SelectorSizeFor(C.Wanted), C.Selector);
    // The selector sits at the area's top left with the width asked for and the fixed 295 height.
    EXPECT_EQ(SelectorGeometry(ViewArea, {250, 0}), QRect(10, 60, 250, 295));

    // A 700-high area gives 420, and an area one pixel taller still gives 420.
    EXPECT_EQ(ExplorerInitialHeight(ViewArea), 420);
    EXPECT_EQ(ExplorerInitialHeight(QRect(0, 0, 100, 701)), 420);
    // The explorer is right-aligned at the top: 10 + 1270 - 233 = 1047.
    EXPECT_EQ(ExplorerGeometry(ViewArea, {233, 420}, {}), QRect(1047, 60, 233, 420));
}

// Under a window manager every window is placed by its frame: the selector's, the first view's
// and the explorer's frames start at the top of the view area, side by side, and no frame
// reaches out of it, whatever the title bar and borders the frames have.
TEST(FramePlacement, FramesStayInsideTheViewAreaSideBySide) {
    const QRect Area(0, 54, 1280, 746);
    // No frame, a thin frame and a thick one; SCOPED_TRACE names each by its top margin.
    for (const QMargins& Frame : {QMargins(), QMargins(1, 20, 1, 1), QMargins(4, 28, 4, 4)}) {
        SCOPED_TRACE(Frame.top());
        const QRect Selector = FrameOf(SelectorGeometry(Area, {196, 0}), Frame);
        const int SelectorWidth = FrameWidth(196, Frame);
        EXPECT_EQ(Selector.width(), SelectorWidth);
        // The view is placed after the framed selector width, which is what puts the two frames
        // edge to edge.
        const QRect View = FrameOf(ViewFormGeometry(Area, SelectorWidth, false), Frame);
        const QRect Explorer = FrameOf(ExplorerGeometry(Area, {233, 420}, Frame), Frame);
        for (const QRect& R : {Selector, View, Explorer}) {
            EXPECT_EQ(R.top(), Area.top());
            EXPECT_TRUE(Area.contains(R)) << R.x() << "," << R.y() << " " << R.width();
        }
        EXPECT_EQ(View.left(), Selector.right() + 1);
        EXPECT_EQ(Explorer.right(), Area.right());

        // The cascade step follows the title bar height, or 22 pixels without a frame.
        const int Step = Frame.top() > 0 ? Frame.top() : 22;
        // Index 0 and index 9, the first and last of the ten cascade positions, must both stay
        // inside the area.
        for (int Index : {0, 9}) {
            const QRect Cascaded(CascadePosition(Area, SelectorWidth, Step, Index),
                                 View.size().shrunkBy(Frame));
            EXPECT_EQ(FrameOf(Cascaded, Frame).topLeft(),
                      View.topLeft() + QPoint(Step, Step) * Index);
            EXPECT_TRUE(Area.contains(FrameOf(Cascaded, Frame)));
        }
    }
}

namespace {

class TPlainFrame : public TStatFrame {
public:
    using TStatFrame::TStatFrame;
};

class TStageTestFrame : public TStatFrame {
public:
    // Keeps the date and stage the stage opener passes, so the test can check which stage reached
    // the frame.
    TStageTestFrame(QWidget* Owner, const TPackedDate& Date, TStage* Stage,
                    std::unique_ptr<TFrameParent> Host)
        : TStatFrame(Owner, std::move(Host)), Date(Date), Stage(Stage) {}
    TPackedDate Date;
    TStage* Stage;
};

} // namespace

TEST_F(FramesTest, OpenersPlaceTheirWindowsBesideTheSelectorAndCascadeThem) {
    SetViewArea(QRect(0, 50, 1200, 700));
    // Global placement state; it is reset at the end so later tests see the defaults.
    SetSelectorWidthSource([] { return 220; });

    TStdForm* Plain = OpenSelectorFrameForm<TPlainFrame>();
    // Area left 0 plus selector 220 gives x 220; a plain frame gets the 650 by 450 form.
    EXPECT_EQ(Plain->geometry(), QRect(220, 50, 650, 450));
    EXPECT_EQ(Plain->minimumSize(), QSize(650, 300));
    TStage* Stage = Tournament.Stages().Stage(0);
    TStdForm* Standings = OpenStageFrameForm<TStageTestFrame>(Stage, OpenUpperDate);
    // A stage frame gets the taller 650 by 550 form at the same place.
    EXPECT_EQ(Standings->geometry(), QRect(220, 50, 650, 550));
    EXPECT_EQ(static_cast<TStageTestFrame*>(Standings->GetFrame())->Stage, Stage);
    delete Standings;

    // Ten cascade positions, then the first again.
    ResetCascadeIndex();
    // Forms[0] is the plain form opened above; ten more fill the cascade.
    std::vector<TStdForm*> Forms{Plain};
    Plain->ShowCascaded();
    for (int I = 1; I <= 10; ++I) {
        Forms.push_back(OpenSelectorFrameForm<TPlainFrame>());
        Forms.back()->ShowCascaded();
    }
    EXPECT_EQ(Forms[0]->pos(), QPoint(220, 50));
    // The step is measured, since it depends on the window frame the platform gives.
    const int Step = Forms[1]->pos().y() - 50;
    EXPECT_GT(Step, 0);
    EXPECT_EQ(Forms[9]->pos(), QPoint(220 + 9 * Step, 50 + 9 * Step));
    // The eleventh form wraps back to the first position.
    EXPECT_EQ(Forms[10]->pos(), Forms[0]->pos());
    for (TStdForm* F : Forms)
        delete F;
    SetSelectorWidthSource({});
    SetViewArea(QRect());
}
