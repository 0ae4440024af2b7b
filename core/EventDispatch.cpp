/*
 * Runs event handlers so that only one is active at a time, and turns the failures they throw into
 * error reports. deliver tracks nesting in m_depth, catches Failure and std::exception, and passes
 * the message through readable to failed. failed either reports the message or counts it as a
 * repeat. m_shown holds the count for each message and is cleared by every event that has no
 * source.
 */
#include "core/EventDispatch.h"

#include "core/Failure.h"

#include <exception>

namespace {

// A box must stay readable whatever text a failure quotes: control
// characters show as their visible symbols (U+2400..), line feeds stay,
// and a very long message is cut.
QString readable(const QString& message)
{
    constexpr qsizetype kLongest = 500;
    QString shown;
    for (const QChar c : QStringView(message).left(kLongest)) {
        // Unlike the integer-error message, line feeds are kept here so that multi-line failure
        // texts still show their lines.
        if (c.unicode() < 0x20 && c != u'\n')
            shown += QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            shown += QChar(0x2421);
        else
            shown += c;
    }
    if (message.size() > kLongest) {
        if (shown.back().isHighSurrogate())
            shown.chop(1);
        shown += QChar(0x2026);
    }
    return shown;
}

}  // namespace

EventDispatch::Outcome EventDispatch::deliver(const std::function<void()>& handler, const QString& source)
{
    // A nested delivery, such as a timer firing while a handler's modal box is open, is not run at
    // all.
    if (m_depth > 0)
        return Outcome::Dropped;
    if (source.isEmpty())
        m_shown.clear();
    ++m_depth;
    QString message;
    try {
        handler();
        --m_depth;
        return Outcome::Done;
    } catch (const Failure& failure) {
        message = failure.message();
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    }
    // The depth is lowered before failed runs, so events arriving while the error box is open are
    // delivered normally.
    --m_depth;
    failed(readable(message), source);
    return Outcome::Failed;
}

void EventDispatch::failed(const QString& message, const QString& source)
{
    const auto shown = m_shown.find(message);
    // Only sourced events are counted. Example: a timer fails with "X", so reportError shows it
    // and its count becomes 1; the next tick calls errorRepeated("X", 2). A user event with "X"
    // reports it again and resets the count at the next line.
    if (!source.isEmpty() && shown != m_shown.end()) {
        m_errors.errorRepeated(message, ++shown.value());
        return;
    }
    m_shown[message] = 1;
    m_errors.reportError(message);
}
