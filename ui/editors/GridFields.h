#pragma once
// Typed reading and writing of the match editor's grid cells. An empty cell reads as its
// column's placeholder. A text that does not convert is reported to the inspector as a syntax
// error naming the field's caption, and the fallback value is read instead; only the program's
// own errors are caught, anything else passes through. A printed value equal to the column's
// placeholder is stored as the empty text, so that the cell shows the placeholder.

#include <cstdint>
#include <string>

#include "model/Intervals.h"
#include "model/Minutes.h"
#include "model/Scores.h"

class TDefinition;
class TInspector;
class TKVTStringGrid;

class TGridFields {
public:
    // The column's definition; null when the column has none.
    static const TDefinition* Definition(const TKVTStringGrid* Grid, int ACol);
    static std::string Placeholder(const TKVTStringGrid* Grid, int ACol);
    // The cell's text, or the column's placeholder when the cell is empty. A typed text that
    // the code page cannot hold raises the conversion error (EKVTError).
    static std::string Text(const TKVTStringGrid* Grid, int ACol, int ARow);
    // Whether the cell reads as its placeholder.
    static bool AtPlaceholder(const TKVTStringGrid* Grid, int ACol, int ARow);
    // Whether every cell of the row from FromCol on reads as its placeholder.
    static bool RowAtPlaceholders(const TKVTStringGrid* Grid, int ARow, int FromCol = 0);
    // Stores Text, or the empty text when Text equals the column's placeholder.
    static void SetText(TKVTStringGrid* Grid, int ACol, int ARow, const std::string& Text);

    static std::uint8_t GetGoalsScored(TInspector& Inspector, const std::string& CaptionKey,
                                       const TKVTStringGrid* Grid, int ACol, int ARow);
    static TMinute GetMinute(TInspector& Inspector, const std::string& CaptionKey,
                             const TKVTStringGrid* Grid, int ACol, int ARow);
    static TLineUpTime GetLineUpStatus(TInspector& Inspector, const std::string& CaptionKey,
                                       const TKVTStringGrid* Grid, int ACol, int ARow);
    static TIntervalList GetIntervalList(TInspector& Inspector, const std::string& CaptionKey,
                                         const TKVTStringGrid* Grid, int ACol, int ARow);
    static std::uint8_t GetMinutesPlayed(TInspector& Inspector, const std::string& CaptionKey,
                                         const TKVTStringGrid* Grid, int ACol, int ARow);
    static std::uint8_t GetKindOfGoal(TInspector& Inspector, const std::string& CaptionKey,
                                      const TKVTStringGrid* Grid, int ACol, int ARow);
    static std::uint8_t GetKindOfMissedPenalty(TInspector& Inspector,
                                               const std::string& CaptionKey,
                                               const TKVTStringGrid* Grid, int ACol, int ARow);
    static std::uint8_t GetKindOfPenalty(TInspector& Inspector, const std::string& CaptionKey,
                                         const TKVTStringGrid* Grid, int ACol, int ARow);
    static std::uint8_t GetKindOfBooking(TInspector& Inspector, const std::string& CaptionKey,
                                         const TKVTStringGrid* Grid, int ACol, int ARow);
    static std::uint8_t GetCardShort(TInspector& Inspector, const std::string& CaptionKey,
                                     const TKVTStringGrid* Grid, int ACol, int ARow);
    // An empty cell gives 0 without reading; otherwise bit 0 of Flags (side given) is set and
    // the text parsed.
    static TSide GetSide(TInspector& Inspector, const std::string& CaptionKey,
                         const TKVTStringGrid* Grid, int ACol, int ARow, std::uint8_t& Flags);
    static std::uint8_t GetStatValue8(TInspector& Inspector, const std::string& CaptionKey,
                                      const TKVTStringGrid* Grid, int ACol, int ARow,
                                      std::uint8_t HalfUnits, std::uint8_t Completeness);
    static std::int16_t GetStatValue16(TInspector& Inspector, const std::string& CaptionKey,
                                       const TKVTStringGrid* Grid, int ACol, int ARow,
                                       std::uint8_t HalfUnits, std::uint8_t Completeness);

    static void SetGoalsScored(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow);
    static void SetMinute(TKVTStringGrid* Grid, int ACol, TMinute Value, int ARow);
    static void SetLineUpStatus(TKVTStringGrid* Grid, int ACol, const TLineUpTime& Value, int ARow,
                                bool Given);
    static void SetIntervalList(TKVTStringGrid* Grid, int ACol, const TIntervalList& Value,
                                int ARow, bool Given);
    static void SetMinutesPlayed(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow,
                                 bool Given);
    static void SetKindOfGoal(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow);
    static void SetKindOfMissedPenalty(TKVTStringGrid* Grid, int ACol, std::uint8_t Value,
                                       int ARow);
    static void SetKindOfPenalty(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow);
    static void SetKindOfBooking(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow);
    static void SetCardShort(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow);
    static void SetSide(TKVTStringGrid* Grid, int ACol, TSide Value, int ARow, bool Given);
    static void SetStatValue8(TKVTStringGrid* Grid, int ACol, std::uint8_t Value, int ARow,
                              std::uint8_t HalfUnits);
    static void SetStatValue16(TKVTStringGrid* Grid, int ACol, std::int16_t Value, int ARow,
                               std::uint8_t HalfUnits);
};
