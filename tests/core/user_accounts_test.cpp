// User accounts, departments and the company name through the data source: the checks of a creation, the rows it
// writes, two creations at once, the user list, and the single field of the company's name.
#include "core/Database.h"
#include "core/Gate.h"
#include "core/InputRules.h"
#include "core/LoginCheck.h"
#include "core/OneField.h"
#include "core/Permission.h"
#include "core/UserAccounts.h"
#include "core/platform/PasswordHash.h"
#include "tests/core/CoreChild.h"
#include "tests/core/CoreFixture.h"

#include <QProcess>
#include <QtTest>

using namespace trevo;

// Registers the library's enums with Qt's meta-type system so that QTest data columns can hold
// them and QFETCH can read them back. UserSearch is not registered, which is why its data rows
// carry it as an int.
Q_DECLARE_METATYPE(trevo::NewUserCheck)
Q_DECLARE_METATYPE(trevo::NameRule)
Q_DECLARE_METATYPE(trevo::PropertiesCheck)
Q_DECLARE_METATYPE(trevo::UserChange)
Q_DECLARE_METATYPE(trevo::ActorCheck)

namespace {
// A user's row as the properties window holds it, the account's id and status aside.
UserRecord properties(int empId)
{
    UserRecord user;
    user.empId = empId;
    user.loginName = QStringLiteral("Carl");
    user.firstName = QStringLiteral("Carl");
    user.lastName = QStringLiteral("Berg");
    user.email = QStringLiteral("carl@x.org");
    user.depart = QStringLiteral("Sales");
    user.jobTitle = QStringLiteral("Clerk");
    // The address holds a line break, so a multi-line address goes through the save and read-back
    // unchanged.
    user.address = QStringLiteral("1 High St\nTown");
    user.phone = QStringLiteral("555");
    // "User" is the permission the properties checks accept as written. The lowercase "user" is
    // refused as unknown.
    user.permission = QStringLiteral("User");
    return user;
}

// Only the login and the Administrator permission are set; every other field keeps the fixture's
// default. In the tests below those defaults make the account an active administrator whose first
// name reads back as "Ann".
Fixture::User administratorAccount(const QString& login)
{
    Fixture::User user;
    user.login = login;
    user.permission = QStringLiteral("Administrator");
    return user;
}

// Every box that the creation check requires is filled, and password and confirmation match letter
// for letter. E-mail, address and phone stay empty, which still passes, so each test sets only
// what it examines.
NewUserForm completeForm()
{
    NewUserForm form;
    form.loginName = QStringLiteral("Carl");
    form.firstName = QStringLiteral("Carl");
    form.lastName = QStringLiteral("Berg");
    form.permission = QStringLiteral("User");
    form.department = QStringLiteral("Sales");
    form.jobTitle = QStringLiteral("Clerk");
    form.password = QStringLiteral("Pass word");
    form.confirmation = QStringLiteral("Pass word");
    return form;
}
} // namespace

// m_cn, f, reset(), openShared() and useMinimumHashCost() come from the CoreFixture base. Each
// test in this class uses them as the connection under test and as the helper that seeds and
// queries that same database.
class UserAccountsTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // Runs the form through withDefaults, as the window would, then creates the user as the
    // fixture's administrator. Calling f.administrator() adds that account when it is missing, so
    // the first user created through here gets id 2.
    CreateUserResult create(const NewUserForm& form) { return createUser(m_cn, f.administrator(), withDefaults(form)); }
    // The table name is pasted into the SQL. This helper only ever receives the fixed table names
    // written in this class.
    int count(const QString& table) { return f.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(); }

