/*
 * Fills an attendance database with generated sample data and checks a database against the rules
 * that such data must keep. seedDatabase works inside one write transaction. It refuses a database
 * that already holds projects, attendance days or project-time records. It then adds accounts and
 * departments, then projects with members and tasks, then for each account a history of working
 * days with project-time records and leave, short-leave and correction requests, and optionally an
 * open day at the generation moment. Writer shares the seed's error string, so after the first
 * failure every later write is skipped and nothing is committed. checkSampleData runs a list of
 * counting queries, each describing one broken rule.
 */
#include "tools/Seed.h"

#include "core/AttendanceDay.h"
#include "core/Database.h"
#include "core/ProjectClock.h"
#include "core/Requests.h"
#include "core/platform/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <random>

namespace trevo {

namespace {

const QStringList kFirstNames{"Alice",   "Brian",  "Carla", "Daniel", "Emma",   "Felix",  "Grace", "Henry",
                              "Irene",   "Jonas",  "Karen", "Lukas",  "Maria",  "Nikos",  "Olga",  "Peter",
                              "Queenie", "Rafael", "Sofia", "Tomas",  "Ursula", "Victor", "Wendy", "Yusuf"};
const QStringList kLastNames{"Adams",  "Berg",   "Costa",    "Dietz",  "Evans", "Fischer", "Garcia", "Hansen",
                             "Ivanov", "Jensen", "Kowalski", "Larsen", "Meyer", "Novak",   "Olsen",  "Petrov",
                             "Quinn",  "Rossi",  "Schmidt",  "Torres", "Urban", "Vogel",   "Weber",  "Young"};
const QStringList kDepartments{"Engineering", "Sales", "Support", "Office"};
const QStringList kProjects{"Apollo Website", "Billing System",  "Mobile App",        "Office Move",
                            "Data Warehouse", "Customer Portal", "Payroll Upgrade",   "Network Refresh",
                            "Security Audit", "Marketing Site",  "Inventory Tracker", "Field Service App",
                            "Intranet",       "Order Pipeline",  "Email Migration",   "Backup Renewal",
                            "Partner Portal", "Reporting Suite", "Quality Program"};
// Name of the last project when there are two or more; that project is stored with ProjectType
// "Department" and no deadline.
const QString kDepartmentProject = QStringLiteral("Support Desk");
const QStringList kTasks{"Requirements", "Design", "Build",    "Testing",     "Documentation",
                         "Deployment",   "Review", "Training", "Maintenance", "Reporting"};
const QStringList kPriorities{"High", "Normal", "Low"};

// An account as the seed uses it: its Emp_Id and the "first last" name that tasks store as
// assignee and owner.
struct Person
{
    int id = 0;
    QString fullName;
};

// Zero-padded 24-hour text, e.g. 8:05 becomes "08:05:00", so comparing text compares times.
QString timeText(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

// Year-month-day with zero padding, so comparing text compares dates.
QString dateText(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

// Runs prepared inserts against the seed's error string, which it holds by reference. prepare
// records a failure only if no earlier error is set, and run refuses to execute once any error is
// set. So after one failure, all remaining writes do nothing and return false.
class Writer
{
public:
    Writer(QSqlDatabase db, QString& error) : m_db(db), m_error(error) {}

    // A statement prepared once and run for every row.
    QSqlQuery prepare(const QString& sql)
    {
        QSqlQuery query(m_db);
        // A failed prepare does not stop the seed here; the kept error makes the next run return
        // false.
        if (!query.prepare(sql) && m_error.isEmpty())
            m_error = query.lastError().text();
        return query;
    }

    bool run(QSqlQuery& query, const QVariantList& values)
    {
        if (!m_error.isEmpty())
            return false;
        // Values bind by position, so their order must match the statement's question marks.
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (!query.exec()) {
            m_error = query.lastError().text();
            return false;
        }
        return true;
    }

private:
    QSqlDatabase m_db;
    QString& m_error;
};

} // namespace

bool seedDatabase(QSqlDatabase db, const SeedPlan& plan, SeedCounts& counts, QString& error)
{
    // Counts start from zero on every call, including calls that fail.
    counts = SeedCounts();
    // A valid moment, at least one project and at least one task per project are required. Zero
    // employees or zero days are allowed.
    if (!plan.now.isValid() || plan.projects < 1 || plan.tasksPerProject < 1) {
        error = QStringLiteral("nothing sensible to seed");
        return false;
    }
    const QDate today = plan.now.date();
    // The generator is seeded from the plan, so the same plan on the same accounts draws the same
    // sequence. between is inclusive at both ends, e.g. between(0, 99) gives one of 100 values.
    std::mt19937 random(plan.randomSeed);
    auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    // Writes happen inside this transaction, and commit comes only after every write succeeded.
    // Each early return leaves it uncommitted.
    WriteTransaction tx(db);
    if (!tx.begin()) {
        error = tx.lastError().text();
        return false;
    }
    Writer writer(db, error);

    // A second run would add projects of the same names, days and records beside the first ones.
    for (const char* table : {"CompanyProjects", "Empattendance", "Tasks"}) {
        // An empty optional means the query itself failed. True means the table has at least one
        // row.
        const std::optional<bool> any =
            findsRow(db, QStringLiteral("select RecordId from %1").arg(QLatin1String(table)));
        if (!any) {
            error = QStringLiteral("the database cannot be read");
            return false;
        }
        if (*any) {
            error = QStringLiteral("the database holds projects, attendance days or project-time records already; "
                                   "sample data goes into a database that has none");
            return false;
        }
    }

    // The accounts: those there are, then the new ones.
    QList<Person> people;
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("select Emp_Id, first_name, last_name from Employees order by Emp_Id"))) {
            error = query.lastError().text();
            return false;
        }
        while (query.next())
            people << Person{query.value(0).toInt(),
                             query.value(1).toString() + QLatin1Char(' ') + query.value(2).toString()};
    }
    // New ids follow the highest existing Emp_Id, which is the last row because the query orders
    // by it. For example, existing ids 1 to 5 give new ids 6, 7 and so on.
    const int firstNew = people.isEmpty() ? 1 : people.last().id + 1;
    // RunStatus and SignStatus are fixed at 1 in the statement; the other twelve columns bind per
    // row.
    QSqlQuery addEmployee = writer.prepare(QStringLiteral(
        "insert into Employees (Emp_Id, login_name, first_name, last_name, pasword, Email, Address, phno, Depart, "
        "jobtitle, Permission, Status, RunStatus, SignStatus) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1)"));
    const QString none = QStringLiteral("(None)");
    for (int n = 0; n < plan.employees; ++n) {
        const QString first = kFirstNames.at(n % kFirstNames.size());
        // The last-name index moves one further for each full pass through the 24 first names, so
        // no pair repeats within 576 accounts. For example, n = 25 gives first name 1 and last
        // name (1 + 25) % 24 = 2.
        const QString last = kLastNames.at((n / kFirstNames.size() + n) % kLastNames.size());
        const int id = firstNew + n;
        // The login is "user" plus the account number padded to three digits, e.g. n = 0 gives
        // user001. From 1000 on, the number just gets wider.
        writer.run(addEmployee, {id, QStringLiteral("user%1").arg(n + 1, 3, 10, QLatin1Char('0')), first, last,
                                 plan.passwordHash, none, none, none, kDepartments.at(n % kDepartments.size()),
                                 QStringLiteral("Staff"), QStringLiteral("User"), QStringLiteral("Active")});
        people << Person{id, first + QLatin1Char(' ') + last};
        ++counts.employees;
    }
    // Departments are added only along with new accounts. The not-exists guard keeps a name
    // already present from being inserted twice, which is why each name is bound to both
    // placeholders.
    if (plan.employees > 0) {
        QSqlQuery addDepartment =
            writer.prepare(QStringLiteral("insert into CompanyDepartments (DepartmentName) select ? where not exists "
                                          "(select 1 from CompanyDepartments where DepartmentName = ?)"));
        for (const QString& department : kDepartments)
            writer.run(addDepartment, {department, department});
    }
    // With no existing and no new accounts, there is nobody to own tasks or hold records.
    if (people.isEmpty()) {
        error = QStringLiteral("the database has no accounts");
        return false;
    }
    const QString owner = people.first().fullName; // the first administrator adds the tasks

