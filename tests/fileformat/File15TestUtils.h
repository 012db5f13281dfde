#pragma once
// Helpers of the tournament-file tests: the lists of a document, plain record bytes written by
// the newest writer, and whole files made of the signature and the scrambled record.

#include <functional>
#include <memory>
#include <string>

#include "StreamTestUtils.h"
#include "fileformat/KVTFileStream.h"
#include "fileformat/Signature.h"
#include "model/ItemContextFake.h"
#include "model/Locations.h"
#include "model/Match.h"
#include "model/Persons.h"
#include "model/Stages.h"
#include "model/TourOptions.h"
#include "model/UserStats.h"

// A document's lists, filled by a test or by a load, and the references its matches resolve
// against.
struct TDocument : TMatchRefResolver {
    std::string Name;
    std::string Information;
    TPlayerList Players{nullptr};
    TTeamList Teams{nullptr};
    TCityList Cities{nullptr};
    TStadiumList Stadiums{nullptr};
    TRefereeList Referees{nullptr};
    TMatchList Matches{nullptr, TListOwnership::Owns};
    TTourOptions Options{nullptr};
    TStageList Stages{nullptr};
    TMediaSourceList MediaSources;

    TDocument() { Stages.SetInherited(&Options, &Options.DefaultGameStructure); }

    TTournamentParts Parts() {
        return {&Name,     &Information, &Players, &Teams,  &Cities,      &Stadiums,
                &Referees, &Matches,     &Options, &Stages, &MediaSources};
    }

    TPlayer* Player(std::int16_t Id) const override { return Players.PlayerById(Id); }
    TTeam* Team(std::int16_t Id) const override { return Teams.TeamById(Id); }
    TReferee* Referee(std::int16_t Id) const override { return Referees.RefereeById(Id); }
    TStage* Stage(std::int16_t Id) const override {
        TStage* S = Stages.StageById(Id);
        return S->IsValid() ? S : nullptr;
    }
    TLocation* Location(std::int32_t RawRef) const override {
        return ResolveLocationRef(static_cast<std::uint32_t>(RawRef), nullptr);
    }

    // What the document's after-load pass does, for the lists of this test.
    void Resolve(TFakeItemContext& Context) {
        Context.CityList = &Cities;
        Context.StadiumList = &Stadiums;
        Context.TeamList = &Teams;
        Context.RefereeList = &Referees;
        for (TKVTList* L :
             std::initializer_list<TKVTList*>{&Cities, &Stadiums, &Teams, &Referees, &Stages})
            L->AfterLoad();
        Stages.ResolveTeams(Teams);
        for (int I = 0; I < Matches.Count(); ++I)
            Matches.Match(I)->ResolveReferences(*this);
        Matches.UpdateDerivedData();
    }
};

// The record bytes as the newest writer produces them, before scrambling.
inline TBytes PlainRecord(const std::function<void(TKVTFileStream_15&)>& Write) {
    TKVTFileStream_15 S(std::make_unique<TKVTMemoryStream>(TestFileName, TKVTStreamMode::smWrite),
                        false);
    Write(S);
    return TBytes(S.Stream().Bytes().begin(), S.Stream().Bytes().end());
}

// A reader of the newest version over plain record bytes.
inline std::unique_ptr<TKVTFileStream_15> PlainReader(const TBytes& Bytes) {
    auto M = std::make_unique<TKVTMemoryStream>(TestFileName, TKVTStreamMode::smWrite);
    M->Write(Bytes.data(), Bytes.size());
    M->SetPosition(0);
    return std::make_unique<TKVTFileStream_15>(std::move(M), false);
}

// The signature of the version, then the record scrambled from the key's start value.
inline TBytes FileOf(const TBytes& Plain, std::uint8_t Version = NewestDataFileVersion) {
    TKVTMemoryStream M(TestFileName, TKVTStreamMode::smWrite);
    WriteSignature(M, Version);
    TBytes File(M.Bytes().begin(), M.Bytes().end());
    std::uint8_t Key = TKVTBaseStream::KeyStart;
    for (std::uint8_t B : Plain) {
        File.push_back(static_cast<std::uint8_t>(B ^ Key));
        Key = static_cast<std::uint8_t>(Key + TKVTBaseStream::KeyStep);
    }
    return File;
}

// The record of a whole file: the bytes after the signature, unscrambled.
inline TBytes PlainFileRecord(const TBytes& File) {
    TBytes Plain;
    std::uint8_t Key = TKVTBaseStream::KeyStart;
    for (std::size_t I = SignatureSize; I < File.size(); ++I) {
        Plain.push_back(static_cast<std::uint8_t>(File[I] ^ Key));
        Key = static_cast<std::uint8_t>(Key + TKVTBaseStream::KeyStep);
    }
    return Plain;
}

inline TBytes Concat(std::initializer_list<TBytes> Parts) {
    TBytes All;
    for (const TBytes& P : Parts)
        All.insert(All.end(), P.begin(), P.end());
    return All;
}

// Every section an empty document writes. A test's own sections after them make a record that
// reads as a whole file: the later header and options replace these, lists add to them.
inline TBytes EmptySections() {
    TDocument Empty;
    return PlainRecord([&](TKVTFileStream_15& S) { S.WriteTournament(Empty.Parts()); });
}

// A whole file whose content is the test's own sections.
inline TBytes WholeFileOf(const TBytes& Sections) {
    return FileOf(Concat({EmptySections(), Sections}));
}
