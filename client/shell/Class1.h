#pragma once

#include "core/DataAccess.h"
#include "core/EmployeeInfo.h"
#include "core/OneField.h"
#include "core/ProjectClock.h"
#include "core/ProjectRegister.h"
#include "core/ProjectSheets.h"
#include "core/Requests.h"
#include "core/Sheets.h"
#include "core/UserAccounts.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace trevo::client {

class Forms;

// What the day's sign-in did; anything but SignedIn wrote nothing.
enum class TaponOutcome { SignedIn, NoServerTime, NotAllowed, Failed };
// What the sign-out did; anything but Closed and EarlierDay wrote nothing.
enum class SignoutOutcome { Closed, EarlierDay, NoOpenDay, NoServerTime, NotAllowed, Failed };
struct SignoutResult
{
    SignoutOutcome outcome = SignoutOutcome::Failed;
    int recordsStopped = 0; // running project-time records closed with the day
};
// What the open-day check found, and what it did.
enum class DayCheckOutcome {
    OpenToday,             // the open day began today
    NoOpenDay,             // no day is open (closed elsewhere, or never signed in)
    NoOpenDayNoServerTime, // no day is open, and the server's clock could not be read
    EarlierDayClosed,      // a day left open on an earlier date, closed at the time the user gave
    NoServerTime,          // a day is open, but whether it began today cannot be judged: nothing changed
    LeftProgram,           // the user chose to leave rather than give the missed sign-out time
    NotAllowed,
    Failed,
};
// The time the user gives for the sign-out of a day left open, and what he typed for it.
struct MissedSignOut
{
    QTime time;
    QString typed;
};
// Asks the user for the sign-out time of the day begun at that date and time; nullopt when he leaves instead.
using AskMissedSignOut = std::function<std::optional<MissedSignOut>(const QDate& taponDate, const QTime& taponTime)>;

// The month's attendance sheet, and whether the server's clock could be read for it (a day of the month that has
// not begun is judged by that clock).
struct MonthSheet
{
    trevo::Sheet sheet;
    bool clockRead = false;
};

// The main client's data-access object. Every window that touches data owns one; the login sequence runs on the
// login window's, Sign Out on the main window's, the periodic cycle on the dashboard's. The session's steps return
// what they did; the main window runs the session and tells the user (MDIForm1Session.cpp).
class Class1 : public trevo::DataAccess
{
public:
    explicit Class1(Forms& forms);

    // The shared database cannot be opened: the user is asked for the database and gets the data-source window.
    void ErrorHand() override;

    // The project window's lists of one project: the records and totals of the month of `month`, the members and
    // the tasks. A list that cannot be read comes back empty and not ok.
    trevo::ProjectSheet ProjectSheetMonth(const QString& project, int empId, const QDate& month);
    trevo::ProjectSheet ProjectSheetTeam(const QString& project, const QDate& month);
    trevo::ProjectSheet ProjectTeamMembers(const QString& project);
    trevo::ProjectSheet ProjectTaskView(const QString& project);
    trevo::ProjectSheet ProjectSheetMonthSum(const QString& project, int empId, const QDate& month);
    trevo::ProjectSheet ProjectSheetTeamSum(const QString& project, const QDate& month);
    trevo::ProjectSheet ProjectSheetDateSum(const QString& project, const QDate& month);
    trevo::ProjectSheet ProjectSheetEmpsSum(const QString& project, const QDate& month);

    // The last login name used on this workstation, for the login box; none also when "Settings.mdb" cannot be read
    // (the box then keeps what it holds).
    std::optional<QString> LastEnteredUser();
    // The login check; the login window tells a refusal.
    trevo::LoginResult login1(const QString& loginName, const QString& password);
    void UpdatelastUser(const QString& loginName);
    // The heartbeat: closes the attendance gate for this login name until the server console opens it again.
    void UpdateStatus(const QString& loginName);
    // This main client no longer holds the name: a login elsewhere need not wait for its beats to go silent.
    void endHeartbeat(const QString& loginName);
    // The number of signed-in users; nullopt when it cannot be read.
    std::optional<int> OnlineUsers();

    // The attendance sign-in at the server's time: today's request row taken over, or a new open row.
    TaponOutcome tapon(int empId);
    // The attendance sign-out at the server's time, with the hours worked; a task still running stops with it.
    SignoutResult Signout(int empId);
    // The open-day check. A day left open on an earlier date is closed at the time `ask` gets from the user.
    DayCheckOutcome AttendanceCheck(int empId, const AskMissedSignOut& ask);

    // The employee's leave and short-leave applications, with the marks of their days; anything but Done stored
    // nothing.
    trevo::WriteOutcome SendApplication(const trevo::LeaveRequest& request);
    trevo::WriteOutcome SendApplication1(const trevo::ShortLeaveRequest& request);

    // The open requests of each kind, for the main window's pending-request commands; nullopt when a table cannot
    // be read.
    std::optional<trevo::OpenRequests> Appendings();

