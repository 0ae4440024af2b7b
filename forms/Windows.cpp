/*
 * Finds registered windows by name with a linear scan and forwards a form's requests to each
 * window's presenter. Every forwarding call does nothing when no window has that name or no
 * presenter is hung on it.
 */
#include "forms/Windows.h"

const RegisteredWindow* WindowRegistry::find(const QString& name) const
{
    // The first window listed under the name wins.
    for (const RegisteredWindow& window : m_windows)
        if (window.name == name)
            return &window;
    return nullptr;
}

void WindowRegistry::setPresenter(const QString& window, WindowPresenter* presenter)
{
    // Unlike find, this sets every entry with the name; an unknown name changes nothing.
    for (RegisteredWindow& registered : m_windows)
        if (registered.name == window)
            registered.presenter = presenter;
}

WindowPresenter* WindowRegistry::presenter(const QString& window) const
{
    const RegisteredWindow* registered = find(window);
    // Null for an unknown window as well as for one the ui has not made.
    return registered ? registered->presenter : nullptr;
}

void WindowRegistry::bringToFront(const QString& window) const
{
    if (WindowPresenter* p = presenter(window))
        p->bringToFront();
}

void WindowRegistry::repaintNow(const QString& window) const
{
    if (WindowPresenter* p = presenter(window))
        p->repaintNow();
}

void WindowRegistry::hide(const QString& window) const
{
    if (WindowPresenter* p = presenter(window))
        p->hide();
}

void WindowRegistry::refresh(const QString& window) const
{
    if (WindowPresenter* p = presenter(window))
        p->refresh();
}
