/*
 * Shows the thumbnail control as an AlbumStrip that fills the view, fed with the main form's
 * album. The strip's signals become calls to the form's album handlers, and each call is queued
 * through the view's EventDispatch rather than made at once. sync compares the control's folder
 * and a key built from the album's entries with what was last shown. A difference reloads the
 * strip, and otherwise only the selection is matched.
 */
#include "ui/AlbumView.h"

#include "album/Album.h"
#include "core/EventDispatch.h"
#include "core/Host.h"
#include "forms/MainForm1.h"
#include "ui/AlbumStrip.h"

#include <QResizeEvent>

AlbumView::AlbumView(ThumbnailsControl& control, TMainForm1& main, QWidget* parent)
    : ControlView(control, main.host().dispatch(), parent)
    , m_thumbs(control)
    , m_main(main)
    , m_strip(new album::AlbumStrip(this))
{
    m_strip->setGeometry(rect());
    TMainForm1* form = &main;
    // Raw pointers are captured: the form, which the view holds by reference, and the dispatch, a
    // member of ControlView. The connections use this view as context, so they end when the view
    // is destroyed.
    EventDispatch* dispatch = &m_dispatch;
    connect(m_strip, &album::AlbumStrip::selectFile, this,
            [form, dispatch](const QString& folder, const QString& name) {
                dispatch->deliver([form, folder, name] { form->VIkThumb1SelectFile(folder, name); });
            });
    connect(m_strip, &album::AlbumStrip::selectionChanged, this, [form, dispatch](const QString& name) {
        dispatch->deliver([form, name] { form->IkThumb1SelectionChanged(name); });
    });
    connect(m_strip, &album::AlbumStrip::contextMenuRequested, this, [form, dispatch](const QPoint&) {
        // The click position is not used, and the form's dialogs open the menu by its name.
        dispatch->deliver([form] { form->host().dialogs().popUpMenu(form->PopupMenu2.name()); });
    });
    sync();
}

void AlbumView::sync()
{
    ControlView::sync();
    // With no album there is nothing to show, and the strip keeps its last list.
    if (!m_strip || !m_main.album)
        return;
    // A new list (a move, a reload that changed a file) starts the strip
    // afresh; a change of the selection alone keeps its scroll position.
    QList<QString> key;
    // Each entry's key joins its name, modification time to the millisecond and size. A change in
    // any of them, or in the order of entries, counts as a new list.
    for (const album::AlbumEntry& e : m_main.album->entries())
        key << e.fileName + u'|' + e.modified.toString(Qt::ISODateWithMs) + u'|' + QString::number(e.size);
    if (m_thumbs.folder() != m_shownFolder || key != m_shownKey) {
        m_shownFolder = m_thumbs.folder();
        m_shownKey = key;
        m_strip->setFiles(m_main.album->folder(), m_main.album->entries());
    }
    // setSelectedFile emits no signal, so matching the control's selection is not reported back to
    // the form.
    if (m_strip->selectedFile() != m_thumbs.selected())
        m_strip->setSelectedFile(m_thumbs.selected());
}

void AlbumView::resizeEvent(QResizeEvent* event)
{
    ControlView::resizeEvent(event);
    // The strip has no layout of its own and is resized by hand to cover the whole view.
    m_strip->setGeometry(rect());
}