    // Projects (the last one a department run as a project), their tasks and their members.
    QSqlQuery addProject = writer.prepare(QStringLiteral(
        "insert into CompanyProjects (ProjectName, Description, Status, ProjectType, StartDate, Deadline, Delay) "
        "values (?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery addTask = writer.prepare(QStringLiteral(
        "insert into UserTasks (UserProject, UserTask, StartDate, EndDate, Priority, AssignTo, Owner, Status, "
        "CompleteMarkedBy, CompletedBy, DelayTask) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery addMember =
        writer.prepare(QStringLiteral("insert into UserProject (Emp_Id, UserProject, Status) values (?, ?, ?)"));
    // Projects start plan.days + 14 days back, before every seeded record day, and task t starts t
    // days after that.
    const QDate start = today.addDays(-plan.days - 14);
    QStringList projectNames;
    QList<QList<int>> members(plan.projects);
    QList<QList<int>> membership(people.size());
    for (int p = 0; p < plan.projects; ++p) {
        // Only with two or more projects is the last one the department project; a single project
        // stays an ordinary one.
        const bool department = p == plan.projects - 1 && plan.projects > 1;
        // Names past the 19 listed become "Project N", e.g. p = 19 gives "Project 20".
        const QString name = department             ? kDepartmentProject
                             : p < kProjects.size() ? kProjects.at(p)
                                                    : QStringLiteral("Project %1").arg(p + 1);
        projectNames << name;
        // Deadlines spread out: 30 days ahead plus 20 days per project index. The department
        // project gets a null deadline.
        writer.run(addProject, {name, QStringLiteral("Work on %1").arg(name), kInProgress,
                                department ? QStringLiteral("Department") : QStringLiteral("Project"), dateText(start),
                                department ? QVariant() : QVariant(dateText(today.addDays(30 + 20 * p))), none});
        ++counts.projects;
    }
    for (int e = 0; e < people.size(); ++e) {
        for (int k = 0; k < std::min(plan.projectsPerEmployee, plan.projects); ++k) {
            // Each account joins up to projectsPerEmployee projects, stepping by 7 from its own
            // index. For example, with 5 projects, account 2 joins 2, then 4 (9 % 5), then 1 (16 %
            // 5). A repeated index is skipped, so an account can end up with fewer projects.
            const int p = (e + k * 7) % plan.projects;
            if (membership[e].contains(p))
                continue;
            membership[e] << p;
            members[p] << e;
            writer.run(addMember, {people.at(e).id, projectNames.at(p), kInProgress});
        }
    }
    for (int p = 0; p < plan.projects; ++p) {
        for (int t = 0; t < plan.tasksPerProject; ++t) {
            QString status = kInProgress;
            // With four or more tasks, the last one is completed. With five or more, the one
            // before it is marked for completion. For example, 5 tasks give indices 0 to 2 in
            // progress, 3 marked and 4 completed.
            if (plan.tasksPerProject >= 4 && t == plan.tasksPerProject - 1)
                status = kCompleted;
            else if (plan.tasksPerProject >= 5 && t == plan.tasksPerProject - 2)
                status = kMarkedForCompletion;
            const QString assignee =
                members[p].isEmpty() ? owner : people.at(members[p].at(t % members[p].size())).fullName;
            const QString task = t < kTasks.size() ? kTasks.at(t) : QStringLiteral("Task %1").arg(t + 1);
            // CompleteMarkedBy is filled for marked and completed tasks, and CompletedBy only for
            // completed ones.
            writer.run(addTask, {projectNames.at(p), task, dateText(start.addDays(t)),
                                 dateText(today.addDays(20 + 5 * t)), kPriorities.at(t % 3), assignee, owner, status,
                                 status == kInProgress ? QVariant() : QVariant(assignee),
                                 status == kCompleted ? QVariant(owner) : QVariant(), none});
            ++counts.tasks;
        }
    }
    // The tasks a member clocks in on: those still open.
    const int openTasks = std::max(1, plan.tasksPerProject >= 5   ? plan.tasksPerProject - 1
                                      : plan.tasksPerProject >= 4 ? plan.tasksPerProject - 1
                                                                  : plan.tasksPerProject);
    // Builds names the same way as the task inserts, so records name tasks that exist.
    auto taskName = [](int t) { return t < kTasks.size() ? kTasks.at(t) : QStringLiteral("Task %1").arg(t + 1); };

    // Attendance days and project-time records of the working days before today.
    QSqlQuery addDay = writer.prepare(QStringLiteral(
        "insert into Empattendance (Emp_Id, Tapontime, Tapondate, SignOuttime, SignOutdate, ShortLeave, Leave, "
        "Comments, ApprovedBy, DailyHours, DailyMinutes) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery addRecord = writer.prepare(QStringLiteral(
        "insert into Tasks (Emp_Id, Projectname, Projecttasks, StartDate, StartTime, EndTime, Status, Corrections, "
        "Hours, Minutes) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The requests behind the marks, as the request windows store them and the decisions leave them.
    QSqlQuery addLeave = writer.prepare(
        QStringLiteral("insert into AppendLeave (Emp_Id, Startdate, Enddate, Reason, Comments, Status, Markedby) "
                       "values (?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery addShortLeave = writer.prepare(
        QStringLiteral("insert into AppendShortLeave (Emp_Id, Currentdate, Duration, Reason, Comments, Status, "
                       "Markedby) values (?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery addCorrection = writer.prepare(QStringLiteral(
        "insert into AppendProjectCorrection (Emp_Id, ProjectName, Projecttask, CDate, TimeIn, TimeOut, NewTimeIn, "
        "NewTimeOut, Comments, Status, NamedRecordId) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QString blank = QStringLiteral(" ");
    const QString approver = owner;
    const QString annual = QStringLiteral("Annual");
    // Writes one project-time record and, when it carries a correction mark, the correction
    // request pointing at it. If the record insert fails, nothing more is written and nothing is
    // counted.
    auto record = [&](const Person& person, int project, int task, const QDate& day, const QTime& from, const QTime& to,
                      bool running, const QString& corrections) {
        // A running record gets a default Duration, and its end time repeats its start.
        const Duration lasted = running ? Duration{} : durationBetween(QDateTime(day, from), QDateTime(day, to));
        if (!writer.run(addRecord, {person.id, projectNames.at(project), taskName(task), dateText(day), timeText(from),
                                    timeText(running ? from : to), running ? kRunning : kClosed, corrections,
                                    lasted.hours, lasted.minutes}))
            return;
        ++counts.records;
        if (corrections == blank)
            return;
        // An accepted correction left the times it asked for; a pending one asks for an earlier start.
        const bool accepted = corrections == kAccepted;
        // lastInsertId links the correction to its record through NamedRecordId, the column
        // checkSampleData's correction rule looks up.
        writer.run(addCorrection, {person.id, projectNames.at(project), taskName(task), dateText(day), timeText(from),
                                   timeText(to), timeText(accepted ? from : from.addSecs(-10 * 60)), timeText(to),
                                   QStringLiteral("Clocked in late"), corrections, addRecord.lastInsertId()});
    };
    // Shared across all accounts, so only the first worked day of the whole seed is forced to
    // carry a short leave, not one day per account.
    bool shortLeaveWritten = false;
    // Stops before the next account once an error is set.
    for (int e = 0; e < people.size() && error.isEmpty(); ++e) {
        const Person& person = people.at(e);
        // Covers the plan.days days before today, up to yesterday. Today is handled after this
        // loop.
        for (QDate day = today.addDays(-plan.days); day < today; day = day.addDays(1)) {
            // Qt numbers Saturday 6 and Sunday 7, so weekends get no rows.
            if (day.dayOfWeek() > 5)
                continue;
            // One roll decides the day: 0 to 1 (2%) absent, 2 to 4 (3%) on leave, 5 to 99 worked.
            const int roll = between(0, 99);
            if (roll < 2)
                continue; // away without a word
            if (roll < 5) {
                // A leave day: the row its request entered, never signed in.
                writer.run(addDay, {person.id, timeText(QTime(0, 0)), dateText(day), timeText(QTime(0, 0)),
                                    dateText(kRequestDay), blank, annual, kApproved, approver, 0, 0});
                writer.run(addLeave, {person.id, dateText(day), dateText(day), annual, QStringLiteral("Holiday"),
                                      kApproved, approver});
                ++counts.days;
                continue;
            }
            // Sign-in falls between 08:00 and 09:15, and sign-out between 16:30 and 18:30.
            const QTime in = QTime(8, 0).addSecs(between(0, 75 * 60));
            const QTime out = QTime(16, 30).addSecs(between(0, 120 * 60));
            const Duration worked = durationBetween(QDateTime(day, in), QDateTime(day, out));
            // The first worked day carries one whatever the calendar, so the reports always have one to count.
            const bool shortLeave = between(0, 99) < 3 || !shortLeaveWritten;
            shortLeaveWritten = shortLeaveWritten || shortLeave;
            // An approved short leave carries a duration the request window offers, as its decision writes it.
            writer.run(addDay, {person.id, timeText(in), dateText(day), timeText(out), dateText(day),
                                shortLeave ? trevo::shortLeaveDurations().first() : blank, blank,
                                shortLeave ? trevo::kApproved : blank, shortLeave ? approver : blank, worked.hours,
                                worked.minutes});
            if (shortLeave)
                writer.run(addShortLeave,
                           {person.id, dateText(day), trevo::shortLeaveDurations().first(),
                            trevo::shortLeaveReasons().first(), QStringLiteral("Doctor"), kApproved, approver});
            ++counts.days;
            if (membership[e].isEmpty())
                continue;
            // Records start ten minutes after sign-in. Each piece but the last runs 60 to 200
            // minutes, the last ends five minutes before sign-out, and gaps of 1 to 10 minutes
            // separate them.
            QTime from = in.addSecs(10 * 60);
            const int pieces = between(2, 3);
            for (int r = 0; r < pieces; ++r) {
                const QTime to = r == pieces - 1 ? out.addSecs(-5 * 60) : from.addSecs(between(60, 200) * 60);
                // For example, with sign-in 09:15 and sign-out 16:30: two 200-minute pieces and
                // 10-minute gaps reach 16:25, the last piece would end at 16:25, and the day keeps
                // two records.
                if (to <= from)
                    break;
                // Each piece goes to a random project the account joined.
                const int project = membership[e].at(between(0, static_cast<int>(membership[e].size()) - 1));
                // About 2% of records get an accepted correction, 1% a pending one, and the rest
                // none.
                const int c = between(0, 99);
                record(person, project, between(0, openTasks - 1), day, from, to, false,
                       c < 2   ? QStringLiteral("Accepted")
                       : c < 3 ? QStringLiteral("Pending")
                               : blank);
                from = to.addSecs(between(1, 10) * 60);
            }
        }
        // A leave asked for next week, not decided yet.
        if (e % 3 == 1) {
            const QDate ahead = today.addDays(7);
            writer.run(addDay, {person.id, timeText(QTime(0, 0)), dateText(ahead), timeText(QTime(0, 0)),
                                dateText(kRequestDay), blank, annual, kPending, blank, 0, 0});
            writer.run(addLeave, {person.id, dateText(ahead), dateText(ahead), annual, QStringLiteral("Family visit"),
                                  kPending, blank});
            ++counts.days;
        }
        // The generation moment's own day, when it is a working day: a day signed in that morning and still open,
        // with a record closed a while ago and, for the second account, one still running, as a day of the
        // programs holds them (a clock-in needs a signed-in day). Accounts without records get no day.
        const QTime now = plan.now.time();
        // Requiring 03:00 or later keeps signIn, at most two hours and ten minutes before now, on
        // the same day.
        if (plan.today && today.dayOfWeek() <= 5 && !membership[e].isEmpty() && now >= QTime(3, 0)) {
            // In the morning as on the other days, or two hours before the moment when that is earlier.
            const QTime signIn = wholeSeconds(
                std::min(QTime(8, 0).addSecs(between(0, 75 * 60)), now.addSecs(-120 * 60 - between(0, 600))));
            // An open day repeats its sign-in time as its sign-out time and stores kOpenDay as its
            // sign-out date, the form the open-day rules look for.
            writer.run(addDay, {person.id, timeText(signIn), dateText(today), timeText(signIn), dateText(kOpenDay),
                                blank, blank, blank, blank, 0, 0});
            ++counts.days;
            const int project = membership[e].first();
            // The closed record runs from ten minutes after sign-in to 40 minutes before now.
            // Since sign-in is at least two hours before now, the record always ends after it
            // starts.
            record(person, project, 0, today, signIn.addSecs(10 * 60), wholeSeconds(now.addSecs(-40 * 60)), false,
                   blank);
            // Only the account at index 1 gets a running record, begun 30 minutes before now,
            // after the closed one ended. Its task is index 1 when at least two tasks are open,
            // otherwise 0.
            if (e == 1)
                record(person, project, std::min(1, openTasks - 1), today, wholeSeconds(now.addSecs(-30 * 60)), QTime(),
                       true, blank);
        }
    }
    // Writer failures do not return from this function, so the shared error is checked before
    // committing.
    if (!error.isEmpty())
        return false;
    if (!tx.commit()) {
        error = tx.lastError().text();
        return false;
    }
    return true;
}

// Returns one "count description" line per broken rule, an empty list when every rule holds, or no
// value when any count query fails.
std::optional<QStringList> checkSampleData(QSqlDatabase db, const QDateTime& now)
{
    // Each check counts what breaks one rule; dates and times are stored as text that sorts as they do.
    const QString moment = dateText(now.date()) + QLatin1Char(' ') + timeText(now.time());
    // One rule: its description, a query returning a single count, and the values for its
    // placeholders in order.
    struct Rule
    {
        const char* what;
        QString sql;
        QVariantList values;
    };
    // kRequestDay as a sign-out date marks a row entered by a leave request, and kOpenDay marks a
    // day still signed in. The rules exclude or require these dates as each check needs.
    const QList<Rule> rules{
        {"leave marks with no leave request behind them",
         QStringLiteral("select count(*) from Empattendance a where trim(coalesce(a.Leave, '')) <> '' and not exists "
                        "(select 1 from AppendLeave l where l.Emp_Id = a.Emp_Id and a.Tapondate between l.Startdate "
                        "and l.Enddate and l.Reason = a.Leave)"),
         {}},
        {"short-leave marks with no short-leave request behind them",
         QStringLiteral("select count(*) from Empattendance a where trim(coalesce(a.ShortLeave, '')) <> '' and not "
                        "exists (select 1 from AppendShortLeave s where s.Emp_Id = a.Emp_Id and s.Currentdate = "
                        "a.Tapondate)"),
         {}},
        {"attendance rows marked by a request that is not there",
         QStringLiteral("select count(*) from Empattendance a where trim(coalesce(a.Comments, '')) <> '' and not "
                        "exists (select 1 from AppendLeave l where l.Emp_Id = a.Emp_Id and a.Tapondate between "
                        "l.Startdate and l.Enddate) and not exists (select 1 from AppendShortLeave s where s.Emp_Id = "
                        "a.Emp_Id and s.Currentdate = a.Tapondate) and not exists (select 1 from AppendCorrection c "
                        "where c.NamedRecordId = a.RecordId)"),
         {}},
        {"project-time records marked by a correction that is not there",
         QStringLiteral("select count(*) from Tasks t where trim(coalesce(t.Corrections, '')) <> '' and not exists "
                        "(select 1 from AppendProjectCorrection c where c.NamedRecordId = t.RecordId)"),
         {}},
        {"attendance days begun or ended after the present moment",
         QStringLiteral("select count(*) from Empattendance where SignOutdate <> ? and (Tapondate || ' ' || "
                        "Tapontime > ? or (SignOutdate <> ? and SignOutdate || ' ' || SignOuttime > ?))"),
         {kRequestDay, moment, kOpenDay, moment}},
        {"project-time records begun or ended after the present moment",
         QStringLiteral("select count(*) from Tasks where StartDate || ' ' || StartTime > ? or (Status = ? and "
                        "StartDate || ' ' || EndTime > ?)"),
         {moment, kClosed, moment}},
        // A clock-in needs a signed-in day, and every sign-out stops the running record: a closed record lies
        // within a day of its user (from its sign-in to its sign-out, or open), a running one within an open day.
        {"project-time records outside their user's attendance day",
         QStringLiteral("select count(*) from Tasks t where t.Status = ? and not exists (select 1 from Empattendance a "
                        "where a.Emp_Id = t.Emp_Id and a.Tapondate = t.StartDate and a.SignOutdate <> ? and "
                        "a.Tapontime <= t.StartTime and (a.SignOutdate = ? or a.SignOutdate || ' ' || a.SignOuttime "
                        ">= t.StartDate || ' ' || t.EndTime))"),
         {kClosed, kRequestDay, kOpenDay}},
        {"running project-time records without an open attendance day begun before them",
         QStringLiteral("select count(*) from Tasks t where t.Status = ? and not exists (select 1 from Empattendance a "
                        "where a.Emp_Id = t.Emp_Id and a.Tapondate = t.StartDate and a.SignOutdate = ? and "
                        "a.Tapontime <= t.StartTime)"),
         {kRunning, kOpenDay}},
        {"project names in progress twice",
         QStringLiteral("select count(*) from (select ProjectName from CompanyProjects where Status = ? group by "
                        "ProjectName having count(*) > 1)"),
         {kInProgress}},
        {"users with more than one open day",
         QStringLiteral("select count(*) from (select Emp_Id from Empattendance where SignOutdate = ? group by "
                        "Emp_Id having count(*) > 1)"),
         {kOpenDay}},
        {"users with more than one running record",
         QStringLiteral("select count(*) from (select Emp_Id from Tasks where Status = ? group by Emp_Id having "
                        "count(*) > 1)"),
         {kRunning}},
    };
    QStringList problems;
    for (const Rule& rule : rules) {
        const std::optional<int> found = readCount(db, rule.sql, rule.values);
        // A single failed count abandons the whole check rather than returning a partial list.
        if (!found)
            return std::nullopt;
        if (*found > 0)
            problems << QStringLiteral("%1 %2").arg(*found).arg(QLatin1String(rule.what));
    }
    return problems;
}

} // namespace trevo
