// Creates an empty shared database: every table, the one Company row and a first administrator.
// The password is read from the terminal or from a file, never from the command line.
#include "core/Database.h"
#include "core/DatabaseFailure.h"
#include "core/InputRules.h"
#include "core/OneField.h"
#include "core/UserAccounts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Prints the prompt on standard error and reads one line. Echo is turned off only when standard
// input is a terminal whose settings could be read, and only then are those settings restored.
// When the input is piped, the line is read as it comes, with no echo change.
std::string readHidden(const char* prompt)
{
    std::fprintf(stderr, "%s", prompt);
    termios old{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty) {
        // The old settings are put back before anything else is printed. The newline stands in for
        // the Enter key that the user typed but that was not echoed.
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fprintf(stderr, "\n");
    }
    return line;
}

// Returns 1 so that main can end with `return fail(...)` in one step.
int fail(const QString& message)
{
    std::fprintf(stderr, "trevo-initdb: %s\n", qPrintable(message));
    return 1;
}

// Removes every '\n' and '\r' anywhere in the text, not only at its end, so "pw\r\n" from a file
// with CRLF line ends gives "pw".
QString withoutLineEnd(const QByteArray& line)
{
    return QString::fromUtf8(line).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

// The windows' rules, with the rule a text breaks; empty when it keeps them all. A login name as the login window
// and the user windows take it.
QString loginNameFault(const QString& loginName)
{
    // size() counts UTF-16 units, so the bound holds in QChars.
    if (loginName.isEmpty() || loginName.size() > trevo::kLoginNameSize)
        return QStringLiteral("the login name must have 1 to %1 characters").arg(trevo::kLoginNameSize);
    // firstRefused gives a non-negative index when some character breaks the rule.
    if (trevo::firstRefused(trevo::NameRule::LoginName, loginName) >= 0)
        return QStringLiteral("the login name may hold letters (A to Z), digits and blanks only");
    return QString();
}

// The company name as its window takes it (it may be empty there too).
QString companyNameFault(const QString& name)
{
    // The character rule is checked before the length, so a name that is too long and also holds a
    // refused character reports the character. An empty name passes every check.
    const qsizetype refused = trevo::firstRefused(trevo::NameRule::ListName, name);
    // A refusal at index 0 by a blank or a digit gets its own message. Any other refused character
    // is quoted in the next message, e.g. "Acme!" quotes "!".
    if (refused == 0 && (name.front() == QLatin1Char(' ') || trevo::isAsciiDigit(name.front())))
        return QStringLiteral("the company name must not start with a digit or a blank");
    if (refused >= 0)
        return QStringLiteral("the company name may hold letters (A to Z), digits and blanks only, not \"%1\"")
            .arg(name.at(refused));
    if (name.size() > trevo::kCompanyNameSize)
        return QStringLiteral("the company name must have at most %1 characters").arg(trevo::kCompanyNameSize);
    return QString();
}

// A password as the password boxes take it: the login window's and Change Password's keep no more characters, and
// Set Password refuses an empty one.
QString passwordFault(const QString& password)
{
    // Emptiness is tested first, so an empty password never reaches the length check.
    if (password.isEmpty())
        return QStringLiteral("the password must not be empty");
    if (password.size() > trevo::kPasswordSize)
        return QStringLiteral("the password must have at most %1 characters (the login window takes no more)")
            .arg(trevo::kPasswordSize);
    return QString();
}

// Demo accounts, one "login:password" a line; blank lines and lines starting with "#" are skipped.
bool readDemoUsers(const QString& path, QList<trevo::NewUser>& accounts, QString& error)
{
    // Appends to accounts, which already holds the administrator at index 0. This means the
    // duplicate check also catches a demo login equal to the administrator's. Reading stops at the
    // first faulty line, and that line's file and number go into error.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    // lineNumber counts every line read, including skipped ones, so the number in an error matches
    // the line in the file.
    for (int lineNumber = 1; !file.atEnd(); ++lineNumber) {
        const QString line = withoutLineEnd(file.readLine());
        // Only a "#" in the first column makes a comment line. "  #x" is parsed as an account.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The split is at the first colon, so a password may itself hold colons: "bob:a:b" gives
        // the password "a:b".
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        trevo::NewUser account;
        // With no colon, colon is -1, left(-1) keeps the whole line as the login, and the password
        // is empty, which passwordFault then refuses. The login is trimmed but the password is
        // not: "bob: pw" gives " pw".
        account.loginName = line.left(colon).trimmed();
        account.password = colon < 0 ? QString() : line.mid(colon + 1);
        QString fault = loginNameFault(account.loginName);
        if (fault.isEmpty())
            fault = passwordFault(account.password);
        // Login names are compared case-insensitively, so "Admin" clashes with "admin". The
        // isEmpty test keeps the first fault found.
        for (const trevo::NewUser& earlier : accounts) {
            if (fault.isEmpty() && earlier.loginName.compare(account.loginName, Qt::CaseInsensitive) == 0)
                fault = QStringLiteral("the login name %1 is taken").arg(account.loginName);
        }
        if (!fault.isEmpty()) {
            error = QStringLiteral("%1, line %2: %3").arg(path).arg(lineNumber).arg(fault);
            return false;
        }
        // "bob" gets the first name "Bob".
        account.firstName = account.loginName.left(1).toUpper() + account.loginName.mid(1);
        account.lastName = QStringLiteral("Demo");
        account.permission = trevo::kUser;
        account.department = QStringLiteral("Demo");
        account.jobTitle = QStringLiteral("Staff");
        account.email = account.address = account.phone = trevo::kNone;
        accounts << account;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevo-initdb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Creates an empty Varnel Trevo database with a first administrator."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The database file to create."));
    const QCommandLineOption login(QStringLiteral("login"), QStringLiteral("Login name of the administrator."),
                                   QStringLiteral("name"), QStringLiteral("admin"));
    const QCommandLineOption company(QStringLiteral("company"),
                                     QStringLiteral("Company name: letters, digits and blanks, at most 24, not "
                                                    "starting with a digit or a blank."),
                                     QStringLiteral("name"), QStringLiteral("My Company"));
    const QCommandLineOption firstName(QStringLiteral("first-name"), QStringLiteral("Administrator's first name."),
                                       QStringLiteral("name"), QStringLiteral("Trevo"));
    const QCommandLineOption lastName(QStringLiteral("last-name"), QStringLiteral("Administrator's last name."),
                                      QStringLiteral("name"), QStringLiteral("Administrator"));
    const QCommandLineOption passwordFile(
        QStringLiteral("password-file"),
        QStringLiteral("Read the password (1 to 20 characters) from the first line of this file."),
        QStringLiteral("file"));
    const QCommandLineOption demoUsers(
        QStringLiteral("demo-users"),
        QStringLiteral("For trying the programs only: also add the accounts of this file, one \"login:password\" a "
                       "line, as users of the department Demo."),
        QStringLiteral("file"));
    const QCommandLineOption receptionists(
        QStringLiteral("receptionists"),
        QStringLiteral("With --demo-users: these demo users (login names, separated by commas) get the permission "
                       "Receptionist, which opens the reception desk."),
        QStringLiteral("names"));
    parser.addOptions({login, company, firstName, lastName, passwordFile, demoUsers, receptionists});
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    // showHelp(2) prints the help and ends the program with exit code 2.
    if (positional.size() != 1)
        parser.showHelp(2);
    const QString path = positional.first();
    // An existing file is never opened, so an existing database cannot be altered by this program.
    if (QFileInfo::exists(path))
        return fail(QStringLiteral("%1 exists already; it is not overwritten").arg(path));

    trevo::NewUser admin;
    // The login name is trimmed and checked, but the first and last names are stored as given.
    admin.loginName = parser.value(login).trimmed();
    admin.firstName = parser.value(firstName);
    admin.lastName = parser.value(lastName);
    admin.permission = trevo::kAdministrator;
    admin.department = admin.jobTitle = admin.email = admin.address = admin.phone = trevo::kNone;
    if (const QString fault = loginNameFault(admin.loginName); !fault.isEmpty())
        return fail(fault);
    const QString companyName = parser.value(company);
    if (const QString fault = companyNameFault(companyName); !fault.isEmpty())
        return fail(fault);
    // The administrator must stay at index 0. The password code below writes accounts[0], and the
    // receptionist search and the final report start at index 1.
    QList<trevo::NewUser> accounts{admin};
    if (parser.isSet(demoUsers)) {
        QString error;
        if (!readDemoUsers(parser.value(demoUsers), accounts, error))
            return fail(error);
    }
    // Empty parts are skipped, so "a,,b" names two users. Each name is trimmed and matched
    // case-insensitively.
    for (const QString& name : parser.value(receptionists).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The search starts after the administrator, so the administrator can never be made a
        // receptionist. Given without --demo-users, every name fails.
        const auto demo = std::find_if(accounts.begin() + 1, accounts.end(), [&name](const trevo::NewUser& account) {
            return account.loginName.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (demo == accounts.end())
            return fail(QStringLiteral("the receptionist %1 is not one of the demo users").arg(name.trimmed()));
        demo->permission = QStringLiteral("Receptionist");
    }

    // Only the file's first line is used. An empty file gives an empty password, which the check
    // after this block refuses.
    if (parser.isSet(passwordFile)) {
        QFile file(parser.value(passwordFile));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        accounts[0].password = withoutLineEnd(file.readLine());
    } else {
        accounts[0].password = QString::fromStdString(readHidden("Password: "));
        // The password is asked a second time only on a terminal. Piped input gives a single line.
        if (isatty(STDIN_FILENO) && QString::fromStdString(readHidden("Password again: ")) != accounts[0].password)
            return fail(QStringLiteral("the passwords differ"));
    }
    // Demo passwords were already checked in readDemoUsers, so only the administrator's password
    // is checked here.
    if (const QString fault = passwordFault(accounts[0].password); !fault.isEmpty())
        return fail(fault);

    const trevo::FailureWatch watch;
    trevo::FirstAccountsOutcome outcome = trevo::FirstAccountsOutcome::Failed;
    {
        QSqlDatabase db = trevo::openDatabaseFile(path, true);
        // The accounts are created only once the schema script has run. If opening or the script
        // fails, outcome stays Failed.
        if (db.isOpen() && trevo::runScript(db, QStringLiteral(":/trevo/schema.sql")))
            outcome = trevo::createFirstAccounts(db, companyName, accounts);
        trevo::closeConnection(db);
    }
    // Any outcome other than Created removes the file, so no half-built database is left behind,
    // and a rerun is not refused as "exists already".
    if (outcome != trevo::FirstAccountsOutcome::Created) {
        QFile::remove(path);
        return fail(outcome == trevo::FirstAccountsOutcome::NotHashed
                        ? QStringLiteral("the password could not be hashed")
                        : watch.failure().detail);
    }
    std::fprintf(stdout, "Created %s with the administrator \"%s\".\n", qPrintable(path), qPrintable(admin.loginName));
    // Starts at 1 because index 0 is the administrator, who was reported on the line above.
    for (qsizetype i = 1; i < accounts.size(); ++i)
        std::fprintf(stdout, "Added the demo user \"%s\".\n", qPrintable(accounts.at(i).loginName));
    return 0;
}
