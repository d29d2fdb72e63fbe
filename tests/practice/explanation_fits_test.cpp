// Every explanation of the bank shows whole on the one line under a practice
// or review question, with the window maximised on the screen this program is
// built for (SCREEN_CONFIG: 1280 × 1024, the usual one, or 1024 × 768, the
// smallest): in bold Arial 18 where the text fits the line, else in the
// largest size that does, read back from the drawn pixels.
#include "practice_fixture.h"

#include "chosen_screen.h"

#include "practice/w_tclx.h"
#include "review/w_error.h"
#include "review/w_error_select.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <cstdlib>

using namespace runtime;

namespace {

// The explanation's own size and the smallest it is drawn in.
constexpr int kPoints = 18;
constexpr int kSmallestPoints = 14;

class Explanations : public PracticeTest, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        w = openQuestionWindow(GetParam());
        ASSERT_NE(w, nullptr);
    }

    QuestionWindow *w = nullptr;
};

// The first and the one after the last column, and the same of the rows,
// that hold a pixel far from white; all 0 for none.
struct InkBox {
    int left = 0, right = 0, top = 0, bottom = 0;
};

InkBox InkOf(const QImage &image)
{
    InkBox box{image.width(), 0, image.height(), 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box.right == 0 ? InkBox{} : box;
}

// The text drawn on one line in the label's font and colour, with room all
// round, on an image at least `width` wide.
QImage Unlimited(QWidget *label, const QString &text, int width)
{
    const QFontMetricsF metrics(label->font());
    QImage image(std::max(width, static_cast<int>(metrics.horizontalAdvance(text)) + 40),
                 static_cast<int>(metrics.height()) * 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(QPalette::WindowText));
    // On a whole pixel, as the line's baseline is.
    painter.drawText(QPointF(0, std::ceil(metrics.ascent()) + std::ceil(metrics.height())), text);
    painter.end();
    return image;
}

// The row whose question is mno in the window's paper, answered wrongly and
// shown, so that its explanation is on screen.
void ShowWrong(QuestionWindow &w, long row, const std::string &answer)
{
    w.dw_1->SetItem(row, "zdanswer", answer == "1" ? "2" : "1");
    w.f_display(static_cast<int>(row));
}

// The columns that hold ink, as a row of marks.
std::vector<bool> InkColumns(const QImage &image)
{
    std::vector<bool> columns(image.width());
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                columns[x] = true;
                break;
            }
    return columns;
}

// Whether the explanation on screen is drawn whole on its one line: ink in
// the same columns as the same text's drawn without a limit, so that no
// character is missing, and as high. The line is one line of the font high:
// where the glyphs' ink is as high as that, their faint lowest row may fall
// outside it (the box keeps the top of the ink), and no more.
std::string NotWhole(QWidget *line, const std::string &why)
{
    const QImage image = line->grab().toImage();
    const QImage unlimited = Unlimited(line, QString::fromStdString(why), image.width());
    const InkBox shown = InkOf(image), whole = InkOf(unlimited);
    std::vector<bool> columns = InkColumns(image);
    const std::vector<bool> wholeColumns = InkColumns(unlimited);
    columns.resize(wholeColumns.size());
    const int height = shown.bottom - shown.top, wholeHeight = whole.bottom - whole.top;
    if (columns == wholeColumns && height <= wholeHeight && height >= wholeHeight - 1)
        return {};
    return "ink columns " + std::to_string(shown.left) + "-" + std::to_string(shown.right) + " and " +
           std::to_string(height) + " rows high, whole " + std::to_string(whole.left) + "-" +
           std::to_string(whole.right) + " and " + std::to_string(wholeHeight) + " rows" +
           (columns == wholeColumns ? "" : ", columns differ");
}

