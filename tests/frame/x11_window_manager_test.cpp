// Every window as a window manager handles it on a small screen: the boxes
// each offers, that its frame stands on the screen, what restoring and
// minimizing do, where a jump click on the practice window lands, and that
// the result list scrolls to its last column. Runs on Xvfb at 800 × 600
// under openbox, on Qt's xcb platform.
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
#include "x11_properties.h"
#include "x11_waits.h"

#include <QScreen>
#include <QScrollBar>
#include <xcb/xtest.h>

#include <algorithm>

using namespace runtime;

namespace {

bool Has(const std::vector<uint32_t> &atoms, const char *name)
{
    return std::ranges::find(atoms, X11Atom(name)) != atoms.end();
}

QWidget *Top(Window &w) { return w.widget(); }

// The window with the frame the window manager drew around it, in screen
// pixels.
QRect FrameOf(Window &w)
{
    // _NET_FRAME_EXTENTS holds four values; at() throws std::out_of_range while the window manager
    // has not set them yet, which is why callers first wait in Managed.
    const std::vector<uint32_t> e = X11Values(Top(w), "_NET_FRAME_EXTENTS"); // left, right, top, bottom
    const QRect client = Top(w)->geometry();
    // Grows the client rectangle outwards by each extent, taken in the order left, top, right,
    // bottom. With extents 1, 1, 20, 1, a client at 100,100 of 400 × 300 gives a frame at 99,80 of
    // 402 × 321.
    return client.adjusted(-static_cast<int>(e.at(0)), -static_cast<int>(e.at(2)), static_cast<int>(e.at(1)),
                           static_cast<int>(e.at(3)));
}

// Once the window manager has taken the window on (it has set the actions it
// allows and the frame it drew).
bool Managed(Window &w)
{
    // Returns WaitFor's result. A window manager that never sets both properties then fails the
    // caller's ASSERT, and FrameOf never reads a short vector.
    return WaitFor([&] {
        return !X11Values(Top(w), "_NET_WM_ALLOWED_ACTIONS").empty() &&
               X11Values(Top(w), "_NET_FRAME_EXTENTS").size() == 4;
    });
}

class WindowManager : public PracticeTest {
protected:
    // Runs once for the suite. Each assertion guards something every test relies on: the xcb
    // platform for the X11 properties, a window manager announced on the root window, and the 800
    // × 600 screen the frame checks are written for.
    static void SetUpTestSuite()
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        ASSERT_TRUE(WaitFor([] { return !X11Values(X11Root(), "_NET_SUPPORTING_WM_CHECK").empty(); }))
            << "no window manager runs";
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 600));
    }
    void SetUp() override
    {
        PracticeTest::SetUp();
        // Called after the base setup, so the copied rows are in place before any test opens a
        // window.
        CopyBank();
    }
    static void CopyBank()
    {
        // Copies every row of t_tk005 into t_kzmn, with errorflag forced to '0' whatever t_tk005
        // holds.
        sqlca.Execute("insert into t_kzmn (mno, tx, answer, choice1, choice2, choice3, choice4, txt, analyse, pic, "
                      "picflag, errorflag, tieba) select mno, tx, answer, choice1, choice2, choice3, choice4, txt, "
                      "analyse, pic, picflag, '0', tieba from t_tk005");
        // An SQLCode of 0 is success. Otherwise the failure shows the database's own error text.
        ASSERT_EQ(sqlca.SQLCode, 0) << ToUtf8(sqlca.SQLErrText);
    }

    FakeNetwork network; // no page arrives
};

// The error report, over a run-time error.
void ReportError()
{
    // The error number is non-zero only for the call to f_error_trap. It is put back to 0 so that
    // no error is left pending for later cases.
    error.Number = 1008;
    f_error_trap(sqlca);
    error.Number = 0;
}

struct Boxes {
    // One flag per box, checked against both the Motif hints and the actions the window manager
    // allows.
    bool titleBar, close, min, max, resizable;
};

