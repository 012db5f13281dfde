#pragma once
// The dumps of the table views: every table a view can show, one after the other, as text.

#include <functional>

class TGridFrame;
class TTextFileStream;

// Body runs once for each venue choice (all, home, away) and each stage of the tournament (all
// stages first), with the frame's filter set to it.
void ForEachDumpFilter(TGridFrame& Frame, const std::function<void()>& Body);
// A full update of the frame and, when it has rows, its text report appended to the stream.
void AppendTableDump(TGridFrame& Frame, TTextFileStream& Stream);
