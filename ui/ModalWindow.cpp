/*
 * Registers itself under a name. Each bringToFront builds a new application-modal dialog that
 * deletes itself when it closes.
 */
#include "ui/ModalWindow.h"

#include <QDialog>

ModalWindow::ModalWindow(WindowRegistry& windows, QString name, QWidget* parent, Make make)
    : m_windows(windows)
    , m_name(std::move(name))
    , m_parent(parent)
    , m_make(std::move(make))
{
    m_windows.setPresenter(m_name, this);
}

ModalWindow::~ModalWindow()
{
    m_windows.setPresenter(m_name, nullptr);
}

void ModalWindow::bringToFront()
{
    QDialog* dialog = m_make(m_parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    m_open = dialog;
}

void ModalWindow::hide()
{
    // The QPointer turns null once that dialog is deleted, so a closed dialog is skipped.
    if (m_open)
        m_open->accept();
}
