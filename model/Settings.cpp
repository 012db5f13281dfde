/*
 * Builds the program-wide settings object from the settings folder: the ini file, the text
 * manager, positions, links, personal statistics, name lists and the translated event terms. Once
 * the constructor succeeds, it publishes itself through an atomic global pointer. Free functions
 * such as EventTerms and ProgramPositions read that pointer and fall back to untranslated static
 * copies when no settings exist. Choices are stored in the ini as texts from fixed value lists and
 * read back as indexes. Save writes every file and gathers all failures before reporting them.
 */
#include "model/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "model/Errors.h"
#include "model/EventKinds.h"
#include "model/Items.h"
#include "model/LText.h"
#include "model/Locations.h"
#include "model/MatchFilter.h"
#include "model/Minutes.h"
#include "model/Persons.h"
#include "model/SafeFile.h"
#include "model/Scores.h"
#include "model/Stages.h"
#include "model/StatSums.h"
#include "model/StrUtils.h"
#include "model/TextManager.h"
#include "model/UiServices.h"

namespace {

// Set only at the end of a successful constructor and cleared by the destructor only while it
// still points at that same object.
std::atomic<TSettings*> gSettings{nullptr};

std::string WithSeparator(std::string Folder) {
    // An empty folder stays empty, so file names appended to it stay relative.
    if (!Folder.empty() && Folder.back() != '/')
        Folder += '/';
    return Folder;
}

// One entry a line; empty lines carry no suggestion.
std::vector<std::string> ReadNameList(const std::string& FileName) {
    std::vector<std::string> Names;
    std::string Bytes;
    // A missing or unreadable file simply gives an empty list.
    if (!ReadWholeFile(FileName, Bytes))
        return Names;
    for (std::string& Line : SplitTextLines(Bytes))
        if (!Line.empty())
            Names.push_back(std::move(Line));
    return Names;
}

// Translated in this order into the tie-break captions, so positions in this array are the caption
// indexes.
const char* const TieBreakKeys[] = {
    "capWins",    "capGoalDifference",    "capGoalsScored",    "capAwayGoals",   "capH2HPoints",
    "capH2HWins", "capH2HGoalDifference", "capH2HGoalsScored", "capH2HAwayGoals"};

const char* const MatchCaptionKeys[MatchCaptionCount] = {
    "capAnnuled", "capTechnical", "capHome", "capAway", "capOnNeutral", "capOnPenalties"};

const char* const EditingDirectionNames[] = {"None", "Right", "Down"};

std::string ShortLabel(const std::string& Key) {
    // Without settings the label comes from TranslateKey; with settings it is the short variant
    // (index 1), falling back to the key when that variant is empty.
    if (TSettings* S = GlobalSettings())
        return S->TextManager().TranslateVariant(Key, 1, tfShowKeyIfEmpty);
    return TranslateKey(Key);
}

// Sorted as the platform's string lists sort: letters of either case together.
void SortTexts(std::vector<std::string>& List) {
    // The case-insensitive compare decides first; byte order breaks its ties, so "abc" and "Abc"
    // always land in the same order and the sort stays a strict weak ordering.
    std::sort(List.begin(), List.end(), [](const std::string& A, const std::string& B) {
        const int C = AnsiCompareText(A, B);
        return C != 0 ? C < 0 : A < B;
    });
}

} // namespace

// ---------------------------------------------------------------------------------------------

std::string GetExecutableFolder() {
    std::error_code Ec;
    // Follows the running program's link under /proc; when that fails, the working folder is used,
    // and an empty path if even that cannot be read.
    const std::filesystem::path Exe = std::filesystem::read_symlink("/proc/self/exe", Ec);
    if (Ec)
        return WithSeparator(std::filesystem::current_path(Ec).string());
    return WithSeparator(Exe.parent_path().string());
}

std::string GetProgramFolder() {
    // A non-empty KVT_HOME overrides the program's own folder; an empty value is ignored.
    if (const char* Home = std::getenv("KVT_HOME"); Home && *Home)
        return WithSeparator(Home);
    return GetExecutableFolder();
}

std::string ShippedTranslationFile() {
    return GetExecutableFolder() + ksTranslationFile.Default;
}

// ---------------------------------------------------------------------------------------------

