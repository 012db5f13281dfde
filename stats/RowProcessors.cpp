/*
 * Builds the rows of the match-by-match, goal, streak and summary views by subclassing the
 * processor walk: each processor overrides hooks such as SelectTarget, ProcessMatch, ProcessTeam
 * or ProcessGoal to steer events into a row, a streak or a summary, and its Run wraps the base
 * walk with set-up before and closing work after. The per-match processors fill one spare
 * TOneMatch and hand it to the row list only when it is kept, then start a fresh one. The streak
 * processors hold one open streak per player or team and close it when a match breaks the
 * condition or the walk ends. The Compute functions are the entry points, each building a
 * processor and running it once.
 */
#include "stats/RowProcessors.h"

#include <algorithm>

#include "model/Checked.h"
#include "model/EventKinds.h"
#include "model/Items.h"
#include "model/Locations.h"
#include "model/Settings.h"
#include "model/StatInfo.h"
#include "model/Tournament.h"

namespace {

// Source.Matches must be set: the precisions come from the context of the match list's tournament
// and are copied into a byte vector, the form the row and summary resets take.
std::vector<std::uint8_t> PlayerPrecisions(const TProcessorSource& Source) {
    const TUserStatPrecisions P = ItemContext(Source.Matches->Tournament()).PlayerStatPrecisions();
    return {P.begin(), P.end()};
}

std::string ShortNameOf(const TItem* Item) {
    return Item ? Item->ShortName() : std::string("?");
}

int GamesOf(const TPlayerStreak& S) {
    return S.GetTimePlayed().GetGames().GetValue();
}
int GamesOf(const TTeamStreak& S) {
    return S.Summary().Games.GetGames().GetValue();
}

// A row of neither streak type falls back to TPlayer::Null(), so the last tie-break of
// CompareStreakRows still has a sort name to compare.
const TItem* SourceOf(const TKVTObject* Row) {
    if (const auto* P = dynamic_cast<const TPlayerStreak*>(Row))
        return P->Source();
    if (const auto* T = dynamic_cast<const TTeamStreak*>(Row))
        return T->Source();
    return TPlayer::Null();
}

template <class TStreak>
bool StreakFields(const TKVTObject* Row, int& Games, TPackedDate& First, TPackedDate& Last) {
    // A row of another type returns false and leaves the outputs as the caller set them.
    const auto* S = dynamic_cast<const TStreak*>(Row);
    if (!S)
        return false;
    Games = GamesOf(*S);
    First = S->FirstDate();
    Last = S->LastDate();
    return true;
}

void GetStreakFields(const TKVTObject* Row, int& Games, TPackedDate& First, TPackedDate& Last) {
    // The player type is tried first, then the team type. A row of neither keeps the caller's
    // values, which in CompareStreakRows are zero games and UnknownDate.
    if (!StreakFields<TPlayerStreak>(Row, Games, First, Last))
        StreakFields<TTeamStreak>(Row, Games, First, Last);
}

} // namespace

// ---- Rows -------------------------------------------------------------------------------------

TOneMatch::TOneMatch() = default;

void TOneMatch::Create(TUserStatPrecisions Precisions) {
    // Clears the row for another match: proPByM calls it on the spare row when the player took no
    // part, so the same object serves the next match.
    Match = nullptr;
    Role = 0;
    Side = 0;
    Lineups.Reset(Precisions);
    Events.Reset();
}

std::string TOneMatch::GetMatchText(bool WithVenue) const {
    if (!Match)
        return std::string();
    // An unknown side (0) takes the host's view, as the host side does.
    std::string Text = Match->GetCaptionShort(Side == sdGuest ? sdGuest : sdHost);
    if (!WithVenue)
        return Text;
    const TEventTerms& Terms = EventTerms();
    // Neutral ground is checked before the side, so a neutral match never shows home or away even
    // when the side is known.
    if (Match->NeutralGround)
        return Text + " (" + Terms.GetMatchCaption(mcOnNeutral, false) + ")";
    if (Side == sdHost)
        return Text + " (" + Terms.GetMatchCaption(mcHome, false) + ")";
    if (Side == sdGuest)
        return Text + " (" + Terms.GetMatchCaption(mcAway, false) + ")";
    return Text + " (?)";
}

