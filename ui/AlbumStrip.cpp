/*
 * Shows the album folder's files as a horizontal strip of thumbnail buttons, kColumns cells to the
 * viewport's width, scrolled by a bar that is always shown. Cell size, picture bounds and
 * positions are recomputed from the viewport size and scroll offset on each call, so nothing needs
 * laying out again except the scroll bar's range. Thumbnails come from the ThumbnailMaker's cache.
 * requestThumbnails asks for every file, with the on-screen ones marked, and paintEvent draws
 * whatever is cached and asks again for what is missing. Mouse and keys select through choose,
 * which emits selectionChanged on a change and selectFile when the picture should open.
 */
#include "ui/AlbumStrip.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace album {

namespace {

const QColor kBackground(0x46, 0x46, 0x46);
const QColor kButtonUp(0x00, 0x00, 0x00);
const QColor kButtonDown(0x31, 0x31, 0x31);
const QColor kHotFrame(0xA0, 0xA0, 0xA0);
const QColor kPlaceholder(0x5A, 0x5A, 0x5A);
// The padding sits above the picture, between the picture and its name, and below the name, which
// is why imageBounds takes three of it from the height.
constexpr int kPadding = 2;  // between a button's edge and its picture

}  // namespace

AlbumStrip::AlbumStrip(QWidget* parent, const QString& cacheFolder)
    : QAbstractScrollArea(parent)
    , m_maker(QSize(1, 1), cacheFolder)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there: a bar that came and went would change the thumbnails'
    // size from one station to the next, and make them all again.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(false);
    setToolTip(QCoreApplication::translate("Quorel", QT_TRANSLATE_NOOP("Quorel", "マウスホイールでスクロール")));
    // The 11-pixel font sets the name line's height, and through it the height left for each
    // picture.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    connect(&m_maker, &ThumbnailMaker::thumbnailReady, this, &AlbumStrip::thumbnailReady);
}

void AlbumStrip::setFiles(const QString& folder, const QList<AlbumEntry>& entries)
{
    m_folder = folder;
    // A new list clears selection, hover and the leftover wheel motion, because the old indices
    // mean nothing for the new entries.
    m_entries = entries;
    m_selected = -1;
    m_hovered = -1;
    m_wheelRest = 0;
    m_maker.showFolder(folder);
    // The range is fitted to the new list before the scroll is set to 0, so the value is set
    // within the right range.
    layoutScrollBar();
    horizontalScrollBar()->setValue(0);
    requestThumbnails();
    viewport()->update();
}

void AlbumStrip::setSelectedFile(const QString& fileName)
{
    // When a file name appears twice, the last match is selected. An unknown name gives −1 and
    // clears the selection.
    int index = -1;
    for (int i = 0; i < count(); ++i)
        if (m_entries[i].fileName == fileName)
            index = i;
    if (index == m_selected)
        return;
    // No signal is emitted here, unlike in choose, so setting the selection from outside is not
    // reported back.
    m_selected = index;
    if (index >= 0)
        ensureVisible(index);
    viewport()->update();
}

QString AlbumStrip::selectedFile() const
{
    return m_selected >= 0 ? m_entries[m_selected].fileName : QString();
}

QSize AlbumStrip::cellSize() const
{
    const QSize area = viewport()->size();
    // Whatever width the edges and gaps leave is split evenly among kColumns cells, and the
    // division's remainder stays background. Each side is floored at 8 pixels.
    const int w = (area.width() - 2 * kEdge - (kColumns - 1) * kGap) / kColumns;
    return QSize(qMax(8, w), qMax(8, area.height() - 2 * kEdge));
}

QSize AlbumStrip::imageBounds() const
{
    const QSize cell = cellSize();
    const int nameHeight = fontMetrics().height();
    // For example, a 120×100 cell with a 13-pixel name line gives bounds of 116 × (100 − 6 − 13) =
    // 116×81.
    return QSize(qMax(1, cell.width() - 2 * kPadding), qMax(1, cell.height() - 3 * kPadding - nameHeight));
}

QRect AlbumStrip::cellRect(int index) const
{
    const QSize cell = cellSize();
    // Cells are placed along one row in index order and moved left by the scroll offset, so a cell
    // that is scrolled past has a negative x.
    return QRect(kEdge + index * (cell.width() + kGap) - scrollOffset(), kEdge, cell.width(), cell.height());
}

int AlbumStrip::indexAt(QPoint pos) const
{
    // Points above or below the row of cells, or left of the first cell, hit nothing.
    if (pos.y() < kEdge || pos.y() >= kEdge + cellSize().height())
        return -1;
    const int x = pos.x() + scrollOffset() - kEdge;
    if (x < 0)
        return -1;
    // A remainder of at least the cell width falls in the gap, and an index past the last entry
    // lies beyond the end of the strip. Both give −1, which choose ignores.
    const int index = x / columnStride();
    // The gap between two buttons belongs to neither.
    if (x % columnStride() >= cellSize().width() || index >= count())
        return -1;
    return index;
}

int AlbumStrip::scrollOffset() const
{
    return horizontalScrollBar()->value();
}

