// Feeds arbitrary bytes to the tournament loader: the versioned reader and the document's
// after-load pass. Damaged input must end in one of the program's own file errors (damaged,
// unknown version, cannot open); anything else (another exception, a crash, a sanitizer
// report, a hang, a leak) is a fault of the loader.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "fileformat/FileErrors.h"
#include "fileformat/KVTBaseStream.h"
#include "fileformat/KVTMemoryStream.h"
#include "fileformat/Signature.h"
#include "fileformat/TournamentFile.h"
#include "model/Locations.h"
#include "model/Tournament.h"

namespace {

// The real file layer, fed from the bytes of the current input instead of a file.
class TInputFormat : public TTournamentFileFormat {
public:
    std::vector<std::uint8_t> Input;

    void Read(const std::string& FileName, TTournament& Into) override {
        FFormat.ReadData(std::make_unique<TKVTMemoryStream>(FileName, Input), Into);
    }
    void Write(const TTournament&, const std::string&) override {}

private:
    TKVTTournamentFileFormat FFormat;
};

// The program's country list, as far as the seed files refer to it.
TCountryList& Countries() {
    static TCountryList* List = [] {
        auto* L = new TCountryList(nullptr);
        for (std::int16_t Id : {0, 1, 7}) {
            auto C = MakeKVT<TCountry>(L);
            C->SetId(Id);
            C->SetShortName("Land" + std::to_string(Id));
            L->Add(TKVTOwner<TKVTObject>(C.release()));
        }
        L->BuildIdHash();
        return L;
    }();
    return *List;
}

// The record after the signature is scrambled with a running key; toggling the scrambling is
// its own inverse.
void Scramble(std::uint8_t* Data, std::size_t Size) {
    std::uint8_t Key = TKVTBaseStream::KeyStart;
    for (std::size_t I = SignatureSize; I < Size; ++I) {
        Data[I] ^= Key;
        Key = static_cast<std::uint8_t>(Key + TKVTBaseStream::KeyStep);
    }
}

} // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* Data, std::size_t Size, std::size_t MaxSize);

// Mutates the plain record rather than its scrambled bytes, so that changed counts, tags and
// lengths reach the reader's checks; now and then the raw bytes, signature included.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* Data, std::size_t Size,
                                               std::size_t MaxSize, unsigned int Seed) {
    if (Size <= SignatureSize || MaxSize <= SignatureSize || Seed % 8 == 0)
        return LLVMFuzzerMutate(Data, Size, MaxSize);
    Scramble(Data, Size);
    std::size_t NewSize =
        SignatureSize +
        LLVMFuzzerMutate(Data + SignatureSize, Size - SignatureSize, MaxSize - SignatureSize);
    Scramble(Data, NewSize);
    return NewSize;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static TInputFormat Format;
    static const bool Installed = (SetTournamentFileFormat(&Format), true);
    (void)Installed;
    Format.Input.assign(Data, Data + Size);
    try {
        std::unique_ptr<TTournament> Loaded = TTournament::LoadFromFile("input.kvt", &Countries());
        // Whatever loads must also survive the first recalculation, as opening a file does.
        Loaded->Recalculate();
    } catch (const EKVTDamagedFile&) {
    } catch (const EKVTUnknownFileVersion&) {
    } catch (const EKVTFileOpenError&) {
    } catch (const std::exception& E) {
        std::fprintf(stderr, "load_tournament_fuzzer: not a file error: %s\n", E.what());
        std::abort();
    }
    return 0;
}
