// The register of projects and the memberships, through the data source, with the server's date given.
#include "core/DataAccess.h"
#include "core/ProjectClock.h"
#include "core/ProjectRegister.h"
#include "tests/core/CoreFixture.h"

#include <QtTest>

using namespace trevo;

namespace {
// kToday is the server date given to every call, and kNow sets it at 10:00 as the server time for
// addProject. A project due in 30 days is due on 2026-12-10 plus 30 days, which is 2027-01-09, the
// deadline newProjectRules expects.
const QDate kToday(2026, 12, 10);
const QDateTime kNow(kToday, QTime(10, 0));
const QString kAlpha = QStringLiteral("Alpha");
const QString kSales = QStringLiteral("Sales");
} // namespace

class ProjectRegisterTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // Creates a user through the fixture, then writes its department with a separate update on
    // Employees, keyed by the returned id. The status defaults to Active, so passing Inactive is
    // how a test gets an employee of a department whose account is not active.
    int addEmployee(const QString& login, const QString& depart, const QString& status = QStringLiteral("Active"))
    {
        Fixture::User user;
        user.login = login;
        user.status = status;
        const int id = f.addUser(user);
        f.exec(QStringLiteral("update Employees set Depart = ? where Emp_Id = ?"), {depart, id});
        return id;
    }

    // Looks a project up by name and status together, since a completed row and an in-progress row
    // can share one name, as in sameNameKeptApart.
    qint64 projectId(const QString& name, const QString& status)
    {
        return f
            .scalar(QStringLiteral("select RecordId from CompanyProjects where ProjectName = ? and Status = ?"),
                    {name, status})
            .toLongLong();
    }

    // A project row as "status/delay/deadline".
    QString project(qint64 id)
    {
        // coalesce turns a null Delay or Deadline into "-", so a department without a deadline
        // reads "In progress/(None)/-" and a seeded project reads "In progress/(None)/2026-12-08".
        const QList<QVariantList> rows =
            f.rows(QStringLiteral("select Status, coalesce(Delay, '-'), coalesce(Deadline, '-') from CompanyProjects "
                                  "where RecordId = ?"),
                   {id});
        // An unknown id gives "(none)" instead of failing on first(), so a comparison shows the
        // missing row plainly.
        if (rows.isEmpty())
            return QStringLiteral("(none)");
        return rows.first().at(0).toString() + QLatin1Char('/') + rows.first().at(1).toString() + QLatin1Char('/') +
               rows.first().at(2).toString();
    }

    // Every membership row as "Emp_Id:project:status", oldest first.
    QStringList members()
    {
        QStringList text;
        // Ordered by RecordId, so rows the fixture wrote before a call come before those the call
        // itself inserts.
        for (const QVariantList& row :
             f.rows(QStringLiteral("select Emp_Id, UserProject, Status from UserProject order by RecordId")))
            text << QStringLiteral("%1:%2:%3").arg(row.at(0).toInt()).arg(row.at(1).toString(), row.at(2).toString());
        return text;
    }

    // Each deadline reset writes one DelayProjects row holding the deadline it replaced, so rowid
    // order is the order of the resets.
    QStringList history()
    {
        QStringList text;
        for (const QVariantList& row :
             f.rows(QStringLiteral("select ProjectName, LastDueDate, ProjectId from DelayProjects order by rowid")))
            text << QStringLiteral("%1 %2 #%3").arg(row.at(0).toString(), row.at(1).toString()).arg(row.at(2).toInt());
        return text;
    }

    // value() throws std::bad_optional_access when the listing failed, so a failure stops the test
    // instead of comparing as an empty list.
    QStringList names(const std::optional<QList<ProjectEntry>>& entries)
    {
        QStringList text;
        for (const ProjectEntry& entry : entries.value())
            text << entry.name;
        return text;
    }

    // A plain project request with a fixed "(None)" description; newProjectRules checks that this
    // description is stored unchanged.
    NewProjectRequest newProject(const QString& name, const QDate& deadline)
    {
        NewProjectRequest request;
        request.name = name;
        request.description = QStringLiteral("(None)");
        request.deadline = deadline;
        return request;
    }

    // No deadline is set, so a department is stored with a null Deadline, which departmentMembers
    // reads back as "-".
    NewProjectRequest newDepartment(const QString& name)
    {
        NewProjectRequest request;
        request.department = true;
        request.name = name;
        request.description = QStringLiteral("Our sales");
        return request;
    }

