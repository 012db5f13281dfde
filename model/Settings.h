#pragma once
// The program-wide settings: "kvt.ini" in the program folder, the label text manager, the
// user's lists (positions, links, user statistics), the suggestion lists and the translated
// terms of match events. One object lives from start-up to exit; while the folder search runs
// its worker thread only reads it.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/EditingDirection.h"
#include "model/IniFile.h"
#include "model/KVTObject.h"
#include "model/UserStats.h"

class TTextManager;

// ---------------------------------------------------------------------------------------------
// Program folder.

// The folder of the running executable, with a trailing separator.
std::string GetExecutableFolder();
// The folder named by the environment variable KVT_HOME, else the executable's folder; always
// with a trailing separator.
std::string GetProgramFolder();
// The default translation file shipped beside the executable. Its texts stand in when the
// program folder has no translation file of the name the settings give (a KVT_HOME naming a
// folder without one), so that messages still read as sentences.
std::string ShippedTranslationFile();

// ---------------------------------------------------------------------------------------------
// Allowed texts of a setting.

class TValueList {
public:
    TValueList(std::vector<std::string> Texts, int DefaultIndex);

    int Count() const { return static_cast<int>(FTexts.size()); }
    const std::string& Strings(int Index) const; // range-checked
    int DefaultIndex() const { return FDefaultIndex; }
    const std::string& DefaultText() const { return Strings(FDefaultIndex); }
    // Case-sensitive; -1 when absent.
    int IndexOf(const std::string& Text) const;

private:
    std::vector<std::string> FTexts;
    int FDefaultIndex;
};

const TValueList& NavigationValues();        // "Classic", "Web"
const TValueList& EditorSuggestionsValues(); // "Off", "AutoComplete", "List"
const TValueList& MatchesInCellValues();     // "All", "Home"
const TValueList& MergeRulesValues();        // "S", "F", "FD", "F~S", "FD~S"
const TValueList& LocationListStyleValues(); // "Tree", "List"

// "None", "Right", "Down"; Text is left unchanged for any other value.
void EditingDirectionToText(TKVTEditingDirection Direction, std::string& Text);
// ASCII case ignored: "DOWN" and "RIGHT"; anything else is no direction.
TKVTEditingDirection TextToEditingDirection(const std::string& Text);

// ---------------------------------------------------------------------------------------------
// The keys of "kvt.ini".

struct TTextSetting {
    const char* Section;
    const char* Key;
    const char* Default;
};

struct TBoolSetting {
    const char* Section;
    const char* Key;
    bool Default;
};

struct TChoiceSetting {
    const char* Section;
    const char* Key;
    const TValueList& (*Values)();
};

// Stored as "None", "Right" or "Down"; "None" by default.
struct TDirSetting {
    const char* Section;
    const char* Key;
};

inline constexpr TTextSetting ksFont{"General", "Font", "Tahoma"};
inline constexpr TTextSetting ksTranslationFile{"General", "TranslationFile", "default.lng"};
inline constexpr TTextSetting ksSecondaryTranslation{"General", "SecondaryTranslation", ""};
inline constexpr TBoolSetting ksDisplaySplashScreen{"General", "DisplaySplashScreen", true};
inline constexpr TChoiceSetting ksNavigation{"General", "Navigation", NavigationValues};
inline constexpr TChoiceSetting ksLocationListStyle{"Style", "LocationListStyle",
                                                    LocationListStyleValues};
inline constexpr TDirSetting ksGoalEditingDir{"MatchEditor", "GoalEditingDir"};
inline constexpr TDirSetting ksBookingEditingDir{"MatchEditor", "BookingEditingDir"};
inline constexpr TDirSetting ksMissedPenEditingDir{"MatchEditor", "MissedPenEditingDir"};
inline constexpr TDirSetting ksPenShootoutEditingDir{"MatchEditor", "PenShootoutEditingDir"};
inline constexpr TDirSetting ksLineUpEditingDir{"MatchEditor", "LineUpEditingDir"};
inline constexpr TDirSetting ksPlayerStatsEditingDir{"MatchEditor", "PlayerStatsEditingDir"};
inline constexpr TDirSetting ksTeamStatsEditingDir{"MatchEditor", "TeamStatsEditingDir"};
inline constexpr TChoiceSetting ksMatchesInCell{"MatchGrid", "MatchesInCell", MatchesInCellValues};
inline constexpr TChoiceSetting ksEditorSuggestions{"MatchGrid", "EditorSuggestions",
                                                    EditorSuggestionsValues};
