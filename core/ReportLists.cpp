/*
 * Supplies the choice lists of the report dialogs: projects, a user's projects, a project's tasks
 * and the accounts. Each list comes from one select read through readRows, and the string lists
 * share firstColumn.
 */
#include "core/ReportLists.h"

#include "core/Database.h"

#include <QSqlQuery>

namespace trevo {

namespace {

// Collects column 0 of every row that readRows hands to the callback, as text; a read that stops
// part way leaves the rows already collected.
QStringList firstColumn(QSqlDatabase db, const QString& sql, const QVariantList& values = {})
{
    QStringList texts;
    readRows(db, sql, values, [&texts](const QSqlQuery& row) { texts << row.value(0).toString(); });
    return texts;
}

} // namespace

QStringList reportProjects(QSqlDatabase db)
{
    return firstColumn(db, QStringLiteral("select ProjectName from CompanyProjects order by Projectname"));
}

QStringList reportUserProjects(QSqlDatabase db, int empId)
{
    return firstColumn(db, QStringLiteral("select UserProject from UserProject where Emp_Id=? order by UserProject"),
                       {empId});
}

QStringList reportProjectTasks(QSqlDatabase db, const QString& project)
{
    // Has no order by clause, so the tasks come back in whatever order the database returns them.
    return firstColumn(db, QStringLiteral("select UserTask from UserTasks where  UserProject =?"), {project});
}

QList<ReportUser> reportUsers(QSqlDatabase db)
{
    QList<ReportUser> users;
    readRows(db, QStringLiteral("select Emp_Id,login_name from Employees order by Emp_Id"), {},
             [&users](const QSqlQuery& row) {
                 users.append({row.value(0).toInt(), row.value(1).toString()});
             });
    return users;
}

} // namespace trevo
