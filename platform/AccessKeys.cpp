#include "AccessKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

bool TAccessKeys::ControlEvent(QWidget *control, QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            button->click();
            return true;
        }
    }
    // Keys that a focused button does not take come on to the form; keys
    // typed into a list or an entry box never do.
    if (event->type() != QEvent::KeyPress || control != Form())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() != Qt::NoModifier || !qobject_cast<QAbstractButton *>(Form()->focusWidget()))
        return false;
    const QKeySequence accessKey(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
    // As Qt's own shortcuts, only a button that the user can see and press.
    for (QAbstractButton *button : Form()->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == accessKey) {
            button->click();
            return true;
        }
    }
    return false;
}
