// The system-error report under a real X server (XTest, on Qt's xcb
// platform): each double click on the window's own surface appends the
// connection settings once; one on its report appends nothing.
#include "app/f_error_trap.h"
#include "app/globals.h"
#include "app/w_error_trap.h"
#include "replaced.h"
#include "running_program.h"
#include "x11_pointer.h"

#include <QFile>
#include <QTest>

using namespace runtime;

namespace {

long DumpLines()
{
    QFile f(QString::fromStdString(ToUtf8(gs_path)) + "app_ini.txt");
    return f.open(QIODevice::ReadOnly) ? f.readAll().count("\r\n") : 0;
}

} // namespace

TEST_F(RunningProgram, ADoubleClickOnTheErrorWindowAppendsTheSettingsOncePerDoubleClick)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    start();
    ErrorObject failure;
    failure.Number = 5;
    failure.Text = "The value entered is not a date.";
    Replaced failed(runtime::error, failure);
    X11Pointer pointer;
    std::vector<long> lines;
    WhenOpen(w_error_trap, [&] {
        class w_error_trap &w = *w_error_trap;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.Canvas()->window()));
        pointer.Settle();
        // Between the report and the buttons.
        pointer.DoubleClick(w.Canvas(), QPoint(UnitsToPixelsX(1000), UnitsToPixelsY(832)));
        lines.push_back(DumpLines());
        pointer.DoubleClick(w.Canvas(), QPoint(UnitsToPixelsX(1000), UnitsToPixelsY(832)));
        lines.push_back(DumpLines());
        pointer.DoubleClick(w.dw_error.widget());
        lines.push_back(DumpLines());
        Close(w);
    });
    f_error_trap(sqlca);
    EXPECT_EQ(lines, (std::vector<long>{15, 30, 30}));
}
