// A double click on every kind of control, pressed through a real X server
// (XTest, on Qt's xcb platform): which events each control raises, as the
// desktop the windows were made for raises them.
#include "replaced.h"
#include "runtime/dw/datastore.h"
#include "runtime/ui/checkbox.h"
#include "runtime/ui/commandbutton.h"
#include "runtime/ui/datawindowcontrol.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/hyperlink.h"
#include "runtime/ui/line.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/urlopener.h"
#include "runtime/ui/userobject.h"
#include "runtime/ui/window.h"
#include "runtime/win32/mouse.h"
#include "x11_pointer.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace runtime;

namespace {

std::vector<std::string> heard;

// A control of the program's own class with the three mouse messages.
class uo_pressed : public UserObject {
public:
    uo_pressed(ControlParent &parent, const String &name) : UserObject(parent, name)
    {
        BindMouse(*this, MouseMessage::LButtonDown, ue_lbuttondown);
        BindMouse(*this, MouseMessage::LButtonUp, ue_lbuttonup);
        ue_lbuttondown = [](unsigned long, int, int) { heard.push_back("uo_1.down"); };
        ue_lbuttonup = [](unsigned long, int, int) { heard.push_back("uo_1.up"); };
    }
    MouseEvent ue_lbuttondown{this, "ue_lbuttondown"};
    MouseEvent ue_lbuttonup{this, "ue_lbuttonup"};
};

DataObject rows()
{
    DataObject d("d_rows");
    d.column("a", ColumnType::Char, 4).bandHeight(Band::Detail, 120);
    d.text("t_a", Band::Detail, 10, 10, 600, 100, "行");
    return d;
}

class w_controls : public Window {
public:
    w_controls() : Window("w_controls")
    {
        Resize(3000, 1400);
        const auto place = [](Control &c, int x, int y) {
            c.Move(x, y);
            c.Resize(600, 150);
        };
        place(st_1, 100, 100);
        place(shl_1, 100, 350);
        place(p_1, 100, 600);
        place(st_off, 100, 850);
        place(cb_1, 1000, 100);
        place(cbx_1, 1000, 350);
        place(uo_1, 1000, 600);
        dw_1.Move(1900, 100);
        dw_1.Resize(800, 400);
        ln_1.SetPoints(1900, 700, 2700, 700);
        ln_1.SetLineThickness(40);
        gb_1.Move(1900, 900);
        gb_1.Resize(800, 400);
        gb_1.SetText("分组");
        st_off.SetEnabled(false);
        st_1.SetText("静态文本");
        shl_1.SetText("本题解析");
        shl_1.SetURL("https://forum.example/1");
        st_off.SetText("不可用的文本");
        cb_1.SetText("按钮");
        cbx_1.SetText("复选框");
        dw_1->SetDataObject(rows());
        dw_1->InsertRow(0);

        st_1.clicked = [] { heard.push_back("st_1.clicked"); };
        st_1.doubleclicked = [] { heard.push_back("st_1.doubleclicked"); };
        shl_1.clicked = [] { heard.push_back("shl_1.clicked"); };
        shl_1.doubleclicked = [] { heard.push_back("shl_1.doubleclicked"); };
        p_1.clicked = [] { heard.push_back("p_1.clicked"); };
        p_1.doubleclicked = [] { heard.push_back("p_1.doubleclicked"); };
        st_off.clicked = [] { heard.push_back("st_off.clicked"); };
        cb_1.clicked = [] { heard.push_back("cb_1.clicked"); };
        cbx_1.clicked = [this] { heard.push_back(cbx_1.Checked() ? "cbx_1.ticked" : "cbx_1.unticked"); };
        dw_1.clicked = [](int, int, long row, String) { heard.push_back("dw_1.clicked " + std::to_string(row)); };
        dw_1.doubleclicked = [](int, int, long row, String) {
            heard.push_back("dw_1.doubleclicked " + std::to_string(row));
        };
        doubleclicked = [](unsigned long, int, int) { heard.push_back("window.doubleclicked"); };
    }
    StaticText st_1{*this, "st_1"};
    StaticHyperLink shl_1{*this, "shl_1"};
    Picture p_1{*this, "p_1"};
    StaticText st_off{*this, "st_off"};
    CommandButton cb_1{*this, "cb_1"};
    CheckBox cbx_1{*this, "cbx_1"};
    uo_pressed uo_1{*this, "uo_1"};
    DataWindowControl dw_1{*this, "dw_1"};
    Line ln_1{*this, "ln_1"};
    GroupBox gb_1{*this, "gb_1"};
};
GlobalWindow<w_controls> controls;

class X11DoubleClick : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        heard.clear();
        Open(controls);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controls->Canvas()->window()));
        pointer.Settle();
    }
    void TearDown() override
    {
        Close(controls);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Replaced opener{SetUrlOpener, [](const String &url) { heard.push_back("open " + url); }};
    X11Pointer pointer;
};

struct Case {
    const char *what;
    Control &(*control)();
    std::vector<std::string> heard;
};

} // namespace

TEST_F(X11DoubleClick, EachControlTakesItAsTheDesktopDoes)
{
    const Case cases[] = {
        // A static text: the first click, then its double click; the second
        // release clicks nothing.
        {"static text", []() -> Control & { return controls->st_1; }, {"st_1.clicked", "st_1.doubleclicked"}},
        {"hyperlink",
         []() -> Control & { return controls->shl_1; },
         {"shl_1.clicked", "open https://forum.example/1", "shl_1.doubleclicked"}},
        {"picture", []() -> Control & { return controls->p_1; }, {"p_1.clicked", "p_1.doubleclicked"}},
        // A disabled text, a line and a group box let the mouse through to
        // the window.
        {"disabled static text", []() -> Control & { return controls->st_off; }, {"window.doubleclicked"}},
        {"line", []() -> Control & { return controls->ln_1; }, {"window.doubleclicked"}},
        {"group box", []() -> Control & { return controls->gb_1; }, {"window.doubleclicked"}},
        // Buttons and check boxes take the second press as a second click.
        {"command button", []() -> Control & { return controls->cb_1; }, {"cb_1.clicked", "cb_1.clicked"}},
        {"check box", []() -> Control & { return controls->cbx_1; }, {"cbx_1.ticked", "cbx_1.unticked"}},
        // A control of the program's own class: one press, two releases; the
        // window around it hears nothing.
        {"user object", []() -> Control & { return controls->uo_1; }, {"uo_1.down", "uo_1.up", "uo_1.up"}},
        // A data window: clicked on the press, then its double click.
        {"data window row", []() -> Control & { return controls->dw_1; }, {"dw_1.clicked 1", "dw_1.doubleclicked 1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        QWidget *w = c.control().widget();
        // Towards the left: the check box's box, the data window's first row.
        pointer.DoubleClick(w, QPoint(10, std::min(w->height() / 2, 10)));
        EXPECT_EQ(heard, c.heard);
    }

    // The window's own surface, outside its controls.
    heard.clear();
    pointer.DoubleClick(controls->Canvas(), QPoint(5, 5));
    EXPECT_EQ(heard, std::vector<std::string>{"window.doubleclicked"});
}

TEST_F(X11DoubleClick, ClicksApartAreClicksEach)
{
    pointer.Click(controls->st_1);
    pointer.Click(controls->st_1);
    pointer.Click(controls->uo_1);
    pointer.Click(controls->uo_1);
    EXPECT_EQ(heard, (std::vector<std::string>{"st_1.clicked", "st_1.clicked", "uo_1.down", "uo_1.up", "uo_1.down",
                                               "uo_1.up"}));
}