ThumbnailSource AlbumStrip::source(int index) const
{
    const AlbumEntry& e = m_entries[index];
    // The name, modification time and size together identify a thumbnail, so an edited file is not
    // served from an old cache entry.
    return {m_folder, e.fileName, e.modified, e.size};
}

AlbumStrip::CellState AlbumStrip::cellState(int index) const
{
    // An index out of range reads as Waiting, the same as a thumbnail not yet made.
    if (index < 0 || index >= count())
        return CellState::Waiting;
    const Thumbnail* thumb = m_maker.cached(source(index));
    if (!thumb)
        return CellState::Waiting;
    return thumb->placeholder ? CellState::Placeholder : CellState::Picture;
}

void AlbumStrip::layoutScrollBar()
{
    // The content width is the two edges plus one stride per entry, less the gap after the last
    // entry. The bar's range is whatever of that exceeds the viewport, and it is 0 when everything
    // fits or the list is empty.
    const int content = count() > 0 ? 2 * kEdge + count() * columnStride() - kGap : 0;
    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, qMax(0, content - viewport()->width()));
    bar->setSingleStep(columnStride());
    bar->setPageStep(viewport()->width());
}

void AlbumStrip::requestThumbnails()
{
    if (count() == 0)
        return;
    m_maker.setBounds(imageBounds());
    // first is the leftmost cell the scroll reaches. An offset smaller than kEdge gives 0. last is
    // one cell beyond kColumns so that a partly scrolled-in cell is included, and it is clamped to
    // the final entry.
    const int first = qMax(0, (scrollOffset() - kEdge) / columnStride());
    const int last = qMin(count() - 1, first + kColumns);
    // The rest of the folder follows in the background, so that scrolling
    // finds it made; what is on screen goes first.
    for (int i = 0; i < count(); ++i)
        if (i < first || i > last)
            m_maker.request(source(i));
    // The on-screen range is requested after the others, from right to left, with the second
    // argument true.
    for (int i = last; i >= first; --i)
        m_maker.request(source(i), true);
}

void AlbumStrip::thumbnailReady(const QString& folder, const QString& fileName)
{
    // Results for a folder no longer shown arrive late and are dropped.
    if (folder != m_folder)
        return;
    // Only the on-screen cells showing that file are repainted. Off-screen ones are drawn from the
    // cache when they scroll in.
    for (int i = 0; i < count(); ++i)
        if (m_entries[i].fileName == fileName && cellRect(i).intersects(viewport()->rect()))
            viewport()->update(cellRect(i));
}

void AlbumStrip::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), kBackground);
    // What is left of the width after three whole columns stays background,
    // and no sliver of a fourth thumbnail shows in the edge.
    p.setClipRect(viewport()->rect().adjusted(kEdge, kEdge, -kEdge, -kEdge));
    const QFontMetrics metrics = fontMetrics();
    bool missing = false;
    for (int i = 0; i < count(); ++i) {
        const QRect cell = cellRect(i);
        // Cells are in left-to-right order, so the loop skips those left of the view and stops at
        // the first one starting beyond its right edge.
        if (cell.right() < 0)
            continue;
        if (cell.left() > viewport()->width())
            break;
        p.fillRect(cell, i == m_selected ? kButtonDown : kButtonUp);
        if (i == m_hovered) {
            p.setPen(kHotFrame);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        // The picture area has the cell's width less padding and the height of imageBounds. The
        // name line sits below it.
        const QRect picture(cell.left() + kPadding, cell.top() + kPadding, cell.width() - 2 * kPadding,
                            imageBounds().height());
        const Thumbnail* thumb = m_maker.cached(source(i));
        if (!thumb) {
            missing = true;
        } else if (thumb->placeholder) {
            // A file no reader here can decode: a plain card with its type.
            const QRect card = QRect(QPoint(), picture.size() * 3 / 4)
                                   .translated(picture.center()
                                               - QPoint(picture.width() * 3 / 8, picture.height() * 3 / 8));
            p.fillRect(card, kPlaceholder);
            p.setPen(Qt::lightGray);
            // The text after the last dot, upper-cased. A name without a dot shows whole.
            const QString type = m_entries[i].fileName.section(u'.', -1).toUpper();
            p.drawText(card, Qt::AlignCenter, type);
        } else {
            const QSize size = thumb->image.size();
            // A thumbnail smaller than its bounds is centred within the picture area.
            const QPoint at = picture.center() - QPoint(size.width() / 2, size.height() / 2) + QPoint(1, 1);
            p.drawImage(at, thumb->image);
        }
        p.setPen(Qt::white);
        const QRect nameRect(cell.left() + kPadding, picture.bottom() + kPadding, cell.width() - 2 * kPadding,
                             metrics.height());
        // Long names lose their middle, so the start of the name and its extension both stay
        // visible.
        p.drawText(nameRect, Qt::AlignHCenter | Qt::AlignVCenter,
                   metrics.elidedText(m_entries[i].fileName, Qt::ElideMiddle, nameRect.width()));
    }
    // Evicted from the memory cache since: made again (from the disk cache).
    if (missing)
        requestThumbnails();
}

