#include "OneField.h"

#include "Database.h"
#include "platform/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace trevo {

const TableField TableField::CompanyName("Company", "CompanyName");

std::optional<QVariant> displayOneField(QSqlDatabase db, const TableField& field)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query, QStringLiteral("select %1 from %2").arg(field.column(), field.table())))
        return std::nullopt;
    if (!query.next())
        return query.lastError().isValid() ? std::nullopt : std::optional<QVariant>(QVariant());
    return query.value(0);
}

bool upDateOneField(QSqlDatabase db, const TableField& field, const QString& value)
{
    WriteTransaction tx(db);
    if (!tx.begin())
        return false;
    const std::optional<int> changed =
        rowsChanged(db, QStringLiteral("update %1 set %2 = ?").arg(field.table(), field.column()), {value});
    if (!changed || *changed < 1)
        return false;
    return tx.commit();
}

} // namespace trevo
