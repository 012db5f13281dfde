/*
 * Validates, parses, prints and compares the 16-bit minute words, along with minutes played and
 * line-up entries. ParseMinute rethrows any std::exception from the strict parser as
 * EKVTInvalidMinute carrying the text. Printing refuses invalid words with EKVTInternalError.
 * Comparisons decide on the minute byte first, which puts start (0) before regular minutes
 * (1..240), the open period (251) and the end (252), and only then look at the added-time byte.
 */
#include "model/Minutes.h"

#include "model/Conversions.h"
#include "model/Errors.h"

// Start and end are valid only as bare words with added byte 0: a start or end byte carrying added
// time is neither regular nor open-period, so it falls through to false. The unknown minute is
// invalid here, so MinuteToTextOrUnknownEx tests for it first.
bool IsValidMinute(TMinute M) {
    if (M == MatchStartMinute || M == MatchEndMinute)
        return true;
    std::uint8_t A = AddedTimeByte(M);
    if (IsRegularMinute(M))
        return A <= atMaxAdded || A == atWholeMinute || A == atUnknown;
    if (IsOpenPeriodMinute(M))
        return (A >= 1 && A <= MaxOpenPeriodMinute) || A == atUnknown;
    return false;
}

void CheckMinute(TMinute M) {
    if (!IsValidMinute(M))
        throw EKVTInternalError();
}

TMinute MakeMinute(int Minute, int Added) {
    // Both parts must fit a byte before packing, so a negative or oversized value cannot spill
    // into the other byte.
    if (Minute < 0 || Minute > 255 || Added < 0 || Added > 255)
        throw EKVTInternalError();
    if (Minute == mbMatchStart || Minute == mbMatchEnd)
        Added = 0;
    TMinute M = static_cast<TMinute>(Minute | (Added << 8));
    CheckMinute(M);
    return M;
}

TMinute MakeOpenPeriodMinute(int N) {
    return MakeMinute(mbOpenPeriod, N);
}

namespace {
TMinute ParseMinuteStrict(const std::string& Text, std::uint8_t Options) {
    if (Text == "<" && (Options & poAllowStart))
        return MatchStartMinute;
    if (Text == ">" && (Options & poAllowEnd))
        return MatchEndMinute;
    int Minute = 0;
    int Added = atNone;
    if (!Text.empty() && Text[0] == '%' && (Options & poAllowOpen)) {
        Minute = mbOpenPeriod;
        // A bare "%" means some open-period minute (added byte 255), and "%7" gives number 7. This
        // number has no range check here, so a value outside 1..100 is caught only by the
        // CheckMinute below.
        Added = Text.size() > 1 ? StrToByte(Text.substr(1)) : atUnknown;
    } else if (auto Plus = Text.find('+'); Plus != std::string::npos) {
        // "90+3" gives minute 90 with 3 added, and "90+" leaves the amount unknown. An amount
        // outside 1..20 is rejected by the range parse.
        Minute = StrToByteInRange(Text.substr(0, Plus), mbFirstRegular, mbLastRegular);
        std::string Rest = Text.substr(Plus + 1);
        Added = Rest.empty() ? atUnknown : StrToByteInRange(Rest, 1, atMaxAdded);
    } else if (!Text.empty() && Text.back() == '=') {
        Minute = StrToByteInRange(Text.substr(0, Text.size() - 1), mbFirstRegular, mbLastRegular);
        Added = atWholeMinute;
    } else {
        Minute = StrToByteInRange(Text, mbFirstRegular, mbLastRegular);
    }
    TMinute M = static_cast<TMinute>(Minute | (Added << 8));
    CheckMinute(M);
    return M;
}
} // namespace

TMinute ParseMinute(const std::string& Text, std::uint8_t Options) {
    try {
        return ParseMinuteStrict(Text, Options);
    } catch (const std::exception&) {
        throw EKVTInvalidMinute(Text);
    }
}

TMinute ParseMinuteOrUnknown(const std::string& Text, std::uint8_t Options) {
    if (Text == "?" && (Options & poAllowUnknown))
        return UnknownMinute;
    return ParseMinute(Text, Options);
}

std::string MinuteToTextEx(TMinute M, bool NoApostrophe) {
    if (!IsValidMinute(M))
        throw EKVTInternalError();
    if (M == MatchStartMinute)
        return "<";
    if (M == MatchEndMinute)
        return ">";
    std::uint8_t A = AddedTimeByte(M);
    if (IsOpenPeriodMinute(M))
        return A == atUnknown ? "%" : '%' + std::to_string(A);
    const char* Apostrophe = NoApostrophe ? "" : "'";
    // With apostrophes, 90+3 prints as "90'+3'"; without them it prints as "90+3". An unknown
    // amount prints as "90'+" and the whole minute as "45'=".
    std::string S = std::to_string(MinuteByte(M)) + Apostrophe;
    if (A == atUnknown)
        return S + "+";
    if (A == atWholeMinute)
        return S + "=";
    if (A != atNone)
        S += '+' + std::to_string(A) + Apostrophe;
    return S;
}

