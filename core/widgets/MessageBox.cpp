#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace trevo {

namespace {
MessageRecorder*& activeRecorder()
{
    static MessageRecorder* recorder = nullptr;
    return recorder;
}

MsgAnswer firstAnswer(MsgButtons buttons)
{
    return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}
} // namespace

MessageRecorder::MessageRecorder()
{
    activeRecorder() = this;
}

MessageRecorder::~MessageRecorder()
{
    if (activeRecorder() == this)
        activeRecorder() = nullptr;
}

QStringList MessageRecorder::texts() const
{
    QStringList list;
    for (const MessageRecord& r : m_records)
        list << r.text;
    return list;
}

MsgAnswer MessageRecorder::record(const MessageRecord& record)
{
    m_records.append(record);
    if (m_onShow)
        m_onShow(record);
    return m_script.isEmpty() ? firstAnswer(record.buttons) : m_script.takeFirst();
}

MsgAnswer messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, QWidget* parent)
{
    if (MessageRecorder* recorder = activeRecorder())
        return recorder->record({text, buttons, icon, title});

    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::OkHelp:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Help);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Help:
        return MsgAnswer::Help;
    default:
        return MsgAnswer::Ok;
    }
}

} // namespace trevo
