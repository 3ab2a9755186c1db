#include "Permission.h"

#include <QSqlQuery>
#include <QVariant>

namespace trevo {

bool isActiveAdministrator(QSqlDatabase db, int empId)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("select Permission, Status from Employees where Emp_Id = ?")))
        return false;
    query.addBindValue(empId);
    if (!query.exec() || !query.next())
        return false;
    return query.value(0).toString() == QLatin1String("Administrator") &&
           query.value(1).toString() == QLatin1String("Active");
}

} // namespace trevo