TValueList::TValueList(std::vector<std::string> Texts, int DefaultIndex)
    : FTexts(std::move(Texts)), FDefaultIndex(DefaultIndex) {
    // A default index outside the list is refused, so an empty list can never be made.
    if (DefaultIndex < 0 || DefaultIndex >= Count())
        throw EKVTInternalError();
}

const std::string& TValueList::Strings(int Index) const {
    if (Index < 0 || Index >= Count())
        throw ERangeError();
    return FTexts[static_cast<std::size_t>(Index)];
}

int TValueList::IndexOf(const std::string& Text) const {
    // Exact, case-sensitive match; -1 when absent.
    for (int I = 0; I < Count(); ++I)
        if (FTexts[static_cast<std::size_t>(I)] == Text)
            return I;
    return -1;
}

const TValueList& NavigationValues() {
    static const TValueList List({"Classic", "Web"}, 1);
    return List;
}

const TValueList& EditorSuggestionsValues() {
    static const TValueList List({"Off", "AutoComplete", "List"}, 1);
    return List;
}

const TValueList& MatchesInCellValues() {
    static const TValueList List({"All", "Home"}, 0);
    return List;
}

const TValueList& MergeRulesValues() {
    // The default index 4 selects "FD~S".
    static const TValueList List({"S", "F", "FD", "F~S", "FD~S"}, 4);
    return List;
}

const TValueList& LocationListStyleValues() {
    static const TValueList List({"Tree", "List"}, 1);
    return List;
}

void EditingDirectionToText(TKVTEditingDirection Direction, std::string& Text) {
    // Values beyond diDown leave Text as it was.
    if (Direction <= diDown)
        Text = EditingDirectionNames[Direction];
}

TKVTEditingDirection TextToEditingDirection(const std::string& Text) {
    std::string Upper = Text;
    // Only ASCII letters are folded, so "down" and "Down" both give diDown; any other text, "None"
    // included, gives diNone.
    for (char& C : Upper)
        if (C >= 'a' && C <= 'z')
            C = static_cast<char>(C - 'a' + 'A');
    if (Upper == "DOWN")
        return diDown;
    if (Upper == "RIGHT")
        return diRight;
    return diNone;
}

// ---------------------------------------------------------------------------------------------

TEventTerms::TTerm TEventTerms::MakeTerm(const TTextManager* Texts, const std::string& Name) {
    // Without a text manager the term keeps these starting values. Below, a translated long or
    // short variant replaces them only when it is non-empty.
    TTerm Term{Name, Name, Name, std::string()};
    if (!Texts)
        return Term;
    // Terms are looked up as "trm" + internal name, for example "trmHost" for the host side.
    const std::string Key = "trm" + Name;
    Term.Text = Texts->GetText(Key);
    const std::string Long = Texts->TranslateKeyVariant(Key, 0, tfRemoveHotKeys);
    const std::string Short = Texts->TranslateKeyVariant(Key, 1, tfRemoveHotKeys);
    if (!Long.empty())
        Term.Long = Long;
    if (!Short.empty())
        Term.Short = Short;
    return Term;
}

TEventTerms::TEventTerms(const TTextManager* Texts) {
    for (std::size_t I = 0; I < FGoalKinds.size(); ++I)
        FGoalKinds[I] = MakeTerm(Texts, GoalKindNames[I]);
    for (std::size_t I = 0; I < FMissedPenalties.size(); ++I)
        FMissedPenalties[I] = MakeTerm(Texts, MissedPenaltyNames[I]);
    for (std::size_t I = 0; I < FBookings.size(); ++I)
        FBookings[I] = MakeTerm(Texts, BookingReasonNames[I]);
    FPenaltyScored = MakeTerm(Texts, PenaltyScoredName);
    FPenaltyMissed = MakeTerm(Texts, PenaltyMissedName);
    for (std::size_t I = 0; I < FCards.size(); ++I)
        FCards[I] = MakeTerm(Texts, CardNames[I]);
    // Index 0 holds the host and index 1 the guest; the getters subtract sdHost to reach them.
    FSides[0] = MakeTerm(Texts, SideInternalNames[sdHost]);
    FSides[1] = MakeTerm(Texts, SideInternalNames[sdGuest]);
    for (int I = 0; I < MatchCaptionCount; ++I)
        for (int Form = 0; Form < 2; ++Form)
            FCaptions[static_cast<std::size_t>(I)][static_cast<std::size_t>(Form)] =
                Texts ? Texts->TranslateKeyVariant(MatchCaptionKeys[I], Form, tfShowKeyIfEmpty)
                      : MatchCaptionKeys[I];
    FMissedPenaltyCaption = Texts ? Texts->TranslateVariant("capMissedPenalty", 0, tfMessage)
                                  : std::string("capMissedPenalty");
}

