// The line control: a widget spanning the two points that paints the line across itself, and
// the points, colour and thickness in pixels.
#include "runtime/ui/line.h"

#include "runtime/draw/colors.h"
#include "runtime/draw/units.h"

#include <QPainter>

namespace runtime {

namespace {

// Paints the line across its own rectangle, which spans the two points.
class LineWidget : public QWidget {
public:
    QPoint from, to; // in the widget's pixels
    QColor color;
    int width = 1;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(from, to);
    }
};

} // namespace

LinePixels LineInPixels(int beginX, int beginY, int endX, int endY, int thicknessUnits)
{
    return {QPoint(UnitsToPixelsX(beginX), UnitsToPixelsY(beginY)), QPoint(UnitsToPixelsX(endX), UnitsToPixelsY(endY)),
            std::max(1, UnitsToPixelsY(thicknessUnits))};
}

Line::Line(ControlParent &parent, const String &name) : Control(parent, name, new LineWidget)
{
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetBackColor(kTransparent);
    place();
}

void Line::SetPoints(int beginX, int beginY, int endX, int endY)
{
    beginX_ = beginX;
    beginY_ = beginY;
    endX_ = endX;
    endY_ = endY;
    place();
}

void Line::SetLineColor(long color)
{
    lineColor_ = color;
    place();
}

void Line::SetLineThickness(int units)
{
    thickness_ = units;
    place();
}

void Line::place()
{
    auto *w = static_cast<LineWidget *>(widget());
    const LinePixels line = LineInPixels(beginX_, beginY_, endX_, endY_, thickness_);
    const QRect box = line.Box();
    w->setGeometry(box);
    w->from = line.begin - box.topLeft();
    w->to = line.end - box.topLeft();
    w->color = ToQColor(lineColor_);
    w->width = line.pen;
    w->update();
}

} // namespace runtime
