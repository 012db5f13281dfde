#pragma once
// The sink of validation findings: checks that must report many problems at once write them
// here instead of raising, and the inspector counts them by kind.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/LText.h"

class TKVTObject;

// Message kinds; 1 to 3 count as errors.
constexpr std::uint8_t ikNone = 0;
constexpr std::uint8_t ikError = 1;
constexpr std::uint8_t ikSyntaxError = 2;
constexpr std::uint8_t ikDataError = 3;
constexpr std::uint8_t ikHint = 4;
constexpr std::uint8_t ikWarning = 5;

class TInspector {
public:
    virtual ~TInspector() = default;

    virtual void Clear();
    // Descendants that store or list the message call this first. A kind outside 0..5 counts
    // in the total only.
    virtual void AddMessage(std::uint8_t Kind, int Code, TKVTObject* Obj, const std::string& Text,
                            const std::string& Subject);

    int GetMessageCount() const { return FTotal; }
    int GetErrorCount() const;
    int GetKindCount(std::uint8_t Kind) const;

    // Text and Subject translated with flags 3.
    void AddLTextMessage(std::uint8_t Kind, int Code, TKVTObject* Obj, const TLText& Text,
                         const TLText& Subject);
    // Text as it stands, SubjectKey translated with flags 3.
    void AddKeyMessage(std::uint8_t Kind, int Code, TKVTObject* Obj, const std::string& Text,
                       const std::string& SubjectKey);

private:
    std::array<int, 6> FCounts{};
    int FTotal = 0;
};

// The fixed, untranslated name of a kind; any other kind leaves S unchanged.
void InspectorKindToText(std::uint8_t Kind, std::string& S);

struct TInspectorMessage {
    std::uint8_t Kind;
    int Code;
    TKVTObject* Obj;
    std::string Text;
    std::string Subject;
};

// Keeps every message in order, for listings and tests.
class TRecordingInspector : public TInspector {
public:
    void Clear() override;
    void AddMessage(std::uint8_t Kind, int Code, TKVTObject* Obj, const std::string& Text,
                    const std::string& Subject) override;
    const std::vector<TInspectorMessage>& Messages() const { return FMessages; }

private:
    std::vector<TInspectorMessage> FMessages;
};

// Keeps every message with the object being checked when it came (the match a check of the
// whole tournament is at), whatever object the message itself names.
class TTournamentInspector : public TInspector {
public:
    void SetCurrentObject(TKVTObject* Object) { FCurrent = Object; }
    TKVTObject* CurrentObject() const { return FCurrent; }

    void Clear() override;
    void AddMessage(std::uint8_t Kind, int Code, TKVTObject* Obj, const std::string& Text,
                    const std::string& Subject) override;
    // In the order reported; each message's Obj is the object current when it came.
    const std::vector<TInspectorMessage>& Messages() const { return FMessages; }

    // The object is about to go: its messages go too. The counters stay as they were.
    void RemoveObject(const TKVTObject* Object);
    // The messages of OldObject are kept for NewObject.
    void ReplaceObject(const TKVTObject* OldObject, TKVTObject* NewObject);

private:
    TKVTObject* FCurrent = nullptr; // not owned
    std::vector<TInspectorMessage> FMessages;
};
