// GetEnvironment: the size of the learner's screen, unless a test has put in an answer of its
// own.
#include "runtime/ui/environment.h"

#include "runtime/ui/window.h"

#include <QScreen>

namespace runtime {

namespace {

EnvironmentSource &source()
{
    static EnvironmentSource s;
    return s;
}

// The size of the screen the learner works on, where the windows open.
int fromScreen(Environment &env)
{
    const QScreen *screen = LearnersScreen();
    if (!screen)
        return -1;
    env.ScreenWidth = screen->geometry().width();
    env.ScreenHeight = screen->geometry().height();
    return 1;
}

} // namespace

int GetEnvironment(Environment &env) { return source() ? source()(env) : fromScreen(env); }

void SetEnvironmentSource(EnvironmentSource s) { source() = std::move(s); }

} // namespace runtime
