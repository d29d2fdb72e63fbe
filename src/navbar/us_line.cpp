// A navigation button's frame line: its points, colour and visibility, each change repainting
// where the line lies, and its painting by the button.
#include "navbar/us_line.h"

#include "runtime/draw/colors.h"
#include "runtime/ui/line.h"

#include <QPainter>

using namespace runtime;

namespace {
constexpr int kThickness = 4; // units, as a line control's default
} // namespace

void us_line::SetPoints(int beginX, int beginY, int endX, int endY)
{
    if (beginX == beginX_ && beginY == beginY_ && endX == endX_ && endY == endY_)
        return;
    changed();
    beginX_ = beginX;
    beginY_ = beginY;
    endX_ = endX;
    endY_ = endY;
    changed();
}

void us_line::SetLineColor(long color)
{
    if (color == lineColor_)
        return;
    lineColor_ = color;
    changed();
}

void us_line::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    repaint(); // shown there now, or gone from there
}

// A change of a hidden line shows nowhere.
void us_line::changed() const
{
    if (visible_)
        repaint();
}

// The owner paints again where the line lies (or lay).
void us_line::repaint() const
{
    owner_.widget()->update(LineInPixels(beginX_, beginY_, endX_, endY_, kThickness).Box());
}

void us_line::Paint(QPainter &painter) const
{
    if (!visible_)
        return;
    const runtime::LinePixels line = LineInPixels(beginX_, beginY_, endX_, endY_, kThickness);
    painter.setPen(QPen(ToQColor(lineColor_), line.pen, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line.begin, line.end);
}
