// A label that reports clicks and double clicks: the widget of static texts,
// hyperlinks and pictures.
//
// A double click comes as press, release, double click, release. The first
// press and release are a click; the second press is the double click and
// no click: its release clicks nothing, as a static text on the desktop the
// windows were made for takes it.
#pragma once

#include <QLabel>
#include <QMouseEvent>

#include <functional>
#include <utility>

namespace runtime {

class ClickableLabel : public QLabel {
public:
    std::function<void()> onClicked;
    std::function<void()> onDoubleClicked;

protected:
    // Taking the press makes the release come here too.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return QLabel::mousePressEvent(event);
        pressed_ = true;
        event->accept();
    }
    // A click is a press and a release on the label.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return QLabel::mouseReleaseEvent(event);
        const bool pressed = std::exchange(pressed_, false);
        if (pressed && rect().contains(event->position().toPoint()) && onClicked)
            onClicked();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return QLabel::mouseDoubleClickEvent(event);
        pressed_ = false;
        event->accept();
        if (onDoubleClicked)
            onDoubleClicked();
    }
    // Hidden or disabled while the button was down: that press is over.
    void hideEvent(QHideEvent *event) override
    {
        pressed_ = false;
        QLabel::hideEvent(event);
    }
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange && !isEnabled())
            pressed_ = false;
        QLabel::changeEvent(event);
    }

private:
    bool pressed_ = false;
};

} // namespace runtime