private slots:
    // QtTest runs init before each test function, so every test starts from a freshly reset and
    // reopened data source and sees no rows left by another test.
    void init()
    {
        reset();
        QVERIFY(openData());
    }

    // A name counts as a duplicate only against a project in progress: letter case and trailing
    // blanks are ignored, and a department's name is checked the same way. A completed project of
    // that name does not block a new one. An empty existingStatus means nothing is seeded.
    void newProjectRules_data()
    {
        QTest::addColumn<QString>("existingStatus");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("department");
        QTest::addColumn<NewProjectOutcome>("outcome");
        QTest::newRow("name of a project in progress") << "In progress"
                                                       << "Alpha" << false << NewProjectOutcome::Duplicate;
        QTest::newRow("other letter case") << "In progress"
                                           << "ALPHA" << false << NewProjectOutcome::Duplicate;
        QTest::newRow("department of that name in progress") << "In progress"
                                                             << "Alpha" << true << NewProjectOutcome::Duplicate;
        QTest::newRow("name of a completed project") << "Completed"
                                                     << "Alpha" << false << NewProjectOutcome::Added;
        QTest::newRow("trailing blank trimmed") << "In progress"
                                                << "Alpha " << false << NewProjectOutcome::Duplicate;
        QTest::newRow("empty name") << ""
                                    << "" << false << NewProjectOutcome::NoName;
        QTest::newRow("blank name") << ""
                                    << "   " << false << NewProjectOutcome::NoName;
        QTest::newRow("no department") << ""
                                       << "" << true << NewProjectOutcome::NoName;
    }
    void newProjectRules()
    {
        QFETCH(QString, existingStatus);
        QFETCH(QString, name);
        QFETCH(bool, department);
        QFETCH(NewProjectOutcome, outcome);
        if (!existingStatus.isEmpty())
            f.addProject(kAlpha, QStringLiteral("Project"), kToday, existingStatus);
        // Counting before and after measures only the rows this call writes, whether or not a
        // project was seeded.
        const int before = f.scalar(QStringLiteral("select count(*) from CompanyProjects")).toInt();

        // Every request in these rows is named Alpha or blank, so the row the Added case reads
        // back is always Alpha's.
        NewProjectRequest request = department ? newDepartment(name) : newProject(name, kToday.addDays(30));
        QCOMPARE(addProject(data->connection(), f.administrator(), request, kNow).outcome, outcome);
        const int added = f.scalar(QStringLiteral("select count(*) from CompanyProjects")).toInt() - before;
        QCOMPARE(added, outcome == NewProjectOutcome::Added ? 1 : 0);
        // The start date comes from kNow's date, the deadline is 30 days later, and Delay stays
        // null.
        if (outcome == NewProjectOutcome::Added)
            QCOMPARE(f.scalar(QStringLiteral("select ProjectName || '|' || Description || '|' || ProjectType || '|' || "
                                             "StartDate || '|' || Deadline || '|' || coalesce(Delay, '-') "
                                             "from CompanyProjects where Status = 'In progress'"))
                         .toString(),
                     QStringLiteral("Alpha|(None)|Project|2026-12-10|2027-01-09|-"));
    }

    // An invalid QDateTime means the server time is unknown, and the request is refused before
    // anything is written.
    void noServerTimeWritesNothing()
    {
        QCOMPARE(addProject(data->connection(), f.administrator(), newProject(kAlpha, kToday), QDateTime()).outcome,
                 NewProjectOutcome::NoServerTime);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from CompanyProjects")).toInt(), 0);
    }

    // Every employee of the department becomes a member once, active or not; nobody of another department does.
    void departmentMembers()
    {
        // eve's department is "sales" in lower case and she still becomes a member; gus of Support
        // never does.
        const int ann = addEmployee(QStringLiteral("ann"), kSales);
        const int cy = addEmployee(QStringLiteral("cy"), kSales, QStringLiteral("Inactive"));
        const int dan = addEmployee(QStringLiteral("dan"), kSales);
        const int eve = addEmployee(QStringLiteral("eve"), QStringLiteral("sales")); // letter case does not count
        const int fay = addEmployee(QStringLiteral("fay"), kSales);
        addEmployee(QStringLiteral("gus"), QStringLiteral("Support"));
        // dan and fay already have Sales memberships, so the new department must neither duplicate
        // nor change their rows.
        f.addMember(dan, kSales);                              // a member already
        f.addMember(fay, kSales, QStringLiteral("Completed")); // of an earlier project of that name
        // A completed Sales project does not block the new department, because only a project in
        // progress of the name counts as a duplicate.
        f.addProject(kSales, QStringLiteral("Project"), kToday.addDays(-40), QStringLiteral("Completed"));

        const NewProjectResult result = addProject(data->connection(), f.administrator(), newDepartment(kSales), kNow);
        // result.members lists only the ids that got a new row, in insertion order: ann, cy and
        // eve, skipping dan and fay.
        QCOMPARE(result.outcome, NewProjectOutcome::Added);
        // A membership that exists, in any status, gets no second row and is left as it is.
        QCOMPARE(result.members, (QList<int>{ann, cy, eve}));
        // fay's row keeps its Completed status even though a Sales project is now in progress
        // again.
        QCOMPARE(members(), (QStringList{QStringLiteral("%1:Sales:In progress").arg(dan),
                                         QStringLiteral("%1:Sales:Completed").arg(fay),
                                         QStringLiteral("%1:Sales:In progress").arg(ann),
                                         QStringLiteral("%1:Sales:In progress").arg(cy),
                                         QStringLiteral("%1:Sales:In progress").arg(eve)}));
        // A department is stored with type Department, no deadline and the request's description.
        QCOMPARE(f.scalar(QStringLiteral("select ProjectType || '|' || coalesce(Deadline, '-') || '|' || Description "
                                         "from CompanyProjects where Status = 'In progress'"))
                     .toString(),
                 QStringLiteral("Department|-|Our sales"));

        // A department without employees is a project without members.
        QCOMPARE(
            addProject(data->connection(), f.administrator(), newDepartment(QStringLiteral("Empty")), kNow).members,
            QList<int>());
    }

    // A failing membership write leaves neither the department's row nor any membership.
    void departmentIsAllOrNothing()
    {
        // The trigger aborts the membership insert for Emp_Id 2, and the test relies on that id
        // being bob's after ann's. So ann's membership and the department's row were written
        // before the failure, and the rollback must undo both.
        addEmployee(QStringLiteral("ann"), kSales);
        addEmployee(QStringLiteral("bob"), kSales);
        QVERIFY(f.exec(QStringLiteral("create trigger broken before insert on UserProject when new.Emp_Id = 2 "
                                      "begin select raise(abort, 'broken'); end")));
        QCOMPARE(addProject(data->connection(), f.administrator(), newDepartment(kSales), kNow).outcome,
                 NewProjectOutcome::Failed);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from CompanyProjects")).toInt(), 0);
        QCOMPARE(members(), QStringList());
    }

    // A new project named like a completed one: each change reaches its own row and the memberships of its own
    // state only; re-initiating the old one waits until no project of that name is in progress.
    void sameNameKeptApart()
    {
        const int ann = addEmployee(QStringLiteral("ann"), QStringLiteral("Support"));
        const int bob = addEmployee(QStringLiteral("bob"), QStringLiteral("Support"));
        // An earlier completed Alpha whose Delay is Completed, with ann still holding a Completed
        // membership of that name.
        f.addProject(kAlpha, QStringLiteral("Project"), QDate(2026, 6, 1), QStringLiteral("Completed"));
        QVERIFY(f.exec(QStringLiteral("update CompanyProjects set Delay = 'Completed'")));
        f.addMember(ann, kAlpha, QStringLiteral("Completed"));
        const qint64 old = projectId(kAlpha, QStringLiteral("Completed"));

        // A deadline of yesterday, 2026-12-09, makes the new Alpha past due at once, so it appears
        // in the Delayed list.
        QCOMPARE(
            addProject(data->connection(), f.administrator(), newProject(kAlpha, kToday.addDays(-1)), kNow).outcome,
            NewProjectOutcome::Added);
        const qint64 now = projectId(kAlpha, QStringLiteral("In progress"));
        // Assignment works by name and reaches the only Alpha in progress, which is the new one.
        QCOMPARE(assignProject(data->connection(), f.administrator(), bob, kAlpha), AssignOutcome::Assigned);
        QCOMPARE(names(listProjects(data->connection(), ProjectList::InProgress)), QStringList{kAlpha});
        QCOMPARE(names(listProjects(data->connection(), ProjectList::Completed)), QStringList{kAlpha});
        // The Delayed list names Alpha once, and the record id shows that it is the new row, not
        // the completed one.
        QCOMPARE(names(listProjects(data->connection(), ProjectList::Delayed, kToday)), QStringList{kAlpha});
        QCOMPARE(listProjects(data->connection(), ProjectList::Delayed, kToday)->first().recordId, now);

        // Re-initiating is refused while any Alpha is in progress, and the old row is left as it
        // was.
        QCOMPARE(reinitiateProject(data->connection(), f.administrator(), old), ProjectChange::NameInProgress);
        QCOMPARE(project(old), QStringLiteral("Completed/Completed/2026-06-01"));

        // First reset: the history keeps 2026-12-09 and the deadline becomes 2026-12-15. The
        // second keeps 12-15 and moves the deadline to 12-19, and Delay becomes Delayed.
        QCOMPARE(resetProjectDeadline(data->connection(), f.administrator(), now, kToday.addDays(5)),
                 ProjectChange::Done);
        QCOMPARE(resetProjectDeadline(data->connection(), f.administrator(), now, kToday.addDays(9)),
                 ProjectChange::Done);
        QCOMPARE(project(now), QStringLiteral("In progress/Delayed/2026-12-19"));
        QCOMPARE(history(), (QStringList{QStringLiteral("Alpha 2026-12-09 #%1").arg(now),
                                         QStringLiteral("Alpha 2026-12-15 #%1").arg(now)}));
        // The old project has no resets, so it gets an empty list, not a failure.
        QCOMPARE(previousProjectDeadlines(data->connection(), now).value(),
                 (QList<QDate>{{2026, 12, 9}, {2026, 12, 15}}));
        QCOMPARE(previousProjectDeadlines(data->connection(), old).value(), QList<QDate>());

        // Completing sets both Status and Delay to Completed and brings every Alpha membership to
        // Completed, bob's as well as ann's.
        QCOMPARE(completeProject(data->connection(), f.administrator(), now), ProjectChange::Done);
        QCOMPARE(project(now), QStringLiteral("Completed/Completed/2026-12-19"));
        QCOMPARE(project(old), QStringLiteral("Completed/Completed/2026-06-01"));
        QCOMPARE(members(), (QStringList{QStringLiteral("%1:Alpha:Completed").arg(ann),
                                         QStringLiteral("%1:Alpha:Completed").arg(bob)}));
        // The status is checked on each call, so completing a completed project fails.
        QCOMPARE(completeProject(data->connection(), f.administrator(), now),
                 ProjectChange::Failed); // not in progress any more

        // Memberships follow the name: the one project of it in progress has them all.
        QCOMPARE(reinitiateProject(data->connection(), f.administrator(), old), ProjectChange::Done);
        // The old row is in progress again while its Delay keeps Completed, both memberships come
        // back to In progress, and the two history rows are left alone.
        QCOMPARE(project(old), QStringLiteral("In progress/Completed/2026-06-01"));
        QCOMPARE(project(now), QStringLiteral("Completed/Completed/2026-12-19"));
        QCOMPARE(members(), (QStringList{QStringLiteral("%1:Alpha:In progress").arg(ann),
                                         QStringLiteral("%1:Alpha:In progress").arg(bob)}));
        QCOMPARE(history().size(), 2);
    }

    // An in-progress project is delayed when its deadline is before the server date, so a project
    // due today is not delayed. Delay Delayed makes it delayed whatever its deadline, while Delay
    // Completed still goes by the date. A completed project or a department never counts as
    // delayed.
    void delayedList_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("dueInDays"); // from the server date; 0 for no deadline
        QTest::addColumn<QString>("delay");
        QTest::addColumn<bool>("delayed");
        QTest::newRow("due today") << "Project"
                                   << "In progress" << 0 << "(None)" << false;
        QTest::newRow("due yesterday") << "Project"
                                       << "In progress" << -1 << "(None)" << true;
        QTest::newRow("reset, due later") << "Project"
                                          << "In progress" << 30 << "Delayed" << true;
        QTest::newRow("re-initiated, due later") << "Project"
                                                 << "In progress" << 30 << "Completed" << false;
        QTest::newRow("re-initiated, past due") << "Project"
                                                << "In progress" << -3 << "Completed" << true;
        QTest::newRow("completed, past due") << "Project"
                                             << "Completed" << -3 << "Completed" << false;
        QTest::newRow("department") << "Department"
                                    << "In progress" << 0 << "(None)" << false;
        QTest::newRow("department marked delayed") << "Department"
                                                   << "In progress" << 0 << "Delayed" << false;
    }
    void delayedList()
    {
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(int, dueInDays);
        QFETCH(QString, delay);
        QFETCH(bool, delayed);
        // Departments get a null deadline, so dueInDays only matters for projects.
        f.addProject(kAlpha, type, type == QLatin1String("Project") ? kToday.addDays(dueInDays) : QDate(), status);
        // The update has no where clause, but the single seeded row is its only target.
        QVERIFY(f.exec(QStringLiteral("update CompanyProjects set Delay = ?"), {delay}));
        QCOMPARE(names(listProjects(data->connection(), ProjectList::Delayed, kToday)),
                 delayed ? QStringList{kAlpha} : QStringList());
    }

    // The other lists: in progress with departments, completed without them; each by name.
    void projectLists()
    {
        // The fixture's default project is in progress. The in-progress list holds the Sales
        // department and is sorted by name (Alpha, Sales, Zeta), whatever the insertion order; the
        // completed list leaves out the completed department Gamma.
        f.addProject(QStringLiteral("Zeta"));
        f.addProject(kSales, QStringLiteral("Department"));
        f.addProject(kAlpha);
        f.addProject(QStringLiteral("Beta"), QStringLiteral("Project"), kToday, QStringLiteral("Completed"));
        f.addProject(QStringLiteral("Gamma"), QStringLiteral("Department"), QDate(), QStringLiteral("Completed"));
        QCOMPARE(names(listProjects(data->connection(), ProjectList::InProgress)),
                 (QStringList{kAlpha, kSales, "Zeta"}));
        QCOMPARE(names(listProjects(data->connection(), ProjectList::Completed)), QStringList{"Beta"});
        QCOMPARE(projectNamesInProgress(data->connection()).value(), (QStringList{kAlpha, kSales, "Zeta"}));
    }

    // A reset whose history cannot be written changes nothing.
    void projectResetIsAtomic()
    {
        // Due 2026-12-08, two days before the server date. The trigger makes every insert into the
        // history abort, so the reset must fail.
        f.addProject(kAlpha, QStringLiteral("Project"), kToday.addDays(-2));
        const qint64 id = projectId(kAlpha, QStringLiteral("In progress"));
        QVERIFY(f.exec(QStringLiteral("create trigger broken before insert on DelayProjects "
                                      "begin select raise(abort, 'broken'); end")));
        QCOMPARE(resetProjectDeadline(data->connection(), f.administrator(), id, kToday.addDays(7)),
                 ProjectChange::Failed);
        // Neither the deadline nor Delay changed, so the project update and the history write
        // succeed or fail together.
        QCOMPARE(project(id), QStringLiteral("In progress/(None)/2026-12-08"));
    }

    // A Completed membership of the same name is reused, not duplicated: after the call the user
    // has one row, now In progress. A project that is no longer in progress gets no membership at
    // all.
    void assignRules_data()
    {
        QTest::addColumn<QString>("projectStatus");
        QTest::addColumn<QString>("membership"); // the user's row of that name before, "" for none
        QTest::addColumn<AssignOutcome>("outcome");
        QTest::addColumn<QString>("after");
        QTest::newRow("new member") << "In progress"
                                    << "" << AssignOutcome::Assigned << "In progress";
        QTest::newRow("member already") << "In progress"
                                        << "In progress" << AssignOutcome::AlreadyMember << "In progress";
        QTest::newRow("member of an earlier project of the name")
            << "In progress"
            << "Completed" << AssignOutcome::Assigned << "In progress";
        QTest::newRow("project completed meanwhile") << "Completed"
                                                     << "" << AssignOutcome::ProjectNotInProgress << "";
    }
    void assignRules()
    {
        QFETCH(QString, projectStatus);
        QFETCH(QString, membership);
        QFETCH(AssignOutcome, outcome);
        QFETCH(QString, after);
        const int ann = addEmployee(QStringLiteral("ann"), QStringLiteral("Support"));
        f.addProject(kAlpha, QStringLiteral("Project"), kToday, projectStatus);
        if (!membership.isEmpty())
            f.addMember(ann, kAlpha, membership);
        QCOMPARE(assignProject(data->connection(), f.administrator(), ann, kAlpha), outcome);
        // An empty after means the user must have no membership row at all.
        QCOMPARE(members(),
                 after.isEmpty() ? QStringList() : QStringList{QStringLiteral("%1:Alpha:").arg(ann) + after});
    }

    // The membership window's lists: active accounts by id, the user's projects in progress by name.
    void membershipLists()
    {
        // Ids increase in creation order, so zed's id is below amy's even though amy sorts first
        // by name.
        const int zed = addEmployee(QStringLiteral("zed"), kSales);
        addEmployee(QStringLiteral("old"), kSales, QStringLiteral("Inactive"));
        const int amy = addEmployee(QStringLiteral("amy"), kSales);
        f.addMember(zed, QStringLiteral("Zeta"));
        f.addMember(zed, kAlpha);
        f.addMember(zed, QStringLiteral("Beta"), QStringLiteral("Completed"));
        QStringList logins;
        // activeLoginNames leaves out the inactive account and orders by id, which puts zed before
        // amy.
        const QList<LoginEntry> entries = activeLoginNames(data->connection()).value();
        for (const LoginEntry& entry : entries)
            logins << QStringLiteral("%1 %2").arg(entry.empId).arg(entry.loginName);
        QCOMPARE(logins, (QStringList{QStringLiteral("%1 zed").arg(zed), QStringLiteral("%1 amy").arg(amy)}));
        // zed's projects come from his memberships that are in progress, sorted by name, so Beta,
        // which is Completed, is left out.
        QCOMPARE(projectNamesInProgress(data->connection(), zed).value(), (QStringList{kAlpha, "Zeta"}));
    }
};

// QTEST_MAIN builds the application object and runs every private slot in declaration order, with
// init before each one.
QTEST_MAIN(ProjectRegisterTest)
#include "project_register_test.moc"
