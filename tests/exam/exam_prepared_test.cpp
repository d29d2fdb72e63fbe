// The question the examination prepares while the learner reads: whichever
// question the learner goes to next, it shows that question's text, options
// and picture, drawn exactly as a question shown without preparation.
#include "exam_fixture.h"

#include "app/of_decrypt.h"
#include "replaced.h"
#include "runtime/draw/picture.h"

#include <QImage>

#include <algorithm>
#include <functional>

using namespace runtime;

namespace {

class ExamPrepared : public ExamTest {
protected:
    // A colour for each picture's name, so that a picture shown tells its name.
    static QColor colourOf(const String &name)
    {
        const size_t h = std::hash<std::string>{}(ToUtf8(name));
        return QColor(static_cast<int>(h & 0xff), static_cast<int>((h >> 8) & 0xff), 255);
    }
    static String pictureOf(class w_mnkz_2012 &w, long row)
    {
        const String flag = w.dw_2->GetItemString(row, "picflag");
        const String pic = w.dw_2->GetItemString(row, "pic");
        return (flag == "0" || flag == "1") && Trim(pic) != "" ? "images\\" + pic : "";
    }
    // Lets the event loop come round a few times, as it does while the
    // learner reads.
    static void rest()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    // The question's texts and picture as the window shows them.
    static std::vector<QImage> shown(class w_mnkz_2012 &w)
    {
        std::vector<QImage> images{w.st_txt.widget()->grab().toImage(), w.p_pic.widget()->grab().toImage()};
        for (int i = 1; i <= 4; ++i)
            images.push_back(w.optionText(i).widget()->grab().toImage());
        return images;
    }
    // The same drawn afresh: each text laid out anew.
    static std::vector<QImage> shownAfresh(class w_mnkz_2012 &w)
    {
        std::vector<StaticText *> texts{&w.st_txt};
        for (int i = 1; i <= 4; ++i)
            texts.push_back(&w.optionText(i));
        for (StaticText *st : texts) {
            const String text = st->Text();
            st->SetText(text + " ");
            st->widget()->grab();
            st->SetText(text);
        }
        return shown(w);
    }
};

TEST_F(ExamPrepared, TheNextQuestionPreparedNeverShowsWhereAnotherIsAskedFor)
{
    std::vector<String> loaded;
    Replaced loader(SetPictureLoader, [&](const String &name) {
        loaded.push_back(name);
        QPixmap pixmap(8, 8);
        pixmap.fill(colourOf(name));
        return pixmap;
    });
    buildPaper("C1");
    auto &w = openExam();
    // A question before one with a picture other than question 41's.
    long before = 0;
    for (long r = 1; r < 40 && !before; ++r)
        if (pictureOf(w, r + 1) != "" && pictureOf(w, r + 1) != pictureOf(w, 41) && pictureOf(w, r) != pictureOf(w, r + 1))
            before = r;
    ASSERT_GT(before, 0) << "the paper has no question with a picture among its first 40";
    // A question further on with a picture of its own.
    long other = 0;
    for (long r = w.dw_2->RowCount(); r > before + 1 && !other; --r)
        if (pictureOf(w, r) != "" && pictureOf(w, r) != pictureOf(w, before + 1))
            other = r;
    ASSERT_GT(other, 0);
    // The answer card's cell of a question, clicked.
    const auto card = [&](long row) {
        w.dw_1.clicked.Trigger(0, 0, 0, "t_" + String(row));
    };

    const struct {
        const char *how;
        std::function<void()> go;
        long row;
    } steps[] = {
        {"shown by the script", [&] { w.f_display(static_cast<int>(before)); }, before},
        {"the card's cell of another question", [&] { card(other); }, other},
        {"shown by the script once more", [&] { w.f_display(static_cast<int>(before)); }, before},
        {"key 9 with the next prepared", [&] { QTest::keyClick(w.cb_jj.widget(), Qt::Key_9); }, 41},
        {"key 5 with the next prepared", [&] { QTest::keyClick(w.cb_jj.widget(), Qt::Key_5); }, 1},
        {"shown by the script again", [&] { w.f_display(static_cast<int>(before)); }, before},
        {"key 7, the question prepared", [&] { QTest::keyClick(w.cb_jj.widget(), Qt::Key_7); }, before + 1},
        {"key 6 back", [&] { QTest::keyClick(w.cb_jj.widget(), Qt::Key_6); }, before},
        {"key 8 with the next prepared", [&] { QTest::keyClick(w.cb_jj.widget(), Qt::Key_8); }, 100},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.how);
        rest();
        const size_t loadedBefore = loaded.size();
        s.go();
        // Pictures decoded on the key's path (the empty name clears the control).
        std::vector<String> decoded;
        std::copy_if(loaded.begin() + static_cast<long>(loadedBefore), loaded.end(), std::back_inserter(decoded),
                     [](const String &name) { return name != ""; });
        ASSERT_EQ(w.dw_2->GetRow(), s.row);
        EXPECT_EQ(w.st_txt.Text(), String(s.row) + "、" + of_decrypt(w.dw_2->GetItemString(s.row, "txt")));
        if (w.dw_2->GetItemString(s.row, "tx") != "2") {
            EXPECT_EQ(w.optionText(1).Text(), "A. " + of_decrypt(w.dw_2->GetItemString(s.row, "choice1")));
        }
        const String picture = pictureOf(w, s.row);
        EXPECT_EQ(Trim(w.p_pic.PictureName()), Trim(picture));
        if (picture != "") {
            EXPECT_EQ(w.p_pic.widget()->grab().toImage().pixelColor(2, 2), colourOf(picture));
        }
        if (s.row == before + 1) { // shown from what was prepared
            EXPECT_TRUE(decoded.empty());
        }
        const std::vector<QImage> images = shown(w); // before shownAfresh lays the texts out anew
        EXPECT_TRUE(images == shownAfresh(w));
    }
    // At rest the next question's picture has been decoded, and is not shown.
    w.f_display(static_cast<int>(before));
    rest();
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), pictureOf(w, before + 1)), loaded.end());
    EXPECT_EQ(Trim(w.p_pic.PictureName()), Trim(pictureOf(w, before)));
    if (pictureOf(w, before) != "") {
        EXPECT_EQ(w.p_pic.widget()->grab().toImage().pixelColor(2, 2), colourOf(pictureOf(w, before)));
    }
}

} // namespace
