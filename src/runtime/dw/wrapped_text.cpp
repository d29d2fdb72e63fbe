// Wrapped texts drawn whole: the largest size down to three quarters at which the last line's
// ink ends inside its object.
#include "runtime/dw/wrapped_text.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace runtime {

namespace {

// The smallest a wrapped text is drawn, as a share of its font's size.
constexpr double kSmallest = 0.75;

// Whether the ink of the text, wrapped to the box's width as
// QPainter::drawText wraps it (lines on whole pixels, the font's leading
// between them), ends inside the box. The lines' own boxes settle most
// texts; where the last line's box passes the bottom, its glyphs' boxes,
// and a pixel for what smoothing adds below them, bound its ink.
bool InkFits(const QFont &font, QPaintDevice *device, const QSize &box, QString text)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(font, device).leading();
    double height = -leading;
    QTextLine last;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        last = line;
    }
    layout.endLayout();
    if (!last.isValid() || height <= box.height())
        return true;
    double bottom = last.y() + last.ascent();
    for (const QGlyphRun &run : last.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            bottom = std::max(bottom, at[i].y() + raw.boundingRect(glyphs[i]).bottom());
    }
    return std::ceil(bottom) + 1 <= box.height();
}

} // namespace

int WrappedPixelSize(const QFont &font, const QPainter &painter, const QSize &box, const QString &text)
{
    const int own = font.pixelSize();
    if (own <= 0)
        return own;
    const int smallest = static_cast<int>(std::ceil(own * kSmallest));
    QFont sized = font;
    int size = own;
    for (; size > smallest; --size) {
        sized.setPixelSize(size);
        if (InkFits(sized, painter.device(), box, text))
            break;
    }
    return size;
}

void DrawWrapped(QPainter &painter, const QRect &box, int alignment, const QString &text)
{
    const QFont font = painter.font();
    const int size = WrappedPixelSize(font, painter, box.size(), text);
    if (size == font.pixelSize()) {
        painter.drawText(box, alignment | Qt::AlignTop | Qt::TextWordWrap, text); // clipped to the box
        return;
    }
    QFont smaller = font;
    smaller.setPixelSize(size);
    painter.setFont(smaller);
    painter.drawText(box, alignment | Qt::AlignTop | Qt::TextWordWrap, text);
    painter.setFont(font);
}

} // namespace runtime
