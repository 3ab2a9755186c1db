/*
 * Looks up the name, department and job title of a list of employee ids in Employees. It chooses
 * between one scan of the table and one prepared lookup per id. Both paths give every wanted id an
 * entry, with empty texts when the id has no row, and give nothing when a statement fails.
 */
#include "core/EmployeeInfo.h"

#include "core/Database.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace trevo {

namespace {

// Each column goes through textColumn so the driver reads it as text of a declared length; infoOf
// reads them in this order.
const QString kInfoColumns = QStringLiteral("%1, %2, %3, %4")
                                 .arg(textColumn(QStringLiteral("first_name")), textColumn(QStringLiteral("last_name")),
                                      textColumn(QStringLiteral("Depart")), textColumn(QStringLiteral("jobtitle")));

// `first` is the index of first_name: 1 after Emp_Id in the full scan, 0 in the per-id statement.
EmployeeInfo infoOf(const QSqlQuery& query, int first)
{
    return {query.value(first).toString(), query.value(first + 1).toString(), query.value(first + 2).toString(),
            query.value(first + 3).toString()};
}

// Past this many users a list reads every account at once: one statement instead of one per user.
constexpr int kLookupsAtMost = 40;

} // namespace

std::optional<QHash<int, EmployeeInfo>> readEmployeeInfos(QSqlDatabase db, const QList<int>& empIds)
{
    QHash<int, EmployeeInfo> employees;
    const QSet<int> wanted(empIds.cbegin(), empIds.cend());
    // Distinct ids are counted, so 50 ids of which 30 differ take the per-id path.
    if (wanted.size() > kLookupsAtMost) {
        const bool read = readRows(db, QStringLiteral("select Emp_Id, %1 from Employees").arg(kInfoColumns), {},
                                   [&](const QSqlQuery& row) {
                                       const int empId = row.value(0).toInt();
                                       // When an id has several rows, the first one read is kept,
                                       // as in the per-id path, which reads only its first row.
                                       if (wanted.contains(empId) && !employees.contains(empId))
                                           employees.insert(empId, infoOf(row, 1));
                                   });
        if (!read)
            return std::nullopt;
        for (const int empId : wanted) {
            if (!employees.contains(empId))
                employees.insert(empId, EmployeeInfo()); // no account: empty texts
        }
        return employees;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool prepared = false;
    for (const int empId : empIds) {
        // A repeated id is looked up only once.
        if (employees.contains(empId))
            continue;
        // Prepared once, run for each user.
        if (prepared) {
            // After the first run only the single placeholder is bound again and the prepared
            // statement runs again, with no new prepare.
            query.bindValue(0, empId);
            if (!query.exec())
                return std::nullopt;
        } else if (!execBound(query, QStringLiteral("select %1 from Employees where Emp_Id = ?").arg(kInfoColumns),
                              {empId})) {
            return std::nullopt;
        }
        prepared = true;
        EmployeeInfo info;
        if (query.next())
            info = infoOf(query, 0);
        if (query.lastError().isValid())
            return std::nullopt;
        // Releases the result before the next exec reuses the query, so no cursor stays open
        // between runs.
        query.finish();
        employees.insert(empId, info);
    }
    return employees;
}

} // namespace trevo