bool TEventTerms::TermMatches(const TTerm& Term, const std::string& Text) {
    // The internal name is accepted in every language, beside any alternative of the translated
    // text.
    return Text == Term.Name || TextHasAlternative(Term.Text, Text, tfRemoveHotKeys);
}

std::string TEventTerms::GetKindOfGoalText(std::uint8_t Kind) const {
    // The two special codes are answered before the range check; the remaining codes index the
    // array from FirstGoalKindCode.
    if (Kind == gkUnknown)
        return "?";
    if (Kind == gkPlain)
        return "*";
    if (Kind > gkOwnGoal)
        throw EKVTInternalError();
    return FGoalKinds[Kind - FirstGoalKindCode].Long;
}

std::string TEventTerms::GetKindOfGoalShortText(std::uint8_t Kind) const {
    // Only the real kinds from FirstGoalKindCode to gkOwnGoal have a short text; anything else is
    // an internal error.
    if (Kind < FirstGoalKindCode || Kind > gkOwnGoal)
        throw EKVTInternalError();
    return FGoalKinds[Kind - FirstGoalKindCode].Short;
}

std::string TEventTerms::GetKindOfMissedPenaltyText(std::uint8_t Kind) const {
    if (Kind == mpUnknown)
        return "?";
    if (Kind < FirstMissedPenaltyCode || Kind > mpWide)
        throw EKVTInternalError();
    return FMissedPenalties[Kind - FirstMissedPenaltyCode].Long;
}

std::string TEventTerms::GetKindOfPenaltyText(std::uint8_t Kind) const {
    if (Kind == prUnknown)
        return "?";
    // Scored and missed come first; any other code must be a missed-penalty reason, which shares
    // that code space.
    if (Kind == prScored)
        return FPenaltyScored.Long;
    if (Kind == prMissed)
        return FPenaltyMissed.Long;
    if (Kind < FirstMissedPenaltyCode || Kind > mpWide)
        throw EKVTInternalError();
    return FMissedPenalties[Kind - FirstMissedPenaltyCode].Long;
}

std::string TEventTerms::GetKindOfBookingText(std::uint8_t Reason) const {
    if (Reason == brUnknown)
        return "?";
    if (Reason < FirstBookingReasonCode || Reason > brBrushingAway)
        throw EKVTInternalError();
    return FBookings[Reason - FirstBookingReasonCode].Long;
}

std::string TEventTerms::GetCardText(std::uint8_t Card) const {
    if (Card > cdRedCard)
        throw EKVTInternalError();
    return FCards[Card].Long;
}

std::string TEventTerms::GetCardShortText(std::uint8_t Card) const {
    if (Card > cdRedCard)
        throw EKVTInternalError();
    return FCards[Card].Short;
}

std::string TEventTerms::GetSideText(std::uint8_t Side) const {
    // sdNone and every other value give "?".
    if (Side != sdHost && Side != sdGuest)
        return "?";
    return FSides[Side - sdHost].Long;
}

std::string TEventTerms::GetSideShortText(std::uint8_t Side) const {
    if (Side != sdHost && Side != sdGuest)
        return "?";
    return FSides[Side - sdHost].Short;
}

std::string TEventTerms::GetMatchCaption(TMatchCaption Caption, bool Short) const {
    if (Caption >= MatchCaptionCount)
        throw EKVTInternalError();
    return FCaptions[Caption][Short ? 1 : 0];
}

std::uint8_t TEventTerms::ParseKindOfGoal(const std::string& Text, std::uint8_t Flags) const {
    // Flags bit 0 allows "?" and bit 1 allows "*"; otherwise the terms are tried in order and the
    // first match wins.
    if (Text == "?" && (Flags & 1))
        return gkUnknown;
    if (Text == "*" && (Flags & 2))
        return gkPlain;
    for (std::size_t I = 0; I < FGoalKinds.size(); ++I)
        if (TermMatches(FGoalKinds[I], Text))
            return static_cast<std::uint8_t>(FirstGoalKindCode + I);
    throw EKVTInvalidKindOfGoal(Text);
}

