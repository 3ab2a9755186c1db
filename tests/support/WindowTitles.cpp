#include "tests/support/WindowTitles.h"

#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWidget>

#include <algorithm>

namespace {

// The captions of the programs' windows, by the window's name (its class, as its form names it); where two programs
// have windows of one name with different captions, the one that differs is listed by its class with its namespace.
// A window whose title changes, or a common dialog with several uses, lists every caption it may show; a caption
// ending in "*" stands for every title that begins with the text before it.
const QHash<QString, QStringList>& windowCaptions()
{
    static const QHash<QString, QStringList> captions = {
        // Shared by the programs
        {QStringLiteral("Form21"), {QStringLiteral("Varnel Trevo")}},
        {QStringLiteral("Form4"), {QStringLiteral("Change Password")}},
        {QStringLiteral("FrmDSN"), {QStringLiteral("Creating DSN")}},
        {QStringLiteral("HelpViewer"), {QStringLiteral("Varnel Trevo Help")}},
        {QStringLiteral("QFileDialog"), {QStringLiteral("Select Database Path"), QStringLiteral("Save as PDF")}},
        {QStringLiteral("QMessageBox"),
         {QStringLiteral("Varnel Trevo"), QStringLiteral(" Varnel Trevo"), QStringLiteral("Varnel Trevo Server"),
          QStringLiteral("Varnel Trevo-Reception Desk")}},
        {QStringLiteral("QPrintDialog"), {QStringLiteral("Print")}},
        // Attendance
        {QStringLiteral("frmSplash"), {QString()}},                     // no title bar
        {QStringLiteral("FrmLogin"), {QStringLiteral("Varnel Trevo")}}, // LoginWindow's form: Reception's login too
        {QStringLiteral("MDIForm1"), {QStringLiteral("Varnel Trevo")}},
        {QStringLiteral("Form1"), {QStringLiteral("Main")}},
        {QStringLiteral("FrmAboutMe"), {QStringLiteral("About Varnel Trevo")}},
        {QStringLiteral("Form19"), {QStringLiteral("Project Name:  "), QStringLiteral("Project Name:   *")}},
        {QStringLiteral("FrmTaskPriority"), {QStringLiteral("New Task "), QStringLiteral("New Task of: *")}},
        {QStringLiteral("Form17"), {QStringLiteral("Edit User Attendance")}},
        {QStringLiteral("Form18"), {QStringLiteral("Edit User Project Sheet")}},
        {QStringLiteral("frmLeaveRecords"), {QStringLiteral("Leave Applications")}},
        {QStringLiteral("frmShortLeaveRecords"), {QStringLiteral("Short Leave Applications")}},
        {QStringLiteral("Form2"), {QStringLiteral("Request for Leave")}},
        {QStringLiteral("Form3"), {QStringLiteral("Request for Correction")}},
        {QStringLiteral("Form5"), {QStringLiteral("Request for Short Leave")}},
        {QStringLiteral("Form10"), {QStringLiteral("User Management")}},
        {QStringLiteral("Form8"), {QStringLiteral("Create New User")}},
        {QStringLiteral("FrmDepartment"), {QStringLiteral("New Department")}},
        {QStringLiteral("Form12"), {QStringLiteral("*")}}, // the company's name, as stored or as it is typed
        {QStringLiteral("setpassword"), {QStringLiteral("Set Password for *")}},
        {QStringLiteral("Form11"), {QStringLiteral("Activate/Deactivate")}},
        {QStringLiteral("Form14"), {QStringLiteral("Permissions")}},
        {QStringLiteral("FrmuserProperties"), {QStringLiteral("User Properties")}},
        {QStringLiteral("Form15"), {QStringLiteral("Edit User Information")}},
        {QStringLiteral("Form6"), {QStringLiteral("Pending Leave Applications")}},
        {QStringLiteral("Form7"), {QStringLiteral("Pending Short Leave Applications")}},
        {QStringLiteral("Form9"), {QStringLiteral("Pending  Corrections")}},
        {QStringLiteral("Form13"), {QStringLiteral("Manage Projects")}},
        {QStringLiteral("Form16"), {QStringLiteral("Assign Projects")}},
        {QStringLiteral("TaskForm"), {QStringLiteral("Tasks")}},
        {QStringLiteral("FrmDelayTasks"), {QStringLiteral("Delayed  Task")}},
        {QStringLiteral("frmAllinfoRpt"), {QStringLiteral("User Information Report")}},
        {QStringLiteral("FrmAttendanceRpt"), {QStringLiteral("Attendance and Work Summary")}},
        {QStringLiteral("FrmProjectRpt"), {QStringLiteral("Project Report")}},
        // The preview window carries the title of the report it shows.
        {QStringLiteral("ReportPreview"),
         {QStringLiteral("User Information Report"), QStringLiteral("Attendance and Work Summary"),
          QStringLiteral("Detailed Attendance and Work Report"), QStringLiteral("User Summary Of Project"),
          QStringLiteral("User-Wise Project Details"), QStringLiteral("Task Details-User-Wise"),
          QStringLiteral("Single User Project Report"), QStringLiteral("Task Wise Project Summary"),
          QStringLiteral("Task-Wise Detailed Project Report"), QStringLiteral("Single Task-Detailed Project Report")}},
        // Reception (its login window is FrmLogin, as the main client's)
        {QStringLiteral("FrmMain"), {QStringLiteral("Varnel Trevo-Reception Desk")}},
        {QStringLiteral("frmMessage"), {QStringLiteral("Varnel Trevo")}},
        {QStringLiteral("frmchangePassword"), {QStringLiteral("Change Password")}},
        // Tapon
        {QStringLiteral("tapon::FrmLogin"), {QStringLiteral("Varnel Trevo-Sign In Module   ")}},
        {QStringLiteral("FrmAttendMessage"), {QStringLiteral("Varnel Trevo   ")}},
        // TrevoServer
        {QStringLiteral("FrmServer"), {QStringLiteral("Varnel Trevo Server")}},
        {QStringLiteral("frmServerDSN"), {QStringLiteral("DSN Creation")}},
    };
    return captions;
}

// The name the window is listed by: its class with its program's namespace when listed so, else its own name, else
// its class.
QString windowName(const QWidget* window)
{
    const QString className = QString::fromLatin1(window->metaObject()->className());
    const QString inProgram = className.section(QLatin1String("::"), -2);
    if (inProgram.contains(QLatin1String("::")) && windowCaptions().contains(inProgram))
        return inProgram;
    return window->objectName().isEmpty() ? className.section(QLatin1String("::"), -1) : window->objectName();
}

// Whether the program has set a display name: unset, Qt gives the application's name in its place.
bool displayNameSet()
{
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(name + QStringLiteral(" (probe)"));
    const bool set = QGuiApplication::applicationDisplayName() != QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(name);
    return set;
}

void check(const QWidget* window, const QString& title, QStringList& wrong)
{
    const QString name = windowName(window);
    const auto caption = windowCaptions().constFind(name);
    if (caption == windowCaptions().constEnd())
        wrong << QStringLiteral("%1: no caption listed (title \"%2\")").arg(name, title);
    else if (std::none_of(caption->begin(), caption->end(), [&](const QString& c) {
                 return c.endsWith(QLatin1Char('*')) ? title.startsWith(c.chopped(1)) : title == c;
             }))
        wrong << QStringLiteral("%1: \"%2\" instead of \"%3\"")
                     .arg(name, title, caption->join(QStringLiteral("\" or \"")));
}

} // namespace

QString shownTitle(const QWidget* window)
{
    const QString title = window->windowTitle();
    if (title.isEmpty() || !displayNameSet())
        return title;
    const QString displayName = QGuiApplication::applicationDisplayName();
    return title.endsWith(displayName) ? title : title + QStringLiteral(" \u2014 ") + displayName;
}

QStringList wrongWindowTitles()
{
    QStringList wrong;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (!window->isVisible() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop ||
            qobject_cast<const QMenu*>(window))
            continue;
        check(window, shownTitle(window), wrong);
        // A child window's title is drawn by its frame window, never with a display name.
        for (const QMdiArea* area : window->findChildren<QMdiArea*>()) {
            for (const QMdiSubWindow* child : area->subWindowList()) {
                if (child->isVisible() && child->widget())
                    check(child->widget(), child->windowTitle(), wrong);
            }
        }
    }
    wrong.sort();
    return wrong;
}
