// Creates an empty shared database: every table, the one Company row and a first administrator.
// The password is read from the terminal or from a file, never from the command line.
#include "Database.h"
#include "platform/PasswordHash.h"
#include "platform/WriteTransaction.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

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
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fprintf(stderr, "\n");
    }
    return line;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "trevo-initdb: %s\n", qPrintable(message));
    return 1;
}

QString withoutLineEnd(const QByteArray& line)
{
    return QString::fromUtf8(line).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

// Letters, digits and inner blanks, at most 20, as the login window accepts them. Empty when the name is fine.
QString loginNameFault(const QString& loginName)
{
    if (loginName.isEmpty() || loginName.size() > 20)
        return QStringLiteral("the login name must have 1 to 20 characters");
    for (const QChar c : loginName) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char(' ')) || c.unicode() > 127)
            return QStringLiteral("the login name may hold letters, digits and blanks only");
    }
    return QString();
}

struct Account
{
    QString login;
    QString first;
    QString last;
    QString password;
    QString permission;
    QString depart;
    QString jobTitle;
};

// Demo accounts, one "login:password" a line; blank lines and lines starting with "#" are skipped.
bool readDemoUsers(const QString& path, QList<Account>& accounts, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    for (int lineNumber = 1; !file.atEnd(); ++lineNumber) {
        const QString line = withoutLineEnd(file.readLine());
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int colon = line.indexOf(QLatin1Char(':'));
        Account account;
        account.login = line.left(colon).trimmed();
        account.password = colon < 0 ? QString() : line.mid(colon + 1);
        QString fault = loginNameFault(account.login);
        if (fault.isEmpty() && account.password.isEmpty())
            fault = QStringLiteral("the password must not be empty");
        for (const Account& earlier : accounts) {
            if (fault.isEmpty() && earlier.login.compare(account.login, Qt::CaseInsensitive) == 0)
                fault = QStringLiteral("the login name %1 is taken").arg(account.login);
        }
        if (!fault.isEmpty()) {
            error = QStringLiteral("%1, line %2: %3").arg(path).arg(lineNumber).arg(fault);
            return false;
        }
        account.first = account.login.left(1).toUpper() + account.login.mid(1);
        account.last = QStringLiteral("Demo");
        account.permission = QStringLiteral("User");
        account.depart = QStringLiteral("Demo");
        account.jobTitle = QStringLiteral("Staff");
        accounts << account;
    }
    return true;
}

bool run(QSqlDatabase db, const QString& sql, const QVariantList& values, QString& error)
{
    QSqlQuery query(db);
    bool ok = query.prepare(sql);
    for (const QVariant& v : values)
        query.addBindValue(v);
    ok = ok && query.exec();
    if (!ok)
        error = query.lastError().text();
    return ok;
}

bool insertAccount(QSqlDatabase db, int empId, const Account& account, const QString& hash, QString& error)
{
    const QString none = QStringLiteral("(None)");
    return run(db,
               QStringLiteral("insert into Employees (Emp_Id, login_name, first_name, last_name, pasword, Email, "
                              "Address, phno, Depart, jobtitle, Permission, Status) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {empId, account.login, account.first, account.last, hash, none, none, none, account.depart,
                account.jobTitle, account.permission, QStringLiteral("Active")},
               error);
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
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Company name."), QStringLiteral("name"),
                                     QStringLiteral("My Company"));
    const QCommandLineOption firstName(QStringLiteral("first-name"), QStringLiteral("Administrator's first name."),
                                       QStringLiteral("name"), QStringLiteral("Trevo"));
    const QCommandLineOption lastName(QStringLiteral("last-name"), QStringLiteral("Administrator's last name."),
                                      QStringLiteral("name"), QStringLiteral("Administrator"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                          QStringLiteral("Read the password from the first line of this file."),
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
    if (positional.size() != 1)
        parser.showHelp(2);
    const QString path = positional.first();
    if (QFileInfo::exists(path))
        return fail(QStringLiteral("%1 exists already; it is not overwritten").arg(path));

    Account admin;
    admin.login = parser.value(login).trimmed();
    admin.first = parser.value(firstName);
    admin.last = parser.value(lastName);
    admin.permission = QStringLiteral("Administrator");
    admin.depart = QStringLiteral("(None)");
    admin.jobTitle = QStringLiteral("(None)");
    if (const QString fault = loginNameFault(admin.login); !fault.isEmpty())
        return fail(fault);
    QList<Account> accounts{admin};
    if (parser.isSet(demoUsers)) {
        QString error;
        if (!readDemoUsers(parser.value(demoUsers), accounts, error))
            return fail(error);
    }
    for (const QString& name : parser.value(receptionists).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto demo = std::find_if(accounts.begin() + 1, accounts.end(), [&name](const Account& account) {
            return account.login.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (demo == accounts.end())
            return fail(QStringLiteral("the receptionist %1 is not one of the demo users").arg(name.trimmed()));
        demo->permission = QStringLiteral("Receptionist");
    }

    if (parser.isSet(passwordFile)) {
        QFile file(parser.value(passwordFile));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        accounts[0].password = withoutLineEnd(file.readLine());
    } else {
        accounts[0].password = QString::fromStdString(readHidden("Password: "));
        if (isatty(STDIN_FILENO) && QString::fromStdString(readHidden("Password again: ")) != accounts[0].password)
            return fail(QStringLiteral("the passwords differ"));
    }
    if (accounts[0].password.isEmpty())
        return fail(QStringLiteral("the password must not be empty"));

    QStringList hashes;
    for (const Account& account : accounts) {
        hashes << trevo::hashPassword(account.password);
        if (hashes.last().isEmpty())
            return fail(QStringLiteral("the password could not be hashed"));
    }

    QString error;
    bool ok = false;
    {
        QSqlDatabase db = trevo::openDatabaseFile(path, true);
        if (db.isOpen() && trevo::runScript(db, QStringLiteral(":/trevo/schema.sql"), &error)) {
            trevo::WriteTransaction tx(db);
            ok = tx.begin();
            if (!ok)
                error = tx.lastError().text();
            ok = ok && run(db, QStringLiteral("insert into Company (CompanyName) values (?)"), {parser.value(company)},
                           error);
            for (int i = 0; ok && i < accounts.size(); ++i)
                ok = insertAccount(db, i + 1, accounts.at(i), hashes.at(i), error);
            if (ok && accounts.size() > 1) {
                ok = run(db, QStringLiteral("insert into CompanyDepartments (DepartmentName) values (?)"),
                         {QStringLiteral("Demo")}, error) &&
                     run(db, QStringLiteral("insert into JobTitle (JobTitle) values (?)"), {QStringLiteral("Staff")},
                         error);
            }
            if (ok && !tx.commit()) {
                ok = false;
                error = tx.lastError().text();
            }
        } else if (error.isEmpty()) {
            error = db.lastError().text();
        }
        trevo::closeConnection(db);
    }
    if (!ok) {
        QFile::remove(path);
        return fail(error);
    }
    std::fprintf(stdout, "Created %s with the administrator \"%s\".\n", qPrintable(path), qPrintable(admin.login));
    for (qsizetype i = 1; i < accounts.size(); ++i)
        std::fprintf(stdout, "Added the demo user \"%s\".\n", qPrintable(accounts.at(i).login));
    return 0;
}
