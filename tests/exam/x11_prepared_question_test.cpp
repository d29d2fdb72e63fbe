// The next question the examination and the practice window prepare while
// the learner reads, shown on a real X server (Qt's xcb platform): what the
// server holds of the window after the step, which is what the learner sees,
// is pixel for pixel what the window shows with the same question's texts
// laid out and drawn afresh.
#include "practice/practice_fixture.h"

#include "x11_keys.h"

#include <QScreen>

using namespace runtime;

namespace {

class PreparedOnScreen : public PracticeTest, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    }

    // The window as the X server holds it, once what waits is painted.
    static QImage onScreen(QWidget *window)
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        return window->screen()->grabWindow(window->winId()).toImage();
    }
    // Each text drawn once with another text, then with its own again: laid
    // out afresh, with nothing kept from the preparation.
    static void drawAfresh(const std::vector<StaticText *> &texts)
    {
        for (StaticText *st : texts) {
            const String text = st->Text();
            st->SetText(text + " ");
            st->widget()->grab();
            st->SetText(text);
        }
    }
};

} // namespace

TEST_P(PreparedOnScreen, TheNextQuestionShowsAsDrawnAfresh)
{
    Window *w = nullptr;
    std::vector<StaticText *> texts;
    std::function<void()> step;
    if (GetParam() == "exam") {
        buildPaper("C1");
        auto &exam = openExam();
        w = &exam;
        texts.push_back(&exam.st_txt);
        for (int i = 1; i <= 4; ++i)
            texts.push_back(&exam.optionText(i));
        step = [&exam] { x11::Press(exam.widget(), x11::Digit(7)); };
    } else {
        QuestionWindow *q = openQuestionWindow("practice");
        ASSERT_NE(q, nullptr);
        w = q;
        texts.push_back(&q->st_txt);
        for (int i = 1; i <= 4; ++i)
            texts.push_back(&q->optionText(i));
        step = [q] { click(q->cb_next); };
    }
    QWidget *window = w->widget()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Enough steps to meet each kind of question: true/false, single and
    // multiple choice.
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("step " + std::to_string(n));
        onScreen(window); // at rest: the next question is prepared
        step();
        const QImage prepared = onScreen(window);
        drawAfresh(texts);
        const QImage afresh = onScreen(window);
        ASSERT_EQ(prepared.size(), afresh.size());
        EXPECT_TRUE(prepared == afresh) << ToUtf8(texts[0]->Text());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PreparedOnScreen, testing::Values("exam", "practice"));
