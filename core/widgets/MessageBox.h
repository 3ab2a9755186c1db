#pragma once

#include "core/DatabaseFailure.h"
#include "core/platform/ActiveWhileAlive.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace trevo {

enum class MsgIcon { None, Critical, Exclamation, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, OkHelp };
enum class MsgAnswer { Ok, Cancel, Yes, No, Help };

inline const QString kTitle = QStringLiteral("Varnel Trevo");

// Shows a message box and waits for the answer. Lines of one message are joined with "\n" by the caller.
MsgAnswer messageBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                     const QString& title = kTitle, QWidget* parent = nullptr);

// A message that does not wait for its answer: the box stays on screen while the program goes on (the console's
// gate cycle must not stop for it). Recorded like every box.
void showNotice(const QString& text, MsgIcon icon, const QString& title = kTitle, QWidget* parent = nullptr);

// What the user is told when a database step failed. `text` says what could not be done; the cause follows on
// its own line. `text` stands alone when the failure is one of reaching the database and nothing more is known.
QString withCause(const QString& text, const DatabaseFailure& failure);
// The message of a step that failed on the database: `lost` (the lost-connection message) while the database
// could not be reached; otherwise what really happened: another program's lock, a damaged file.
QString failureMessage(const QString& lost, const DatabaseFailure& failure);

// At a program's start: a "Settings.mdb" that is missing or cannot be read is told, naming the file and the cause.
// True when it was.
bool tellSettingsFailure(const DatabaseFailure& failure, const QString& title = kTitle);

// "Sign out time is less than the sign in time. Please correct it. ": every window where a sign-out or end time
// is typed or chosen says so alike.
void tellSignOutBeforeSignIn(QWidget* parent);

struct MessageRecord
{
    QString text;
    MsgButtons buttons;
    MsgIcon icon;
    QString title;
};

// The box messageBox shows, ready to run: wide enough for the window system to show its whole title beside the
// title bar's buttons (a box sized to a short text alone cuts "Varnel Trevo" to "Va…evo").
std::unique_ptr<QMessageBox> makeMessageBox(const MessageRecord& record, QWidget* parent = nullptr);

// Replaces the real boxes while it lives: every box is recorded and answered from the script
// (or with the first button when the script is empty). A handler may run while a box "is open".
class MessageRecorder : public ActiveWhileAlive<MessageRecorder>
{
public:
    void script(MsgAnswer answer) { m_script.append(answer); }
    void onShow(std::function<void(const MessageRecord&)> handler) { m_onShow = std::move(handler); }
    const QList<MessageRecord>& records() const { return m_records; }
    QStringList texts() const;
    void clear() { m_records.clear(); }

    MsgAnswer record(const MessageRecord& record);

private:
    QList<MessageRecord> m_records;
    QList<MsgAnswer> m_script;
    std::function<void(const MessageRecord&)> m_onShow;
};

} // namespace trevo
