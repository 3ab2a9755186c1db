#include "LocalSettings.h"

#include <QSqlQuery>

namespace trevo {

std::optional<QString> lastLoginName(QSqlDatabase settings)
{
    QSqlQuery query(settings);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select LastUser from server")) || !query.next())
        return std::nullopt;
    const QString name = query.value(0).toString();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

bool storeLastLoginName(QSqlDatabase settings, const QString& loginName)
{
    QSqlQuery query(settings);
    if (!query.prepare(QStringLiteral("update server set LastUser = ?")))
        return false;
    query.addBindValue(loginName);
    return query.exec();
}

} // namespace trevo
