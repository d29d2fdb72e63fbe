// Key presses of the numeric pad as Qt's Wayland platform delivers them, to
// replay with x11::Press beside the X11 rows.
//
// The values were observed with a Qt probe on QT_QPA_PLATFORM=wayland (Qt
// 6.4's plugin) under weston, its keyboard fed from an Xvfb with xdotool
// (evdev keycodes, US layout): the QKeyEvent's key(), modifiers(), text(),
// nativeScanCode() (the XKB keycode), nativeVirtualKey() (the keysym) and
// nativeModifiers() (the XKB modifier mask, whose bits are X11's). Every key
// of the main keyboard arrives exactly as in x11_keys.h; the pad's keys
// differ in one thing: none carries Qt::KeypadModifier, so only the keycode
// tells a pad key from the main keyboard's key of the same character.
#pragma once

#include "x11_keys.h"

namespace wayland {

using x11::kCtrl;
using x11::kNone;
using x11::kNumLockMask;
using x11::kShift;
using x11::kShiftMask;
using x11::kControlMask;

// The numeric pad with NumLock off.
inline constexpr X11Key KpEnter{"KP_Enter (Wayland)", Qt::Key_Enter, kNone, "\r", 104, 0xff8d, 0};
inline constexpr X11Key KpAdd{"KP_Add (Wayland)", Qt::Key_Plus, kNone, "+", 86, 0xffab, 0};
inline constexpr X11Key KpMultiply{"KP_Multiply (Wayland)", Qt::Key_Asterisk, kNone, "*", 63, 0xffaa, 0};
inline constexpr X11Key KpSubtract{"KP_Subtract (Wayland)", Qt::Key_Minus, kNone, "-", 82, 0xffad, 0};
inline constexpr X11Key KpDivide{"KP_Divide (Wayland)", Qt::Key_Slash, kNone, "/", 106, 0xffaf, 0};
inline constexpr X11Key KpEnd{"KP_End (Wayland)", Qt::Key_End, kNone, "", 87, 0xff9c, 0};
inline constexpr X11Key KpDown{"KP_Down (Wayland)", Qt::Key_Down, kNone, "", 88, 0xff99, 0};
inline constexpr X11Key KpNext{"KP_Next (Wayland)", Qt::Key_PageDown, kNone, "", 89, 0xff9b, 0};
inline constexpr X11Key KpLeft{"KP_Left (Wayland)", Qt::Key_Left, kNone, "", 83, 0xff96, 0};
inline constexpr X11Key KpBegin{"KP_Begin (Wayland)", Qt::Key_Clear, kNone, "", 84, 0xff9d, 0};
inline constexpr X11Key KpRight{"KP_Right (Wayland)", Qt::Key_Right, kNone, "", 85, 0xff98, 0};
inline constexpr X11Key KpHome{"KP_Home (Wayland)", Qt::Key_Home, kNone, "", 79, 0xff95, 0};
inline constexpr X11Key KpUp{"KP_Up (Wayland)", Qt::Key_Up, kNone, "", 80, 0xff97, 0};
inline constexpr X11Key KpPrior{"KP_Prior (Wayland)", Qt::Key_PageUp, kNone, "", 81, 0xff9a, 0};
inline constexpr X11Key KpInsert{"KP_Insert (Wayland)", Qt::Key_Insert, kNone, "", 90, 0xff9e, 0};
inline constexpr X11Key KpDelete{"KP_Delete (Wayland)", Qt::Key_Delete, kNone, "", 91, 0xff9f, 0};

// The numeric pad with NumLock on: KP_1 … KP_9, KP_0 type the digits of the
// main keyboard, told apart by the keycode alone.
inline X11Key KpDigit(int d)
{
    static const char *names[] = {"KP_0 (Wayland)", "KP_1 (Wayland)", "KP_2 (Wayland)", "KP_3 (Wayland)",
                                  "KP_4 (Wayland)", "KP_5 (Wayland)", "KP_6 (Wayland)", "KP_7 (Wayland)",
                                  "KP_8 (Wayland)", "KP_9 (Wayland)"};
    static const char *texts[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const quint32 keycodes[] = {90, 87, 88, 89, 83, 84, 85, 79, 80, 81};
    return {names[d], Qt::Key_0 + d, kNone, texts[d], keycodes[d], 0xffb0u + static_cast<quint32>(d), kNumLockMask};
}
inline constexpr X11Key KpAddLocked{"KP_Add (Wayland, NumLock)", Qt::Key_Plus, kNone, "+", 86, 0xffab, kNumLockMask};
inline constexpr X11Key KpSubtractLocked{"KP_Subtract (Wayland, NumLock)", Qt::Key_Minus, kNone, "-", 82, 0xffad,
                                         kNumLockMask};
inline constexpr X11Key KpMultiplyLocked{"KP_Multiply (Wayland, NumLock)", Qt::Key_Asterisk, kNone, "*", 63, 0xffaa,
                                         kNumLockMask};
inline constexpr X11Key KpDecimalLocked{"KP_Decimal (Wayland, NumLock)", Qt::Key_Period, kNone, ".", 91, 0xffae,
                                        kNumLockMask};
// Shift under NumLock gives the navigation key back; Ctrl keeps the digit.
inline constexpr X11Key ShiftKp1Locked{"shift+KP_1 (Wayland, NumLock)", Qt::Key_End, kShift, "", 87, 0xff9c,
                                       kNumLockMask | kShiftMask};
inline constexpr X11Key CtrlKp1Locked{"ctrl+KP_1 (Wayland, NumLock)", Qt::Key_1, kCtrl, "1", 87, 0xffb1,
                                      kNumLockMask | kControlMask};

// A virtual keyboard brings a keymap of its own (wtype under headless sway):
// its keycodes are its own numbers, and only the keysym names the key.
inline constexpr X11Key VirtualKpAdd{"KP_Add (Wayland, wtype)", Qt::Key_Plus, kNone, "+", 9, 0xffab, 0};

} // namespace wayland
