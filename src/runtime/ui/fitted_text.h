// The text of a static text control, drawn so that every line the control was
// designed to hold shows whole.
//
// Our fonts are taller than the ones the windows were laid out with: a
// Chinese face there is as high as its em, ours is about a third taller. A
// text that filled its box line for line would lose its last line to the
// box's edge, so where the text's ink would pass the bottom, the lines close
// up (never closer than the em) and the first line moves up until its ink
// touches the top. A line that would still pass the bottom is not drawn.
#pragma once

#include "runtime/ui/clickable_label.h"

#include <QTextLayout>

#include <memory>
#include <optional>
#include <utility>

namespace runtime {

class FittedTextLabel : public ClickableLabel {
public:
    // Lays out a text the label may be given next, as it would for its box
    // and font now, and draws it once into an image out of sight: the font
    // engine's cache, which every paint in the font shares, then holds its
    // glyphs, and the label keeps the layout for when it shows exactly that
    // text in that box and font. A label on a background of one colour
    // keeps the drawing too: when it shows that text, in the same box,
    // font and colours, its paint puts down those pixels instead of
    // blending each glyph again. Nothing on screen changes; the layout and
    // drawing go at the next change of the text, whether used or not.
    void PrepareText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The label drawn ahead with a layout (PrepareText): the pixels that
    // differ from its background, where they go, and what they were drawn
    // for besides the layout's own text, font and box.
    struct Face {
        QImage ink;
        QPoint at;
        QSize size;
        QRect contents;
        QRgb back = 0, pen = 0;
    };
    // The text laid out and its lines placed for the box, kept while the
    // text, font, box size, alignment and wrapping stay as they were: a
    // label painted again (a neighbour changed, the window flushed) draws
    // its shaped glyphs without shaping them again.
    struct Laid {
        QString text;
        QFont font;
        QSize size;
        Qt::Alignment alignment;
        bool wordWrap = false;
        QTextLayout layout;
        std::optional<Face> face;
    };
    // The colours a face is drawn in now; nothing where the label's look
    // can not be kept as pixels: a background that is not one opaque
    // colour, a frame, or a screen that scales.
    std::optional<std::pair<QRgb, QRgb>> faceColours() const;
    // The colour the text is drawn in: its own while enabled, the desktop's
    // grey while disabled.
    QColor textColour() const;
    bool faceFits(const Face &face) const;
    // Draws the label with the layout into a face, through the label's own
    // paint, so that every pixel is the one a paint on screen puts there.
    std::optional<Face> drawFace(const Laid &laid);
    // The layout a paint draws with while drawFace draws one ahead.
    const Laid *drawing_ = nullptr;
    bool laidFor(const Laid &laid, const QString &text, const QRect &area) const;
    const QTextLayout *laidOut(const QRect &area);
    // The text laid out in the box area; nothing for an empty text.
    std::unique_ptr<Laid> layOut(const QString &raw, const QRect &area);
    std::unique_ptr<Laid> laid_;
    // The text PrepareText laid out ahead.
    std::unique_ptr<Laid> ahead_;
    // The ink of the text last drawn, measured once for its text and font.
    QString inkText_;
    QFont inkFont_;
    std::pair<int, int> ink_;
};

// The rows the text's ink takes when drawn on one line in the font: the
// first row above the baseline (negative) and the one after its last row.
std::pair<int, int> InkRows(const QFont &font, const QString &text);
// A row below the baseline that the ink of a laid-out text does not reach,
// found from the glyphs' boxes without drawing: at least InkRows().second.
double InkBottomAtMost(const QTextLayout &layout);
// The same from the box the font's face gives for all its glyphs, with room
// for a synthetic bold and for rounding, without shaping the text: at least
// InkBottomAtMost() of any layout of the text in the font. 0 where it does
// not know: the face gives no box, or a character of the text is not in it
// (its glyph comes from another face).
double FaceInkBottomAtMost(const QFont &font, const QString &text);

} // namespace runtime
