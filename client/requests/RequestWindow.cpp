/*
 * Gives the request and decision windows their shared plumbing: the Forms, the user and the help
 * topic come in through the constructor, and every data step goes through the window's own Class1
 * held in m_data until releaseData drops it. send runs one write on that object and splits its
 * outcome three ways. onDateChosen ties a date picker so that one callback runs once for each date
 * the user settles on.
 */
#include "client/requests/RequestWindow.h"

#include "client/shell/Class1.h"
#include "client/shell/FailureMessages.h"
#include "client/shell/Forms.h"
#include "client/shell/MDIForm1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/KeyFilter.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ProgramName.h"
#include "core/widgets/ccrpDtp.h"

#include <QCalendarWidget>
#include <QPlainTextEdit>

namespace trevo::client {

RequestWindow::RequestWindow(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent, QString helpTopic)
    : ChildDialog(parent), m_forms(forms), m_user(user), m_helpTopic(std::move(helpTopic))
{
}

RequestWindow::~RequestWindow() = default;

Class1& RequestWindow::data()
{
    return m_data.get(m_forms);
}

void RequestWindow::setUpHelp()
{
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::Text3.txt"));
    // F1 opens m_helpTopic, which is "4-2PerformingCommonTasks.htm" unless a subclass passes
    // another topic.
    trevo::onHelpKey(this, [this] { showHelp(); });
}

void RequestWindow::showHelp()
{
    ShowHelpTopic(trevo::helpFilePath(), m_helpTopic);
}

std::optional<QDateTime> RequestWindow::readServerTime()
{
    return data().readServerTime();
}

void RequestWindow::tellNoServerTime()
{
    trevo::messageBox(QStringLiteral("Varnel Trevo could not read the server's clock, so the dates of your "
                                     "application cannot be checked.\nPlease try later."),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Critical, trevo::kTitle, this);
}

void RequestWindow::tellLostConnection()
{
    lostConnection(this);
}

void RequestWindow::send(const std::function<trevo::WriteOutcome()>& write, QPlainTextEdit* comments)
{
    // The watch is taken before the write, so failureSince reports only failures that happen
    // during this send.
    const trevo::FailureWatch watch;
    // Without a connection the write never runs and the outcome is Failed, so the user gets the
    // failure message.
    const trevo::WriteOutcome outcome = data().conection() ? write() : trevo::WriteOutcome::Failed;
    if (outcome == trevo::WriteOutcome::NotAllowed) {
        // No message is shown here: accountDeactivated deals with a refused send.
        m_forms.main()->accountDeactivated(data());
        return;
    }
    if (outcome != trevo::WriteOutcome::Done) {
        trevo::messageBox(trevo::withCause(QStringLiteral("Your application cannot be send now. Please try later."),
                                           data().failureSince(watch)),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::None, trevo::programTitle(), this);
        return;
    }
    // The comments are cleared only after Done and before the question, so "write another" starts
    // with an empty box.
    comments->clear();
    // Any answer but Yes closes the window, including dismissing the box.
    if (trevo::messageBox(QStringLiteral("Your application has been sent to the administrator. Do you want to "
                                         "write another?"),
                          trevo::MsgButtons::YesNo, trevo::MsgIcon::None, trevo::kTitle, this) != trevo::MsgAnswer::Yes)
        unload();
}

void RequestWindow::limitComments(QPlainTextEdit* box, int length, bool dropApostrophe)
{
    trevo::limitLength(box, length, dropApostrophe);
}

void RequestWindow::onDateChosen(ccrpDtp* picker, std::function<void()> chosen)
{
    // A day clicked in the calendar counts even when it is the day shown; a typed date counts once the typing ends,
    // so that each keystroke does not look the records up.
    auto typed = std::make_shared<bool>(false);
    QCalendarWidget* calendar = picker->calendarWidget();
    // A change while the calendar is hidden is taken as typing; changes made with the calendar
    // open are left to its clicked and activated signals.
    connect(picker, &ccrpDtp::Change, picker, [calendar, typed] {
        if (!calendar->isVisible())
            *typed = true;
    });
    // editingFinished also comes when focus simply leaves, so the flag lets chosen run only when a
    // typed change happened first.
    connect(picker, &QAbstractSpinBox::editingFinished, picker, [typed, chosen] {
        if (!*typed)
            return;
        *typed = false;
        chosen();
    });
    auto fromCalendar = [typed, chosen] {
        *typed = false;
        chosen();
    };
    // Both signals clear the flag, so a later editingFinished from the same choice does not run
    // chosen a second time.
    connect(calendar, &QCalendarWidget::clicked, picker, fromCalendar);
    connect(calendar, &QCalendarWidget::activated, picker, fromCalendar);
}

void RequestWindow::releaseData()
{
    m_data.release();
}

} // namespace trevo::client
