#pragma once
// One-line texts of match events for the findings of the match checks. Unlike the match
// sheet's lines they always show every part, unknown ones as "?", since a finding must name
// the record exactly as it stands.

#include <string>

struct TBooking;
struct TGoal;
struct TMissedPenalty;
struct TPenalty;
struct TPlayerStat;

// "1:0 - Scorer (Assistant, kind), 12'"; the parenthesis only when there is an assistant or
// the kind is not an ordinary goal.
std::string FormatGoal(const TGoal& Goal);
// The translated "capMissedPenalty", two blanks, the taker, " (gainer, kind)", ", minute".
std::string FormatMissedPenalty(const TMissedPenalty& Penalty);
// "2:1 - Kicker (result)": a kick of a penalty shoot-out.
std::string FormatPenalty(const TPenalty& Kick);
// A starter's name, "(name, minute)" for a substitute, otherwise "{name}".
std::string FormatLineUpEntry(const TPlayerStat& Entry);
// "Person, 12' (reason) - card".
std::string FormatBooking(const TBooking& Booking);
