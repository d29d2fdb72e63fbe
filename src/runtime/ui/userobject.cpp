// The user object on a Qt frame that keeps double clicks to itself, and its border.
#include "runtime/ui/userobject.h"

#include <QFrame>
#include <QMouseEvent>

namespace runtime {

namespace {

// A user object is a window of its own: a double click on it stays there,
// and the window that holds it hears nothing of it.
class UserObjectFrame : public QFrame {
protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            event->accept();
        else
            QFrame::mouseDoubleClickEvent(event);
    }
};

} // namespace

UserObject::UserObject(ControlParent &parent, const String &name) : Control(parent, name, new UserObjectFrame) {}

void UserObject::SetBorderStyle(BorderStyle style) { ApplyBorderStyle(*static_cast<QFrame *>(widget()), style); }

} // namespace runtime
