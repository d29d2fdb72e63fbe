// Keys that no window hears: the key with which an input method switches
// Chinese input on and off, and, for a moment after a window has closed
// itself, the keys that press buttons.
#pragma once

#include "runtime/ui/clock.h"

class QKeyEvent;

namespace runtime {

// Whether the key press or release goes to no window, neither to its key
// event nor to a button: Ctrl+Space, which the learner's input method takes
// wherever the focus is (a button, which no input method serves, would
// otherwise take the Space), and Enter and Space while held off.
bool IsWithheld(const QKeyEvent &event);

// Holds Enter and Space off every window for the duration, counted on the
// current clock: a window that closes itself under the learner calls it, so
// that the Enter meant to close it does not press the default button of the
// window that comes to the front instead.
void HoldOffButtonKeys(Milliseconds duration);

} // namespace runtime
