#pragma once

#include "core/platform/ReportTemplate.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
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
    QList<bool> figures; // the column's values are figures (numbers, dates, times, durations): never cut
    QList<ReportLine> lines;
    int rowCount = 0; // rows the query returned

    // The lines as plain text, one a line, cells separated by " | " (tests and diagnostics).
    QStringList plainLines() const;
};

class GroupedReport;

struct ReportOutcome
{
    enum Status { Done, BadParameters, BrokenTemplate, QueryFailed, Empty };
    Status status = Done;
    QString detail;
    ReportResult result;
    std::shared_ptr<GroupedReport> grouped; // runReportSummary: the report it laid out
};

// Binds the parameter texts to the template's parameters, runs its query on `db` and fills the layout.
ReportOutcome runReport(QSqlDatabase db, const ReportTemplate& report, const QMap<int, QString>& parameterFields,
                        const std::optional<QDateTime>& runAt);

// A report whose template reads it by groups, laid out from its summary: every header, footer and total is there
// at once, so are the page breaks; the detail lines stay empty until the rows of their groups are read. A report
// that shows the groups' totals only is whole from its summary: it has nothing left to read.
class GroupedReport
{
public:
    const ReportResult& result() const { return m_result; }
    bool linesRead(int first, int last) const;
    // Reads the rows of the groups that hold lines `first` to `last` (from 0), unless they were read already.
    // False when the query fails, or when the rows no longer match the summary (the data changed since): the lines
    // then stay as they were, and only a whole run shows the report.
    bool readLines(QSqlDatabase db, int first, int last);
    bool readAll(QSqlDatabase db) { return readLines(db, 0, int(m_result.lines.size()) - 1); }
    // The report run whole from its template, as runReport does.
    ReportOutcome runWhole(QSqlDatabase db) const;
    // Its summary run again, as runReportSummary does: the layout of the data as they are now.
    ReportOutcome runSummaryAgain(QSqlDatabase db) const;

private:
    friend ReportOutcome runReportSummary(QSqlDatabase, const ReportTemplate&, const QMap<int, QString>&,
                                          const std::optional<QDateTime>&);
    struct Group
    {
        QVariant key;
        int firstLine = 0;
        int lineCount = 0;
        bool read = false;
    };
    int groupOfLine(int line) const;

    ReportTemplate m_report;
    QMap<int, QString> m_parameterFields;
    std::optional<QDateTime> m_runAt;
    QVariantList m_bound; // the values of the query's placeholders
    QList<Group> m_groups;
    ReportResult m_result;
};

// Runs the summary of a template that reads by groups (ReportTemplate::readsByGroups) and lays the report out from
// it; `grouped` of the outcome holds it. The same failures as runReport.
ReportOutcome runReportSummary(QSqlDatabase db, const ReportTemplate& report, const QMap<int, QString>& parameterFields,
                               const std::optional<QDateTime>& runAt);

} // namespace trevo
