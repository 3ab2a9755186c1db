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
    bool prepared = false;
    for (const int empId : empIds) {
        if (employees.contains(empId))
            continue;
        // Prepared once: a long list names many users.
        if (prepared) {
            query.bindValue(0, empId);
            if (!query.exec())
                return std::nullopt;
        } else if (!execBound(
                       query,
                       QStringLiteral("select cast(first_name as varchar(255)), cast(last_name as varchar(255)), "
                                      "cast(Depart as varchar(255)), cast(jobtitle as varchar(255)) from "
                                      "Employees where Emp_Id = ?"),
                       {empId})) {
            return std::nullopt;
        }
        prepared = true;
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
