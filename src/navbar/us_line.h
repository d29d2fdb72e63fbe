// A line of a navigation button's frame, between two points of the button
// in window units. The button draws its lines itself, over its background
// and behind its picture and caption, which they never cross: a bar holds
// two panels of sixteen buttons with eight lines each, and as controls of
// their own those would be hundreds of widgets made at every start. It reads
// and changes as a line control does; a change shows at the button's next
// paint.
#pragma once

#include "runtime/ui/control.h"

class QPainter;

class us_line {
public:
    explicit us_line(runtime::Control &owner) : owner_(owner) {}

    int BeginX() const { return beginX_; }
    int BeginY() const { return beginY_; }
    int EndX() const { return endX_; }
    int EndY() const { return endY_; }
    void SetPoints(int beginX, int beginY, int endX, int endY);
    long LineColor() const { return lineColor_; }
    void SetLineColor(long color);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // Draws the line, if it is visible, as a line control of the owner's
    // draws it: 4 units thick, square ends cut flat.
    void Paint(QPainter &painter) const;

private:
    // Where the line lies is painted again: after any change of a visible
    // line, and whenever it is shown or hidden.
    void changed() const;
    void repaint() const;

    runtime::Control &owner_;
    int beginX_ = 0, beginY_ = 0, endX_ = 0, endY_ = 0;
    long lineColor_ = 0;
    bool visible_ = true;
};
