/*
 * The views here stand in for controls that need a real Qt widget or painting beyond a plain box.
 * Each view reads its control in sync(), which first runs ControlView::sync() and then pushes the
 * control's caption, items or index into the widget, comparing with what it last showed so that
 * unchanged data is not reloaded. Changes made in the widget go the other way: ComboView stores
 * the chosen index in its control and delivers onClick through EventDispatch. Geometry is redone
 * in resizeEvent, and for the group bar and the scroll box also when their content or open group
 * changes.
 */
#include "ui/WidgetViews.h"

#include "ui/ShownText.h"

#include "core/ClockControl.h"
#include "core/ComboBoxControl.h"
#include "core/EventDispatch.h"
#include "data/CommaText.h"
#include "ui/Fonts.h"
#include "ui/ScrollBarLook.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

#include <QPainter>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>

ScrollBoxView::ScrollBoxView(Control& control, EventDispatch& dispatch, QWidget* parent)
    : ControlView(control, dispatch, parent)
    , m_viewport(new QWidget(this))
    , m_bar(new QScrollBar(Qt::Horizontal, this))
{
    styleSceneScrollBar(m_bar);
    // Moving the bar shifts every child of the viewport, so scrolling is done by child positions
    // rather than by a QScrollArea.
    connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) { scrollTo(value); });
    // Called with no event, which resizeEvent never reads, so the viewport, the bar and the bar's
    // range are set before the first real resize.
    resizeEvent(nullptr);
}

void ScrollBoxView::sync()
{
    ControlView::sync();
    contentChanged();
}

void ScrollBoxView::resizeEvent(QResizeEvent*)
{
    // The bottom 12 pixels belong to the bar; qMax keeps the viewport height from going negative
    // in a box shorter than that.
    m_viewport->setGeometry(0, 0, width(), qMax(0, height() - 12));
    m_bar->setGeometry(0, height() - 12, width(), 12);
    contentChanged();
}

void ScrollBoxView::contentChanged()
{
    int contentWidth = 0;
    // The widest direct child sets the content width: a child 900 wide in a 600-wide viewport
    // gives a range of 0 to 300.
    for (QWidget* child : m_viewport->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        contentWidth = qMax(contentWidth, child->width());
    // Content narrower than the viewport gives a range of 0 to 0, so nothing scrolls.
    m_bar->setRange(0, qMax(0, contentWidth - m_viewport->width()));
    m_bar->setPageStep(m_viewport->width());
    m_bar->setSingleStep(20);
    // Reapplies the bar's value, which setRange has already clamped to the new range, so children
    // added or resized since the last scroll sit at the same offset.
    scrollTo(m_bar->value());
}

void ScrollBoxView::scrollTo(int value)
{
    // Each child goes to x = -value and keeps its own y.
    for (QWidget* child : m_viewport->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(-value, child->y());
}

void ScrollBoxView::wheelEvent(QWheelEvent* event)
{
    // A touchpad reports pixels; a wheel reports eighths of a degree, 120 to
    // a notch of 60 pixels, and high-resolution wheels send parts of a notch:
    // what is left below a pixel is kept for the next event.
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    // Both sources go into one counter in which a touchpad pixel counts 2 and an angle unit counts
    // 1. The vertical delta is used, and the horizontal one only when the vertical is zero.
    if (!pixels.isNull())
        m_wheelEighths += 2 * (pixels.y() != 0 ? pixels.y() : pixels.x());
    else
        m_wheelEighths += angle.y() != 0 ? angle.y() : angle.x();
    // Integer division truncates toward zero, so the remainder keeps its sign: 15 gives a move of
    // 7 and leaves 1, and -15 gives -7 and leaves -1.
    const int move = m_wheelEighths / 2;
    m_wheelEighths -= 2 * move;
    if (move != 0)
        m_bar->setValue(m_bar->value() - move);
    // Accepted so the event does not pass on to the parent views.
    event->accept();
}

MemoView::MemoView(Control& control, EventDispatch& dispatch, QWidget* parent)
    : ControlView(control, dispatch, parent)
    , m_edit(new QPlainTextEdit(this))
{
    m_edit->setReadOnly(true);
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setFont(windowFont(control.look.font, control.look.fontPixels, false, control.look.underline));
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, toQColor(control.color()));
    palette.setColor(QPalette::Text, toQColor(control.fontColor()));
    m_edit->setPalette(palette);
    // Fills the text and sets the geometry once at construction.
    sync();
}

void MemoView::sync()
{
    ControlView::sync();
    const QString shown = shownMemoText(control().caption());
    // Compared with the text last given, so a sync with the same text does not reload the editor.
    if (shown != m_shown) {
        m_shown = shown;
        m_edit->setPlainText(shown);
    }
    m_edit->setGeometry(rect());
}

void MemoView::resizeEvent(QResizeEvent*)
{
    m_edit->setGeometry(rect());
}

GroupBarView::GroupBarView(Control& control, EventDispatch& dispatch, QWidget* parent)
    : ControlView(control, dispatch, parent)
{
}

void GroupBarView::sync()
{
    ControlView::sync();
    update();
}

void GroupBarView::addGroup(Control& group, ControlView* content)
{
    // Every group is laid out again on each addition. m_open starts at 0, so the first group added
    // is the open one.
    m_groups.append(Group{&group, content});
    layoutGroups();
}

QRect GroupBarView::headerRect(int index) const
{
    // Headers up to the open group stand on the left, the rest on the right.
    if (index <= m_open)
        return QRect(index * kHeader, 0, kHeader, height());
    // Headers after the open one are counted from the right edge. With 4 groups, width 300 and
    // group 1 open, headers 0 and 1 sit at x 0 and 18, header 2 at 264 and header 3 at 282.
    const int fromRight = int(m_groups.size()) - index;
    return QRect(width() - fromRight * kHeader, 0, kHeader, height());
}

void GroupBarView::layoutGroups()
{
    for (int i = 0; i < m_groups.size(); ++i) {
        ControlView* content = m_groups[i].content;
        if (!content)
            continue;
        // The content lies between the two sets of headers; in the example above that is from 36
        // to 264, 228 wide. qMax keeps a narrow bar from giving a negative width.
        const int left = (m_open + 1) * kHeader;
        const int right = width() - (int(m_groups.size()) - m_open - 1) * kHeader;
        content->setGeometry(left, 0, qMax(0, right - left), height());
        // Every content gets the same rectangle, and only the open group's is shown.
        content->setVisible(i == m_open);
        // A group's one view (the timetable text) fills the group; the views
        // of a group of several (the album's link and strip) keep their places.
        const QList<QWidget*> children = content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            auto* view = dynamic_cast<ControlView*>(child);
            // With more than one child, each child that is a ControlView goes to its control's own
            // left, top, width and height. A single child, or any child that is not a ControlView,
            // fills the content.
            if (children.size() > 1 && view) {
                const Control& c = view->control();
                child->setGeometry(c.left(), c.top(), c.width(), c.height());
            } else {
                child->setGeometry(content->rect());
            }
        }
    }
    update();
}

