// The widgets a window stands in on the screen: the top-level widget, which
// hands what the window system does to it (the close box, the window
// manager's frame and changes of state, a change of screen) to its Window,
// and the client area the controls are placed on. Only the window's own
// files use them.
#pragma once

#include <QMainWindow>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

class QScreen;

namespace runtime {

class Window;

class WindowHost : public QMainWindow {
public:
    explicit WindowHost(Window &window);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void watch(QScreen *screen);

    Window &window_;
    bool framed_ = false;
    // The screen the window stands on, whose changes of size and work area
    // place the window again.
    QPointer<QScreen> screen_;
    QMetaObject::Connection screenSize_, screenWorkArea_;
    // A window whose screen changed is placed again once things have stood
    // still for a moment: a window manager has answered the change first,
    // and a window the learner drags to another screen is left alone until
    // it is dropped.
    QTimer settling_;
};

class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(Window &window) : window_(window) {}

protected:
    void resizeEvent(QResizeEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    Window &window_;
};

} // namespace runtime
