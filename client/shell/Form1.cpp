#include "Form1.h"
#include "ui_Form1.h"

#include "Class1.h"
#include "Forms.h"

#include "CommonRoutines.h"

#include <QTimer>

Form1::Form1(Forms& forms, QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::Form1>()), m_forms(forms)
{
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    m_ui->setupUi(this); // connects Timer1
    m_ui->userFields->hide();

    // Load
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::text3.txt"));
    data().ServerTime();
}

Form1::~Form1() = default;

Class1& Form1::data()
{
    return m_data.get(m_forms);
}

void Form1::setUser(const trevo::LoggedInUser& user)
{
    m_user = user;
    const QString id = QString::number(user.empId);
    m_ui->Labname1->setText(user.fullName());
    m_ui->fmtlblMain->setText(QStringLiteral("Attendance Sheet: ") + user.fullName());
    m_ui->txtId->setText(id);
    m_ui->LabId->setText(id);
    m_ui->Text1->setText(user.permission);
    m_ui->LblLogin->setText(user.loginName);
    // The company's name as stored; the label keeps its text when it cannot be read.
    if (const std::optional<QVariant> company = data().DisplayOneField(trevo::TableField::CompanyName))
        setCompanyName(company->toString());
}

void Form1::setServerDate(const QDateTime&) {}

void Form1::setProjectListToolTip(const QString&) {}

void Form1::setCompanyName(const QString& name)
{
    m_ui->LabCompany->setText(name);
}

void Form1::startTimer()
{
    m_timer->start();
}

void Form1::stopTimer()
{
    m_timer->stop();
}

bool Form1::timerActive() const
{
    return m_timer->isActive();
}

void Form1::on_Timer1_timeout()
{
    m_forms.operations().timerTick(data());
}
