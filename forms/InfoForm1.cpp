// The information window as it is designed.

#include "forms/InfoForm1.h"

#include "forms/ProductInfo.h"
#include "forms/SceneConstants.h"

namespace {

// The texts of the two links: their hints, and their captions while the
// project has no address yet.
const QString kMailHint = QStringLiteral(QT_TRANSLATE_NOOP("Quorel", "サポートへメールを送る"));
const QString kSiteHint = QStringLiteral(QT_TRANSLATE_NOOP("Quorel", "公式サイトを開く"));
const QString kNoMailHint = QStringLiteral(QT_TRANSLATE_NOOP("Quorel", "サポートのメールアドレスはまだありません"));
const QString kNoSiteHint = QStringLiteral(QT_TRANSLATE_NOOP("Quorel", "公式サイトのアドレスはまだありません"));
const QString kNoMailCaption = QStringLiteral(QT_TRANSLATE_NOOP("Quorel", "mail : （未設定）"));
const QString kNoSiteCaption = QStringLiteral(QT_TRANSLATE_NOOP("Quorel", "url : （未設定）"));

const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
constexpr int kOrange = 33023;  // RGB #FF8000
constexpr int kGrey = 8421504;  // RGB #808080
constexpr int kBlueText = 16711680;

// Makes a transparent 11 px label in kPGothic with the given colour and caption; used for the
// credit and both link labels.
void text(Control& c, int left, int top, int width, int height, int fontColor, const QString& caption)
{
    c.setBounds(left, top, width, height);
    c.look.font = kPGothic;
    c.look.fontPixels = 11;
    c.look.transparent = true;
    c.setFontColor(fontColor);
    c.setCaption(caption);
}

// Lays a transparent hand-cursor button over a label so clicks on its text reach the button. The
// button is a little wider than its label: the mail label spans 70..181 and its button 65..185.
void overlay(Control& c, int left, int top, int width, int height, const QString& hint)
{
    c.setBounds(left, top, width, height);
    c.look.transparent = true;
    c.look.handCursor = true;
    c.setHint(hint);
}

// A link without an address is shown greyed, its button disabled, and its
// hint says there is no address: nothing opens a made-up one.
void withoutAddress(Control& label, const QString& caption, Control& button, const QString& hint)
{
    label.setCaption(caption);
    label.setFontColor(kGrey);
    button.setEnabled(false);
    // The hand cursor is turned off as well, so the disabled overlay does not look clickable.
    button.look.handCursor = false;
    button.setHint(hint);
}

}  // namespace

TInfoForm1::TInfoForm1(Host& host, Forms& forms) : m_host(host), m_forms(forms)
{
    caption = product::titleAndVersion();
    // Panel1 fills the whole 248x128 client area.
    Panel1.setBounds(0, 0, kClientWidth, kClientHeight);
    Panel1.setColor(kWhite);
    Panel1.look.sunken = true;
    Panel1.look.penWidth = 2;
    Image1.setBounds(8, 4, 200, 54);
    Image1.setPicture(QImage(QStringLiteral(":/info/logo.png")));
    text(Label1, 44, 52, 201, 11, kBlueText, product::kCredit);
    // Label1 shows the short credit, and its hint carries the full one.
    Label1.setHint(product::kCreditInFull);
    text(Label3, 70, 69, 111, 11, kOrange, QStringLiteral("mail : ") + product::kSupportMail);
    // The overlay is set up first; when the address is empty, withoutAddress then replaces its
    // hint and disables it, and greys the label and gives it the placeholder caption.
    overlay(SpeedButton3, 65, 69, 120, 11, kMailHint);
    if (product::kSupportMail.isEmpty())
        withoutAddress(Label3, kNoMailCaption, SpeedButton3, kNoMailHint);
    text(Label2, 81, 86, 87, 11, kOrange, QStringLiteral("url : ") + product::kSiteUrl);
    overlay(SpeedButton1, 76, 86, 96, 11, kSiteHint);
    if (product::kSiteUrl.isEmpty())
        withoutAddress(Label2, kNoSiteCaption, SpeedButton1, kNoSiteHint);
    SpeedButton2.setBounds(85, 104, 77, 16);
    SpeedButton2.setCaption(QStringLiteral("CLOSE (&X)"));
    SpeedButton2.setHint(QStringLiteral(QT_TRANSLATE_NOOP("Quorel", " 閉じる")));
    SpeedButton2.look.font = kPGothic;
    SpeedButton2.look.fontPixels = 11;
    SpeedButton2.setFontColor(kBlack);

    // The handlers are attached last, after each button's enabled state is settled; a disabled
    // link button keeps its handler but is not clickable.
    SpeedButton1.onClick = [this] { SpeedButton1Click(); };
    SpeedButton2.onClick = [this] { SpeedButton2Click(); };
    SpeedButton3.onClick = [this] { SpeedButton3Click(); };
}
