/*
 * Keeps the user's own lists: the fixed player positions named by translated keys, the
 * user-defined statistics stored in a text file, and media sources and links stored in an INI
 * section. The statistics file is a signature line followed by records of "Key: value" lines, each
 * record ended by an empty line; WriteToText writes that shape and ReadFromText reads it back.
 * When a file cannot be fully read, KeepFile records its name and a warning, and CheckChangeable
 * then refuses edits whenever MayOverwrite denies them, naming that file.
 */
#include "model/UserStats.h"

#include <array>
#include <filesystem>

#include "model/Errors.h"
#include "model/IniFile.h"
#include "model/LText.h"
#include "model/SafeFile.h"
#include "model/StrUtils.h"

namespace {

// Indexed by position id minus one, so id 1 maps to the first key and PositionCount to the last.
const std::array<const char*, PositionCount> PositionKeys = {
    "capGoalkeeper",        "capDefender",        "capMidfielder",      "capForward",
    "capSweeper",           "capCenterBack",      "capRightCenterBack", "capLeftCenterBack",
    "capRightBack",         "capLeftBack",        "capStopper",         "capDefensiveMidfielder",
    "capCentralMidfielder", "capRightMidfielder", "capLeftMidfielder",  "capAtackingMidfielder",
    "capRightWinger",       "capLeftWinger",      "capRightInside",     "capLeftInside",
    "capStriker",           "capLeftForward",     "capRightForward",    "capCenterForward"};

// A line break kept in a one-line field would split the record when the file is read again.
std::string OneLine(std::string S) {
    // Replaces rather than removes each break, so "a\r\nb" becomes "a  b" with two spaces and the
    // text keeps its length.
    for (char& C : S)
        if (C == '\r' || C == '\n')
            C = ' ';
    return S;
}

void AppendLine(std::string& Out, const std::string& Line) {
    Out += Line;
    // Every line ends with CR LF, including the blank line that closes a record.
    Out += "\r\n";
}

} // namespace

// ---------------------------------------------------------------------------------------------

std::string PositionLabelKey(int Id) {
    // Ids outside 1..PositionCount, including 0 and negatives, give an empty key instead of
    // reading past the array.
    if (Id < 1 || Id > PositionCount)
        return std::string();
    return PositionKeys[static_cast<std::size_t>(Id - 1)];
}

// Builds one position per id from 1 to PositionCount, named by its untranslated key, then sorts;
// Translate later renames and sorts again.
TPositionList::TPositionList() : TItemList(nullptr) {
    for (int Id = 1; Id <= PositionCount; ++Id)
        TKVTList::Add(TKVTOwner<TKVTObject>(
            new TPosition(this, static_cast<std::int16_t>(Id), PositionLabelKey(Id))));
    SortByName();
}

// Positions are fixed at construction, so the list refuses to create new items.
TKVTOwner<TItem> TPositionList::CreateItem() {
    throw EKVTInternalError();
}

// The key is found again from the id, not the stored name, because an earlier translation has
// already replaced that name.
void TPositionList::Translate() {
    for (int I = 0; I < Count(); ++I)
        Item(I)->SetShortName(TranslateKey(PositionLabelKey(Item(I)->Id()), tfMessage));
    SortByName();
}

// Linear search by id, since sorting by name leaves ids out of order; an unknown id returns
// NullItem().
TItem* TPositionList::PositionById(std::int16_t Id) const {
    for (int I = 0; I < Count(); ++I)
        if (Item(I)->Id() == Id)
            return Item(I);
    return NullItem();
}

void TPositionList::SortByName() {
    Sort(CompareItemsByName);
    Reindex();
}

// ---------------------------------------------------------------------------------------------

void TMyStat::Reset() {
    *this = TMyStat();
}

