/*
 * Fills a match sheet by walking one match through the processor hooks. Each hook turns an event
 * into a text line and collects it by kind, and the side's maintenance record decides which
 * unknown parts the line shows. After the walk, ProcessMatch lays the collected lines into the
 * sheet's two-cell rows in a fixed order. It always writes into a trailing empty row, which AddRow
 * replaces with a fresh one, and drops that row at the end. Further functions build one side's
 * player rows and the match's team statistic rows.
 */
#include "stats/MatchSheet.h"

#include <algorithm>

#include "model/Errors.h"
#include "model/EventKinds.h"
#include "model/Items.h"
#include "model/LText.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Settings.h"
#include "model/Stages.h"
#include "model/StatList.h"
#include "model/StatSums.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "stats/TableProcessors.h"
#include "stats/Validate.h"

namespace {

// A null pointer stands for the null player, so a missing person still has a display name.
std::string PersonName(const TItem* Person) {
    return (Person ? Person : TPlayer::Null())->GetDisplayName();
}

// Known: anything but the null item, "nobody" included.
bool IsKnown(const TItem* Item) {
    // A null pointer counts as unknown as well.
    return Item && Item->Id() != -1;
}

// Empty flags when goals are untracked; otherwise each flag is set when the record tracks the
// goal's score, minute or kind respectively.
TEventLineFlags GoalFlags(const TMatchMaintenance& R) {
    if (!R.TrackGoals)
        return {};
    return {R.Goals.Score != 0, R.Goals.Minute != 0, R.Goals.KindOfGoal != 0};
}

// A card line has no score, so its first flag is always false; the other two follow the card
// record's Minute and WhatFor tracking.
TEventLineFlags CardFlags(std::uint8_t Track, const TTrackCards& Cards) {
    if (!Track)
        return {};
    return {false, Cards.Minute != 0, Cards.WhatFor != 0};
}

} // namespace

// ---- TMatchSheet ------------------------------------------------------------------------------

void TMatchSheet::SetCell(int Col, int Row, std::uint32_t Style, const std::string& Text) {
    // A cell outside the two columns or the existing rows is an internal error; rows are never
    // added here.
    if (Col < 0 || Row < 0 || Col >= 2 || Row >= static_cast<int>(Rows.size()))
        throw EKVTInternalError();
    TSheetRow& R = Rows[static_cast<std::size_t>(Row)];
    R[static_cast<std::size_t>(Col)] = {Text, Style};
    if (SheetSpan(Style) != msSpanRow)
        return;
    // Only column 1 can follow. It keeps the lines, bold and alignment bytes, but its span byte
    // becomes continuation: msSpanRow | msBottomLine (0x201) in column 0 gives column 1 the style
    // 0x202.
    for (int C = Col + 1; C < 2; ++C)
        R[static_cast<std::size_t>(C)] = {std::string(), (Style & ~0xFFu) | msContinuation};
}

// ---- proMatchInfo -----------------------------------------------------------------------------

proMatchInfo::proMatchInfo(TTournament& Tournament, TMatchSheet& Sheet)
    : TMaintenanceProcessor(ProcessorSourceOf(Tournament),
                            MatchCheckFilter(ProcessorSourceOf(Tournament))),
      FTournament(Tournament), FSheet(Sheet) {}

void proMatchInfo::ProcessGoal(const TGoal& Goal, TScore) {
    // A goal is tracked as the missing-data check tracks it: an own goal by the side of the
    // player who scored it.
    const TSide Side = IsOwnGoal(Goal.Kind) ? OtherSide(Goal.Side) : Goal.Side;
    std::vector<std::string> Others;
    // Persons after the first are listed as others. The clamp keeps the index inside Persons, and
    // a count of 0 or 1 gives no others.
    const int Count = std::clamp<int>(Goal.PersonCount, 1, MaxGoalPersons);
    for (int I = 1; I < Count; ++I)
        Others.push_back(PersonName(Goal.Persons[static_cast<std::size_t>(I)]));
    FGoals.push_back(EventTerms().GetGoalInfoText(Goal.Score, PersonName(Goal.Scorer()), Others,
                                                  Goal.Kind, Goal.Minute,
                                                  GoalFlags(SideRecord(Side))));
}

