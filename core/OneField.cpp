/*
 * Reads and sets a field that a table holds as a whole, named only by TableField's own constants.
 * displayOneField returns the value from the first row. upDateOneField sets that column in every
 * row, inside writeAs under the caller's actor, so the account's right is checked in the same
 * transaction.
 */
#include "core/OneField.h"

#include "core/Database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace trevo {

const TableField TableField::CompanyName("Company", "CompanyName");

std::optional<QVariant> displayOneField(QSqlDatabase db, const TableField& field)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // There is no where clause and only the first row returned is used.
    if (!execBound(query, QStringLiteral("select %1 from %2").arg(field.column(), field.table())))
        return std::nullopt;
    // An error ends the read as nullopt; an empty table yields a null QVariant.
    if (!query.next())
        return query.lastError().isValid() ? std::nullopt : std::optional<QVariant>(QVariant());
    return query.value(0);
}

WriteOutcome upDateOneField(QSqlDatabase db, const Actor& actor, const TableField& field, const QString& value)
{
    return writeAs(db, actor, [&] {
        const std::optional<int> changed =
            rowsChanged(db, QStringLiteral("update %1 set %2 = ?").arg(field.table(), field.column()), {value});
        // Zero changed rows is a failure, so writeAs does not commit when the table is empty.
        return changed && *changed > 0;
    });
}

} // namespace trevo
