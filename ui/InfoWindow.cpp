/*
 * Builds the information dialog from its form's controls: one ControlView per control, nested in
 * its parent's view, except SpeedButton2, which becomes a push button. The window then listens to
 * the form's controls to resync or repaint their views. When the dialog finishes, it delivers the
 * form's close handler.
 */
#include "ui/InfoWindow.h"

#include "core/EventDispatch.h"
#include "forms/InfoForm1.h"
#include "hosts/real/ScreenPlacement.h"
#include "ui/ControlView.h"
#include "ui/Fonts.h"

#include <QPushButton>

InfoWindow::InfoWindow(TInfoForm1& form, EventDispatch& dispatch, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_form(form)
{
    setObjectName(QStringLiteral("InfoForm1"));
    setWindowTitle(form.caption);
    setFixedSize(TInfoForm1::kClientWidth, TInfoForm1::kClientHeight);
    for (Control* control : form.controls.controls()) {
        // Parents must come before their children. A control whose parent has no view (the close
        // button, or a skipped control) is skipped too.
        QWidget* parentWidget = control->parent() ? static_cast<QWidget*>(m_views.value(control->parent())) : this;
        if (!parentWidget)
            continue;
        if (control == &form.SpeedButton2) {
            // A real push button: it carries the caption's accelerator (Alt+X).
            auto* close = new QPushButton(control->caption(), parentWidget);
            close->setObjectName(control->name());
            close->setGeometry(control->left(), control->top(), control->width(), control->height());
            close->setFont(windowFont(control->look.font, control->look.fontPixels));
            close->setToolTip(control->hint());
            close->setCursor(Qt::PointingHandCursor);
            // The click reaches the core through the dispatcher, as the other events do.
            connect(close, &QPushButton::clicked, this,
                    [&dispatch, &form] { dispatch.deliver([&form] { form.SpeedButton2Click(); }); });
            continue;
        }
        auto* view = new ControlView(*control, dispatch, parentWidget);
        m_views.insert(control, view);
        view->raise();
    }
    // The listener is set after every view exists, so the first change already finds its view.
    form.controls.setListener(this);
    // finished fires however the dialog ends: by the close box, by Esc or from code.
    connect(this, &QDialog::finished, this, [&dispatch, &form] { dispatch.deliver([&form] { form.FormClose(); }); });
    placeOnScreen(*this);
}

InfoWindow::~InfoWindow()
{
    // Cleared so that the core stops calling into a destroyed window.
    m_form.controls.setListener(nullptr);
}

void InfoWindow::controlChanged(Control& control)
{
    if (ControlView* view = m_views.value(&control))
        view->sync();
}

void InfoWindow::repaintNow(Control& control)
{
    if (ControlView* view = m_views.value(&control))
        view->repaint();
}
