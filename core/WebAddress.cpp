/*
 * Checks a text before it goes to the desktop's opener. openableAddress accepts only http(s)
 * addresses with a host, or mailto with a recipient, and lowercases the scheme.
 * refusedAddressMessage builds the translated box text, and openAddress picks between opening and
 * that box.
 */
#include "core/WebAddress.h"

#include "core/Host.h"

#include <QCoreApplication>

QUrl openableAddress(const QString& text, AddressKind kind)
{
    const QString trimmed = text.trimmed();
    for (const QChar c : trimmed)
        if (c.category() == QChar::Other_Control || c.isSpace())
            return {};
    // Strict mode rejects malformed percent escapes and characters a URL may not hold, rather than
    // repairing them.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if (kind == AddressKind::Web) {
        // "http:foo" has no host and is refused.
        if ((scheme != u"http" && scheme != u"https") || url.host().isEmpty())
            return {};
    } else if (scheme != u"mailto" || url.path().isEmpty()) {
        return {};
    }
    QUrl normal = url;
    // The scheme is handed on in lower case.
    normal.setScheme(scheme);
    return normal;
}

QString refusedAddressMessage(const QString& text, AddressKind kind)
{
    // Shown as far as it is readable: a hostile address may be long.
    QString shown = text.trimmed().left(120);
    // Control characters become spaces, so a hostile text cannot break the box's layout.
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    // The ellipsis marks text that was cut at 120 characters.
    if (text.trimmed().size() > 120)
        shown += QStringLiteral("…");
    // In the language of the windows (the translation the forms lay over the
    // program, context "Quorel").
    const char* const message = kind == AddressKind::Web
        ? QT_TRANSLATE_NOOP("Quorel",
                            "「%1」は開けません。http: または https: で始まるウェブのアドレスだけを開きます。")
        : QT_TRANSLATE_NOOP("Quorel", "「%1」は開けません。mailto: のメールアドレスだけを開きます。");
    // The string is only marked for extraction above; the translation is looked up here at run
    // time, in the same context.
    return QCoreApplication::translate("Quorel", message).arg(shown);
}

void openAddress(Host& host, const QString& text, AddressKind kind)
{
    const QUrl url = openableAddress(text, kind);
    if (url.isEmpty())
        host.dialogs().showMessage(refusedAddressMessage(text, kind));
    else
        host.shell().open(url.toString(QUrl::FullyEncoded));
}
