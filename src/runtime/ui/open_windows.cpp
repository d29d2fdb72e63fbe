// Opening and closing windows, and the list of the windows open, which the
// two keep.
#include "runtime/ui/open_windows.h"

#include "runtime/script/script_state.h"
#include "runtime/ui/application.h"
#include "runtime/ui/window.h"

#include <QBackingStore>
#include <QEventLoop>
#include <QPointer>

#include <algorithm>

namespace runtime {

namespace {

std::vector<Window *> &openWindows()
{
    static std::vector<Window *> windows;
    return windows;
}

} // namespace

void detail::ForgetOpenWindow(const Window &window) { std::erase(openWindows(), &window); }

int OpenWindow(Window *window, Window **instance)
{
    if (window->open_) {
        window->host_->raise();
        window->host_->activateWindow();
        return 1;
    }
    window->instance_ = instance;
    *instance = window;
    window->open_ = true;
    // The screen the learner works on, asked before the window is listed.
    window->takeScreen(LearnersScreen());
    openWindows().push_back(window);
    window->applyFlags();
    window->applySize(true);

    for (Control *control : window->Controls())
        control->constructor.Trigger();
    // The first focus and the window's first showing see the controls as
    // the scripts left them.
    ShowPendingVisibility();
    window->applyTabOrder();
    window->open.Trigger();
    window->opened_ = true;
    if (!window->open_) // closed by its own open event
        return 1;
    ShowPendingVisibility();
    window->show();
    RaiseResize(*window);

    if (window->type_ == WindowType::Response) {
        QEventLoop loop;
        QPointer<Window> guard(window);
        window->modalLoop_ = &loop;
        RunNestedLoop([&] { loop.exec(QEventLoop::DialogExec); });
        if (guard)
            guard->modalLoop_ = nullptr;
    }
    return 1;
}

int Close(Window &window)
{
    if (!window.open_)
        return -1;
    window.close.Trigger();
    if (!window.open_) // closed from its own close event
        return 1;
    window.open_ = false;
    window.Timer(0);
    for (Control *control : window.Controls())
        control->destructor.Trigger();
    window.host_->hide();
    // What showing the window took goes back now (the image it was painted
    // into, its pictures): the window itself is freed only once the scripts
    // have returned, and a window they opened may be painted first.
    if (QBackingStore *store = window.host_->backingStore())
        store->resize({1, 1});
    for (Control *control : window.Controls())
        control->WindowClosed();
    std::erase(openWindows(), &window);
    if (window.instance_ && *window.instance_ == &window)
        *window.instance_ = nullptr;
    window.instance_ = nullptr;
    if (window.modalLoop_)
        window.modalLoop_->quit();
    WhenScriptsHaveReturned([freed = QPointer<Window>(&window)] {
        if (freed)
            freed->deleteLater();
    });
    if (openWindows().empty())
        detail::LastWindowClosed();
    return 1;
}

int CloseWithReturn(Window &window, const String &value)
{
    message.StringParm = value;
    return Close(window);
}

int CloseWithReturn(Window &window, double value)
{
    message.DoubleParm = value;
    return Close(window);
}

void RaiseResize(Window &window)
{
    if (window.opened_ && window.open_)
        window.resize.Trigger(0, window.WorkSpaceWidth(), window.WorkSpaceHeight());
}

const std::vector<Window *> &OpenWindows() { return openWindows(); }

Window *FindWindow(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    const QWidget *top = widget->window();
    for (Window *w : openWindows())
        if (w->widget() == top)
            return w;
    return nullptr;
}

} // namespace runtime
