#pragma once
// How a field of the match editor is read and shown: the placeholder it stands for when it is
// empty, the options of its parser and the page of the list panel that offers its values.

#include <cstdint>
#include <string>
#include <utility>

#include "model/ParseOptions.h"

class QListWidget;
class QWidget;
class TKVTStringList;

// One page of the list panel: the list box on it and the strings the list box shows.
struct TListSheet {
    QWidget* Sheet = nullptr;
    QListWidget* ListBox = nullptr;
    const TKVTStringList* Strings = nullptr;
};

// The page of the list panel that offers values for a field. The players reference is
// re-pointed to the players page the user chose last.
class TListReference {
public:
    explicit TListReference(const TListSheet* Sheet = nullptr) : FSheet(Sheet) {}

    void SetSheet(const TListSheet* Sheet) { FSheet = Sheet; }
    const TListSheet* Sheet() const { return FSheet; }
    // Makes the page the current page of the tab widget (or stack) that holds it.
    void Activate() const;

private:
    const TListSheet* FSheet;
};

class TDefinition {
public:
    explicit TDefinition(std::string APlaceholder = {}, TListReference* AList = nullptr)
        : Placeholder(std::move(APlaceholder)), List(AList) {}
    virtual ~TDefinition() = default;

    bool HasList() const { return List && List->Sheet(); }
    void ActivateList() const;
    bool IsListSheet(const QWidget* Sheet) const;
    QListWidget* GetListBox() const;
    const TKVTStringList* GetStrings() const;
    // The list box selects the entry nearest to Text and scrolls it to ten rows below its top.
    void FollowText(const std::string& Text) const;

    std::string Placeholder;
    TListReference* List;
};

// Names of items, kinds of events, sides: poAllowUnknown and poAllowNone.
class TCommonDefinition : public TDefinition {
public:
    TCommonDefinition(std::uint8_t AOptions, std::string APlaceholder,
                      TListReference* AList = nullptr)
        : TDefinition(std::move(APlaceholder), AList), Options(AOptions) {}
    std::uint8_t Options;
};

class TGoalsScoredDefinition : public TDefinition {
public:
    TGoalsScoredDefinition(std::uint8_t AOptions, std::string APlaceholder)
        : TDefinition(std::move(APlaceholder)), Options(AOptions) {}
    std::uint8_t Options;
};

// The bits of the minute family: poAllowUnknown, poAllowStart, poAllowEnd, poAllowOpen.
class TMinuteDefinition : public TDefinition {
public:
    TMinuteDefinition(std::uint8_t AOptions, std::string APlaceholder)
        : TDefinition(std::move(APlaceholder)), Options(AOptions) {}
    std::uint8_t Options;
};

class TMinutesPlayedDefinition : public TDefinition {
public:
    TMinutesPlayedDefinition(std::uint8_t AOptions, std::string APlaceholder)
        : TDefinition(std::move(APlaceholder)), Options(AOptions) {}
    std::uint8_t Options;
};

class TTimeDefinition : public TDefinition {
public:
    TTimeDefinition(std::uint8_t AOptions, std::string APlaceholder)
        : TDefinition(std::move(APlaceholder)), Options(AOptions) {}
    std::uint8_t Options;
};

// Two sets of parser flags, "?" alone and "?" with "*"; a statistic of completeness 0 reads with
// the first, an artificial one (1) with the second.
class TStatDefinition : public TDefinition {
public:
    explicit TStatDefinition(std::string APlaceholder) : TDefinition(std::move(APlaceholder)) {}
    std::uint8_t Flags(std::uint8_t Completeness) const { return Completeness ? Flags3 : Flags1; }
    std::uint8_t Flags1 = poAllowUnknown;
    std::uint8_t Flags3 = poAllowUnknown | poAllowNone;
};