std::uint8_t TEventTerms::ParseKindOfMissedPenalty(const std::string& Text,
                                                   std::uint8_t Flags) const {
    if (Text == "?" && (Flags & 1))
        return mpUnknown;
    for (std::size_t I = 0; I < FMissedPenalties.size(); ++I)
        if (TermMatches(FMissedPenalties[I], Text))
            return static_cast<std::uint8_t>(FirstMissedPenaltyCode + I);
    throw EKVTInvalidKindOfMissedPenalty(Text);
}

std::uint8_t TEventTerms::ParseKindOfPenalty(const std::string& Text, std::uint8_t Flags) const {
    if (Text == "?" && (Flags & 1))
        return prUnknown;
    // The long text is checked directly as well as through the alternatives of the translated
    // text.
    if (Text == FPenaltyScored.Long || TermMatches(FPenaltyScored, Text))
        return prScored;
    if (Text == FPenaltyMissed.Long || TermMatches(FPenaltyMissed, Text))
        return prMissed;
    // "?" was answered above when allowed; here it would be the missed kick's unknown reason.
    return ParseKindOfMissedPenalty(Text, 0);
}

std::uint8_t TEventTerms::ParseKindOfBooking(const std::string& Text, std::uint8_t Flags) const {
    if (Text == "?" && (Flags & 1))
        return brUnknown;
    for (std::size_t I = 0; I < FBookings.size(); ++I)
        if (TermMatches(FBookings[I], Text))
            return static_cast<std::uint8_t>(FirstBookingReasonCode + I);
    throw EKVTInvalidKindOfBooking(Text);
}

std::uint8_t TEventTerms::ParseCardShort(const std::string& Text) const {
    // An empty text means a yellow card.
    if (Text.empty() || TermMatches(FCards[cdYellowCard], Text))
        return cdYellowCard;
    if (TermMatches(FCards[cdRedCard], Text))
        return cdRedCard;
    throw EKVTInvalidKindOfCard(Text);
}

std::uint8_t TEventTerms::ParseSide(const std::string& Text) const {
    // "?" is always accepted here; no flag is needed.
    if (Text == "?")
        return sdNone;
    if (TermMatches(FSides[0], Text))
        return sdHost;
    if (TermMatches(FSides[1], Text))
        return sdGuest;
    throw EKVTInvalidSide(Text);
}

namespace {

std::string MinutePart(TMinute Minute, bool Tracked) {
    // An unknown minute is dropped unless the column is tracked; otherwise the text is ", " plus
    // the minute's display text.
    if (IsUnknownMinute(Minute) && !Tracked)
        return std::string();
    return ", " + MinuteToDisplayText(Minute);
}

std::string JoinWithCommas(const std::vector<std::string>& Parts) {
    std::string Result;
    for (const std::string& Part : Parts)
        Result += (Result.empty() ? "" : ", ") + Part;
    return Result;
}

} // namespace

std::string TEventTerms::GetGoalInfoText(std::uint16_t Score, const std::string& Scorer,
                                         const std::vector<std::string>& Others, std::uint8_t Kind,
                                         std::uint16_t Minute,
                                         const TEventLineFlags& Tracked) const {
    // Four spaces stand in for a fully unknown, untracked score, instead of "?:? - ".
    std::string Line = IsScoreFullyUnknown(Score) && !Tracked.Score ? std::string(4, ' ')
                                                                    : ScoreToText(Score) + " - ";
    Line += Scorer;
    std::vector<std::string> Details = Others;
    // The goal kind is appended after the other names. Example: score 2:1, scorer X, others {Y}
    // and a known kind K give "2:1 - X (Y, K)" followed by the minute part.
    if (!IsPlainGoal(Kind) && (!IsGoalKindUnknown(Kind) || Tracked.Kind))
        Details.push_back(GetKindOfGoalText(Kind));
    if (!Details.empty())
        Line += " (" + JoinWithCommas(Details) + ")";
    return Line + MinutePart(Minute, Tracked.Minute);
}

std::string TEventTerms::GetMissedPenaltyInfoText(const std::string& Taker,
                                                  const std::string& Goalkeeper, std::uint8_t Kind,
                                                  std::uint16_t Minute,
                                                  const TEventLineFlags& Tracked) const {
    // Two spaces separate the caption from the taker.
    std::string Line = FMissedPenaltyCaption + "  " + Taker;
    std::vector<std::string> Details;
    if (!Goalkeeper.empty())
        Details.push_back(Goalkeeper);
    if (!IsWhyMissedUnknown(Kind) || Tracked.Kind)
        Details.push_back(GetKindOfMissedPenaltyText(Kind));
    if (!Details.empty())
        Line += " (" + JoinWithCommas(Details) + ")";
    return Line + MinutePart(Minute, Tracked.Minute);
}