void proMatchInfo::ProcessMissedPenalty(const TMissedPenalty& Penalty) {
    const TMatchMaintenance& R = SideRecord(Penalty.Side);
    const bool Tracked = R.TrackMissedPenalties != 0;
    std::string Gainer;
    // A null gainer is tested as the null player. He is named when he is a known player, or when
    // he is unknown but both missed penalties and their gainers are tracked; otherwise the text
    // stays empty.
    const TLogic Nobody = LogicIsUnknownPlayer(Penalty.Gainer ? Penalty.Gainer : TPlayer::Null());
    if (Nobody == lFalse || (Nobody == lUnknown && Tracked && R.TrackPenaltyGainers))
        Gainer = PersonName(Penalty.Gainer);
    const TEventLineFlags Flags = Tracked ? TEventLineFlags{false, R.MissedPenalties.Minute != 0,
                                                            R.MissedPenalties.WhyMissed != 0}
                                          : TEventLineFlags{};
    FMissedPenalties.push_back(EventTerms().GetMissedPenaltyInfoText(
        PersonName(Penalty.Taker), Gainer, Penalty.Kind, Penalty.Minute, Flags));
}

void proMatchInfo::ProcessBooking(const TBooking& Booking) {
    const TMatchMaintenance& R = SideRecord(Booking.Side);
    // Red cards take the red-card record; every other card takes the yellow-card record.
    const TEventLineFlags Flags = Booking.Card == cdRedCard
                                      ? CardFlags(R.TrackRedCards, R.RedCards)
                                      : CardFlags(R.TrackYellowCards, R.YellowCards);
    FBookings.push_back(EventTerms().GetBookingInfoText(PersonName(Booking.Person), Booking.Minute,
                                                        Booking.Reason, Booking.Card, Flags));
}

void proMatchInfo::ProcessLineUp(const TLineUp& LineUp, TSide Side, const TGoals& Goals) {
    // The inherited walk over the appearances runs first. The sheet then lists every entry of the
    // line-up, appearance or not. A guest line-up goes to the guest list, any other side to the
    // host list.
    TMaintenanceProcessor::ProcessLineUp(LineUp, Side, Goals);
    std::vector<std::string>& Lines = Side == sdGuest ? FGuestLineUp : FHostLineUp;
    for (const TPlayerStat& Entry : LineUp.Entries)
        Lines.push_back(TEventTerms::GetLineUpInfoText(PersonName(Entry.Player), Entry.Entry.State,
                                                       Entry.Entry.Minute));
}

void proMatchInfo::ProcessShootoutKick(const TPenalty& Kick, int, TScore) {
    // The leading space sets the kicks off under the shoot-out caption row.
    FShootout.push_back(
        " " + EventTerms().GetPenaltyInfoText(Kick.Score, PersonName(Kick.Kicker), Kick.Result));
}

void proMatchInfo::AddRow(const std::string& Text, bool Last) {
    // The last row is always the empty one waiting to be written, so the text goes there and a new
    // empty row follows.
    FSheet.SetCell(0, static_cast<int>(FSheet.Rows.size()) - 1,
                   msSpanRow | (Last ? msBottomLine : 0u), Text);
    FSheet.Rows.emplace_back();
}

void proMatchInfo::AddBlock(const std::vector<std::string>& Lines) {
    // Only the block's final line gets the bottom line; an empty block adds nothing.
    for (std::size_t I = 0; I < Lines.size(); ++I)
        AddRow(Lines[I], I + 1 == Lines.size());
}

