#include "ui/MapWindow.h"

#include "core/EventDispatch.h"
#include "forms/InterfaceLanguage.h"
#include "forms/Program.h"
#include "hosts/real/ScreenPlacement.h"
#include "ui/ControlView.h"
#include "ui/MapTrainLayer.h"
#include "ui/ScrollBarLook.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A check box or button whose caption is an interface text: in the language
// of the windows, again after a change of language.
template <typename Button>
class InterfaceButton : public Button {
public:
    InterfaceButton(const QString& source, QWidget* parent)
        : Button(uiText(source.toUtf8().constData()), parent)
        , m_source(source.toUtf8())
    {
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            this->setText(uiText(m_source.constData()));
        Button::changeEvent(event);
    }

private:
    QByteArray m_source;
};

}  // namespace

MapWindow::MapWindow(Program& program)
    // A tool window without a parent: the main window may lie above it.
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_form(*program.MapForm1)
    , m_dispatch(program.MainForm1->host().dispatch())
    , m_windows(program.forms.windows)
    , m_scroll(new QScrollArea(this))
{
    TMapForm1& form = m_form;
    EventDispatch& dispatch = m_dispatch;
    setWindowTitle(TMapForm1::kCaption);
    // Closing the main window ends the program even while the map is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The hints show while the main window is the active one, as it is after
    // every pick.
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
    resize(TMapForm1::kClientWidth, TMapForm1::kClientHeight);
    m_scroll->setGeometry(rect());

    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    QPalette white = m_scroll->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_scroll->setPalette(white);
    m_scroll->viewport()->setPalette(white);
    m_scroll->viewport()->setAutoFillBackground(true);
    styleSceneScrollBar(m_scroll->horizontalScrollBar());
    // The scene's look is for a horizontal bar: stood upright it keeps the
    // thickness across and gives up the fixed height.
    QScrollBar* vertical = m_scroll->verticalScrollBar();
    styleSceneScrollBar(vertical);
    vertical->setMinimumHeight(0);
    vertical->setMaximumHeight(QWIDGETSIZE_MAX);
    vertical->setFixedWidth(12);

    auto* picture = new QLabel;
    picture->setPixmap(QPixmap(QStringLiteral(":/map/route_map.png")));
    picture->setGeometry(form.Image1.left(), form.Image1.top(), form.Image1.width(), form.Image1.height());
    picture->installEventFilter(this);
    m_picture = picture;
    // The trains lie over the picture and under the markers.
    m_trains = new MapTrainLayer(form, dispatch, picture);
    // The markers in the core's order: each later one lies above the earlier.
    for (const auto& marker : form.markers()) {
        auto* view = new ControlView(*marker, dispatch, picture);
        view->raise();
    }
    m_scroll->setWidget(picture);

    auto report = [this] {
        if (m_restoring)
            return;
        m_form.scrolled(m_scroll->horizontalScrollBar()->value(), m_scroll->verticalScrollBar()->value());
    };
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, report);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, report);

    // The check box floats over the map's top-left corner.
    m_trainsCheck = new InterfaceButton<QCheckBox>(TMapForm1::kTrainsCheckCaption, this);
    m_trainsCheck->setChecked(form.trainsShown);
    m_trainsCheck->setAutoFillBackground(true);
    m_trainsCheck->setPalette(white);
    m_trainsCheck->setContentsMargins(4, 2, 4, 2);
    m_trainsCheck->adjustSize();
    m_trainsCheck->move(4, 4);
    connect(m_trainsCheck, &QCheckBox::toggled, this,
            [this](bool checked) { m_dispatch.deliver([this, checked] { m_form.TrainsCheckClick(checked); }); });
    buildTrainList();
    m_windows.setPresenter(form.controls.windowName(), this);
}

