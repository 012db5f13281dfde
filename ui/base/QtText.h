#pragma once
// The one place where the model's 8-bit text (Windows-1251) meets QString, and where file names
// do: those are the bytes the file system holds, never text of the code page.

#include <QString>
#include <optional>
#include <string>

#include "model/Errors.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Every byte has a character, so this never fails.
QString ToQString(const std::string& Bytes);

// The bytes of Text, or nothing when a character has no byte in the code page.
std::optional<std::string> TryFromQString(const QString& Text);

// A typed text that the code page cannot hold. The text is quoted as the user typed it, which
// the program's 8-bit messages cannot carry: TypedMessage() holds the message in UTF-8, while
// Message() shows the characters at fault as "?".
class ETypedTextRefused : public EKVTError {
public:
    ETypedTextRefused(const TLText& Marked, std::string TypedMessage)
        : EKVTError(Marked), FTypedMessage(std::move(TypedMessage)) {}
    const std::string& TypedMessage() const { return FTypedMessage; }

private:
    std::string FTypedMessage;
};

// The bytes of Text; a character the code page cannot hold raises ETypedTextRefused
// "msgCharacterNotInCodePage" quoting the text, so typed input is refused, never cut.
std::string FromQString(const QString& Text);

// The bytes of Text, typed into Field, whose caption is the label key CaptionKey (a trailing
// ":" of the caption is left out of the message). A character the code page cannot hold shows
// the page that holds Field, gives Field the focus and raises ETypedTextRefused
// "msgCharacterNotInCodePageOfField", which names the field and quotes the text as typed.
std::string FieldBytes(QWidget* Field, const QString& Text, const std::string& CaptionKey);
std::string FieldBytes(QLineEdit* Edit, const std::string& CaptionKey);
// The text of an editable combo box.
std::string FieldBytes(QComboBox* Combo, const std::string& CaptionKey);
// The lines of a memo, ended by CR LF as the model keeps them.
std::string FieldBytes(QPlainTextEdit* Memo, const std::string& CaptionKey);
// Shows every page on the way from Field's window to Field (the pages of tab widgets and
// stacked widgets), then gives Field the focus.
void ShowAndFocusField(QWidget* Field);

// The bytes of Text with "?" for every character that the code page cannot hold: for showing
// text of another encoding (a file name) among the program's own texts.
std::string FromQStringMarked(const QString& Text);
// The message of Key with Text as its first parameter and Param2 as its second, in Unicode:
// the label text goes through the code page, Text does not, so a file name or a typed text
// shows as it is.
QString MessageQuoting(const std::string& Key, const QString& Text,
                       const std::string& Param2 = std::string());
// Raises the error of FromQString for a text with characters outside the code page.
[[noreturn]] void ThrowCodePageError(const QString& Text);
// Raises the error of FieldBytes for a text with characters outside the code page; the field
// is neither shown nor focused.
[[noreturn]] void ThrowFieldCodePageError(const QString& Text, const std::string& CaptionKey);

// File names: the file system's bytes and the text they show.
std::string PathFromQString(const QString& Path);
QString PathToQString(const std::string& Path);
