/*
 * Draws one Control as a QWidget and turns the user's input into the control's handlers. sync
 * copies the control's geometry, hint, enabled state and visibility, recomputes a label's text
 * area and renames the widget for assistive technology, then asks for a repaint. paintEvent draws
 * by the control's kind, and the gradient image and the colour-keyed picture are cached until
 * their key or picture serial changes. Clicks, Space and Enter reach onClick only through
 * activate, and onMouseDown reaches its handler the same way, both queued by EventDispatch.
 * Buttons marked to fade on hover animate with a timer that is made on first entry.
 */
#include "ui/ControlView.h"

#include "core/EventDispatch.h"
#include "core/PictureControl.h"
#include "forms/MainForm1.h"
#include "ui/Accessibility.h"
#include "ui/Fonts.h"
#include "ui/LabelText.h"
#include "ui/ShownText.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

QColor toQColor(int c)
{
    // The control stores colours with red in the low byte. For example, 0x0000FF gives red 255
    // with green and blue 0.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

ControlView::ControlView(Control& control, EventDispatch& dispatch, QWidget* parent)
    : QWidget(parent)
    , m_dispatch(dispatch)
    , m_control(control)
{
    // The object name is the control's name, which lets describeForAccessibility find a button
    // with findChild.
    setObjectName(control.name());
    if (control.look.handCursor)
        setCursor(Qt::PointingHandCursor);
    // Opaque kinds paint every pixel: Qt need not draw what lies beneath.
    const bool opaque = (control.kind() == ControlKind::Panel && !control.look.noFill)
        || control.kind() == ControlKind::Gradient || control.kind() == ControlKind::Picture;
    // Picture counts as opaque because paintPicture fills it with black before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    // What can be clicked can be reached with Tab and pressed with Space or Enter.
    if (control.onClick && control.kind() != ControlKind::Hidden)
        setFocusPolicy(Qt::StrongFocus);
    sync();
}

void ControlView::activate()
{
    // Handlers are queued through the dispatch rather than called here, and a control without
    // onClick does nothing.
    if (m_control.onClick)
        m_dispatch.deliver(m_control.onClick);
}

void ControlView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Only controls given a focus policy, which are those with a click handler, take these keys.
    // Other keys, and all keys on other controls, go to QWidget.
    if (focusPolicy() != Qt::NoFocus && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ControlView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // A repaint when focus arrives or leaves shows or clears the dashed focus frame.
    update();
}

void ControlView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ControlView::sync()
{
    const Control& c = m_control;
    // The children of a group are laid out by its group bar.
    const bool inGroup = c.parent() && c.parent()->kind() == ControlKind::Group;
    // Geometry is copied only when the control has a Left property and no group bar lays it out.
    // Width and height are floored at 0.
    if ((c.properties() & Property::Left) && !inGroup)
        setGeometry(c.left(), c.top(), qMax(0, c.width()), qMax(0, c.height()));
    setToolTip(c.hint());
    // A disabled button takes no clicks; its hint still shows.
    if (c.kind() == ControlKind::Button)
        setEnabled(c.enabled());
    // Which group of a group bar shows is the bar's affair.
    if (c.kind() != ControlKind::Group)
        setVisible(c.visible() && c.kind() != ControlKind::Hidden);
    if (c.kind() == ControlKind::Label)
        m_textArea = labelTextArea(c);
    // Each sync renames the view, so the accessible name follows every change of caption.
    describeForAccessibility(*this);
    update();
}

void ControlView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    switch (m_control.kind()) {
    case ControlKind::Panel:
    case ControlKind::Group:
    case ControlKind::GroupBar:
    case ControlKind::ScrollBox:
        paintPanel(p);
        break;
    case ControlKind::Gradient:
        paintGradient(p);
        break;
    case ControlKind::Shape:
        paintShape(p);
        break;
    case ControlKind::Label:
        paintLabel(p);
        break;
    case ControlKind::Picture:
    case ControlKind::CutoutPanel:
        paintPicture(p);
        break;
    case ControlKind::ProgressBar:
        paintProgress(p);
        break;
    case ControlKind::Button:
        paintButton(p);
        break;
    default:
        break;
    }
    // The frame is painted last so that it lies over what the kind drew, and with antialiasing off
    // so that the dashes stay sharp.
    if (hasFocus()) {
        // The keyboard's place: a bright dashed frame over whatever the control draws.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 230, 0), 2, Qt::DashLine));
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void ControlView::paintPanel(QPainter& p)
{
    const Control& c = m_control;
    if (!c.look.noFill)
        p.fillRect(rect(), toQColor(c.color()));
    // A caption is drawn only when the control has the Caption property.
    if (!c.caption().isEmpty() && (c.properties() & Property::Caption)) {
        p.setPen(toQColor(c.fontColor()));
        p.setFont(windowFont(c.look.font, c.look.fontPixels));
        p.drawText(rect(), Qt::AlignCenter, shownText(c.caption()));
    }
    // Grey lines on the top and left and white lines on the bottom and right make the panel look
    // pressed in.
    if (c.look.sunken) {
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(QColor(255, 255, 255));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
}

void ControlView::paintGradient(QPainter& p)
{
    const Control& c = m_control;
    // The gradient is drawn once per size and colours; repaints (a train
    // passing in front) copy from it.
    const QString key = QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(width())
                            .arg(height())
                            .arg(c.color())
                            .arg(c.look.endColor)
                            .arg(c.look.horizontal);
    // The key joins size, both colours and direction, so a change to any of them redraws the cache
    // on the next paint.
    if (key != m_cacheKey) {
        m_cacheKey = key;
        m_cache = QImage(size(), QImage::Format_RGB32);
        QPainter cp(&m_cache);
        // A horizontal gradient runs from the left edge to the right, and a vertical one from the
        // top to the bottom.
        QLinearGradient gradient(0, 0, c.look.horizontal ? width() : 0, c.look.horizontal ? 0 : height());
        gradient.setColorAt(0, toQColor(c.color()));
        gradient.setColorAt(1, toQColor(c.look.endColor));
        cp.fillRect(rect(), gradient);
    }
    p.drawImage(0, 0, m_cache);
    if (c.look.sunken) {
        p.setPen(QColor(128, 128, 128));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    } else if (c.look.outlined) {
        p.setPen(Qt::black);  // the window frame's colour
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!c.caption().isEmpty()) {
        QFont font = windowFont(c.look.font, c.look.fontPixels);
        p.setFont(font);
        // captionTop is where the text box starts. Adding the font's ascent turns it into the
        // baseline that drawText expects.
        const QPoint origin(c.look.captionLeft, c.look.captionTop + QFontMetrics(font).ascent());
        if (c.look.raisedCaption) {
            // Raised lettering: a light edge above left, the shadow below right.
            p.setPen(toQColor(c.look.shadowColor));
            // The shadow is drawn at +1,+1, then the light edge at −1,−1, and finally the caption
            // in its own colour over both.
            p.drawText(origin + QPoint(1, 1), shownText(c.caption()));
            p.setPen(QColor(255, 255, 200));
            p.drawText(origin - QPoint(1, 1), shownText(c.caption()));
        }
        p.setPen(toQColor(c.fontColor()));
        p.drawText(origin, shownText(c.caption()));
    }
}

void ControlView::paintShape(QPainter& p)
{
    const Control& c = m_control;
    p.setRenderHint(QPainter::Antialiasing, c.look.shape != ControlLook::Shape::Rectangle);
    const int pen = c.look.noOutline ? 0 : c.look.penWidth;
    // The shape is inset by half the pen width so that the stroke stays inside the widget. With a
    // pen of 3, each side moves in by 1.5.
    const QRectF area = QRectF(rect()).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0);
    if (c.look.noOutline)
        p.setPen(Qt::NoPen);
    else
        p.setPen(QPen(toQColor(c.outlineColor()), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(c.look.noFill ? QBrush(Qt::NoBrush) : QBrush(toQColor(c.color())));
    switch (c.look.shape) {
    case ControlLook::Shape::Rectangle:
        // An unfilled rectangle two pixels high or less is filled solid, which gives a line of the
        // outline colour.
        if (height() <= 2 && c.look.noFill) {
            // A rail: a line of the outline colour.
            p.fillRect(rect(), toQColor(c.outlineColor()));
        } else {
            p.drawRect(area);
        }
        break;
    case ControlLook::Shape::RoundRect:
        p.drawRoundedRect(area, 6, 6);
        break;
    case ControlLook::Shape::Circle:
        p.drawEllipse(area);
        break;
    }
}

void ControlView::paintLabel(QPainter& p)
{
    const Control& c = m_control;
    if (!c.look.transparent)
        p.fillRect(rect(), toQColor(c.color()));
    p.setPen(toQColor(c.fontColor()));
    ControlLook look = c.look;
    // A label on a frame of its own is a display (the board clocks): its thin
    // strokes drawn bold read on the dark frame.
    if (m_textArea != rect())
        look.bold = true;
    drawLabelText(p, fitLabelText(look, shownText(c.caption()), size(), m_textArea));
}

const QImage& ControlView::keyedPicture()
{
    auto& picture = static_cast<PictureControl&>(m_control);
    // The keyed image is rebuilt only when the picture's serial changes, so repaints reuse the
    // last conversion.
    if (picture.pictureSerial() != m_keyedSerial) {
        m_keyedSerial = picture.pictureSerial();
        // The alpha is forced to opaque so that only the colour is compared. Each pixel is tested
        // the same way below.
        const QRgb key = picture.transparentColor() | 0xFF000000u;
        // Premultiplied: the fastest format to draw with transparency.
        m_keyed = picture.picture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < m_keyed.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(m_keyed.scanLine(y));
            for (int x = 0; x < m_keyed.width(); ++x) {
                // A matching pixel becomes 0, which in premultiplied format is fully transparent.
                if ((line[x] | 0xFF000000u) == key)
                    line[x] = 0;
            }
        }
    }
    return m_keyed;
}

void ControlView::paintPicture(QPainter& p)
{
    auto& picture = static_cast<PictureControl&>(m_control);
    if (m_control.kind() == ControlKind::CutoutPanel) {
        if (picture.cutout())
            p.drawImage(0, 0, keyedPicture());
        else
            p.drawImage(0, 0, picture.picture());
    } else {
        // The black fill covers any part of the widget the picture does not reach.
        p.fillRect(rect(), Qt::black);
        p.drawImage(0, 0, picture.picture());
    }
}

void ControlView::paintProgress(QPainter& p)
{
    auto& bar = static_cast<ProgressBarControl&>(m_control);
    p.fillRect(rect(), Qt::black);
    // The span is floored at 1. With minimum 0, maximum 200, position 50 and width 100, the bar
    // fills 25 pixels and shows 25%.
    const int span = qMax(1, bar.maximum - bar.minimum);
    const int filled = width() * (bar.position() - bar.minimum) / span;
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, toQColor(bar.color()));
    gradient.setColorAt(1, toQColor(bar.look.endColor));
    p.fillRect(QRect(0, 0, filled, height()), gradient);
    QFont font = windowFont(QString(), qMax(6, height()));
    p.setFont(font);
    p.setPen(toQColor(bar.fontColor()));
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(100 * (bar.position() - bar.minimum) / span));
}

void ControlView::paintButton(QPainter& p)
{
    const Control& c = m_control;
    if (c.look.transparent) {
        // A flat link (the album's address) shows its caption; an overlay has none.
        if (!c.caption().isEmpty()) {
            p.setPen(toQColor(c.fontColor()));
            p.setFont(windowFont(c.look.font, c.look.fontPixels));
            p.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, shownText(c.caption()));
        }
        return;
    }
    if (c.look.fadeOnHover) {
        // Face and border blend towards the hover colours; the caption turns at once.
        const double t = double(m_fade) / kFadeTop;
        auto blend = [t](QColor from, QColor to) {
            return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                                    from.greenF() + (to.greenF() - from.greenF()) * t,
                                    from.blueF() + (to.blueF() - from.blueF()) * t);
        };
        p.fillRect(rect(), blend(toQColor(c.color()), toQColor(16744448)));
        p.setPen(blend(toQColor(c.outlineColor()), QColor(Qt::white)));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(m_fadeUp ? QColor(Qt::yellow) : toQColor(c.fontColor()));
        p.setFont(windowFont(c.look.font, c.look.fontPixels));
        p.drawText(rect(), Qt::AlignCenter, shownText(c.caption()));
        return;
    }
    // Only a coloured button lights up under the mouse. A control with colour 0 draws just its
    // text, aligned left.
    if (c.properties() & Property::Color && c.color() != 0) {
        const bool hover = underMouse();
        p.fillRect(rect(), hover ? toQColor(16744448) : toQColor(c.color()));
        p.setPen(hover ? QColor(Qt::white) : toQColor(c.outlineColor()));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(hover ? QColor(Qt::yellow) : toQColor(c.fontColor()));
    } else {
        p.setPen(toQColor(c.fontColor()));
    }
    p.setFont(windowFont(c.look.font, c.look.fontPixels));
    p.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignVCenter | (c.color() ? Qt::AlignHCenter : Qt::AlignLeft),
               shownText(c.caption()));
}

