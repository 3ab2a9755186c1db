#include "core/ProjectSheets.h"

#include "core/Database.h"
#include "core/ProjectClock.h"
#include "core/Sheets.h"
#include "core/TimeText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

#include <functional>

namespace trevo {

namespace {

using Cell = ProjectSheetCell;

Cell textCell(const QVariant& value)
{
    return {value.isNull() ? QString() : value.toString()};
}

Cell dateCell(const QVariant& value)
{
    const QDate date = value.toDate();
    return {shortDateText(date)};
}

Cell timeCell(const QVariant& value)
{
    const QTime time = value.toTime();
    return {time.isValid() ? timeText(time) : QString()};
}

// The first day and the last day of the month of `month`: the records between them are the month's.
QVariantList monthRange(const QDate& month)
{
    const QDate first(month.year(), month.month(), 1);
    return {first, first.addDays(first.daysInMonth() - 1)};
}

// One row per row of the statement; a sheet that could not be read to its end is empty.
ProjectSheet readSheet(QSqlDatabase db, const QString& sql, const QVariantList& values,
                       const std::function<ProjectSheetRow(const QSqlQuery&)>& makeRow)
{
    ProjectSheet sheet;
    sheet.ok = readRows(db, sql, values, [&](const QSqlQuery& q) { sheet.rows << makeRow(q); });
    if (!sheet.ok)
        sheet.rows.clear();
    return sheet;
}

// Whether the record runs comes as a number: a text costs the ODBC layer several times a number. The `|| ''` drops
// the column's letter-case-blind comparison, so only the exact status counts, as in the program.
const QString kRecordColumns =
    textColumn(QStringLiteral("t.Projecttasks")) +
    QStringLiteral(", t.StartDate, t.StartTime, t.EndTime, t.Hours, t.Minutes, ") +
    textColumn(QStringLiteral("u.Owner")) + QStringLiteral(", ") + textColumn(QStringLiteral("u.AssignTo")) +
    QStringLiteral(", ") +
    numberColumn(QStringLiteral("case when t.Status || '' = '%1' then 1 else 0 end").arg(kRunning)) + QLatin1Char(' ');
// An account's name in one text (null when either part is), and the sums of a group, as the lists read them.
const QString kNameColumn = textColumn(QStringLiteral("e.first_name || ' ' || e.last_name"));
QString sumColumns(const QString& prefix)
{
    return numberColumn(QStringLiteral("sum(%1Hours)").arg(prefix)) + QStringLiteral(", ") +
           numberColumn(QStringLiteral("sum(%1Minutes)").arg(prefix));
}
const QString kLatestFirst = QStringLiteral("order by t.StartDate desc, t.StartTime desc, t.RecordId desc");

// A record's cells from the record columns (from `column` on): Task, Date, Start Time, End Time, Hours, Owner,
// Assigned to (End Time and Hours as recordEnd gives them).
QList<Cell> recordCells(const QSqlQuery& q, int column, bool& running)
{
    running = q.value(column + 8).toInt() == 1;
    const RecordEnd end =
        recordEnd(running, kRunningEndTime, q.value(column + 3).toTime(), q.value(column + 4), q.value(column + 5));
    QList<Cell> cells{textCell(q.value(column)), dateCell(q.value(column + 1)), timeCell(q.value(column + 2))};
    cells << Cell{end.endTime} << Cell{end.hours} << textCell(q.value(column + 6)) << textCell(q.value(column + 7));
    return cells;
}

void setBold(ProjectSheetRow& row, int cells)
{
    for (int i = 0; i < cells; ++i)
        row.cells[i].bold = true;
}

// The month's total row: the texts of the first cells as given, then the sum of the groups; all bold, dark red.
ProjectSheetRow totalRow(const QStringList& leading, qint64 hours, qint64 minutes)
{
    ProjectSheetRow row;
    for (const QString& text : leading)
        row.cells << Cell{text};
    row.cells << Cell{sumText(hours, minutes) + QStringLiteral("  (Total)")};
    for (Cell& cell : row.cells) {
        cell.bold = true;
        cell.colour = CellColour::Total;
    }
    return row;
}

// A group of records and its sums, read from the statement's last two columns.
struct Group
{
    QList<Cell> cells; // what the group's row shows before its hours
    qint64 hours = 0;
    qint64 minutes = 0;
};

Group readGroup(const QSqlQuery& q, QList<Cell> cells, int sumColumn)
{
    return {std::move(cells), q.value(sumColumn).toLongLong(), q.value(sumColumn + 1).toLongLong()};
}

// A totals list: one row per group, its hours after the cells it read, and whatever `finish` adds to the groups;
// then the total row when there was any group.
ProjectSheet sumSheet(QSqlDatabase db, const QString& sql, const QVariantList& values, const QStringList& totalLeading,
                      const std::function<Group(const QSqlQuery&)>& readOne,
                      const std::function<void(QList<Group>&)>& finish = {})
{
    QList<Group> groups;
    ProjectSheet sheet;
    sheet.ok = readRows(db, sql, values, [&](const QSqlQuery& q) {
        groups << readOne(q);
        groups.last().cells << Cell{sumText(groups.last().hours, groups.last().minutes)};
    });
    if (!sheet.ok || groups.isEmpty())
        return sheet;
    if (finish)
        finish(groups);
    qint64 hours = 0;
    qint64 minutes = 0;
    for (const Group& group : groups) {
        hours += group.hours;
        minutes += group.minutes;
        sheet.rows << ProjectSheetRow{group.cells};
    }
    sheet.rows << totalRow(totalLeading, hours, minutes);
    return sheet;
}

} // namespace

ProjectSheet projectSheetMonth(QSqlDatabase db, const QString& project, int empId, const QDate& month)
{
    return readSheet(db,
                     QStringLiteral("select ") + kRecordColumns + QStringLiteral("from Tasks t ") + kTaskOfRecord +
                         QStringLiteral("where t.Projectname = ? and t.Emp_Id = ? and t.StartDate between ? and ? ") +
                         kLatestFirst,
                     QVariantList{project, empId} + monthRange(month), [](const QSqlQuery& q) {
                         bool running = false;
                         ProjectSheetRow row{recordCells(q, 0, running)};
                         if (running)
                             setBold(row, 4);
                         return row;
                     });
}

ProjectSheet projectSheetTeam(QSqlDatabase db, const QString& project, const QDate& month)
{
    return readSheet(db,
                     QStringLiteral("select ") + kNameColumn + QStringLiteral(", ") + kRecordColumns +
                         QStringLiteral("from Tasks t left join Employees e on e.Emp_Id = t.Emp_Id ") + kTaskOfRecord +
                         QStringLiteral("where t.Projectname = ? and t.StartDate between ? and ? ") + kLatestFirst,
                     QVariantList{project} + monthRange(month), [](const QSqlQuery& q) {
                         bool running = false;
                         ProjectSheetRow row{QList<Cell>{textCell(q.value(0))} + recordCells(q, 1, running)};
                         const int endTime = 4;
                         if (running)
                             setBold(row, endTime + 1);
                         else if (q.value(4).toTime() == kEndOfDay)
                             row.cells[endTime].colour = CellColour::EndOfDay;
                         return row;
                     });
}

ProjectSheet projectTeamMembers(QSqlDatabase db, const QString& project)
{
    return readSheet(db,
                     QStringLiteral("select ") + kNameColumn +
                         QStringLiteral(" from UserProject m "
                                        "left join Employees e on e.Emp_Id = m.Emp_Id where m.UserProject = ? "
                                        "order by m.Emp_Id, m.RecordId"),
                     {project}, [](const QSqlQuery& q) { return ProjectSheetRow{{textCell(q.value(0))}}; });
}

ProjectSheet projectTaskView(QSqlDatabase db, const QString& project)
{
    return readSheet(db,
                     QStringLiteral("select UserTask, StartDate, EndDate, Priority, AssignTo, Owner, Status, "
                                    "CompleteMarkedBy, CompletedBy from UserTasks where UserProject = ? "
                                    "order by RecordId"),
                     {project}, [](const QSqlQuery& q) {
                         ProjectSheetRow row{{textCell(q.value(0)), dateCell(q.value(1)), dateCell(q.value(2))}};
                         for (int column = 3; column < 9; ++column)
                             row.cells << textCell(q.value(column));
                         return row;
                     });
}

ProjectSheet projectSheetMonthSum(QSqlDatabase db, const QString& project, int empId, const QDate& month)
{
    // Day Hours: every row of a date shows the sum of that date's rows (they stand together, by date).
    const auto dayHours = [](QList<Group>& groups) {
        for (qsizetype first = 0, end = 0; first < groups.size(); first = end) {
            qint64 hours = 0;
            qint64 minutes = 0;
            for (end = first;
                 end < groups.size() && groups.at(end).cells.at(0).text == groups.at(first).cells.at(0).text; ++end) {
                hours += groups.at(end).hours;
                minutes += groups.at(end).minutes;
            }
            for (qsizetype g = first; g < end; ++g)
                groups[g].cells << Cell{sumText(hours, minutes)};
        }
    };
    return sumSheet(
        db,
        QStringLiteral("select StartDate, %1, %2 from Tasks "
                       "where Projectname = ? and Emp_Id = ? and StartDate between ? and ? "
                       "group by StartDate, Projecttasks order by StartDate desc, Projecttasks")
            .arg(textColumn(QStringLiteral("Projecttasks")), sumColumns(QString())),
        QVariantList{project, empId} + monthRange(month),
        {QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("  ")},
        [](const QSqlQuery& q) {
            return readGroup(q, {dateCell(q.value(0)), textCell(q.value(1))}, 2);
        },
        dayHours);
}

ProjectSheet projectSheetTeamSum(QSqlDatabase db, const QString& project, const QDate& month)
{
    return sumSheet(
        db,
        QStringLiteral("select t.StartDate, %1, %2, %3 from Tasks t left join Employees e on e.Emp_Id = t.Emp_Id "
                       "where t.Projectname = ? and t.StartDate between ? and ? "
                       "group by t.StartDate, t.Emp_Id, t.Projecttasks, e.first_name, e.last_name "
                       "order by t.StartDate desc, t.Emp_Id, t.Projecttasks")
            .arg(kNameColumn, textColumn(QStringLiteral("t.Projecttasks")), sumColumns(QStringLiteral("t."))),
        QVariantList{project} + monthRange(month), {QStringLiteral("  "), QStringLiteral(" "), QStringLiteral(" ")},
        [](const QSqlQuery& q) {
            return readGroup(q, {dateCell(q.value(0)), textCell(q.value(1)), textCell(q.value(2))}, 3);
        });
}

ProjectSheet projectSheetDateSum(QSqlDatabase db, const QString& project, const QDate& month)
{
    return sumSheet(db,
                    QStringLiteral("select StartDate, %1 from Tasks "
                                   "where Projectname = ? and StartDate between ? and ? "
                                   "group by StartDate order by StartDate desc")
                        .arg(sumColumns(QString())),
                    QVariantList{project} + monthRange(month), {QString()},
                    [](const QSqlQuery& q) { return readGroup(q, {dateCell(q.value(0))}, 1); });
}

ProjectSheet projectSheetEmpsSum(QSqlDatabase db, const QString& project, const QDate& month)
{
    return sumSheet(db,
                    QStringLiteral("select %1, t.StartDate, %2 "
                                   "from Tasks t left join Employees e on e.Emp_Id = t.Emp_Id "
                                   "where t.Projectname = ? and t.StartDate between ? and ? "
                                   "group by t.StartDate, t.Emp_Id, e.first_name, e.last_name "
                                   "order by t.StartDate desc, t.Emp_Id")
                        .arg(kNameColumn, sumColumns(QStringLiteral("t."))),
                    QVariantList{project} + monthRange(month), {QString(), QString()}, [](const QSqlQuery& q) {
                        return readGroup(q, {textCell(q.value(0)), dateCell(q.value(1))}, 2);
                    });
}

} // namespace trevo
