// Properties of a window as the X server holds them, where a window manager
// or a task bar reads them. For tests on Qt's xcb platform.
#pragma once

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The value of the window's property NAME ("_NET_WM_NAME", "WM_NAME" …), as
// bytes; empty when it is not set.
inline std::string X11Property(const QWidget *window, const char *name)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11->connection();
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), nullptr);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window->winId()), atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    std::string value(static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    free(reply);
    free(atom);
    return value;
}

inline xcb_connection_t *X11Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

inline xcb_atom_t X11Atom(const char *name)
{
    xcb_connection_t *c = X11Connection();
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), nullptr);
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

// The 32-bit values of a property of an X window (atoms, cardinals, the
// fields of WM_NORMAL_HINTS or _MOTIF_WM_HINTS); empty when it is not set.
inline std::vector<uint32_t> X11Values(xcb_window_t window, const char *name)
{
    xcb_connection_t *c = X11Connection();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, X11Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        values.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

inline std::vector<uint32_t> X11Values(const QWidget *window, const char *name)
{
    return X11Values(static_cast<xcb_window_t>(window->winId()), name);
}

inline xcb_window_t X11Root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(X11Connection())).data->root;
}

// Sends a window manager the client message a pager or task bar sends
// (_NET_WM_STATE, WM_CHANGE_STATE …) about a window.
inline void X11AskWindowManager(const QWidget *window, const char *type, std::vector<uint32_t> data)
{
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = static_cast<xcb_window_t>(window->winId());
    e.type = X11Atom(type);
    for (size_t i = 0; i < data.size() && i < 5; ++i)
        e.data.data32[i] = data[i];
    xcb_send_event(X11Connection(), 0, X11Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&e));
    xcb_flush(X11Connection());
}
