#include "EmployeeInfo.h"

#include "Database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace trevo {

std::optional<QHash<int, EmployeeInfo>> readEmployeeInfos(QSqlDatabase db, const QList<int>& empIds)
{
    QHash<int, EmployeeInfo> employees;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    for (const int empId : empIds) {
        if (employees.contains(empId))
            continue;
        if (!execBound(query,
                       QStringLiteral("select first_name, last_name, Depart, jobtitle from Employees where Emp_Id = ?"),
                       {empId}))
            return std::nullopt;
        EmployeeInfo info;
        if (query.next())
            info = {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                    query.value(3).toString()};
        if (query.lastError().isValid())
            return std::nullopt;
        query.finish();
        employees.insert(empId, info);
    }
    return employees;
}

} // namespace trevo
