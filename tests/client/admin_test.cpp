// The user administration windows: creating users and departments, and the company name.
#include "Fixture.h"
#include "TestSupport.h"

#include "Form12.h"
#include "Form8.h"
#include "FrmDepartment.h"
#include "platform/PasswordHash.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace trevo;

namespace {

struct Box
{
    const char* name;
    QString text;
};

// Types the texts into the window's boxes as they stand, past the key filters.
void fill(QWidget* window, const QList<Box>& boxes)
{
    for (const Box& box : boxes) {
        QWidget* w = window->findChild<QWidget*>(QLatin1String(box.name));
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->setText(box.text);
        else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
            combo->setEditText(box.text);
        else if (combo)
            combo->setCurrentIndex(combo->findText(box.text));
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            plain->setPlainText(box.text);
        else
            qFatal("no box %s", box.name);
    }
}

QList<Box> completeUser()
{
    return {{"Text9", QStringLiteral("Carl")},
            {"Text2", QStringLiteral("Carl")},
            {"Text3", QStringLiteral("Berg")},
            {"Combo2", QStringLiteral("User")},
            {"Combo3", QStringLiteral("Sales")},
            {"Combo1", QStringLiteral("Clerk")},
            {"Text4", QStringLiteral("Pass word")},
            {"Text8", QStringLiteral("Pass word")},
            {"Text5", QString()},
            {"Text6", QString()},
            {"Text7", QString()}};
}

QString focused(QWidget* window)
{
    QWidget* w = window->focusWidget();
    // The edit field of a combo box stands for the box.
    if (w && qobject_cast<QComboBox*>(w->parentWidget()))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

void press(QWidget* window, const char* button)
{
    control<QPushButton>(window, button)->click();
}

} // namespace

class AdminTest : public QObject
{
    Q_OBJECT

private:
    Fixture& f = Fixture::instance();
    int m_admin = 0;

    int count(const QString& table) { return f.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(); }

    // An open create-user window of the administrator.
    std::unique_ptr<Form8> openForm8(ShellUnderTest& shell)
    {
        auto window = std::make_unique<Form8>(*shell.forms, m_admin);
        if (!window->Load())
            qFatal("the create-user window did not load");
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the create-user window is not active");
        return window;
    }

private slots:
    void initTestCase() { useMinimumHashCost(true); }

    void init()
    {
        f.reset();
        Fixture::User admin;
        admin.login = QStringLiteral("boss");
        admin.permission = QStringLiteral("Administrator");
        m_admin = f.addUser(admin);
        QVERIFY(f.exec(QStringLiteral("insert into CompanyDepartments (DepartmentName) values ('Accounts')")));
        QVERIFY(f.exec(QStringLiteral("insert into JobTitle (JobTitle) values ('Manager')")));
    }

    // ---- create-user window ----

    void form8Load()
    {
        ShellUnderTest shell;
        auto window = openForm8(shell);
        auto* permissions = control<QComboBox>(window.get(), "Combo2");
        QCOMPARE(permissions->count(), 2);
        QCOMPARE(permissions->itemText(0), QStringLiteral("Administrator"));
        QCOMPARE(permissions->itemText(1), QStringLiteral("User"));
        QCOMPARE(permissions->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(window.get(), "Combo3")->itemText(0), QStringLiteral("Accounts"));
        QCOMPARE(control<QComboBox>(window.get(), "Combo3")->currentText(), QString());
        QCOMPARE(control<QComboBox>(window.get(), "Combo1")->itemText(0), QStringLiteral("Manager"));
        QCOMPARE(control<QLineEdit>(window.get(), "Text1")->text(), QString::number(m_admin + 1));
        QVERIFY(!control<QLineEdit>(window.get(), "Text1")->isEnabled());
        QCOMPARE(control<QLineEdit>(window.get(), "Text4")->echoMode(), QLineEdit::Password);
        QCOMPARE(control<QLineEdit>(window.get(), "Text8")->echoMode(), QLineEdit::Password);
        QVERIFY(shell.boxes.records().isEmpty());
    }