void GroupBarView::groupsChanged()
{
    // When the open group's caption is "-", the first group with another caption opens. If every
    // caption is "-", m_open stays as it was. The size check guards an empty list.
    if (m_open < m_groups.size() && m_groups[m_open].control->caption() == u"-") {
        for (int i = 0; i < m_groups.size(); ++i) {
            if (m_groups[i].control->caption() != u"-") {
                m_open = i;
                break;
            }
        }
    }
    layoutGroups();
}

void GroupBarView::resizeEvent(QResizeEvent*)
{
    layoutGroups();
}

void GroupBarView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x46, 0x46, 0x46));
    QFont font = windowFont(QStringLiteral("ＭＳ Ｐゴシック"), 11);
    p.setFont(font);
    for (int i = 0; i < m_groups.size(); ++i) {
        const QRect r = headerRect(i);
        // The open group's header is drawn lighter than the others.
        p.fillRect(r, i == m_open ? QColor(0xE0, 0xE0, 0xE0) : QColor(0xC0, 0xC0, 0xC0));
        p.setPen(QColor(0x80, 0x80, 0x80));
        // Shrunk by one pixel so the outline stays inside r.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.save();
        p.translate(r.center());
        p.rotate(90);
        p.setPen(toQColor(4605510));
        // Width and height are swapped and centred on the origin, so after the 90-degree turn the
        // caption runs down the strip: an 18-by-200 header gets a 200-by-18 text box.
        const QRect text(-r.height() / 2, -r.width() / 2, r.height(), r.width());
        p.drawText(text, Qt::AlignCenter, m_groups[i].control->caption());
        p.restore();
    }
}

void GroupBarView::mousePressEvent(QMouseEvent* event)
{
    for (int i = 0; i < m_groups.size(); ++i) {
        // The first header that holds the click opens its group; clicks outside every header do
        // nothing.
        if (headerRect(i).contains(event->position().toPoint())) {
            m_open = i;
            layoutGroups();
            return;
        }
    }
}

namespace {

// Draws a list entry "a,b,c" as columns of their own widths and colours.
class ColumnsDelegate : public QStyledItemDelegate {
public:
    explicit ColumnsDelegate(const ControlLook& look, QObject* parent) : QStyledItemDelegate(parent), m_look(look) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The whole comma text comes from the item's user data, which ComboView::sync stores
        // beside the first column it shows.
        const QStringList columns = splitCommaText(index.data(Qt::UserRole).toString());
        int x = option.rect.left();
        p->save();
        p->setFont(windowFont(m_look.font, m_look.fontPixels));
        // The columns are counted by columnWidths. Missing fields, colours or font colours come
        // back as value()'s default, and fields beyond the widths are not drawn.
        for (int i = 0; i < m_look.columnWidths.size(); ++i) {
            const QRect cell(x, option.rect.top(), m_look.columnWidths[i], option.rect.height());
            const bool selected = option.state & QStyle::State_Selected;
            p->fillRect(cell, selected ? option.palette.highlight().color() : toQColor(m_look.columnColors.value(i)));
            p->setPen(selected ? option.palette.highlightedText().color() : toQColor(m_look.columnFontColors.value(i)));
            p->drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        columns.value(i));
            x += m_look.columnWidths[i];
        }
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        int width = 0;
        for (int w : m_look.columnWidths)
            width += w;
        // Each row is 15 pixels high and as wide as all the columns together.
        return {width, 15};
    }

