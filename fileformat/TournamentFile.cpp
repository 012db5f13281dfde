#include "fileformat/TournamentFile.h"

#include <memory>

#include "fileformat/FileErrors.h"
#include "fileformat/Signature.h"
#include "model/Errors.h"

std::uint8_t ReadTournamentFile(const std::string& FileName, const TTournamentParts& Parts,
                                const TItemList* Positions) {
    auto Memory = std::make_unique<TKVTMemoryStream>(FileName, TKVTStreamMode::smRead);
    std::uint8_t Version = 0;
    if (!ReadSignature(*Memory, Version))
        throw EKVTUnknownFileVersion(FileName);
    std::unique_ptr<TKVTStream> Reader = CreateFileStreamForVersion(std::move(Memory), Version);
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
    WriteSignature(*Memory, NewestFileVersion);
    std::unique_ptr<TKVTStream> Writer =
        CreateFileStreamForVersion(std::move(Memory), NewestFileVersion);
    Writer->WriteTournament(Parts);
    Writer->Stream().SaveToFile();
}
