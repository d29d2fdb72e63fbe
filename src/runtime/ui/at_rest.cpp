#include "runtime/ui/at_rest.h"

#include <QCoreApplication>
#include <QEvent>

namespace runtime {

namespace {

// A turn of the event loop for the work of one posting: the first comes
// after the paint (both wait with low priority, the paint asked for first),
// the second in the loop's next round.
class Turn : public QEvent {
public:
    Turn(unsigned posting, bool last) : QEvent(kind()), posting(posting), last(last) {}
    static Type kind()
    {
        static const auto type = static_cast<Type>(registerEventType());
        return type;
    }
    const unsigned posting;
    const bool last;
};

} // namespace

void AtRest::Post(std::function<void()> work)
{
    work_ = std::move(work);
    QCoreApplication::postEvent(this, new Turn(++posting_, false), Qt::LowEventPriority);
}

bool AtRest::event(QEvent *event)
{
    if (event->type() != Turn::kind())
        return QObject::event(event);
    const auto *turn = static_cast<Turn *>(event);
    if (turn->posting != posting_ || !work_)
        return true;
    if (!turn->last) {
        QCoreApplication::postEvent(this, new Turn(posting_, true), Qt::LowEventPriority);
        return true;
    }
    const std::function<void()> work = std::move(work_);
    work_ = nullptr;
    work();
    return true;
}

} // namespace runtime
