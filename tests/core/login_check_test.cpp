// The login check and the change of one's own password, through the data source.
#include "core/DataAccess.h"
#include "core/LoginCheck.h"
#include "core/OwnPassword.h"
#include "core/platform/PasswordHash.h"
#include "tests/core/CoreFixture.h"

#include <QtTest>

using namespace trevo;

// Drives checkLogin and changeOwnPassword against a fresh fixture database in each test, and the
// data rows fix which outcome each kind of input gets. The two metatype declarations let
// LoginOutcome and PasswordChange serve as QFETCH columns. init resets the fixture and opens the
// data source before every test, so accounts added by addAccounts or f.addUser exist only within
// that test. The login rows also pin the order of the checks: a deactivated account, a closed gate
// or a missing permission is reported even with a wrong password, and a closed gate wins over a
// missing permission.
Q_DECLARE_METATYPE(trevo::LoginOutcome)
Q_DECLARE_METATYPE(trevo::PasswordChange)

class LoginCheckTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // Adds four accounts beside the fixture defaults: Ann Lee, whose name has a space and whose
    // password has an apostrophe; gone, marked Inactive; closed, with its run status off; and
    // desk, a Receptionist with its run status off. Unset fields keep the fixture's defaults,
    // which the rows below expect to give the password secret.
    void addAccounts()
    {
        Fixture::User ann;
        ann.login = QStringLiteral("Ann Lee");
        ann.password = QStringLiteral("Se'cret");
        f.addUser(ann);
        Fixture::User gone;
        gone.login = QStringLiteral("gone");
        gone.status = QStringLiteral("Inactive");
        f.addUser(gone);
        Fixture::User closed;
        closed.login = QStringLiteral("closed");
        closed.runStatus = false;
        f.addUser(closed);
        Fixture::User desk;
        desk.login = QStringLiteral("desk");
        desk.permission = QStringLiteral("Receptionist");
        desk.runStatus = false;
        f.addUser(desk);
    }

