#pragma once
// The route map window: the map picture in a white scroll box with the
// invisible markers above it. Draws TMapForm1's state and reports back what
// the user does to the window; the markers forward their presses.

#include "forms/MapForm1.h"
#include "forms/Windows.h"

#include <QPoint>
#include <QWidget>

class EventDispatch;
class MapTrainLayer;
class Program;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QScrollArea;

class MapWindow : public QWidget, public WindowPresenter {
public:
    // Hangs itself in the program's registry.
    explicit MapWindow(Program& program);
    ~MapWindow() override;

    void bringToFront() override;
    void repaintNow() override;
    void refresh() override;  // the trains moved, or were shown, hidden or asked about
    MapTrainLayer* trainLayer() const { return m_trains; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reportGeometry();
    void buildTrainList();
    void showTrainList();

    TMapForm1& m_form;
    EventDispatch& m_dispatch;
    WindowRegistry& m_windows;
    QScrollArea* m_scroll;
    QWidget* m_picture;
    MapTrainLayer* m_trains;
    QCheckBox* m_trainsCheck;
    QFrame* m_trainList;  // a clicked train's remaining calls
    QLabel* m_trainTitle;
    QListWidget* m_trainCalls;
    bool m_firstShow = true;
    bool m_restoring = false;  // the first view is being set up
    bool m_dragging = false;
    QPoint m_dragFrom;
    QPoint m_scrollFrom;
};