std::string TEventTerms::GetPenaltyInfoText(std::uint16_t Score, const std::string& Kicker,
                                            std::uint8_t Result) const {
    return ScoreToText(Score) + " - " + Kicker + " (" + GetKindOfPenaltyText(Result) + ")";
}

std::string TEventTerms::GetBookingInfoText(const std::string& Person, std::uint16_t Minute,
                                            std::uint8_t Reason, std::uint8_t Card,
                                            const TEventLineFlags& Tracked) const {
    std::string Line = Person + MinutePart(Minute, Tracked.Minute);
    if (!IsBookingReasonUnknown(Reason) || Tracked.Kind)
        Line += " (" + GetKindOfBookingText(Reason) + ")";
    // Order: person, minute, optional reason in parentheses, then " - " and the card.
    return Line + " - " + GetCardText(Card);
}

std::string TEventTerms::GetLineUpInfoText(const std::string& Name, std::uint8_t State,
                                           std::uint16_t Minute) {
    const TLineUpTime Entry{State, Minute};
    // A definite starter is bare and a definite substitute is in parentheses with the minute; any
    // state that is not definitely one of these is put in braces.
    if (LineUpIsStarter3(Entry) == lTrue)
        return Name;
    if (LineUpIsSubstitute3(Entry) == lTrue)
        return "(" + Name + ", " + MinuteToDisplayText(Minute) + ")";
    return "{" + Name + "}";
}

void TEventTerms::FillList(const TTerm* First, std::size_t N, std::vector<std::string>& List,
                           int Flags) {
    List.clear();
    for (std::size_t I = 0; I < N; ++I) {
        const TTerm& Term = First[I];
        const std::size_t Before = List.size();
        std::string Rest = Term.Text;
        // Each alternative has its condition removed and is trimmed, with '&' stripped when
        // tfRemoveHotKeys is set; empty alternatives are skipped.
        while (!Rest.empty()) {
            std::string Alt = TakeAlternative(Rest);
            TakeCondition(Alt);
            Alt = Trim(Alt);
            if (Flags & tfRemoveHotKeys)
                std::erase(Alt, '&');
            if (!Alt.empty())
                List.push_back(Alt);
        }
        // An untranslated term is shown by its internal name, so that is what can be picked.
        if (List.size() == Before)
            List.push_back(Term.Name);
    }
    // The whole list is sorted at the end, so its order no longer follows the codes, and repeated
    // texts are kept.
    SortTexts(List);
}

void TEventTerms::FillKindOfGoalList(std::vector<std::string>& List, int Flags) const {
    FillList(FGoalKinds.data(), FGoalKinds.size(), List, Flags);
}

void TEventTerms::FillKindOfMissedPenaltyList(std::vector<std::string>& List, int Flags) const {
    FillList(FMissedPenalties.data(), FMissedPenalties.size(), List, Flags);
}

void TEventTerms::FillKindOfBookingList(std::vector<std::string>& List, int Flags) const {
    FillList(FBookings.data(), FBookings.size(), List, Flags);
}

const TEventTerms& EventTerms() {
    if (TSettings* S = GlobalSettings())
        return S->Terms();
    // Built once without a text manager, so the terms show their internal names.
    static const TEventTerms Untranslated(nullptr);
    return Untranslated;
}

// ---------------------------------------------------------------------------------------------

