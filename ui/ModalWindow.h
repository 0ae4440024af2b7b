#pragma once
// The presenter of a window made afresh each time a handler shows it, modal
// over its parent until it closes: the information window, the time dialog.

#include "forms/Windows.h"

#include <QPointer>
#include <functional>

class QDialog;
class QWidget;

class ModalWindow : public WindowPresenter {
public:
    using Make = std::function<QDialog*(QWidget* parent)>;
    // Hangs itself in the registry as the named window's presenter.
    ModalWindow(WindowRegistry& windows, QString name, QWidget* parent, Make make);
    ~ModalWindow() override;

    void bringToFront() override;
    void hide() override;

private:
    WindowRegistry& m_windows;
    QString m_name;
    QWidget* m_parent;
    Make m_make;
    QPointer<QDialog> m_open;  // the one last shown, while it is open
};
