#pragma once
// Two small tournament files for the folder search, built in code and written through the file
// format into a folder of their own (every match 90 minutes, starters only):
//
// north.kvt "North", stage League:
//   1 Mar  Ajax 2:1 Arsenal    Iva 10', Jones 20' (assist Iva), Ivanov 30'
//                              Ajax: Iva, Jones; Arsenal: Ivanov
//   8 Mar  Arsenal 1:1 Bury    Ivanov 5', Smith 50'; Arsenal: Ivanov; Bury: Smith
// south/south.kvt "South", stages League and Cup:
//   2 Mar  Arsenal 0:2 Real Madrid (League)  I. Ivanov 15', Smith 60'
//                              Arsenal: Ivanov; Real Madrid: I. Ivanov, Smith
//   9 Mar  Real Madrid 1:0 Arsenal (Cup)     Smith 70'; Real Madrid: Smith; Arsenal: Ivanov
//
// The players, short name / first name / surname / date of birth:
//   north: Ivanov / Ivan / Ivanov / 1.1.1990, Iva / Ivan / Ivanov / 1.1.1990,
//          Jones / - / - / 15.6.1985, Smith / - / - / unknown
//   south: Ivanov / Ivan / Ivanov / 1.1.1990, I. Ivanov / Ivan / Ivanov / 5.5.1991,
//          Smith / - / - / unknown

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "fileformat/TournamentFile.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/TempFolder.h"
#include "model/Tournament.h"
#include "stats/TourFixture.h"

class TSearchFiles {
public:
    TSearchFiles() {
        SetTournamentFileFormat(&Format);
        std::filesystem::create_directory(Folder.File("south"));
        WriteNorth();
        WriteSouth();
    }
    ~TSearchFiles() { SetTournamentFileFormat(nullptr); }
    TSearchFiles(const TSearchFiles&) = delete;
    TSearchFiles& operator=(const TSearchFiles&) = delete;

    std::string Root() const { return Folder.File(""); }
    std::string North() const { return Folder.File("north.kvt"); }
    std::string South() const { return Folder.File("south/south.kvt"); }

    TKVTTournamentFileFormat Format;
    TTempFolder Folder;

private:
    struct TBuild {
        TTournament T;
        TStage* League = nullptr;

        explicit TBuild(const std::string& Name) {
            T.SetName(Name);
            League = T.Stages().CreateStage(skRoundRobin);
            League->SetShortName("League");
        }
        TTeam* Team(const char* Name) { return static_cast<TTeam*>(T.Teams().AddNew(Name)); }
        TPlayer* Player(const char* Short, const char* First, const char* Last, TPackedDate Date) {
            auto* P = static_cast<TPlayer*>(T.Players().AddNew(Short));
            P->SetFirstName(First);
            P->SetLastName(Last);
            P->SetDate(Date);
            return P;
        }
        TMatch& Match(TStage* Stage, TTeam* Host, TTeam* Guest, int HostGoals, int GuestGoals,
                      int Day, std::initializer_list<TPlayer*> HostStarters,
                      std::initializer_list<TPlayer*> GuestStarters) {
            TKVTOwner<TMatch> M = TMatch::CreateForStage(&T.Matches(), Stage);
            M->HostTeam = Host;
            M->GuestTeam = Guest;
            M->Score = MakeScore(static_cast<std::uint8_t>(HostGoals),
                                 static_cast<std::uint8_t>(GuestGoals));
            M->Date = TPackedDate{2024, 3, static_cast<std::uint8_t>(Day)};
            M->PlayingTime = 90;
            for (TPlayer* P : HostStarters)
                TTourFixture::LineUp(*M, sdHost, P, "@");
            for (TPlayer* P : GuestStarters)
                TTourFixture::LineUp(*M, sdGuest, P, "@");
            TMatch* Raw = M.get();
            T.Matches().AddSorted(std::move(M));
            return *Raw;
        }
        void Write(TKVTTournamentFileFormat& Format, const std::string& FileName) {
            T.ReindexLists();
            T.Matches().UpdateDerivedData();
            Format.Write(T, FileName);
        }
    };

    void WriteNorth() {
        TBuild B("North");
        TTeam* Ajax = B.Team("Ajax");
        TTeam* Arsenal = B.Team("Arsenal");
        TTeam* Bury = B.Team("Bury");
        TPlayer* Ivanov = B.Player("Ivanov", "Ivan", "Ivanov", {1990, 1, 1});
        TPlayer* Iva = B.Player("Iva", "Ivan", "Ivanov", {1990, 1, 1});
        TPlayer* Jones = B.Player("Jones", "", "", {1985, 6, 15});
        TPlayer* Smith = B.Player("Smith", "", "", UnknownDate);
        TMatch& M1 = B.Match(B.League, Ajax, Arsenal, 2, 1, 1, {Iva, Jones}, {Ivanov});
        TTourFixture::Goal(M1, sdHost, Iva, 10);
        TTourFixture::Goal(M1, sdHost, Jones, 20, gkPlain, {Iva});
        TTourFixture::Goal(M1, sdGuest, Ivanov, 30);
        TMatch& M2 = B.Match(B.League, Arsenal, Bury, 1, 1, 8, {Ivanov}, {Smith});
        TTourFixture::Goal(M2, sdHost, Ivanov, 5);
        TTourFixture::Goal(M2, sdGuest, Smith, 50);
        B.Write(Format, North());
    }

    void WriteSouth() {
        TBuild B("South");
        TStage* Cup = B.T.Stages().CreateStage(skKnockoutRound);
        Cup->SetShortName("Cup");
        TTeam* Arsenal = B.Team("Arsenal");
        TTeam* Real = B.Team("Real Madrid");
        TPlayer* Ivanov = B.Player("Ivanov", "Ivan", "Ivanov", {1990, 1, 1});
        TPlayer* IIvanov = B.Player("I. Ivanov", "Ivan", "Ivanov", {1991, 5, 5});
        TPlayer* Smith = B.Player("Smith", "", "", UnknownDate);
        TMatch& M1 = B.Match(B.League, Arsenal, Real, 0, 2, 2, {Ivanov}, {IIvanov, Smith});
        TTourFixture::Goal(M1, sdGuest, IIvanov, 15);
        TTourFixture::Goal(M1, sdGuest, Smith, 60);
        TMatch& M2 = B.Match(Cup, Real, Arsenal, 1, 0, 9, {Smith}, {Ivanov});
        TTourFixture::Goal(M2, sdHost, Smith, 70);
        B.Write(Format, South());
    }
};
