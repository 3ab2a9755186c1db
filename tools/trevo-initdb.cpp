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
#include <QTextStream>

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
    parser.addOptions({login, company, firstName, lastName, passwordFile});
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        parser.showHelp(2);
    const QString path = positional.first();
    if (QFileInfo::exists(path))
        return fail(QStringLiteral("%1 exists already; it is not overwritten").arg(path));
    const QString loginName = parser.value(login).trimmed();
    if (loginName.isEmpty() || loginName.size() > 20)
        return fail(QStringLiteral("the login name must have 1 to 20 characters"));
    for (const QChar c : loginName) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char(' ')) || c.unicode() > 127)
            return fail(QStringLiteral("the login name may hold letters, digits and blanks only"));
    }

    QString password;
    if (parser.isSet(passwordFile)) {
        QFile file(parser.value(passwordFile));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        password = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    } else {
        password = QString::fromStdString(readHidden("Password: "));
        if (isatty(STDIN_FILENO) && QString::fromStdString(readHidden("Password again: ")) != password)
            return fail(QStringLiteral("the passwords differ"));
    }
    if (password.isEmpty())
        return fail(QStringLiteral("the password must not be empty"));

    const QString hash = trevo::hashPassword(password);
    if (hash.isEmpty())
        return fail(QStringLiteral("the password could not be hashed"));

    QString error;
    bool ok = false;
    {
        QSqlDatabase db = trevo::openDatabaseFile(path, true);
        if (db.isOpen() && trevo::runScript(db, QStringLiteral(":/trevo/schema.sql"), &error)) {
            trevo::WriteTransaction tx(db);
            QSqlQuery company_(db);
            QSqlQuery admin(db);
            ok = tx.begin() && company_.prepare(QStringLiteral("insert into Company (CompanyName) values (?)"));
            if (ok) {
                company_.addBindValue(parser.value(company));
                ok = company_.exec();
            }
            ok = ok && admin.prepare(QStringLiteral(
                           "insert into Employees (Emp_Id, login_name, first_name, last_name, pasword, Email, Address, "
                           "phno, Depart, jobtitle, Permission, Status) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            if (ok) {
                const QString none = QStringLiteral("(None)");
                for (const QVariant& v :
                     QVariantList{1, loginName, parser.value(firstName), parser.value(lastName), hash, none, none, none,
                                  none, none, QStringLiteral("Administrator"), QStringLiteral("Active")})
                    admin.addBindValue(v);
                ok = admin.exec();
            }
            ok = ok && tx.commit();
            if (!ok)
                error = company_.lastError().isValid() ? company_.lastError().text() : admin.lastError().text();
        } else if (error.isEmpty()) {
            error = db.lastError().text();
        }
        trevo::closeConnection(db);
    }
    if (!ok) {
        QFile::remove(path);
        return fail(error);
    }
    std::fprintf(stdout, "Created %s with the administrator \"%s\".\n", qPrintable(path), qPrintable(loginName));
    return 0;
}