inline constexpr TBoolSetting ksShowNewMatch{"MatchGrid", "ShowNewMatch", false};
inline constexpr TBoolSetting ksExtendedPopupMenu{"MatchGrid", "ExtendedPopupMenu", false};
inline constexpr TBoolSetting ksStageTreeExpanded{"TourOptions", "StageTreeExpanded", true};
inline constexpr TBoolSetting ksShowOpponentNames{"TeamByPlayersByMatches", "ShowOpponentNames",
                                                  false};
inline constexpr TDirSetting ksTableEditingDir{"Tables", "TableEditingDir"};
inline constexpr TChoiceSetting ksMergeRules{"Collection", "MergeRules", MergeRulesValues};

inline constexpr const char* LinksSection = "Links";
// The main window keeps its toolbar positions here: toolbar name + "Left" / "Top".
inline constexpr const char* MenuSection = "Menu";
// Keys of the forms that keep their size (sections "Selector" and "TourExplorer").
inline constexpr const char* WidthKey = "Width";
inline constexpr const char* HeightKey = "Height";

inline constexpr const char* SettingsFileName = "kvt.ini";
inline constexpr const char* StatNamesFileName = "stats.txt";
inline constexpr const char* StageNamesFileName = "stages.txt";
inline constexpr const char* MissingKeysFileName = "missingkeys.txt";

// ---------------------------------------------------------------------------------------------
// Translated terms of match events.

enum TMatchCaption : std::uint8_t {
    mcAnnuled,
    mcTechnical,
    mcHome,
    mcAway,
    mcOnNeutral,
    mcOnPenalties,
};
constexpr int MatchCaptionCount = 6;

// Which parts of a match sheet line the keeper tracks: a tracked part that is unknown shows
// as "?" rather than being left out.
struct TEventLineFlags {
    bool Score = false;
    bool Minute = false;
    bool Kind = false; // the kind of goal, why a penalty was missed, a booking's reason
};

// The terms are read once, from the text manager given (the internal names when there is
// none or a term has no text), and never change afterwards, so any thread may read them.
class TEventTerms {
public:
    explicit TEventTerms(const TTextManager* Texts);

    // "?" for 255, "*" for 0, the term for 1..5; EKVTInternalError otherwise.
    std::string GetKindOfGoalText(std::uint8_t Kind) const;
    // The short form of a goal kind 1..5.
    std::string GetKindOfGoalShortText(std::uint8_t Kind) const;
    // "?" for 0, the term for 6..8.
    std::string GetKindOfMissedPenaltyText(std::uint8_t Kind) const;
    // "?" for 1, scored for 0, missed for 255, the missed-penalty terms for 6..8.
    std::string GetKindOfPenaltyText(std::uint8_t Kind) const;
    // "?" for 0, the term for 9..24.
    std::string GetKindOfBookingText(std::uint8_t Reason) const;
    std::string GetCardText(std::uint8_t Card) const;
    std::string GetCardShortText(std::uint8_t Card) const;
    // Host and guest; "?" for any other side.
    std::string GetSideText(std::uint8_t Side) const;
    std::string GetSideShortText(std::uint8_t Side) const;
    std::string GetMatchCaption(TMatchCaption Caption, bool Short) const;

    // Flags bit 0 accepts "?" for the unknown value; bit 1 accepts "*" for the plain goal.
    // A kind matches one alternative of its term's text or its internal name.
    std::uint8_t ParseKindOfGoal(const std::string& Text, std::uint8_t Flags) const;
    std::uint8_t ParseKindOfMissedPenalty(const std::string& Text, std::uint8_t Flags) const;
    std::uint8_t ParseKindOfPenalty(const std::string& Text, std::uint8_t Flags) const;
    std::uint8_t ParseKindOfBooking(const std::string& Text, std::uint8_t Flags) const;
    // The empty text is yellow.
    std::uint8_t ParseCardShort(const std::string& Text) const;
    // "?" gives 0.
    std::uint8_t ParseSide(const std::string& Text) const;

    // Lines of the match sheet. A part the flags call tracked shows a missing score, minute,
    // kind or reason as "?"; an untracked part that is unknown is left out. Names are display
    // names; an empty goalkeeper is none.
    std::string GetGoalInfoText(std::uint16_t Score, const std::string& Scorer,
                                const std::vector<std::string>& Others, std::uint8_t Kind,
                                std::uint16_t Minute, const TEventLineFlags& Tracked) const;
    std::string GetMissedPenaltyInfoText(const std::string& Taker, const std::string& Goalkeeper,
                                         std::uint8_t Kind, std::uint16_t Minute,
                                         const TEventLineFlags& Tracked) const;
    std::string GetPenaltyInfoText(std::uint16_t Score, const std::string& Kicker,
                                   std::uint8_t Result) const;
    std::string GetBookingInfoText(const std::string& Person, std::uint16_t Minute,
                                   std::uint8_t Reason, std::uint8_t Card,
                                   const TEventLineFlags& Tracked) const;
    // The starter's name, "(" name ", " minute ")" for a substitute, else "{" name "}".
    static std::string GetLineUpInfoText(const std::string& Name, std::uint8_t State,
                                         std::uint16_t Minute);

