// Line: a straight line between two points of its parent, in window units.
#pragma once

#include "runtime/ui/control.h"

namespace runtime {

// Where a line between two points in window units lands in pixels: its
// ends, the width of its pen, and the box its paint stays within. Lines
// drawn by a control of their own and lines a control draws itself on its
// face both take it from here, so the two look the same.
struct LinePixels {
    QPoint begin, end;
    int pen = 1;
    QRect Box() const { return QRect(begin, end).normalized().adjusted(-pen, -pen, pen, pen); }
};
LinePixels LineInPixels(int beginX, int beginY, int endX, int endY, int thicknessUnits);

class Line : public Control {
public:
    Line(ControlParent &parent, const String &name);

    int BeginX() const { return beginX_; }
    int BeginY() const { return beginY_; }
    int EndX() const { return endX_; }
    int EndY() const { return endY_; }
    void SetPoints(int beginX, int beginY, int endX, int endY);
    long LineColor() const { return lineColor_; }
    void SetLineColor(long color);
    int LineThickness() const { return thickness_; }
    void SetLineThickness(int units);

private:
    void place();
    int beginX_ = 0, beginY_ = 0, endX_ = 0, endY_ = 0;
    long lineColor_ = 0;
    int thickness_ = 4;
};

} // namespace runtime
