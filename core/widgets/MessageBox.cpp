/*
 * Routes every message through one path: messageBox and showNotice build a MessageRecord and give
 * it to the active MessageRecorder if there is one, else append it to the file named by
 * TREVO_MESSAGE_LOG, and only otherwise show a QMessageBox built by makeMessageBox. A box that is
 * not shown is answered from the recorder's script or with its first button. A static initializer
 * hands BusyWhileWaiting a callback that sets the wait cursor. The remaining functions compose the
 * texts told for a DatabaseFailure.
 */
#include "core/widgets/MessageBox.h"

#include "core/platform/BusyWhileWaiting.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QThread>

namespace trevo {

namespace {
// A wait for another program's lock shows the busy cursor (set up once, with the windows' library).
const bool s_busyCursor = [] {
    // Runs once at static initialization, before main; the callback itself only acts when called.
    BusyWhileWaiting::setShow([](bool on) {
        QCoreApplication* app = QCoreApplication::instance();
        // Programs without a QApplication, and calls from other threads, change no cursor, since
        // the override cursor belongs to the GUI thread.
        if (!qobject_cast<QApplication*>(app) || QThread::currentThread() != app->thread())
            return;
        // Each "on" pushes an override cursor and each "off" pops one, so the calls must come in
        // pairs to leave the normal cursor.
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    return true;
}();

// The window icon and the minimize, maximize and close buttons of a title bar, with their margins.
constexpr int kTitleBarButtonsWidth = 160;

MsgAnswer firstAnswer(MsgButtons buttons)
{
    // YesNo answers Yes; Ok, OkCancel and OkHelp all answer Ok.
    return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}

// TREVO_MESSAGE_LOG=path: a program started by a test writes its boxes to that file, one line each
// ("title|icon|text", line breaks of the text as "\n"), and answers each with its first button.
bool logToFile(const MessageRecord& record)
{
    // Read once per process: setting the variable after the first box has no effect.
    static const QString path = qEnvironmentVariable("TREVO_MESSAGE_LOG");
    if (path.isEmpty())
        return false;
    // Indexed by the enum's value, so the names must stay in the order of MsgIcon.
    static const char* const icons[] = {"None", "Critical", "Exclamation", "Information", "Question"};
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        QString text = record.text;
        // A text "A\nB" is written as A\nB with a literal backslash, keeping one box to one line.
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        file.write(QStringLiteral("%1|%2|%3\n")
                       .arg(record.title, QLatin1String(icons[static_cast<int>(record.icon)]), text)
                       .toUtf8());
    }
    // True whenever the variable is set, so no box appears even when the file could not be opened.
    return true;
}
} // namespace

QStringList MessageRecorder::texts() const
{
    QStringList list;
    for (const MessageRecord& r : m_records)
        list << r.text;
    return list;
}

MsgAnswer MessageRecorder::record(const MessageRecord& record)
{
    // The record is appended before the handler runs, so the handler sees it in records().
    m_records.append(record);
    if (m_onShow)
        m_onShow(record);
    // Answers are taken in order: after script(No), the next YesNo box answers No, and the one
    // after, with the script empty, answers Yes.
    return m_script.isEmpty() ? firstAnswer(record.buttons) : m_script.takeFirst();
}

std::unique_ptr<QMessageBox> makeMessageBox(const MessageRecord& record, QWidget* parent)
{
    // Without a parent the box sits over the active window.
    auto box = std::make_unique<QMessageBox>(parent ? parent : QApplication::activeWindow());
    // A dialog's title bar: the title and Close, no minimise or maximise.
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box->setWindowTitle(record.title);
    box->setText(record.text);
    switch (record.icon) {
    case MsgIcon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Exclamation:
        box->setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    }
    switch (record.buttons) {
    case MsgButtons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::OkHelp:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Help);
        break;
    }
    // QMessageBox sizes itself to its layout: a row as wide as the title in a title bar's (bold) face, with room
    // for the window icon and the buttons beside it, keeps the title whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        QFont titleFont = box->font();
        titleFont.setBold(true);
        const int width = QFontMetrics(titleFont).horizontalAdvance(record.title) + kTitleBarButtonsWidth;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

MsgAnswer messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, QWidget* parent)
{
    const MessageRecord record{text, buttons, icon, title};
    // A recorder takes precedence over the log file; both keep the box off the screen.
    if (MessageRecorder* recorder = MessageRecorder::active())
        return recorder->record(record);
    if (logToFile(record))
        return firstAnswer(buttons);

    const std::unique_ptr<QMessageBox> box = makeMessageBox(record, parent);
    switch (box->exec()) {
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Help:
        return MsgAnswer::Help;
    // Ok, and any other result such as closing the box without a button, answers Ok.
    default:
        return MsgAnswer::Ok;
    }
}

void showNotice(const QString& text, MsgIcon icon, const QString& title, QWidget* parent)
{
    const MessageRecord record{text, MsgButtons::Ok, icon, title};
    if (MessageRecorder* recorder = MessageRecorder::active()) {
        recorder->record(record);
        return;
    }
    if (logToFile(record))
        return;
    // Ownership leaves the unique_ptr; WA_DeleteOnClose deletes the box when it closes, and show
    // returns at once.
    QMessageBox* box = makeMessageBox(record, parent).release();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

QString withCause(const QString& text, const DatabaseFailure& failure)
{
    const QString cause = failureText(failure);
    // An empty cause leaves the text alone; otherwise the cause follows on a line of its own.
    return cause.isEmpty() ? text : text + QLatin1Char('\n') + cause;
}

QString failureMessage(const QString& lost, const DatabaseFailure& failure)
{
    switch (failure.kind) {
    case FailureKind::None:
        return lost;
    case FailureKind::Unreachable:
    case FailureKind::NoClock:
        return withCause(lost, failure);
    // Another program's lock is told by its cause alone; the lost-connection text would mislead.
    case FailureKind::Busy:
        return failureText(failure);
    case FailureKind::Other:
        return withCause(lost, failure); // not known to be anything else
    // These kinds fall through to the general text that the database cannot be used.
    case FailureKind::Damaged:
    case FailureKind::Missing:
    case FailureKind::Foreign:
    case FailureKind::ReadOnly:
        break;
    }
    return withCause(QStringLiteral("Varnel Trevo cannot use its database."), failure);
}

bool tellSettingsFailure(const DatabaseFailure& failure, const QString& title)
{
    // No failure shows no box.
    if (failure.kind == FailureKind::None)
        return false;
    messageBox(withCause(QStringLiteral("The workstation's settings file cannot be used: the last login name and the "
                                        "toolbar settings are not kept."),
                         failure),
               MsgButtons::Ok, MsgIcon::Exclamation, title);
    return true;
}

void tellSignOutBeforeSignIn(QWidget* parent)
{
    messageBox(QStringLiteral("Sign out time is less than the sign in time. Please correct it. "), MsgButtons::Ok,
               MsgIcon::Critical, kTitle, parent);
}

} // namespace trevo
