// Every question of the bank shows whole in the result window's list, with
// the window maximised on the screen this program is built for
// (SCREEN_CONFIG: 1280 × 1024, the usual one, or 1024 × 768, the smallest):
// its text, its options and the answers, each read back from the drawn
// pixels against the same text drawn without a limit, and the question's text
// clear of the options beside it.
#include "app/expression_functions.h"
#include "chosen_screen.h"
#include "exam/w_jj.h"
#include "exam_fixture.h"
#include "runtime/draw/units.h"
#include "runtime/dw/parsed_object.h"
#include "runtime/dw/render.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <cstdlib>
#include <map>

using namespace runtime;

namespace {

// The least room between the question's ink and the options column.
constexpr int kGap = 8;

// Which pixels hold ink: far from the light face the list is drawn on.
std::vector<bool> InkMask(const QImage &image)
{
    std::vector<bool> mask(static_cast<size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            mask[static_cast<size_t>(y) * image.width() + x] = qGray(image.pixel(x, y)) < 160;
    return mask;
}

// The first row below the last one that holds ink, 0 for none.
int InkBottom(const QImage &image)
{
    for (int y = image.height(); y > 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y - 1)) < 160)
                return y;
    return 0;
}

// The first column right of the last one that holds ink, 0 for none.
int InkRight(const QImage &image)
{
    for (int x = image.width(); x > 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x - 1, y)) < 160)
                return x;
    return 0;
}

// The text wrapped to the width as the list wraps it, in Arial of the pixel
// size, with room below for every line: the same text drawn without a limit.
QImage Unlimited(const QString &text, int width, int pixels, const QImage &like)
{
    QFont font("Arial");
    font.setPixelSize(pixels);
    font.setWeight(QFont::Normal);
    QImage image(width, 2000, like.format());
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, width, image.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return image;
}

// Whether the cell shows its text whole, and in the largest size that shows
// it whole: its ink is that of the text drawn without a limit in the cell's
// own size or a smaller one (never below three quarters of it), whose ink
// ends inside the cell, and the next larger size would have reached the
// cell's bottom. "" when it does, else what is wrong.
std::string NotWhole(const QImage &cell, const QString &text, int points)
{
    const int own = static_cast<int>(std::lround(points * 96.0 / 72.0));
    const int smallest = static_cast<int>(std::ceil(own * 0.75));
    const std::vector<bool> shown = InkMask(cell);
    for (int size = own; size >= smallest; --size) {
        const QImage whole = Unlimited(text, cell.width(), size, cell);
        if (InkBottom(whole) > cell.height() || InkMask(whole.copy(0, 0, cell.width(), cell.height())) != shown)
            continue;
        if (size < own && InkBottom(Unlimited(text, cell.width(), size + 1, cell)) < cell.height() - 2)
            return "drawn in " + std::to_string(size) + " px where " + std::to_string(size + 1) + " px fits";
        return {};
    }
    return "not drawn whole in any size (the cell is " + std::to_string(cell.height()) +
           " px high; whole, the text reaches " + std::to_string(InkBottom(Unlimited(text, cell.width(), own, cell))) +
           " px down in " + std::to_string(own) + " px, " +
           std::to_string(InkBottom(Unlimited(text, cell.width(), smallest, cell))) + " px in " +
           std::to_string(smallest) + " px)";
}

class ResultList : public ExamTest {
protected:
    void SetUp() override
    {
        ExamTest::SetUp();
        RegisterExpressionFunctions();
    }

    FakeNetwork network; // no page arrives
};

// Every question of the bank, handed in unanswered, is listed; every row's
// question, options and answers are drawn whole in their cells, the size
// kept wherever the text fits, and the question's ink ends short of the
// options column.
TEST_F(ResultList, EveryQuestionOfTheBankShowsWholeInItsRow)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_EQ(screen, kUsualScreen ? QSize(1280, 1024) : QSize(1024, 768));

    sqlca.Execute("insert into t_kzmn (mno, tx, answer, zdanswer, choice1, choice2, choice3, choice4, txt, analyse, "
                  "pic, picflag, errorflag, tieba) select mno, tx, answer, '0', choice1, choice2, choice3, choice4, "
                  "txt, analyse, pic, picflag, '0', tieba from t_tk005");
    ASSERT_EQ(sqlca.SQLCode, 0) << ToUtf8(sqlca.SQLErrText);
    Open(::w_jj);
    ASSERT_TRUE(::w_jj.IsValid());
    DataWindow &dw = *::w_jj->dw_1.operator->();
    ASSERT_EQ(::w_jj->Canvas()->window()->width(), screen.width()) << "the window is maximised";
    const auto &questions = RealBank().questions;
    ASSERT_EQ(dw.RowCount(), static_cast<long>(questions.size()));
    std::map<long, const bank::Question *> byMno;
    for (const bank::Question &q : questions)
        byMno[q.mno] = &q;

    const DataObject &d = dw.dataObject();
    const int header = d.bandHeight(Band::Header), detail = d.bandHeight(Band::Detail);
    struct Cell {
        const char *name;
        int points;
    };
    const Cell cells[] = {{"compute_6", 12}, {"compute_1", 12}, {"compute_3", 11}};
    const int frame = 2; // the list's lowered border
    const int optionsLeft = ObjectInsideRect(*d.object("compute_1"), 0).left() + frame;

    std::string faults;
    int smaller = 0;
    long row = 1;
    while (row <= dw.RowCount()) {
        dw.SetVerticalScrollPosition((row - 1) * detail);
        const QImage view = dw.grab().toImage();
        // Each row that shows whole at this position.
        const long first = row;
        for (; row <= dw.RowCount(); ++row) {
            const int top = header + static_cast<int>((row - 1) * detail - dw.VerticalScrollPosition());
            if (UnitsToPixelsY(top + detail) + frame > view.height() - frame)
                break;
            const bank::Question &q = *byMno.at(static_cast<long>(dw.GetItemNumber(row, "mno")));
            const std::string name = "\n  row " + std::to_string(row) + ", " + q.where + " [" +
                                     std::to_string(q.mno) + "] ";
            for (const Cell &c : cells) {
                const QRect box = ObjectInsideRect(*d.object(c.name), top).translated(frame, frame);
                const QImage cell = view.copy(box);
                const QString text = ShownText(dw.EvaluateFor(c.name, row).toString());
                if (const std::string fault = NotWhole(cell, text, c.points); !fault.empty())
                    faults += name + c.name + " " + fault + ": " + text.toStdString();
                smaller += InkBottom(Unlimited(text, cell.width(), std::lround(c.points * 96.0 / 72.0), cell)) >
                           cell.height();
                if (std::string(c.name) == "compute_6" && box.left() + InkRight(cell) > optionsLeft - kGap)
                    faults += name + "the question's ink ends " +
                              std::to_string(optionsLeft - box.left() - InkRight(cell)) +
                              " px left of the options: " + text.toStdString();
            }
        }
        ASSERT_GT(row, first) << "no row shows whole in the list";
    }
    EXPECT_TRUE(faults.empty()) << "texts of the list not drawn whole:" << faults;
    EXPECT_GT(smaller, 0) << "some options do not fit their row in their own size";
}

} // namespace