    // Every alternative of each kind's term, sorted (Flags bit 0 removes "&").
    void FillKindOfGoalList(std::vector<std::string>& List, int Flags) const;
    void FillKindOfMissedPenaltyList(std::vector<std::string>& List, int Flags) const;
    void FillKindOfBookingList(std::vector<std::string>& List, int Flags) const;

private:
    struct TTerm {
        std::string Name; // internal name
        std::string Long;
        std::string Short;
        std::string Text; // the whole label text, for reading typed terms back
    };
    static TTerm MakeTerm(const TTextManager* Texts, const std::string& Name);
    static bool TermMatches(const TTerm& Term, const std::string& Text);
    static void FillList(const TTerm* First, std::size_t N, std::vector<std::string>& List,
                         int Flags);

    std::array<TTerm, 5> FGoalKinds;
    std::array<TTerm, 3> FMissedPenalties;
    std::array<TTerm, 16> FBookings;
    TTerm FPenaltyScored;
    TTerm FPenaltyMissed;
    std::array<TTerm, 2> FCards;
    std::array<TTerm, 2> FSides;
    std::array<std::array<std::string, 2>, MatchCaptionCount> FCaptions;
    std::string FMissedPenaltyCaption;
};

// The terms of the settings object, or terms made of the internal names when there is none.
const TEventTerms& EventTerms();

// ---------------------------------------------------------------------------------------------

class TSettings {
public:
    // Reads everything from Folder (with or without a trailing separator) and becomes the
    // process-wide settings object and its text manager the active translator. ShippedTexts
    // is read when Folder lacks the translation file.
    explicit TSettings(const std::string& Folder,
                       const std::string& ShippedTexts = ShippedTranslationFile());
    ~TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    // With a trailing separator.
    const std::string& GetFolder() const { return FFolder; }
    // Writes "kvt.ini", then "mystatsp.txt" (unless the user statistics keep a file they did
    // not read whole), then the missing-keys list. Every file is tried; a failure is thrown
    // afterwards, several together as one EKVTErrorList that names each file with its reason.
    void Save();

    // Plain reading and writing of "kvt.ini" for the forms.
    std::string ReadString(const std::string& Section, const std::string& Key,
                           const std::string& Default) const;
    bool ReadBool(const std::string& Section, const std::string& Key, bool Default) const;
    int ReadInteger(const std::string& Section, const std::string& Key, int Default) const;
    // The index of the stored text, case-sensitive; the default index when absent or unknown.
    int ReadChoice(const std::string& Section, const std::string& Key,
                   const TValueList& Values) const;
    TKVTEditingDirection ReadEditingDir(const std::string& Section, const std::string& Key) const;
    void WriteString(const std::string& Section, const std::string& Key, const std::string& Value);
    // "Yes" or "No".
    void WriteCheckBox(const std::string& Section, const std::string& Key, bool Checked);
    void WriteInteger(const std::string& Section, const std::string& Key, int Value);
    // The text at Index; the default text when Index is out of range.
    void WriteChoice(const std::string& Section, const std::string& Key, int Index,
                     const TValueList& Values);
    // The direction text of a combo box's selected index ("None" out of range).
    void WriteEditingDir(const std::string& Section, const std::string& Key, int SelectedIndex);

    // The same through the key table above.
    std::string Read(const TTextSetting& S) const;
    bool Read(const TBoolSetting& S) const;
    int Read(const TChoiceSetting& S) const;
    TKVTEditingDirection Read(const TDirSetting& S) const;
    void Write(const TTextSetting& S, const std::string& Value);
    void Write(const TBoolSetting& S, bool Value);
    void Write(const TChoiceSetting& S, int Index);
    void Write(const TDirSetting& S, int SelectedIndex);

    void LoadDisplayStyle();
    bool WebNavigation() const { return FWebNavigation; }
    bool TreeLocationList() const { return FTreeLocationList; }
    const std::string& FontName() const { return FFontName; }
    bool GetDisplaySplashScreen() const { return Read(ksDisplaySplashScreen); }

    // The merge rule chosen by the forms (an index of MergeRulesValues); the search may set it
    // from its worker thread.
    int MergeRuleIndex() const { return FMergeRuleIndex.load(); }
    void SetMergeRuleIndex(int Index) { FMergeRuleIndex.store(Index); }
    // The person comparison of the chosen merge rule, by which players are merged and sorted.
    TKVTCompare GetMergeCompare() const;

