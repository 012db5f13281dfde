#pragma once
// Parts of the record layout that the version files of the tournament readers and writers
// share. Only those files include it.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fileformat/KVTBaseStream.h"
#include "model/Checked.h"
#include "model/Errors.h"
#include "model/Items.h"
#include "model/Locations.h"
#include "model/Persons.h"

// The fewest bytes a record can take, so that a count can be checked before anything is made.
inline constexpr std::size_t MinItemRecordSize = 2 + 1 + 4;

// The writer refuses what the reader would refuse, so that a save never leaves a file that
// cannot be opened again; the file on disk stays as it was.
inline void Require(bool Condition) {
    if (!Condition)
        throw ERangeError();
}

inline TRawLocationRef LocationRefOf(const TLocation* Location) {
    if (!Location->IsValid())
        return {-1, 0};
    return {Location->Id(), Location->Level()};
}

inline std::uint32_t PackLocationRef(const TRawLocationRef& Ref) {
    return MakeLocationRef(Ref.Kind, Ref.Id);
}

inline std::int16_t AsTeamId(const TTeam* Team) {
    return Team ? Team->Id() : std::int16_t{-1};
}

inline std::uint8_t ByteCount(std::size_t N) {
    return CheckedCast<std::uint8_t>(N);
}

// Header flags of the older match records.
inline constexpr std::uint8_t ohNeutralGround = 0x01;
inline constexpr std::uint8_t ohStates = 0x0E;
inline constexpr std::uint8_t ohHostOneSided = 0x10;
inline constexpr std::uint8_t ohGuestOneSided = 0x20;
inline constexpr std::uint8_t ohOwnGameStructure = 0x40;

// The ids a list holds, also across repeated sections of it: each may be taken once.
class TTakenIds {
public:
    explicit TTakenIds(const TItemList& List) : FTaken(std::make_unique<std::bitset<32768>>()) {
        for (int I = 0; I < List.Count(); ++I)
            Take(List.Item(I)->Id());
    }
    // False for an id that is taken already, or that no stored item can have.
    bool Take(std::int16_t Id) {
        if (Id < 0 || FTaken->test(static_cast<std::size_t>(Id)))
            return false;
        FTaken->set(static_cast<std::size_t>(Id));
        return true;
    }

private:
    std::unique_ptr<std::bitset<32768>> FTaken;
};