void proMatchInfo::AddLineUps() {
    // H is the longer line-up's length; with both line-ups empty there is no line-up table at all.
    const std::size_t H = std::max(FHostLineUp.size(), FGuestLineUp.size());
    if (H == 0)
        return;
    // The team names go into the waiting row, followed by H line rows and a new waiting row. E.g.
    // with 3 rows and H = 4, Names is 2 and the rows grow to 3 + 4 + 1 = 8: lines fill rows 3 to 6
    // and row 7 waits.
    const int Names = static_cast<int>(FSheet.Rows.size()) - 1;
    FSheet.Rows.resize(FSheet.Rows.size() + H + 1);
    FSheet.SetCell(0, Names, msAlignCenter | msRightLine | msBottomLine,
                   FMatch->GetHostTeam()->GetDisplayName());
    FSheet.SetCell(1, Names, msAlignCenter | msBottomLine,
                   FMatch->GetGuestTeam()->GetDisplayName());
    for (std::size_t I = 0; I < H; ++I) {
        const std::uint32_t Bottom = I + 1 == H ? msBottomLine : 0u;
        // The shorter side is padded with empty cells; the host column keeps the right line that
        // divides the sides.
        const int Row = Names + 1 + static_cast<int>(I);
        FSheet.SetCell(0, Row, msRightLine | Bottom,
                       I < FHostLineUp.size() ? FHostLineUp[I] : std::string());
        FSheet.SetCell(1, Row, Bottom, I < FGuestLineUp.size() ? FGuestLineUp[I] : std::string());
    }
}

void proMatchInfo::AddTechnicalInfo(const TMatch& Match) {
    std::string Attendance;
    // Attendance shows when it is known or tracked, and the capacity is added in parentheses under
    // the same rule; with neither, there is no attendance row.
    if (Match.Attendance != UnknownCount || Whole.TrackAttendance)
        Attendance = FormatStatValue32(Match.Attendance, 0);
    if (Match.Capacity != UnknownCount || Whole.TrackCapacity)
        Attendance += TranslateLText(
            {" (cntStadiumCapacity)", FormatStatValue32(Match.Capacity, 0), {}, {}});
    if (!Attendance.empty())
        AddRow(TranslateKey("capAttendance: ") + Attendance, false);
    // Stadium and place show only when they are set, whatever the tracking.
    if (const TLocation* Stadium = Match.GetStadium(); !IsNullLocation(Stadium))
        AddRow(TranslateKey("capStadium: ") + Stadium->GetDisplayName(), false);
    if (const TLocation* Place = Match.GetCity(); !IsNullLocation(Place))
        AddRow(TranslateKey("capPlace: ") + LocationFullName(Place), false);
    const struct {
        const TItem* Referee;
        std::uint8_t Tracked;
        const char* Key;
    } Referees[] = {
        {Match.MainReferee, Whole.TrackMainReferee, "capMainReferee: "},
        {Match.AssistantReferee1, Whole.TrackAssistantReferee1, "capAssistantReferee1: "},
        {Match.AssistantReferee2, Whole.TrackAssistantReferee2, "capAssistantReferee2: "},
    };
    // A referee shows when known, or when tracked though unknown; in that case the null item's
    // name is written.
    for (const auto& R : Referees)
        if (IsKnown(R.Referee) || R.Tracked)
            AddRow(TranslateKey(R.Key) + PersonName(R.Referee), false);
}

