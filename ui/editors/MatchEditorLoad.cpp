#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

#include "model/Conversions.h"
#include "model/EventKinds.h"
#include "model/Locations.h"
#include "model/Persons.h"
#include "model/Tournament.h"
#include "ui/base/WidgetHelpers.h"
#include "ui/editors/GridFields.h"
#include "ui/editors/MatchEditor.h"
#include "ui/editors/MatchEditorShared.h"
#include "ui/forms/DatePicker.h"
#include "ui/grid/StringGrid.h"

using namespace MatchEditorShared;

namespace {

int DaysInMonth(int Year, int Month) {
    static constexpr std::array<int, 12> Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool Leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    return Month == 2 && Leap ? 29 : Days[static_cast<std::size_t>(Month - 1)];
}

int ClampInt(int Value, int Lo, int Hi) {
    return std::max(Lo, std::min(Hi, Value));
}

int NonNegIntDef(const std::string& Text, int Default) {
    long long V = 0;
    if (Text.empty() || Text[0] == '-' || Text[0] == '+' || !TryStrToInt64(Text, V) ||
        V > 0x7FFFFFFF)
        return Default;
    return static_cast<int>(V);
}

} // namespace

// ---- Loading ----------------------------------------------------------------------------------

void TfrmEditMatch::LoadMatch(const TMatch& M) {
    TTournament& T = Tournament();
    dtpDate->SetDate(M.Date);
    SetFieldText(edTime, TimeToTextOrUnknown(M.Time), FTimeDefinition);
    SetFieldText(edHostName, GetTeamName(M.HostTeam), nullptr);
    SetFieldText(edGuestName, GetTeamName(M.GuestTeam), nullptr);
    FillStrings(shHostPlayers, T.Players().ListTeamPlayers(M.HostTeam));
    FillStrings(shGuestPlayers, T.Players().ListTeamPlayers(M.GuestTeam));
    SetSpinValue(edHostScore, FirstGoals(M.Score));
    SetSpinValue(edGuestScore, SecondGoals(M.Score));
    FillStageCombo(M.GetStage());
    SetSpinValue(edGameDuration, M.PlayingTime);
    SetFieldText(edGameStructure, M.OwnGameStructure ? M.OwnGameStructure->GetText() : "",
                 nullptr);
    SetCheckedSilently(chbNeutral, M.NeutralGround);
    {
        const QSignalBlocker Block(cbxMatchStatus);
        cbxMatchStatus->setCurrentIndex(M.State < 4 ? M.State : msPlayed);
    }
    if (M.State >= 4)
        FKeptState = M.State;
    ShowTechnicalPanel(M.State == msTechnical);
    if (M.State == msTechnical)
        SetTechnicalScore(M);
    SetFieldText(edAttendance, FormatStatValue32(M.Attendance, 0), FCountDefinition);
    SetFieldText(edCapacity, FormatStatValue32(M.Capacity, 0), FCountDefinition);
    SetFieldText(cbxMainReferee, GetRefereeName(M.MainReferee), FFieldDefinitions[cbxMainReferee]);
    SetFieldText(cbxFirstReferee, GetRefereeName(M.AssistantReferee1),
                 FFieldDefinitions[cbxFirstReferee]);
    SetFieldText(cbxSecondReferee, GetRefereeName(M.AssistantReferee2),
                 FFieldDefinitions[cbxSecondReferee]);
    TLocation* Stadium = M.GetStadium();
    const bool IsStadium = Stadium && Stadium->IsValid();
    SetFieldText(cbxStadium, IsStadium ? Stadium->ShortName() : "?",
                 FFieldDefinitions[cbxStadium]);
    TLocation* City = M.GetCity();
    SetFieldText(cbxCity, City && City->IsValid() ? City->ShortName() : "?",
                 FFieldDefinitions[cbxCity]);
    cbxCity->setEnabled(!IsStadium);
    Grids->SetGoals(M.Goals);
    Grids->SetMissedPenalties(M.MissedPenalties);
    Grids->SetBookings(M.Bookings);
    Grids->SetTeamStats(M.TeamStats, T.Options());
    Grids->SetLineUp(sdHost, M.HostLineUp, T.Options());
    Grids->SetLineUp(sdGuest, M.GuestLineUp, T.Options());
    SetCheckedSilently(chbOnPenalties, M.Shootout);
    ShowShootout(M.Shootout);
    if (M.Shootout) {
        SetSpinValue(edOnPenaltiesHost, FirstGoals(M.PenShootout.Score));
        SetSpinValue(edOnPenaltiesGuest, SecondGoals(M.PenShootout.Score));
        Grids->SetPenaltyShootout(M.PenShootout.Kicks);
    }
    SetMemoTextSilently(meText, M.Comment);
    lbxAllTeams->setCurrentRow(-1);
    lbxAllTeams->scrollToTop();
}

