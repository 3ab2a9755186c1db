/*
 * Lets an administrator rename the company. Load sets the help file, checks the administrator and
 * puts the stored name in the caption. Each edit mirrors the typed text into the caption and
 * enables Save. Save asks first and writes through UpDateOneField; only when the write is done
 * does it emit companyNameSaved, retitle with the name read back and disable Save until the next
 * edit. A refusal goes to refuseAdministrator, and a failed write leaves Save enabled.
 */
#include "client/admin/Form12.h"
#include "ui_Form12.h"

#include "client/shell/Class1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/KeyFilter.h"
#include "core/widgets/MessageBox.h"
#include "core/OneField.h"

#include <QLayout>

namespace trevo::client {

Form12::Form12(Forms& forms, int administratorId, QWidget* parent)
    : AdminWindow(forms, administratorId, parent), m_ui(std::make_unique<Ui::Form12>())
{
    m_ui->setupUi(this);
    // The window takes its layout's size hint and cannot be resized by the user.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_ui->Text1->setMaxLength(trevo::kCompanyNameSize);
    trevo::installKeyFilter(m_ui->Text1, trevo::NameRule::ListName);
    trevo::installProperCase(m_ui->Text1);
    // Without tracking, moves arrive only while a button is held; with it, every move over the
    // window sends the Ready hint.
    setMouseTracking(true);
    trevo::onHelpKey(this, [this] { on_CmdHelp_clicked(); });
}

Form12::~Form12() = default;

QString Form12::storedName()
{
    // When no value comes back, the invalid QVariant gives an empty string, so the caption goes
    // blank.
    return data().DisplayOneField(trevo::TableField::CompanyName).value_or(QVariant()).toString();
}

bool Form12::Load()
{
    trevo::setApplicationHelpFile(trevo::helpFilePath(QStringLiteral("trevo help.chm")) +
                                  QStringLiteral("::text3.txt"));
    data().conection();
    if (!administratorStill())
        return false;
    setWindowTitle(storedName());
    return true;
}

void Form12::on_Text1_textChanged(const QString& text)
{
    setWindowTitle(text);
    // Any edit, even typing the stored name back, offers Save again.
    m_ui->Command1->setEnabled(true);
}

void Form12::on_Command1_clicked()
{
    if (trevo::messageBox(QStringLiteral("Do you want to change company name"), trevo::MsgButtons::YesNo,
                          trevo::MsgIcon::Question, trevo::kTitle, this) != trevo::MsgAnswer::Yes)
        return;
    switch (data().UpDateOneField(administrator(), trevo::TableField::CompanyName, m_ui->Text1->text())) {
    case trevo::WriteOutcome::Done:
        break;
    case trevo::WriteOutcome::NotAllowed:
        refuseAdministrator();
        return;
    case trevo::WriteOutcome::Failed:
        // Nothing changed, and Save stays for another try.
        trevo::messageBox(QStringLiteral("Trevo cannot update this information at this time. Please try later"),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Critical);
        return;
    }
    // Both the signal and the caption take what storage holds after the write, not the typed text.
    emit companyNameSaved(storedName());
    setWindowTitle(storedName());
    m_ui->Command1->setEnabled(false);
}

void Form12::on_Command2_clicked()
{
    unload();
}

void Form12::on_CmdHelp_clicked()
{
    ShowHelpTopic(trevo::helpFilePath(QStringLiteral("trevo help.chm")), QStringLiteral("New Company.htm"));
}

void Form12::mouseMoveEvent(QMouseEvent* event)
{
    emit hint(QStringLiteral("Ready"));
    AdminWindow::mouseMoveEvent(event);
}

} // namespace trevo::client
