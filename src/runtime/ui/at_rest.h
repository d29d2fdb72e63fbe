// Work a window leaves for a quiet moment: it runs once the paint already
// asked for has been done and the event loop has come round once more, so
// that it never delays what the learner waits to see. One piece of work
// waits at a time: posting another replaces it, and it goes with the object.
#pragma once

#include <QObject>

#include <functional>

namespace runtime {

class AtRest : public QObject {
public:
    void Post(std::function<void()> work);

protected:
    bool event(QEvent *event) override;

private:
    std::function<void()> work_;
    // Which posting a turn of the loop belongs to: turns of one that was
    // replaced do nothing.
    unsigned posting_ = 0;
};

} // namespace runtime
