// Telling the X window manager that a window's empty title stays empty, and which boxes its frame
// offers.
#include "runtime/ui/native_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace runtime {

namespace {

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

xcb_connection_t *X11Connection(QWidget *topLevel)
{
    if (!topLevel->windowHandle() || !topLevel->windowHandle()->handle())
        return nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void KeepEmptyTitleEmpty(QWidget *topLevel)
{
    if (!topLevel->windowTitle().isEmpty())
        return;
    xcb_connection_t *connection = X11Connection(topLevel);
    if (!connection)
        return;
    const auto window = static_cast<xcb_window_t>(topLevel->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, "");
    if (const xcb_atom_t netName = Atom(connection, "_NET_WM_NAME"))
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netName,
                            Atom(connection, "UTF8_STRING"), 8, 0, "");
    xcb_flush(connection);
}

void OfferFrameBoxes(QWidget *topLevel, const FrameBoxes &boxes)
{
    xcb_connection_t *connection = X11Connection(topLevel);
    if (!connection)
        return;
    // The Motif window manager hints: flags, functions, decorations, input
    // mode, status.
    enum : uint32_t { Functions = 1, Decorations = 2 };
    enum : uint32_t { FuncResize = 2, FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32 };
    enum : uint32_t { DecorBorder = 2, DecorResizeH = 4, DecorTitle = 8, DecorMenu = 16, DecorMinimize = 32,
                      DecorMaximize = 64 };
    uint32_t functions = 0, decorations = 0;
    if (boxes.titleBar) {
        functions |= FuncMove;
        decorations |= DecorBorder | DecorTitle;
    }
    if (boxes.resizable) {
        functions |= FuncResize;
        decorations |= DecorBorder | DecorResizeH;
    }
    if (boxes.controlMenu) {
        functions |= FuncClose;
        decorations |= DecorMenu;
    }
    if (boxes.minBox) {
        functions |= FuncMinimize;
        decorations |= DecorMinimize;
    }
    if (boxes.maxBox) {
        functions |= FuncMaximize;
        decorations |= DecorMaximize;
    }
    const uint32_t hints[5] = {Functions | Decorations, functions, decorations, 0, 0};
    const xcb_atom_t motif = Atom(connection, "_MOTIF_WM_HINTS");
    if (!motif)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(topLevel->winId()), motif,
                        motif, 32, 5, hints);
    xcb_flush(connection);
}

} // namespace runtime
