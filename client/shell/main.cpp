#include "client/shell/AttendanceIcon.h"
#include "client/shell/Forms.h"
#include "client/shell/frmSplash.h"

#include "core/widgets/DialogFrames.h"
#include "core/platform/ProgramLaunch.h"
#include "core/platform/SingleInstance.h"
#include "core/widgets/SingleStart.h"

#include <QApplication>

namespace {
// The program's start: one instance only (a second start brings this one to the front and ends), then the
// splash window, whose timer leads on to the login window. The sign-in module's Exit asks a running main client
// to close once it has signed the user out; the client then leaves as its own Exit does.
bool Main(trevo::SingleInstance& instance, trevo::client::Forms& forms)
{
    if (!trevo::claimSingleInstance(instance))
        return false;
    QObject::connect(&instance, &trevo::SingleInstance::activationRequested, &forms, &trevo::client::Forms::bringToFront);
    QObject::connect(&instance, &trevo::SingleInstance::closeRequested, &forms, &trevo::client::Forms::exitProgram);
    // Started from the sign-in module's menu: the first window opens minimised and active.
    if (trevo::takeMinimisedStart())
        forms.splash()->showMinimisedStart();
    else
        forms.splash()->show();
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    trevo::client::nameMainClient();
    trevo::frameDialogs(app);
    QApplication::setApplicationVersion(QStringLiteral(TREVO_VERSION));
    // The program ends when its last window is unloaded, not when the last one is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(trevo::client::attendanceIcon());

    trevo::SingleInstance instance(QStringLiteral("Attendance"));
    trevo::client::Forms forms;
    if (!Main(instance, forms))
        return 0;
    return QApplication::exec();
}