TEST_F(WindowManager, EveryWindowOffersItsBoxesAndStandsOnTheScreen)
{
    const Boxes all{true, true, true, true, true};
    const Boxes fixed{true, true, false, false, false}; // a title bar with its close box only
    struct Case {
        const char *window;
        Visit visit;
        Boxes boxes;
    } cases[] = {
        {"w_main", Visiting(::w_main, [] { Open(::w_main); }), all},
        {"w_about", Visiting(::w_about, [] { Open(::w_about); }, true), fixed},
        {"w_setup", Visiting(::w_setup, [] { Open(::w_setup); }), all},
        {"w_error_trap", Visiting(::w_error_trap, [] { ReportError(); }, true), fixed},
        {"w_login_2012", Visiting(::w_login_2012, [] { Open(::w_login_2012); }, true), fixed},
        {"w_mnkz_2012", Visiting(::w_mnkz_2012, [] { Open(::w_mnkz_2012); }), all},
        {"w_open_error", Visiting(::w_open_error, [] { OpenWithParm(::w_open_error, String("1")); }, true), fixed},
        {"w_error_jj", Visiting(::w_error_jj, [] { Open(::w_error_jj); }, true), fixed},
        {"w_jj_enter", Visiting(::w_jj_enter, [] { Open(::w_jj_enter); }), all},
        {"w_jj", Visiting(::w_jj, [] { Open(::w_jj); }), all},
        {"w_print", Visiting(::w_print, [] { Open(::w_print); }), all},
        {"w_tc_select11", Visiting(::w_tc_select11, [] { Open(::w_tc_select11); }), all},
        {"w_tclx", Visiting(::w_tclx, [] { OpenWithParm(::w_tclx, String("试卷1,1")); }), all},
        {"w_jj_tc", Visiting(::w_jj_tc, [] { Open(::w_jj_tc); }), all},
        {"w_find", Visiting(::w_find, [] { OpenWithParm(::w_find, String("7-50")); }, true), {false, false, false, false, false}},
        {"w_error_select", Visiting(::w_error_select, [] { Open(::w_error_select); }), all},
        {"w_error", Visiting(::w_error, [] { Open(::w_error); }), all},
    };
    const QRect screen(0, 0, 800, 600);
    // Each case opens its window through its Visit and checks it inside the callback while it is
    // open. Every window is closed before the next case, so one window's state cannot carry over.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        // Set inside the callback. A window that never opened would otherwise pass without a
        // single check.
        bool seen = false;
        c.visit([&](Window &w) {
            seen = true;
            ASSERT_TRUE(Managed(w));
            Settle(200);
            // The Motif hints: flags, functions, decorations.
            const std::vector<uint32_t> motif = X11Values(Top(w), "_MOTIF_WM_HINTS");
            // Functions and decorations are read from indices 1 and 2. A shorter property stops
            // the case here rather than reading out of range.
            ASSERT_GE(motif.size(), 3u);
            const uint32_t functions = motif[1], decorations = motif[2];
            // Each bit is checked both ways, so a box the case does not expect must be absent, not
            // merely an expected one present.
            EXPECT_EQ((functions & 8) != 0, c.boxes.min) << "minimize";
            EXPECT_EQ((decorations & 32) != 0, c.boxes.min) << "minimize box";
            EXPECT_EQ((functions & 16) != 0, c.boxes.max) << "maximize";
            EXPECT_EQ((decorations & 64) != 0, c.boxes.max) << "maximize box";
            EXPECT_EQ((functions & 32) != 0, c.boxes.close) << "close";
            EXPECT_EQ((functions & 2) != 0, c.boxes.resizable) << "resizing";
            EXPECT_EQ((decorations & 4) != 0, c.boxes.resizable) << "resize handles";
            EXPECT_EQ((decorations & 8) != 0, c.boxes.titleBar) << "title bar";
            // What the window manager then allows.
            const std::vector<uint32_t> allowed = X11Values(Top(w), "_NET_WM_ALLOWED_ACTIONS");
            // The allowed actions are what the window manager made of the hints; checking them too
            // shows the hints took effect.
            EXPECT_EQ(Has(allowed, "_NET_WM_ACTION_RESIZE"), c.boxes.resizable);
            EXPECT_EQ(Has(allowed, "_NET_WM_ACTION_MAXIMIZE_HORZ"), c.boxes.max);
            // Frame, title bar and close box on the screen.
            EXPECT_TRUE(screen.contains(FrameOf(w)))
                << "frame at " << FrameOf(w).x() << "," << FrameOf(w).y() << " " << FrameOf(w).width() << "x"
                << FrameOf(w).height();
        });
        CloseAllWindows();
        EXPECT_TRUE(seen);
    }
}

