// Which keys no window hears: Ctrl+Space, and Enter and Space for a moment after a window has
// closed itself.
#include "runtime/ui/withheld_keys.h"

#include "runtime/ui/keys.h"

#include <QKeyEvent>

namespace runtime {

namespace {

// Until when Enter and Space are held off, and on which clock; a clock
// installed since holds nothing off.
struct HeldOff {
    const Clock *clock = nullptr;
    Milliseconds until{0};
};

HeldOff &heldOff()
{
    static HeldOff held;
    return held;
}

bool buttonKeysHeldOff()
{
    const HeldOff &held = heldOff();
    return held.clock == &CurrentClock() && held.clock->Now() < held.until;
}

// Ctrl+Space alone: with Shift or Alt too it is no switch of the input
// method, and a button takes it as before.
bool isInputMethodSwitch(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Space && (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

bool IsWithheld(const QKeyEvent &event)
{
    if (isInputMethodSwitch(event))
        return true;
    if (!buttonKeysHeldOff())
        return false;
    const KeyCode key = VirtualKeyCode(event);
    return key == KeyCode::KeyEnter || key == KeyCode::KeySpaceBar;
}

void HoldOffButtonKeys(Milliseconds duration)
{
    Clock &clock = CurrentClock();
    heldOff() = {&clock, clock.Now() + duration};
}

} // namespace runtime
