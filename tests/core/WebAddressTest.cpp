// Which addresses reach the desktop's opener: web pages for the station's
// link, mailto for the mail link, nothing else.

#include "core/WebAddress.h"

#include <gtest/gtest.h>

// A refused address comes back as an empty QUrl, so its encoded text is empty. Web takes only http
// and https with a real host, trimmed, with scheme and host lowercased. Mail takes only mailto
// with an address, and neither kind accepts the other's addresses.
TEST(WebAddress, OnlyWebPagesAndTheMailLinkOpen)
{
    const struct {
        const char* text;
        AddressKind kind;
        const char* opened;  // "" : refused
    } cases[] = {
        {"https://example.org/shibuya", AddressKind::Web, "https://example.org/shibuya"},
        {"  HTTP://Example.org/a?b=1  ", AddressKind::Web, "http://example.org/a?b=1"},
        {"javascript:alert(1)", AddressKind::Web, ""},
        {"JavaScript://example.org/%0aalert(1)", AddressKind::Web, ""},
        {"file:///etc/passwd", AddressKind::Web, ""},
        {"smb://server/share", AddressKind::Web, ""},
        {"/etc/passwd", AddressKind::Web, ""},
        {"../../bin/sh", AddressKind::Web, ""},
        {"example.org", AddressKind::Web, ""},
        {"http://", AddressKind::Web, ""},
        {"http:///etc/passwd", AddressKind::Web, ""},
        {"https://exa mple.org/", AddressKind::Web, ""},
        {"https://example.org/\nfile:///etc/passwd", AddressKind::Web, ""},
        {"mailto:support@quorel.invalid", AddressKind::Web, ""},
        {"MailTo:support@quorel.invalid", AddressKind::Mail, "mailto:support@quorel.invalid"},
        {"https://example.org/", AddressKind::Mail, ""},
        {"mailto:", AddressKind::Mail, ""},
        {"", AddressKind::Web, ""},
    };
    for (const auto& c : cases) {
        const QUrl url = openableAddress(QString::fromUtf8(c.text), c.kind);
        // The fully encoded form is compared, so an embedded blank or line break cannot hide
        // behind a lenient display form.
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromUtf8(c.opened)) << c.text;
    }
    // The refusal message quotes the text as given and names the two schemes that Web accepts.
    EXPECT_EQ(refusedAddressMessage("file:///etc/passwd", AddressKind::Web),
              "「file:///etc/passwd」は開けません。http: または https: で始まるウェブのアドレスだけを開きます。");
}
