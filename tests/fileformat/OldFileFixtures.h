#pragma once
// Files of the older versions, written by hand the way those versions laid them out: the
// fixtures of the old-version tests and the older seeds of the loader's fuzzer.

#include <cstdint>
#include <string>

#include "File15TestUtils.h"
#include "model/EventKinds.h"
#include "model/GameStructure.h"

constexpr std::uint8_t V12 = 7, V13 = 8, V14 = 9;

// The record of an old version, written by hand the way those versions laid it out.
struct TOld {
    std::uint8_t Version;
    TBytes Bytes;

    TOld& B(int V) {
        Bytes.push_back(static_cast<std::uint8_t>(V));
        return *this;
    }
    TOld& W(int V) { return B(V & 0xFF).B((V >> 8) & 0xFF); }
    TOld& L(std::int64_t V) {
        return W(static_cast<int>(V & 0xFFFF)).W(static_cast<int>((V >> 16) & 0xFFFF));
    }
    TOld& Short(const std::string& S) {
        B(static_cast<int>(S.size()));
        Bytes.insert(Bytes.end(), S.begin(), S.end());
        return *this;
    }
    TOld& Long(const std::string& S) {
        L(static_cast<std::int64_t>(S.size()));
        Bytes.insert(Bytes.end(), S.begin(), S.end());
        return *this;
    }
    TOld& Raw(const TBytes& More) {
        Bytes.insert(Bytes.end(), More.begin(), More.end());
        return *this;
    }
    // A block preceded by its length word.
    TOld& Block(const TBytes& Body) { return W(static_cast<int>(Body.size())).Raw(Body); }
    TOld& Base(int Id, const std::string& Name) { return W(Id).Short(Name).Long(""); }
    TOld& Person(int Id, const std::string& Name) {
        return Base(Id, Name).Long("").Long(Name).L(0);
    }
    TOld& GS(const std::string& Text) {
        TGameStructure G;
        G.SetText(Text);
        return Raw(PlainRecord([&](TKVTFileStream_15& S) { S.WriteGameStructure(G); }));
    }
    bool Old() const { return Version < V14; }
    // A stage reference of tables, corrections and (before 1.4p) stages and matches.
    TOld& StageRef(int Id) { return Old() ? B(Id < 0 ? 255 : Id) : W(Id); }
};

// The parts every fixture shares: two players, two teams, a city with a stadium, a round
// robin and a knockout round, and a table and a correction for each of the two stages.
inline void WriteItems(TOld& F) {
    F.W(tsHeader).Short("Cup").Long("old");
    F.W(tsPlayers).L(3);
    for (int Id : {40, 41, 5}) {
        F.Person(Id, Id == 40 ? "Adam" : Id == 41 ? "Bert" : "Carl");
        if (F.Old())
            F.B(7).B(9).B(Id == 40 ? 3 : 255);
        else
            F.W(Id == 40 ? 3 : -1);
    }
    F.W(tsTeams).L(2);
    for (int Id : {0, 1}) {
        F.Base(Id, Id == 0 ? "Lions" : "Tigers");
        if (!F.Old())
            F.B(0);
        F.Long("Full").Raw(F.Old() ? TBytes{0x00, 0x10} : TBytes{0x00, 0x10, lrCities, 0});
    }
    F.W(tsCities).L(1).Base(4096, "Town").W(-1);
    F.W(tsStadiums).L(1).Base(2, "Arena").Long("Big Arena");
    F.Raw(F.Old() ? TBytes{0x00, 0x10} : TBytes{0x00, 0x10, lrCities, 0}).L(30000);
    F.W(tsReferees).L(0);
}

inline void WriteStage(TOld& F, int Id, const std::string& Name, int KindFlag, int Rounds) {
    F.Base(Id, Name);
    if (!F.Old())
        F.B(0);
    F.B(KindFlag).B(Rounds).B(0).B(1).B(2).B(3);
    F.StageRef(-1);
    if (F.Version == V12)
        return;
    // Stage 0 counts the results of stage 1 too.
    F.B(Id == 0 ? 1 : 0);
    if (Id == 0)
        F.StageRef(1);
    if (F.Version == V14) {
        F.B(Id == 1 ? 1 : 0);
        if (Id == 1)
            F.GS("40:40");
    }
}

