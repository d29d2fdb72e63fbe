// The top-level widget and the client area of a window, handing what the
// window system does to them to the Window.
#include "runtime/ui/window_host.h"

#include "runtime/draw/units.h"
#include "runtime/ui/native_frame.h"
#include "runtime/ui/window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace runtime {

namespace {

// How long things stand still after a change of screen before the window is
// placed again.
constexpr int kSettleMilliseconds = 500;

} // namespace

WindowHost::WindowHost(Window &window) : window_(window)
{
    settling_.setSingleShot(true);
    settling_.setInterval(kSettleMilliseconds);
    connect(&settling_, &QTimer::timeout, this, [this] { window_.screenChanged(); });
}

void WindowHost::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    KeepEmptyTitleEmpty(this);
    OfferFrameBoxes(this, {window_.titleBar_, window_.controlMenu_, window_.minBox_, window_.maxBox_,
                           window_.resizable_});
    if (!screen_ && windowHandle()) {
        connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen *screen) {
            watch(screen);
            settling_.start();
        });
        watch(windowHandle()->screen());
    }
}

void WindowHost::watch(QScreen *screen)
{
    disconnect(screenSize_);
    disconnect(screenWorkArea_);
    screen_ = screen;
    if (!screen)
        return;
    screenSize_ = connect(screen, &QScreen::geometryChanged, &settling_, qOverload<>(&QTimer::start));
    screenWorkArea_ = connect(screen, &QScreen::availableGeometryChanged, &settling_, qOverload<>(&QTimer::start));
}

void WindowHost::closeEvent(QCloseEvent *event)
{
    if (window_.IsOpen())
        Close(window_);
    event->accept();
}

// The first time the window manager's frame is known, a window whose frame
// passes the screen's edge (it was placed before its frame was drawn) is
// placed again. A window on its way to another screen waits until it stops.
void WindowHost::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    if (!framed_ && frameGeometry() != geometry()) {
        framed_ = true;
        window_.placeIfOffArea();
    }
    if (settling_.isActive())
        settling_.start();
}

void WindowHost::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        window_.stateChanged(static_cast<QWindowStateChangeEvent *>(event)->oldState(), windowState());
}

void CanvasWidget::resizeEvent(QResizeEvent *) { RaiseResize(window_); }

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    window_.doubleclicked.Trigger(0, PixelsToUnitsX(at.x()), PixelsToUnitsY(at.y()));
}

} // namespace runtime
