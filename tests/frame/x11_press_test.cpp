// The frame's toolbar and navigation bar under a real X server (XTest, on
// Qt's xcb platform): a double click runs a button's item once, and a button
// runs its item only for a press on that same button, whatever window opened
// and closed under a still pointer before.
#include "frame/m_main.h"
#include "frame/w_main.h"
#include "navbar/uo_qq_pb.h"
#include "practice/w_tc_select11.h"
#include "review/w_error_select.h"
#include "running_program.h"
#include "x11_pointer.h"

#include <QTest>

using namespace runtime;

namespace {

class FrameUnderX : public RunningProgram {
protected:
    void SetUp() override
    {
        RunningProgram::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        start();
        visit(*w_main);
    }
    void visit(Window &window)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Canvas()->window()));
        pointer.Settle();
    }
    m_main &menu() { return *static_cast<m_main *>(w_main->MenuID()); }
    uo_toolbar_button &toolbarButton(const char *caption)
    {
        for (uo_toolbar_button *b : w_main->uo_1.iuo_buttons)
            if (b->buttontext == caption)
                return *b;
        throw std::runtime_error("no such toolbar button");
    }
    uo_qq_button &navigationButton(const char *caption)
    {
        for (uo_qq_slot *slot : w_main->uo_look.panels.front()->buttons)
            if (uo_qq_button *b = slot->made(); b && b->Visible() && b->of_text() == caption)
                return *b;
        throw std::runtime_error("no such navigation button");
    }

    X11Pointer pointer;
};

} // namespace

TEST_F(FrameUnderX, ADoubleClickOnAToolbarOrNavigationButtonRunsItsItemOnce)
{
    int runs = 0;
    menu().m_错误回顾.clicked = [&] { ++runs; };
    pointer.DoubleClick(toolbarButton("错误回顾").widget(), QPoint(20, 20));
    EXPECT_EQ(runs, 1);
    pointer.DoubleClick(navigationButton("错误回顾").widget(), QPoint(40, 40));
    EXPECT_EQ(runs, 2);
    // And a click after each still runs it.
    pointer.Click(navigationButton("错误回顾").widget(), QPoint(40, 40));
    EXPECT_EQ(runs, 3);
    pointer.Click(toolbarButton("错误回顾").widget(), QPoint(20, 20));
    EXPECT_EQ(runs, 4);
}

// The navigation bar's "错误回顾" opens the review chooser; the learner closes
// it with Alt+F4 without moving the pointer, then clicks the toolbar's
// "套餐练习" in one jump, as a pen does: the set chooser opens, not the
// review chooser again.
TEST_F(FrameUnderX, AJumpClickAfterAWindowClosedUnderAStillPointerGoesWhereItLands)
{
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        pointer.Click(navigationButton("错误回顾").widget(), QPoint(40, 40));
        ASSERT_TRUE(w_error_select.IsValid());
        visit(*w_error_select);
        pointer.CloseWindow(w_error_select->Canvas());
        ASSERT_FALSE(w_error_select.IsValid());

        pointer.JumpClick(toolbarButton("套餐练习").widget(), QPoint(20, 20));
        EXPECT_TRUE(w_tc_select11.IsValid());
        EXPECT_FALSE(w_error_select.IsValid());
        if (w_error_select.IsValid())
            Close(*w_error_select);
        if (w_tc_select11.IsValid()) {
            visit(*w_tc_select11);
            pointer.CloseWindow(w_tc_select11->Canvas());
        }
    }
}

// Pressed on a navigation button, the pointer jumps onto the toolbar, where
// the button comes up: neither button runs its item.
TEST_F(FrameUnderX, APressThatEndsAwayFromItsButtonRunsNothing)
{
    int runs = 0;
    menu().m_错误回顾.clicked = [&] { ++runs; };
    menu().m_套餐练习.clicked = [&] { ++runs; };
    pointer.GlideTo(navigationButton("错误回顾").widget(), QPoint(40, 40));
    pointer.Press();
    pointer.JumpTo(toolbarButton("套餐练习").widget(), QPoint(20, 20));
    pointer.Release();
    EXPECT_EQ(runs, 0);
    // The next click goes where it lands.
    pointer.Click(toolbarButton("套餐练习").widget(), QPoint(20, 20));
    EXPECT_EQ(runs, 1);
}
