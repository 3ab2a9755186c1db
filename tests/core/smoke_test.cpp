/*
 * Starts DataAccess against the fixture's data source and checks that both connections open, Got
 * is set and the server time is read, and that closing the gate leaves a new user's RunStatus at 0
 * with nobody signed in; a data source naming a missing file leaves the connection closed with
 * status "Hide", and restoring the default one opens it again.
 */
#include "DataAccess.h"
#include "Fixture.h"
#include "Gate.h"
#include <QSqlError>
#include <QtTest>
class T : public QObject
{
    Q_OBJECT
private slots:
    void smoke()
    {
        auto& f = Fixture::instance();
        int id = f.addUser("bob");
        trevo::DataAccess d;
        d.Class_Initialize();
        qDebug() << d.cn.lastError().text();
        system("cat $ODBCSYSINI/odbc.ini");
        QVERIFY(d.cn.isOpen());
        QVERIFY(d.cn1.isOpen());
        QVERIFY(d.Got);
        d.ServerTime();
        QVERIFY(d.Got);
        qDebug() << d.ServerTimeDate;
        QVERIFY(trevo::closeGate(d.cn));
        QCOMPARE(f.scalar("select RunStatus from Employees where Emp_Id=?", {id}).toInt(), 0);
        QCOMPARE(*trevo::countSignedIn(d.cn), 0);
        f.writeDataSource("/nonexistent/Attendance.mdb");
        trevo::DataAccess g;
        g.Class_Initialize();
        QVERIFY(!g.cn.isOpen());
        QCOMPARE(g.status, QString("Hide"));
        f.writeDataSource();
        trevo::DataAccess k;
        k.Class_Initialize();
        QVERIFY(k.cn.isOpen());
    }
};
QTEST_MAIN(T)
#include "smoke_test.moc"