TEST_F(WindowManager, RestoredWindowTakesItsSizeCentredWithItsFrameOnTheScreen)
{
    struct Case {
        const char *window;
        std::function<Window &()> open;
    } cases[] = {
        {"w_mnkz_2012", [] () -> Window & { Open(::w_mnkz_2012); return *::w_mnkz_2012; }},
        {"w_tclx", [] () -> Window & { OpenWithParm(::w_tclx, String("试卷1,1")); return *::w_tclx; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        Window &w = c.open();
        ASSERT_TRUE(Managed(w));
        // Both windows open maximized. The width read now is the baseline the restored layout must
        // fall below.
        ASSERT_TRUE(WaitFor([&] { return Top(w)->isMaximized(); }));
        const int maximizedLayoutWidth = w.Width();

        // The title bar's restore box.
        X11AskWindowManager(Top(w), "_NET_WM_STATE",
                            {0, X11Atom("_NET_WM_STATE_MAXIMIZED_VERT"), X11Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1});
        ASSERT_TRUE(WaitFor([&] { return !Top(w)->isMaximized(); }));
        // The result is ignored. This wait only gives the window manager time to resize and place
        // the frame, and the checks below report what happened.
        WaitFor([&] { return Top(w)->width() < 800 && QRect(0, 0, 800, 600).contains(FrameOf(w)); });
        Settle();

        const QRect frame = FrameOf(w);
        EXPECT_TRUE(QRect(0, 0, 800, 600).contains(frame))
            << "frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_LT(Top(w)->width(), 800) << "still the screen's size";
        // Compares the left margin with the right one. A frame spanning x 100 to 699 leaves 100 on
        // each side (800 − 1 − 699); up to 4 pixels of difference are allowed.
        EXPECT_LE(std::abs(frame.left() - (800 - 1 - frame.right())), 4) << "centred across";
        EXPECT_LE(std::abs(frame.top() - (600 - 1 - frame.bottom())), 4) << "centred down";
        EXPECT_EQ(w.GetWindowState(), WindowState::Normal);
        // Compared with the width read while maximized, so the window's own layout must have
        // followed the restore, not only Qt's geometry.
        EXPECT_LT(w.Width(), maximizedLayoutWidth) << "the layout reads the restored size";
        CloseAllWindows();
    }
}

// Notes that the window it watches was minimized, however briefly.
class MinimizedOnce : public QObject {
public:
    bool seen = false;

protected:
    // Returns false, so the event still reaches the widget; the filter only records.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The check runs at every state change, so a minimize the program undoes at once is still
        // caught.
        if (event->type() == QEvent::WindowStateChange && static_cast<QWidget *>(watched)->isMinimized())
            seen = true;
        return false;
    }
};

TEST_F(WindowManager, OnlyAWindowWithAMinimizeBoxStaysMinimized)
{
    struct Case {
        const char *window;
        Visit visit;
        bool minimizes;
    } cases[] = {
        {"w_open_error", Visiting(::w_open_error, [] { OpenWithParm(::w_open_error, String("1")); }, true), false},
        {"w_error_jj", Visiting(::w_error_jj, [] { Open(::w_error_jj); }, true), false},
        {"w_jj_enter", Visiting(::w_jj_enter, [] { Open(::w_jj_enter); }), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        c.visit([&](Window &w) {
            ASSERT_TRUE(Managed(w));
            Settle();
            // What the title bar's minimize box, or a task bar, asks.
            MinimizedOnce minimized;
            Top(w)->installEventFilter(&minimized);
            X11AskWindowManager(Top(w), "WM_CHANGE_STATE", {3 /* IconicState */});
            // First proves the minimize happened at all. A window found shown later has then been
            // restored, not left untouched.
            EXPECT_TRUE(WaitFor([&] { return minimized.seen; })) << "the window manager minimized nothing";
            Top(w)->removeEventFilter(&minimized);
            auto shown = [&] {
                return !Has(X11Values(Top(w), "_NET_WM_STATE"), "_NET_WM_STATE_HIDDEN") && !Top(w)->isMinimized();
            };
            // Only a window without a minimize box is waited for until it is shown again.
            if (!c.minimizes) {
                EXPECT_TRUE(WaitFor(shown)) << "the window stays minimized";
            }
            // The extra wait lets a late restore show. Afterwards a window with a minimize box
            // must still be hidden, and one without it must be shown.
            Settle(600);
            EXPECT_EQ(shown(), !c.minimizes);
            // A minimized widget also counts as visible in Qt, so this holds for both kinds of
            // window and only shows that neither was closed.
            EXPECT_EQ(Top(w)->isVisible(), true);
        });
        CloseAllWindows();
    }
}

// A pen or a touch screen moves and clicks at once.
void JumpClick(QPoint at)
{
    xcb_connection_t *c = X11Connection();
    // The motion is relative to the root window, so at must already be in global coordinates.
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, X11Root(), static_cast<int16_t>(at.x()),
                        static_cast<int16_t>(at.y()), 0);
    // Press and release of button 1 carry no position of their own. They land wherever the motion
    // left the pointer, with no pause in between.
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // Without the flush the fake events could stay in the connection's buffer.
    xcb_flush(c);
}

TEST_F(WindowManager, AClickOnTheVisiblePartOfAButtonPressesIt)
{
    // The same checks run on the practice question window and on the review one.
    for (const char *which : {"practice", "review"}) {
        SCOPED_TRACE(which);
        QuestionWindow *w = openQuestionWindow(which);
        ASSERT_TRUE(w);
        ASSERT_TRUE(Managed(*w));
        ASSERT_TRUE(WaitFor([&] { return Top(*w)->isMaximized(); }));
        Settle();
        const long row = rowOfType(*w, "0"); // multiple choice
        // The multiple-choice row must exist before it is displayed.
        ASSERT_GT(row, 0);
        w->f_display(static_cast<int>(row));
        Settle(100);

        // The window is lower than its design: the option rows end above the
        // button row, each still a line high.
        QWidget *next = w->cb_next.widget();
        const QRect lastRow = w->st_choice4.widget()->geometry();
        // Option D must end no lower than the button's top edge, so a click near that edge reaches
        // the button.
        EXPECT_LE(lastRow.bottom(), next->geometry().top()) << "option D reaches into the button row";
        EXPECT_GE(lastRow.height(), 28);
        EXPECT_LT(w->st_choice4.Height(), 192) << "the screen is no longer smaller than the design";

        // A jump onto the top of "下一题".
        JumpClick(next->mapToGlobal(QPoint(next->width() / 2, 4)));
        Settle();

        EXPECT_EQ(stored(*w, row), "0") << "the option behind the button was picked";
        EXPECT_TRUE(w->p_message2.Visible()) << "\"下一题\" did not judge the question";
        CloseAllWindows();
    }
}

TEST_F(WindowManager, TheResultListScrollsToItsLastColumn)
{
    Open(::w_jj); // every question of the paper unanswered, so listed
    ASSERT_TRUE(Managed(*::w_jj));
    ASSERT_TRUE(WaitFor([] { return Top(*::w_jj)->isMaximized(); }));
    Settle();
    // Takes the DataWindow behind dw_1. Its horizontal scroll bar is searched for among its child
    // widgets, keeping the last horizontal one found.
    runtime::DataWindow *list = ::w_jj->dw_1.operator->();
    QScrollBar *bar = nullptr;
    for (QScrollBar *b : list->findChildren<QScrollBar *>())
        if (b->orientation() == Qt::Horizontal)
            bar = b;
    ASSERT_TRUE(bar);
    // A hidden bar means every column fits, leaving nothing to scroll.
    ASSERT_TRUE(bar->isVisible()) << "the columns fit: the screen is no longer smaller than the list";
    // The bar's rectangle in screen coordinates, comparable with the top-level window's geometry.
    const QRect onScreen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    EXPECT_TRUE(Top(*::w_jj)->geometry().contains(onScreen)) << "the bar lies off the window";

    // Jumps onto the bar's right arrow until the view moves no further.
    for (int i = 0; i < 100 && list->HorizontalScrollPosition() < bar->maximum(); ++i) {
        // A point 4 pixels inside the bar's right end, at half its height, where the right arrow
        // lies.
        JumpClick(bar->mapToGlobal(QPoint(bar->width() - 4, bar->height() / 2)));
        Settle(30);
    }
    // The list's scroll position is compared directly with the bar's maximum.
    EXPECT_EQ(list->HorizontalScrollPosition(), bar->maximum());
    // The mark, the last column, then shows whole.
    const int markRight = 4215 + 137;
    // Measured from the scroll position, the mark's right edge must lie within the bar's width
    // converted with PixelsToUnitsX, the bar's width standing for the visible width of the view.
    EXPECT_LE(markRight - list->HorizontalScrollPosition(), PixelsToUnitsX(bar->width()));
}

} // namespace
