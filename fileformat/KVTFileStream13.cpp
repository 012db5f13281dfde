// TKVTFileStream_13, the reader of 1.3p files: 1.2p with borrowed stages and the section
// of points corrections.

#include "fileformat/KVTFileStream.h"
#include "model/Stages.h"

bool TKVTFileStream_13::ReadSection(std::int16_t Tag, const TTournamentParts& Parts) {
    if (Tag == tsOldCorrections) {
        ReadOldCorrections();
        return true;
    }
    return TKVTFileStream_12::ReadSection(Tag, Parts);
}

void TKVTFileStream_13::ReadBorrowedStages(TRoundRobinStage& Stage) {
    const std::uint8_t N = ReadByte();
    CheckCount(N, 1);
    for (int I = 0; I < N; ++I)
        Stage.BorrowedStages.push_back(ReadByteRef());
}
