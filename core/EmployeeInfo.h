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

} // namespace trevo
