#include "ui/LedLineView.h"

#include "ui/Fonts.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kGap = 48;  // between the end of a running text and its next start

}  // namespace

LedLineView::LedLineView(Control& control, EventDispatch& dispatch, QWidget* parent)
    : ControlView(control, dispatch, parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_run.setTimerType(Qt::PreciseTimer);
    m_run.setInterval(kStepMsecs);
    connect(&m_run, &QTimer::timeout, this, [this] { step(); });
    sync();
}

QFont LedLineView::lineFont() const
{
    return windowFont(control().look.font, control().look.fontPixels, control().look.bold);
}

void LedLineView::sync()
{
    ControlView::sync();
    const QString text = control().caption();
    setAccessibleName(text);
    if (text == m_text)
        return;
    m_text = text;
    m_textWidth = QFontMetrics(lineFont()).horizontalAdvance(text);
    m_offset = 0;
    // A text that does not fit runs; it starts at the line's left edge so
    // that its first words are read at once.
    if (m_textWidth > width() - 4 && isVisibleTo(parentWidget()))
        m_run.start();
    else
        m_run.stop();
    if (!text.isEmpty() && control().visible()) {
        // Assistive technology hears the announcement as a live text would be.
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void LedLineView::step()
{
    m_offset = (m_offset + kStep) % (m_textWidth + kGap);
    update();
}

void LedLineView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(control().color()));
    if (m_text.isEmpty())
        return;
    p.setFont(lineFont());
    p.setPen(toQColor(control().fontColor()));
    const QRect area = rect().adjusted(2, 0, -2, 0);
    p.setClipRect(area);
    const int baseline = (height() + QFontMetrics(p.font()).ascent() - QFontMetrics(p.font()).descent()) / 2;
    int x = area.left() - m_offset;
    p.drawText(x, baseline, m_text);
    if (m_run.isActive())
        p.drawText(x + m_textWidth + kGap, baseline, m_text);
    // The dot matrix: dark rows between the lit ones.
    p.setClipping(false);
    p.setPen(QColor(0, 0, 0, 90));
    for (int y = 1; y < height(); y += 2)
        p.drawLine(0, y, width() - 1, y);
}
