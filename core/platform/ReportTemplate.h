#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace trevo {

// A report template: a JSON file of our own (reports/FORMAT.md describes it) under the ".rpt" names the report
// dialogs use. It declares what the report asks for, the one query that reads the rows, and how the rows are laid
// out: group levels, columns and their totals.

struct ReportParameter
{
    QString name;       // as the parameter texts name it (compared without regard to case)
    QString type;       // "text" or "date"
    QString caption;    // shown in the page header; empty: not shown
    QString fixedValue; // a value of the template's own (a marker date); never passed by a dialog
    bool isFixed() const { return !fixedValue.isEmpty(); }
};

struct ReportTotal
{
    enum Kind { None, Sum, Count, CountDistinct };
    Kind kind = None;
    QString field;        // what is added up or counted; the column's own field when empty
    QString minutesField; // durations: the minutes beside `field`
    QStringList oncePer;  // a value counts once for each distinct combination of these fields
    QString when;         // only rows where this field holds a true value count
    QString label;        // the total as shown, "%1" standing for the figure ("%1 days")
    // Templates read by groups: the summary's fields with the figure. One field holds a group's own figure, which
    // the outer groups and the grand total add up; where figures do not add up (values counted once across groups)
    // there is one field for each group level, outermost first, and one for the grand total, each holding the
    // figure of the group the summary row lies in.
    QStringList summaryFields;
};

// Where the row's field holds a true value, a cell shows `text` instead of its value and adds nothing.
struct ReportMark
{
    QString field;
    QString text;
};

struct ReportColumn
{
    QString caption;
    QString field;           // the value shown
    QString minutesField;    // durations: the minutes beside the hours in `field`
    QString text;            // instead of a field: a text with {field} references
    QString format;          // "text", "number", "date", "time", "duration", "hours"
    QList<ReportMark> marks; // the first that applies to a row wins
    QStringList oncePer;     // the cell shows its value only on the first row of each such combination
    double width = 1;        // share of the page width
    bool alignRight = false;
    ReportTotal total;
};

struct ReportGroup
{
    QString key;    // a new group starts where this field changes
    QString header; // text with {field} references
    QString footer; // text with {field} references; the group's totals follow it
};

struct ReportTemplate
{
    QString title;
    bool landscape = false;
    QList<ReportParameter> parameters;
    QString query; // named parameters as :Name; nothing else is ever put into it
    QList<ReportGroup> groups;
    bool details = true; // false: each innermost group shows as one line with its totals
    QList<ReportColumn> columns;
    QString grandTotal; // caption of the grand total line; empty: none
    // Read by groups: one row per group of the innermost level (in the order of the query's groups) with the keys,
    // the fields of the headers and footers, its number of rows and the figures of the totals; without a line for
    // each row, also what the columns without a total show. Empty: the report is read whole.
    QString summaryQuery;
    QString summaryRows; // the summary's field with a group's number of rows

    bool readsByGroups() const { return !summaryQuery.isEmpty(); }
    // A report read by groups that shows the groups' totals only: its summary gives every line.
    bool summaryGivesEveryLine() const { return readsByGroups() && !details; }
    const ReportParameter* parameter(const QString& name) const;
    // The fields the layout refers to (columns, totals, group keys and their texts).
    QStringList referencedFields() const;
    // The fields the summary must give.
    QStringList summaryFieldsNeeded() const;
};

struct TemplateLoad
{
    enum Status { Loaded, Missing, Broken };
    Status status = Missing;
    ReportTemplate report;
    QString detail; // what is wrong with a broken template
};

TemplateLoad loadReportTemplate(const QString& path);
TemplateLoad parseReportTemplate(const QByteArray& json);

// The names of the :Name placeholders of a query, in order of appearance (outside quoted text).
QStringList queryPlaceholders(const QString& query);
// The query with each placeholder replaced by "?", for drivers that bind by position.
QString positionalQuery(const QString& query);
// A template read by groups: its query (positional) restricted to the groups whose keys lie between two more
// values bound after the query's own.
QString groupRowsQuery(const ReportTemplate& report);

} // namespace trevo