inline void WriteOptions(TOld& F) {
    F.W(8).B(2);
    if (!F.Old())
        F.B(16).B(5);
    F.Old() ? F.B(2) : F.L(2);
    WriteStage(F, 0, "Group", 1, 2);
    WriteStage(F, 1, "Final", 0, 2);
    if (F.Old()) {
        // Three built-in player statistics, then one of the user.
        F.L(4);
        for (const char* Name : {"Minutes", "Plus", "Minus", "Shots"})
            F.B(0).B(1).B(0).Short(Name).Short(Name).Short("S");
        F.L(0);
    } else {
        F.L(1).B(0).B(1).B(0).Short("Shots").Short("Shots").Short("S").Short("0");
        F.L(0);
    }
    F.B(4).Raw({3, 2, 1, 0, 4, 5, 6, 7, 8});
    if (F.Old()) {
        // Line-ups and goals tracked, assistants not, red cards and positions tracked; bytes
        // 0, 4 and 10 are no flags.
        F.Raw({2, 1, 1, 0, 7, 0, 0, 0, 1, 1, 3, 9, 9, 9, 9, 9, 9, 9, 9, 9});
        F.B(1).B(1).B(2).B(0);
    } else {
        // The newest layout of the tournament tracking record: only goals tracked.
        F.B(1).Raw({1, 1, 1, 1, 1}).B(0).B(0).B(0).B(0).B(0).B(0);
        F.Raw({0, 0, 0, 0, 0, 0}).B(0).B(1);
        F.B(1).B(1).B(2).GS("45:45");
    }
}

inline void WriteTablesAndCorrections(TOld& F) {
    F.W(7).W(2);
    for (int Stage : {0, 1}) {
        F.W(1).B(Stage).Long(Stage == 0 ? "by hand" : "lost");
        F.W(1).W(3).W(2).W(1).W(0).W(-7).W(5).W(2);
    }
    if (F.Version == V12)
        return;
    F.W(9).W(2);
    for (int Stage : {0, 1})
        F.B(Stage).W(1).W(-2).Long("fine");
}

// The match of the 1.2p and 1.3p fixtures: a technical result in the group.
inline void WriteOldMatch(TOld& F, bool CameOnMinutes) {
    F.W(tsMatches).L(1);
    F.W(2003).B(5).B(1).B(255).B(255);
    F.W(0).W(1).B(2).B(1).B(90).B(0x05).B(0);
    F.L(1000).L(5000).W(-1).W(-1).W(-1).W(2).W(0x1234);
    F.Long("comment");
    TOld Events{F.Version, {}};
    // A goal at 45+3 with an assistant and a kind; a missed penalty of an unknown guest
    // player at 90 with unknown added time; a goal of an unknown guest player without kind.
    Events.B(9).W(0x0001).B(163).W(40).W(41).W(gkFromPenalty);
    Events.B(9).W(0).B(242).W(-4).W(41).W(mpWide);
    Events.B(5).W(0x0101).B(80).W(-4);
    Events.B(5).W(0x0102).B(88).W(40);
    // Missed penalties without kind: a gainer whose id is no missed-penalty kind, and none
    // at all, which is nobody.
    Events.B(7).W(0).B(20).W(40).W(5);
    Events.B(5).W(0).B(30).W(41);
    F.Block(Events.Bytes);

    // One statistic column (index 2); a starter and a substitute who came on after him.
    TOld Host{F.Version, {}};
    const int C = CameOnMinutes ? 5 : 4;
    Host.W(40).B(0x80 | 70).B(0).B(0).B(3);
    if (CameOnMinutes)
        Host.B(60);
    Host.W(41).B(15).B(0).B(0).B(251);
    if (CameOnMinutes)
        Host.B(161);
    if (CameOnMinutes)
        Host.B(255);
    Host.B(2 + 8).B(0).B(0).B(0).B(C);
    F.Block(Host.Bytes);
    F.W(0);
    // A red card for the substitute.
    F.Block({88, 41, 0, (brHolding << 1) | 1});
    F.Block({1, 5, 0, 3, 0});
    F.Block({0, 0x03, 0x04, 1, 0x01, 0x00, 40, 0, prScored});
}

inline void WriteMatch14(TOld& F) {
    F.W(tsMatches).L(1);
    F.W(2004).B(6).B(2).B(18).B(30);
    // Annulled, with its own structure; the guest line-up only gave sides.
    F.W(0).W(1).B(1).B(1).B(80).B(0x02 | 0x20 | 0x40).GS("40:40").W(1);
    F.L(-1).L(-1).W(-1).W(-1).W(-1).W(4096).W(lrCities);
    F.Long("");
    F.B(1).B(2).B(0).B(1).B(253).B(45).B(2).W(-4).W(40).B(gkPlain);
    F.B(1).B(60).W(40).W(-2).B(mpSavedByPost);
    F.B(1).B(1);
    F.B(2);
    F.W(40).B(1 | 2 | 4).W(0).B(2).W(60).B(0).B(58).B(7);
    F.W(41).B(1).W(61).B(3).B(255);
    F.B(0).B(0);
    F.B(1).B(20).W(-3).B(brDiving).B(cdYellowCard);
    F.B(0);
    F.B(1).W(0x0304).B(1).W(0x0001).W(40).B(prScored);
}

inline TBytes OldFile(std::uint8_t Version, bool CameOnMinutes = false) {
    TOld F{Version, {}};
    WriteItems(F);
    WriteOptions(F);
    if (Version == V14)
        WriteMatch14(F);
    else
        WriteOldMatch(F, CameOnMinutes);
    WriteTablesAndCorrections(F);
    return FileOf(F.Bytes, Version);
}
