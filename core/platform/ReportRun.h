#pragma once

#include "core/platform/ReportTemplate.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace trevo {

// One parameter text as the report dialogs write it: "Name; value;flag". The blanks beside the semicolons are not
// part of the name or the value; the flag is "True" or "true" (any letter case).
struct ParameterField
{
    QString name;
    QString value;
    bool flag = false;
};
std::optional<ParameterField> parseParameterField(const QString& text);

// A filled report, ready to be laid out on pages.
struct ReportLine
{
    enum Kind { GroupHeader, Detail, GroupFooter, GrandTotal };
    Kind kind = Detail;
    int level = 0;     // the group level of headers and footers (0 = outermost)
    QString text;      // header and footer captions
    QStringList cells; // one per column; footers and totals hold only the totals
};

struct ReportResult
{
    QString company;
    QString title;
    bool landscape = false;
    QList<QPair<QString, QString>> parameters; // caption, value as shown in the page header
    std::optional<QDateTime> runAt;            // the server's time when the report ran
    QStringList captions;
    QList<double> widths;
    QList<bool> alignRight;
    QList<ReportLine> lines;
    int rowCount = 0; // rows the query returned

    // The lines as plain text, one a line, cells separated by " | " (tests and diagnostics).
    QStringList plainLines() const;
};

struct ReportOutcome
{
    enum Status { Done, BadParameters, BrokenTemplate, QueryFailed, Empty };
    Status status = Done;
    QString detail;
    ReportResult result;
};

// Binds the parameter texts to the template's parameters, runs its query on `db` and fills the layout.
ReportOutcome runReport(QSqlDatabase db, const ReportTemplate& report, const QMap<int, QString>& parameterFields,
                        const std::optional<QDateTime>& runAt);

} // namespace trevo