const TTimedStatAgg* TOneMatch::GetAggregate(TStatCode Code) const {
    // The columns of the match-by-match views: every line-up and event counter but the clean
    // sheets, the goals from play and the points, which those views do not show, and the other
    // statistics of the row.
    const std::uint8_t Index = StatCodeIndex(Code);
    if (Index == siCleanSheets || Index == siGoalsFromPlay || Index == siPoints)
        return nullptr;
    if (Index == siOther)
        return &Other;
    // Line-up counters are asked before event counters, so a code both could answer resolves to
    // the line-up counter.
    if (const TTimedStatAgg* Counter = LineUpAggregate(Lineups, Code))
        return Counter;
    return EventAggregate(Events, Index);
}

std::string TOneMatch::GetStatValue(const TStatInfo& Info) const {
    return AggregateValue(Info);
}

std::string TOneGoal::GetMatchText() const {
    if (!Match)
        return std::string();
    std::string Text = TeamText(sdHost) + " - " + TeamText(sdGuest);
    // The cut counts bytes of the joined text, not characters.
    if (Text.size() > 63)
        Text.resize(63);
    return Text;
}

std::string TOneGoal::TeamText(TSide Side) const {
    if (!Match)
        return "?";
    return ShortNameOf(Side == sdGuest ? Match->GuestTeam : Match->HostTeam);
}

std::string TOneGoal::GetScorerText() const {
    return ShortNameOf(Goal.Scorer());
}

int TOneGoal::PersonCount() const {
    // A stored count above MaxGoalPersons stops at it and a negative one gives 0, so the loops
    // over persons stay within range.
    return std::clamp<int>(Goal.PersonCount, 0, MaxGoalPersons);
}

std::string TOneGoal::PersonText(int Index) const {
    return ShortNameOf(Goal.Persons.at(static_cast<std::size_t>(Index)));
}

std::string TOneGoal::GetAssistantsText() const {
    std::vector<std::string> Parts;
    // Index 0 is the scorer, whom GetScorerText shows, so only the others are joined here.
    for (int I = 1; I < PersonCount(); ++I)
        Parts.push_back(PersonText(I));
    if (!IsPlainGoal(Goal.Kind)) {
        try {
            Parts.push_back(EventTerms().GetKindOfGoalText(Goal.Kind));
        } catch (const EKVTInternalError&) {
            Parts.push_back("?");
        }
    }
    std::string Text;
    // The separator goes only between parts: scorer A with persons B and C and a non-plain kind
    // gives "B,  C,  " followed by the kind's text.
    for (const std::string& P : Parts)
        Text += (Text.empty() ? "" : GoalPersonSeparator) + P;
    return Text;
}

// ---- Matches of a player or referee -----------------------------------------------------------

proMatch::proMatch(const TProcessorSource& Source, TItem& Subject, TKVTList& Rows,
                   const TMatchFilter& Filter)
    : TProcessor(Source, Filter), FSubject(Subject), FRows(Rows) {}

proMatch::~proMatch() = default;

void proMatch::Run() {
    FPrecisions = PlayerPrecisions(Source());
    FSpare = MakeKVT<TOneMatch>();
    FSpare->Create(FPrecisions);
    // The rows are cleared and the subject's statistics reset before the walk, because the kept
    // rows are added into those statistics as they arise.
    FRows.Clear();
    FSubject.ResetStats();
    TProcessor::Run();
    // The spare row left after the last match was never kept and is dropped here.
    FSpare.reset();
}

void proMatch::ProcessMatch(TMatch& Match) {
    // Set for every match: once KeepSpareRow has handed a row to FRows, FSpare is a new object,
    // and the targets would otherwise still point into the kept row.
    LineUpTarget = &FSpare->Lineups;
    EventTarget = &FSpare->Events;
    TProcessor::ProcessMatch(Match);
}

bool proMatch::SelectTarget(TItem* Person, TSide Side) {
    (void)Person;
    (void)Side;
    // Every person's events count; the targets were already set in ProcessMatch. proRByM keeps
    // this, so a referee row holds the events of the whole match.
    return true;
}

void proMatch::KeepSpareRow() {
    FRows.Add(TKVTOwner<TKVTObject>(FSpare.release()));
    FSpare = MakeKVT<TOneMatch>();
    FSpare->Create(FPrecisions);
}

