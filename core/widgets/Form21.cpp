/*
 * ask() stores the sign-in time, fills the labels and runs the dialog modally. The OK handler
 * checks that hour, minute and half-day are chosen, turns them into a QTime and accepts only a
 * time not before the sign-in. Cancel, Esc and closing all go through the same confirmation. A
 * confirmed Cancel rejects the dialog and calls leaveProgram(), which subclasses can replace.
 */
#include "core/widgets/Form21.h"
#include "ui_Form21.h"

#include "core/widgets/CancelButton.h"
#include "core/widgets/CommonRoutines.h"
#include "core/widgets/EndProgram.h"
#include "core/widgets/MessageBox.h"
#include "core/TimeText.h"
#include "core/widgets/WindowPlacement.h"
#include "core/platform/ProgramFolder.h"

#include <QDir>
#include <QStyle>

#include <algorithm>

namespace trevo {

Form21::Form21(QWidget* parent) : Form21(CloseCommand::Removed, parent) {}

Form21::Form21(CloseCommand close, QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::Form21>())
{
    m_ui->setupUi(this);
    // Only a title bar; the Close button is added only for CloseCommand::Kept, because
    // CustomizeWindowHint drops the default buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   (close == CloseCommand::Kept ? Qt::WindowCloseButtonHint : Qt::WindowFlags()));
    m_ui->lblName->hide();
    m_ui->Combo3->hide();
    m_ui->Ltime->hide();
    // No hour or minute starts selected, so OK demands an explicit choice; later calls to ask()
    // find the previous choices still set.
    m_ui->Combo1->setCurrentIndex(-1);
    m_ui->Combo2->setCurrentIndex(-1);
    const int row = m_ui->List1->fontMetrics().height() + 4;
    m_ui->List1->setFixedHeight(2 * row + 2 * m_ui->List1->frameWidth());
    m_ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));

    trevo::setApplicationHelpFile(QDir(trevo::programFolder()).filePath(QStringLiteral("trevo help.chm")) +
                                  QStringLiteral("::text3.txt"));
    m_ui->List1->setCurrentRow(0); // "PM"
    if (close == CloseCommand::Removed)
        DisableCloseButton(this);
    // The size is fixed after the optional widgets are hidden; setUserName refits it when the name
    // label appears.
    setFixedSize(sizeHint());
    trevo::centreOnScreen(this);
}

Form21::~Form21() = default;

std::optional<QTime> Form21::ask(const QDate& taponDate, const QTime& taponTime)
{
    m_taponTime = taponTime;
    m_ui->lbldate->setText(trevo::dateText(taponDate));
    m_ui->lbltime->setText(trevo::timeText(taponTime));
    m_ui->Combo1->setFocus();
    // exec() returns Rejected only after Cancel has been confirmed, because reject() by itself
    // only asks.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_chosen;
}

void Form21::setUserName(const QString& fullName)
{
    m_ui->lblName->setText(fullName);
    m_ui->lblName->show();
    setFixedSize(sizeHint());
}

QString Form21::Ltime() const
{
    return m_ui->Ltime->text();
}

void Form21::on_Cmdok_clicked()
{
    if (m_ui->Combo1->currentIndex() < 0) {
        trevo::messageBox(QStringLiteral("Please select hours"), trevo::MsgButtons::Ok, trevo::MsgIcon::None,
                          trevo::kTitle, this);
        m_ui->Combo1->setFocus();
        return;
    }
    if (m_ui->Combo2->currentIndex() < 0) {
        trevo::messageBox(QStringLiteral("Please select minutes"), trevo::MsgButtons::Ok, trevo::MsgIcon::None,
                          trevo::kTitle, this);
        m_ui->Combo2->setFocus();
        return;
    }
    QListWidgetItem* half = m_ui->List1->currentItem();
    // A current item is not enough: it must also be selected.
    if (!half || !half->isSelected()) {
        trevo::messageBox(QStringLiteral("Please select AM\\PM"), trevo::MsgButtons::Ok, trevo::MsgIcon::None,
                          trevo::kTitle, this);
        m_ui->List1->setFocus();
        return;
    }
    const int hour = m_ui->Combo1->currentText().toInt();
    const int minute = m_ui->Combo2->currentText().toInt();
    const bool pm = m_ui->List1->row(half) == 0; // "PM" above "AM"
    m_ui->Ltime->setText(
        QStringLiteral("%1:%2:00 %3").arg(m_ui->Combo1->currentText(), m_ui->Combo2->currentText(), half->text()));
    // Examples: 12 AM gives 0:00, 12 PM gives 12:00 and 5 PM gives 17:00.
    const QTime chosen(hour % 12 + (pm ? 12 : 0), minute);
    // The list has whole minutes: the minute of the sign-in itself closes the day at the sign-in, so that a day
    // begun in its last minute can still be closed.
    if (chosen >= QTime(m_taponTime.hour(), m_taponTime.minute())) {
        // Sign-in at 17:30:45 and a choice of 5:30 PM: 17:30 passes the minute test and max()
        // returns 17:30:45, so the sign-out never falls before the sign-in.
        m_chosen = std::max(chosen, m_taponTime);
        accept();
        return;
    }
    // The dialog stays open and focus goes back to the hour box.
    trevo::tellSignOutBeforeSignIn(this);
    m_ui->Combo1->setFocus();
}

void Form21::on_Cmdcancel_clicked()
{
    const trevo::MsgAnswer answer = trevo::messageBox(
        QStringLiteral("You cannot sign in to Varnel Trevo unless you choose your last sign out time. Click OK to "
                       "return to your previous screen or Cancel to exit from Varnel Trevo. "),
        trevo::MsgButtons::OkCancel, trevo::MsgIcon::Critical, trevo::kTitle, this);
    // Any answer but Cancel returns to the dialog.
    if (answer != trevo::MsgAnswer::Cancel)
        return;
    // The base reject() is called because this class's reject() would ask again; ask() then
    // returns nothing.
    QDialog::reject();
    leaveProgram();
}

void Form21::leaveProgram()
{
    trevo::endProgram();
}

void Form21::keyPressEvent(QKeyEvent* event)
{
    if (!trevo::pressCancelButton(this, event))
        QDialog::keyPressEvent(event);
}

void Form21::reject()
{
    on_Cmdcancel_clicked();
}

} // namespace trevo