void proMatchInfo::ProcessMatch(TMatch& Match) {
    // The lists are emptied first because the same processor can be handed several matches. The
    // sheet restarts with one waiting row before the walk fills the lists.
    for (std::vector<std::string>* List :
         {&FGoals, &FMissedPenalties, &FShootout, &FBookings, &FHostLineUp, &FGuestLineUp})
        List->clear();
    FSheet.Rows.assign(1, TSheetRow{});
    TMaintenanceProcessor::ProcessMatch(Match);

    // Both captions take the host's view.
    FSheet.Caption = Match.GetCaptionLong(false, sdHost);
    FSheet.CaptionWithBreak = Match.GetCaptionLong(true, sdHost);
    const TStage* Stage = Match.GetStage();
    FSheet.Header = FTournament.Name() + ".  " + (Stage ? Stage->GetPath() : std::string()) +
                    ".  " + DateTimeToText(MakePackedDateTime(Match.Date, Match.Time));
    FSheet.Comment = Match.Comment;

    // Blocks go in a fixed order: goals, missed penalties, the shoot-out under its caption,
    // line-ups, bookings under their caption, then the technical rows.
    AddBlock(FGoals);
    AddBlock(FMissedPenalties);
    if (!FShootout.empty()) {
        AddRow(TranslateKey("capPenaltyShootout:"), false);
        AddBlock(FShootout);
    }
    AddLineUps();
    if (!FBookings.empty()) {
        AddRow(TranslateKey("capBookings:"), false);
        AddBlock(FBookings);
    }
    AddTechnicalInfo(Match);

    // If only the waiting row is left, no row was written. It becomes a single empty spanning cell
    // with a bottom line, so the sheet always has one row.
    if (FSheet.Rows.size() < 2) {
        FSheet.SetCell(0, 0, msSpanRow | msBottomLine, std::string());
        return;
    }
    // Otherwise the waiting row is dropped and the final written row gets the bottom line on both
    // cells.
    FSheet.Rows.pop_back();
    for (TSheetCell& Cell : FSheet.Rows.back())
        Cell.Style |= msBottomLine;
}

void BuildMatchSheet(TTournament& Tournament, TMatch& Match, TMatchSheet& Sheet) {
    // ProcessWith accepts and processes this one match directly, without a run over a list.
    proMatchInfo Processor(Tournament, Sheet);
    Match.ProcessWith(Processor);
}

// ---- Players and team statistics
// ----------------------------------------------------------------

void ComputeMatchSidePlayers(TTournament& Tournament, TMatch& Match, TSide Side,
                             TSumStatTable& Rows) {
    // The stages' default filter is narrowed to the side's team and actual results; the player
    // table then walks this match alone.
    const TProcessorSource Source = ProcessorSourceOf(Tournament);
    TMatchFilter Filter;
    GetDefaultMatchFilter(Tournament.Stages(), Filter);
    Filter.Selection.Team = Match.GetTeam(Side);
    Filter.Selection.ResultMode = smActual;
    proPlayerTable Processor(Source, Filter);
    Match.ProcessWith(Processor);
    Processor.ExtractRows(Rows);
}

std::vector<TMatchTeamStatRow> MatchTeamStatRows(const TTournament& Tournament,
                                                 const TMatch& Match) {
    const TTourOptions& Options = Tournament.Options();
    const TTeamStatList& Stats = Options.TeamStats();
    // The stored values are unpacked per side into fixed arrays; Count is capped at MaxUserStats
    // so index J stays inside them.
    std::array<std::int16_t, MaxUserStats> Host{};
    std::array<std::int16_t, MaxUserStats> Guest{};
    Stats.GetHostValues(Match.TeamStats, Host);
    Stats.GetGuestValues(Match.TeamStats, Guest);
    std::vector<TMatchTeamStatRow> Rows;
    const int Count = std::min(Stats.Count(), MaxUserStats);
    for (int I = 0; I < Count; ++I) {
        const TUserStat& Stat = Stats.Items(I);
        const std::unique_ptr<TStatInfo> Info =
            Options.NewTotalStatInfo(siTeamUser, static_cast<std::uint8_t>(I), 0);
        // Each value goes through a fresh sum, reset to the statistic's precision and timed by the
        // match's playing time, so it reads as the totals' text would.
        auto Text = [&](std::int16_t Value) {
            TStatValue16Sum Sum(nullptr);
            Sum.Reset(Stat.Precision);
            Sum.AddValue16(Value, Match.PlayingTime);
            return Sum.GetTimedText(*Info);
        };
        const std::size_t J = static_cast<std::size_t>(I);
        // The full name is used, or the short name when the full name is empty.
        Rows.push_back(
            {Stat.FullName.empty() ? Stat.Name : Stat.FullName, Text(Host[J]), Text(Guest[J])});
    }
    return Rows;
}