    // The project clock of the dashboard's Timer pane, which tells what each did. The open tasks of the project;
    // nullopt when they cannot be read.
    std::optional<QStringList> GetUserTasks(const QString& project);
    // Clock In on the project and task at the server's time; refused while a record runs, wherever it was started.
    trevo::ClockInResult CheckIn(int empId, const QString& project, const QString& task);
    // The running record of `empId` at the server's time; one left running on an earlier day is closed. The
    // dashboard shows it.
    trevo::RunningCheck Checked(int empId);
    // Closes the running record at the server's time.
    trevo::ClockOutOutcome CheckOut(int empId);
    // Mark Complete: the running task marked for completion and its record closed, both or neither; nullopt when
    // the shared database could not be opened (ErrorHand has told the user).
    std::optional<trevo::MarkOutcome> CompleteMarkTask(const trevo::LoggedInUser& user);
    // Whether the account is, as stored now, still active. True when it could not be read: the steps that follow
    // meet that failure themselves.
    bool accountStillActive(int empId);
    // Whether a list of the session's start could not be read since the last resetListUnread.
    bool listUnread() const { return m_listUnread; }
    void resetListUnread() { m_listUnread = false; }

    // The dashboard's lists, read from scratch for the dashboard to show. A list that cannot be read (or is read
    // only in part) is marked: see listUnread.
    // The month's attendance sheet of `empId` for the month of `month`, at the server's time.
    MonthSheet DailyAttend(int empId, const QDate& month);
    // The own project-time records of `day`.
    trevo::Sheet ProjectSheet(int empId, const QDate& day);
    // The projects list, the project combo and the members' log of `day`: the projects of `empId`, or every
    // project in progress (GetUserProject1, for administrators); nullopt when the projects cannot be read.
    std::optional<trevo::ProjectsInProgress> GetUserProject(int empId, const QDate& day);
    std::optional<trevo::ProjectsInProgress> GetUserProject1(const QDate& day);

    // User administration. The user-management window's list, read anew.
    trevo::UserListing LoadUsers();
    trevo::NameList UserDepartment();
    trevo::NameList UserJobTitle();
    std::optional<int> UserNewId();
    // Opens both connections anew and creates the user; nullopt when the shared database could not be opened
    // (ErrorHand has told the user).
    std::optional<trevo::CreateUserResult> CreateUser(const trevo::Actor& actor, const trevo::NewUser& user);
    std::optional<QVariant> DisplayOneField(const trevo::TableField& field);
    // Opens both connections anew and sets the field; the window tells a failure or a refusal.
    trevo::WriteOutcome UpDateOneField(const trevo::Actor& actor, const trevo::TableField& field, const QString& ss);
    // The user dialogs' changes of one account; the windows tell the outcome.
    trevo::UserChange ResetPassword(const trevo::Actor& actor, int empId, const QString& password);
    trevo::UserChange ActiveUsers(const trevo::Actor& actor, int empId);
    trevo::UserChange InactiveUsers(const trevo::Actor& actor, int empId);
    trevo::UserChange ResetPermission(const trevo::Actor& actor, int empId, const QString& permission);
    // The account's row as stored now.
    trevo::Lookup<trevo::UserRecord> UserName1(int empId);

    // New Task: the task added to the project, when the dates, the name and the assignee allow it.
    trevo::NewTaskResult NewProjectTasks(const trevo::NewTaskRequest& request, const QDateTime& serverNow);

    // Projects and memberships (client/projects/Class1Projects.cpp). The writers open the connections anew first.
    trevo::NameList DepartmentForProject();
    // Reads the server clock for the start date.
    trevo::NewProjectResult NewProject(const trevo::Actor& actor, const trevo::NewProjectRequest& request);
    std::optional<QList<trevo::ProjectEntry>> InProgressProject();
    std::optional<QList<trevo::ProjectEntry>> ComletedProject();
    // Reads the server clock first; nullopt when it or the list cannot be read.
    std::optional<QList<trevo::ProjectEntry>> DelayedProject();
    trevo::ProjectChange CompleteProject(const trevo::Actor& actor, qint64 recordId);
    trevo::ProjectChange ReInProgressProject(const trevo::Actor& actor, qint64 recordId);
    trevo::ProjectChange ResetDeadlineDate(const trevo::Actor& actor, qint64 recordId, const QDate& newDeadline);
    std::optional<QList<trevo::LoginEntry>> LoadUsers2();
    std::optional<QStringList> CompanyProjects1();
    std::optional<trevo::EmployeeInfo> UserNameProject(int empId); // empty texts for no account
    std::optional<QStringList> UserProjects2(int empId);
    trevo::AssignOutcome AddUserProject(const trevo::Actor& actor, int empId, const QString& project);

private:
    std::optional<trevo::ProjectsInProgress> projectsInProgress(std::optional<int> memberId, const QDate& day);
    void markListUnread();

    Forms& m_forms;
    bool m_listUnread = false; // a list of the login sequence could not be read
};

} // namespace trevo::client
