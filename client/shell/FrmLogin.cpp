#include "FrmLogin.h"
#include "ui_FrmLogin.h"

#include "Class1.h"
#include "Forms.h"

#include "CommonRoutines.h"
#include "HelpKey.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace {
const QString kHelpTopic = QStringLiteral("4-0-1LoggingOnfor the firsttime.htm");

bool allowedInLoginName(QChar c)
{
    return c == QLatin1Char(' ') || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}
} // namespace

FrmLogin::FrmLogin(Forms& forms) : m_ui(std::make_unique<Ui::FrmLogin>()), m_forms(forms)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(sizeHint().expandedTo(QSize(400, 225)));
    trevo::centreOnScreen(this);
    m_ui->txtLogin->installEventFilter(this);
    trevo::onHelpKey(this, [this] { on_CmdHelp_clicked(); });

    // Load
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::Text3.txt"));
    if (const std::optional<QString> last = data().LastEnteredUser())
        m_ui->txtLogin->setText(*last);
    m_ui->txtLogin->setFocus();
}

FrmLogin::~FrmLogin() = default;

Class1& FrmLogin::data()
{
    return m_data.get(m_forms);
}

void FrmLogin::releaseData()
{
    m_data.release();
}

QString FrmLogin::loginName() const
{
    return m_ui->txtLogin->text();
}

void FrmLogin::focusLoginName()
{
    m_ui->txtLogin->setFocus();
}

void FrmLogin::focusPassword()
{
    m_ui->txtpassword->setFocus();
}

void FrmLogin::clearPassword()
{
    m_ui->txtpassword->clear();
}

void FrmLogin::UnloadAllForms()
{
    m_forms.UnloadAll();
}

void FrmLogin::on_Cmdlogin_clicked()
{
    data().login1(m_ui->txtLogin->text(), m_ui->txtpassword->text());
}

void FrmLogin::on_CmdCancel_clicked()
{
    releaseData();
    m_forms.unloadLogin();
}

void FrmLogin::on_CmdHelp_clicked()
{
    ShowHelpTopic(trevo::helpFilePath(), kHelpTopic);
}

void FrmLogin::reject()
{
    on_CmdCancel_clicked();
}

void FrmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void FrmLogin::closeEvent(QCloseEvent* event)
{
    event->ignore(); // the unload hides the window
    releaseData();
    m_forms.unloadLogin();
}

// Login names hold letters, digits and blanks, never a leading blank. Keys that type no character (arrows,
// Enter, Esc, Tab, Backspace, Delete) pass; a refused key beeps. Text pasted through the context menu is not
// filtered; the login check takes whatever it gets as text.
bool FrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_ui->txtLogin || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    // A control key (Ctrl+V and the like) types a control character, which is refused as well.
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        QApplication::beep();
        return true;
    }
    if (m_ui->txtLogin->text().isEmpty() && text == QLatin1String(" ")) {
        QApplication::beep();
        m_ui->txtLogin->clear();
        return true;
    }
    for (const QChar c : text) {
        if (!allowedInLoginName(c)) {
            QApplication::beep();
            return true;
        }
    }
    return false;
}
