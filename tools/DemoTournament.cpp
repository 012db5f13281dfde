/*
 * Builds a fictional football tournament from a seed and writes it to a tournament file. TBuilder
 * first makes the clubs with their cities, stadiums, squads and the referees. Then, season by
 * season, it renews squads, plays a double round-robin league and, unless it is switched off, a
 * knockout cup, drawing each match's goals, cards and shoot-out as it goes. Every random choice
 * comes from a single TDemoRandom seeded once, so the order of the draws is part of the result:
 * moving any draw changes everything drawn after it for the same seed. RunMakeDemo answers help
 * and unknown options, parses the arguments, builds the tournament and writes it out.
 */
#include "tools/DemoTournament.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <climits>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>

#include "fileformat/TournamentFile.h"
#include "model/EventKinds.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/Tables.h"
#include "model/TourOptions.h"
#include "model/Tournament.h"
#include "tools/CommandLine.h"
#include "tools/ToolTexts.h"

namespace {

// The standard distributions differ between standard libraries; the mapping onto a range is
// done here so that a seed gives the same file everywhere.
class TDemoRandom {
public:
    // The Mersenne Twister's output for a given seed is fixed by the C++ standard, unlike the
    // standard distributions, so only the raw generator is used.
    explicit TDemoRandom(std::uint32_t Seed) : FGen(Seed) {}

    // 0..N-1 without the bias of a plain modulo.
    int Below(int N) {
        const std::uint64_t Range = static_cast<std::uint64_t>(N);
        // Limit is the largest multiple of N that fits below 2^32; redrawing values at or above it
        // gives every remainder the same number of sources. For N = 3 the limit is 4294967295, so
        // only that single value is ever redrawn.
        const std::uint64_t Limit = (std::uint64_t{1} << 32) / Range * Range;
        std::uint64_t V;
        do
            V = FGen();
        while (V >= Limit);
        return static_cast<int>(V % Range);
    }
    // Both ends are included: Between(17, 33) has 17 possible results.
    int Between(int Lo, int Hi) { return Lo + Below(Hi - Lo + 1); }
    // Chance(25) is true for 25 of the 100 values of Below(100).
    bool Chance(int Percent) { return Below(100) < Percent; }
    // An index chosen with the given weights; -1 when every weight is zero.
    int Weighted(const std::vector<int>& Weights) {
        // No number is drawn when the total is zero, so a call with all-zero weights leaves the
        // sequence untouched.
        int Total = 0;
        for (int W : Weights)
            Total += W;
        if (Total <= 0)
            return -1;
        // R walks down the weights: for {5, 10, 25, 60} and R = 12, 12 is not below 5, R becomes
        // 7, which is below 10, so index 1 is chosen.
        int R = Below(Total);
        for (std::size_t I = 0; I < Weights.size(); ++I) {
            if (R < Weights[I])
                return static_cast<int>(I);
            R -= Weights[I];
        }
        return -1;
    }
    // Weighted for weights that are not all zero, as an index.
    std::size_t Choose(const std::vector<int>& Weights) {
        // A result of -1 becomes index 0.
        return static_cast<std::size_t>(std::max(0, Weighted(Weights)));
    }
    template <class T> void Shuffle(std::vector<T>& V) {
        // Fisher-Yates from the back, built on Below instead of std::shuffle so the order is the
        // same with every standard library.
        for (std::size_t I = V.size(); I > 1; --I)
            std::swap(V[I - 1], V[static_cast<std::size_t>(Below(static_cast<int>(I)))]);
    }

private:
    std::mt19937 FGen;
};

// ---- Names ----------------------------------------------------------------------------------

const std::array<const char*, 24> Onsets = {"b",  "d",  "g",  "k",  "l",  "m",  "n",  "p",
                                            "r",  "s",  "t",  "v",  "z",  "br", "dr", "gr",
                                            "kl", "st", "tr", "vl", "sk", "j",  "h",  "f"};
const std::array<const char*, 8> Vowels = {"a", "e", "i", "o", "u", "ai", "ei", "ou"};
// Three of the ten codas are empty, so a syllable that gets a coda still ends on its vowel three
// times in ten.
const std::array<const char*, 10> Codas = {"", "", "", "n", "r", "l", "s", "th", "k", "m"};

std::string Capitalised(std::string S) {
    // Only an ASCII lowercase first letter is raised; anything else is left unchanged.
    if (!S.empty() && S[0] >= 'a' && S[0] <= 'z')
        S[0] = static_cast<char>(S[0] - 'a' + 'A');
    return S;
}

// Each syllable is an onset and a vowel; the last syllable always draws a coda and the others do
// so one time in four.
std::string Word(TDemoRandom& R, int Syllables) {
    std::string W;
    for (int I = 0; I < Syllables; ++I) {
        W += Onsets[static_cast<std::size_t>(R.Below(Onsets.size()))];
        W += Vowels[static_cast<std::size_t>(R.Below(Vowels.size()))];
        if (I + 1 == Syllables || R.Chance(25))
            W += Codas[static_cast<std::size_t>(R.Below(Codas.size()))];
    }
    return Capitalised(W);
}

// Retries until the set has not seen the name.
template <class F> std::string Unique(std::set<std::string>& Taken, F Make) {
    for (int Try = 0;; ++Try) {
        std::string Name = Make();
        // From the 22nd try on, the try number is appended, so a Make that keeps giving the same
        // text, as NewPlayer's does, still ends with a new name such as "Name 21".
        if (Try > 20)
            Name += " " + std::to_string(Try);
        Name = CutItemName(Name);
        // The set is checked and filled with the name as CutItemName returns it.
        if (Taken.insert(Name).second)
            return Name;
    }
}

std::string Number(int N) {
    return std::to_string(N);
}

std::string SeasonText(int Year) {
    // The second year keeps two digits: 2026 gives "2026/27" and 2099 gives "2099/00".
    std::string Next = Number((Year + 1) % 100);
    if (Next.size() < 2)
        Next = "0" + Next;
    return Number(Year) + "/" + Next;
}

TPackedDate AddDays(const TPackedDate& D, int Days) {
    // Goes through the library's date-time form so that a jump across a month or year end is
    // handled there.
    return DateTimeToPackedDate(PackedDateToDateTime(D) + std::chrono::days(Days));
}

// ---- The tournament's people and places ----------------------------------------------------

constexpr int SquadSize = 22;
// Squad indices 0 and 1 are keepers, 2 to 8 defenders, 9 to 15 midfielders and 16 to 21 forwards;
// ScoringWeight and MakeLineUp rely on this split.
constexpr int KeeperCount = 2;
constexpr int FirstMidfielder = 9;
constexpr int FirstForward = 16;
// The last season starts in this year; the first one starts Seasons - 1 years earlier.
constexpr int LastSeasonYear = 2026;

struct TClub {
    TTeam* Team = nullptr;
    TStadium* Stadium = nullptr;
    std::vector<TPlayer*> Squad; // keepers, defenders, midfielders, forwards
    // MakeClubs draws it from 1 to 10; GoalCount compares the strengths of the two sides.
    int Strength = 5;
};

// Declared ahead because TBuilder's methods take them before their definitions further down.
struct TSlot;
struct TEvent;
// The slots of each side on the pitch, indexed by the side.
using TSideSlots = std::array<std::vector<TSlot>, 3>;

class TBuilder {
public:
    // Only references to the tournament and the options are kept, so both must outlive the
    // builder.
    TBuilder(TTournament& T, const TDemoOptions& O) : FT(T), FO(O), FR(O.Seed) {}
    void Build();

private:
    // The item gets the next free id of its list and is inserted in name order; the pointer is
    // taken before ownership passes to the list, and the cast assumes the list creates items of
    // type T.
    template <class T> T* AddItem(TItemList& List, std::int16_t& NextId, const std::string& Name) {
        TKVTOwner<TItem> Item = List.CreateItem();
        Item->SetShortName(Name);
        Item->SetId(NextId++);
        auto* Added = static_cast<T*>(Item.get());
        List.InsertSorted(TKVTOwner<TKVTObject>(Item.release()), CompareItemsByName);
        return Added;
    }
    TPlayer* NewPlayer(int FirstYear);
    void MakeClubs();
    void Renew(TClub& Club, int FirstYear);
    TMatch* NewMatch(TStage* Stage, int Host, int Guest, const TPackedDate& Date,
                     const TPackedTime& Time);
    // Plays the match; a knockout match that ends level goes to extra time and penalties.
    // Returns the winning club (the host on a draw).
    int Play(TMatch& M, int Host, int Guest, bool Knockout);
    // What happens in the match, in the order of the minutes; End is the last minute played.
    std::vector<TEvent> DrawEvents(const TMatch& M, const TClub& HC, const TClub& GC,
                                   bool Knockout, int& End);
    void AddGoal(TMatch& M, TSideSlots& Slots, const TEvent& E, int& H, int& G);
    void AddMissedPenalty(TMatch& M, std::vector<TSlot>& Own, const TEvent& E);
    // No player is booked twice; a red card goes to an outfield player who plays to the end.
    void AddBooking(TMatch& M, std::vector<TSlot>& Own, const TEvent& E,
                    std::set<TPlayer*>& Booked);
    // Crowd, referees and team statistics.
    void FillMatchFacts(TMatch& M);
    // Returns the side that wins the shoot-out.
    TSide Shootout(TMatch& M, const TSideSlots& Slots, int End);
    void League(int Season, int Year, bool Last);
    void Cup(int Season, int Year, bool Last);
    // Each match not on a fixed time draws one of these five kick-off times.
    TPackedTime KickOff() {
        static const std::array<TPackedTime, 5> Times = {TPackedTime{15, 0}, TPackedTime{15, 30},
                                                         TPackedTime{17, 30}, TPackedTime{19, 45},
                                                         TPackedTime{20, 0}};
        return Times[static_cast<std::size_t>(FR.Below(Times.size()))];
    }

