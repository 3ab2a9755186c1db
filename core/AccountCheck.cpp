/*
 * Reads one Employees row by id and answers whether its Permission and Status words mark an active
 * administrator. A query that fails gives nullopt, while an id with no row gives false.
 */
#include "AccountCheck.h"

#include "Database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace trevo {

std::optional<bool> accountIsActiveAdministrator(QSqlDatabase db, int empId)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query, QStringLiteral("select Permission, Status from Employees where Emp_Id = ?"), {empId}))
        return std::nullopt;
    // No row together with no error means the id matches no account, so the answer is false.
    if (!query.next())
        return query.lastError().isValid() ? std::nullopt : std::optional<bool>(false);
    // Exact words, letter case included: the menus admit "Administrator" alone.
    return query.value(0).toString() == QLatin1String("Administrator") &&
           query.value(1).toString() == QLatin1String("Active");
}

} // namespace trevo
