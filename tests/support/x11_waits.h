// Running the event loop while a real X server (and a window manager) answer
// the program: until a condition holds, or for a while; and looking at a
// window while it is open, a modal one inside the loop its opener waits in.
#pragma once

#include "runtime/ui/window.h"
#include "test_windows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

// Runs the event loop until cond holds; false after five seconds without.
inline bool WaitFor(const std::function<bool()> &cond)
{
    QElapsedTimer waited;
    waited.start();
    while (!cond()) {
        if (waited.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Runs the event loop for a while, so that what the X server, the window
// manager and the program answer to each other has happened.
inline void Settle(int ms = 400)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// Opens a window and runs inspect while it is open; a modal window is
// inspected inside the loop its opener waits in, and closed after.
using Visit = std::function<void(const std::function<void(runtime::Window &)> &)>;
template <class W>
Visit Visiting(runtime::GlobalWindow<W> &instance, std::function<void()> open, bool modal = false)
{
    return [&instance, open, modal](const std::function<void(runtime::Window &)> &inspect) {
        if (modal)
            WhenOpen(instance, [&] {
                inspect(*instance);
                if (instance.IsValid())
                    runtime::Close(instance);
            });
        open();
        if (!modal && instance.IsValid())
            inspect(*instance);
    };
}
