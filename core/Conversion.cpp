/*
 * Parses a decimal integer by hand and builds the error text for a bad one. parse skips leading
 * spaces, takes one optional sign, then reads digits into a 64-bit accumulator and range-checks
 * the result against int. strToInt throws ConversionError with the text from notAnIntegerMessage
 * when parsing fails, and strToIntDef returns the fallback instead.
 */
#include "core/Conversion.h"

#include "core/Failure.h"

#include <limits>
#include <optional>

namespace {

std::optional<int> parse(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only U+0020 is skipped, and only at the start, so " 12" parses while "12 " and a leading tab
    // fail on the digit check.
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Empty text, text of only spaces, or a sign with nothing after it gives nullopt.
    if (i == n)
        return std::nullopt;
    qint64 value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // The bound is INT_MAX + 1 so that "-2147483648" survives until the negation. It also
        // stops the accumulator from growing on a long run of digits.
        if (value > std::numeric_limits<int>::max() + qint64(1))
            return std::nullopt;
    }
    value = negative ? -value : value;
    // This is where "2147483648" without a minus sign is rejected.
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

QString notAnIntegerMessage(const QString& text)
{
    constexpr qsizetype kLongest = 60;
    QString shown;
    for (const QChar c : QStringView(text).left(kLongest)) {
        if (c.unicode() < 0x20)
            shown += QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            shown += QChar(0x2421);
        else
            shown += c;
    }
    if (text.size() > kLongest) {
        // Cutting at 60 UTF-16 units can split a surrogate pair, so a lone high surrogate is
        // dropped before the ellipsis is added.
        if (shown.back().isHighSurrogate())
            shown.chop(1);
        shown += QChar(0x2026);
    }
    return QStringLiteral("'%1' is not a valid integer value").arg(shown);
}

int strToInt(const QString& text)
{
    if (auto value = parse(text))
        return *value;
    throw ConversionError(notAnIntegerMessage(text));
}

int strToIntDef(const QString& text, int fallback)
{
    return parse(text).value_or(fallback);
}
