#pragma once
// Limits and small helpers that several parts of the match editor use.

#include <QString>
#include <string>

#include "model/Errors.h"
#include "model/Settings.h"
#include "ui/base/QtText.h"

namespace MatchEditorShared {

constexpr int MaxTeamNameLength = 25;
constexpr int MaxTechnicalScore = 10;

inline QString Q(const std::string& S) {
    return ToQString(S);
}

inline const TSettings& Settings() {
    const TSettings* S = GlobalSettings();
    if (!S)
        throw EKVTInternalError();
    return *S;
}

} // namespace MatchEditorShared
