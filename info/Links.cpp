// The bottom bar's links to what lies outside the program, and the
// information window's.

#include "core/Host.h"
#include "core/WebAddress.h"
#include "data/LineOperators.h"
#include "forms/InfoForm1.h"
#include "forms/InterfaceLanguage.h"
#include "forms/MainForm1.h"
#include "forms/ProductInfo.h"

void TMainForm1::FadeButton4Click()
{
    // The user guide of the interface's language beside the program; a
    // missing file opens nothing.
    m_host.shell().open(programFolder + u'/' + InterfaceLanguage::userGuideName());
}

void TMainForm1::FadeButton5Click()
{
    // The official page of the operator of the line on screen.
    const QString site = product::operatorSiteUrl(lineOperator(currentLine));
    if (!site.isEmpty())
        openAddress(m_host, site, AddressKind::Web);
}

void TMainForm1::FadeButton0Click()
{
    TInfoForm1* info = m_forms.InfoForm1;
    if (!info || info->showing)
        return;
    info->showing = true;
    m_host.dialogs().showModal(info->controls.windowName());
}

// A link without an address is disabled; it opens nothing even if called.
void TInfoForm1::SpeedButton1Click()
{
    if (!product::kSiteUrl.isEmpty())
        openAddress(m_host, product::kSiteUrl, AddressKind::Web);
}

void TInfoForm1::SpeedButton2Click()
{
    FormClose();
    m_forms.windows.hide(controls.windowName());
}

void TInfoForm1::FormClose()
{
    showing = false;
}

void TInfoForm1::SpeedButton3Click()
{
    if (!product::kSupportMail.isEmpty())
        openAddress(m_host, QStringLiteral("MailTo:") + product::kSupportMail, AddressKind::Mail);
}