    TTournament& FT;
    const TDemoOptions& FO;
    TDemoRandom FR;
    std::vector<TClub> FClubs;
    std::set<std::string> FPlayerNames;
    // One id counter per list, each starting at 0 and raised by AddItem.
    std::int16_t FNextPlayer = 0, FNextTeam = 0, FNextCity = 0, FNextStadium = 0, FNextReferee = 0;
};

// A first name of one or two syllables, a last name of two or three; the short name is the last
// name, or an initial and the last name when the last name is taken, made unique through Unique
// after that.
TPlayer* TBuilder::NewPlayer(int FirstYear) {
    const std::string First = Word(FR, FR.Between(1, 2));
    const std::string Last = Word(FR, FR.Between(2, 3));
    std::string Short = Last;
    if (FPlayerNames.count(Short))
        Short = First.substr(0, 1) + ". " + Last;
    Short = Unique(FPlayerNames, [&] { return Short; });
    auto* P = AddItem<TPlayer>(FT.Players(), FNextPlayer, Short);
    P->SetFirstName(First);
    P->SetLastName(Last);
    // Players are 17 to 33 years old in the given year; days stop at 28 so that every month has
    // them.
    const int Year = FirstYear - FR.Between(17, 33);
    P->SetDate({static_cast<std::uint16_t>(Year), static_cast<std::uint8_t>(FR.Between(1, 12)),
                static_cast<std::uint8_t>(FR.Between(1, 28))});
    return P;
}

// Each club gets a new city name, a team name built from the city, a stadium in that city and 22
// new players, in that order of draws.
void TBuilder::MakeClubs() {
    const int FirstYear = LastSeasonYear - FO.Seasons + 1;
    std::set<std::string> Places, Teams, Stadiums, Referees;
    static const std::array<const char*, 6> TeamForms = {"FC %",   "% SC",       "Sporting %",
                                                         "% Town", "Athletic %", "% 1908"};
    static const std::array<const char*, 4> StadiumForms = {"% Park", "% Arena", "% Ground",
                                                            "Stadium %"};
    for (int I = 0; I < FO.Teams; ++I) {
        const std::string Place = Unique(Places, [&] { return Word(FR, FR.Between(2, 3)); });
        auto* City = AddItem<TCity>(FT.Cities(), FNextCity, Place);
        const std::string Form = TeamForms[static_cast<std::size_t>(FR.Below(TeamForms.size()))];
        // The pattern is drawn once outside the lambda, so retries give the same text and rely on
        // Unique's numbering.
        const std::string Name = Unique(Teams, [&] {
            std::string N = Form;
            N.replace(N.find('%'), 1, Place);
            return N;
        });
        TClub Club;
        Club.Team = AddItem<TTeam>(FT.Teams(), FNextTeam, Name);
        Club.Team->SetFullName("Football Club " + Place);
        Club.Team->SetLocation(City);
        const std::string SForm =
            StadiumForms[static_cast<std::size_t>(FR.Below(StadiumForms.size()))];
        const std::string SName = Unique(Stadiums, [&] {
            std::string N = SForm;
            // Here a new word is drawn on every try, so a clash usually goes away after one retry.
            N.replace(N.find('%'), 1, Word(FR, 2));
            return N;
        });
        Club.Stadium = AddItem<TStadium>(FT.Stadiums(), FNextStadium, SName);
        Club.Stadium->SetParent(City);
        Club.Stadium->SetLongName(SName + " of " + Place);
        // From 4,000 to 60,000 seats, in steps of 100.
        Club.Stadium->Capacity = FR.Between(40, 600) * 100;
        Club.Strength = FR.Between(1, 10);
        for (int P = 0; P < SquadSize; ++P)
            Club.Squad.push_back(NewPlayer(FirstYear));
        FClubs.push_back(std::move(Club));
    }
    // At least eight referees and one for every two teams beyond that, so 40 teams give 20;
    // FillMatchFacts needs three different ones for each match.
    const int RefereeCount = std::max(8, FO.Teams / 2);
    for (int I = 0; I < RefereeCount; ++I) {
        const std::string First = Word(FR, 2);
        const std::string Last = Word(FR, 3);
        const std::string Short = Unique(Referees, [&] { return Last; });
        auto* Ref = AddItem<TReferee>(FT.Referees(), FNextReferee, Short);
        Ref->SetFirstName(First);
        Ref->SetLastName(Last);
        // A referee lives in the city of a club drawn at random.
        Ref->SetLocation(FClubs[static_cast<std::size_t>(FR.Below(FO.Teams))].Team->Location());
    }
}

// The same squad place can be drawn twice, so one to three players change; a replaced player stays
// in the tournament's players and only leaves the squad.
void TBuilder::Renew(TClub& Club, int FirstYear) {
    // A few signings each summer, never the goalkeepers.
    for (int I = 0; I < 3; ++I)
        Club.Squad[static_cast<std::size_t>(FR.Between(KeeperCount, SquadSize - 1))] =
            NewPlayer(FirstYear);
}

TMatch* TBuilder::NewMatch(TStage* Stage, int Host, int Guest, const TPackedDate& Date,
                           const TPackedTime& Time) {
    // The match plays at the host's stadium; Cup moves a final elsewhere afterwards.
    TKVTOwner<TMatch> M = TMatch::CreateForStage(&FT.Matches(), Stage);
    M->HostTeam = FClubs[static_cast<std::size_t>(Host)].Team;
    M->GuestTeam = FClubs[static_cast<std::size_t>(Guest)].Team;
    M->Date = Date;
    M->Time = Time;
    M->Venue = FClubs[static_cast<std::size_t>(Host)].Stadium;
    TMatch* Added = M.get();
    // The list takes ownership; the raw pointer returned stays valid as long as the list holds the
    // match.
    FT.Matches().Add(TKVTOwner<TKVTObject>(M.release()));
    return Added;
}

// ---- One match -------------------------------------------------------------------------------

constexpr int MatchEnd = INT_MAX;

// One stay on the pitch.
struct TSlot {
    // From and To are the first and last minutes on the pitch, both included; To is MatchEnd for a
    // player still on at the end.
    TPlayer* Player;
    int From;
    int To;
    // The place in the club's squad, which decides keeper, defender, midfielder or forward.
    int SquadIndex;
    int Goals = 0;
    int SentOff = MatchEnd; // the minute of the red card
    // A player is on from From to To, and no longer once the minute of his red card has come.
    bool OnAt(int Minute) const { return From <= Minute && Minute <= To && Minute < SentOff; }
};

// Events of one minute come in this order.
enum class TEventKind { Goal, MissedPenalty, YellowCard, RedCard };

struct TEvent {
    int Minute;
    // Added time in the half that ended at Minute; 0 for normal time.
    int Added;
    TEventKind Kind;
    TSide Side;
    // Sorting by minute, then added time, then kind puts a goal ahead of a card in the same
    // minute.
    bool operator<(const TEvent& O) const {
        if (Minute != O.Minute)
            return Minute < O.Minute;
        if (Added != O.Added)
            return Added < O.Added;
        return Kind < O.Kind;
    }
};

int ScoringWeight(int SquadIndex) {
    // A forward is six times as likely to score as a defender and twice as likely as a midfielder;
    // keepers never score.
    return SquadIndex < KeeperCount       ? 0
           : SquadIndex < FirstMidfielder ? 1
           : SquadIndex < FirstForward    ? 3
                                          : 6;
}

// The line-up of one side: starters in squad order, each followed by his substitute.
std::vector<TSlot> MakeLineUp(TDemoRandom& R, const TClub& Club) {
    // The first keeper starts in 85 of 100 matches; the other keeper never plays in that match.
    const int Keeper = R.Chance(85) ? 0 : 1;
    std::vector<int> Outfield;
    for (int I = KeeperCount; I < SquadSize; ++I)
        Outfield.push_back(I);
    R.Shuffle(Outfield);
    // Ten of the 20 outfield players start, in squad order, and the other ten form the bench.
    std::vector<int> Starters(Outfield.begin(), Outfield.begin() + 10);
    std::vector<int> Bench(Outfield.begin() + 10, Outfield.end());
    std::sort(Starters.begin(), Starters.end());
    Starters.insert(Starters.begin(), Keeper);

    // Zero to three substitutions, with weights 5, 10, 25 and 60.
    const int Subs = R.Weighted({5, 10, 25, 60});
    // Only outfield starters are taken off, so the keeper always plays the whole match.
    std::vector<int> Replaced(Starters.begin() + 1, Starters.end());
    R.Shuffle(Replaced);
    Replaced.resize(static_cast<std::size_t>(Subs));

    std::vector<TSlot> Slots;
    std::size_t NextBench = 0;
    for (int S : Starters) {
        const bool Off = std::find(Replaced.begin(), Replaced.end(), S) != Replaced.end();
        // A starter taken off in minute 60 has To 59 and his substitute has From 60, so the two
        // never overlap.
        const int Minute = Off ? R.Between(46, 88) : MatchEnd;
        Slots.push_back(
            {Club.Squad[static_cast<std::size_t>(S)], 1, Off ? Minute - 1 : MatchEnd, S});
        if (Off) {
            const int B = Bench[NextBench++];
            Slots.push_back({Club.Squad[static_cast<std::size_t>(B)], Minute, MatchEnd, B});
        }
    }
    return Slots;
}

// A slot of the side on the pitch at the minute, chosen by the weight; -1 when none.
int PickSlot(TDemoRandom& R, const std::vector<TSlot>& Slots, int Minute,
             const std::function<int(const TSlot&)>& Weight) {
    // Players off the pitch at the minute weigh 0, so PickSlot returns -1 when nobody on the pitch
    // has a weight.
    std::vector<int> W;
    for (const TSlot& S : Slots)
        W.push_back(S.OnAt(Minute) ? Weight(S) : 0);
    return R.Weighted(W);
}

int GoalCount(TDemoRandom& R, int Strength, int Opponent, bool Home) {
    // The weights are for 0 to 5 goals, and Weighted returns the goal count itself.
    std::vector<int> W = {26, 34, 22, 11, 5, 2};
    // The edge is the strength gap plus 2 at home. Strength 8 against 3 at home gives 7 and
    // weights {12, 34, 29, 18, 5, 2}; strength 3 against 8 away gives -5 and weights {36, 34, 17,
    // 6, 5, 2}.
    const int Edge = Strength - Opponent + (Home ? 2 : 0);
    W[0] = std::max(4, W[0] - 2 * Edge);
    W[2] = std::max(4, W[2] + Edge);
    W[3] = std::max(2, W[3] + Edge);
    return R.Weighted(W);
}

void FillLineUp(TLineUp& L, const std::vector<TSlot>& Slots, TDemoRandom& R) {
    // A single value column; Values gets one entry for each line-up entry, in the same order.
    L.Columns = {0};
    for (std::size_t I = 0; I < Slots.size(); ++I) {
        const TSlot& S = Slots[I];
        TPlayerStat E;
        E.Player = S.Player;
        E.Flags = psfStateGiven;
        // Starters keep an unknown minute; a substitute enters at his From minute.
        E.Entry = S.From == 1 ? TLineUpTime{lsStarter, UnknownMinute}
                              : TLineUpTime{lsSubstitute, MakeMinute(S.From, 0)};
        L.Entries.push_back(E);
        // Keepers get no shots; others get their goals plus 0 to 2, capped at 99 to fit the byte.
        const int Shots = S.SquadIndex < KeeperCount ? 0 : S.Goals + R.Below(3);
        L.Values.push_back(static_cast<std::uint8_t>(std::min(Shots, 99)));
    }
}

int TBuilder::Play(TMatch& M, int Host, int Guest, bool Knockout) {
    const TClub& HC = FClubs[static_cast<std::size_t>(Host)];
    const TClub& GC = FClubs[static_cast<std::size_t>(Guest)];
    TSideSlots Slots;
    // Both line-ups are drawn before the events, so each event finds the players who are on at its
    // minute.
    Slots[sdHost] = MakeLineUp(FR, HC);
    Slots[sdGuest] = MakeLineUp(FR, GC);

    int End = 90;
    std::set<TPlayer*> Booked;
    int H = 0, G = 0;
    // Events are applied in order, so each goal's running score and each booking see what happened
    // before them.
    for (const TEvent& E : DrawEvents(M, HC, GC, Knockout, End)) {
        switch (E.Kind) {
        case TEventKind::Goal:
            AddGoal(M, Slots, E, H, G);
            break;
        case TEventKind::MissedPenalty:
            AddMissedPenalty(M, Slots[E.Side], E);
            break;
        case TEventKind::YellowCard:
        case TEventKind::RedCard:
            AddBooking(M, Slots[E.Side], E, Booked);
            break;
        }
    }
    M.Score = MakeScore(static_cast<std::uint8_t>(H), static_cast<std::uint8_t>(G));
    // 90, or 120 when DrawEvents added extra time.
    M.PlayingTime = static_cast<std::uint8_t>(End);
    // Line-ups are filled after the events because shot counts are based on the goals gathered in
    // the slots.
    FillLineUp(M.HostLineUp, Slots[sdHost], FR);
    FillLineUp(M.GuestLineUp, Slots[sdGuest], FR);
    FillMatchFacts(M);
    if (H != G)
        return H > G ? Host : Guest;
    if (!Knockout)
        return Host;
    // A knockout draw after extra time goes to penalties.
    return Shootout(M, Slots, End) == sdHost ? Host : Guest;
}

std::vector<TEvent> TBuilder::DrawEvents(const TMatch& M, const TClub& HC, const TClub& GC,
                                         bool Knockout, int& End) {
    std::vector<TEvent> Events;
    // Only a range that ends at 90 can land in added time: in 8 of 100 draws the event goes to 45+
    // or 90+ with 1 to 4 added minutes. Kind and side are set by Add afterwards.
    auto Minute = [&](int Lo, int Hi) {
        if (Hi == 90 && FR.Chance(8)) {
            const int Half = FR.Chance(40) ? 45 : 90;
            return TEvent{Half, FR.Between(1, 4), TEventKind::Goal, sdNone};
        }
        return TEvent{FR.Between(Lo, Hi), 0, TEventKind::Goal, sdNone};
    };
    auto Add = [&](TEvent E, TEventKind Kind, TSide Side) {
        E.Kind = Kind;
        E.Side = Side;
        Events.push_back(E);
    };
    std::array<int, 3> Goals{};
    // Only the host gets the home edge, and not on neutral ground.
    Goals[sdHost] = GoalCount(FR, HC.Strength, GC.Strength, !M.NeutralGround);
    Goals[sdGuest] = GoalCount(FR, GC.Strength, HC.Strength, false);
    for (TSide Side : {sdHost, sdGuest})
        for (int I = 0; I < Goals[Side]; ++I)
            Add(Minute(1, 90), TEventKind::Goal, Side);
    End = 90;
    // Extra time is played only when the 90 minutes end level; each side then scores 0, 1 or 2
    // more goals with weights 70, 25 and 5, so the match can still end level.
    if (Knockout && Goals[sdHost] == Goals[sdGuest]) {
        End = 120;
        for (TSide Side : {sdHost, sdGuest}) {
            const int More = FR.Weighted({70, 25, 5});
            for (int I = 0; I < More; ++I)
                Add(Minute(91, 120), TEventKind::Goal, Side);
        }
    }
    // A missed penalty in 7 of 100 matches, up to six yellow cards, and a red card in 9 of 100
    // matches between the 55th and 89th minutes.
    if (FR.Chance(7))
        Add(Minute(1, End), TEventKind::MissedPenalty, FR.Chance(50) ? sdHost : sdGuest);
    for (int I = FR.Between(0, 6); I > 0; --I)
        Add(Minute(1, End), TEventKind::YellowCard, FR.Chance(50) ? sdHost : sdGuest);
    if (FR.Chance(9))
        Add(Minute(55, 89), TEventKind::RedCard, FR.Chance(50) ? sdHost : sdGuest);
    // The sort gives the running order that Play and the booking rules depend on.
    std::sort(Events.begin(), Events.end());
    return Events;
}

void TBuilder::AddGoal(TMatch& M, TSideSlots& Slots, const TEvent& E, int& H, int& G) {
    std::vector<TSlot>& Own = Slots[E.Side];
    TGoal Goal;
    Goal.Minute = MakeMinute(E.Minute, E.Added);
    // Roll 0 to 3 is an own goal; among the rest, 4 to 12 are penalties, 13 to 18 free kicks, 19
    // to 26 corners, 27 and 28 throw-ins and 29 to 99 plain goals.
    const int Roll = FR.Below(100);
    if (Roll < 4) {
        std::vector<TSlot>& Other = Slots[OtherSide(E.Side)];
        // An own goal is charged to a player of the other side, and defenders and keepers are
        // three times as likely as the others; it still counts for E.Side.
        const int S = PickSlot(FR, Other, E.Minute, [](const TSlot& S) {
            return S.SquadIndex < FirstMidfielder ? 3 : 1;
        });
        Goal.Kind = gkOwnGoal;
        Goal.Persons[0] = Other[static_cast<std::size_t>(S)].Player;
    } else {
        const int S = PickSlot(FR, Own, E.Minute,
                               [](const TSlot& S) { return ScoringWeight(S.SquadIndex); });
        Own[static_cast<std::size_t>(S)].Goals++;
        Goal.Persons[0] = Own[static_cast<std::size_t>(S)].Player;
        Goal.Kind = Roll < 13   ? gkFromPenalty
                    : Roll < 19 ? gkAfterFreeKick
                    : Roll < 27 ? gkAfterCornerKick
                    : Roll < 29 ? gkAfterOut
                                : gkPlain;
        // No assist for a penalty; otherwise 0, 1 or 2 assists with weights 35, 50 and 15.
        const int Assists = Goal.Kind == gkFromPenalty ? 0 : FR.Weighted({35, 50, 15});
        for (int A = 0; A < Assists; ++A) {
            // A player among the goal's first PersonCount persons weighs 0 and so do keepers; the
            // extra 2 makes defenders (3) less far behind forwards (8) than they are as scorers.
            const int Helper = PickSlot(FR, Own, E.Minute, [&](const TSlot& T) {
                for (int P = 0; P < Goal.PersonCount; ++P)
                    if (Goal.Persons[static_cast<std::size_t>(P)] == T.Player)
                        return 0;
                return T.SquadIndex < KeeperCount ? 0 : ScoringWeight(T.SquadIndex) + 2;
            });
            if (Helper < 0)
                break;
            Goal.Persons[Goal.PersonCount++] = Own[static_cast<std::size_t>(Helper)].Player;
        }
    }
    (E.Side == sdHost ? H : G)++;
    // The score after this goal: a guest goal at 1-0 is recorded as 1-1.
    Goal.Score = MakeScore(static_cast<std::uint8_t>(H), static_cast<std::uint8_t>(G));
    M.Goals.push_back(Goal);
}

void TBuilder::AddMissedPenalty(TMatch& M, std::vector<TSlot>& Own, const TEvent& E) {
    const int Taker =
        PickSlot(FR, Own, E.Minute, [](const TSlot& S) { return ScoringWeight(S.SquadIndex); });
    TMissedPenalty P;
    P.Minute = MakeMinute(E.Minute, E.Added);
    P.Taker = Own[static_cast<std::size_t>(Taker)].Player;
    if (FR.Chance(70)) {
        // In 70 of 100 misses someone other than the taker is named as the one who won the
        // penalty.
        const int Gainer = PickSlot(FR, Own, E.Minute, [&](const TSlot& S) {
            return S.Player == P.Taker ? 0 : ScoringWeight(S.SquadIndex);
        });
        if (Gainer >= 0)
            P.Gainer = Own[static_cast<std::size_t>(Gainer)].Player;
    }
    static const std::array<std::uint8_t, 3> Kinds = {mpSavedByGoalkeeper, mpSavedByPost, mpWide};
    // Saved by the keeper in 60 of 100 misses, off the post or wide in 20 each.
    P.Kind = Kinds[FR.Choose({60, 20, 20})];
    M.MissedPenalties.push_back(P);
}

void TBuilder::AddBooking(TMatch& M, std::vector<TSlot>& Own, const TEvent& E,
                          std::set<TPlayer*>& Booked) {
    const bool Red = E.Kind == TEventKind::RedCard;
    const int S = PickSlot(FR, Own, E.Minute, [&](const TSlot& T) {
        // A player already booked weighs 0, so nobody gets a second card.
        if (Booked.count(T.Player))
            return 0;
        if (Red && (T.SquadIndex < KeeperCount || T.To != MatchEnd))
            return 0;
        return 1;
    });
    // When nobody qualifies, the event is dropped and the match gets no card for it.
    if (S < 0)
        return;
    TSlot& Slot = Own[static_cast<std::size_t>(S)];
    Booked.insert(Slot.Player);
    TBooking B;
    B.Minute = MakeMinute(E.Minute, E.Added);
    B.Person = Slot.Player;
    B.Card = Red ? cdRedCard : cdYellowCard;
    if (Red) {
        static const std::array<std::uint8_t, 4> Reasons = {brRoughPlay, brProfessionalFoul,
                                                            brFighting, brHandling};
        B.Reason = Reasons[static_cast<std::size_t>(FR.Below(Reasons.size()))];
        // From this minute on OnAt is false for him, so he cannot score, be booked again or take a
        // penalty in the shoot-out.
        Slot.SentOff = E.Minute;
    } else {
        B.Reason = static_cast<std::uint8_t>(FR.Between(brRoughPlay, brBrushingAway));
    }
    M.Bookings.push_back(B);
}

void TBuilder::FillMatchFacts(TMatch& M) {
    const TStadium* Ground = static_cast<const TStadium*>(M.Venue);
    M.Capacity = Ground->Capacity;
    // Attendance is 45 to 100 percent of the capacity, rounded down to whole thousands first:
    // 30,000 seats at 80 gives 24,000, and 4,500 seats at 100 gives 4,000.
    M.Attendance = std::min(Ground->Capacity, Ground->Capacity / 1000 * FR.Between(45, 100) * 10);
    std::vector<int> Refs(static_cast<std::size_t>(FT.Referees().Count()));
    for (std::size_t I = 0; I < Refs.size(); ++I)
        Refs[I] = static_cast<int>(I);
    // Shuffling the indices and taking the first three gives three different referees.
    FR.Shuffle(Refs);
    M.MainReferee = FT.Referees().Referee(Refs[0]);
    M.AssistantReferee1 = FT.Referees().Referee(Refs[1]);
    M.AssistantReferee2 = FT.Referees().Referee(Refs[2]);
    M.TeamStats = {{0, static_cast<std::int16_t>(FR.Between(0, 11)),
                    static_cast<std::int16_t>(FR.Between(0, 9))},
                   {1, static_cast<std::int16_t>(FR.Between(0, 6)),
                    static_cast<std::int16_t>(FR.Between(0, 6))}};
}

TSide TBuilder::Shootout(TMatch& M, const TSideSlots& Slots, int End) {
    // Five kicks each, then sudden death, the keeper last in the queue.
    M.Shootout = true;
    // Only players on the pitch at the final minute take kicks, outfield players in random order
    // and the keeper last; kicks go through the queue again when it runs out.
    std::array<std::vector<TPlayer*>, 3> Queue;
    for (TSide Side : {sdHost, sdGuest}) {
        TPlayer* Keeper = nullptr;
        for (const TSlot& S : Slots[Side])
            if (S.OnAt(End)) {
                if (S.SquadIndex < KeeperCount)
                    Keeper = S.Player;
                else
                    Queue[Side].push_back(S.Player);
            }
        FR.Shuffle(Queue[Side]);
        if (Keeper)
            Queue[Side].push_back(Keeper);
    }
    std::array<int, 3> Scored{}, Taken{};
    // Within the first five rounds the shoot-out ends as soon as one side cannot catch up even by
    // scoring every kick it has left. After three rounds at 3-0, the guest has two kicks left and
    // 0 + 2 < 3, so the host has won.
    auto Decided = [&](int Round) {
        if (Round >= 5)
            return false;
        const int LeftH = 5 - Taken[sdHost], LeftG = 5 - Taken[sdGuest];
        return Scored[sdHost] + LeftH < Scored[sdGuest] ||
               Scored[sdGuest] + LeftG < Scored[sdHost];
    };
    // The check runs after each kick, so a round can end after the host's kick alone.
    for (int Round = 0;; ++Round) {
        bool Over = false;
        for (TSide Side : {sdHost, sdGuest}) {
            TPenalty K;
            const auto& Q = Queue[Side];
            K.Kicker = Q[static_cast<std::size_t>(Round) % Q.size()];
            static const std::array<std::uint8_t, 5> Results = {prScored, mpSavedByGoalkeeper,
                                                                mpWide, mpSavedByPost, prMissed};
            // Scored 76 times in 100; the misses are split 14, 5, 3 and 2.
            K.Result = Results[FR.Choose({76, 14, 5, 3, 2})];
            Taken[Side]++;
            if (K.Result == prScored)
                Scored[Side]++;
            K.Score = MakeScore(static_cast<std::uint8_t>(Scored[sdHost]),
                                static_cast<std::uint8_t>(Scored[sdGuest]));
            M.PenShootout.Kicks.push_back(K);
            if (Decided(Round)) {
                Over = true;
                break;
            }
        }
        // From the fifth round on, a round that leaves the score unequal ends the shoot-out.
        if (Over || (Round >= 4 && Scored[sdHost] != Scored[sdGuest]))
            break;
    }
    M.PenShootout.Score = MakeScore(static_cast<std::uint8_t>(Scored[sdHost]),
                                    static_cast<std::uint8_t>(Scored[sdGuest]));
    return Scored[sdHost] > Scored[sdGuest] ? sdHost : sdGuest;
}

// ---- Stages ----------------------------------------------------------------------------------

void TBuilder::League(int Season, int Year, bool Last) {
    // A two-round league in which the top two, the next two and the bottom three are highlighted.
    auto* Stage = static_cast<TRoundRobinStage*>(FT.Stages().CreateStage(skRoundRobin));
    Stage->SetShortName("League " + SeasonText(Year));
    Stage->Rounds = 2;
    Stage->HighlightTop = 2;
    Stage->HighlightNext = 2;
    Stage->HighlightBottom = 3;

    // The circle method; an odd field gets a rest day (-1).
    std::vector<int> Circle;
    for (int I = 0; I < FO.Teams; ++I)
        Circle.push_back(I);
    // The teams are shuffled so each season's fixture list differs; an odd field gets -1, and
    // whoever meets it rests that day.
    FR.Shuffle(Circle);
    if (Circle.size() % 2)
        Circle.push_back(-1);
    const int N = static_cast<int>(Circle.size());
    const int Days = 2 * (N - 1);
    // Matchdays are spread over about 280 days, at most a week apart: 20 teams give 38 days and
    // weekly games, 400 teams give 798 days and daily games.
    const int Spacing = std::clamp(280 / Days, 1, 7);
    const TPackedDate Start{static_cast<std::uint16_t>(Year), 8, 9};
    std::vector<std::vector<std::pair<int, int>>> Rounds;
    // Circle[0] stays fixed while the others rotate one place per day, so over N - 1 days every
    // pair meets exactly once.
    for (int Day = 0; Day < N - 1; ++Day) {
        std::vector<std::pair<int, int>> Pairs;
        for (int I = 0; I < N / 2; ++I) {
            int A = Circle[static_cast<std::size_t>(I)];
            int B = Circle[static_cast<std::size_t>(N - 1 - I)];
            // Home and away alternate for the fixed team by day and for the other pairs by
            // position, so no team is at home on every matchday.
            if ((I == 0 && Day % 2) || (I > 0 && I % 2))
                std::swap(A, B);
            if (A >= 0 && B >= 0)
                Pairs.push_back({A, B});
        }
        Rounds.push_back(Pairs);
        std::rotate(Circle.begin() + 1, Circle.end() - 1, Circle.end());
    }
    // The second half repeats the first with host and guest swapped.
    for (int Day = 0; Day < N - 1; ++Day) {
        std::vector<std::pair<int, int>> Return;
        for (auto [A, B] : Rounds[static_cast<std::size_t>(Day)])
            Return.push_back({B, A});
        Rounds.push_back(Return);
    }

    // In the last season the final three matchdays stay scheduled and unplayed, but only when the
    // league has at least six matchdays.
    const int Scheduled = Last && Days >= 6 ? 3 : 0;
    for (int Day = 0; Day < Days; ++Day) {
        const TPackedDate Date = AddDays(Start, Day * Spacing);
        for (auto [A, B] : Rounds[static_cast<std::size_t>(Day)]) {
            TMatch* M = NewMatch(Stage, A, B, Date, KickOff());
            if (Day >= Days - Scheduled)
                M->State = msScheduled;
            else
                Play(*M, A, B, false);
        }
    }

    // In the first season one club loses three points, dated two days after mid-season.
    if (Season == 0 && FO.Teams > 2) {
        auto C = std::make_unique<TTableCorrection>();
        C->Team = FClubs[static_cast<std::size_t>(FR.Below(FO.Teams))].Team;
        C->Points = -3;
        C->Date = AddDays(Start, (Days / 2) * Spacing + 2);
        C->Comment = "Licence conditions broken";
        Stage->Corrections.AddCorrection(std::move(C));
    }
}

std::string RoundName(int Teams) {
    switch (Teams) {
    case 2:
        return "Final";
    case 4:
        return "Semi-finals";
    case 8:
        return "Quarter-finals";
    default:
        return "Round of " + Number(Teams);
    }
}

// Season is not used.
void TBuilder::Cup(int Season, int Year, bool Last) {
    (void)Season;
    TStage* Cup = FT.Stages().CreateStage(skPlayOff);
    Cup->SetShortName("Cup " + SeasonText(Year));
    Cup->OwnGameStructure = std::make_unique<TGameStructure>();
    Cup->OwnGameStructure->SetText("45:45+15+15");

    std::vector<int> Alive;
    for (int I = 0; I < FO.Teams; ++I)
        Alive.push_back(I);
    FR.Shuffle(Alive);
    // Power is the largest power of two up to the number of teams; any teams beyond it play a
    // first round. For 20 teams, Power is 16, four ties make a first round, and there are five
    // rounds in all.
    int Power = 1;
    while (Power * 2 <= FO.Teams)
        Power *= 2;
    int RoundCount = 0;
    for (int P = Power; P > 1; P /= 2)
        ++RoundCount;
    if (Power < FO.Teams)
        ++RoundCount;
    const TPackedDate Start{static_cast<std::uint16_t>(Year), 8, 20};

    for (int Round = 0; Alive.size() > 1; ++Round) {
        auto* Stage = static_cast<TKnockoutRoundStage*>(FT.Stages().CreateStage(skKnockoutRound));
        Stage->SetParent(Cup);
        // In a first round only enough ties are played to bring the field down to Power; after
        // that every remaining team plays.
        const int Ties = static_cast<int>(Alive.size()) > Power
                             ? static_cast<int>(Alive.size()) - Power
                             : static_cast<int>(Alive.size()) / 2;
        Stage->SetShortName(static_cast<int>(Alive.size()) > Power ? "First round"
                                                                   : RoundName(Ties * 2));
        const bool Final = Alive.size() == 2;
        // The final is on 23 May of the next year; the earlier rounds are spread over about 250
        // days from 24 August, so with five rounds the first falls 41 days after that.
        const TPackedDate Date = Final ? TPackedDate{static_cast<std::uint16_t>(Year + 1), 5, 23}
                                       : AddDays(Start, 4 + (Round + 1) * 250 / (RoundCount + 1));
        // Teams that rest this round wait at the front of the queue.
        std::vector<int> Next(Alive.begin(), Alive.end() - 2 * Ties);
        for (int T = 0; T < Ties; ++T) {
            // The last 2 * Ties teams in the queue play each other in pairs; the teams before them
            // go through without playing.
            const int A = Alive[Alive.size() - 2 * Ties + 2 * T];
            const int B = Alive[Alive.size() - 2 * Ties + 2 * T + 1];
            TMatch* M = NewMatch(Stage, A, B, Date, Final ? TPackedTime{18, 0} : KickOff());
            if (Final) {
                // On neutral ground: the ground of a club that is not in the final.
                int Ground = FR.Below(FO.Teams);
                while (Ground == A || Ground == B)
                    Ground = (Ground + 1) % FO.Teams;
                M->Venue = FClubs[static_cast<std::size_t>(Ground)].Stadium;
                M->NeutralGround = true;
                if (Last) {
                    M->State = msScheduled;
                    // In the last season the cup ends with the final still to be played, so
                    // nothing after it is drawn.
                    return;
                }
            }
            // Only the winner goes on to the next round.
            Next.push_back(Play(*M, A, B, true));
        }
        // The draw for the next round is shuffled, which also decides who rests there.
        FR.Shuffle(Next);
        Alive = Next;
    }
}

void TBuilder::Build() {
    FT.Clear();
    FT.Options().SetDefaults();
    const std::string Land = Word(FR, 3);
    FT.SetName(Land + " Football Association");
    FT.SetInformation("A fictional competition made by kvt-make-demo, seed " +
                      std::to_string(FO.Seed) + ".");
    // The user statistics are registered before any match is played.
    FT.Options().PlayerStats().AddUserStat({0, 0, 0, "OnTarget", "Shots on target", "SoT", "0"});
    FT.Options().TeamStats().AddUserStat({0, 0, 0, "Corners", "Corner kicks", "Cor", ""});
    FT.Options().TeamStats().AddUserStat({0, 0, 0, "Offsides", "Offsides", "Off", ""});

    const int FirstYear = LastSeasonYear - FO.Seasons + 1;
    MakeClubs();
    for (int Season = 0; Season < FO.Seasons; ++Season) {
        const int Year = FirstYear + Season;
        const bool Last = Season + 1 == FO.Seasons;
        // Squads change from the second season on, with players born relative to that season's
        // year.
        if (Season > 0)
            for (TClub& Club : FClubs)
                Renew(Club, Year);
        League(Season, Year, Last);
        if (FO.Cup)
            Cup(Season, Year, Last);
    }
    // Match order reads the list positions of the stages and teams.
    FT.ReindexLists();
    // Matches are made stage by stage, so they are sorted into the tournament's match order
    // afterwards.
    FT.Matches().Sort(CompareMatches);
    FT.Matches().UpdateDerivedData();
    FT.Recalculate();
}

// The whole text must be a number in Lo..Hi: "12x", an empty string or a value out of range all
// throw, with the option's name in the message.
int ParseInt(const std::string& Option, const std::string& Text, int Lo, int Hi) {
    long long V = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), V);
    if (Error != std::errc() || End != Text.data() + Text.size() || V < Lo || V > Hi)
        throw std::invalid_argument(Option + " needs a number from " + Number(Lo) + " to " +
                                    Number(Hi) + ", not \"" + Text + "\"");
    return static_cast<int>(V);
}

} // namespace

