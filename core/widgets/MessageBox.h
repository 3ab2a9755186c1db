#pragma once

#include "platform/ActiveWhileAlive.h"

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
