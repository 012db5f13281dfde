#include "ui/base/QtText.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <array>
#include <utility>
#include <vector>

#include "model/Errors.h"
#include "model/LText.h"

namespace {

// The characters of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order. The one
// byte without a letter, 0x98, keeps the control character U+0098 so that it survives a round
// trip, as the system's own conversion does.
constexpr std::array<char16_t, 64> UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char16_t CharOfByte(unsigned char B) {
    if (B < 0x80)
        return B;
    if (B >= 0xC0)
        return static_cast<char16_t>(0x0410 + (B - 0xC0));
    return UpperHalf[B - 0x80];
}

std::optional<char> ByteOfChar(char16_t C) {
    if (C < 0x80)
        return static_cast<char>(C);
    if (C >= 0x0410 && C <= 0x044F)
        return static_cast<char>(0xC0 + (C - 0x0410));
    for (std::size_t I = 0; I < UpperHalf.size(); ++I)
        if (UpperHalf[I] == C)
            return static_cast<char>(0x80 + I);
    return std::nullopt;
}

} // namespace

QString ToQString(const std::string& Bytes) {
    QString Text;
    Text.resize(static_cast<qsizetype>(Bytes.size()));
    QChar* Out = Text.data();
    for (std::size_t I = 0; I < Bytes.size(); ++I)
        Out[I] = QChar(CharOfByte(static_cast<unsigned char>(Bytes[I])));
    return Text;
}

std::optional<std::string> TryFromQString(const QString& Text) {
    std::string Bytes;
    Bytes.reserve(static_cast<std::size_t>(Text.size()));
    for (QChar C : Text) {
        const std::optional<char> B = ByteOfChar(C.unicode());
        if (!B)
            return std::nullopt;
        Bytes += *B;
    }
    return Bytes;
}

std::string FromQString(const QString& Text) {
    std::optional<std::string> Bytes = TryFromQString(Text);
    if (!Bytes)
        ThrowCodePageError(Text);
    return *Bytes;
}

std::string FromQStringMarked(const QString& Text) {
    std::string Bytes;
    Bytes.reserve(static_cast<std::size_t>(Text.size()));
    for (QChar C : Text)
        Bytes += ByteOfChar(C.unicode()).value_or('?');
    return Bytes;
}

namespace {

// The caption of a field as its label shows it, without hot-key mark and trailing colon.
std::string CaptionText(const std::string& CaptionKey) {
    std::string Caption = TranslateKey(CaptionKey, tfMessage);
    while (!Caption.empty() && (Caption.back() == ':' || Caption.back() == ' '))
        Caption.pop_back();
    return Caption;
}

[[noreturn]] void ThrowRefused(const char* Key, const QString& Text, const std::string& Caption) {
    throw ETypedTextRefused(MakeLTextParams(Key, FromQStringMarked(Text), Caption),
                            MessageQuoting(Key, Text, Caption).toStdString());
}

} // namespace

QString MessageQuoting(const std::string& Key, const QString& Text, const std::string& Param2) {
    // The message is translated with a stand-in for the text, which then takes its characters;
    // a translation never holds the control character used.
    const char StandIn = '\x01';
    return ToQString(TranslateLText(MakeLTextParams(Key, std::string(1, StandIn), Param2)))
        .replace(QChar(StandIn), Text);
}

void ThrowCodePageError(const QString& Text) {
    ThrowRefused("msgCharacterNotInCodePage", Text, std::string());
}

void ThrowFieldCodePageError(const QString& Text, const std::string& CaptionKey) {
    ThrowRefused("msgCharacterNotInCodePageOfField", Text, CaptionText(CaptionKey));
}

void ShowAndFocusField(QWidget* Field) {
    // From the outside in, so that an inner page is shown inside an outer one already shown.
    std::vector<std::pair<QStackedWidget*, QWidget*>> Pages;
    for (QWidget* W = Field; W && !W->isWindow(); W = W->parentWidget())
        if (auto* Stack = qobject_cast<QStackedWidget*>(W->parentWidget()))
            Pages.emplace_back(Stack, W);
    for (auto It = Pages.rbegin(); It != Pages.rend(); ++It) {
        // A tab widget's pages sit in a stack of its own; the tab widget keeps its bar in step.
        if (auto* Tabs = qobject_cast<QTabWidget*>(It->first->parentWidget()))
            Tabs->setCurrentWidget(It->second);
        else
            It->first->setCurrentWidget(It->second);
    }
    Field->setFocus();
}

std::string FieldBytes(QWidget* Field, const QString& Text, const std::string& CaptionKey) {
    std::optional<std::string> Bytes = TryFromQString(Text);
    if (Bytes)
        return std::move(*Bytes);
    ShowAndFocusField(Field);
    ThrowFieldCodePageError(Text, CaptionKey);
}

std::string FieldBytes(QLineEdit* Edit, const std::string& CaptionKey) {
    return FieldBytes(Edit, Edit->text(), CaptionKey);
}

std::string FieldBytes(QComboBox* Combo, const std::string& CaptionKey) {
    return FieldBytes(Combo, Combo->currentText(), CaptionKey);
}

std::string FieldBytes(QPlainTextEdit* Memo, const std::string& CaptionKey) {
    std::string Lines = FieldBytes(Memo, Memo->toPlainText(), CaptionKey);
    std::string Bytes;
    Bytes.reserve(Lines.size());
    for (char C : Lines) {
        if (C == '\n')
            Bytes += '\r';
        Bytes += C;
    }
    return Bytes;
}

std::string PathFromQString(const QString& Path) {
    return QFile::encodeName(Path).toStdString();
}

QString PathToQString(const std::string& Path) {
    return QFile::decodeName(QByteArray::fromStdString(Path));
}