proPByM::proPByM(const TProcessorSource& Source, TPlayer& Player, TKVTList& Rows,
                 const TMatchFilter& Filter)
    : proMatch(Source, Player, Rows, Filter) {}

bool proPByM::SelectTarget(TItem* Person, TSide Side) {
    // Only the subject's own events reach the spare row; the side he played for is noted for the
    // team and the caption.
    if (Person != &FSubject)
        return false;
    FSpare->Side = Side;
    return true;
}

void proPByM::ProcessMatch(TMatch& Match) {
    FSpare->Match = &Match;
    proMatch::ProcessMatch(Match);
    // Nothing in the line-ups or events means the player had no part in the match: the row is
    // cleared for reuse and no row is listed.
    if (FSpare->Lineups.IsEmpty() && FSpare->Events.IsEmpty()) {
        FSpare->Create(FPrecisions);
        return;
    }
    // The cast holds because the constructor takes a TPlayer.
    auto& Player = static_cast<TPlayer&>(FSubject);
    Player.AddTeam(Match.GetTeam(FSpare->Side));
    Player.LineUps().AddInterface(FSpare->Lineups);
    Player.Events().Add(FSpare->Events);
    KeepSpareRow();
}

proRByM::proRByM(const TProcessorSource& Source, TReferee& Referee, TKVTList& Rows,
                 std::uint8_t RoleFilter, const TMatchFilter& Filter)
    : proMatch(Source, Referee, Rows, Filter), FReferee(Referee), FRoleFilter(RoleFilter) {}

bool proRByM::Accept(TMatch& Match) {
    if (!TProcessor::Accept(Match))
        return false;
    // The main referee passes whatever the role filter; an assistant passes only with RoleFilter
    // 0.
    if (Match.MainReferee == &FReferee)
        return true;
    return FRoleFilter == 0 &&
           (Match.AssistantReferee1 == &FReferee || Match.AssistantReferee2 == &FReferee);
}

void proRByM::ProcessMatch(TMatch& Match) {
    // Role 1 covers both assistant positions.
    FSpare->Role = Match.MainReferee == &FReferee ? 0 : 1;
    FReferee.GetTimePlayed().AddGame(Match.PlayingTime);
    FSpare->Match = &Match;
    proMatch::ProcessMatch(Match);
    FSpare->Side = sdHost;
    // The reference is taken before KeepSpareRow because FSpare then holds a new row, while the
    // kept row lives on in FRows and still supplies the events for the referee's totals.
    TOneMatch& Row = *FSpare;
    KeepSpareRow();
    FReferee.Events().Add(Row.Events);
}

void proRByM::ProcessGoals(const TGoals& Goals) {
    proMatch::ProcessGoals(Goals);
    // The count the goal events left is cleared, leaving the row's goals to the score that
    // ProcessTeam adds for each side.
    FSpare->Events.Goals.Reset();
}

void proRByM::ProcessTeam(TTeam* Team, TSide Side) {
    proMatch::ProcessTeam(Team, Side);
    std::uint8_t Result = 0;
    const TScore Score = CurrentMatch()->GetScore(FFilter.Selection.ResultMode, Side, Result);
    // An unknown score adds nothing; for a 3-1 match, the host call adds 3 and the guest call adds
    // 1.
    if (FirstGoals(Score) != UnknownGoals)
        FSpare->Events.Goals.AddValue(FirstGoals(Score));
}

void ComputePlayerMatches(const TProcessorSource& Source, TPlayer& Player,
                          const TMatchFilter& Filter, TKVTList& Rows) {
    proPByM(Source, Player, Rows, Filter).Run();
}

void ComputeRefereeMatches(const TProcessorSource& Source, TReferee& Referee, bool MainOnly,
                           const TMatchFilter& Filter, TKVTList& Rows) {
    // MainOnly maps to RoleFilter 1, which Accept reads as main referee only.
    proRByM(Source, Referee, Rows, MainOnly ? 1 : 0, Filter).Run();
}

// ---- Goals ------------------------------------------------------------------------------------

proGoal::proGoal(const TProcessorSource& Source, TKVTList& Rows,
                 const TGoalKindSelection& Selection, const TMatchFilter& Filter)
    : TProcessor(Source, Filter), FRows(Rows), FSelection(Selection) {}

