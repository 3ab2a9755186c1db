#include "MDIForm1.h"
#include "ui_MDIForm1.h"

#include "Class1.h"
#include "Form1.h"
#include "Forms.h"

#include "Form4.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>

MDIForm1::MDIForm1(Forms& forms) : m_ui(std::make_unique<Ui::MDIForm1>()), m_forms(forms)
{
    m_ui->setupUi(this);
    setCentralWidget(m_ui->mdiArea);
    m_ui->mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    trevo::centreOnScreen(this);

    m_panel1 = new QLabel(this);
    m_panel1->setObjectName(QStringLiteral("StatusBar1Panel1"));
    m_panel1->setMinimumWidth(96);
    m_panel2 = new QLabel(this);
    m_panel2->setObjectName(QStringLiteral("StatusBar1Panel2"));
    m_panel2->setFixedWidth(20);
    m_panel3 = new QLabel(this);
    m_panel3->setObjectName(QStringLiteral("StatusBar1Panel3"));
    m_panel3->setMinimumWidth(96);
    for (QLabel* panel : {m_panel1, m_panel2, m_panel3})
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_ui->StatusBar1->addWidget(m_panel1, 1);
    m_ui->StatusBar1->addWidget(m_panel2);
    m_ui->StatusBar1->addWidget(m_panel3);

    // The dashboard fills the frame, without a frame of its own, under every other child window.
    m_form1 = new Form1(forms);
    m_dashboardWindow = m_ui->mdiArea->addSubWindow(m_form1, Qt::FramelessWindowHint);
    m_dashboardWindow->showMaximized();
    connect(m_ui->mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window == m_dashboardWindow)
            m_dashboardWindow->lower();
    });

    showHint(QStringLiteral("Ready"));
}

MDIForm1::~MDIForm1() = default;

Class1& MDIForm1::data()
{
    return m_data.get(m_forms);
}

bool MDIForm1::taponEnabled() const
{
    return m_taponEnabled;
}

bool MDIForm1::signOutEnabled() const
{
    return m_ui->mnuSignOut->isEnabled();
}

void MDIForm1::setDayOpen(bool open)
{
    m_taponEnabled = !open;
    m_ui->mnuTapon->setEnabled(!open);
    m_ui->mnuSignOut->setEnabled(open);
}

void MDIForm1::showHint(const QString& text)
{
    m_panel1->setText(text);
}

void MDIForm1::showSignedInCount(int count)
{
    m_panel3->setText(QStringLiteral("Signed in Users: %1").arg(count));
}

void MDIForm1::setDashboardEnabled(bool enabled)
{
    m_dashboardWindow->setEnabled(enabled);
}

void MDIForm1::ToolBars()
{
    m_forms.operations().ToolBars();
}

void MDIForm1::on_mnuSignOut_triggered()
{
    data().conection();
    data().Signout(m_form1->user().empId);
}

void MDIForm1::on_mnuchange_triggered()
{
    if (m_passwordWindow)
        return;
    setDashboardEnabled(false);
    const trevo::LoggedInUser& user = m_form1->user();
    auto* window =
        new Form4(QString::number(user.empId), user.fullName(), [this] { return std::make_unique<Class1>(m_forms); });
    connect(window, &Form4::unloaded, this, [this] { setDashboardEnabled(true); });
    m_passwordWindow =
        m_ui->mdiArea->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_passwordWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_passwordWindow->setWindowIcon(windowIcon());
    m_passwordWindow->show();
    m_passwordWindow->setFixedSize(m_passwordWindow->sizeHint());
    QRect place = m_passwordWindow->geometry();
    place.moveCenter(m_ui->mdiArea->viewport()->rect().center());
    m_passwordWindow->move(place.topLeft());
    m_ui->mdiArea->setActiveSubWindow(m_passwordWindow);
}

void MDIForm1::on_mnuExit_triggered()
{
    m_forms.exitProgram();
}

void MDIForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    raise();
    activateWindow();
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    event->ignore(); // the unload hides the window
    m_forms.unloadMain();
}