// A value is taken as it stands, even when it starts with '-'; a repeated option overwrites the
// earlier value.
TDemoOptions ParseDemoArguments(const std::vector<std::string>& Args, std::string& FileName) {
    TDemoOptions O;
    FileName.clear();
    for (std::size_t I = 0; I < Args.size(); ++I) {
        const std::string& A = Args[I];
        if (A == "--no-cup") {
            O.Cup = false;
            continue;
        }
        if (A != "--teams" && A != "--seasons" && A != "--seed" && A != "--out")
            throw std::invalid_argument("unknown option \"" + A + "\"");
        if (I + 1 == Args.size())
            throw std::invalid_argument(A + " needs a value");
        const std::string& V = Args[++I];
        if (A == "--teams")
            O.Teams = ParseInt(A, V, 4, 400);
        else if (A == "--seasons")
            O.Seasons = ParseInt(A, V, 1, 200);
        else if (A == "--seed")
            O.Seed = static_cast<std::uint32_t>(ParseInt(A, V, 0, INT_MAX));
        else
            FileName = V;
    }
    if (FileName.empty())
        throw std::invalid_argument("--out FILE is missing");
    // Every season brings new players; their ids must stay 16-bit.
    if (O.Teams * (SquadSize + 3 * (O.Seasons - 1)) > 32000)
        throw std::invalid_argument("too many teams and seasons: players would run out of ids");
    return O;
}