    // "capPlayOff", "capRoundRobin", "capKnockoutRound", "capVirtual", "capMatchDay" for the
    // stage kinds 0..4; empty for any other kind.
    static std::string GetStageKindKey(int Kind);
    // "+", "=" or "-" of each byte, joined by ":".
    static std::string GetResultPairText(std::uint16_t Pair);
    // The rank column: "3.".
    static std::string GetPlaceText(int N);

    const TEventTerms& Terms() const { return *FTerms; }
    std::string GetKindOfGoalText(std::uint8_t Kind) const {
        return FTerms->GetKindOfGoalText(Kind);
    }
    std::string GetKindOfMissedPenaltyText(std::uint8_t Kind) const {
        return FTerms->GetKindOfMissedPenaltyText(Kind);
    }
    std::string GetKindOfPenaltyText(std::uint8_t Kind) const {
        return FTerms->GetKindOfPenaltyText(Kind);
    }
    std::string GetKindOfBookingText(std::uint8_t Reason) const {
        return FTerms->GetKindOfBookingText(Reason);
    }
    std::string GetCardText(std::uint8_t Card) const { return FTerms->GetCardText(Card); }
    std::string GetCardShortText(std::uint8_t Card) const {
        return FTerms->GetCardShortText(Card);
    }
    std::string GetSideText(std::uint8_t Side) const { return FTerms->GetSideText(Side); }
    std::uint8_t ParseKindOfGoal(const std::string& Text, std::uint8_t Flags) const {
        return FTerms->ParseKindOfGoal(Text, Flags);
    }
    std::uint8_t ParseKindOfMissedPenalty(const std::string& Text, std::uint8_t Flags) const {
        return FTerms->ParseKindOfMissedPenalty(Text, Flags);
    }
    std::uint8_t ParseKindOfPenalty(const std::string& Text, std::uint8_t Flags) const {
        return FTerms->ParseKindOfPenalty(Text, Flags);
    }
    std::uint8_t ParseKindOfBooking(const std::string& Text, std::uint8_t Flags) const {
        return FTerms->ParseKindOfBooking(Text, Flags);
    }
    std::uint8_t ParseCardShort(const std::string& Text) const {
        return FTerms->ParseCardShort(Text);
    }
    std::uint8_t ParseSide(const std::string& Text) const { return FTerms->ParseSide(Text); }
    void FillKindOfGoalList(std::vector<std::string>& List, int Flags) const {
        FTerms->FillKindOfGoalList(List, Flags);
    }
    void FillKindOfMissedPenaltyList(std::vector<std::string>& List, int Flags) const {
        FTerms->FillKindOfMissedPenaltyList(List, Flags);
    }
    void FillKindOfBookingList(std::vector<std::string>& List, int Flags) const {
        FTerms->FillKindOfBookingList(List, Flags);
    }

    TIniFile& IniFile() { return FIniFile; }
    const TIniFile& IniFile() const { return FIniFile; }
    TTextManager& TextManager() const { return *FTextManager; }
    TPositionList& Positions() { return *FPositions; }
    const TPositionList& Positions() const { return *FPositions; }
    TLinkList& Links() { return FLinks; }
    const TLinkList& Links() const { return FLinks; }
    TMyStatList& MyStats() { return FMyStats; }
    const TMyStatList& MyStats() const { return FMyStats; }
    // The nine tie-break names in tie-break order.
    const std::vector<std::string>& TieBreakCaptions() const { return FTieBreakCaptions; }
    const std::vector<std::string>& StatNameSuggestions() const { return FStatNames; }
    const std::vector<std::string>& StageNameSuggestions() const { return FStageNames; }

    // Writes the link list into [Links] (the link dialog closes).
    void SaveLinks();

private:
    std::string FFolder;
    std::unique_ptr<TPositionList> FPositions;
    std::vector<std::string> FTieBreakCaptions;
    TIniFile FIniFile;
    std::unique_ptr<TTextManager> FTextManager;
    TLinkList FLinks;
    TMyStatList FMyStats;
    std::atomic<int> FMergeRuleIndex{4};
    bool FWebNavigation = true;
    bool FTreeLocationList = false;
    std::string FFontName;
    std::vector<std::string> FStatNames;
    std::vector<std::string> FStageNames;
    std::unique_ptr<TEventTerms> FTerms;
};

// The one settings object, or nullptr when none exists (tests, early start-up).
TSettings* GlobalSettings();

// The settings' positions; without a settings object the untranslated ones, so that a file
// read and written by a program without settings keeps its players' positions.
const TPositionList& ProgramPositions();
