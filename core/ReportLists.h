#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace trevo {

// What the report dialogs offer to choose from. A list keeps what could be read when the reading fails part way.

// Every project of the company, by name.
QStringList reportProjects(QSqlDatabase db);
// The projects the user belongs to, by name.
QStringList reportUserProjects(QSqlDatabase db, int empId);
// The tasks of a project, as stored.
QStringList reportProjectTasks(QSqlDatabase db, const QString& project);

struct ReportUser
{
    int empId = 0;
    QString loginName;
};
// Every account, by id.
QList<ReportUser> reportUsers(QSqlDatabase db);

} // namespace trevo