void proGoal::Run() {
    // The list is cleared here because the base walk only appends.
    FRows.Clear();
    TProcessor::Run();
}

bool proGoal::IsSelected(std::uint8_t Kind) const {
    // A goal of unknown kind is listed only when all six kinds are selected; a kind beyond the
    // array is never selected.
    if (IsGoalKindUnknown(Kind))
        return std::all_of(FSelection.begin(), FSelection.end(), [](bool B) { return B; });
    return Kind < FSelection.size() && FSelection[Kind];
}

void proGoal::ProcessGoal(const TGoal& Goal, TScore ScoreBefore) {
    TProcessor::ProcessGoal(Goal, ScoreBefore);
    // The row keeps a copy of the goal with a pointer to the current match, in the order the walk
    // visits goals.
    if (IsSelected(Goal.Kind))
        FRows.Add(TKVTOwner<TKVTObject>(new TOneGoal(CurrentMatch(), Goal)));
}

// ---- Streaks ----------------------------------------------------------------------------------

int CompareStreakRows(const TKVTObject* A, const TKVTObject* B) {
    int GamesA = 0, GamesB = 0;
    TPackedDate FirstA = UnknownDate, LastA = UnknownDate, FirstB = UnknownDate,
                LastB = UnknownDate;
    GetStreakFields(A, GamesA, FirstA, LastA);
    GetStreakFields(B, GamesB, FirstB, LastB);
    // -1 puts A first, so a 5-game streak sorts before a 3-game one.
    if (GamesA != GamesB)
        return GamesA > GamesB ? -1 : 1;
    if (int R = CompareDates(LastA, LastB))
        return R;
    if (int R = CompareDates(FirstA, FirstB))
        return R;
    // After games and both dates tie, the sort names of the owning player or team decide.
    return SourceOf(A)->GetSortName().compare(SourceOf(B)->GetSortName());
}

proPlayerStreak::proPlayerStreak(const TProcessorSource& Source, TItemList& Rows,
                                 const TStreakParams& Params, const TMatchFilter& Filter)
    : proPlayerTable(Source, Filter), FRows(Rows), FParams(Params) {}

proPlayerStreak::~proPlayerStreak() = default;

bool proPlayerStreak::RowMeets(const TTableStats& Row, const TStreakParams& P) {
    const TEventInterface& E = Row.Events;
    // The conditions are alternatives: a match counts when any chosen one holds. For example, with
    // only P0 byte 0 set, a row with one goal meets it. P1 byte 1 asks for no goal conceded while
    // on the pitch.
    return (StreakParamByte(P.P0, 0) && E.Goals.GetValue() > 0) ||
           (StreakParamByte(P.P0, 1) && E.GoalsFromPlay.GetValue() > 0) ||
           (StreakParamByte(P.P0, 2) && E.Assists.GetValue() > 0) ||
           (StreakParamByte(P.P0, 3) && E.YellowCards.GetValue() > 0) ||
           (StreakParamByte(P.P1, 0) && E.RedCards.GetValue() > 0) ||
           (StreakParamByte(P.P1, 1) && Row.Lineups.Minus.GetValue() == 0);
}

void proPlayerStreak::Run() {
    FCurrent.clear();
    // Without a player list no streak is opened, and the walk adds nothing.
    if (Source().Players) {
        TPlayerList& Players = *Source().Players;
        for (int I = 0; I < Players.Count(); ++I) {
            TPlayer* P = Players.Player(I);
            TKVTOwner<TPlayerStreak> S =
                ThreadObjectManager<TPlayerStreakObjectManager>().AcquireObject();
            S->Start(&FRows, P, &FFilter);
            // One open streak per player, taken from the thread's object manager and keyed by the
            // player.
            FCurrent[P] = std::move(S);
        }
    }
    proPlayerTable::Run();
    // What is still current runs to the end: its last date is the open end.
    if (Source().Players) {
        TPlayerList& Players = *Source().Players;
        for (int I = 0; I < Players.Count(); ++I) {
            auto It = FCurrent.find(Players.Player(I));
            if (It == FCurrent.end() || !It->second)
                continue;
            // A streak still open after the last match gets the open end as its last date and is
            // closed as final.
            It->second->SetLastDate(OpenUpperDate);
            EndStreak(It->second, true);
        }
    }
    FCurrent.clear();
    // The rows are sorted once, after every streak is closed, by CompareStreakRows.
    FRows.Sort(CompareStreakRows);
}

