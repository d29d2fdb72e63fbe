// Windows on a desktop of two screens side by side: a 1280 × 1024 one on the
// left and a 1024 × 768 one right of it (RandR monitors of one X server, on
// Qt's xcb platform, no window manager). Each window opens on the screen of
// the window it is opened from, centred there and fitted to it; the scripts
// see that screen's size; a window moved to the other screen is fitted and
// placed there.
#include "practice/practice_fixture.h"

#include "app/f_error_trap.h"
#include "app/w_error_trap.h"
#include "app/w_setup.h"
#include "exam/w_error_jj.h"
#include "exam/w_jj.h"
#include "exam/w_jj_enter.h"
#include "exam/w_open_error.h"
#include "exam/w_print.h"
#include "frame/w_about.h"
#include "frame/w_main.h"
#include "paper/w_find.h"
#include "practice/w_jj_tc.h"
#include "runtime/draw/units.h"
#include "runtime/ui/environment.h"
#include "x11_properties.h"
#include "x11_waits.h"

#include <QApplication>
#include <QScreen>

using namespace runtime;

namespace {

const QRect kLeft(0, 0, 1280, 1024);
const QRect kRight(1280, 0, 1024, 768);

// The pointer goes to a place on the screen, as the learner's hand takes it.
void PointerTo(QPoint at)
{
    xcb_warp_pointer(X11Connection(), XCB_NONE, X11Root(), 0, 0, 0, 0, static_cast<int16_t>(at.x()),
                     static_cast<int16_t>(at.y()));
    xcb_flush(X11Connection());
    WaitFor([&] { return QCursor::pos() == at; });
}

// Moves a window as a window manager or a tool does (xdotool windowmove):
// the X server moves it, and the program hears of it afterwards.
void MoveFromOutside(QWidget *top, QPoint to)
{
    const uint32_t place[] = {static_cast<uint32_t>(to.x()), static_cast<uint32_t>(to.y())};
    xcb_configure_window(X11Connection(), static_cast<xcb_window_t>(top->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    xcb_flush(X11Connection());
    WaitFor([&] { return top->pos() == to; });
}

std::string Describe(QRect r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

class TwoScreens : public PracticeTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        const QList<QScreen *> screens = QGuiApplication::screens();
        ASSERT_EQ(screens.size(), 2) << "the X server shows one screen";
        ASSERT_EQ(screens[0]->geometry(), kLeft);
        ASSERT_EQ(screens[1]->geometry(), kRight);
    }
    void SetUp() override
    {
        PracticeTest::SetUp();
        sqlca.Execute("insert into t_kzmn (mno, tx, answer, choice1, choice2, choice3, choice4, txt, analyse, pic, "
                      "picflag, errorflag, tieba) select mno, tx, answer, choice1, choice2, choice3, choice4, txt, "
                      "analyse, pic, picflag, '0', tieba from t_tk005");
        ASSERT_EQ(sqlca.SQLCode, 0) << ToUtf8(sqlca.SQLErrText);
    }

    // The frame, opened with the pointer on the screen, and active there.
    class w_main &openFrame(QRect screen)
    {
        PointerTo(screen.center());
        Open(::w_main);
        WaitFor([] { return QApplication::activeWindow() == ::w_main->widget(); });
        return *::w_main;
    }

    FakeNetwork network; // no page arrives
};

void ReportError()
{
    error.Number = 1008;
    f_error_trap(sqlca);
    error.Number = 0;
}

TEST_F(TwoScreens, AWindowOpensCentredOnTheScreenOfTheWindowItIsOpenedFrom)
{
    // The error report centres itself from the screen's size (its own
    // script), counting the border and title bar its size counts, which a
    // screen without a window manager does not draw: it stands up to that
    // much off the middle.
    enum Place { Centred, CentresItself, Maximized };
    struct Case {
        const char *window;
        Visit visit;
        Place place;
    } cases[] = {
        {"w_about", Visiting(::w_about, [] { Open(::w_about); }, true), Centred},
        {"w_setup", Visiting(::w_setup, [] { Open(::w_setup); }), Centred},
        {"w_error_trap", Visiting(::w_error_trap, ReportError, true), CentresItself},
        {"w_login_2012", Visiting(::w_login_2012, [] { Open(::w_login_2012); }, true), Centred},
        {"w_mnkz_2012", Visiting(::w_mnkz_2012, [] { Open(::w_mnkz_2012); }), Maximized},
        {"w_open_error", Visiting(::w_open_error, [] { OpenWithParm(::w_open_error, String("1")); }, true), Centred},
        {"w_error_jj", Visiting(::w_error_jj, [] { Open(::w_error_jj); }, true), Centred},
        {"w_jj_enter", Visiting(::w_jj_enter, [] { Open(::w_jj_enter); }), Centred},
        {"w_jj", Visiting(::w_jj, [] { Open(::w_jj); }), Maximized},
        {"w_print", Visiting(::w_print, [] { Open(::w_print); }), Centred},
        {"w_tc_select11", Visiting(::w_tc_select11, [] { Open(::w_tc_select11); }), Centred},
        {"w_tclx", Visiting(::w_tclx, [] { OpenWithParm(::w_tclx, String("试卷1,1")); }), Maximized},
        {"w_find", Visiting(::w_find, [] { OpenWithParm(::w_find, String("7-50")); }, true), Centred},
        {"w_error_select", Visiting(::w_error_select, [] { Open(::w_error_select); }), Centred},
    };
    for (const QRect screen : {kRight, kLeft}) {
        openFrame(screen);
        ASSERT_EQ(::w_main->widget()->frameGeometry(), screen) << "the frame is not maximized on its screen";
        Environment env;
        ASSERT_EQ(GetEnvironment(env), 1);
        EXPECT_EQ(QSize(env.ScreenWidth, env.ScreenHeight), screen.size()) << "the size the scripts see";
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.window) + " from the frame on " + Describe(screen));
            ASSERT_TRUE(WaitFor([] { return QApplication::activeWindow() == ::w_main->widget(); }));
            bool seen = false;
            c.visit([&](Window &w) {
                seen = true;
                QWidget *top = w.widget();
                ASSERT_TRUE(WaitFor([&] { return top->isVisible(); }));
                const QRect frame = top->frameGeometry();
                if (c.place == Maximized) {
                    EXPECT_EQ(frame, screen) << Describe(frame);
                    return;
                }
                const int off = c.place == CentresItself ? 2 * 3 + 26 : 2;
                EXPECT_TRUE(screen.contains(frame)) << Describe(frame);
                EXPECT_LE(std::abs((frame.left() - screen.left()) - (screen.right() - frame.right())), off)
                    << "not centred across: " << Describe(frame);
                EXPECT_LE(std::abs((frame.top() - screen.top()) - (screen.bottom() - frame.bottom())), off)
                    << "not centred down: " << Describe(frame);
            });
            EXPECT_TRUE(seen);
            // Everything the window opened closes; the frame stays.
            while (OpenWindows().back() != &*::w_main)
                Close(*OpenWindows().back());
            ::w_main->widget()->activateWindow();
        }
        CloseAllWindows();
    }
}

