/*
 * Reads and writes this workstation's settings file: the last login name in table server, and each
 * role's toolbar switches in table Settings. Every statement goes through runLocal, which
 * prepares, binds the values in order and executes, and drains the query when any step fails.
 * settingsFileFailure tells whether the file is usable by probing the server table. roleSettings
 * finds a role's row and re-checks the word exactly, because the file's own comparison ignores
 * case. storeRoleSwitch writes only after that exact lookup has found a row.
 */
#include "core/LocalSettings.h"

#include "core/Database.h"
#include "core/DatabaseFailure.h"
#include "core/platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <QSqlQuery>

namespace trevo {

namespace {
// A statement on the workstation's file: noted when it fails, and kept out of the shared database's statement log.
bool runLocal(QSqlQuery& query, const QString& sql, const QVariantList& values = {})
{
    const StatementWait wait(query, sql); // the main client and the sign-in module share the file
    if (query.prepare(sql)) {
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (query.exec())
            return true;
    }
    // A failed prepare or exec still drains the query before false is returned; what readToEnd
    // reports is not consulted here.
    readToEnd(query);
    return false;
}
} // namespace

QString settingsFilePath()
{
    return QDir(programFolder()).filePath(QStringLiteral("Settings.mdb"));
}

DatabaseFailure settingsFileFailure(QSqlDatabase settings)
{
    const QString path = settingsFilePath();
    // When the connection is not open, whether a file exists on disk decides the kind: Unreachable
    // when one is there but did not open, Missing when there is none.
    if (!settings.isOpen())
        return {QFileInfo(path).isFile() ? FailureKind::Unreachable : FailureKind::Missing, path, QString()};
    // The watch begins before the probe, and its failure() is read only after the probe has
    // failed.
    FailureWatch watch;
    QSqlQuery query(settings);
    // A count over server returns a row even when the table is empty, so this tests that the file
    // answers at all, not that the row exists.
    if (runLocal(query, QStringLiteral("select count(*) from server")) && query.next())
        return {};
    readToEnd(query);
    DatabaseFailure failure = watch.failure();
    // A probe that failed without any noted failure is still a failure: a file that opens but
    // cannot answer counts as Damaged.
    if (failure.kind == FailureKind::None)
        failure.kind = FailureKind::Damaged;
    failure.file = path;
    return failure;
}

Lookup<QString> lastLoginName(QSqlDatabase settings)
{
    QSqlQuery query(settings);
    query.setForwardOnly(true);
    if (!runLocal(query, QStringLiteral("select LastUser from server")))
        return std::nullopt;
    std::optional<QString> name;
    // An empty LastUser is treated like a missing row, so the result holds no name.
    if (query.next() && !query.value(0).toString().isEmpty())
        name = query.value(0).toString();
    // A failure while draining discards the name already read. The outer nullopt means the read
    // failed; an empty inner value means no name was found.
    if (!readToEnd(query))
        return std::nullopt;
    return name;
}

bool storeLastLoginName(QSqlDatabase settings, const QString& loginName)
{
    QSqlQuery query(settings);
    // The update has no where clause, so it sets every row of server. It returns true whenever the
    // statement runs, even if the table has no rows.
    return runLocal(query, QStringLiteral("update server set LastUser = ?"), {loginName});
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
    // Reached only for a value outside the seven enumerators, and then the column name is empty.
    return QString();
}

// The file compares text without regard to case, but a role is its exact word: "administrator" is not the
// administrators' role, and must neither read nor change their row.
Lookup<RoleSettings> roleSettings(QSqlDatabase settings, const QString& role)
{
    // The columns are listed in enum order after Users, so switch i is read from column i + 1,
    // e.g. Statusbar (i = 1) from column 2.
    QString columns = QStringLiteral("Users");
    for (int i = 0; i < kToolbarSwitchCount; ++i)
        columns += QStringLiteral(", ") + switchColumn(static_cast<ToolbarSwitch>(i));
    QSqlQuery query(settings);
    query.setForwardOnly(true);
    if (!runLocal(query, QStringLiteral("select ") + columns + QStringLiteral(" from Settings where Users = ?"),
                  {role}))
        return std::nullopt;
    std::optional<RoleSettings> found;
    // The case-blind where can return several rows. The loop keeps the first one whose word
    // matches exactly: for role "Administrator" with rows "administrator" and "Administrator", the
    // first row is skipped.
    while (!found && query.next()) {
        if (query.value(0).toString() != role)
            continue;
        RoleSettings& row = found.emplace();
        row.users = query.value(0).toString();
        for (int i = 0; i < kToolbarSwitchCount; ++i) {
            const QVariant value = query.value(i + 1);
            // A null column reads as off rather than taking whatever toBool would give.
            row.on[i] = !value.isNull() && value.toBool();
        }
    }
    if (!readToEnd(query))
        return std::nullopt;
    return found;
}

bool storeRoleSwitch(QSqlDatabase settings, const QString& role, ToolbarSwitch which, bool on)
{
    const Lookup<RoleSettings> row = roleSettings(settings, role);
    // A failed read and a missing exact row both refuse, so a word that matches only without
    // regard to case never reaches the update.
    if (!row || !*row)
        return false;
    QSqlQuery query(settings);
    return runLocal(query,
                    QStringLiteral("update Settings set ") + switchColumn(which) +
                        QStringLiteral(" = ? where Users = ?"),
                    {on, role}) &&
           query.numRowsAffected() > 0;
}

} // namespace trevo
