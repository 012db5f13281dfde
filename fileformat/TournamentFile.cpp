/*
 * Reads a tournament by checking the plain signature, asking CreateFileStreamForVersion for the
 * reader of that version and letting it fill the given parts. Writing puts the newest signature
 * first and hands the same memory stream to that version's writer. TKVTTournamentFileFormat binds
 * these functions to a TTournament through PartsOf, which points the parts at the tournament's
 * lists and at two local strings for name and information.
 */
#include "fileformat/TournamentFile.h"

#include <memory>

#include "fileformat/FileErrors.h"
#include "fileformat/Signature.h"
#include "model/Errors.h"
#include "model/Tournament.h"

std::uint8_t ReadTournamentFile(const std::string& FileName, const TTournamentParts& Parts,
                                const TItemList* Positions) {
    return ReadTournamentData(std::make_unique<TKVTMemoryStream>(FileName, TKVTStreamMode::smRead),
                              Parts, Positions);
}

std::uint8_t ReadTournamentData(std::unique_ptr<TKVTMemoryStream> Memory,
                                const TTournamentParts& Parts, const TItemList* Positions) {
    // The name is copied now because Memory is moved away below and errors must still name the
    // file.
    const std::string FileName = Memory->FileName();
    std::uint8_t Version = 0;
    if (!ReadSignature(*Memory, Version))
        throw EKVTUnknownFileVersion(FileName);
    std::unique_ptr<TKVTStream> Reader = CreateFileStreamForVersion(std::move(Memory), Version);
    // A signature that matches a table entry can still have no reader, and then no stream is made.
    if (!Reader)
        throw EKVTUnknownFileVersion(FileName);
    Reader->SetPositions(Positions);
    // Range and conversion failures of values read from the file can only mean damage.
    try {
        Reader->ReadTournament(Parts);
        Reader->AfterLoad();
    } catch (const ERangeError&) {
        throw EKVTDamagedFile(FileName);
    } catch (const EIntOverflow&) {
        throw EKVTDamagedFile(FileName);
    } catch (const EKVTConvertError&) {
        throw EKVTDamagedFile(FileName);
    }
    return Version;
}

void WriteTournamentFile(const std::string& FileName, const TTournamentParts& Parts) {
    auto Memory = std::make_unique<TKVTMemoryStream>(FileName, TKVTStreamMode::smWrite);
    // The signature goes into the memory stream before the versioned writer wraps it, so it sits
    // plain at the front.
    WriteSignature(*Memory, NewestDataFileVersion);
    std::unique_ptr<TKVTStream> Writer =
        CreateFileStreamForVersion(std::move(Memory), NewestDataFileVersion);
    Writer->WriteTournament(Parts);
    Writer->Stream().SaveToFile();
}

namespace {

// The document's lists, with its name and information in the strings given.
TTournamentParts PartsOf(const TTournament& T, std::string& Name, std::string& Information) {
    return {&Name,        &Information,  &T.Players(),     &T.Teams(),
            &T.Cities(),  &T.Stadiums(), &T.Referees(),    &T.Matches(),
            &T.Options(), &T.Stages(),   &T.MediaSources()};
}

} // namespace

void TKVTTournamentFileFormat::Read(const std::string& FileName, TTournament& Into) {
    ReadData(std::make_unique<TKVTMemoryStream>(FileName, TKVTStreamMode::smRead), Into);
}

void TKVTTournamentFileFormat::ReadData(std::unique_ptr<TKVTMemoryStream> Memory,
                                        TTournament& Into) {
    std::string Name, Information;
    Into.SetDataFileVersion(
        ReadTournamentData(std::move(Memory), PartsOf(Into, Name, Information), FPositions));
    // Name and information reach the tournament only after the whole read has succeeded, while its
    // lists were filled in place.
    Into.SetName(Name);
    Into.SetInformation(Information);
}

void TKVTTournamentFileFormat::Write(const TTournament& Tournament, const std::string& FileName) {
    // These are copies because the parts hold non-const string pointers.
    std::string Name = Tournament.Name();
    std::string Information = Tournament.Information();
    WriteTournamentFile(FileName, PartsOf(Tournament, Name, Information));
}