std::string MinuteToTextOrUnknownEx(TMinute M, bool NoApostrophe) {
    if (IsUnknownMinute(M))
        return "?";
    return MinuteToTextEx(M, NoApostrophe);
}

std::string MinuteToText(TMinute M) {
    return MinuteToTextOrUnknownEx(M, true);
}

std::string MinuteToDisplayText(TMinute M) {
    return MinuteToTextOrUnknownEx(M, false);
}

TLogic IsMatchStartMinute3(TMinute M) {
    return IsUnknownMinute(M) ? lUnknown : LogicFromBoolean(MinuteByte(M) == mbMatchStart);
}

TLogic IsMatchEndMinute3(TMinute M) {
    return IsUnknownMinute(M) ? lUnknown : LogicFromBoolean(MinuteByte(M) == mbMatchEnd);
}

TLogic IsRegularMinute3(TMinute M) {
    return IsUnknownMinute(M) ? lUnknown : LogicFromBoolean(IsRegularMinute(M));
}

TLogic IsOpenPeriodMinute3(TMinute M) {
    return IsUnknownMinute(M) ? lUnknown : LogicFromBoolean(IsOpenPeriodMinute(M));
}

// When both sides carry added time, 1 is the smallest amount and the whole minute the largest, so
// these cases answer lTrue even against an unknown amount: (1, +) is lTrue, but (3, +) is
// lUnknown. With atNone on either side the raw bytes decide, atNone being 0.
TLogic AddedTimeLessOrEqual3(std::uint8_t A, std::uint8_t B) {
    if (A != atNone && B != atNone) {
        if (A == 1 || B == atWholeMinute)
            return lTrue;
        if (A == atUnknown || B == atUnknown)
            return lUnknown;
    }
    return LogicFromBoolean(A <= B);
}

// Mirror of the above: nothing lies after the whole minute or before 1, so (=, x) and (x, 1) are
// lFalse even with an unknown amount. atNone against any added time is lTrue, since 0 < B.
TLogic AddedTimeLess3(std::uint8_t A, std::uint8_t B) {
    if (A != atNone && B != atNone) {
        if (A == atWholeMinute || B == 1)
            return lFalse;
        if (A == atUnknown || B == atUnknown)
            return lUnknown;
    }
    return LogicFromBoolean(A < B);
}

// An unknown amount makes the answer unknown only against another added time, two unknown amounts
// included. Against atNone the bytes differ and the answer is lFalse.
TLogic AddedTimesEqual3(std::uint8_t A, std::uint8_t B) {
    if (A != atNone && B != atNone && (A == atUnknown || B == atUnknown))
        return lUnknown;
    return LogicFromBoolean(A == B);
}

TLogic MinutesEqual3(TMinute A, TMinute B) {
    if (IsUnknownMinute(A) || IsUnknownMinute(B))
        return lUnknown;
    if (MinuteByte(A) != MinuteByte(B))
        return lFalse;
    return AddedTimesEqual3(AddedTimeByte(A), AddedTimeByte(B));
}

TLogic MinuteLessOrEqualKnown3(TMinute A, TMinute B) {
    if (IsUnknownMinute(A) || IsUnknownMinute(B))
        return lUnknown;
    if (MinuteByte(A) != MinuteByte(B))
        return LogicFromBoolean(MinuteByte(A) < MinuteByte(B));
    return AddedTimeLessOrEqual3(AddedTimeByte(A), AddedTimeByte(B));
}

TLogic MinuteLessKnown3(TMinute A, TMinute B) {
    if (IsUnknownMinute(A) || IsUnknownMinute(B))
        return lUnknown;
    if (MinuteByte(A) != MinuteByte(B))
        return LogicFromBoolean(MinuteByte(A) < MinuteByte(B));
    return AddedTimeLess3(AddedTimeByte(A), AddedTimeByte(B));
}

TLogic MinuteLessOrEqual3(TMinute A, TMinute B) {
    // The start and end terms read one side only, so a start A or an end B can settle the result
    // even when the other minute is unknown, where the known comparison alone gives lUnknown.
    return LogicOr3(IsMatchStartMinute3(A), IsMatchEndMinute3(B), MinuteLessOrEqualKnown3(A, B));
}

TLogic MinuteLess3(TMinute A, TMinute B) {
    // An end A or a start B makes the result false whatever the other side is.
    return LogicAnd3(LogicNot(IsMatchEndMinute3(A)), LogicNot(IsMatchStartMinute3(B)),
                     MinuteLessKnown3(A, B));
}