// Reads one record from Pos and leaves Pos after the blank line that ends it, or at the end of
// Lines. Each call consumes at least one line when any remain. Lines without ": " are skipped,
// keys are trimmed and upper-cased before matching, and unknown keys are ignored.
void TMyStat::ReadFromText(const std::vector<std::string>& Lines, std::size_t& Pos) {
    Reset();
    while (Pos < Lines.size()) {
        const std::string& Line = Lines[Pos++];
        if (Line.empty())
            return;
        const std::size_t Colon = Line.find(": ");
        if (Colon == std::string::npos)
            continue;
        const std::string Key = AnsiUpperCase(Trim(Line.substr(0, Colon)));
        const std::string Value = Line.substr(Colon + 2);
        if (Key == "SHORT")
            ShortName = Value.substr(0, MyStatShortNameLength);
        else if (Key == "FULL")
            FullName = Value;
        else if (Key == "FORMULA")
            Formula = UnescapeText(Value);
        else if (Key == "CONDITION")
            Condition = UnescapeText(Value);
        else if (Key == "COMMENT")
            Comment = UnescapeText(Value);
        else if (Key == "DEFAULTPRECISION") {
            // A precision that does not fit the byte is no precision at all: the line is ignored.
            const std::int32_t N = StrToNonNegIntDef(Trim(Value), 0);
            // For example, "12" is stored and "300" is ignored, leaving the reset value.
            if (N <= 255)
                DefaultPrecision = static_cast<std::uint8_t>(N);
        } else if (Key == "ALWAYSSIGNED")
            AlwaysSigned = Trim(Value) == "1";
    }
}

void TMyStat::WriteToText(std::string& Out) const {
    // Names are flattened by OneLine, while the free-text fields are escaped, because only those
    // are unescaped again on reading.
    AppendLine(Out, "Short: " + OneLine(ShortName));
    AppendLine(Out, "Full: " + OneLine(FullName));
    AppendLine(Out, "Formula: " + EscapeText(Formula));
    AppendLine(Out, "Condition: " + EscapeText(Condition));
    AppendLine(Out, "Comment: " + EscapeText(Comment));
    AppendLine(Out, "DefaultPrecision: " + std::to_string(DefaultPrecision));
    AppendLine(Out, std::string("AlwaysSigned: ") + (AlwaysSigned ? "1" : "0"));
    // This empty line is what ends the record for ReadFromText.
    AppendLine(Out, std::string());
}

// ---------------------------------------------------------------------------------------------

void TMyStatList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw ERangeError();
}

TMyStat& TMyStatList::Items(int Index) const {
    CheckIndex(Index);
    return *FItems[static_cast<std::size_t>(Index)];
}

// A null entry is an internal error. The kept-file check comes before the MaxMyStatCount limit, so
// a kept list reports the kept file first.
TMyStat& TMyStatList::Add(std::unique_ptr<TMyStat> Stat) {
    if (!Stat)
        throw EKVTInternalError();
    CheckChangeable();
    if (Count() >= MaxMyStatCount)
        throw EKVTError(MakeLTextNumber("msgTooManyMyStats", MaxMyStatCount));
    FItems.push_back(std::move(Stat));
    return *FItems.back();
}

void TMyStatList::Delete(int Index) {
    CheckIndex(Index);
    CheckChangeable();
    FItems.erase(FItems.begin() + Index);
}

// Erasing first and then inserting at To leaves the item at final index To; for example, From 0
// and To 2 on [a,b,c] give [b,c,a].
void TMyStatList::Move(int From, int To) {
    CheckIndex(From);
    CheckIndex(To);
    CheckChangeable();
    std::unique_ptr<TMyStat> Stat = std::move(FItems[static_cast<std::size_t>(From)]);
    FItems.erase(FItems.begin() + From);
    FItems.insert(FItems.begin() + To, std::move(Stat));
}

void TMyStatList::CheckChangeable() const {
    if (!MayOverwrite())
        throw EKVTError(MakeLTextParams("msgMyStatsKept", FKeptFile));
}

void TMyStatList::KeepFile(const std::string& FileName, const TLText& Warning) {
    FKeptFile = FileName;
    FKeptFileWarning = Warning;
}

// Returns true when the list may be written back: for a missing file, an empty file or one read
// completely. Every failure leaves the entries read so far, records the kept file and its warning,
// and returns false.
bool TMyStatList::LoadFromFile(const std::string& FileName) {
    Clear();
    FKeptFile.clear();
    FKeptFileWarning = TLText();
    std::string Bytes;
    if (!ReadWholeFile(FileName, Bytes)) {
        std::error_code Ec;
        // Only a file that surely does not exist counts as empty; an error while checking is
        // handled like an unreadable file.
        if (!std::filesystem::exists(FileName, Ec) && !Ec)
            return true;
        KeepFile(FileName, MakeLTextParams("msgMyStatsUnreadable msgMyStatsFileKept", FileName));
        return false;
    }
    const std::vector<std::string> Lines = SplitTextLines(Bytes);
    // An empty file holds nothing that writing it could lose.
    if (Lines.empty())
        return true;
    // Without an exact signature match nothing is read, and the list stays empty.
    if (Lines[0] != MyStatsSignature) {
        KeepFile(FileName, MakeLTextParams("msgMyStatsOtherFirstLine msgMyStatsFileKept", FileName,
                                           MyStatsSignature));
        return false;
    }
    const std::size_t Rest = ReadEntries(Lines, 1);
    if (Rest == 0)
        return true;
    KeepFile(FileName, MakeLTextFull("msgTooManyMyStats msgRestNotRead msgMyStatsFileKept",
                                     MaxMyStatCount, FileName, std::to_string(Rest)));
    return false;
}

