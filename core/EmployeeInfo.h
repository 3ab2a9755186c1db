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

// Gives every listed record (its member `employee`) the user of its id `idOf(record)`; false when a row cannot be
// read.
template <class Record, class IdOf> bool addEmployeeInfos(QSqlDatabase db, QList<Record>& records, IdOf idOf)
{
    QList<int> empIds;
    for (const Record& record : records)
        empIds << idOf(record);
    const std::optional<QHash<int, EmployeeInfo>> employees = readEmployeeInfos(db, empIds);
    if (!employees)
        return false;
    for (Record& record : records) {
        if (const auto found = employees->constFind(idOf(record)); found != employees->cend())
            record.employee = *found;
    }
    return true;
}

// The same for records whose id is their member `empId`.
template <class Record> bool addEmployeeInfos(QSqlDatabase db, QList<Record>& records)
{
    return addEmployeeInfos(db, records, [](const Record& record) { return record.empId; });
}

} // namespace trevo
