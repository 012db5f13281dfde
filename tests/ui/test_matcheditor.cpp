// The match editor driven as a user drives it: typed fields, the grids, Add, Replace, Cancel.
#include "MatchEditorFixture.h"

TEST_F(MatchEditorFixture, SmokeAddsATypedMatch) {
    OpenNew();
    Type(Form->edHostName, "Host");
    Type(Form->edGuestName, "Guest");
    Spin(Form->edHostScore, 1);
    Form->pcMain->setCurrentWidget(Form->tsMain);
    Row(Form->Grids->sgGoalGrid, 1, {"1", "0", "10", "H1"});
    Click(Form->btAdd);
    EXPECT_EQ(AllLines(), "");
    ASSERT_EQ(T.Matches().Count(), 1);
    const TMatch* M = T.Matches().Match(0);
    ASSERT_EQ(M->Goals.size(), 1u);
    EXPECT_EQ(M->Goals[0].Scorer()->ShortName(), "H1");
}
