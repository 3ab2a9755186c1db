#include "core/widgets/CancelButton.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace trevo {

bool pressCancelButton(QWidget* window, const QKeyEvent* key)
{
    if (!key->matches(QKeySequence::Cancel))
        return false;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Not a button of another window that this one owns (a dialog it opened).
        if (!button->property("cancel").toBool() || button->window() != window->window())
            continue;
        if (!button->isVisible() || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
    return false;
}

} // namespace trevo
