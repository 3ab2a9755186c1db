#pragma once

#include "core/Permission.h"

#include "core/widgets/ChildDialog.h"
#include "core/DataAccess.h"
#include "core/LoginCheck.h"

#include <QDateTime>

#include <functional>
#include <optional>

class QPlainTextEdit;

namespace trevo {
class ccrpDtp;
} // namespace trevo

namespace trevo::client {

class Class1;
class Forms;

// What the request windows and the administrator's decision windows share: the logged-in user they were opened for,
// their own data-access object, the help topic, and the way they close (Cancel, Close, Esc or the frame's close box
// alike).
class RequestWindow : public ChildDialog
{
    Q_OBJECT
public:
    RequestWindow(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr,
                  QString helpTopic = QStringLiteral("4-2PerformingCommonTasks.htm"));
    ~RequestWindow() override;

protected:
    Class1& data();
    Forms& forms() const { return m_forms; }
    const trevo::LoggedInUser& user() const { return m_user; }

    // The help file and the F1 key; call once the controls exist.
    void setUpHelp();
    void showHelp();

    // The server's date and time through the window's data-access object; nothing when the clock cannot be read.
    std::optional<QDateTime> readServerTime();

    void tellNoServerTime();
    // A list or record could not be read: the connection is lost.
    void tellLostConnection();
    // A leave or short-leave send: `write` runs on the connection opened anew. A failure is told with its cause
    // and changes nothing in the window; after a success the comments are emptied, and the window closes unless
    // the user wants to write another. A refused send (the account is no longer active) ends the session.
    void send(const std::function<trevo::WriteOutcome()>& write, QPlainTextEdit* comments);

    // A comments box: at most `length` characters; the apostrophe is dropped without a beep where `dropApostrophe`.
    static void limitComments(QPlainTextEdit* box, int length = 256, bool dropApostrophe = true);
    // Runs `chosen` each time the user chooses a date in the picker, also the date it already shows: a day picked
    // in the calendar, or a typed date once the typing is done.
    static void onDateChosen(ccrpDtp* picker, std::function<void()> chosen);

    void releaseData() override;

private:
    Forms& m_forms;
    trevo::LoggedInUser m_user;
    QString m_helpTopic;
    trevo::DataObject<Class1> m_data;
};

} // namespace trevo::client
