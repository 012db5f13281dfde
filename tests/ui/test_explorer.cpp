// The tournament explorer over a tournament made in code: the tree of its parts, expanded
// nodes that stay expanded across rebuilds, and the right press that selects.

#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "model/Persons.h"
#include "model/Stages.h"
#include "model/Tournament.h"
#include "ui/app/Explorer.h"
#include "ui/frames/FrameCollection.h"

namespace {

// Builds a tournament with two teams and a player and binds the frames to it before the explorer
// is created. TearDown destroys the form before unbinding the tournament.
class TExplorerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tournament.NewTournament();
        Tournament.SetName("Winter Cup");
        Tournament.SetFileName("/nowhere/winter.kvt");
        Tournament.Teams().AddNew("Lions");
        Tournament.Teams().AddNew("Bears");
        Tournament.Players().AddNew("Smith");
        // The explorer's frame reads the bound tournament, so this must come before the form is
        // made.
        SetFrameTournament(&Tournament);
        Form = std::make_unique<TfrmTourExplorer>();
        Form->AfterConstruction();
        Frame = Form->ExplorerFrame();
        Form->show();
    }
    void TearDown() override {
        Form.reset();
        SetFrameTournament(nullptr);
    }

    // Looks only at the root's direct children and returns nullptr when no text matches.
    QTreeWidgetItem* Child(const QString& Text) const {
        QTreeWidgetItem* Root = Frame->Tree()->topLevelItem(0);
        for (int I = 0; I < Root->childCount(); ++I)
            if (Root->child(I)->text(0) == Text)
                return Root->child(I);
        return nullptr;
    }

    // Collection is declared first, so it is destroyed after the tournament and the form.
    TObjectFrameCollection Collection;
    TTournament Tournament;
    std::unique_ptr<TfrmTourExplorer> Form;
    TTourExplorerFrame* Frame = nullptr;
};

} // namespace

TEST_F(TExplorerTest, ShowsTheTournamentTreeWithItsObjects) {
    QTreeWidget* Tree = Frame->Tree();
    EXPECT_EQ(Tree->indentation(), 19);
    ASSERT_EQ(Tree->topLevelItemCount(), 1);
    QTreeWidgetItem* Root = Tree->topLevelItem(0);
    EXPECT_EQ(Root->text(0).toStdString(), "Winter Cup");
    EXPECT_TRUE(Root->isExpanded());
    EXPECT_EQ(TTourExplorerFrame::NodeObject(Root), &Tournament);
    // The root has four children, and the second one is the teams node.
    ASSERT_EQ(Root->childCount(), 4);
    QTreeWidgetItem* Teams = Root->child(1);
    EXPECT_EQ(TTourExplorerFrame::NodeObject(Teams), &Tournament.Teams());
    ASSERT_EQ(Teams->childCount(), 2);
    // "Bears" comes before "Lions" although it was added later. Item(0) is also Bears, so the node
    // order follows the list's own order.
    EXPECT_EQ(Teams->child(0)->text(0).toStdString(), "Bears");
    EXPECT_EQ(TTourExplorerFrame::NodeObject(Teams->child(0)), Tournament.Teams().Item(0));
    EXPECT_TRUE(Tree->isEnabled());
}

TEST_F(TExplorerTest, ExpandedNodesStayExpandedWhenTheTreeIsRebuilt) {
    QTreeWidgetItem* Teams = Frame->Tree()->topLevelItem(0)->child(1);
    Teams->setExpanded(true);
    // Expanding a node writes kvttfExpanded into the object's TreeFlags. RefreshAll rebuilds the
    // tree from those flags, so the item has to be looked up again at 461.
    EXPECT_TRUE(Tournament.Teams().TreeFlags & kvttfExpanded);
    Collection.RefreshAll();
    Teams = Frame->Tree()->topLevelItem(0)->child(1);
    EXPECT_TRUE(Teams->isExpanded());
    EXPECT_FALSE(Frame->Tree()->topLevelItem(0)->child(0)->isExpanded());
    Teams->setExpanded(false);
    EXPECT_FALSE(Tournament.Teams().TreeFlags & kvttfExpanded);
}

TEST_F(TExplorerTest, ARightPressSelectsTheNode) {
    QTreeWidget* Tree = Frame->Tree();
    Tree->topLevelItem(0)->child(1)->setExpanded(true);
    QTreeWidgetItem* Bears = Tree->topLevelItem(0)->child(1)->child(0);
    const QRect At = Tree->visualItemRect(Bears);
    // The current item must change on the press itself, before any release.
    QTest::mousePress(Tree->viewport(), Qt::RightButton, {}, At.center());
    EXPECT_EQ(Tree->currentItem(), Bears);
    QTest::mouseRelease(Tree->viewport(), Qt::RightButton, {}, At.center());
}
