// What the window's own files share about the list of open windows: a
// window freed while open leaves it.
#pragma once

namespace runtime {

class Window;

namespace detail {
void ForgetOpenWindow(const Window &window);
}

} // namespace runtime