void ControlView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (!m_control.look.fadeOnHover)
        return;
    m_fadeUp = true;
    // The timer is made on first entry and kept, and later entries restart it.
    if (!m_fadeTimer) {
        m_fadeTimer = new QTimer(this);
        m_fadeTimer->setInterval(kFadeInterval);
        connect(m_fadeTimer, &QTimer::timeout, this, &ControlView::fadeTick);
    }
    m_fadeTimer->start();
    update();
}

void ControlView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A button never entered has no timer and nothing to fade back.
    if (!m_control.look.fadeOnHover || !m_fadeTimer)
        return;
    m_fadeUp = false;
    m_fadeTimer->start();
    update();
}

void ControlView::fadeTick()
{
    // Each tick moves the fade one step, clamped to 0..kFadeTop, and the timer stops at either
    // end.
    m_fade = qBound(0, m_fade + (m_fadeUp ? kFadeStep : -kFadeStep), kFadeTop);
    if (m_fade == 0 || m_fade == kFadeTop)
        m_fadeTimer->stop();
    update();
}

void ControlView::mousePressEvent(QMouseEvent* event)
{
    // Only a left press can become a click. onMouseDown is delivered for any button.
    m_pressed = event->button() == Qt::LeftButton;
    if (m_control.onMouseDown)
        m_dispatch.deliver(m_control.onMouseDown);
    QWidget::mousePressEvent(event);
}

void ControlView::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press followed by a left release inside the widget, so dragging off
    // before release cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        activate();
    QWidget::mouseReleaseEvent(event);
}