private:
    // Only a reference, so the control's look must live as long as the box that owns this
    // delegate.
    const ControlLook& m_look;
};

}  // namespace

ComboView::ComboView(ComboBoxControl& control, EventDispatch& dispatch, QWidget* parent)
    : ControlView(control, dispatch, parent)
    , m_combo(control)
    , m_box(new QComboBox(this))
{
    // Only a multi-column list gets the delegate; its popup is at least as wide as all its
    // columns.
    if (!control.look.columnWidths.isEmpty()) {
        m_box->setItemDelegate(new ColumnsDelegate(control.look, m_box));
        int width = 0;
        for (int w : control.look.columnWidths)
            width += w;
        m_box->view()->setMinimumWidth(width);
    }
    m_box->setFont(windowFont(control.look.font, control.look.fontPixels));
    m_box->setFocusPolicy(Qt::NoFocus);
    QPalette palette = m_box->palette();
    palette.setColor(QPalette::Base, toQColor(control.color()));
    palette.setColor(QPalette::Button, toQColor(control.color()));
    palette.setColor(QPalette::Text, toQColor(control.fontColor()));
    palette.setColor(QPalette::ButtonText, toQColor(control.fontColor()));
    m_box->setPalette(palette);
    connect(m_box, &QComboBox::activated, this, [this](int index) {
        // Choosing the entry already selected changes nothing.
        if (m_updating || index == m_combo.itemIndex())
            return;
        m_combo.setItemIndex(index);
        if (m_combo.onClick)
            m_dispatch.deliver(m_combo.onClick);
    });
    sync();
}

void ComboView::sync()
{
    ControlView::sync();
    // While this is set, the activated handler ignores the box.
    m_updating = true;
    const QStringList& items = m_combo.items();
    if (m_shown != items) {
        // A list filled item by item syncs at every item: add only the new
        // ones when the shown items are still its start.
        const bool grown = items.size() > m_shown.size()
            && std::equal(m_shown.cbegin(), m_shown.cend(), items.cbegin());
        if (!grown) {
            m_box->clear();
            m_shown.clear();
        }
        const bool columns = !m_combo.look.columnWidths.isEmpty();
        for (qsizetype i = m_shown.size(); i < items.size(); ++i) {
            // Closed, a multi-column list shows its first column.
            m_box->addItem(columns ? splitCommaText(items[i]).value(0) : items[i], items[i]);
        }
        m_shown = items;
    }
    m_box->setCurrentIndex(m_combo.itemIndex());
    m_box->setGeometry(rect());
    m_updating = false;
}

ClockView::ClockView(ClockControl& clock, EventDispatch& dispatch, QWidget* parent)
    : ControlView(clock, dispatch, parent)
    , m_clock(clock)
{
}

void ClockView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xD0, 0xD0, 0xD0));
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Two pixels less than half the smaller side, so the 2-pixel rim stays inside the view.
    const double radius = qMin(width(), height()) / 2.0 - 2;
    const QColor face = toQColor(m_clock.color());
    p.setPen(QPen(face.darker(142), 2));
    p.setBrush(face);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(Qt::white, 1));
    for (int i = 0; i < 60; ++i) {
        // Angles run clockwise from twelve o'clock, and (sin a, -cos a) points there because y
        // grows downward: i = 15 gives a = π/2, which points at three o'clock.
        const double a = i * M_PI / 30;
        // Every fifth tick is longer and thicker. It starts at 0.82 of the radius instead of 0.9,
        // and all ticks end at 0.96.
        const double inner = radius * (i % 5 == 0 ? 0.82 : 0.9);
        p.setPen(QPen(Qt::white, i % 5 == 0 ? 2 : 1));
        p.drawLine(centre + QPointF(std::sin(a), -std::cos(a)) * inner,
                   centre + QPointF(std::sin(a), -std::cos(a)) * (radius * 0.96));
    }
    // A hand runs from 0.12 of the radius behind the centre to length times the radius in front of
    // it.
    auto hand = [&](double turns, double length, double width, const QColor& color) {
        const double a = turns * 2 * M_PI;
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre - QPointF(std::sin(a), -std::cos(a)) * (radius * 0.12),
                   centre + QPointF(std::sin(a), -std::cos(a)) * (radius * length));
    };
    const double seconds = m_clock.second();
    const double minutes = m_clock.minute() + seconds / 60.0;
    // The fractions move the hands between marks: at 9:30:00 hours is 9.5, so the hour hand stands
    // 9.5/12 of a turn round.
    const double hours = (m_clock.hour() % 12) + minutes / 60.0;
    hand(hours / 12.0, 0.5, 4, Qt::white);
    hand(minutes / 60.0, 0.75, 3, Qt::white);
    hand(seconds / 60.0, 0.85, 1, QColor(255, 230, 0));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // The white cap covers the hands' inner ends at the centre.
    p.drawEllipse(centre, 3, 3);
}