// Orders by raw bytes, so special values sort too: the unknown minute (255) after the end word
// (252), and within one minute "=" (254) before "+" (255).
int CompareMinutes(TMinute A, TMinute B) {
    if (MinuteByte(A) != MinuteByte(B))
        return MinuteByte(A) < MinuteByte(B) ? -1 : 1;
    if (AddedTimeByte(A) != AddedTimeByte(B))
        return AddedTimeByte(A) < AddedTimeByte(B) ? -1 : 1;
    return 0;
}

// Added time is ignored, so 90+3 fits a 90-minute match. Open-period minutes fit only with
// AllowOpen, and a regular minute fits when Duration is at least its byte: minute 95 with Duration
// 90 gives lFalse. Minutes that are neither open-period nor regular, such as start and end, always
// fit.
TLogic MinuteWithinDuration3(TMinute M, std::uint8_t Duration, bool AllowOpen) {
    if (IsUnknownMinute(M))
        return lUnknown;
    TLogic Open = IsOpenPeriodMinute3(M);
    TLogic Regular = IsRegularMinute3(M);
    TLogic Fits =
        Duration == UnknownMinutesPlayed ? lUnknown : LogicFromBoolean(Duration >= MinuteByte(M));
    return LogicOr3(LogicAnd(Open, LogicFromBoolean(AllowOpen)), LogicAnd(Regular, Fits),
                    LogicNot(LogicOr(Open, Regular)));
}

std::uint8_t ParseMinutesPlayed(const std::string& Text) {
    try {
        return StrToByteInRange(Text, 0, MaxMinutesPlayed);
    } catch (const std::exception&) {
        throw EKVTInvalidMinutesPlayed(Text);
    }
}

std::uint8_t ParseMinutesPlayedOrUnknown(const std::string& Text, std::uint8_t Options) {
    if (Text == "?" && (Options & poAllowUnknown))
        return UnknownMinutesPlayed;
    return ParseMinutesPlayed(Text);
}

std::string MinutesPlayedToText(std::uint8_t B) {
    return std::to_string(B);
}

std::string MinutesPlayedToTextOrUnknown(std::uint8_t B) {
    return B == UnknownMinutesPlayed ? "?" : MinutesPlayedToText(B);
}

void CheckMinutesPlayed(std::uint8_t B) {
    if (B > MaxMinutesPlayed && B != UnknownMinutesPlayed)
        throw EKVTInternalError();
}

TLogic MinutesPlayedLessOrEqual3(std::uint8_t A, std::uint8_t B) {
    if (A == UnknownMinutesPlayed || B == UnknownMinutesPlayed)
        return lUnknown;
    return LogicFromBoolean(A <= B);
}

TLogic MinutesPlayedGreater3(std::uint8_t A, std::uint8_t B) {
    if (A == UnknownMinutesPlayed || B == UnknownMinutesPlayed)
        return lUnknown;
    return LogicFromBoolean(A > B);
}

// An A of 255 is compared as a number, so it gives lFalse for every known B.
TLogic MinutesPlayedAtLeast3(std::uint8_t A, std::uint8_t B) {
    if (B == UnknownMinutesPlayed)
        return lUnknown;
    return LogicFromBoolean(B >= A);
}

TLogic IsZeroMinutesPlayed3(std::uint8_t B) {
    if (B == UnknownMinutesPlayed)
        return lUnknown;
    return LogicFromBoolean(B == 0);
}

TLineUpTime ParseLineUpEntry(const std::string& Text, std::uint8_t Options) {
    // The four marks are matched before any minute parse, so "?" here always means an unknown
    // entry whatever the options say. Every other text is read as a substitution minute.
    if (Text == "?")
        return {lsUnknown, UnknownMinute};
    if (Text == "@")
        return {lsStarter, UnknownMinute};
    if (Text == "*")
        return {lsDidNotPlay, UnknownMinute};
    if (Text == "$")
        return {lsSubstitute, UnknownMinute};
    return {lsSubstitute, ParseMinuteOrUnknown(Text, Options)};
}

std::string LineUpEntryToText(const TLineUpTime& E) {
    switch (E.State) {
    case lsUnknown:
        return "?";
    case lsStarter:
        return "@";
    case lsDidNotPlay:
        return "*";
    default:
        return IsUnknownMinute(E.Minute) ? "$" : MinuteToText(E.Minute);
    }
}

bool IsLineUpEntryUnknown(const TLineUpTime& E) {
    // A substitute without a known minute counts as unknown here. lsUncertain does not, although
    // LineUpIsStarter3 and LineUpIsSubstitute3 treat it as unknown.
    return E.State == lsUnknown || (E.State == lsSubstitute && IsUnknownMinute(E.Minute));
}

TLogic LineUpIsStarter3(const TLineUpTime& E) {
    if (E.State == lsUnknown || E.State == lsUncertain)
        return lUnknown;
    return LogicFromBoolean(E.State == lsStarter);
}

TLogic LineUpIsSubstitute3(const TLineUpTime& E) {
    if (E.State == lsUnknown || E.State == lsUncertain)
        return lUnknown;
    return LogicFromBoolean(E.State == lsSubstitute);
}
