#pragma once
// The cup of the table views with two more matches, for the goal statistics and the summary:
//   22 Mar Celtic 2:2 Ajax    Carl 12' penalty 1:0; Anders 33' after a corner, assist Aaron
//                             1:1; Aaron 60' own goal (for Celtic) 2:1; Abel 88' free kick
//                             2:2; Anders missed a penalty 50'; Carl sent off 80';
//                             attendance 3,000
//   29 Mar Bruges 1:2 Ajax    on neutral ground; of its goals only Ben's 70' after a throw-in
//                             is recorded, its score unknown; attendance 1,000
// The first match of the cup has an attendance of 2,000; the others none.

#include "ViewTablesFixture.h"
#include "model/EventKinds.h"
#include "stats/TourFixture.h"

class GoalsTest : public ViewTablesTest {
protected:
    GoalsTest() {
        TTeam* Ajax = Team("Ajax");
        TTeam* Bruges = Team("Bruges");
        TTeam* Celtic = Team("Celtic");
        Tournament.Matches().Match(0)->Attendance = 2000;

        TMatch& M4 = AddMatch(Celtic, Ajax, 2, 2, 22);
        M4.Attendance = 3000;
        TTourFixture::Goal(M4, sdHost, Player("Carl"), 12, gkFromPenalty);
        TTourFixture::Goal(M4, sdGuest, Player("Anders"), 33, gkAfterCornerKick,
                           {Player("Aaron")});
        TTourFixture::Goal(M4, sdHost, Player("Aaron"), 60, gkOwnGoal);
        TTourFixture::Goal(M4, sdGuest, Player("Abel"), 88, gkAfterFreeKick);
        TMissedPenalty Missed;
        Missed.Flags = efSideFixed;
        Missed.Side = sdGuest;
        Missed.Minute = ParseMinuteOrUnknown("50", poAllowAll);
        Missed.Taker = Player("Anders");
        M4.MissedPenalties.push_back(Missed);
        TTourFixture::Card(M4, sdHost, Player("Carl"), 80, cdRedCard);

        TMatch& M5 = AddMatch(Bruges, Ajax, 1, 2, 29);
        M5.NeutralGround = true;
        M5.Attendance = 1000;
        TTourFixture::Goal(M5, sdHost, Player("Ben"), 70, gkAfterOut).Score =
            MakeScore(UnknownGoals, UnknownGoals);

        Tournament.Matches().UpdateDerivedData();
        Tournament.Recalculate();
    }

    TMatch* MatchOn(int Day) {
        for (int I = 0; I < Tournament.Matches().Count(); ++I)
            if (Tournament.Matches().Match(I)->Date.Day == Day)
                return Tournament.Matches().Match(I);
        return nullptr;
    }
};