void MakeDemoTournament(TTournament& Tournament, const TDemoOptions& Options) {
    TBuilder(Tournament, Options).Build();
}

// Any failure while writing propagates to the caller.
void WriteDemoTournament(const TDemoOptions& Options, const std::string& FileName) {
    TTournament T;
    MakeDemoTournament(T, Options);
    TKVTTournamentFileFormat Format;
    Format.Write(T, FileName);
}

namespace {

const TToolUsage& MakeDemoUsage() {
    // Built once; the option list is the one the shared check uses to reject every other option
    // before ParseDemoArguments runs.
    static const TToolUsage Usage{
        "kvt-make-demo",
        "usage: kvt-make-demo [--teams N] [--seasons S] [--seed X] [--no-cup] --out FILE\n"
        "Writes a fictional tournament to FILE: S league seasons of N teams (20 and 1 by\n"
        "default), each with a knockout cup unless --no-cup is given. The same options and seed\n"
        "X (1 by default) always give the same file.\n",
        {{"--teams", true},
         {"--seasons", true},
         {"--seed", true},
         {"--out", true},
         {"--no-cup", false}}};
    return Usage;
}

} // namespace

int RunMakeDemo(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
    // Help or an unknown option ends the run here, before anything is parsed or written.
    if (const std::optional<int> Answered =
            AnswerHelpOrUnknownOption(Args, MakeDemoUsage(), Out, Err))
        return *Answered;
    try {
        TToolTexts Texts;
        std::string FileName;
        const TDemoOptions Options = ParseDemoArguments(Args, FileName);
        WriteDemoTournament(Options, FileName);
        return 0;
    } catch (const std::invalid_argument& E) {
        Err << "kvt-make-demo: " << E.what() << " (kvt-make-demo --help shows the usage)\n";
        return 2;
    } catch (const std::exception& E) {
        Err << "kvt-make-demo: " << E.what() << "\n";
        return 1;
    }
}