void TfrmEditMatch::LoadFromLists(const TImportValues& Values, const TImportCounts& Counts) {
    auto Value = [&](const std::string& Key) {
        const auto It = Values.find(Key);
        return It == Values.end() ? std::string() : It->second;
    };
    auto Count = [&](const std::string& Key) {
        const auto It = Counts.find(Key);
        return It == Counts.end() ? -1 : It->second;
    };
    auto Number = [&](const std::string& Key, int Default) {
        return NonNegIntDef(Value(Key), Default);
    };

    const TPackedDate Shown = dtpDate->GetDate();
    const int Year = Number("Date.Year", IsUnknownDate(Shown) ? TodayPacked().Year : Shown.Year);
    const int Month = Number("Date.Month", 1);
    const int Day = Number("Date.Day", 1);
    TPackedDate Date{static_cast<std::uint16_t>(Shown.Year), 1, 1};
    if (IsUnknownDate(Shown))
        Date.Year = TodayPacked().Year;
    // An impossible date keeps the default.
    const TPackedDate Imported{static_cast<std::uint16_t>(Year), static_cast<std::uint8_t>(Month),
                               static_cast<std::uint8_t>(Day)};
    if (Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 &&
        Day <= DaysInMonth(Imported.Year, Imported.Month))
        Date = Imported;
    dtpDate->SetDate(Date);

    SetFieldText(edHostName, CutItemName(Value("HostTeam")).substr(0, MaxTeamNameLength), nullptr);
    SetFieldText(edGuestName, CutItemName(Value("GuestTeam")).substr(0, MaxTeamNameLength),
                 nullptr);
    SetSpinValue(edHostScore, ClampInt(Number("Result.Host", 0), 0, 99));
    SetSpinValue(edGuestScore, ClampInt(Number("Result.Guest", 0), 0, 99));
    SetSpinValue(edGameDuration, ClampInt(Number("Duration", 90), 0, 120));
    SetFieldText(edAttendance, Value("Attendance"), FCountDefinition);
    SetFieldText(edCapacity, Value("Capacity"), FCountDefinition);
    SetFieldText(cbxMainReferee, Value("Officials.MainReferee.Name"),
                 FFieldDefinitions[cbxMainReferee]);
    SetFieldText(cbxFirstReferee, Value("Officials.AssistantReferee1.Name"),
                 FFieldDefinitions[cbxFirstReferee]);
    SetFieldText(cbxSecondReferee, Value("Officials.AssistantReferee2.Name"),
                 FFieldDefinitions[cbxSecondReferee]);
    SetFieldText(cbxStadium, Value("Location.Stadium"), FFieldDefinitions[cbxStadium]);
    SetFieldText(cbxCity, Value("Location.City"), FFieldDefinitions[cbxCity]);

    const TSettings& S = Settings();
    auto ImportRows = [&](const std::string& CountKey, TKVTStringGrid* Grid, int FirstRow,
                          const std::vector<std::pair<std::string, int>>& Fields,
                          const std::function<void(int Row)>& Extra) {
        const int N = Count(CountKey);
        int Taken = 0;
        for (int I = 1; I <= N; ++I) {
            const int Row = FirstRow + I - 1;
            if (Row < 1 || Row >= Grid->RowCount())
                break;
            const std::string Prefix = CountKey + "[" + std::to_string(I) + "].";
            for (const auto& [Field, Col] : Fields) {
                const std::string Text = Value(Prefix + Field);
                if (Field != "Side") {
                    TGridFields::SetText(Grid, Col, Row, Text);
                    continue;
                }
                if (Text.empty())
                    continue;
                std::uint8_t Side = sdNone;
                try {
                    Side = S.ParseSide(Text);
                } catch (const EKVTError&) {
                    Side = sdNone;
                }
                Grid->SetCells(Col, Row, S.GetSideText(Side));
            }
            if (Extra)
                Extra(Row);
            ++Taken;
        }
        return Taken;
    };

    std::vector<std::pair<std::string, int>> GoalFields = {
        {"Side", 0}, {"Score.Host", 1}, {"Score.Guest", 2}, {"Minute", 3}, {"Scorer", 4}};
    for (int J = 1; J <= 3; ++J)
        GoalFields.emplace_back("Assistant[" + std::to_string(J) + "]", 4 + J);
    GoalFields.emplace_back("KindOfGoal", 8);
    ImportRows("Goals.Goal", Grids->sgGoalGrid, 1, GoalFields, nullptr);
    ImportRows("MissedPenalties.MissedPenalty", Grids->sgMPGrid, 1,
               {{"Side", 0}, {"Minute", 1}, {"Player", 2}, {"Gainer", 3}, {"WhyMissed", 4}},
               nullptr);
    const std::vector<std::pair<std::string, int>> BookingFields = {
        {"Side", 0}, {"Minute", 1}, {"Player", 2}, {"WhatFor", 3}};
    const int Yellow = std::max(0, Count("Bookings.YellowCard"));
    ImportRows("Bookings.YellowCard", Grids->sgBookings, 1, BookingFields,
               [&](int Row) { Grids->sgBookings->SetCells(4, Row, ""); });
    ImportRows("Bookings.RedCard", Grids->sgBookings, Yellow + 1, BookingFields, [&](int Row) {
        TGridFields::SetText(Grids->sgBookings, 4, Row, S.GetCardShortText(cdRedCard));
    });
    ImportRows("HostLineUp.Player", Grids->sgHostLineUp, 1, {{"Name", 0}, {"AppearedAs", 1}},
               nullptr);
    ImportRows("GuestLineUp.Player", Grids->sgGuestLineUp, 1, {{"Name", 0}, {"AppearedAs", 1}},
               nullptr);

    FillCompiledMatch();
    SetLocation(false);
    Grids->SortRows(Grids->sgGoalGrid);
    Grids->SortRows(Grids->sgBookings);
}
