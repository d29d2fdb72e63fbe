// The Windows font faces reach installed fonts, and Chinese text is drawn
// from a font that has its glyphs.
#include "runtime/ui/fonts.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <gtest/gtest.h>

using namespace runtime;

TEST(Fonts, ChineseFacesResolveToACjkFontWithTheGlyphs)
{
    InstallFontSubstitutions();
    for (const char *face : {"宋体", "黑体", "新宋体"}) {
        const QFont font = ToQFont({face, 12, 700, kGB2312CharSet});
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), "WenQuanYi Zen Hei") << face;
        const QRawFont raw = QRawFont::fromFont(font);
        for (const char32_t c : {U'警', U'告', U'维', U'拓', U'网'})
            EXPECT_TRUE(raw.supportsCharacter(c)) << face;
        EXPECT_TRUE(info.bold());
    }
}

// Each Windows face is drawn in the first family its substitutions name,
// which the set-up installs: a fallback further down the list would draw
// other widths than every window was laid out with.
TEST(Fonts, EachFaceIsDrawnInItsFirstChoice)
{
    InstallFontSubstitutions();
    const struct {
        const char *face;
        const char *family;
    } cases[] = {
        {"Arial", "Nimbus Sans"},          {"MS Sans Serif", "DejaVu Sans"}, {"Tahoma", "DejaVu Sans"},
        {"Times New Roman", "Nimbus Roman"}, {"Courier New", "Nimbus Mono PS"}, {"宋体", "WenQuanYi Zen Hei"},
        {"Arial Black", "Nimbus Sans"},    {"幼圆", "WenQuanYi Zen Hei"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QFontInfo(ToQFont({c.face})).family(), c.family) << c.face;
}

// A face that comes in one heavy weight only is drawn heavy at the normal
// weight the windows ask for, and its digits in the heavy glyphs: each one
// darker than the same digit of the normal face.
TEST(Fonts, AHeavyFaceIsDrawnHeavyAtTheWeightAsked)
{
    InstallFontSubstitutions();
    const QFont heavy = ToQFont({"Arial Black", 24, 400, kAnsiCharSet});
    EXPECT_GE(QFontInfo(heavy).weight(), QFont::Bold);
    EXPECT_FALSE(QFontInfo(ToQFont({"Arial", 24, 400, kAnsiCharSet})).bold()) << "other faces keep their weight";

    const auto ink = [](const QFont &font) {
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(4, 44), QStringLiteral("90"));
        p.end();
        long sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += 255 - qGray(image.pixel(x, y));
        return sum;
    };
    EXPECT_GT(ink(heavy), ink(ToQFont({"Arial", 24, 400, kAnsiCharSet})) * 5 / 4);
}

TEST(Fonts, WesternFacesKeepAChineseFallback)
{
    InstallFontSubstitutions();
    for (const char *face : {"Arial", "Arial Black", "MS Sans Serif", "Times New Roman", "Courier New"}) {
        const QStringList subs = QFont::substitutes(ToQString(face));
        ASSERT_FALSE(subs.isEmpty()) << face;
        EXPECT_NE(QFontInfo(ToQFont({face})).family(), ToQString(face)) << face;
        const QString cjk = subs.last();
        EXPECT_TRUE(QRawFont::fromFont(QFont(cjk)).supportsCharacter(U'设')) << face;
    }
}
