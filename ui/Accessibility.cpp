/*
 * Gives assistive technology a view of each control's widget and keeps their names current. A
 * factory installed once makes a ControlAccessible for every ControlView, so a control with a
 * click handler shows as a button whose press goes through the view's activate.
 * describeForAccessibility runs at each sync of a view and names it from its caption or hint. It
 * also renames the button that a changed label completes, and renames the main window from the
 * station's name plate. LiveTextView and tellAssistiveTechnology tell a new text by changing an
 * accessible name and posting NameChanged.
 */
#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>

namespace {

// Buttons whose hint alone is the same for two of them: the label beside
// completes the name ("駅の移動: ←渋谷").
const QHash<QString, QStringList>& namedBy()
{
    // Each key is a button's object name, and its values are the labels whose captions complete
    // that name, joined in this order. No key appears among the values, so the re-description in
    // describeForAccessibility stops after one level.
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("Info00_10"), {QStringLiteral("Info00_03"), QStringLiteral("Info00_04")}},
        {QStringLiteral("Info00_11"), {QStringLiteral("Info00_05"), QStringLiteral("Info00_06")}},
        {QStringLiteral("Info00_15"), {QStringLiteral("Info00_01"), QStringLiteral("Info00_02")}},
    };
    return table;
}

bool pressable(const Control& control)
{
    // Pressable needs a click handler and any kind but Hidden. ControlView's constructor uses the
    // same test to make a control reachable with Tab.
    return bool(control.onClick) && control.kind() != ControlKind::Hidden;
}

// A control's view as assistive technology sees it: a push button when it
// can be pressed (its press the click), else the plain widget.
class ControlAccessible : public QAccessibleWidget {
public:
    // The role is fixed here from the control at construction. actionNames and state read the
    // control again on every call.
    explicit ControlAccessible(ControlView* view)
        : QAccessibleWidget(view, pressable(view->control()) ? QAccessible::Button : QAccessible::StaticText)
        , m_view(view)
    {
    }

    QStringList actionNames() const override
    {
        return pressable(m_view->control()) ? QStringList{pressAction()} : QStringList();
    }

    void doAction(const QString& action) override
    {
        // The press action goes through activate, so it reaches the click handler through the same
        // dispatch as a mouse click or Space.
        if (action == pressAction())
            m_view->activate();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Focusable follows the focus policy that ControlView gives to clickable controls.
        s.focusable = m_view->focusPolicy() != Qt::NoFocus;
        return s;
    }

private:
    ControlView* m_view;
};

QAccessibleInterface* controlViewFactory(const QString&, QObject* object)
{
    // Any other object gets nullptr, which leaves it to the interfaces Qt provides itself.
    if (auto* view = dynamic_cast<ControlView*>(object))
        return new ControlAccessible(view);
    return nullptr;
}

QString captionOf(const Control& control, const QString& name)
{
    // Returns an empty string when the control's set has no control of that name.
    const Control* other = control.set().find(name);
    return other ? other->caption() : QString();
}

}  // namespace

void installAccessibility()
{
    QAccessible::installFactory(controlViewFactory);
}

void tellAssistiveTechnology(QWidget& widget, const QString& text)
{
    widget.setAccessibleName(text);
    // Qt 6.4 has no announcement event: a changed name is what screen
    // readers speak for a live text.
    QAccessibleEvent event(&widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void describeForAccessibility(ControlView& view)
{
    const Control& c = view.control();
    QString name = c.caption().isEmpty() ? c.hint() : c.caption();
    if (const auto it = namedBy().constFind(c.name()); it != namedBy().cend()) {
        QStringList parts;
        for (const QString& label : *it) {
            const QString text = captionOf(c, label).trimmed();
            if (!text.isEmpty())
                parts << text;
        }
        // When every completing label is blank, the name stays the caption, or the hint if the
        // caption is empty.
        if (!parts.isEmpty())
            name = c.hint() + QStringLiteral(": ") + parts.join(u' ');
    }
    view.setAccessibleName(name);
    view.setAccessibleDescription(c.hint());

    // A label that completes a button's name renames the button.
    for (auto it = namedBy().cbegin(); it != namedBy().cend(); ++it) {
        if (!it.value().contains(c.name()))
            continue;
        QWidget* window = view.window();
        // The button is found by object name, which ControlView sets to the control's name. It is
        // re-described only if it belongs to the same control set as this label.
        if (auto* button = window ? dynamic_cast<ControlView*>(window->findChild<QWidget*>(it.key())) : nullptr;
            button && &button->control().set() == &c.set())
            describeForAccessibility(*button);
    }

    // The station's name plate names the main window and tells the move.
    if ((c.name() == u"Info00_01" || c.name() == u"Info00_02") && c.set().windowName() == u"MainForm1") {
        // Both plate labels compute the window name, but only a change of Info00_02 with a
        // non-empty station tells it. An update of Info00_01 alone therefore changes nothing.
        QWidget* window = view.window();
        const QString station
            = (captionOf(c, QStringLiteral("Info00_01")) + u' ' + captionOf(c, QStringLiteral("Info00_02"))).trimmed();
        const QString title = c.set().caption();
        const QString windowName = station.isEmpty() ? title : station + QStringLiteral(" — ") + title;
        if (window && window->accessibleName() != windowName && c.name() == u"Info00_02" && !station.isEmpty())
            tellAssistiveTechnology(*window, windowName);
    }
}

LiveTextView::LiveTextView(Control& control, EventDispatch& dispatch, QWidget* parent)
    : ControlView(control, dispatch, parent)
{
    // A 1×1 widget at the corner that lets clicks through, so it never covers a control the user
    // can press.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    sync();
}

void LiveTextView::sync()
{
    // This override does not call ControlView::sync. The base constructor's call to sync runs the
    // base version, and that sets the hint as description, which is cleared here.
    setAccessibleDescription(QString());
    // An unchanged caption is not told again. An empty caption is stored but not told, so the same
    // text after a blank is told a second time.
    if (control().caption() == m_told)
        return;
    m_told = control().caption();
    if (!m_told.isEmpty())
        tellAssistiveTechnology(*this, m_told);
}
