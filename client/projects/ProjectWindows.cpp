/*
 * Helpers the project and task windows share: one read-failure message, a keyboard order for a row
 * of controls, and the text of an optional date.
 */
#include "client/projects/ProjectWindows.h"

#include "core/widgets/MessageBox.h"
#include "core/TimeText.h"

#include <QWidget>

namespace trevo::client {

namespace projects {

void tellReadFailure(QWidget* parent)
{
    trevo::messageBox(QStringLiteral("The information cannot be read at this time (the database may be locked by "
                                     "another user or overloaded). Please try later."),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Critical, trevo::kTitle, parent);
}

void setTabChain(std::initializer_list<QWidget*> controls)
{
    // Each control follows the one before it; with one control or none, no order is set.
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

// No date gives an empty QString, so a row without one shows a blank cell.
QString dateText(const std::optional<QDate>& date)
{
    return date ? trevo::shortDateText(*date) : QString();
}

} // namespace projects

} // namespace trevo::client
