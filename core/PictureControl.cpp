/*
 * Keeps one image together with a transparent colour, a cut-out switch and a serial. Every picture
 * change increments the serial and then notifies through changed(). Callers either replace the
 * image with setPicture, or draw on canvas() and call pictureChanged themselves. The two static
 * helpers build a picture's path inside a folder and load a bitmap as 32-bit RGB, throwing
 * PictureError on every failure.
 */
#include "core/PictureControl.h"

#include "core/Failure.h"
#include "core/PictureLimits.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

PictureControl::PictureControl(ControlSet& set, QString name, ControlKind kind, Control* parent)
    : Control(set, std::move(name), kind, Properties(Property::Visible) | kGeometry | Property::Hint | Property::Tag,
              parent)
{
}

void PictureControl::setPicture(const QImage& picture)
{
    m_picture = picture;
    pictureChanged();
}

void PictureControl::pictureChanged()
{
    // The serial lets a viewer tell a new picture from the one it already drew, even when the same
    // QImage was drawn on in place.
    ++m_serial;
    changed();
}

void PictureControl::setCutout(bool on)
{
    if (m_cutout != on) {
        m_cutout = on;
        // Only switching the cut-out on counts as a picture change and bumps the serial; switching
        // it off notifies nothing.
        if (on)
            pictureChanged();
    }
}

QImage PictureControl::readBitmap(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    QImageReader reader(&file, "BMP");
    // A bitmap's header is all it takes to claim a huge picture; refused before it is decoded.
    if (const QSize size = reader.size(); size.isValid() && !PictureLimits::fits(size, size))
        throw PictureError(
            QStringLiteral("Bitmap image is not valid: \"%1\" (%2 x %3 pixels is too large)")
                .arg(QDir::toNativeSeparators(path), QString::number(size.width()), QString::number(size.height())));
    QImage image = reader.read();
    if (image.isNull())
        throw PictureError(QStringLiteral("Bitmap image is not valid: \"%1\" (%2)")
                               .arg(QDir::toNativeSeparators(path), reader.errorString()));
    return image.convertToFormat(QImage::Format_RGB32);
}

QString PictureControl::pathInFolder(const QString& folder, const QString& name, const QString& tail)
{
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        throw PictureError(QStringLiteral("Cannot open file \"%1\". The picture name leaves the folder %2.")
                               .arg(name + tail, QDir::toNativeSeparators(folder)));
    return folder + u'/' + name + tail;
}
