#pragma once
// The one place where the model's 8-bit text (Windows-1251) meets QString, and where file names
// do: those are the bytes the file system holds, never text of the code page.

#include <QString>
#include <optional>
#include <string>

// Every byte has a character, so this never fails.
QString ToQString(const std::string& Bytes);

// The bytes of Text, or nothing when a character has no byte in the code page.
std::optional<std::string> TryFromQString(const QString& Text);

// The bytes of Text; a character the code page cannot hold raises EKVTError
// "msgCharacterNotInCodePage" naming the text, so typed input is refused, never cut.
std::string FromQString(const QString& Text);

// The bytes of Text with "?" for every character that the code page cannot hold: for showing
// text of another encoding (a file name) among the program's own texts.
std::string FromQStringMarked(const QString& Text);
// Raises the error of FromQString for a text with characters outside the code page.
[[noreturn]] void ThrowCodePageError(const QString& Text);

// File names: the file system's bytes and the text they show.
std::string PathFromQString(const QString& Path);
QString PathToQString(const std::string& Path);
