#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace trevo {

// The user of a listed record; empty texts when Employees has no row for the id.
struct EmployeeInfo
{
    QString firstName;
    QString lastName;
    QString depart;
    QString jobTitle;
};

// The user of each id, read once per id from the first Employees row of the id (empty texts when there is none);
// nothing when a row cannot be read.
std::optional<QHash<int, EmployeeInfo>> readEmployeeInfos(QSqlDatabase db, const QList<int>& empIds);

// Gives every listed record (its members `empId` and `employee`) its user; false when a row cannot be read.
template <class Record> bool addEmployeeInfos(QSqlDatabase db, QList<Record>& records)
{
    QList<int> empIds;
    for (const Record& record : records)
        empIds << record.empId;
    const std::optional<QHash<int, EmployeeInfo>> employees = readEmployeeInfos(db, empIds);
    if (!employees)
        return false;
    for (Record& record : records)
        record.employee = employees->value(record.empId);
    return true;
}

} // namespace trevo