// Every explanation of the bank, shown after a wrong answer in the window
// (its paper made the whole bank), is drawn whole on its line: in bold Arial
// 18 where it fits at 18, else in the largest size that fits, never below
// the smallest. On the usual screen every one fits at 18. Those that do not
// are named with the width they need.
TEST_P(Explanations, EveryExplanationOfTheBankShowsWholeOnItsLine)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_EQ(screen, kUsualScreen ? QSize(1280, 1024) : QSize(1024, 768));
    ASSERT_EQ(w->Canvas()->window()->width(), screen.width()) << "the window is maximised";

    sqlca.ExecuteImmediate("delete from t_kzmn");
    sqlca.ExecuteImmediate("insert into t_kzmn(mno,tx,answer,choice1,choice2,choice3,choice4,pic,txt,analyse,picflag)"
                           " select mno,tx,answer,choice1,choice2,choice3,choice4,pic,txt,analyse,picflag"
                           " from t_tk005");
    w->il_maxrow = w->dw_1->Retrieve();
    const auto &questions = RealBank().questions;
    ASSERT_EQ(w->il_maxrow, static_cast<long>(questions.size()));

    QWidget *line = w->st_readme.widget();
    const int width = line->width();
    ASSERT_GT(width, 900);
    std::map<long, const bank::Question *> byMno;
    for (const bank::Question &q : questions)
        byMno[q.mno] = &q;

    std::string notWhole, tooLong;
    int smaller = 0;
    for (long row = 1; row <= w->il_maxrow; ++row) {
        const bank::Question &q = *byMno.at(mnoOf(*w, row));
        ShowWrong(*w, row, q.answer);
        ASSERT_TRUE(w->st_readme.Visible());
        ASSERT_EQ(ToUtf8(w->st_readme.Text()), q.why);
        const QString why = QString::fromStdString(q.why);
        const auto advance = [&](int points) {
            return QFontMetricsF(ToQFont({"Arial", points, 700, kAnsiCharSet}), line).horizontalAdvance(why);
        };
        const std::string name = "\n  " + q.where + " [" + std::to_string(q.mno) + "] ";

        if (advance(kSmallestPoints) > width) {
            tooLong += name + std::to_string(static_cast<int>(std::ceil(advance(kPoints)))) + " px at " +
                       std::to_string(kPoints) + " pt: " + q.why;
            continue;
        }
        int fits = kPoints;
        while (advance(fits) > width)
            --fits;
        const Font &font = w->st_readme.GetFont();
        EXPECT_EQ(font.points, fits) << name << q.why;
        EXPECT_EQ(font.weight, 700) << name;
        EXPECT_EQ(font.face, "Arial") << name;
        smaller += fits < kPoints;
        if (kUsualScreen && fits < kPoints)
            tooLong += name + std::to_string(static_cast<int>(std::ceil(advance(kPoints)))) + " px at " +
                       std::to_string(kPoints) + " pt: " + q.why;
        if (const std::string fault = NotWhole(line, q.why); !fault.empty())
            notWhole += name + fault + ": " + q.why;
    }
    EXPECT_TRUE(tooLong.empty()) << "explanations wider than the " << width << " px of their line at "
                                 << (kUsualScreen ? kPoints : kSmallestPoints) << " pt; write them shorter:"
                                 << tooLong;
    EXPECT_TRUE(notWhole.empty()) << "explanations not drawn whole:" << notWhole;
    if (!kUsualScreen) {
        EXPECT_GT(smaller, 0) << "the small screen's line is narrower than some explanations at 18 pt";
    }
}

INSTANTIATE_TEST_SUITE_P(BothWindows, Explanations, testing::Values("practice", "review"),
                         [](const auto &info) { return info.param; });

// The longest explanation of the bank, shown by the question's display after
// a wrong answer, is drawn whole on its line: its ink starts and ends where
// the same text's does drawn without a limit. The review of every question
// holds it; the practice window shows it the same way. When the window
// becomes wider or narrower, the explanation takes the size that fits anew.
using ReviewOfEveryQuestion = PracticeTest;

TEST_F(ReviewOfEveryQuestion, TheLongestExplanationShowsWholeOnItsLine)
{
    sqlca.ExecuteImmediate("insert into t_error (user, mno) select 'kelvadorint', mno from t_tk005");
    Open(::w_error_select);
    click(::w_error_select->cb_1);
    ASSERT_TRUE(::w_error.IsValid());
    QuestionWindow &w = *::w_error;
    QWidget *line = w.st_readme.widget();
    const QFontMetricsF metrics(ToQFont({"Arial", kPoints, 700, kAnsiCharSet}), line);

    const bank::Question *longest = nullptr;
    for (const bank::Question &q : RealBank().questions)
        if (!longest || metrics.horizontalAdvance(QString::fromStdString(q.why)) >
                            metrics.horizontalAdvance(QString::fromStdString(longest->why)))
            longest = &q;
    long row = 1;
    while (row <= w.il_maxrow && mnoOf(w, row) != longest->mno)
        ++row;
    ASSERT_LE(row, w.il_maxrow);
    ShowWrong(w, row, longest->answer);
    ASSERT_TRUE(w.st_readme.Visible());
    ASSERT_EQ(ToUtf8(w.st_readme.Text()), longest->why);
    EXPECT_EQ(NotWhole(line, longest->why), "");
    const int shownPoints = w.st_readme.GetFont().points;
    EXPECT_EQ(shownPoints == kPoints, kUsualScreen);

    // On the usual screen the window as narrow as the small screen: the line
    // narrows with it and the text shrinks to fit. On the small screen the window half as
    // wide again: the text grows back to 18. Back at full width it is as
    // before.
    const int fullWidth = w.Width(), height = w.Height();
    w.SetWindowState(WindowState::Normal);
    w.Move(w.X(), 0);
    w.Resize(kUsualScreen ? fullWidth * 4 / 5 : fullWidth * 3 / 2, height);
    RaiseResize(w);
    if (kUsualScreen) {
        EXPECT_LT(w.st_readme.GetFont().points, shownPoints);
        EXPECT_GE(w.st_readme.GetFont().points, kSmallestPoints);
    } else {
        EXPECT_EQ(w.st_readme.GetFont().points, kPoints);
    }
    EXPECT_EQ(NotWhole(line, longest->why), "");
    w.Resize(fullWidth, height);
    RaiseResize(w);
    EXPECT_EQ(w.st_readme.GetFont().points, shownPoints);
    EXPECT_EQ(NotWhole(line, longest->why), "");
}

} // namespace
