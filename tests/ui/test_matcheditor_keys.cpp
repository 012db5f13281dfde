// The match editor from the keyboard alone: Tab walks every page in reading order, and Escape
// from any field reaches the window's Cancel.
#include <functional>

#include "KeyboardWalk.h"
#include "MatchEditorFixture.h"
#include "model/StatList.h"
#include "model/TourOptions.h"

namespace {

// One page of the editor, the keys that open it, an optional setup and the tab order expected on
// it.
struct TPageCase {
    const char* Page;
    Qt::Key PageKey; // with Ctrl
    // Prepare may be null, and the loop then skips it.
    std::function<void(MatchEditorFixture&)> Prepare;
    // Names are widget object names; each list starts with pcMain, the page control itself.
    std::vector<std::string> Fields; // in reading order, starting with the page tabs
};

// Every page's tab order ends with the list panel, that page's list box and three buttons; only
// the list box differs between pages.
std::vector<std::string> ListsAndButtons(const char* ListBox) {
    return {"pcLists", ListBox, "btClearAll", "btAdd", "btCancel"};
}

// A is taken by value, so nested Join calls can pass temporaries and braced lists without touching
// the named constants.
std::vector<std::string> Join(std::vector<std::string> A, const std::vector<std::string>& B) {
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

// Adds one user statistic to the given list. The test adds one to the player list and one to the
// team list before any match opens.
void AddStatistic(TStatList& List) {
    TUserStat Stat;
    Stat.Name = "Shots";
    Stat.ShortName = "Sh";
    List.AddUserStat(Stat);
}

} // namespace

TEST_F(MatchEditorFixture, TabWalksEveryPageInReadingOrderAndEscapeReachesCancelFromAnyField) {
    // The header's fields are kept as three pieces, so the second case can put the shoot-out and
    // technical-result fields between them.
    const std::vector<std::string> HeaderStart = {"pcMain",      "edHostName",   "edHostScore",
                                                  "edGuestName", "edGuestScore", "chbOnPenalties"};
    const std::vector<std::string> HeaderMiddle = {
        "cbxStage",        "dtpDate",        "edTime",        "chbNeutral",
        "edGameStructure", "edGameDuration", "cbxMatchStatus"};
    const std::vector<std::string> HeaderEnd = {
        "cbxMainReferee", "cbxFirstReferee", "cbxSecondReferee", "cbxStadium",
        "cbxCity",        "edAttendance",    "edCapacity"};
    const std::vector<TPageCase> Cases = {
        {"header", Qt::Key_1, nullptr,
         Join(Join(Join(HeaderStart, HeaderMiddle), HeaderEnd),
              ListsAndButtons("lbxAllReferees"))},
        {"header with a shoot-out and a technical result", Qt::Key_1,
         [](MatchEditorFixture& F) {
             // Ticking the shoot-out box and choosing a match status two steps down the combo box
             // make the expected walk include the two shoot-out edits and the three minus-minus
             // fields. FinishSlides is called before the walk starts.
             F.Click(F.Form->chbOnPenalties);
             FocusField(F.Form.get(), "cbxMatchStatus");
             PressKey(F.Form.get(), Qt::Key_Down);
             PressKey(F.Form.get(), Qt::Key_Down);
             F.Click(F.Form->rbMinusMinus);
             F.Form->FinishSlides();
         },
         Join(Join(Join(Join(HeaderStart, {"edOnPenaltiesHost", "edOnPenaltiesGuest"}),
                        HeaderMiddle),
                   Join({"rbMinusMinus", "cbxMinusMinusHost", "cbxMinusMinusGuest"}, HeaderEnd)),
              ListsAndButtons("lbxAllReferees"))},
        {"goals and bookings", Qt::Key_2, nullptr,
         Join({"pcMain", "sgGoalGrid", "sgBookings"}, ListsAndButtons("lbxAllTeams"))},
        {"missed penalties and shoot-out", Qt::Key_3, nullptr,
         Join({"pcMain", "sgMPGrid", "sgPenaltyGrid"}, ListsAndButtons("lbxAllTeams"))},
        {"line-ups", Qt::Key_4, nullptr,
         Join({"pcMain", "sgHostLineUp", "sgGuestLineUp", "btLastHostLU", "btLastGuestLU",
               "btSwap"},
              ListsAndButtons("lbxAllPlayers"))},
        {"player statistics", Qt::Key_5, nullptr,
         Join({"pcMain", "sgHostPlayingTime", "pcPlayerStats"}, ListsAndButtons("lbxAllTeams"))},
        {"team statistics and comment", Qt::Key_6, nullptr,
         Join({"pcMain", "sgTeamStats", "meText"}, ListsAndButtons("lbxAllTeams"))},
        {"messages", Qt::Key_7, nullptr,
         Join({"pcMain", "meMessages"}, ListsAndButtons("lbxAllTeams"))},
    };
    AddStatistic(T.Options().PlayerStats());
    AddStatistic(T.Options().TeamStats());
    // Every confirmation is answered no, so the form stays open after each Escape. That lets the
    // loop press Escape in every field of every page.
    Dialogs.ConfirmAnswer = false;
    for (const TPageCase& C : Cases) {
        SCOPED_TRACE(C.Page);
        OpenNew();
        // A change, so that every Escape asks before it drops it.
        Spin(Form->edHostScore, 1);
        if (C.Prepare)
            C.Prepare(*this);
        PressKey(Form.get(), C.PageKey, Qt::ControlModifier);
        // The walk found by pressing Tab must equal the one the list describes.
        EXPECT_EQ(TabWalk(Form.get(), C.Fields), WalkedFrom(C.Fields));

        for (const std::string& Field : C.Fields) {
            FocusField(Form.get(), Field);
            // The count is taken anew for each field, so each Escape must ask exactly once.
            const std::size_t Asked = Dialogs.Confirms.size();
            PressKey(Form.get(), Qt::Key_Escape);
            EXPECT_EQ(Dialogs.Confirms.size(), Asked + 1) << Field;
            // The declined confirmation must leave the window open.
            EXPECT_TRUE(Form->isVisible()) << Field;
        }
    }

    // Without a change Escape closes at once, from a grid as from any field.
    OpenNew();
    // This match has no change, so Escape from the goal grid must close the window without asking.
    PressKey(Form.get(), Qt::Key_2, Qt::ControlModifier);
    const std::size_t Asked = Dialogs.Confirms.size();
    FocusField(Form.get(), "sgGoalGrid");
    PressKey(Form.get(), Qt::Key_Escape);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Dialogs.Confirms.size(), Asked);
}
