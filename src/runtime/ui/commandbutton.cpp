// The command button on a Qt push button: its text, default and cancel roles, whether its text
// fits one line, and the Enter or Escape that presses a window's default or cancel button.
#include "runtime/ui/commandbutton.h"

#include "runtime/ui/fonts.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace runtime {

CommandButton::CommandButton(ControlParent &parent, const String &name) : Control(parent, name, new QPushButton)
{
    button()->setAutoDefault(false);
    QObject::connect(button(), &QPushButton::clicked, this, [this] { clicked.Trigger(); });
}

QPushButton *CommandButton::button() const { return static_cast<QPushButton *>(widget()); }

void CommandButton::SetText(const String &text)
{
    text_ = text;
    // "&" marks the next letter as the button's access key (underlined,
    // pressed with Alt and the letter); "&&" is an "&" itself. Qt reads a
    // button's text the same way.
    button()->setText(ToQString(text));
}

void CommandButton::SetDefault(bool isDefault)
{
    default_ = isDefault;
    button()->setDefault(isDefault);
}

void CommandButton::SetCancel(bool isCancel) { cancel_ = isCancel; }

bool CommandButton::FitsOneLine(const Font &font) const
{
    QStyleOptionButton option;
    option.initFrom(button());
    if (button()->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    const QRect inside = button()->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button());
    return QFontMetricsF(ToQFont(font), button()).horizontalAdvance(button()->text()) <= inside.width();
}

bool PressDefaultOrCancel(const ControlParent &window, KeyCode key)
{
    const bool enter = key == KeyCode::KeyEnter, escape = key == KeyCode::KeyEscape;
    if (!enter && !escape)
        return false;
    for (Control *control : window.Controls()) {
        auto *button = dynamic_cast<CommandButton *>(control);
        if (!button || !(enter ? button->Default() : button->Cancel()))
            continue;
        // A hidden or disabled default button lets the key through.
        if (button->Visible() && button->Enabled()) {
            button->clicked.Trigger();
            return true;
        }
    }
    return false;
}

} // namespace runtime
