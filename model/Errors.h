#pragma once
// The program's exception family. User-facing errors carry a label key that is translated
// when the exception is made; impossible values raise the fixed internal error, failed
// text-to-number conversions the fixed conversion error.

#include <exception>
#include <string>
#include <vector>

#include "model/LText.h"

class EKVTError : public std::exception {
public:
    // Message = the text manager's TranslateText(Msg, 3).
    explicit EKVTError(const TLText& Msg);
    // Message = the text manager's Translate(Key, 3).
    explicit EKVTError(const std::string& Key);
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const { return FMessage; }
    const TLText& LText() const { return FLText; }

protected:
    // A message translated already.
    EKVTError(const TLText& Msg, std::string Message);

private:
    TLText FLText;
    std::string FMessage;
};

// The failures of a command that went on after each one: every message, one a line. The text
// of the first failure stands for the whole.
class EKVTErrorList : public EKVTError {
public:
    EKVTErrorList(const TLText& First, const std::vector<std::string>& Messages);
};

class EKVTInternalError : public std::exception {
public:
    const char* what() const noexcept override { return "Internal error"; }
};

class EKVTConvertError : public std::exception {
public:
    const char* what() const noexcept override { return "Convert error"; }
};

// Raised where arithmetic would overflow or an index or count is out of range.
class EIntOverflow : public std::exception {
public:
    const char* what() const noexcept override { return "Integer overflow"; }
};

class ERangeError : public std::exception {
public:
    const char* what() const noexcept override { return "Range check error"; }
};

// A file whose content cannot be what the program wrote: one message that names the file.
class EKVTDamagedFile : public EKVTError {
public:
    static constexpr const char* MessageKey = "msgDamagedFile";
    explicit EKVTDamagedFile(const std::string& FileName)
        : EKVTError(MakeLTextParams(MessageKey, FileName)) {}
};

// Domain errors: one constructor taking the offending text, which the message shows.
#define KVT_DECLARE_TEXT_ERROR(Name, Key)                                                         \
    class Name : public EKVTError {                                                               \
    public:                                                                                       \
        static constexpr const char* MessageKey = Key;                                            \
        explicit Name(const std::string& Text) : EKVTError(MakeLTextParams(Key, Text)) {}         \
    };

KVT_DECLARE_TEXT_ERROR(EKVTInvalidMinute, "msgInvalidMinute")
KVT_DECLARE_TEXT_ERROR(EKVTInvalidMinutesPlayed, "msgInvalidMinutesPlayed")
KVT_DECLARE_TEXT_ERROR(EKVTInvalidIntervalList, "msgInvalidIntervalList")
KVT_DECLARE_TEXT_ERROR(EKVTInvalidGameStructure, "msgInvalidGameStructure")
KVT_DECLARE_TEXT_ERROR(EKVTInvalidGoalsScored, "msgInvalidNumberOfGoalsScored")
KVT_DECLARE_TEXT_ERROR(EKVTInvalidSide, "msgInvalidSide")
KVT_DECLARE_TEXT_ERROR(EKVTInvalidTime, "msgInvalidTime")
KVT_DECLARE_TEXT_ERROR(EKVTInvalidKindOfGoal, "msgInvalidKindOfGoal")
KVT_DECLARE_TEXT_ERROR(EKVTInvalidKindOfMissedPenalty, "msgInvalidKindOfMissedPenalty")
KVT_DECLARE_TEXT_ERROR(EKVTInvalidKindOfBooking, "msgInvalidKindOfBooking")
KVT_DECLARE_TEXT_ERROR(EKVTInvalidKindOfCard, "msgInvalidKindOfCard")
KVT_DECLARE_TEXT_ERROR(EKVTInvalidShortname, "msgInvalidShortname")
KVT_DECLARE_TEXT_ERROR(EKVTInvalidStatValue, "msgInvalidStatValue")

#undef KVT_DECLARE_TEXT_ERROR
