// The screen shrinks under the examination and the window open over it (the
// forced study, the prompts), from 1280 × 1024 to 1024 × 768 through RandR,
// and grows back: every window stays whole on the screen, the maximized
// examination covers the new screen. On Qt's xcb platform, run both under a
// window manager and without one.
#include "practice/practice_fixture.h"

#include "exam/w_error_jj.h"
#include "exam/w_jj_enter.h"
#include "exam/w_open_error.h"
#include "runtime/draw/units.h"
#include "x11_waits.h"

#include <QProcess>
#include <QScreen>

using namespace runtime;

namespace {

std::string Describe(QRect r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Sets the size of the X server's screen as a display settings tool does
// (xrandr): a mode of that size for its output, and the screen made as large.
void SetScreenSize(QSize size)
{
    const QString mode = QString("%1x%2").arg(size.width()).arg(size.height());
    const QString script = QString("out=$(xrandr | awk '/ connected/ { print $1; exit }'); "
                                   "xrandr | grep -q '^ *%1 ' || { xrandr --newmode %1 0 %2 0 0 0 %3 0 0 0 && "
                                   "xrandr --addmode \"$out\" %1; }; "
                                   "xrandr --output \"$out\" --mode %1 --fb %1")
                               .arg(mode)
                               .arg(size.width())
                               .arg(size.height());
    ASSERT_EQ(QProcess::execute("sh", {"-c", script}), 0) << "xrandr failed";
    // The work area follows once a window manager has said it anew (no
    // panel takes any of it here).
    ASSERT_TRUE(WaitFor([&] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen->geometry().size() == size && screen->availableGeometry().size() == size;
    })) << "Qt does not see the screen change";
}

class ScreenChange : public PracticeTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 1024));
    }
    void SetUp() override
    {
        PracticeTest::SetUp();
        buildPaper("C1");
    }
    void TearDown() override
    {
        SetScreenSize({1280, 1024});
        PracticeTest::TearDown();
    }

    FakeNetwork network; // no page arrives
};

TEST_F(ScreenChange, EveryWindowStaysWholeOnAScreenThatShrinksAndGrows)
{
    struct Case {
        const char *window;
        Visit visit; // over the examination
    } cases[] = {
        {"w_open_error", Visiting(::w_open_error, [] { OpenWithParm(::w_open_error, String("1")); }, true)},
        {"w_error_jj", Visiting(::w_error_jj, [] { Open(::w_error_jj); }, true)},
        {"w_jj_enter", Visiting(::w_jj_enter, [] { Open(::w_jj_enter); })},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        QWidget *exam = openExam().widget();
        ASSERT_TRUE(WaitFor([&] { return exam->isVisible() && exam->isMaximized(); }));
        bool seen = false;
        c.visit([&](Window &w) {
            seen = true;
            QWidget *top = w.widget();
            ASSERT_TRUE(WaitFor([&] { return top->isVisible(); }));
            Settle(300); // the window manager frames it
            for (const QSize size : {QSize(1024, 768), QSize(1280, 1024)}) {
                SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
                SetScreenSize(size);
                const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
                EXPECT_TRUE(WaitFor([&] { return area.contains(top->frameGeometry()); }))
                    << Describe(top->frameGeometry());
                EXPECT_TRUE(WaitFor([&] { return exam->frameGeometry() == area; }))
                    << "the examination at " << Describe(exam->frameGeometry());
                Settle(700); // and stays so
                EXPECT_TRUE(area.contains(top->frameGeometry())) << Describe(top->frameGeometry());
                EXPECT_EQ(exam->frameGeometry(), area) << Describe(exam->frameGeometry());
                EXPECT_TRUE(exam->isMaximized());
                // The forced study, which the smaller screen cut off, is
                // centred on it; its last line, the countdown, shows whole.
                if (c.window == std::string("w_open_error")) {
                    const QRect frame = top->frameGeometry();
                    if (size == QSize(1024, 768)) {
                        EXPECT_LE(std::abs((frame.top() - area.top()) - (area.bottom() - frame.bottom())), 2)
                            << Describe(frame);
                    }
                    QWidget *countdown = ::w_open_error->st_time2.widget();
                    const QRect line(countdown->mapToGlobal(QPoint(0, 0)), countdown->size());
                    EXPECT_TRUE(area.contains(line)) << Describe(line);
                }
            }
        });
        EXPECT_TRUE(seen);
        CloseAllWindows();
    }
}

} // namespace
