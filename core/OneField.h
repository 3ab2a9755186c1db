#pragma once

#include "core/Permission.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace trevo {

inline constexpr int kCompanyNameSize = 24;

// A field that the programs read and set as a whole, named by the program's own constants only: nothing typed
// ever names a table or a column.
class TableField
{
public:
    static const TableField CompanyName; // Company.CompanyName

    QString table() const { return QLatin1String(m_table); }
    QString column() const { return QLatin1String(m_column); }

private:
    TableField(const char* table, const char* column) : m_table(table), m_column(column) {}
    const char* m_table;
    const char* m_column;
};

// The field's value in the first row; a null value when the table has no row; nullopt when it cannot be read.
std::optional<QVariant> displayOneField(QSqlDatabase db, const TableField& field);

// An administrator sets the field of every row to `value` in one transaction. Failed also when there was no row.
WriteOutcome upDateOneField(QSqlDatabase db, const Actor& actor, const TableField& field, const QString& value);

} // namespace trevo
