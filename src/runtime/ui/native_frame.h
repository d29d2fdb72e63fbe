// A window's title bar as the window manager sees it: its title and the
// boxes it offers.
#pragma once

class QWidget;

namespace runtime {

// Qt never gives the window system an empty title: it puts the program's
// name in its place. A window whose title is empty is shown with none, so
// where the window is on X11 its name properties are written empty again.
// Call after the title changes and once the window is shown.
void KeepEmptyTitleEmpty(QWidget *topLevel);

// What the window manager may offer of a window, and draw as boxes on its
// title bar.
struct FrameBoxes {
    bool titleBar, controlMenu, minBox, maxBox, resizable;
};

// Qt's Motif hints offer resizing to every window with a title bar, also to
// one of fixed size; on X11 they are written again to offer exactly these
// boxes (a window manager that reads them draws no others). Call before the
// window is mapped, once Qt has written its own.
void OfferFrameBoxes(QWidget *topLevel, const FrameBoxes &boxes);

} // namespace runtime