// A window taken to the other screen from outside (a window manager, a
// tool) is fitted to that screen and, where its frame passes the screen's
// edge, placed again there; one that lies inside stays where it was put.
TEST_F(TwoScreens, AWindowMovedToTheOtherScreenIsPlacedThere)
{
    class w_main &frame = openFrame(kLeft);
    QWidget *top = frame.widget();
    MoveFromOutside(top, kRight.topLeft());
    ASSERT_TRUE(WaitFor([&] { return top->screen()->geometry() == kRight; }));
    EXPECT_TRUE(WaitFor([&] { return top->frameGeometry() == kRight; }))
        << "the maximized frame covers " << Describe(top->frameGeometry());
    EXPECT_TRUE(top->isMaximized());

    Open(::w_tc_select11); // centred, 564 × 439 pixels
    QWidget *chooser = ::w_tc_select11->widget();
    ASSERT_TRUE(kRight.contains(chooser->frameGeometry())) << Describe(chooser->frameGeometry());
    // Dropped on the left screen, wholly inside: it stays there.
    MoveFromOutside(chooser, {100, 200});
    Settle(800);
    EXPECT_EQ(chooser->pos(), QPoint(100, 200));
    // Dropped on the right screen passing its lower right corner: it is
    // centred there.
    MoveFromOutside(chooser, {kRight.right() - 400, kRight.bottom() - 300});
    ASSERT_TRUE(WaitFor([&] { return kRight.contains(chooser->frameGeometry()); }))
        << Describe(chooser->frameGeometry());
    const QRect placed = chooser->frameGeometry();
    EXPECT_LE(std::abs((placed.left() - kRight.left()) - (kRight.right() - placed.right())), 2) << Describe(placed);
    EXPECT_LE(std::abs(placed.top() - (kRight.bottom() - placed.bottom())), 2) << Describe(placed);

    // What the learner opens from the chooser opens on its screen, what they
    // open from the frame on the frame's.
    frame.widget()->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == top; }));
    MoveFromOutside(top, kLeft.topLeft());
    ASSERT_TRUE(WaitFor([&] { return top->frameGeometry() == kLeft; })) << Describe(top->frameGeometry());
    chooser->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == chooser; }));
    Open(::w_error_select);
    EXPECT_TRUE(kRight.contains(::w_error_select->widget()->frameGeometry()))
        << Describe(::w_error_select->widget()->frameGeometry());
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == ::w_error_select->widget(); }));
    top->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == top; }));
    Open(::w_setup);
    EXPECT_TRUE(kLeft.contains(::w_setup->widget()->frameGeometry())) << Describe(::w_setup->widget()->frameGeometry());
}

} // namespace
