/*
 * Counts validation messages by kind in a six-slot array plus a running total. The two descendants
 * call the base AddMessage first, so their counts match a plain inspector, and then append a
 * record. The recording inspector stores the object each message names; the tournament inspector
 * stores the current object instead, and RemoveObject and ReplaceObject keep those records in step
 * as objects go or are swapped. AddLTextMessage and AddKeyMessage translate first and then call
 * the virtual AddMessage, so descendants record the translated text.
 */
#include "model/Inspector.h"

#include "model/Checked.h"

void TInspector::Clear() {
    FCounts.fill(0);
    FTotal = 0;
}

void TInspector::AddMessage(std::uint8_t Kind, int /*Code*/, TKVTObject* /*Obj*/,
                            const std::string& /*Text*/, const std::string& /*Subject*/) {
    // A kind of 6 or more still raises the total below, so GetMessageCount can exceed the sum of
    // all kind counts.
    if (Kind < FCounts.size())
        FCounts[Kind] = CheckedAdd(FCounts[Kind], 1);
    FTotal = CheckedAdd(FTotal, 1);
}

int TInspector::GetErrorCount() const {
    // Hints, warnings and kind 0 are left out of the error count.
    return FCounts[ikError] + FCounts[ikSyntaxError] + FCounts[ikDataError];
}

int TInspector::GetKindCount(std::uint8_t Kind) const {
    return Kind < FCounts.size() ? FCounts[Kind] : 0;
}

void TInspector::AddLTextMessage(std::uint8_t Kind, int Code, TKVTObject* Obj, const TLText& Text,
                                 const TLText& Subject) {
    AddMessage(Kind, Code, Obj, TranslateLText(Text, tfMessage),
               TranslateLText(Subject, tfMessage));
}

void TInspector::AddKeyMessage(std::uint8_t Kind, int Code, TKVTObject* Obj,
                               const std::string& Text, const std::string& SubjectKey) {
    AddMessage(Kind, Code, Obj, Text, TranslateKey(SubjectKey, tfMessage));
}

void InspectorKindToText(std::uint8_t Kind, std::string& S) {
    static const char* const Names[] = {"",           "Error", "Syntax Error",
                                        "Data Error", "Hint",  "Warning"};
    // Kind 0 sets S to the empty name; kind 6 or above leaves S as it was.
    if (Kind < std::size(Names))
        S = Names[Kind];
}

void TRecordingInspector::Clear() {
    TInspector::Clear();
    FMessages.clear();
}

void TRecordingInspector::AddMessage(std::uint8_t Kind, int Code, TKVTObject* Obj,
                                     const std::string& Text, const std::string& Subject) {
    TInspector::AddMessage(Kind, Code, Obj, Text, Subject);
    FMessages.push_back(TInspectorMessage{Kind, Code, Obj, Text, Subject});
}

void TTournamentInspector::Clear() {
    TInspector::Clear();
    FMessages.clear();
}

void TTournamentInspector::AddMessage(std::uint8_t Kind, int Code, TKVTObject* Obj,
                                      const std::string& Text, const std::string& Subject) {
    TInspector::AddMessage(Kind, Code, Obj, Text, Subject);
    // FCurrent is stored instead of Obj, so a message about another object is filed under the
    // object being checked; it is nullptr when none was set.
    FMessages.push_back(TInspectorMessage{Kind, Code, FCurrent, Text, Subject});
}

void TTournamentInspector::RemoveObject(const TKVTObject* Object) {
    // Only the stored messages go; the counters keep their counts, so GetMessageCount can then
    // exceed Messages().size().
    std::erase_if(FMessages, [Object](const TInspectorMessage& M) { return M.Obj == Object; });
    if (FCurrent == Object)
        FCurrent = nullptr;
}

void TTournamentInspector::ReplaceObject(const TKVTObject* OldObject, TKVTObject* NewObject) {
    for (TInspectorMessage& M : FMessages)
        if (M.Obj == OldObject)
            M.Obj = NewObject;
    if (FCurrent == OldObject)
        FCurrent = NewObject;
}