void proPlayerStreak::ProcessMatch(TMatch& Match) {
    proPlayerTable::ProcessMatch(Match);
    // Only players with a row in the table are looked at, so a player who has no row in a match
    // keeps his streak open, neither extended nor broken.
    for (const TKVTOwner<TTableStats>& Row : Table().Rows) {
        auto It = FCurrent.find(Row->Item);
        if (It == FCurrent.end() || !It->second)
            continue;
        if (RowMeets(*Row, FParams))
            It->second->AddMatch(*Row, Match.Date, Match.GetTeam(Row->Side));
        else
            EndStreak(It->second, false);
    }
}

void proPlayerStreak::EndStreak(TKVTOwner<TPlayerStreak>& Streak, bool Final) {
    TPlayer* Player = Streak->Source();
    const int Games = GamesOf(*Streak);
    // A streak without a game is never a row, whatever the minimum.
    const bool Dropped = Games == 0 || Games < static_cast<std::int64_t>(FParams.P2) ||
                         (!Final && StreakParamByte(FParams.P1, 2)) ||
                         !FFilter.Position->Accepts(Player->Position());
    // A streak is dropped with no games, with fewer than P2 games (the cast keeps the comparison
    // signed), when P1 byte 2 asks for open streaks only and this one ends early, or when the
    // filter's position rejects the player. With P2 = 2, a one-game run is dropped.
    if (!Dropped) {
        FRows.Add(TKVTOwner<TKVTObject>(Streak.release()));
        if (Final)
            return;
        // A kept streak now belongs to FRows, so a fresh object is needed to go on counting for
        // this player.
        Streak = ThreadObjectManager<TPlayerStreakObjectManager>().AcquireObject();
    } else if (Final) {
        // At the final close a dropped streak is discarded, and no new streak starts.
        Streak.reset();
        return;
    }
    // Both a dropped streak and a fresh object are restarted for the same player, ready for the
    // next match that meets the condition.
    Streak->Reset();
    Streak->Start(&FRows, Player, &FFilter);
}

proTeamStreak::proTeamStreak(const TProcessorSource& Source, TItemList& Rows,
                             const TStreakParams& Params, const TMatchFilter& Filter)
    : proTeam(Source, Filter), FRows(Rows), FParams(Params) {}

proTeamStreak::~proTeamStreak() = default;

bool proTeamStreak::MatchMeets(std::uint8_t Result, std::uint8_t For, std::uint8_t Against,
                               const TStreakParams& P) {
    // The result must be among those chosen; for example, with only P0 byte 0 set, a 2-0 win
    // passes this test and a draw fails.
    const bool ResultTaken = (StreakParamByte(P.P0, 0) && Result == srWin) ||
                             (StreakParamByte(P.P0, 1) && Result == srDraw) ||
                             (StreakParamByte(P.P0, 2) && Result == srLoss);
    if (!ResultTaken)
        return false;
    // P0 byte 3 rejects a match in which the team scored, and P1 byte 0 rejects one in which it
    // did not.
    if (For > 0 ? StreakParamByte(P.P0, 3) != 0 : StreakParamByte(P.P1, 0) != 0)
        return false;
    // P1 byte 2 rejects a match with nothing conceded, and P1 byte 1 rejects one with anything
    // conceded.
    if (StreakParamByte(P.P1, 2) && Against == 0)
        return false;
    return !(StreakParamByte(P.P1, 1) && Against > 0);
}

void proTeamStreak::Run() {
    FCurrent.clear();
    TTeamList& List = Teams();
    for (int I = 0; I < List.Count(); ++I) {
        TTeam* T = List.Team(I);
        // Team statistics are reset here because proTeam's walk fills them while the streaks
        // follow.
        T->ResetStats();
        auto S = MakeKVT<TTeamStreak>();
        S->Start(&FRows, T);
        FCurrent[T] = std::move(S);
    }
    proTeam::Run();
    for (int I = 0; I < List.Count(); ++I) {
        auto It = FCurrent.find(List.Team(I));
        if (It == FCurrent.end() || !It->second)
            continue;
        It->second->SetLastDate(OpenUpperDate);
        // As for players, an open streak runs to the open end and is closed as final.
        EndStreak(It->second, true);
    }
    FCurrent.clear();
    FRows.Sort(CompareStreakRows);
}