// Pushes directly rather than through Add, so the limit becomes a count instead of a thrown error.
// Records whose formula is blank after trimming are dropped without being counted; with the list
// full, two more records that have formulas give 2.
std::size_t TMyStatList::ReadEntries(const std::vector<std::string>& Lines, std::size_t Pos) {
    std::size_t Rest = 0;
    while (Pos < Lines.size()) {
        auto Stat = std::make_unique<TMyStat>();
        Stat->ReadFromText(Lines, Pos);
        if (Trim(Stat->Formula).empty())
            continue;
        if (Count() >= MaxMyStatCount)
            ++Rest;
        else
            FItems.push_back(std::move(Stat));
    }
    return Rest;
}

void TMyStatList::WriteEntries(std::string& Out) const {
    for (const auto& Stat : FItems)
        Stat->WriteToText(Out);
}

// Begins with the signature line so that LoadFromFile accepts the text it produces.
std::string TMyStatList::GetText() const {
    std::string Out;
    AppendLine(Out, MyStatsSignature);
    WriteEntries(Out);
    return Out;
}

void TMyStatList::SaveToFile(const std::string& FileName) const {
    WriteFileAtomically(FileName, GetText());
}

TListFill TMyStatList::FillListBox() const {
    TListFill Fill;
    for (const auto& Stat : FItems)
        Fill.Entries.push_back(TListEntry{Stat->FullName, nullptr, 0});
    return Fill;
}

// ---------------------------------------------------------------------------------------------

std::string MediaSourceText(const TMediaSource& Source) {
    // For example, name "Site" and URL "u" show as "Site - u"; the comment is left out.
    return Source.Name + " - " + Source.URL;
}

void TMediaSourceList::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw ERangeError();
}

const TMediaSource& TMediaSourceList::Items(int Index) const {
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)];
}

void TMediaSourceList::SetItem(int Index, const TMediaSource& Source) {
    CheckIndex(Index);
    FItems[static_cast<std::size_t>(Index)] = Source;
}

void TMediaSourceList::Delete(int Index) {
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
}

TListFill TMediaSourceList::FillListBox() const {
    TListFill Fill;
    for (const TMediaSource& Source : FItems)
        Fill.Entries.push_back(TListEntry{MediaSourceText(Source), nullptr, 0});
    return Fill;
}

// ---------------------------------------------------------------------------------------------

void TLinkList::LoadFromIni(const TIniFile& Ini, const std::string& Section) {
    Clear();
    // The stored count is clamped to 0..MaxLinkCount, so a negative or oversized value cannot
    // drive the loop.
    int N = Ini.ReadInteger(Section, "LinkCount", 0);
    N = IntMax(0, IntMin(N, MaxLinkCount));
    for (int I = 0; I < N; ++I) {
        const std::string Key = "Link" + std::to_string(I);
        // Stops at the first missing LinkN key, so a gap hides every later link even when
        // LinkCount promises more.
        if (!Ini.ValueExists(Section, Key))
            break;
        // The value under the bare key is the URL, matching what SaveToIni writes there.
        Add(TMediaSource{Ini.ReadString(Section, Key, std::string()),
                         Ini.ReadString(Section, Key + "Name", std::string()),
                         Ini.ReadString(Section, Key + "Comment", std::string())});
    }
}

void TLinkList::SaveToIni(TIniFile& Ini, const std::string& Section) const {
    // Erasing the section first removes the keys of links beyond the new count, which would
    // otherwise remain in the file.
    Ini.EraseSection(Section);
    Ini.WriteInteger(Section, "LinkCount", Count());
    for (int I = 0; I < Count(); ++I) {
        const std::string Key = "Link" + std::to_string(I);
        const TMediaSource& Source = Items(I);
        Ini.WriteString(Section, Key, Source.URL);
        Ini.WriteString(Section, Key + "Name", Source.Name);
        Ini.WriteString(Section, Key + "Comment", Source.Comment);
    }
}