TSettings::TSettings(const std::string& Folder, const std::string& ShippedTexts)
    : FFolder(WithSeparator(Folder)) {
    // The ini must be open first, because the Read calls below use it.
    FIniFile = TIniFile(FFolder + SettingsFileName);

    const std::string Secondary = Read(ksSecondaryTranslation);
    const std::string Primary = Read(ksTranslationFile);
    FTextManager = std::make_unique<TTextManager>(
        FFolder + Primary, Secondary.empty() ? std::string() : FFolder + Secondary, ShippedTexts);
    FTextManager->SetText("capProgramName", "KVT");
    FTextManager->SetText("capProgramVersion", "version 1.7 beta");
    FTextManager->SetText("capProgramHomePage", "KVT home page");
    FTextManager->SetText("capProgramCopyright", "Copyright (c) the KVT authors");
    TTextManager::SetMissingKeysFile(FFolder + MissingKeysFileName);

    ILabelTranslator* PreviousTranslator = ActiveTranslator();
    // The new text manager becomes the active translator before the positions and items are
    // translated, so they use these texts. After success it stays active; after a failure the
    // previous translator is restored.
    SetActiveTranslator(FTextManager.get());
    try {
        FPositions = std::make_unique<TPositionList>();
        FPositions->Translate();
        FLinks.LoadFromIni(FIniFile, LinksSection);
        // A statistics file that cannot be read whole only raises a warning, and loading goes on.
        if (!FMyStats.LoadFromFile(FFolder + MyStatsFileName))
            MessageBoxLText(FMyStats.KeptFileWarning(), mtWarning, mbOK);
        FStatNames = ReadNameList(FFolder + StatNamesFileName);
        FStageNames = ReadNameList(FFolder + StageNamesFileName);
        for (const char* Key : TieBreakKeys)
            FTieBreakCaptions.push_back(FTextManager->Translate(Key, tfMessage));
        LoadDisplayStyle();
        FFontName = Read(ksFont);
        TranslateGlobalItems();
        TranslateLocationItems();
        TranslateStageItems();
        // Built last, once all texts are in place, since every term is translated when it is made.
        FTerms = std::make_unique<TEventTerms>(FTextManager.get());
        SetProgramMatchFilter(TMatchFilterDefaults());
    } catch (...) {
        SetActiveTranslator(PreviousTranslator);
        throw;
    }
    // Published only after everything has loaded, so the global pointer never names a half-built
    // object.
    gSettings.store(this);
    SetShortLabelFunc(ShortLabel);
}

TSettings::~TSettings() {
    TSettings* Self = this;
    // The compare-exchange clears the pointer only if it still names this object, so a newer
    // settings object stays published.
    if (gSettings.compare_exchange_strong(Self, nullptr))
        SetShortLabelFunc(nullptr);
    if (ActiveTranslator() == FTextManager.get())
        SetActiveTranslator(nullptr);
}

void TSettings::Save() {
    std::exception_ptr First;
    TLText FirstText;
    std::vector<std::string> Messages;
    // Each writer runs even when an earlier one failed; only exceptions derived from
    // std::exception are gathered, and any other kind escapes at once and skips the rest.
    const auto Try = [&](auto&& Write) {
        try {
            Write();
        } catch (const std::exception& E) {
            if (!First) {
                First = std::current_exception();
                if (const auto* Error = dynamic_cast<const EKVTError*>(&E))
                    FirstText = Error->LText();
            }
            Messages.push_back(E.what());
        }
    };
    Try([this] { FIniFile.UpdateFile(); });
    // A list that did not come whole from its file leaves the file as it is.
    if (FMyStats.MayOverwrite())
        Try([this] { FMyStats.SaveToFile(FFolder + MyStatsFileName); });
    Try([] { TTextManager::FlushMissingKeys(); });
    // A single failure is rethrown unchanged. Several become one EKVTErrorList, with the first
    // error's text (empty if it was not an EKVTError) and every message in order.
    if (Messages.size() == 1)
        std::rethrow_exception(First);
    if (Messages.size() > 1)
        throw EKVTErrorList(FirstText, Messages);
}

TKVTCompare TSettings::GetMergeCompare() const {
    return PersonIdentityCompare(MergeRuleIndex());
}

void TSettings::SaveLinks() {
    FLinks.SaveToIni(FIniFile, LinksSection);
}

std::string TSettings::ReadString(const std::string& Section, const std::string& Key,
                                  const std::string& Default) const {
    return FIniFile.ReadString(Section, Key, Default);
}

bool TSettings::ReadBool(const std::string& Section, const std::string& Key, bool Default) const {
    return FIniFile.ReadBool(Section, Key, Default);
}

int TSettings::ReadInteger(const std::string& Section, const std::string& Key, int Default) const {
    return FIniFile.ReadInteger(Section, Key, Default);
}

int TSettings::ReadChoice(const std::string& Section, const std::string& Key,
                          const TValueList& Values) const {
    // The stored text must match a list entry exactly. Example: for the merge rules, "F~S" gives
    // 3, while an unknown or missing text gives the default index 4.
    const int Index = Values.IndexOf(FIniFile.ReadString(Section, Key, Values.DefaultText()));
    return Index < 0 ? Values.DefaultIndex() : Index;
}