void MapWindow::buildTrainList()
{
    m_trainList = new QFrame(this);
    m_trainList->setFrameShape(QFrame::Box);
    m_trainList->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(m_trainList);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    auto* head = new QHBoxLayout;
    m_trainTitle = new QLabel(m_trainList);
    auto* close = new QPushButton(QStringLiteral("×"), m_trainList);
    close->setFixedSize(20, 20);
    close->setFlat(true);
    head->addWidget(m_trainTitle, 1);
    head->addWidget(close);
    layout->addLayout(head);
    m_trainCalls = new QListWidget(m_trainList);
    m_trainCalls->setFocusPolicy(Qt::NoFocus);
    m_trainCalls->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(m_trainCalls);
    auto* move = new InterfaceButton<QPushButton>(TMapForm1::kMoveButtonCaption, m_trainList);
    layout->addWidget(move);
    m_trainList->resize(230, 260);
    m_trainList->hide();
    connect(close, &QPushButton::clicked, this, [this] { m_dispatch.deliver([this] { m_form.closeTrainList(); }); });
    connect(move, &QPushButton::clicked, this, [this] { m_dispatch.deliver([this] { m_form.MoveButtonClick(); }); });
}

void MapWindow::showTrainList()
{
    if (!m_form.askedTrip) {
        m_trainList->hide();
        return;
    }
    const QString title = m_form.askedTitle();
    if (m_trainTitle->text() != title)
        m_trainTitle->setText(title);
    // Only when a call is passed: the list keeps its scroll position.
    const QStringList calls = m_form.askedCalls();
    if (m_trainCalls->count() != calls.size()
        || (m_trainCalls->count() && m_trainCalls->item(0)->text() != calls.front())) {
        m_trainCalls->clear();
        m_trainCalls->addItems(calls);
    }
    m_trainList->move(width() - m_trainList->width() - 16, 4);
    if (!m_trainList->isVisible()) {
        m_trainList->show();
        m_trainList->raise();
    }
}

void MapWindow::refresh()
{
    m_trains->trainsMoved();
    showTrainList();
}

void MapWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // An open train list takes the new language at once.
    if (event->type() == QEvent::LanguageChange)
        showTrainList();
    if (event->type() == QEvent::WindowStateChange) {
        const bool minimised = isMinimized();
        m_dispatch.deliver([this, minimised] { m_form.setMinimised(minimised); });
    }
}

MapWindow::~MapWindow()
{
    m_windows.setPresenter(m_form.controls.windowName(), nullptr);
}

void MapWindow::bringToFront()
{
    show();
    raise();
    activateWindow();
}

void MapWindow::repaintNow()
{
    repaint();
}

void MapWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_firstShow) {
        m_firstShow = false;
        placeOnScreen(*this, m_form.placed ? Placement::KeepPlace : Placement::Centre);
        // The scroll ranges settle once the scroll box is laid out; until
        // then the bars' moves are not the user's.
        m_restoring = true;
        QTimer::singleShot(0, this, [this] {
            m_scroll->horizontalScrollBar()->setValue(m_form.scrollLeft);
            m_scroll->verticalScrollBar()->setValue(m_form.scrollTop);
            m_restoring = false;
            m_form.scrolled(m_scroll->horizontalScrollBar()->value(), m_scroll->verticalScrollBar()->value());
        });
    }
    m_form.windowShown();
}

void MapWindow::closeEvent(QCloseEvent* event)
{
    // Hidden, not destroyed: shown again it is where and as it was.
    m_dispatch.deliver([this] { m_form.FormClose(); });
    event->accept();
}

void MapWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    reportGeometry();
}

void MapWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    reportGeometry();
}

void MapWindow::reportGeometry()
{
    if (m_firstShow)
        return;  // not on the desktop yet
    const QRect outer = frameGeometry();
    m_form.moved(outer.x(), outer.y(), outer.width(), outer.height());
}

bool MapWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Dragging the picture scrolls it, beside the scroll bars.
    if (watched == m_picture) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A marker's press passed on to the picture is not a drag.
            QWidget* under = m_picture->childAt(mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton && (!under || under == m_trains)) {
                m_dragging = true;
                m_dragFrom = mouse->globalPosition().toPoint();
                m_scrollFrom = {m_scroll->horizontalScrollBar()->value(), m_scroll->verticalScrollBar()->value()};
                m_picture->setCursor(Qt::ClosedHandCursor);
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragging) {
                const QPoint moved = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_dragFrom;
                m_scroll->horizontalScrollBar()->setValue(m_scrollFrom.x() - moved.x());
                m_scroll->verticalScrollBar()->setValue(m_scrollFrom.y() - moved.y());
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragging) {
                m_dragging = false;
                m_picture->unsetCursor();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
