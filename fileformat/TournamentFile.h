#pragma once
// Loading and saving a whole tournament file: the version signature, then the record of that
// version. Saving always writes the newest version and replaces the file in one piece.

#include <cstdint>
#include <memory>
#include <string>

#include "fileformat/KVTFileStream.h"
#include "model/Tournament.h"

class TItemList;

// Reads the file into the parts and runs the reader's own after-load step; the references
// stay raw ids for the document to resolve. Returns the version index of the signature.
// Raises EKVTFileOpenError when the file cannot be read, EKVTUnknownFileVersion
// ("msgUnknownFileVersion") when no reader knows its signature and EKVTDamagedFile for
// anything else that cannot be what the writer produced. Positions: the fixed list that
// player positions refer to, or null.
std::uint8_t ReadTournamentFile(const std::string& FileName, const TTournamentParts& Parts,
                                const TItemList* Positions);
// The same over file bytes already in memory; the stream's file name names them in errors.
std::uint8_t ReadTournamentData(std::unique_ptr<TKVTMemoryStream> Memory,
                                const TTournamentParts& Parts, const TItemList* Positions);

// Writes the parts as the newest version. Any error leaves the file as it was.
void WriteTournamentFile(const std::string& FileName, const TTournamentParts& Parts);

// The file layer the tournament document loads and saves through.
class TKVTTournamentFileFormat : public TTournamentFileFormat {
public:
    // Positions: the settings' fixed position list (or null), kept for every load.
    explicit TKVTTournamentFileFormat(const TItemList* Positions = nullptr)
        : FPositions(Positions) {}

    void Read(const std::string& FileName, TTournament& Into) override;
    // Reads file bytes already in memory into the empty tournament, as Read does.
    void ReadData(std::unique_ptr<TKVTMemoryStream> Memory, TTournament& Into);
    void Write(const TTournament& Tournament, const std::string& FileName) override;

private:
    const TItemList* FPositions;
};