private slots:
    // Runs once before any test, so every password hash made in this run, including those made by
    // the child processes' parent setup, uses the minimum cost setting.
    void initTestCase() { useMinimumHashCost(true); }

    // QTest calls this before every test function. The database tests get a freshly reset and
    // reopened shared database, so ids start at 1 and no rows are carried over. A QVERIFY failing
    // here fails that test.
    void init()
    {
        // The rules over values need no database.
        static const QStringList rulesOnly{"emailRule",    "checksInOrder",
                                           "checkDetails", "defaultsOfEmptyFields",
                                           "keysAndCase",  "propertiesChecksInOrder"};
        // The match is on the test function's name. A test renamed or added to the pure-rule group
        // must be listed here, or it pays for a database reset it does not need.
        if (rulesOnly.contains(QLatin1String(QTest::currentTestFunction())))
            return;
        // The reset has to come before the open, so the connection sees the emptied database
        // rather than the previous test's rows.
        reset();
        QVERIFY(openShared());
    }

    // The rows trace the e-mail rule. Blanks around the address are trimmed before anything else,
    // and what remains must be at least five characters long. It must start with a letter or
    // digit, hold exactly one @, have no two dots in a row, and use only ASCII letters, digits,
    // dots, dashes and underscores. For example, " a@bc " trims to four characters and fails.
    void emailRule_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("five characters") << "a@b.c" << true;
        QTest::newRow("four characters") << "a@bc" << false;
        // The rule does not require anything after the @, so an address ending in @ is accepted
        // once it is long enough.
        QTest::newRow("ends in @") << "abcd@" << true;
        QTest::newRow("blanks around") << "  ann@x.org  " << true;
        QTest::newRow("blanks make it long enough") << " a@bc " << false;
        QTest::newRow("blank inside") << "ann @x.org" << false;
        QTest::newRow("leading @") << "@ann.org" << false;
        QTest::newRow("leading dot") << ".ann@x.org" << false;
        QTest::newRow("leading underscore") << "_ann@x.org" << false;
        QTest::newRow("leading dash") << "-ann@x.org" << false;
        QTest::newRow("two dots") << "ann@x..org" << false;
        QTest::newRow("two @") << "ann@x@y.org" << false;
        QTest::newRow("no @") << "ann.x.org" << false;
        QTest::newRow("plus") << "ann+1@x.org" << false;
        QTest::newRow("apostrophe") << "o'neil@x.org" << false;
        // "(None)" is the text withDefaults stores for an empty e-mail, and it is not itself a
        // valid address.
        QTest::newRow("(None)") << "(None)" << false;
        QTest::newRow("accented letter") << QString::fromUtf8("jos\u00e9@x.org") << false;
        QTest::newRow("digits, dash, underscore") << "a_b-9@x-y.org" << true;
    }

    void emailRule()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(validEmail(address), valid);
    }

    // The order of the rows is the order in which checkNewUser runs its checks. The "emptied"
    // column names the first box to clear; the text is what newUserCheckText gives for that
    // result.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<NewUserCheck>("check");
        QTest::addColumn<QString>("text");
        // Each row empties its box and every box after it in the check order, so the first check that fails is the
        // row's own.
        QTest::newRow("login name") << "loginName" << NewUserCheck::LoginNameMissing << "Please enter the login name.";
        QTest::newRow("permission") << "permission" << NewUserCheck::PermissionMissing
                                    << "Please select user permissions.";
        QTest::newRow("department") << "department" << NewUserCheck::DepartmentMissing
                                    << "Please select a department. You can create a new department or choose an "
                                       "existing department from the drop down list.";
        QTest::newRow("job title") << "jobTitle" << NewUserCheck::JobTitleMissing
                                   << "Please select a job title. You can create a new job title or choose an existing "
                                      "job title from the drop down list.";
        QTest::newRow("password") << "password" << NewUserCheck::PasswordMissing << "Please enter the password.";
        // This row clears the confirmation and the e-mail, and the test also changes the password.
        // So both password boxes are filled but differ, while the empty e-mail passes its own
        // check.
        QTest::newRow("confirmation") << "confirmation" << NewUserCheck::PasswordNotConfirmed
                                      << "The password was not correctly confirmed. Please ensure that the password "
                                         "and confirmation match exactly.";
        QTest::newRow("e-mail") << "email" << NewUserCheck::EmailInvalid << "Please enter a valid email address";
        // An empty name clears no box, so the full form passes, and the Passed result has an empty
        // message.
        QTest::newRow("all there") << "" << NewUserCheck::Passed << "";
    }

    void checksInOrder()
    {
        QFETCH(QString, emptied);
        QFETCH(NewUserCheck, check);
        QFETCH(QString, text);
        NewUserForm form = completeForm();
        form.email = QStringLiteral("carl@x.org");
        // This list must stay in the same order as the boxes array below and as the check order in
        // the data rows, because an index into one selects the matching box in the other.
        const QStringList order{QStringLiteral("loginName"),  QStringLiteral("permission"),
                                QStringLiteral("department"), QStringLiteral("jobTitle"),
                                QStringLiteral("password"),   QStringLiteral("confirmation"),
                                QStringLiteral("email")};
        QString* boxes[] = {&form.loginName, &form.permission,   &form.department, &form.jobTitle,
                            &form.password,  &form.confirmation, &form.email};
        // For example, "jobTitle" has index 3, so the job title, password, confirmation and e-mail
        // are cleared. The department before it stays filled, and the job title check is the first
        // to fail. An empty name yields the list's size, so nothing is cleared.
        const qsizetype from = emptied.isEmpty() ? order.size() : order.indexOf(emptied);
        for (qsizetype i = from; i < order.size(); ++i)
            *boxes[i] = QString();
        if (check == NewUserCheck::PasswordNotConfirmed)
            form.password = QStringLiteral("x"); // a confirmation that differs
        // Clearing the e-mail alone would pass, because an empty e-mail is not checked. So this
        // row gives it an address with two @ signs instead.
        if (check == NewUserCheck::EmailInvalid)
            form.email = QStringLiteral("carl@x@y");
        QCOMPARE(checkNewUser(form), check);
        QCOMPARE(newUserCheckText(check), text);
    }

    void checkDetails()
    {
        // Starting from a passing form, each step changes one box to show which check it does or
        // does not reach.
        NewUserForm form = completeForm();
        form.loginName = QStringLiteral(" "); // only blanks passes: a box is empty only with no character at all
        // The confirmation differs from the password only in the case of its first letter.
        form.confirmation = QStringLiteral("pass word");
        QCOMPARE(checkNewUser(form), NewUserCheck::PasswordNotConfirmed); // letter case counts
        form.confirmation = form.password;
        form.email = QString(); // an empty e-mail is not checked
        QCOMPARE(checkNewUser(form), NewUserCheck::Passed);
    }

    void defaultsOfEmptyFields()
    {
        // The form's first and last names are cleared while the login name stays "Carl". This
        // shows that the two name fields fall back differently.
        NewUserForm form = completeForm();
        form.firstName.clear();
        form.lastName.clear();
        const NewUser user = withDefaults(form);
        // An empty first name takes the login name, while every other empty optional field becomes
        // "(None)".
        QCOMPARE(user.firstName, QStringLiteral("Carl"));
        QCOMPARE(user.lastName, QStringLiteral("(None)"));
        QCOMPARE(user.email, QStringLiteral("(None)"));
        QCOMPARE(user.address, QStringLiteral("(None)"));
        QCOMPARE(user.phone, QStringLiteral("(None)"));
        // The e-mail rule trims blanks before checking, but withDefaults keeps the surrounding
        // blanks in the stored value.
        form.email = QStringLiteral("  carl@x.org ");
        QCOMPARE(withDefaults(form).email, form.email); // stored as typed
    }

    // The row as the login expects it: an Argon2id hash that verifies, the gate flags' defaults, "Active".
    void createdRow()
    {
        // Asking for the administrator first creates that account, so the new user's id is the
        // administrator's plus one.
        const int admin = f.administrator().empId;
        NewUserForm form = completeForm();
        form.email = QStringLiteral("carl@x.org");
        form.address = QStringLiteral("1 High St");
        form.phone = QStringLiteral("555 1234");
        form.permission = QStringLiteral("Administrator");
        const CreateUserResult result = create(form);
        QCOMPARE(result.outcome, CreateUserOutcome::Created);
        QCOMPARE(result.empId, admin + 1);
        // The query names the columns explicitly, so the indexes used below follow this select
        // list and not the table's layout.
        const QList<QVariantList> rows = f.rows(
            QStringLiteral("select Emp_Id, login_name, first_name, last_name, Email, Address, phno, Depart, jobtitle, "
                           "Permission, Status, RunStatus, SignStatus, pasword from Employees where Emp_Id = ?"),
            {result.empId});
        QCOMPARE(rows.size(), 1);
        const QVariantList& row = rows.first();
        // The first eleven columns are compared as values, up to Status, which a new account
        // always gets as "Active".
        QCOMPARE(row.mid(0, 11), (QVariantList{admin + 1, "Carl", "Carl", "Berg", "carl@x.org", "1 High St", "555 1234",
                                               "Sales", "Clerk", "Administrator", "Active"}));
        // RunStatus and SignStatus start at 0, which is the closed gate that the login tests open
        // explicitly.
        QCOMPARE(row.at(11).toInt(), 0);
        QCOMPARE(row.at(12).toInt(), 0);
        const QString hash = row.at(13).toString();
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
        // The stored hash verifies against the exact password and not against the same words in
        // another letter case.
        QVERIFY(verifyPassword(QStringLiteral("Pass word"), hash));
        QVERIFY(!verifyPassword(QStringLiteral("pass word"), hash));
        // The new department and job title are added once.
        QCOMPARE(f.rows(QStringLiteral("select DepartmentName from CompanyDepartments")),
                 (QList<QVariantList>{{"Sales"}}));
        QCOMPARE(f.rows(QStringLiteral("select JobTitle from JobTitle")), (QList<QVariantList>{{"Clerk"}}));
        // A second user in "SALES" reuses the existing "Sales" department and the "Clerk" job
        // title. Department names are matched regardless of letter case, so the counts stay at one
        // each.
        form.loginName = QStringLiteral("Dora");
        form.department = QStringLiteral("SALES");
        QCOMPARE(create(form).outcome, CreateUserOutcome::Created);
        QCOMPARE(count(QStringLiteral("CompanyDepartments")), 1);
        QCOMPARE(count(QStringLiteral("JobTitle")), 1);
    }

    // A new user logs in once the server console has opened the gate.
    void newUserLogsIn()
    {
        QCOMPARE(create(completeForm()).outcome, CreateUserOutcome::Created);
        // The login is gated on the RunStatus flag. A freshly created account has it at 0, so the
        // first attempt is refused as GateClosed before the password is even judged.
        const LoginRules main{GateFlag::RunStatus, {}, {}};
        QCOMPARE(checkLogin(m_cn, QStringLiteral("carl"), QStringLiteral("Pass word"), main).outcome,
                 LoginOutcome::GateClosed);
        QVERIFY(openGate(m_cn));
        // The login name is typed in lower case and still finds "Carl", so logins match regardless
        // of letter case.
        const LoginResult result = checkLogin(m_cn, QStringLiteral("carl"), QStringLiteral("Pass word"), main);
        QCOMPARE(result.outcome, LoginOutcome::Accepted);
        QCOMPARE(result.user.fullName(), QStringLiteral("Carl Berg"));
        // The login name matches in any case, but the password's case counts, so this attempt
        // reaches the password check and fails there.
        QCOMPARE(checkLogin(m_cn, QStringLiteral("Carl"), QStringLiteral("pass word"), main).outcome,
                 LoginOutcome::WrongPassword);
    }

    void nextIdAfterTheLargest()
    {
        QCOMPARE(nextUserId(m_cn), std::optional<int>(1)); // an empty table
        QCOMPARE(f.administrator().empId, 1);
        const CreateUserResult result = create(completeForm());
        QCOMPARE(result.outcome, CreateUserOutcome::Created);
        QCOMPARE(result.empId, 2);
        // The next id is the largest present plus one: after ids 1 and 2 it is 3.
        QCOMPARE(nextUserId(m_cn), std::optional<int>(3));
    }

    // The id shown in the window is only a guess: a user added meanwhile elsewhere does not make two rows share it.
    void idTakenAtTheInsert()
    {
        f.administrator();
        // This is the id a window would show before saving: one more than the administrator's id
        // 1.
        const std::optional<int> shown = nextUserId(m_cn);
        QCOMPARE(shown, std::optional<int>(2));
        // Another workstation takes id 2 between the guess and the save.
        f.addUser(QStringLiteral("elsewhere"));
        // The creation picks its id at the insert itself, so it gets 3 instead of colliding on the
        // shown 2.
        const CreateUserResult result = create(completeForm());
        QCOMPARE(result.outcome, CreateUserOutcome::Created);
        QCOMPARE(result.empId, 3);
        // Three distinct ids over the three rows means no id was used twice.
        QCOMPARE(f.scalar(QStringLiteral("select count(distinct Emp_Id) from Employees")).toInt(), 3);
    }

    // A project row named like the new user's department gives a membership only when its type is
    // "Department".
    void departmentAsProjectMembership_data()
    {
        QTest::addColumn<QString>("projectType");
        QTest::addColumn<int>("memberships");
        QTest::newRow("department") << "Department" << 1;
        QTest::newRow("project") << "Project" << 0;
    }

    void departmentAsProjectMembership()
    {
        QFETCH(QString, projectType);
        QFETCH(int, memberships);
        // The project's own status is "Completed", but the membership row written for the user
        // gets "In progress".
        QVERIFY(
            f.exec(QStringLiteral("insert into CompanyProjects (ProjectName, Status, ProjectType) values (?, ?, ?)"),
                   {QStringLiteral("Sales"), QStringLiteral("Completed"), projectType}));
        const CreateUserResult result = create(completeForm());
        QCOMPARE(result.outcome, CreateUserOutcome::Created);
        const QList<QVariantList> rows = f.rows(QStringLiteral("select Emp_Id, UserProject, Status from UserProject"));
        QCOMPARE(rows.size(), memberships);
        if (memberships)
            QCOMPARE(rows.first(), (QVariantList{result.empId, "Sales", "In progress"}));
    }

    // A login name taken in any letter case is refused; the department, job title and membership go with it.
    void loginNameTaken()
    {
        f.administrator();
        // The existing account is spelled "Carl", and the new form asks for "cARL".
        f.addUser(QStringLiteral("Carl"));
        QVERIFY(f.exec(QStringLiteral("insert into CompanyProjects (ProjectName, ProjectType) values (?, ?)"),
                       {QStringLiteral("Sales"), QStringLiteral("Department")}));
        NewUserForm form = completeForm();
        form.loginName = QStringLiteral("cARL");
        QCOMPARE(create(form).outcome, CreateUserOutcome::LoginNameTaken);
        // Only the administrator and the existing Carl remain. Although a Department project named
        // "Sales" exists, no department, job title or membership row was written for the refused
        // creation.
        QCOMPARE(count(QStringLiteral("Employees")), 2);
        QCOMPARE(count(QStringLiteral("CompanyDepartments")), 0);
        QCOMPARE(count(QStringLiteral("JobTitle")), 0);
        QCOMPARE(count(QStringLiteral("UserProject")), 0);
    }

    // A failing insert leaves nothing of the creation behind.
    void failureWritesNothing()
    {
        const Actor admin = f.administrator();
        // The trigger makes every insert into Employees abort, so the creation fails partway
        // through its writes.
        QVERIFY(f.exec(QStringLiteral("create trigger refuse before insert on Employees "
                                      "begin select raise(abort, 'refused'); end")));
        QCOMPARE(create(completeForm()).outcome, CreateUserOutcome::Failed);
        // The department and job title rows that a creation adds are absent too, so all of its
        // rows stand or fall together.
        QCOMPARE(count(QStringLiteral("Employees")), 1);
        QCOMPARE(count(QStringLiteral("CompanyDepartments")), 0);
        QCOMPARE(count(QStringLiteral("JobTitle")), 0);

        // A default-constructed QSqlDatabase is invalid and never open. Each function given one
        // reports Failed instead of a result.
        QSqlDatabase closed;
        QCOMPARE(createUser(closed, admin, withDefaults(completeForm())).outcome, CreateUserOutcome::Failed);
        QCOMPARE(createDepartment(closed, admin, QStringLiteral("Sales")), DepartmentOutcome::Failed);
    }

    // Whatever a box holds is stored as that text.
    void quotesAndSqlStoredAsText()
    {
        const QString sql = QStringLiteral("x'); delete from Employees; --");
        // The NewUser is filled directly, with no checkNewUser or withDefaults. Values that the
        // typing rules would refuse, such as apostrophes and semicolons, therefore reach
        // createUser unchanged.
        NewUser user;
        user.loginName = QStringLiteral("O'Neil ") + sql;
        user.firstName = QStringLiteral("D'Arcy");
        user.lastName = sql;
        user.password = QStringLiteral("p'w");
        user.email = QStringLiteral("o'neil@x.org");
        user.address = QStringLiteral("1 King's Road") + sql;
        user.phone = QStringLiteral("'555'");
        user.department = QStringLiteral("R'n'D") + sql;
        user.jobTitle = QStringLiteral("Chief's aide") + sql;
        user.permission = QStringLiteral("User");
        const CreateUserResult result = createUser(m_cn, f.administrator(), user);
        QCOMPARE(result.outcome, CreateUserOutcome::Created);
        // Each column reads back exactly as given, including the quotes and the SQL-like tail, and
        // the extra statement did not delete any rows.
        QCOMPARE(f.rows(QStringLiteral("select login_name, first_name, last_name, Email, Address, phno, Depart, "
                                       "jobtitle from Employees where Emp_Id = ?"),
                        {result.empId}),
                 (QList<QVariantList>{{user.loginName, user.firstName, user.lastName, user.email, user.address,
                                       user.phone, user.department, user.jobTitle}}));
        QVERIFY(verifyPassword(
            user.password,
            f.scalar(QStringLiteral("select pasword from Employees where Emp_Id = ?"), {result.empId}).toString()));
        // The new department and job title are listed by their full text, SQL-like tail included.
        QCOMPARE(departmentNames(m_cn).rows, QStringList{user.department});
        QCOMPARE(jobTitles(m_cn).rows, QStringList{user.jobTitle});
        // A department named by the SQL text alone is a different name from the one above, so it
        // is created as a second department.
        QCOMPARE(createDepartment(m_cn, f.administrator(), sql), DepartmentOutcome::Created);
        QCOMPARE(count(QStringLiteral("CompanyDepartments")), 2);
    }

    // Two administrators creating users and departments at the same moment on two workstations.
    void twoCreatorsAtOnce()
    {
        QCOMPARE(f.administrator().empId, 1); // the creators act as Emp_Id 1
        // The test's own connection is closed before the two child processes start writing, so
        // only the children hold the database during the race.
        f.db().close();
        constexpr int kEach = 15;
        // Each child is given the word "create", its own prefix and a count. Both start before
        // either is awaited, so their creations overlap.
        QProcess creators[2];
        const QString prefixes[2] = {QStringLiteral("a"), QStringLiteral("b")};
        for (int i = 0; i < 2; ++i) {
            creators[i].start(QStringLiteral(TREVO_CORE_CHILD),
                              {QStringLiteral("create"), prefixes[i], QString::number(kEach)});
            QVERIFY(creators[i].waitForStarted());
        }
        int departmentsCreated = 0;
        for (QProcess& creator : creators) {
            // Each child gets up to 120000 ms, two minutes, to finish all of its creations.
            QVERIFY(creator.waitForFinished(120000));
            const QString line = QString::fromLocal8Bit(creator.readAllStandardOutput()).trimmed();
            // The child prints one summary line. It must begin with the full count of users and
            // end with zero failures; on a mismatch the line itself is shown.
            QVERIFY2(line.startsWith(QStringLiteral("users=%1 ").arg(kEach)) &&
                         line.endsWith(QLatin1String(" failed=0")),
                     qPrintable(line));
            // The second blank-separated field holds a count after its "=". For example, a field
            // reading "x=7" adds 7 to the total.
            departmentsCreated += line.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('='), 1).toInt();
        }
        // Thirty-one rows with thirty-one distinct ids and a largest id of 31 means the ids run
        // from 1 to 31 without a gap or a duplicate.
        QCOMPARE(count(QStringLiteral("Employees")), 1 + 2 * kEach);
        QCOMPARE(f.scalar(QStringLiteral("select count(distinct Emp_Id) from Employees")).toInt(), 1 + 2 * kEach);
        QCOMPARE(f.scalar(QStringLiteral("select max(Emp_Id) from Employees")).toInt(), 1 + 2 * kEach);
        // Each department once, and each reported created by exactly one of the two.
        QCOMPARE(count(QStringLiteral("CompanyDepartments")), 1 + kEach); // "Staff" and D1 ... D15
        // The reported counts add up to fifteen, one per D department, so no department was
        // claimed as created by both children.
        QCOMPARE(departmentsCreated, kEach);
    }

    void newDepartment()
    {
        const Actor admin = f.administrator();
        QCOMPARE(createDepartment(m_cn, admin, QStringLiteral("Sales")), DepartmentOutcome::Created);
        // An existing name in another letter case counts as present, so "sales" reports Exists and
        // adds no row.
        QCOMPARE(createDepartment(m_cn, admin, QStringLiteral("sales")), DepartmentOutcome::Exists);
        QCOMPARE(createDepartment(m_cn, admin, QStringLiteral("Accounts")), DepartmentOutcome::Created);
        const NameList names = departmentNames(m_cn);
        QVERIFY(names.ok);
        // The names come back in alphabetical order: "Accounts" is listed first although it was
        // created last.
        QCOMPARE(names.rows, (QStringList{QStringLiteral("Accounts"), QStringLiteral("Sales")}));
    }

    // A user with empty fields is listed, and so is everyone after him.
    void everyUserListed()
    {
        Fixture::User ann;
        ann.login = QStringLiteral("ann");
        ann.permission = QStringLiteral("Administrator");
        f.addUser(ann);
        // This row sets only id, login and permission, leaving every other column without a value,
        // which is the case the listing must survive.
        QVERIFY(f.exec(QStringLiteral("insert into Employees (Emp_Id, login_name, Permission) values (2, 'empty', "
                                      "'User')")));
        f.addPerson(QStringLiteral("cid"), QStringLiteral("Cid"), QStringLiteral("Moe"));
        const UserListing all = listUsers(m_cn);
        QVERIFY(all.ok);
        QCOMPARE(all.rows.size(), 3);
        // The listing is in id order, so the bare row is second. Its full name is a single blank,
        // because the empty first and last names are still joined with one blank. Its department
        // and status read as empty strings.
        const UserRow& empty = all.rows.at(1);
        QCOMPARE(
            (QStringList{empty.loginName, empty.empId, empty.fullName, empty.depart, empty.permission, empty.status}),
            (QStringList{"empty", "2", " ", "", "User", ""}));
        const UserRow& last = all.rows.at(2);
        QCOMPARE((QStringList{last.loginName, last.empId, last.fullName, last.depart, last.permission, last.status}),
                 (QStringList{"cid", "3", "Cid Moe", "Staff", "User", "Active"}));

        // The filter compares the permission column. It returns the bare row and "cid", but not
        // the administrator "ann".
        const UserListing users = listUsers(m_cn, QStringLiteral("User"));
        QCOMPARE(users.rows.size(), 2);
        QCOMPARE(users.rows.first().loginName, QStringLiteral("empty"));
        QCOMPARE(listUsers(m_cn, QStringLiteral("Administrator")).rows.size(), 1);

        QSqlDatabase closed;
        QVERIFY(!listUsers(closed).ok);
    }

    void companyName()
    {
        const TableField& company = TableField::CompanyName;
        // A reset database already holds a Company row with this name.
        QCOMPARE(displayOneField(m_cn, company)->toString(), QStringLiteral("Varnel Test"));
        QVERIFY(f.exec(QStringLiteral("delete from Company")));
        // With no Company row, the read still succeeds; it returns a present optional holding a
        // null QVariant, not an empty optional.
        QCOMPARE(displayOneField(m_cn, company), std::optional<QVariant>(QVariant()));
        const Actor admin = f.administrator();
        // An update with no row to change reports Failed and does not insert one, as the count
        // below shows.
        QCOMPARE(upDateOneField(m_cn, admin, company, QStringLiteral("Nobody")), WriteOutcome::Failed);
        QCOMPARE(count(QStringLiteral("Company")), 0);

        QVERIFY(f.exec(QStringLiteral("insert into Company (CompanyName) values ('Old Name')")));
        QCOMPARE(displayOneField(m_cn, company)->toString(), QStringLiteral("Old Name"));
        const QString name = QStringLiteral("Bob's Tools'; drop table Company; --");
        // A name with quotes and SQL is stored and read back exactly, and the Company table
        // survives.
        QCOMPARE(upDateOneField(m_cn, admin, company, name), WriteOutcome::Done);
        QCOMPARE(displayOneField(m_cn, company)->toString(), name);
        // An empty string is a value that can be written, and it reads back as an empty string.
        QCOMPARE(upDateOneField(m_cn, admin, company, QString()), WriteOutcome::Done);
        QCOMPARE(displayOneField(m_cn, company)->toString(), QString());

        QSqlDatabase closed;
        // On an unopened connection the read gives an empty optional, which is different from the
        // null value above.
        QVERIFY(!displayOneField(closed, company));
        QCOMPARE(upDateOneField(closed, admin, company, QStringLiteral("X")), WriteOutcome::Failed);
    }

    // What each right needs of the acting account as stored now: a session any active account, the desk a
    // receptionist's or an administrator's, administration an administrator's (letter case counting).
    void actingAccount_data()
    {
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("allowed"); // the rights it has: S(ession), D(esk), A(dministration)
        // Each row's third value lists the letters of the rights the account must be granted. A
        // letter that is absent must be refused.
        QTest::newRow("active administrator") << "Administrator"
                                              << "Active"
                                              << "SDA";
        QTest::newRow("deactivated administrator") << "Administrator"
                                                   << "Inactive"
                                                   << "";
        QTest::newRow("demoted") << "User"
                                 << "Active"
                                 << "S";
        QTest::newRow("receptionist") << "Receptionist"
                                      << "Active"
                                      << "SD";
        // The permission must match "Receptionist" exactly, so the lowercase spelling only keeps
        // the session any active account has.
        QTest::newRow("receptionist in other letters") << "receptionist"
                                                       << "Active"
                                                       << "S";
        // Status must be exactly "Active", so "active" counts as inactive and refuses every right.
        QTest::newRow("\"active\" in other letters") << "Administrator"
                                                     << "active"
                                                     << "";
    }

    void actingAccount()
    {
        QFETCH(QString, permission);
        QFETCH(QString, status);
        QFETCH(QString, allowed);
        Fixture::User user;
        user.login = QStringLiteral("boss");
        user.permission = permission;
        user.status = status;
        // addUser returns the new account's id, and it is the only account, so id + 1 names no
        // account.
        const int id = f.addUser(user);
        // The same account is checked for all three rights. The letter in each pair is looked up
        // in the row's allowed string.
        for (const auto& [letter, right] :
             {std::pair{'S', Right::Session}, std::pair{'D', Right::Desk}, std::pair{'A', Right::Administration}}) {
            const ActorCheck check = checkActor(m_cn, {id, right});
            QCOMPARE(check == ActorCheck::Allowed, allowed.contains(QLatin1Char(letter)));
            // A refusal gives its reason. Inactive takes precedence whenever the status is not
            // exactly kActive; only an active account is told it is NotEntitled.
            if (check != ActorCheck::Allowed)
                QCOMPARE(check, status == kActive ? ActorCheck::NotEntitled : ActorCheck::Inactive);
            QCOMPARE(checkActor(m_cn, {id + 1, right}), ActorCheck::Inactive); // no such account
            QSqlDatabase closed;
            // An unopened connection reports Failed for every right, never a refusal that could be
            // mistaken for the account's state.
            QCOMPARE(checkActor(closed, {id, right}), ActorCheck::Failed);
        }
        // isActiveAdministrator agrees with the Administration right in every row.
        QCOMPARE(isActiveAdministrator(m_cn, id), allowed.contains(QLatin1Char('A')));
    }

    void keysAndCase_data()
    {
        QTest::addColumn<NameRule>("rule");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepted");
        // Each row asks whether one key typed after the current text is accepted under a rule.
        // Some rules depend on whether the text is still empty, as with a leading blank or digit.
        QTest::newRow("login: leading blank") << NameRule::LoginName << ""
                                              << " " << false;
        QTest::newRow("login: leading digit") << NameRule::LoginName << ""
                                              << "7" << true;
        QTest::newRow("login: inner blank") << NameRule::LoginName << "a"
                                            << " " << true;
        QTest::newRow("login: dot") << NameRule::LoginName << "a"
                                    << "." << false;
        QTest::newRow("person: digit") << NameRule::PersonName << "a"
                                       << "7" << false;
        QTest::newRow("person: inner blank") << NameRule::PersonName << "a"
                                             << " " << true;
        QTest::newRow("person: accented") << NameRule::PersonName << "a" << QString::fromUtf8("\u00e9") << false;
        // A list name may not begin with a digit or a blank, but may hold digits later on.
        QTest::newRow("list: leading digit") << NameRule::ListName << ""
                                             << "7" << false;
        QTest::newRow("list: leading blank") << NameRule::ListName << ""
                                             << " " << false;
        QTest::newRow("list: later digit") << NameRule::ListName << "R"
                                           << "7" << true;
        QTest::newRow("list: apostrophe") << NameRule::ListName << "R"
                                          << "'" << false;
        // Free text refuses only the apostrophe among these keys.
        QTest::newRow("free: apostrophe") << NameRule::FreeText << ""
                                          << "'" << false;
        QTest::newRow("free: anything else") << NameRule::FreeText << ""
                                             << "(" << true;
    }

    void keysAndCase()
    {
        QFETCH(NameRule, rule);
        QFETCH(QString, current);
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        // Only the first character of the key column is passed, as one key press.
        QCOMPARE(acceptsKey(rule, current, key.front()), accepted);
        // Each word gets a capital first letter and lowercase after it. The double blank is kept,
        // so words are not re-joined. This check does not depend on the row and runs once per row.
        QCOMPARE(properCase(QStringLiteral("aNN  mARIE lee")), QStringLiteral("Ann  Marie Lee"));
    }

    // ---- changes of one account ----

    // The new password is stored as an Argon2id hash: the user logs in with it and no longer with the old one.
    void passwordReset()
    {
        // Carl is created with the password "old one" and his gate is still closed.
        const int id = f.addUser(QStringLiteral("carl"), QStringLiteral("old one"));
        QCOMPARE(resetPassword(m_cn, f.administrator(), id, QStringLiteral("New 'one")), UserChange::Saved);
        const QString stored =
            f.scalar(QStringLiteral("select pasword from Employees where Emp_Id = ?"), {id}).toString();
        QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
        // The stored text does not contain the new password in plain form.
        QVERIFY(!stored.contains(QLatin1String("New")));
        // Every row's RunStatus is set to 1 directly so the logins below reach the password check.
        QVERIFY(f.exec(QStringLiteral("update Employees set RunStatus = 1")));
        const auto login = [this](const QString& password) {
            return checkLogin(m_cn, QStringLiteral("carl"), password, {}).outcome;
        };
        QCOMPARE(login(QStringLiteral("New 'one")), LoginOutcome::Accepted);
        // After the reset the old password is refused as wrong, not as an unknown account.
        QCOMPARE(login(QStringLiteral("old one")), LoginOutcome::WrongPassword);
        QCOMPARE(resetPassword(m_cn, f.administrator(), id, QStringLiteral(" ")), UserChange::Saved); // one blank
        QCOMPARE(login(QStringLiteral(" ")), LoginOutcome::Accepted);
    }

    // A change whose update matches no account is no success, and writes nothing.
    void noSuchUser()
    {
        // The actor holds the Administration right and is an active administrator, so the only
        // reason for refusal left is the missing account.
        const Actor boss{f.addUser(administratorAccount(QStringLiteral("boss"))), Right::Administration};
        // A snapshot of every Employees row, taken to prove that none of the refused changes
        // writes anything.
        const QList<QVariantList> before = f.rows(QStringLiteral("select * from Employees"));
        // No account has id 99; the record still names a login that nobody uses.
        UserRecord user = properties(99);
        user.loginName = QStringLiteral("Nobody");
        QCOMPARE(resetPassword(m_cn, boss, 99, QStringLiteral("x")), UserChange::NoSuchUser);
        QCOMPARE(setStatus(m_cn, boss, 99, QStringLiteral("Inactive")), UserChange::NoSuchUser);
        QCOMPARE(setPermission(m_cn, boss, 99, QStringLiteral("User")), UserChange::NoSuchUser);
        // The department exists, so saveProperties is refused for the missing account and not for
        // an unknown department.
        QVERIFY(f.exec(QStringLiteral("insert into CompanyDepartments (DepartmentName) values ('Sales')")));
        QCOMPARE(saveProperties(m_cn, boss, user), UserChange::NoSuchUser);
        QCOMPARE(saveUserInfo(m_cn, boss, user), UserChange::NoSuchUser);
        QCOMPARE(f.rows(QStringLiteral("select * from Employees")), before);
        QCOMPARE(count(QStringLiteral("JobTitle")), 0); // the job title of the failed save went with it

        QSqlDatabase closed;
        // On an unopened connection the outcome is Failed, not NoSuchUser, so a caller can tell a
        // missing account from a broken connection.
        QCOMPARE(setStatus(closed, boss, 1, QStringLiteral("Inactive")), UserChange::Failed);
        QCOMPARE(saveUserInfo(closed, boss, user), UserChange::Failed);
    }

    void lastActiveAdministrator_data()
    {
        // The second account decides whether the boss is the last active administrator. It counts
        // only with "Administrator" spelled exactly and status "Active".
        QTest::addColumn<QString>("otherPermission"); // of a second account
        QTest::addColumn<QString>("otherStatus");
        QTest::addColumn<QString>("change"); // of the first account, an active administrator
        QTest::addColumn<UserChange>("outcome");
        const auto refused = UserChange::LastAdministrator;
        QTest::newRow("deactivating the only one") << "User"
                                                   << "Active"
                                                   << "deactivate" << refused;
        QTest::newRow("demoting the only one") << "User"
                                               << "Active"
                                               << "demote" << refused;
        // Demoting through the properties window is refused like a direct demotion.
        QTest::newRow("demoting in the properties") << "User"
                                                    << "Active"
                                                    << "properties" << refused;
        QTest::newRow("the other one is inactive") << "Administrator"
                                                   << "Inactive"
                                                   << "deactivate" << refused;
        // "administrator" in lowercase is not an administrator, so the boss is still the last one.
        QTest::newRow("the other one spells it otherwise") << "administrator"
                                                           << "Active"
                                                           << "demote" << refused;
        QTest::newRow("deactivating with another one") << "Administrator"
                                                       << "Active"
                                                       << "deactivate" << UserChange::Saved;
        QTest::newRow("demoting with another one") << "Administrator"
                                                   << "Active"
                                                   << "properties" << UserChange::Saved;
        // The properties are saved while the permission stays Administrator, so nothing needs
        // refusing.
        QTest::newRow("staying administrator") << "User"
                                               << "Active"
                                               << "stay" << UserChange::Saved;
    }

    // No change may leave the system without an active administrator; the refused change writes nothing.
    void lastActiveAdministrator()
    {
        QFETCH(QString, otherPermission);
        QFETCH(QString, otherStatus);
        QFETCH(QString, change);
        QFETCH(UserChange, outcome);
        // The boss is created first, and the other account takes the id right after his.
        const int boss = f.addUser(administratorAccount(QStringLiteral("boss")));
        Fixture::User other;
        other.login = QStringLiteral("other");
        other.permission = otherPermission;
        other.status = otherStatus;
        f.addUser(other);
        // The department named in properties() must exist, or saveProperties would refuse with
        // NoSuchDepartment.
        QVERIFY(f.exec(QStringLiteral("insert into CompanyDepartments (DepartmentName) values ('Sales')")));
        UserRecord user = properties(boss);
        user.loginName = QStringLiteral("boss");
        // The record lowers the permission to User in every row except "stay".
        user.permission = change == QLatin1String("stay") ? QStringLiteral("Administrator") : QStringLiteral("User");

        // He changes his own account.
        const Actor self{boss, Right::Administration};
        // The change picks one of three paths: setStatus, setPermission, or saveProperties with
        // the whole record.
        const UserChange done = change == QLatin1String("deactivate") ? setStatus(m_cn, self, boss, kInactive)
                                : change == QLatin1String("demote")   ? setPermission(m_cn, self, boss, kUser)
                                                                      : saveProperties(m_cn, self, user);
        QCOMPARE(done, outcome);
        // The boss is still an active administrator if his change was refused or he kept the
        // permission. For example, "deactivating with another one" is Saved and not "stay", so he
        // is no longer one.
        const bool bossStays = outcome == UserChange::LastAdministrator || change == QLatin1String("stay");
        QCOMPARE(isActiveAdministrator(m_cn, boss), bossStays);
        // Only a saved properties change writes the record's first name "Carl". Otherwise the
        // fixture's "Ann" remains, which shows that a refused save wrote no column.
        const bool propertiesSaved =
            outcome == UserChange::Saved && change != QLatin1String("deactivate") && change != QLatin1String("demote");
        QCOMPARE(f.scalar(QStringLiteral("select first_name from Employees where Emp_Id = ?"), {boss}).toString(),
                 propertiesSaved ? QStringLiteral("Carl") : QStringLiteral("Ann"));

        // A system that has no active administrator takes no administrator's change at all.
        QVERIFY(f.exec(QStringLiteral("update Employees set Status = 'Inactive'")));
        // With every account inactive, including the boss himself, even re-activating another
        // account is NotAllowed.
        QCOMPARE(setStatus(m_cn, self, boss + 1, kActive), UserChange::NotAllowed);
    }

    void propertiesChecksInOrder_data()
    {
        // Each name in the emptied column is matched as a substring, so one row can clear several
        // boxes.
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<PropertiesCheck>("check");
        QTest::addColumn<QString>("text");
        // This value is used both as the permission stored for the account and as the one chosen
        // in the window, unless a row clears or changes it.
        QTest::addColumn<QString>("permission"); // of the account as loaded, and as chosen when not emptied
        const QString please = QStringLiteral("Please select the user permissions");
        // With both the login name and the permission cleared, the login name is reported, so it
        // is checked first. Its message ends with a blank.
        QTest::newRow("login name, permission too")
            << "login permission" << PropertiesCheck::LoginNameMissing << "Please enter the login name "
            << "User";
        QTest::newRow("permission") << "permission" << PropertiesCheck::PermissionMissing << please << "User";
        QTest::newRow("department") << "department" << PropertiesCheck::DepartmentMissing
                                    << "Please select a choose an existing department from the drop down list."
                                    << "User";
        QTest::newRow("job title") << "job" << PropertiesCheck::JobTitleMissing
                                   << "Please select a job title. You can create a new job title or choose an "
                                      "existing job title from the drop down list."
                                   << "User";
        // "user" in lowercase is not a known permission, and it gets the same message as a missing
        // permission.
        QTest::newRow("permission in small letters")
            << "small" << PropertiesCheck::PermissionUnknown << please << "User";
        QTest::newRow("all there") << "" << PropertiesCheck::Passed << ""
                                   << "User";
        // The desk's own word is the account's: kept as it stands, it passes; chosen for another account, it does
        // not.
        QTest::newRow("receptionist kept") << "" << PropertiesCheck::Passed << ""
                                           << "Receptionist";
        // The account is stored as a User, but the window chooses Receptionist for it, so the
        // choice is refused.
        QTest::newRow("receptionist given to a user")
            << "given" << PropertiesCheck::PermissionUnknown << please << "Receptionist";
    }

    void propertiesChecksInOrder()
    {
        QFETCH(QString, emptied);
        QFETCH(PropertiesCheck, check);
        QFETCH(QString, text);
        QFETCH(QString, permission);
        UserRecord user = properties(1);
        user.permission = permission;
        // The stored permission starts equal to the chosen one and changes only in the "given"
        // row.
        QString stored = permission;
        // First name, last name and e-mail are cleared in every row, so these rows also show that
        // those boxes may be empty.
        user.firstName.clear(); // names may be empty
        user.lastName.clear();
        user.email.clear();
        if (emptied.contains(QLatin1String("login")))
            user.loginName.clear();
        if (emptied.contains(QLatin1String("permission")))
            user.permission.clear();
        if (emptied.contains(QLatin1String("department")))
            user.depart.clear();
        if (emptied.contains(QLatin1String("job")))
            user.jobTitle.clear();
        if (emptied.contains(QLatin1String("small")))
            user.permission = QStringLiteral("user");
        if (emptied.contains(QLatin1String("given")))
            stored = kUser;
        // Only the chosen record and the stored permission are judged; no database is involved.
        QCOMPARE(checkProperties(user, stored), check);
        QCOMPARE(propertiesCheckText(check), text);
    }

    // The properties saved and read back; the login name is written only when no account has it.
    void propertiesSaved()
    {
        const Actor boss{f.addUser(administratorAccount(QStringLiteral("boss"))), Right::Administration};
        // Carl gets id 2, after the boss, and is then made inactive.
        const int carl = f.addUser(QStringLiteral("carl"));
        QVERIFY(f.exec(QStringLiteral("update Employees set Status = 'Inactive' where Emp_Id = ?"), {carl}));
        QVERIFY(f.exec(QStringLiteral("insert into CompanyDepartments (DepartmentName) values ('Sales')")));
        UserRecord user = properties(carl);
        user.loginName = QStringLiteral("Carl B");
        user.firstName = QStringLiteral("O'Neil");
        // The e-mail reads like a piece of SQL that would make the account an administrator. It is
        // saved as text, and the permission stays User.
        user.email = QStringLiteral("x', Permission='Administrator");
        QCOMPARE(saveProperties(m_cn, boss, user), UserChange::Saved);
        // The record is read back by id. value(0) gives an empty record when nothing is found, so
        // the comparison would fail rather than crash.
        const UserRecord stored = findUsers(m_cn, UserSearch::Id, carl).rows.value(0);
        user.status = QStringLiteral("Inactive"); // never written
        QCOMPARE((QStringList{stored.loginName, stored.firstName, stored.lastName, stored.email, stored.depart,
                              stored.jobTitle, stored.address, stored.phone, stored.permission, stored.status}),
                 (QStringList{user.loginName, user.firstName, user.lastName, user.email, user.depart, user.jobTitle,
                              user.address, user.phone, user.permission, user.status}));
        // The new job title "Clerk" from the record is added to the list on save.
        QCOMPARE(jobTitles(m_cn).rows, QStringList{"Clerk"}); // a new job title is added

        // The own login name in other letters is the account's own: not written.
        user.loginName = QStringLiteral("CARL B");
        QCOMPARE(saveProperties(m_cn, boss, user), UserChange::Saved);
        QCOMPARE(findUsers(m_cn, UserSearch::Id, carl).rows.value(0).loginName, QStringLiteral("Carl B"));

        // Refusals write nothing, not even the columns before them.
        const QList<QVariantList> before = f.rows(QStringLiteral("select * from Employees"));
        user.firstName = QStringLiteral("Changed");
        user.jobTitle = QStringLiteral("Pilot");
        // "BOSS" is another account's login in another case, so it is taken.
        user.loginName = QStringLiteral("BOSS");
        // The changed first name and the new job title "Pilot" are in the same record, and the
        // comparison further down shows that neither was written.
        QCOMPARE(saveProperties(m_cn, boss, user), UserChange::LoginNameTaken);
        user.loginName = QStringLiteral("Carl B");
        // saveProperties requires an existing department. Unlike a creation, it does not add an
        // unknown one.
        user.depart = QStringLiteral("Nowhere");
        QCOMPARE(saveProperties(m_cn, boss, user), UserChange::NoSuchDepartment);
        QCOMPARE(f.rows(QStringLiteral("select * from Employees")), before);
        // "Pilot" was not added to the job titles by either refused save.
        QCOMPARE(jobTitles(m_cn).rows, QStringList{"Clerk"});
    }

    // The grid's save writes its own columns only: a deactivation made meanwhile stays, and a value that reads
    // like SQL is stored as text.
    void gridSaveWritesItsColumnsOnly()
    {
        const Actor boss{f.addUser(administratorAccount(QStringLiteral("boss"))), Right::Administration};
        const int carl = f.addUser(QStringLiteral("carl"));
        // This is the record as the grid shows it, loaded while Carl is still active.
        UserRecord shown = findUsers(m_cn, UserSearch::Id, carl).rows.value(0);
        QCOMPARE(shown.status, QStringLiteral("Active"));
        // Carl is deactivated after the grid loaded him, as if by another workstation.
        QVERIFY(f.exec(QStringLiteral("update Employees set Status = 'Inactive' where Emp_Id = ?"), {carl}));

        // The changed login name and permission are not among the grid save's columns, so they
        // read back as "carl" and "User".
        shown.loginName = QStringLiteral("renamed");
        shown.permission = QStringLiteral("Administrator");
        shown.firstName = QString(); // stored empty
        shown.email = QStringLiteral("x', Permission='Administrator");
        shown.depart = QStringLiteral("R'n'D");
        shown.jobTitle = QStringLiteral("Pilot");
        QCOMPARE(saveUserInfo(m_cn, boss, shown), UserChange::Saved);
        QCOMPARE(
            f.rows(QStringLiteral("select login_name, first_name, Email, Depart, jobtitle, Permission, Status "
                                  "from Employees where Emp_Id = ?"),
                   {carl}),
            (QList<QVariantList>{{"carl", "", "x', Permission='Administrator", "R'n'D", "Pilot", "User", "Inactive"}}));
        // The new department is added to the department list, and a second save of the same record
        // does not add it again.
        QCOMPARE(departmentsAsStored(m_cn).rows, QStringList{"R'n'D"}); // a new department is added once
        QCOMPARE(saveUserInfo(m_cn, boss, shown), UserChange::Saved);
        QCOMPARE(departmentsAsStored(m_cn).rows, QStringList{"R'n'D"});
        // The job title "Pilot" is written into the account's row but not added to the job title
        // list.
        QCOMPARE(jobTitlesAsStored(m_cn).rows, QStringList()); // a job title is not
    }

    void findUsersBy_data()
    {
        QTest::addColumn<int>("by");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found"); // login names, in id order
        // The three accounts get ids 1, 2 and 3 in the order zed, amy, bo. Listed logins are
        // compared in that order.
        QTest::newRow("all") << int(UserSearch::All) << "" << QStringList{"zed", "amy", "bo"};
        QTest::newRow("login name, any case") << int(UserSearch::LoginName) << "AMY" << QStringList{"amy"};
        // Every account starts with the fixture's first name "Ann", and only amy's is changed to
        // "Amy". The lowercase "ann" therefore finds zed and bo, so this search ignores letter
        // case.
        QTest::newRow("first name") << int(UserSearch::FirstName) << "ann" << QStringList{"zed", "bo"};
        QTest::newRow("last name") << int(UserSearch::LastName) << "KIM" << QStringList{"amy"};
        QTest::newRow("job title") << int(UserSearch::JobTitle) << "Pilot" << QStringList{"bo"};
        // zed and amy keep the fixture's "Staff" department; bo's is changed to "Air".
        QTest::newRow("department") << int(UserSearch::Department) << "staff" << QStringList{"zed", "amy"};
        // A value shaped like an always-true SQL condition is matched as a department name and
        // finds no account.
        QTest::newRow("nobody") << int(UserSearch::Department) << "x' or '1'='1" << QStringList();
        QTest::newRow("id") << int(UserSearch::Id) << "3" << QStringList{"bo"};
    }

    void findUsersBy()
    {
        QFETCH(int, by);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        // No administrator is created here, so the three accounts take ids 1 to 3.
        f.addUser(QStringLiteral("zed"));
        f.addUser(QStringLiteral("amy"));
        f.addUser(QStringLiteral("bo"));
        QVERIFY(f.exec(QStringLiteral("update Employees set first_name = 'Amy', last_name = 'Kim' where Emp_Id = 2")));
        QVERIFY(f.exec(QStringLiteral("update Employees set jobtitle = 'Pilot', Depart = 'Air' where Emp_Id = 3")));
        const UserRecords listed = findUsers(m_cn, UserSearch(by), value);
        QVERIFY(listed.ok);
        QStringList logins;
        for (const UserRecord& user : listed.rows)
            logins << user.loginName;
        QCOMPARE(logins, found);

        QSqlDatabase closed;
        // Each listing function reports failure through ok on an unopened connection, for every
        // kind of search.
        QVERIFY(!findUsers(closed, UserSearch(by), value).ok);
        QVERIFY(!departmentsAsStored(closed).ok);
        QVERIFY(!departmentNames(closed).ok);
        QVERIFY(!jobTitles(closed).ok);
    }
};

// Provides main() with a QCoreApplication and no GUI, which is enough for QSqlDatabase and for
// waiting on the child processes.
QTEST_GUILESS_MAIN(UserAccountsTest)
#include "user_accounts_test.moc"