void AlbumStrip::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutScrollBar();
    // A new size changes the cell size and so the thumbnail bounds, and requestThumbnails passes
    // those bounds to the maker before it asks again.
    requestThumbnails();
}

void AlbumStrip::scrollContentsBy(int, int)
{
    // The deltas are not used. The whole viewport is repainted from the new offset, and the hover
    // is re-evaluated because the cells moved under a still cursor.
    setHovered(indexAt(viewport()->mapFromGlobal(QCursor::pos())));
    requestThumbnails();
    viewport()->update();
}

void AlbumStrip::choose(int index, bool report)
{
    // An invalid index, such as a click in a gap or past the last cell, changes nothing and emits
    // nothing.
    if (index < 0 || index >= count())
        return;
    const bool changed = index != m_selected;
    m_selected = index;
    ensureVisible(index);
    viewport()->update();
    if (changed)
        emit selectionChanged(m_entries[index].fileName);
    // selectFile is emitted even when the index was already selected, so choosing the selected
    // picture again opens it again.
    if (report)
        emit selectFile(m_folder, m_entries[index].fileName);
}

void AlbumStrip::ensureVisible(int index)
{
    // The strip scrolls by just the amount needed to bring the cell within the edges. For a cell
    // starting 30 pixels left of the view, the value drops by 30 plus kEdge.
    const QRect cell = cellRect(index);
    QScrollBar* bar = horizontalScrollBar();
    if (cell.left() < kEdge)
        bar->setValue(bar->value() + cell.left() - kEdge);
    else if (cell.right() > viewport()->width() - 1 - kEdge)
        bar->setValue(bar->value() + cell.right() - (viewport()->width() - 1 - kEdge));
}

void AlbumStrip::setHovered(int index)
{
    if (index == m_hovered)
        return;
    // Both the old hover cell and the new one are repainted so that the frame moves.
    if (m_hovered >= 0)
        viewport()->update(cellRect(m_hovered));
    m_hovered = index;
    if (m_hovered >= 0)
        viewport()->update(cellRect(m_hovered));
}

void AlbumStrip::mousePressEvent(QMouseEvent* event)
{
    // A left press selects and opens. Any other button that is not the right one is accepted with
    // no effect.
    const int index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        choose(index, true);
    else if (event->button() == Qt::RightButton)
        // So that the menu's delete acts on the picture clicked, without opening it.
        choose(index, false);
    // The press is accepted so that it does not propagate to the parent.
    event->accept();
}

void AlbumStrip::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(indexAt(event->position().toPoint()));
    event->accept();
}

void AlbumStrip::mouseReleaseEvent(QMouseEvent* event)
{
    // A press here was ours; so is its release.
    event->accept();
}

void AlbumStrip::leaveEvent(QEvent* event)
{
    // This covers leaving the whole widget, for example through its frame.
    setHovered(-1);
    QAbstractScrollArea::leaveEvent(event);
}

bool AlbumStrip::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        setHovered(-1);
    return QAbstractScrollArea::viewportEvent(event);
}

void AlbumStrip::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    // A tilt wheel or a touchpad's sideways swipe scrolls the same way.
    m_wheelRest += angle.y() != 0 ? angle.y() : angle.x();
    // Motion accumulates until a whole kWheelStep is reached, and the remainder carries over. With
    // a step of 120, deltas of 60 and 90 make one column step and leave 30. A positive delta
    // scrolls left.
    const int steps = m_wheelRest / kWheelStep;
    m_wheelRest -= steps * kWheelStep;
    if (steps != 0)
        horizontalScrollBar()->setValue(scrollOffset() - steps * columnStride());
    event->accept();
}

void AlbumStrip::keyPressEvent(QKeyEvent* event)
{
    // An empty strip leaves every key to the scroll area.
    if (count() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Moving through the strip selects; Enter (or Space) opens the picture,
    // so that walking past ten pictures does not open ten viewers.
    const int current = m_selected;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // With no selection, every movement key starts at the first entry.
        choose(current < 0 ? 0 : qMax(0, current - 1), false);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        choose(current < 0 ? 0 : qMin(count() - 1, current + 1), false);
        break;
    case Qt::Key_Home:
        choose(0, false);
        break;
    case Qt::Key_End:
        choose(count() - 1, false);
        break;
    case Qt::Key_PageUp:
        // Page keys move by kColumns, one screenful of cells, clamped to the ends.
        choose(qMax(0, (current < 0 ? 0 : current) - kColumns), false);
        break;
    case Qt::Key_PageDown:
        choose(qMin(count() - 1, (current < 0 ? 0 : current) + kColumns), false);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With nothing selected, the key is accepted and does nothing.
        if (current >= 0)
            choose(current, true);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void AlbumStrip::contextMenuEvent(QContextMenuEvent* event)
{
    // Only the position is passed on. The right press before this has already selected the picture
    // under the cursor.
    emit contextMenuRequested(event->globalPos());
    event->accept();
}

}  // namespace album