    void form8Checks_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("ownTitle");
        QTest::addColumn<QString>("focus");
        const int none = int(MsgIcon::None);
        const int critical = int(MsgIcon::Critical);
        QTest::newRow("login name") << "Text9"
                                    << "Please enter the login name." << critical << true << "Text9";
        QTest::newRow("permission") << "Combo2"
                                    << "Please select user permissions." << none << true << "Combo2";
        QTest::newRow("department") << "Combo3"
                                    << "Please select a department. You can create a new department or choose an "
                                       "existing department from the drop down list."
                                    << none << true << "Combo3";
        QTest::newRow("job title") << "Combo1"
                                   << "Please select a job title. You can create a new job title or choose an existing "
                                      "job title from the drop down list."
                                   << none << true << "Combo1";
        QTest::newRow("password") << "Text4"
                                  << "Please enter the password." << none << true << "Text4";
        QTest::newRow("confirmation") << "Text8"
                                      << "The password was not correctly confirmed. Please ensure that the password "
                                         "and confirmation match exactly."
                                      << critical << false << "Text4";
        QTest::newRow("e-mail") << "Text5"
                                << "Please enter a valid email address" << none << false << "Text5";
    }

    // The first failing check in the order of the boxes tells its text and takes the focus; nothing is written and
    // no box is changed.
    void form8Checks()
    {
        QFETCH(QString, emptied);
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(bool, ownTitle);
        QFETCH(QString, focus);
        ShellUnderTest shell;
        auto window = openForm8(shell);
        QList<Box> boxes = completeUser();
        const QStringList order{"Text9", "Combo2", "Combo3", "Combo1", "Text4", "Text8", "Text5"};
        for (Box& box : boxes) {
            const qsizetype at = order.indexOf(QLatin1String(box.name));
            if (at >= order.indexOf(emptied))
                box.text.clear();
        }
        boxes << Box{"Text2", QString()} << Box{"Text3", QString()};
        if (emptied == QLatin1String("Text8"))
            boxes << Box{"Text4", QStringLiteral("x")};
        if (emptied == QLatin1String("Text5"))
            boxes << Box{"Text5", QStringLiteral("carl@x@y")};
        fill(window.get(), boxes);
        control<QPushButton>(window.get(), "Command2")->setFocus();

        press(window.get(), "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{text});
        QCOMPARE(int(shell.boxes.records().first().icon), icon);
        QCOMPARE(shell.boxes.records().first().title, ownTitle ? kTitle : QCoreApplication::applicationName());
        QCOMPARE(focused(window.get()), focus);
        QCOMPARE(count(QStringLiteral("Employees")), 1);
        // The defaults of empty names are not written into the boxes.
        QCOMPARE(control<QLineEdit>(window.get(), "Text2")->text(), QString());
        QCOMPARE(control<QLineEdit>(window.get(), "Text3")->text(), QString());
    }

    // A creation: the row, the message after the commit, the boxes emptied, the lists and the next id read again.
    void form8Creates()
    {
        ShellUnderTest shell;
        auto window = openForm8(shell);
        QList<Box> boxes = completeUser();
        boxes << Box{"Text2", QString()} << Box{"Text3", QString()} << Box{"Text5", QStringLiteral(" carl@x.org ")}
              << Box{"Text6", QStringLiteral("1 High St\nTown")};
        fill(window.get(), boxes);
        press(window.get(), "Command1");

        QCOMPARE(shell.boxes.texts(), QStringList{"User successfully created."});
        QCOMPARE(int(shell.boxes.records().first().icon), int(MsgIcon::Information));
        const QList<QVariantList> rows =
            f.rows(QStringLiteral("select Emp_Id, login_name, first_name, last_name, Email, Address, phno, Depart, "
                                  "jobtitle, Permission, Status, RunStatus, SignStatus, pasword from Employees "
                                  "where login_name = 'Carl'"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().mid(0, 11),
                 (QVariantList{m_admin + 1, "Carl", "Carl", "(None)", " carl@x.org ", "1 High St\nTown", "(None)",
                               "Sales", "Clerk", "User", "Active"}));
        QCOMPARE(rows.first().at(11).toInt(), 0);
        QCOMPARE(rows.first().at(12).toInt(), 0);
        QVERIFY(verifyPassword(QStringLiteral("Pass word"), rows.first().at(13).toString()));

        for (const char* name : {"Text2", "Text3", "Text4", "Text5", "Text7", "Text8", "Text9"})
            QCOMPARE(control<QLineEdit>(window.get(), name)->text(), QString());
        QCOMPARE(control<QPlainTextEdit>(window.get(), "Text6")->toPlainText(), QString());
        QCOMPARE(control<QLineEdit>(window.get(), "Text1")->text(), QString::number(m_admin + 2));
        auto* departments = control<QComboBox>(window.get(), "Combo3");
        QCOMPARE(departments->count(), 2);
        QCOMPARE(departments->itemText(1), QStringLiteral("Sales"));
        QCOMPARE(departments->currentText(), QString());
        QCOMPARE(control<QComboBox>(window.get(), "Combo1")->itemText(0), QStringLiteral("Clerk"));
        QCOMPARE(control<QComboBox>(window.get(), "Combo2")->currentText(), QStringLiteral("User"));
    }

    // A refused or failed creation keeps the boxes as typed; the next one is judged on what they hold.
    void form8AfterRefusalAndFailure()
    {
        f.addUser(QStringLiteral("carl"));
        ShellUnderTest shell;
        auto window = openForm8(shell);
        fill(window.get(), completeUser());
        press(window.get(), "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{"This login name already exists. Please choose another."});
        QCOMPARE(int(shell.boxes.records().first().icon), int(MsgIcon::Critical));
        QCOMPARE(control<QLineEdit>(window.get(), "Text5")->text(), QString());
        QCOMPARE(control<QLineEdit>(window.get(), "Text9")->text(), QStringLiteral("Carl"));
        QCOMPARE(count(QStringLiteral("CompanyDepartments")), 1);

        QVERIFY(f.exec(QStringLiteral("create trigger refuse before insert on Employees "
                                      "begin select raise(abort, 'refused'); end")));
        shell.boxes.clear();
        // The lists were read again after the refusal: department and job title are chosen anew.
        fill(window.get(), {{"Text9", QStringLiteral("Dora")},
                            {"Combo3", QStringLiteral("Sales")},
                            {"Combo1", QStringLiteral("Clerk")}});
        press(window.get(), "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{"This user cannot be created at this time (database may be "
                                                  "locked by another user or overloaded). Please try later"});
        QCOMPARE(count(QStringLiteral("Employees")), 2);

        QVERIFY(f.exec(QStringLiteral("drop trigger refuse")));
        shell.boxes.clear();
        fill(window.get(), {{"Combo3", QStringLiteral("Sales")}, {"Combo1", QStringLiteral("Clerk")}});
        press(window.get(), "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{"User successfully created."});
        QCOMPARE(f.scalar(QStringLiteral("select Email from Employees where login_name = 'Dora'")).toString(),
                 QStringLiteral("(None)"));
    }

    // Whatever the boxes hold is stored as that text.
    void form8StoresQuotesAsText()
    {
        ShellUnderTest shell;
        auto window = openForm8(shell);
        const QString sql = QStringLiteral("');delete from t;--");
        QList<Box> boxes = completeUser();
        boxes << Box{"Text9", "O'Neil"} << Box{"Text2", "D'Arcy"} << Box{"Combo3", "R'n'D" + sql}
              << Box{"Text4", "p'w" + sql} << Box{"Text8", "p'w" + sql} << Box{"Text6", "King's Road" + sql}
              << Box{"Text7", "'555'"};
        fill(window.get(), boxes);
        press(window.get(), "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{"User successfully created."});
        QCOMPARE(f.rows(QStringLiteral("select login_name, first_name, Depart, Address, phno from Employees where "
                                       "Emp_Id = ?"),
                        {m_admin + 1}),
                 (QList<QVariantList>{{"O'Neil", "D'Arcy", "R'n'D" + sql, "King's Road" + sql, "'555'"}}));
        QCOMPARE(count(QStringLiteral("Employees")), 2);
    }

    void form8Keys()
    {
        ShellUnderTest shell;
        auto window = openForm8(shell);
        auto* login = control<QLineEdit>(window.get(), "Text9");
        login->setFocus();
        QTest::keyClicks(login, QStringLiteral(" aNN.1 b'"));
        QCOMPARE(login->text(), QStringLiteral("aNN1 b"));
        control<QLineEdit>(window.get(), "Text2")->setFocus(); // leaving: proper case
        QCOMPARE(login->text(), QStringLiteral("Ann1 B"));
        QTest::keyClicks(control<QLineEdit>(window.get(), "Text2"), QStringLiteral("jo9 ann"));
        QCOMPARE(control<QLineEdit>(window.get(), "Text2")->text(), QStringLiteral("jo ann"));
        QTest::keyClicks(login, QStringLiteral("x").repeated(30));
        QCOMPARE(login->text().size(), kLoginNameSize);

        auto* department = control<QComboBox>(window.get(), "Combo3");
        QTest::keyClicks(department->lineEdit(), QStringLiteral("9 rD") + QStringLiteral("x").repeated(40));
        QCOMPARE(department->currentText(), QStringLiteral("rD") + QStringLiteral("x").repeated(30));
        auto* email = control<QLineEdit>(window.get(), "Text5");
        QTest::keyClicks(email, QStringLiteral("o'neil@x.org"));
        QCOMPARE(email->text(), QStringLiteral("oneil@x.org"));
        QCOMPARE(email->maxLength(), kEmailSize);
        QCOMPARE(control<QLineEdit>(window.get(), "Text7")->maxLength(), kPhoneSize);
        QCOMPARE(control<QLineEdit>(window.get(), "Text3")->maxLength(), kPersonNameSize);
        QCOMPARE(control<QLineEdit>(window.get(), "Text4")->maxLength(), kPasswordSize);
        QCOMPARE(control<QComboBox>(window.get(), "Combo1")->lineEdit()->maxLength(), kJobTitleSize);
    }

    void form8CloseAndHelp()
    {
        ShellUnderTest shell;
        auto window = openForm8(shell);
        QSignalSpy unloaded(window.get(), &AdminWindow::unloaded);
        QTest::keyClick(window.get(), Qt::Key_F1);
        press(window.get(), "CmdHelp");
        const QPair<QString, QString> topic(helpFilePath(), QStringLiteral("6-5UserManagement.htm"));
        QCOMPARE(shell.help.calls, (QList<QPair<QString, QString>>{topic, topic}));
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QCOMPARE(unloaded.count(), 1);
        QVERIFY(!window->isVisible());
        window->close();
        QCOMPARE(unloaded.count(), 1);
    }

    // ---- the administrator windows ask the account when they open ----

    void onlyActiveAdministratorsOpen_data()
    {
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("status");
        QTest::newRow("demoted") << "User"
                                 << "Active";
        QTest::newRow("deactivated") << "Administrator"
                                     << "Inactive";
    }

    void onlyActiveAdministratorsOpen()
    {
        QFETCH(QString, permission);
        QFETCH(QString, status);
        QVERIFY(f.exec(QStringLiteral("update Employees set Permission = ?, Status = ? where Emp_Id = ?"),
                       {permission, status, m_admin}));
        ShellUnderTest shell;
        const QString refusal = QStringLiteral(
            "Only an active administrator can use this window. Please contact your local administrator.");
        Form8 create(*shell.forms, m_admin);
        QVERIFY(!create.Load());
        FrmDepartment department(*shell.forms, m_admin);
        QVERIFY(!department.Load());
        Form12 company(*shell.forms, m_admin);
        QVERIFY(!company.Load());
        QCOMPARE(shell.boxes.texts(), (QStringList{refusal, refusal, refusal}));
    }

    // ---- new department ----

    void newDepartment()
    {
        ShellUnderTest shell;
        FrmDepartment window(*shell.forms, m_admin);
        QVERIFY(window.Load());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* name = control<QLineEdit>(&window, "TxtDepartment");

        press(&window, "cmdCreate");
        QCOMPARE(shell.boxes.texts(), QStringList{"Enter department name"});
        QCOMPARE(shell.boxes.records().first().title, QCoreApplication::applicationName());
        QCOMPARE(int(shell.boxes.records().first().icon), int(MsgIcon::None));

        // Enter creates without leaving the box: the name as typed.
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral(" 7rESEARCH 2'"));
        QCOMPARE(name->text(), QStringLiteral("rESEARCH 2"));
        shell.boxes.clear();
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(shell.boxes.texts(), QStringList{"Department created successfully."});
        QCOMPARE(int(shell.boxes.records().first().icon), int(MsgIcon::Information));
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from CompanyDepartments where DepartmentName = ?"),
                          {QStringLiteral("rESEARCH 2")})
                     .toInt(),
                 1);

        // The button takes the focus first: proper case, and the name is there already.
        shell.boxes.clear();
        control<QPushButton>(&window, "cmdCreate")->setFocus();
        QCOMPARE(name->text(), QStringLiteral("Research 2"));
        press(&window, "cmdCreate");
        QCOMPARE(shell.boxes.texts(),
                 QStringList{"The department you entered already exists. Please choose another name."});
        QCOMPARE(int(shell.boxes.records().first().icon), int(MsgIcon::Exclamation));
        QCOMPARE(count(QStringLiteral("CompanyDepartments")), 2);
        QCOMPARE(name->text(), QStringLiteral("Research 2"));

        QVERIFY(f.exec(QStringLiteral("create trigger refuse before insert on CompanyDepartments "
                                      "begin select raise(abort, 'refused'); end")));
        shell.boxes.clear();
        name->setText(QStringLiteral("Legal"));
        press(&window, "cmdCreate");
        QCOMPARE(shell.boxes.texts(), QStringList{"This department cannot be created at this time (database may be "
                                                  "locked by another user or overloaded). Please try later"});

        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(shell.help.calls,
                 (QList<QPair<QString, QString>>{{helpFilePath(), QStringLiteral("6-5UserManagement.htm")}}));
    }

    // ---- company name ----

    void companyName()
    {
        ShellUnderTest shell;
        Form12 window(*shell.forms, m_admin);
        QSignalSpy saved(&window, &Form12::companyNameSaved);
        QVERIFY(window.Load());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Varnel Test"));
        auto* name = control<QLineEdit>(&window, "Text1");
        auto* save = control<QPushButton>(&window, "Command1");
        QCOMPARE(name->text(), QString());
        QVERIFY(!save->isEnabled());

        name->setFocus();
        QTest::keyClicks(name, QStringLiteral(" 1nEW co 9!") + QStringLiteral("x").repeated(30));
        QCOMPARE(name->text().size(), kCompanyNameSize);
        QVERIFY(name->text().startsWith(QLatin1String("nEW co 9x")));
        QCOMPARE(window.windowTitle(), name->text());
        QVERIFY(save->isEnabled());

        name->setText(QStringLiteral("nEW co 9"));
        shell.boxes.script(MsgAnswer::No);
        press(&window, "Command1");
        QCOMPARE(shell.boxes.texts(), QStringList{"Do you want to change company name"});
        QCOMPARE(int(shell.boxes.records().first().icon), int(MsgIcon::Question));
        QCOMPARE(f.scalar(QStringLiteral("select CompanyName from Company")).toString(), QStringLiteral("Varnel Test"));
        QVERIFY(save->isEnabled());

        save->setFocus(); // leaving the box: proper case
        shell.boxes.clear();
        press(&window, "Command1");
        QCOMPARE(f.scalar(QStringLiteral("select CompanyName from Company")).toString(), QStringLiteral("New Co 9"));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toString(), QStringLiteral("New Co 9"));
        QCOMPARE(window.windowTitle(), QStringLiteral("New Co 9"));
        QVERIFY(!save->isEnabled());

        QTest::keyClick(&window, Qt::Key_F1);
        press(&window, "CmdHelp");
        const QPair<QString, QString> topic(helpFilePath(QStringLiteral("trevo help.chm")),
                                            QStringLiteral("New Company.htm"));
        QCOMPARE(shell.help.calls, (QList<QPair<QString, QString>>{topic, topic}));
    }

    // A failed save tells the user; the program goes on, the stored name stays, Save stays for another try.
    void companyNameSaveFails()
    {
        QVERIFY(f.exec(QStringLiteral("create trigger refuse before update on Company "
                                      "begin select raise(abort, 'refused'); end")));
        ShellUnderTest shell;
        Form12 window(*shell.forms, m_admin);
        QSignalSpy saved(&window, &Form12::companyNameSaved);
        QVERIFY(window.Load());
        control<QLineEdit>(&window, "Text1")->setText(QStringLiteral("Other"));
        press(&window, "Command1");
        QCOMPARE(shell.boxes.texts(), (QStringList{"Do you want to change company name",
                                                   "Trevo cannot update this information at this time. Please try "
                                                   "later"}));
        QCOMPARE(int(shell.boxes.records().last().icon), int(MsgIcon::Critical));
        QCOMPARE(shell.ending.calls, 0);
        QCOMPARE(saved.count(), 0);
        QVERIFY(control<QPushButton>(&window, "Command1")->isEnabled());
        QCOMPARE(f.scalar(QStringLiteral("select CompanyName from Company")).toString(), QStringLiteral("Varnel Test"));

        // With no row there is nothing to set: told the same way.
        QVERIFY(f.exec(QStringLiteral("drop trigger refuse")));
        QVERIFY(f.exec(QStringLiteral("delete from Company")));
        shell.boxes.clear();
        press(&window, "Command1");
        QCOMPARE(shell.boxes.texts().last(),
                 QStringLiteral("Trevo cannot update this information at this time. Please try later"));
        QCOMPARE(count(QStringLiteral("Company")), 0);
    }
};

QTEST_MAIN(AdminTest)
#include "admin_test.moc"