TKVTEditingDirection TSettings::ReadEditingDir(const std::string& Section,
                                               const std::string& Key) const {
    return TextToEditingDirection(FIniFile.ReadString(Section, Key, "None"));
}

void TSettings::WriteString(const std::string& Section, const std::string& Key,
                            const std::string& Value) {
    FIniFile.WriteString(Section, Key, Value);
}

void TSettings::WriteCheckBox(const std::string& Section, const std::string& Key, bool Checked) {
    // Booleans are stored as "Yes" or "No".
    FIniFile.WriteString(Section, Key, Checked ? "Yes" : "No");
}

void TSettings::WriteInteger(const std::string& Section, const std::string& Key, int Value) {
    FIniFile.WriteInteger(Section, Key, Value);
}

void TSettings::WriteChoice(const std::string& Section, const std::string& Key, int Index,
                            const TValueList& Values) {
    const bool InRange = Index >= 0 && Index < Values.Count();
    // An index outside the list stores the default text instead.
    FIniFile.WriteString(Section, Key, InRange ? Values.Strings(Index) : Values.DefaultText());
}

void TSettings::WriteEditingDir(const std::string& Section, const std::string& Key,
                                int SelectedIndex) {
    std::string Text = "None";
    // An index outside the known directions stores "None".
    if (SelectedIndex >= diNone && SelectedIndex <= diDown)
        EditingDirectionToText(static_cast<TKVTEditingDirection>(SelectedIndex), Text);
    FIniFile.WriteString(Section, Key, Text);
}

std::string TSettings::Read(const TTextSetting& S) const {
    return ReadString(S.Section, S.Key, S.Default);
}

bool TSettings::Read(const TBoolSetting& S) const {
    return ReadBool(S.Section, S.Key, S.Default);
}

int TSettings::Read(const TChoiceSetting& S) const {
    return ReadChoice(S.Section, S.Key, S.Values());
}

TKVTEditingDirection TSettings::Read(const TDirSetting& S) const {
    return ReadEditingDir(S.Section, S.Key);
}

void TSettings::Write(const TTextSetting& S, const std::string& Value) {
    WriteString(S.Section, S.Key, Value);
}

void TSettings::Write(const TBoolSetting& S, bool Value) {
    WriteCheckBox(S.Section, S.Key, Value);
}

void TSettings::Write(const TChoiceSetting& S, int Index) {
    WriteChoice(S.Section, S.Key, Index, S.Values());
}

void TSettings::Write(const TDirSetting& S, int SelectedIndex) {
    WriteEditingDir(S.Section, S.Key, SelectedIndex);
}

void TSettings::LoadDisplayStyle() {
    // Web navigation is on unless the stored choice is exactly Classic; the location list is a
    // tree only when Tree is stored.
    FWebNavigation = Read(ksNavigation) != NavigationValues().IndexOf("Classic");
    FTreeLocationList = Read(ksLocationListStyle) == LocationListStyleValues().IndexOf("Tree");
}

std::string TSettings::GetStageKindKey(int Kind) {
    static const char* const Keys[] = {"capPlayOff", "capRoundRobin", "capKnockoutRound",
                                       "capVirtual", "capMatchDay"};
    // Kinds 0 to 4 map to the keys in order; any other value gives an empty key.
    if (Kind < 0 || Kind > 4)
        return std::string();
    return Keys[Kind];
}

std::string TSettings::GetResultPairText(std::uint16_t Pair) {
    std::string First;
    std::string Second;
    // Low byte first. Example: 0x0301 gives "+:-"; a byte that is no result sign leaves its side
    // empty, so 0 gives ":".
    ResultSignToText(static_cast<std::uint8_t>(Pair & 0xFF), First);
    ResultSignToText(static_cast<std::uint8_t>(Pair >> 8), Second);
    return First + ":" + Second;
}

std::string TSettings::GetPlaceText(int N) {
    // Example: 3 gives "3.".
    return std::to_string(N) + ".";
}

TSettings* GlobalSettings() {
    return gSettings.load();
}

const TPositionList& ProgramPositions() {
    if (const TSettings* S = GlobalSettings())
        return S->Positions();
    // Used while no settings object is published, so the positions are untranslated.
    static const TPositionList Untranslated;
    return Untranslated;
}