void proTeamStreak::ProcessTeam(TTeam* Team, TSide Side) {
    proTeam::ProcessTeam(Team, Side);
    auto It = FCurrent.find(Team);
    // A team with no open streak, such as one outside the team list, is skipped.
    if (It == FCurrent.end() || !It->second)
        return;
    const TMatch& Match = *CurrentMatch();
    std::uint8_t Result = 0;
    const TScore Score = Match.GetScore(FFilter.Selection.ResultMode, Side, Result);
    // The score is seen from the side's view, so For is this team's goals and Against the
    // opponent's.
    const std::uint8_t For = FirstGoals(Score);
    const std::uint8_t Against = SecondGoals(Score);
    if (MatchMeets(Result, For, Against, FParams))
        It->second->AddMatch(Match.Date, Match.PlayingTime,
                             PackStreakResult(Result, For, Against));
    else
        EndStreak(It->second, false);
}

void proTeamStreak::EndStreak(TKVTOwner<TTeamStreak>& Streak, bool Final) {
    TTeam* Team = Streak->Source();
    const int Games = GamesOf(*Streak);
    const bool Dropped = Games == 0 || Games < static_cast<std::int64_t>(FParams.P2) ||
                         (!Final && StreakParamByte(FParams.P1, 3));
    // Teams have no position test; P1 byte 3 plays the part that P1 byte 2 plays for players.
    if (!Dropped) {
        FRows.Add(TKVTOwner<TKVTObject>(Streak.release()));
        if (Final)
            return;
        Streak = MakeKVT<TTeamStreak>();
    } else if (Final) {
        Streak.reset();
        return;
    }
    Streak->Reset();
    Streak->Start(&FRows, Team);
}

TStreakParams StreakParamsOf(const TStreakFlags& Flags) {
    TStreakParams Params;
    // Flags 0 to 3 become the bytes of P0 and flags 4 to 7 those of P1, lowest first: {1,0,0,0,
    // 0,1,0,0} gives P0 = 1 and P1 = 0x100.
    for (int I = 0; I < 4; ++I) {
        Params.P0 |= std::uint32_t{Flags[static_cast<std::size_t>(I)]} << (8 * I);
        Params.P1 |= std::uint32_t{Flags[static_cast<std::size_t>(I + 4)]} << (8 * I);
    }
    Params.P2 = MinimumStreakGames;
    return Params;
}

void ComputeTeamStreaks(const TProcessorSource& Source, const TStreakFlags& Flags,
                        const TMatchFilter& Filter, TItemList& Rows) {
    // The rows are cleared here because the streak processors' Run only adds and sorts.
    Rows.Clear();
    proTeamStreak(Source, Rows, StreakParamsOf(Flags), Filter).Run();
}

void ComputePlayerStreaks(const TProcessorSource& Source, const TStreakFlags& Flags,
                          const TMatchFilter& Filter, TItemList& Rows) {
    Rows.Clear();
    proPlayerStreak(Source, Rows, StreakParamsOf(Flags), Filter).Run();
}

// ---- Summaries --------------------------------------------------------------------------------

proSummary::proSummary(const TProcessorSource& Source, TTournamentSummary& Summary,
                       const TMatchFilter& Filter)
    : TProcessor(Source, Filter), FSummary(Summary) {
    const std::vector<std::uint8_t> P = PlayerPrecisions(Source);
    // The summary is reset in the constructor, so one processor object serves only one walk.
    FSummary.Reset(P);
}

void proSummary::ProcessMatch(TMatch& Match) {
    TProcessor::ProcessMatch(Match);
    // Each accepted match adds its playing time as a game and its attendance.
    FSummary.Matches.AddGame(Match.PlayingTime);
    FSummary.Attendance.AddValue32(Match.Attendance, Match.PlayingTime);
}

