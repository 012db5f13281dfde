// kvt-floor FLAT [INSPECT_OUTPUT]: the floor of the work kvt-inspect does. Reads the flat copy
// of a tournament (made by kvt-export-yardsticks) into arrays, computes the standings of every
// stage and every player's goals and games in one loop each, and prints them. Given the output
// of kvt-inspect on the same tournament, it checks its numbers against kvt-inspect's and answers
// 1 when any differs.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "FlatData.h"
#include "tools/CommandLine.h"

namespace {

struct TRow {
    std::uint32_t Stage = 0, Team = 0;
    int Games = 0, Won = 0, Drawn = 0, Lost = 0, For = 0, Against = 0, Points = 0;
};

struct TPlayerRow {
    int Games = 0, Goals = 0;
};

template <class T> std::vector<T> Take(const char*& At, std::size_t Count) {
    std::vector<T> Out(Count);
    std::memcpy(Out.data(), At, Count * sizeof(T));
    At += Count * sizeof(T);
    return Out;
}

using TStandingsKey = std::tuple<std::string, std::string, int, int, int, int, int, int, int>;
using TPlayerKey = std::tuple<std::string, int, int>;
// A standings row with the position, within its stage, of the first row level with it on points.
using TRankedKey = std::tuple<std::string, std::size_t, TStandingsKey>;

// The rows in their listed order, ranked. The yardsticks order teams level on points by goal
// difference and goals scored, while the engine applies the tournament's tie-breaks (head-to-head
// first), so only the order of the points is compared, not the order within a level group.
std::vector<TRankedKey> Ranked(const std::vector<TStandingsKey>& Rows) {
    std::vector<TRankedKey> Out;
    std::size_t Position = 0, GroupStart = 0;
    for (std::size_t I = 0; I < Rows.size(); ++I) {
        const TStandingsKey& R = Rows[I];
        if (I == 0 || std::get<0>(R) != std::get<0>(Rows[I - 1])) {
            Position = 0;
            GroupStart = 0;
        } else if (std::get<8>(R) != std::get<8>(Rows[I - 1])) {
            GroupStart = Position;
        }
        Out.emplace_back(std::get<0>(R), GroupStart, R);
        ++Position;
    }
    std::sort(Out.begin(), Out.end());
    return Out;
}

std::vector<std::string> Fields(const std::string& Line) {
    std::vector<std::string> Out;
    std::stringstream S(Line);
    std::string F;
    while (std::getline(S, F, '\t'))
        Out.push_back(F);
    return Out;
}

} // namespace

