// The context menus the frames fill for the objects in their cells, entry by entry.
#include <QMenu>

#include "FramesTestSupport.h"
#include "model/EventInterfaces.h"
#include "model/TextManager.h"
#include "stats/RowProcessors.h"
#include "ui/base/QtText.h"
#include "ui/frames/FrameHost.h"
#include "ui/frames/FrameMenus.h"

namespace {

// Adds nothing to TStatFrame; it gives the fixture a concrete frame built with the inherited
// constructor.
class TMenuFrame : public TStatFrame {
public:
    using TStatFrame::TStatFrame;
};

// The web-search entries that, as the tests expect, end both the player and the team menus, in
// this order.
const std::vector<std::string> WebSearch = {"capSearchTheWeb>", "[capSearchGoogle]",
                                            "[capSearchYandex]", "[capSearchWikipediaRussian]"};

// Appends B to the copy of A taken by value and returns it, so literal lists can be combined
// inside an EXPECT_EQ.
std::vector<std::string> Join(std::vector<std::string> A, const std::vector<std::string>& B) {
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

class FrameMenus : public FramesTest {
protected:
    // Each test gets a fresh frame with no owner widget and a dummy parent; nothing else owns it,
    // so the destructor deletes it.
    FrameMenus() { Frame = new TMenuFrame(nullptr, std::make_unique<TDummyParent>()); }
    ~FrameMenus() override { delete Frame; }

    // Returns the first match, in list order, whose stage is round robin, or nullptr when no stage
    // is; tests that need one assert it is non-null.
    TMatch* RoundRobinMatch() {
        for (int I = 0; I < Tournament.Matches().Count(); ++I)
            if (Tournament.Matches().Match(I)->GetStage()->IsRoundRobin())
                return Tournament.Matches().Match(I);
        return nullptr;
    }

    TMenuFrame* Frame;
    // One menu serves a whole test; ClearPopupMenu empties it before a second fill.
    QMenu Menu;
};

} // namespace

TEST_F(FrameMenus, PlayerAndTeamEntriesEndWithTheWebSearches) {
    // An empty player list gives nullptr here, so the ASSERT below reports it instead of Item(0)
    // being called on nothing.
    TPlayer* Player = Tournament.Players().Count() > 0
                          ? static_cast<TPlayer*>(Tournament.Players().Item(0))
                          : nullptr;
    ASSERT_NE(Player, nullptr);
    ASSERT_TRUE(Frame->FillObjectPopup(Player, &Menu));
    // A player's menu holds its full name, one view entry, then the web searches.
    EXPECT_EQ(MenuEntries(Menu), Join({Player->GetFullName(), "capByMatches"}, WebSearch));

    // Without clearing, the team's entries would be appended after the player's.
    ClearPopupMenu(&Menu);
    TTeam* Team = static_cast<TTeam*>(Tournament.Teams().Item(0));
    Frame->FillObjectPopup(Team, &Menu);
    // The in-item search entry carries the team's short name, built and translated as the frame is
    // expected to build it.
    const std::string Search =
        TranslateLText(MakeLTextParams("msgOpenSearchAtItem", Team->ShortName()), 2);
    EXPECT_EQ(MenuEntries(Menu), Join({Team->GetFullName(), "capTeamByPlayers", "capAllMatches",
                                       "capAllGoals", "capTeamByPlayersByMatches", "-", Search},
                                      WebSearch));

    // Triggering an entry goes through the frame to the recording UI host: exactly one view opens,
    // of the team-by-player kind, on this team.
    FindMenuEntry(Menu, "capTeamByPlayers")->trigger();
    ASSERT_EQ(Ui.Opened.size(), 1u);
    EXPECT_EQ(Ui.Opened[0].Kind, vkTeamByPlayer);
    EXPECT_EQ(Ui.Opened[0].Object, Team);
}

TEST_F(FrameMenus, AWebSearchSendsThePercentEncodedNameAsOneAddress) {
    TTeam* Team = static_cast<TTeam*>(Tournament.Teams().Item(0));
    // "Spartak Moskva & Co" with a Cyrillic S, in the code page's bytes.
    Team->SetFullName("\xD1partak Moskva & Co");
    Frame->FillObjectPopup(Team, &Menu);
    const char* Prefixes[] = {
        "https://www.google.com/search?q=", "https://yandex.ru/yandsearch?text=",
        "https://ru.wikipedia.org/find-ru/"};
    const char* Keys[] = {"capSearchGoogle", "capSearchYandex", "capSearchWikipediaRussian"};
    // Urls is cleared before each engine is triggered, so a count other than one points at that
    // entry alone.
    for (int I = 0; I < 3; ++I) {
        Ui.Urls.clear();
        FindMenuEntry(Menu, Keys[I])->trigger();
        ASSERT_EQ(Ui.Urls.size(), 1u) << Keys[I];
        // Spaces become %20 and the ampersand %26, so the name can neither end the query early nor
        // split the address; the stored code-page byte is expected re-encoded before
        // percent-encoding.
        const std::string Expected = std::string(Prefixes[I]) + "%D0%A1partak%20Moskva%20%26%20Co";
        // Only the prefix is compared, leaving room for anything the frame appends after the name.
        EXPECT_EQ(Ui.Urls[0].substr(0, Expected.size()), Expected);
        // Every character must be printable ASCII other than space, so the address is one piece
        // that needs no further encoding.
        for (char C : Ui.Urls[0])
            EXPECT_TRUE(C > ' ' && C < 127) << Ui.Urls[0];
    }
}

TEST_F(FrameMenus, AMatchOfARoundRobinOffersItsTableUpToItsDate) {
    TMatch* Match = RoundRobinMatch();
    ASSERT_NE(Match, nullptr);
    TStage* Stage = Match->GetStage();
    Frame->FillObjectPopup(Match, &Menu);
    // A match menu: the short caption from the host side, the editing entries, a separator, then
    // the stage's path and its two table entries.
    EXPECT_EQ(
        MenuEntries(Menu),
        (std::vector<std::string>{Match->GetCaptionShort(sdHost), "capEdit", "capNew", "capDelete",
                                  "-", Stage->GetPath(), "capTable", "capTableUpToDate"}));

    // The dated table is the standings of the match's stage, with a filter ending at the match's
    // date.
    FindMenuEntry(Menu, "capTableUpToDate")->trigger();
    ASSERT_EQ(Ui.Opened.size(), 1u);
    EXPECT_EQ(Ui.Opened[0].Kind, vkStandings);
    EXPECT_EQ(Ui.Opened[0].Object, Stage);
    ASSERT_TRUE(Ui.Opened[0].HasFilter);
    EXPECT_EQ(Ui.Opened[0].Filter.Selection.DateTo, Match->Date);

    // Edit passes the match and New passes nullptr; the recorder keeps both in call order.
    FindMenuEntry(Menu, "capEdit")->trigger();
    FindMenuEntry(Menu, "capNew")->trigger();
    EXPECT_EQ(Ui.Edited, (std::vector<TKVTObject*>{Match, nullptr}));
}

TEST_F(FrameMenus, AMatchRowListsOnlyTheStatisticsItHasValuesFor) {
    // The rows of a player's matches, as the player-by-match view has them.
    TKVTList Rows(TListOwnership::Owns);
    TMatchFilter Filter;
    GetDefaultMatchFilter(Tournament.Stages(), Filter);
    // Runs the per-match processor for one player after another until one yields rows, so the test
    // does not depend on which player has played.
    for (int I = 0; I < Tournament.Players().Count() && Rows.Count() == 0; ++I) {
        auto* Player = static_cast<TPlayer*>(Tournament.Players().Item(I));
        proPByM(ProcessorSourceOf(Tournament), *Player, Rows, Filter).Run();
    }
    ASSERT_GT(Rows.Count(), 0);
    auto* Row = static_cast<TOneMatch*>(Rows.Items(0));

    Frame->FillObjectPopup(Row, &Menu);
    const std::vector<std::string> Got = MenuEntries(Menu);
    ASSERT_GE(Got.size(), 2u);
    // The menu opens with the opponent's caption for the row's side, then a separator.
    EXPECT_EQ(Got[0], Row->Match->GetOpponentCaption(Row->Side));
    EXPECT_EQ(Got[1], "-");
    const TTourOptions& Options = Tournament.Options();
    std::vector<std::string> Expected;
    // Mirrors the frame: one entry "caption: value" per statistic, skipped when the row's
    // aggregate value for it is empty.
    auto Add = [&](int Stat, int Kind, int Flags) {
        auto Info = Options.NewTotalStatInfo(Stat, Kind, Flags);
        const std::string Value = Row->AggregateValue(*Info);
        if (!Value.empty())
            Expected.push_back(Options.GetStatInfoCaption(*Info) + ": " + Value);
    };
    // The statistics are tried in this fixed order, then one statistic over fifteen kinds; the
    // menu must list exactly those with values, in the same order.
    for (auto [Stat, Kind, Flags] : {std::tuple{3, 0, 0},
                                     {4, 1, 1},
                                     {8, 0, 1},
                                     {10, 0, 1},
                                     {11, 0, 1},
                                     {15, 3, 0},
                                     {19, 0, 1},
                                     {20, 0, 1}})
        Add(Stat, Kind, Flags);
    for (int I = 0; I < 15; ++I)
        Add(40, I, 0);
    // At least three values, and fewer than all 23 tried, so at least one statistic is skipped for
    // lacking a value.
    EXPECT_GE(Expected.size(), 3u);
    EXPECT_LT(Expected.size(), 8u + 15u);
    EXPECT_EQ(std::vector<std::string>(Got.begin() + 2, Got.end()), Expected);

    // Clicking the row opens its match.
    Frame->OpenObject(Row);
    // OpenObject on a row opens the sheet of the row's match, not a view of the row itself.
    ASSERT_EQ(Ui.Opened.size(), 1u);
    EXPECT_EQ(Ui.Opened[0].Kind, vkMatchSheet);
    EXPECT_EQ(Ui.Opened[0].Object, Row->Match);
}

TEST_F(FrameMenus, ClicksOpenTheViewOfEachKindOfObject) {
    TMatch* Match = RoundRobinMatch();
    TTeam* Team = static_cast<TTeam*>(Tournament.Teams().Item(0));
    TPlayer* Player = static_cast<TPlayer*>(Tournament.Players().Item(0));
    // One object of each kind is opened in turn; the recorder keeps the views in call order,
    // matched against Kinds.
    Frame->OpenObject(Player);
    Frame->OpenObject(Team);
    Frame->OpenObject(Match);
    Frame->OpenObject(Match->GetStage());
    const TViewKind Kinds[] = {vkPlayerByMatch, vkTeamByPlayer, vkMatchSheet, vkStandings};
    ASSERT_EQ(Ui.Opened.size(), 4u);
    for (int I = 0; I < 4; ++I)
        EXPECT_EQ(Ui.Opened[I].Kind, Kinds[I]) << I;
}
