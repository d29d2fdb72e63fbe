// Key presses of the numeric pad as Qt's Wayland platform delivers them, to
// replay with x11::Press beside the X11 rows.
//
// The values were observed with a Qt probe on QT_QPA_PLATFORM=wayland (Qt
// 6.4's plugin) under weston, its keyboard fed from an Xvfb with xdotool
// (evdev keycodes, US layout): the QKeyEvent's key(), modifiers(), text(),
// nativeScanCode() (the XKB keycode), nativeVirtualKey() (the keysym) and
// nativeModifiers() (the XKB modifier mask, whose bits are X11's). Every key
// arrives exactly as in x11_keys.h, field for field, but for one thing: no
// key of the pad carries Qt::KeypadModifier, so only the keycode and the
// keysym tell it from the main keyboard's key of the same character.
#pragma once

#include "x11_keys.h"

namespace wayland {

using x11::kNone;
using x11::kNumLockMask;

// A key of the pad as Wayland sends it: as X11 does, without the keypad
// modifier.
constexpr X11Key Unmarked(const X11Key &k, const char *name)
{
    return {name, k.key, k.modifiers & ~x11::kPad, k.text, k.keycode, k.keysym, k.state};
}

// The numeric pad with NumLock off.
inline constexpr X11Key KpEnter = Unmarked(x11::KpEnter, "KP_Enter (Wayland)");
inline constexpr X11Key KpAdd = Unmarked(x11::KpAdd, "KP_Add (Wayland)");
inline constexpr X11Key KpMultiply = Unmarked(x11::KpMultiply, "KP_Multiply (Wayland)");
inline constexpr X11Key KpSubtract = Unmarked(x11::KpSubtract, "KP_Subtract (Wayland)");
inline constexpr X11Key KpEnd = Unmarked(x11::KpEnd, "KP_End (Wayland)");
inline constexpr X11Key KpDown = Unmarked(x11::KpDown, "KP_Down (Wayland)");
inline constexpr X11Key KpNext = Unmarked(x11::KpNext, "KP_Next (Wayland)");
inline constexpr X11Key KpLeft = Unmarked(x11::KpLeft, "KP_Left (Wayland)");
inline constexpr X11Key KpBegin = Unmarked(x11::KpBegin, "KP_Begin (Wayland)");
inline constexpr X11Key KpRight = Unmarked(x11::KpRight, "KP_Right (Wayland)");
inline constexpr X11Key KpHome = Unmarked(x11::KpHome, "KP_Home (Wayland)");
inline constexpr X11Key KpUp = Unmarked(x11::KpUp, "KP_Up (Wayland)");
inline constexpr X11Key KpPrior = Unmarked(x11::KpPrior, "KP_Prior (Wayland)");
inline constexpr X11Key KpInsert = Unmarked(x11::KpInsert, "KP_Insert (Wayland)");
inline constexpr X11Key KpDivide{"KP_Divide (Wayland)", Qt::Key_Slash, kNone, "/", 106, 0xffaf, 0};
inline constexpr X11Key KpDelete{"KP_Delete (Wayland)", Qt::Key_Delete, kNone, "", 91, 0xff9f, 0};

// The numeric pad with NumLock on: KP_1 … KP_9, KP_0 type the digits of the
// main keyboard, told apart by the keycode and the keysym alone.
inline X11Key KpDigit(int d)
{
    static const char *names[] = {"KP_0 (Wayland)", "KP_1 (Wayland)", "KP_2 (Wayland)", "KP_3 (Wayland)",
                                  "KP_4 (Wayland)", "KP_5 (Wayland)", "KP_6 (Wayland)", "KP_7 (Wayland)",
                                  "KP_8 (Wayland)", "KP_9 (Wayland)"};
    return Unmarked(x11::KpDigit(d), names[d]);
}
inline constexpr X11Key KpAddLocked = Unmarked(x11::KpAddLocked, "KP_Add (Wayland, NumLock)");
inline constexpr X11Key KpSubtractLocked = Unmarked(x11::KpSubtractLocked, "KP_Subtract (Wayland, NumLock)");
inline constexpr X11Key KpMultiplyLocked = Unmarked(x11::KpMultiplyLocked, "KP_Multiply (Wayland, NumLock)");
inline constexpr X11Key KpDecimalLocked{"KP_Decimal (Wayland, NumLock)", Qt::Key_Period, kNone, ".", 91, 0xffae,
                                        kNumLockMask};
// Shift under NumLock gives the navigation key back; Ctrl keeps the digit.
inline constexpr X11Key ShiftKp1Locked = Unmarked(x11::ShiftKp1Locked, "shift+KP_1 (Wayland, NumLock)");
inline constexpr X11Key CtrlKp1Locked = Unmarked(x11::CtrlKp1Locked, "ctrl+KP_1 (Wayland, NumLock)");

// A virtual keyboard brings a keymap of its own (wtype under headless sway):
// its keycodes are its own numbers, and only the keysym names the key.
inline constexpr X11Key VirtualKpAdd{"KP_Add (Wayland, wtype)", Qt::Key_Plus, kNone, "+", 9, 0xffab, 0};

} // namespace wayland
