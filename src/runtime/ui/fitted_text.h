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

#include <utility>

namespace runtime {

class FittedTextLabel : public ClickableLabel {
protected:
    // Lays the text out for the box and font it has now and draws it.
    void paintEvent(QPaintEvent *event) override;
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
