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

QString switchColumn(ToolbarSwitch which)
{
    switch (which) {
    case ToolbarSwitch::Show:
        return QStringLiteral("Show");
    case ToolbarSwitch::Statusbar:
        return QStringLiteral("Statusbar");
    case ToolbarSwitch::Application:
        return QStringLiteral("Application");
    case ToolbarSwitch::Pending:
        return QStringLiteral("Pending");
    case ToolbarSwitch::ProjectTool:
        return QStringLiteral("ProjectTool");
    case ToolbarSwitch::UserTool:
        return QStringLiteral("UserTool");
    case ToolbarSwitch::ReportTool:
        return QStringLiteral("ReportTool");
    }
    return QString();
}

// The file compares text without regard to case, but a role is its exact word: "administrator" is not the
// administrators' role, and must neither read nor change their row.
std::optional<RoleSettings> roleSettings(QSqlDatabase settings, const QString& role)
{
    QString columns = QStringLiteral("Users");
    for (int i = 0; i < kToolbarSwitchCount; ++i)
        columns += QStringLiteral(", ") + switchColumn(static_cast<ToolbarSwitch>(i));
    QSqlQuery query(settings);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("select ") + columns + QStringLiteral(" from Settings where Users = ?")))
        return std::nullopt;
    query.addBindValue(role);
    if (!query.exec())
        return std::nullopt;
    while (query.next()) {
        RoleSettings row;
        row.users = query.value(0).toString();
        if (row.users != role)
            continue;
        for (int i = 0; i < kToolbarSwitchCount; ++i) {
            const QVariant value = query.value(i + 1);
            row.on[i] = !value.isNull() && value.toBool();
        }
        return row;
    }
    return std::nullopt;
}

bool storeRoleSwitch(QSqlDatabase settings, const QString& role, ToolbarSwitch which, bool on)
{
    if (!roleSettings(settings, role))
        return false;
    QSqlQuery query(settings);
    if (!query.prepare(QStringLiteral("update Settings set ") + switchColumn(which) +
                       QStringLiteral(" = ? where Users = ?")))
        return false;
    query.addBindValue(on);
    query.addBindValue(role);
    return query.exec() && query.numRowsAffected() > 0;
}

} // namespace trevo
