#include "client/shell/frmSplash.h"
#include "ui_frmSplash.h"

#include "client/shell/Class1.h"
#include "client/shell/Forms.h"
#include "client/shell/FrmLogin.h"

#include "core/widgets/WindowPlacement.h"

#include <QEventLoop>
#include <QTimer>
#include <QVersionNumber>

namespace trevo::client {

frmSplash::frmSplash(Forms& forms) : m_ui(std::make_unique<Ui::frmSplash>()), m_forms(forms)
{
    // One tick runs the whole sequence; a second one must never start it again, not even while a message box
    // of the first is open.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(100);
    m_ui->setupUi(this); // connects Timer1
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(516, 390);
    trevo::centreOnScreen(this);

    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(TREVO_VERSION));
    m_ui->lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                                  .arg(version.majorVersion())
                                  .arg(version.minorVersion())
                                  .arg(version.microVersion()));
    m_timer->start();
}

frmSplash::~frmSplash() = default;

void frmSplash::showMinimisedStart()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    showMinimized();
}

Class1& frmSplash::data()
{
    return m_data.get(m_forms);
}

void frmSplash::keyPressEvent(QKeyEvent*) {}

// A stage caption, then a pause that lets the caption show but takes no input.
void frmSplash::stage(const QString& caption, int waitMs)
{
    m_ui->lblLoad->setText(caption);
    QEventLoop wait;
    // A coarse timer may end a pause a little early; the stages together take at least their stated time.
    QTimer::singleShot(waitMs, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void frmSplash::on_Timer1_timeout()
{
    if (m_started)
        return;
    m_started = true;
    m_timer->stop();

    setCursor(Qt::WaitCursor);
    // Captions are shown as written: one "&" (the label does not take it for an access key).
    stage(QStringLiteral("Initializing forms & menus ...."), 300);
    stage(QStringLiteral("Loading database ...."), 200);
    const bool failed = data().errorHandled();
    if (!failed)
        data().conection();
    for (const char* caption :
         {"Initializing user interface ....", "Initializing reports ....", "Initializing buttons ....",
          "Loading complete & bringing up GUI ....", "Varnel Trevo login form  will be up in seconds ...."})
        stage(QString::fromLatin1(caption), 200);
    setCursor(Qt::ArrowCursor);

    if (data().errorHandled()) {
        m_forms.unloadSplash();
        return;
    }
    m_forms.login()->show();
    m_forms.unloadSplash();
}

} // namespace trevo::client