void proSummary::ProcessTeam(TTeam* Team, TSide Side) {
    TProcessor::ProcessTeam(Team, Side);
    std::uint8_t Result = 0;
    const TScore Score = CurrentMatch()->GetScore(FFilter.Selection.ResultMode, Side, Result);
    // Called once per side, so the summary gains the goals of both teams.
    if (FirstGoals(Score) != UnknownGoals)
        FSummary.Goals.AddValue(FirstGoals(Score));
}

bool proSummary::SelectTarget(TItem* Person, TSide Side) {
    (void)Person;
    (void)Side;
    // Every person's events land in the one summary, whichever team or side.
    LineUpTarget = &FSummary.Lineups;
    EventTarget = &FSummary.Events;
    return true;
}

proScoreSummary::proScoreSummary(const TProcessorSource& Source, bool LargerFirst,
                                 std::vector<std::uint32_t>& Rows, const TMatchFilter& Filter)
    : TProcessor(Source, Filter), FLargerFirst(LargerFirst), FRows(Rows) {
    FRows.clear();
}

bool proScoreSummary::SelectTarget(TItem* Person, TSide Side) {
    // The base still chooses its dummies, but false keeps every event out of the count: only final
    // scores matter here.
    TProcessor::SelectTarget(Person, Side);
    return false;
}

namespace {

// Host goals, then guest goals, ascending.
bool ScoreOrderLess(TScore A, TScore B) {
    if (FirstGoals(A) != FirstGoals(B))
        return FirstGoals(A) < FirstGoals(B);
    return SecondGoals(A) < SecondGoals(B);
}

} // namespace

void proScoreSummary::ProcessMatch(TMatch& Match) {
    TProcessor::ProcessMatch(Match);
    std::uint8_t Result = 0;
    TScore Score = Match.GetScore(FFilter.Selection.ResultMode, sdHost, Result);
    // With LargerFirst, a 1-3 becomes 3-1 and is counted with 3-1.
    if (FLargerFirst && FirstGoals(Score) < SecondGoals(Score))
        Score = SwapScore(Score);
    // FRows stays ordered by score throughout the walk, so a binary search finds the score's
    // place. For [1-0, 2-1], a new 2-0 lands before 2-1.
    const auto At =
        std::lower_bound(FRows.begin(), FRows.end(), Score, [](std::uint32_t Row, TScore S) {
            return ScoreOrderLess(ScoreRowScore(Row), S);
        });
    if (At != FRows.end() && ScoreRowScore(*At) == Score) {
        *At = MakeScoreRow(Score, CheckedCast<std::uint16_t>(ScoreRowCount(*At) + 1));
        return;
    }
    FRows.insert(At, MakeScoreRow(Score, 1));
}

void proScoreSummary::Run() {
    TProcessor::Run();
    // The rows are reordered by count only after the walk, since the binary search needs score
    // order; equal counts fall back to score order.
    std::stable_sort(FRows.begin(), FRows.end(), [](std::uint32_t A, std::uint32_t B) {
        if (ScoreRowCount(A) != ScoreRowCount(B))
            return ScoreRowCount(A) > ScoreRowCount(B);
        return ScoreOrderLess(ScoreRowScore(A), ScoreRowScore(B));
    });
}

// ---- Entry points of the views ----------------------------------------------------------------

void ComputeGoalList(const TProcessorSource& Source, const TMatchFilter& Filter,
                     const TGoalKindSelection& Selection, TKVTList& Rows) {
    proGoal(Source, Rows, Selection, Filter).Run();
}

void ComputeTournamentSummaries(const TProcessorSource& Source, const TMatchFilter& Filter,
                                bool LargerFirst, TTournamentSummaries& Summaries) {
    proSummary(Source, Summaries.All, Filter).Run();
    // The overall totals and the score counts use the caller's filter as given.
    proScoreSummary(Source, LargerFirst, Summaries.Scores, Filter).Run();
    // The sides run on copies, so the caller's filter keeps its sides whatever happens.
    TMatchFilter Sides = Filter;
    // The host and guest runs use only home and away sides, so a match on neutral ground counts in
    // neither.
    Sides.Selection.VenueSides = vsHome;
    proSummary(Source, Summaries.Host, Sides).Run();
    Sides.Selection.VenueSides = vsAway;
    proSummary(Source, Summaries.Guest, Sides).Run();
}