private slots:
    void init()
    {
        // Resetting first gives every test an empty fixture, and the QVERIFY stops the test before
        // any row runs if the data source cannot be opened.
        reset();
        QVERIFY(openData());
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("gate");
        QTest::addColumn<QStringList>("permitted");
        QTest::addColumn<LoginOutcome>("outcome");
        // The gate is carried as an int column and turned back into a GateFlag at the call, so
        // each row picks which status flag the check consults.
        const int run = int(GateFlag::RunStatus);
        const int sign = int(GateFlag::SignStatus);
        // An empty list sets no permission limit, as the accepted rows show, while desk allows
        // only the two permissions it lists.
        const QStringList any;
        const QStringList desk{QStringLiteral("Administrator"), QStringLiteral("Receptionist")};
        QTest::newRow("accepted") << "Ann Lee"
                                  << "Se'cret" << run << any << LoginOutcome::Accepted;
        // Login names match without regard to case, but passwords do not, as the password case
        // counts row shows.
        QTest::newRow("name in another case") << "ann lee"
                                              << "Se'cret" << run << any << LoginOutcome::Accepted;
        QTest::newRow("unknown name") << "nobody"
                                      << "Se'cret" << run << any << LoginOutcome::UnknownName;
        QTest::newRow("empty name") << ""
                                    << "" << run << any << LoginOutcome::UnknownName;
        // Quote characters in the name or the password must reach the query as plain text, so
        // neither row may turn into a match.
        QTest::newRow("sql in the name") << "x' or '1'='1"
                                         << "Se'cret" << run << any << LoginOutcome::UnknownName;
        QTest::newRow("deactivated before password") << "gone"
                                                     << "wrong" << run << any << LoginOutcome::Deactivated;
        QTest::newRow("gate before password") << "closed"
                                              << "wrong" << run << any << LoginOutcome::GateClosed;
        // closed has its run status off, so the RunStatus gate turns it away, yet it is accepted
        // with the default password when the SignStatus gate is asked.
        QTest::newRow("other gate") << "closed"
                                    << "secret" << sign << any << LoginOutcome::Accepted;
        QTest::newRow("password case counts") << "Ann Lee"
                                              << "se'cret" << run << any << LoginOutcome::WrongPassword;
        QTest::newRow("sql in the password") << "Ann Lee"
                                             << "' or '1'='1" << run << any << LoginOutcome::WrongPassword;
        // Ann Lee holds the User permission, which is outside the desk list, so the wrong password
        // is never reached.
        QTest::newRow("permission before password") << "Ann Lee"
                                                    << "x" << run << desk << LoginOutcome::NotPermitted;
        QTest::newRow("gate before permission") << "desk"
                                                << "secret" << run << desk << LoginOutcome::GateClosed;
        QTest::newRow("permitted word") << "desk"
                                        << "secret" << sign << desk << LoginOutcome::Accepted;
    }
    void outcomes()
    {
        addAccounts();
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(int, gate);
        QFETCH(QStringList, permitted);
        QFETCH(LoginOutcome, outcome);
        const LoginResult result = checkLogin(data->connection(), login, password, {GateFlag(gate), permitted, {}});
        QCOMPARE(result.outcome, outcome);
        // The user is checked only for accepted rows, where it must carry the login exactly as it
        // was typed.
        if (outcome == LoginOutcome::Accepted)
            QCOMPARE(result.user.loginName, login); // as typed
    }

    void acceptedLoginGivesTheUser()
    {
        addAccounts();
        const LoginResult result =
            checkLogin(data->connection(), QStringLiteral("ANN LEE"), QStringLiteral("Se'cret"), {});
        // Ann Lee is the first account added to the fresh fixture, hence employee id 1, and typing
        // her name in capitals still finds her.
        QCOMPARE(result.user.empId, 1);
        QCOMPARE(result.user.fullName(), QStringLiteral("Ann Lee"));
        QCOMPARE(result.user.permission, QStringLiteral("User"));
    }

    void aStoredPasswordThatIsNoHashMatchesNothing()
    {
        // A stored value that is not a hash must never match: neither plain text equal to the
        // typed password nor NULL with an empty typed password.
        const int id = f.addUser(QStringLiteral("plain"));
        QVERIFY(
            f.exec(QStringLiteral("update Employees set pasword = ? where Emp_Id = ?"), {QStringLiteral("plain"), id}));
        QCOMPARE(checkLogin(data->connection(), QStringLiteral("plain"), QStringLiteral("plain"), {}).outcome,
                 LoginOutcome::WrongPassword);
        QVERIFY(f.exec(QStringLiteral("update Employees set pasword = NULL where Emp_Id = ?"), {id}));
        QCOMPARE(checkLogin(data->connection(), QStringLiteral("plain"), QString(), {}).outcome,
                 LoginOutcome::WrongPassword);
    }

    void passwordChanges_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<PasswordChange>("outcome");
        // The fixture user's password is secret, and the apostrophe in the new password checks
        // that it is stored as data.
        QTest::newRow("changed") << "secret"
                                 << "N3w'pass"
                                 << "N3w'pass" << PasswordChange::Changed;
        // An empty new password with a matching confirmation is accepted as a change.
        QTest::newRow("empty new password") << "secret"
                                            << ""
                                            << "" << PasswordChange::Changed;
        QTest::newRow("old in another case") << "SECRET"
                                             << "n"
                                             << "n" << PasswordChange::OldPasswordWrong;
        // The old password is checked first: the confirmation here also differs, yet
        // OldPasswordWrong is what gets reported.
        QTest::newRow("old wrong before confirmation") << "nope"
                                                       << "a"
                                                       << "b" << PasswordChange::OldPasswordWrong;
        QTest::newRow("confirmation case") << "secret"
                                           << "abc"
                                           << "ABC" << PasswordChange::ConfirmationDiffers;
    }
    void passwordChanges()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(PasswordChange, outcome);
        // The stored value is read before and after the call, so that a refused change can be
        // shown to leave it untouched.
        const int id = f.addUser(QStringLiteral("ann"));
        const QString before =
            f.scalar(QStringLiteral("select pasword from Employees where Emp_Id = ?"), {id}).toString();
        QCOMPARE(changeOwnPassword(data->connection(), id, oldPassword, newPassword, confirmation), outcome);
        const QString after =
            f.scalar(QStringLiteral("select pasword from Employees where Emp_Id = ?"), {id}).toString();
        // A change must store a different hash that verifies against the new password; afterwards
        // the login must take the new password and refuse secret.
        if (outcome == PasswordChange::Changed) {
            QVERIFY(after != before);
            QVERIFY(verifyPassword(newPassword, after));
            QCOMPARE(checkLogin(data->connection(), QStringLiteral("ann"), newPassword, {}).outcome,
                     LoginOutcome::Accepted);
            QCOMPARE(checkLogin(data->connection(), QStringLiteral("ann"), QStringLiteral("secret"), {}).outcome,
                     LoginOutcome::WrongPassword);
        } else {
            QCOMPARE(after, before);
        }
    }
};

QTEST_GUILESS_MAIN(LoginCheckTest)
#include "login_check_test.moc"
