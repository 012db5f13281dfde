#pragma once
// Codes of the kinds of match events, as the data file stores them, and their internal names
// (the keys of their texts).

#include <array>
#include <cstdint>

#include "model/Logic.h"

// Goal kinds.
constexpr std::uint8_t gkPlain = 0;
constexpr std::uint8_t gkFromPenalty = 1;
constexpr std::uint8_t gkAfterFreeKick = 2;
constexpr std::uint8_t gkAfterCornerKick = 3;
constexpr std::uint8_t gkAfterOut = 4;
constexpr std::uint8_t gkOwnGoal = 5;
constexpr std::uint8_t gkUnknown = 255;

// Why a penalty was missed.
constexpr std::uint8_t mpUnknown = 0;
constexpr std::uint8_t mpSavedByGoalkeeper = 6;
constexpr std::uint8_t mpSavedByPost = 7;
constexpr std::uint8_t mpWide = 8;

// Results of a shoot-out kick; a missed kick with its reason holds the missed-penalty kind.
constexpr std::uint8_t prScored = 0;
constexpr std::uint8_t prUnknown = 1;
constexpr std::uint8_t prMissed = 255; // missed, reason not given

// Booking reasons.
constexpr std::uint8_t brUnknown = 0;
constexpr std::uint8_t brRoughPlay = 9;
constexpr std::uint8_t brUnsportingBehavior = 10;
constexpr std::uint8_t brDissent = 11;
constexpr std::uint8_t brInsultingReferee = 12;
constexpr std::uint8_t brHolding = 13;
constexpr std::uint8_t br9MeterRule = 14;
constexpr std::uint8_t brFighting = 15;
constexpr std::uint8_t brHandling = 16;
constexpr std::uint8_t brTimeWasting = 17;
constexpr std::uint8_t brStringOfFouls = 18;
constexpr std::uint8_t brProfessionalFoul = 19;
constexpr std::uint8_t brDiving = 20;
constexpr std::uint8_t brEnteringWithoutPermission = 21;
constexpr std::uint8_t brKickingBallAway = 22;
constexpr std::uint8_t brSwearing = 23;
constexpr std::uint8_t brBrushingAway = 24;

// Cards.
constexpr std::uint8_t cdYellowCard = 0;
constexpr std::uint8_t cdRedCard = 1;

// Name tables in code order: entry I names the code First<Family>Code + I.
constexpr std::uint8_t FirstGoalKindCode = gkFromPenalty;
constexpr std::array<const char*, 5> GoalKindNames = {"FromPenalty", "AfterFreeKick",
                                                      "AfterCornerKick", "AfterOut", "OwnGoal"};

constexpr std::uint8_t FirstMissedPenaltyCode = mpSavedByGoalkeeper;
constexpr std::array<const char*, 3> MissedPenaltyNames = {"SavedByGoalkeeper", "SavedByPost",
                                                           "Wide"};

constexpr std::uint8_t FirstBookingReasonCode = brRoughPlay;
constexpr std::array<const char*, 16> BookingReasonNames = {"RoughPlay",
                                                            "UnsportingBehavior",
                                                            "Dissent",
                                                            "InsultingReferee",
                                                            "Holding",
                                                            "9MeterRule",
                                                            "Fighting",
                                                            "Handling",
                                                            "TimeWasting",
                                                            "StringOfFouls",
                                                            "ProfessionalFoul",
                                                            "Diving",
                                                            "EnteringWithoutPermission",
                                                            "KickingBallAway",
                                                            "Swearing",
                                                            "BrushingAway"};

constexpr std::uint8_t FirstCardCode = cdYellowCard;
constexpr std::array<const char*, 2> CardNames = {"YellowCard", "RedCard"};

constexpr const char* PenaltyScoredName = "PenaltyScored";
constexpr const char* PenaltyMissedName = "PenaltyMissed";

bool IsGoalKindUnknown(std::uint8_t Kind);
// lUnknown for the unknown kind.
TLogic GoalKindIs(std::uint8_t Kind, std::uint8_t Value);
bool IsPlainGoal(std::uint8_t Kind);
bool IsOwnGoal(std::uint8_t Kind);
bool IsPenaltyGoal(std::uint8_t Kind);
bool IsWhyMissedUnknown(std::uint8_t Kind);
bool IsPenaltyResultUnknown(std::uint8_t Result);
// lUnknown for the unknown result.
TLogic PenaltyResultIs(std::uint8_t Result, std::uint8_t Value);
// The kick was missed and no reason is given.
bool PenaltyResultIsMissed(std::uint8_t Result);
bool IsBookingReasonUnknown(std::uint8_t Reason);