int main(int argc, char** argv) {
    const TToolUsage Usage{
        "kvt-floor",
        "usage: kvt-floor FLAT [INSPECT_OUTPUT]\n"
        "Prints the standings of every stage and every player's games and goals, computed by\n"
        "plain loops from the flat copy FLAT that kvt-export-yardsticks wrote. Given\n"
        "kvt-inspect's output on the same tournament, it checks its answer against it.\n",
        {}};
    if (const std::optional<int> Answered = AnswerHelpOrUnknownOption(argc, argv, Usage))
        return *Answered;
    if (argc != 2 && argc != 3) {
        std::cerr << "kvt-floor: one or two arguments expected (--help shows the usage)\n";
        return 2;
    }
    std::string Bytes;
    if (std::FILE* F = std::fopen(argv[1], "rb")) {
        char Buffer[1 << 16];
        std::size_t N;
        while ((N = std::fread(Buffer, 1, sizeof Buffer, F)) > 0)
            Bytes.append(Buffer, N);
        std::fclose(F);
    }
    flat::THeader H;
    if (Bytes.size() < sizeof H) {
        std::cerr << "kvt-floor: " << argv[1] << " is not a flat copy\n";
        return 1;
    }
    std::memcpy(&H, Bytes.data(), sizeof H);
    const std::size_t Size = sizeof H + (H.Teams + H.Players + H.Stages) * sizeof(flat::TName) +
                             H.Matches * sizeof(flat::TMatch) + H.Goals * sizeof(flat::TGoal) +
                             H.Entries * sizeof(flat::TEntry) +
                             H.Corrections * sizeof(flat::TCorrection) + H.NameBytes;
    if (H.Magic != flat::Magic || Bytes.size() != Size) {
        std::cerr << "kvt-floor: " << argv[1] << " is not a flat copy\n";
        return 1;
    }
    const char* At = Bytes.data() + sizeof H;
    const auto Names = Take<flat::TName>(At, H.Teams + H.Players + H.Stages);
    const auto Matches = Take<flat::TMatch>(At, H.Matches);
    const auto Goals = Take<flat::TGoal>(At, H.Goals);
    const auto Entries = Take<flat::TEntry>(At, H.Entries);
    const auto Corrections = Take<flat::TCorrection>(At, H.Corrections);
    const char* Block = At;
    const auto Name = [&Names, Block](std::size_t I) {
        return std::string(Block + Names[I].Offset, Names[I].Length);
    };

    // The standings: one row per stage and team, found through a table of the stage's rows.
    std::vector<TRow> Rows;
    std::vector<int> RowOf(static_cast<std::size_t>(H.Stages) * H.Teams, -1);
    const auto Row = [&](std::uint32_t Stage, std::uint32_t Team) -> TRow& {
        int& R = RowOf[static_cast<std::size_t>(Stage) * H.Teams + Team];
        if (R < 0) {
            R = static_cast<int>(Rows.size());
            Rows.push_back({Stage, Team});
        }
        return Rows[static_cast<std::size_t>(R)];
    };
    const auto Add = [&H](TRow& R, int For, int Against, int Result) {
        ++R.Games;
        R.Won += Result > 0;
        R.Drawn += Result == 0;
        R.Lost += Result < 0;
        R.For += For;
        R.Against += Against;
        R.Points += Result > 0 ? H.PointsForWin : (Result == 0 ? 1 : 0);
    };
    for (const flat::TMatch& M : Matches) {
        if (!M.InTable)
            continue;
        Add(Row(M.Stage, M.Host), M.HostGoals, M.GuestGoals, M.HostResult);
        Add(Row(M.Stage, M.Guest), M.GuestGoals, M.HostGoals, -M.HostResult);
    }
    for (const flat::TCorrection& C : Corrections)
        Row(C.Stage, C.Team).Points += C.Points;
    // The team's id last, so that the SQLite program's answer can be compared line by line.
    std::sort(Rows.begin(), Rows.end(), [](const TRow& A, const TRow& B) {
        return std::make_tuple(A.Stage, -A.Points, A.Against - A.For, -A.For, A.Team) <
               std::make_tuple(B.Stage, -B.Points, B.Against - B.For, -B.For, B.Team);
    });

    std::vector<TPlayerRow> Players(H.Players);
    for (const flat::TGoal& G : Goals)
        Players[G.Player].Goals += Matches[G.Match].ForPlayers & G.SideTaken;
    for (const flat::TEntry& E : Entries)
        Players[E.Player].Games += Matches[E.Match].ForPlayers & E.SideTaken;

    std::string Out;
    std::vector<TStandingsKey> Standings;
    for (const TRow& R : Rows) {
        Standings.emplace_back(Name(H.Teams + H.Players + R.Stage), Name(R.Team), R.Games, R.Won,
                               R.Drawn, R.Lost, R.For, R.Against, R.Points);
        const auto& [Path, Team, G, W, D, L, F, A, P] = Standings.back();
        Out += "standings\t" + Path + '\t' + Team + '\t' + std::to_string(G) + '\t' +
               std::to_string(W) + '\t' + std::to_string(D) + '\t' + std::to_string(L) + '\t' +
               std::to_string(F) + '\t' + std::to_string(A) + '\t' + std::to_string(P) + '\n';
    }
    std::vector<TPlayerKey> Scorers;
    for (std::uint32_t I = 0; I < H.Players; ++I) {
        if (Players[I].Games == 0 && Players[I].Goals == 0)
            continue;
        Scorers.emplace_back(Name(H.Teams + I), Players[I].Games, Players[I].Goals);
        Out += "player\t" + std::get<0>(Scorers.back()) + '\t' +
               std::to_string(Players[I].Games) + '\t' + std::to_string(Players[I].Goals) + '\n';
    }
    std::fwrite(Out.data(), 1, Out.size(), stdout);
    if (argc == 2)
        return 0;

    // The check: the same standings rows in the same order of points within each stage, and
    // the same players' games and goals. kvt-inspect ranks its players by goals and lists a
    // player without games or goals (a booking is enough), which the floor leaves out.
    std::ifstream Inspect(argv[2]);
    std::vector<TStandingsKey> TheirStandings;
    std::vector<TPlayerKey> TheirScorers;
    std::string Line;
    while (std::getline(Inspect, Line)) {
        const std::vector<std::string> F = Fields(Line);
        if (F.size() == 11 && F[0] == "standings")
            TheirStandings.emplace_back(F[1], F[3], std::stoi(F[4]), std::stoi(F[5]),
                                        std::stoi(F[6]), std::stoi(F[7]), std::stoi(F[8]),
                                        std::stoi(F[9]), std::stoi(F[10]));
        else if (F.size() == 11 && F[0] == "player" && (F[3] != "0" || F[5] != "0"))
            TheirScorers.emplace_back(F[1], std::stoi(F[3]), std::stoi(F[5]));
    }
    std::sort(Scorers.begin(), Scorers.end());
    std::sort(TheirScorers.begin(), TheirScorers.end());
    const bool Same = Ranked(Standings) == Ranked(TheirStandings) && Scorers == TheirScorers;
    std::cerr << "kvt-floor: " << Standings.size() << " standings rows and " << Scorers.size()
              << " players " << (Same ? "agree with" : "DIFFER FROM") << " " << argv[2] << '\n';
    return Same ? 0 : 1;
}
