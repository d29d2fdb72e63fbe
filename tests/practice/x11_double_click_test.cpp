// A learner who double-clicks the right option of the first question, in the
// practice window and in the review window, pressed through a real X server
// (XTest, on Qt's xcb platform): one answer is stored and the next question
// waits unanswered; a single click after it counts as ever.
#include "practice_fixture.h"

#include "x11_pointer.h"

using namespace runtime;

namespace {

class DoubleClickAnOption : public PracticeTest, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    }

    // The learner's way in: 套餐练习 → 试卷1, or the review of a book that
    // holds the first question of each type (错误回顾 → 错误回顾).
    QuestionWindow *open()
    {
        if (GetParam() == "practice") {
            visit(openChooser());
            pointer.Click(chooserButton("试卷1"));
            return ::w_tclx.IsValid() ? static_cast<QuestionWindow *>(&*::w_tclx) : nullptr;
        }
        sqlca.ExecuteImmediate(
            "insert into t_error (user, mno) select 'kelvadorint', min(mno) from t_tk005 group by tx");
        Open(::w_error_select);
        visit(*::w_error_select);
        pointer.Click(::w_error_select->cb_1);
        return ::w_error.IsValid() ? static_cast<QuestionWindow *>(&*::w_error) : nullptr;
    }
    // Waits until the window shows on the server.
    void visit(Window &window)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Canvas()->window()));
        pointer.Settle();
    }

    X11Pointer pointer;
};

} // namespace

TEST_P(DoubleClickAnOption, StoresOneAnswerAndASingleClickAfterItStillCounts)
{
    QuestionWindow *w = open();
    ASSERT_NE(w, nullptr);
    visit(*w);
    ASSERT_EQ(w->dw_1->GetRow(), 1);
    ASSERT_NE(w->dw_1->GetItemString(1, "tx"), "0"); // judged on the pick
    const std::vector<std::string> bookBefore = book();
    const String right = w->dw_1->GetItemString(1, "answer");

    pointer.DoubleClick(w->optionText(Long(right)));
    EXPECT_EQ(stored(*w, 1), right);
    EXPECT_EQ(w->dw_1->GetRow(), 2);
    EXPECT_EQ(stored(*w, 2), "0");
    EXPECT_EQ(count("select count(*) from t_kzmn where zdanswer <> '0'"), 1);
    EXPECT_EQ(book(), bookBefore);
    EXPECT_FALSE(w->p_message2.Visible());

    // One wrong click on question 2 is stored, judged and marked.
    const String wrong = wrongDigit(*w, 2);
    pointer.Click(w->optionText(Long(wrong)));
    EXPECT_EQ(stored(*w, 2), wrong);
    EXPECT_EQ(w->dw_1->GetRow(), 2);
    EXPECT_TRUE(w->p_message2.Visible());
    EXPECT_EQ(w->p_message2.PictureName(), "pic\\error.gif");
    if (GetParam() == "practice") {
        std::vector<std::string> entered = bookBefore;
        entered.push_back(std::to_string(mnoOf(*w, 2)) + "/1/" + ToUtf8(wrong));
        EXPECT_EQ(book(), entered);
    } else {
        EXPECT_EQ(book(), bookBefore); // question 2 is in the book already
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, DoubleClickAnOption, testing::Values("practice", "review"));
