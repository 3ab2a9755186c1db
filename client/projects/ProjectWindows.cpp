#include "ProjectWindows.h"

#include "MessageBox.h"
#include "Permission.h"
#include "TimeText.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>

namespace projects {

bool administratorAdmitted(QSqlDatabase db, int empId, QWidget* parent)
{
    if (!trevo::isActiveAdministrator(db, empId)) {
        trevo::messageBox(QStringLiteral("Only an active administrator can use this window. Please contact your local "
                                         "administrator."),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Exclamation, trevo::kTitle, parent);
        return false;
    }
    return true;
}

void tellReadFailure(QWidget* parent)
{
    trevo::messageBox(QStringLiteral("The information cannot be read at this time (the database may be locked by "
                                     "another user or overloaded). Please try later."),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Critical, trevo::kTitle, parent);
}

void tellNoServerTime(QWidget* parent)
{
    trevo::messageBox(QStringLiteral("Varnel Trevo could not read the server's clock.\nPlease try again."),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Critical, trevo::kTitle, parent);
}

void limitLength(QPlainTextEdit* box, int length)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, length] {
        const QString text = box->toPlainText();
        if (text.size() <= length)
            return;
        box->setPlainText(text.left(length));
        box->moveCursor(QTextCursor::End);
    });
}

void setTabChain(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

QString dateText(const std::optional<QDate>& date)
{
    return date ? trevo::shortDateText(*date) : QString();
}

QString properCase(const QString& text)
{
    QString result = text.toLower();
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (i == 0 || result.at(i - 1) == QLatin1Char(' '))
            result[i] = result.at(i).toUpper();
    }
    return result;
}

} // namespace projects
