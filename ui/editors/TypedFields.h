#pragma once
// The typed header fields of the match editor (edits and combo boxes whose empty text stands
// for their definition's placeholder), the inspectors that collect the messages of a build,
// and the item lookup that turns typed names into players, teams, referees and locations. A
// text that does not convert never raises to the user while typing: it becomes one
// syntax-error message and the field takes its fallback.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/Errors.h"
#include "model/GameStructure.h"
#include "model/Inspector.h"
#include "model/PackedDate.h"
#include "ui/editors/FieldDefinitions.h"

class QComboBox;
class QLineEdit;
class TItem;
class TItemList;
class TKVTObject;

// Collects the messages of a build. With the compile flag set, names that are new to the
// tournament only go to the temporary lists (and give a hint); with it clear they are added
// to the tournament's lists.
class TEditInspector : public TInspector {
public:
    explicit TEditInspector(bool Compile) : FCompile(Compile) {}
    bool Compile() const { return FCompile; }

private:
    bool FCompile;
};

// Lists every message as "[kind] subject: message".
class TCompileInspector : public TEditInspector {
public:
    TCompileInspector() : TEditInspector(true) {}
    void Clear() override;
    void AddMessage(std::uint8_t Kind, int Code, TKVTObject* Obj, const std::string& Text,
                    const std::string& Subject) override;
    const std::vector<std::string>& Lines() const { return FLines; }
    // The lines, one a line, as the message page shows them.
    QString Text() const;
    // The last message (Marked) quotes a text the code page cannot hold: the page shows it
    // as Typed (UTF-8), the text as the user typed it.
    void QuoteTypedText(const std::string& Marked, const std::string& Typed);

private:
    std::vector<std::string> FLines;
    // FLines as the page shows them.
    std::vector<QString> FShownLines;
};

// Only counts; used for the final build that creates the new items.
class TSilentInspector : public TEditInspector {
public:
    TSilentInspector() : TEditInspector(false) {}
};

// ---- Header fields -------------------------------------------------------------------------

// The bytes of a typed text; a character the code page cannot hold is a syntax error of the
// field and gives nothing.
std::optional<std::string> ReadFieldText(TInspector& Inspector, const std::string& CaptionKey,
                                         const QString& Text);
// The text, or the definition's placeholder when it is empty.
std::string FieldValueText(const std::string& Text, const TDefinition* Definition);
// The text to store for a printed value: empty when it equals the placeholder.
std::string StoredText(const std::string& Printed, const TDefinition* Definition);
// Stores a printed value without firing the field's change signals.
void SetFieldText(QLineEdit* Edit, const std::string& Printed, const TDefinition* Definition);
void SetFieldText(QComboBox* Combo, const std::string& Printed, const TDefinition* Definition);
// Shows the definition's placeholder in silver while the field is empty.
void ShowPlaceholder(QLineEdit* Edit, const TDefinition* Definition);
void ShowPlaceholder(QComboBox* Combo, const TDefinition* Definition);

// ---- Conversions ----------------------------------------------------------------------------

// Runs Convert; an EKVTError becomes a syntax error of the field and the fallback is
// returned. Other exceptions pass through.
template <class T, class F>
T ConvertField(TInspector& Inspector, const std::string& CaptionKey, F&& Convert, T Fallback);
void ReportSyntaxError(TInspector& Inspector, const std::string& CaptionKey,
                       const std::string& Message);
// The error's message as a syntax error of the field; a refused typed text is quoted as typed.
void ReportSyntaxError(TInspector& Inspector, const std::string& CaptionKey, const EKVTError& E);

std::int32_t ParseStatValue32Field(TInspector& I, const std::string& Key, const std::string& Text,
                                   std::uint8_t HalfUnits, std::uint8_t Flags);
TPackedTime ParseTimeField(TInspector& I, const std::string& Key, const std::string& Text,
                           std::uint8_t Options);
// No game structure for an empty text, and for a text that does not convert.
std::unique_ptr<TGameStructure> ParseGameStructureField(TInspector& I, const std::string& Key,
                                                        const std::string& Text);

// ---- Items ------------------------------------------------------------------------------------

// The temporary lists of new items: one list of each kind, kept in the work value of the
// tournament's list while the editor is open.
class TNewItemLists {
public:
    TNewItemLists() = default;
    TNewItemLists(const TNewItemLists&) = delete;
    TNewItemLists& operator=(const TNewItemLists&) = delete;
    ~TNewItemLists();
    // Makes an empty temporary list for each of the lists.
    void Create(const std::vector<TItemList*>& Lists);
    // Empties every temporary list; the items they held are freed.
    void Empty();
    // Frees the temporary lists and clears the work values.
    void Free();
    bool Active() const { return !FLists.empty(); }

private:
    std::vector<std::pair<TItemList*, TItemList*>> FLists; // tournament list, temporary list
};

// The item a name stands for: "?" (option bit 0) the null item, "*" (bit 1) the special item,
// otherwise the item of that name, which is created (compile flag clear) or only listed as
// new with a hint (compile flag set) when the tournament does not have it. The name is cut to
// 30 characters; an empty name reads the placeholder. An invalid name is a syntax error of the
// field and gives the list's null item.
TItem* FindItemField(TEditInspector& Inspector, const std::string& CaptionKey,
                     const std::string& Placeholder, std::uint8_t Options, const std::string& Name,
                     TItemList& List);

template <class T, class F>
T ConvertField(TInspector& Inspector, const std::string& CaptionKey, F&& Convert, T Fallback) {
    try {
        return std::forward<F>(Convert)();
    } catch (const EKVTError& E) {
        ReportSyntaxError(Inspector, CaptionKey, E);
    }
    return Fallback;
}
