#include "platform/dialogs/MessageText.h"

#include <string_view>

#include "calc/calc.h"

QString WithErrorBoxFullStop(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

namespace {

constexpr char16_t kLeftToRightIsolate = 0x2066;
constexpr char16_t kRightToLeftIsolate = 0x2067;
constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;
constexpr QChar kEllipsis(0x2026);

// The text between U+2068 and U+2069, with as many more of each as its own
// isolates need: a closing U+2069 it holds without an opening one would
// otherwise end the isolation early, and one it opens would take ours.
// (Embeddings and overrides it leaves open end at the closing U+2069 anyway.)
QString Isolated(const QString& text) {
    int unopened = 0;
    int unclosed = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == kLeftToRightIsolate || u == kRightToLeftIsolate || u == kFirstStrongIsolate) {
            ++unclosed;
        } else if (u == kPopDirectionalIsolate) {
            unclosed > 0 ? --unclosed : ++unopened;
        }
    }
    return QString(unopened + 1, QChar(kFirstStrongIsolate)) + text +
           QString(unclosed + 1, QChar(kPopDirectionalIsolate));
}

QString FromCalc(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString ShownMessage(const QString& message) {
    const QString before = FromCalc(kConversionMessageBefore);
    const QString after = FromCalc(kConversionMessageAfter);
    if (!message.startsWith(before) || !message.endsWith(after) ||
        message.size() < before.size() + after.size()) {
        return message;
    }
    QString fieldText = message.mid(before.size(), message.size() - before.size() - after.size());
    if (fieldText.size() > kShownFieldTextLimit) {
        qsizetype cut = kShownFieldTextLimit;
        // Never half a surrogate pair.
        if (fieldText.at(cut - 1).isHighSurrogate()) --cut;
        fieldText.truncate(cut);
        fieldText += kEllipsis;
    }
    // Line breaks and other control characters are shown as their pictures
    // (U+2400 ...), so that a pasted text cannot stretch the box over the
    // screen.
    for (QChar& c : fieldText) {
        if (c.unicode() < 0x20) c = QChar(0x2400 + c.unicode());
    }
    return before + Isolated(fieldText) + after;
}

QString BoxClipboardText(const QString& caption, const QString& text, const QStringList& buttons) {
    const QString rule = QStringLiteral("---------------------------\n");
    QString buttonLine;
    for (const QString& button : buttons) buttonLine += button + QStringLiteral("   ");
    return rule + caption + u'\n' + rule + text + u'\n' + rule + buttonLine + u'\n' + rule;
}
