/*
 * Builds three kinds of list: the attendance sheet, the user's own project-time records of one
 * day, and the projects in progress together with the members' log of a day. Each is a Sheet of
 * text cells with a bold flag. readRows fills every sheet through a lambda that turns one query
 * row into cells, and the rows are cleared whenever readRows reports failure. Small helpers turn
 * stored values into cell texts, and recordEnd decides what a project-time record shows for its
 * end and its hours.
 */
#include "core/Sheets.h"

#include "core/Database.h"
#include "core/ProjectClock.h"
#include "core/TimeText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trevo {

namespace {

// A stored text as the lists show it: a column that holds no value gives an empty cell.
SheetCell textCell(const QVariant& value)
{
    // A null and a stored empty string both give an empty cell here.
    return {value.isNull() ? QString() : value.toString(), false};
}

// A text column whose empty value the attendance sheet marks with an apostrophe.
SheetCell markedTextCell(const QVariant& value)
{
    // Only a null gives the apostrophe; a stored empty string stays empty.
    return {value.isNull() ? QStringLiteral("'") : value.toString(), false};
}

SheetCell dateCell(const QVariant& value)
{
    return {shortDateText(value.toDate()), false};
}

SheetCell timeCell(const QTime& time)
{
    return {time.isValid() ? timeText(time) : QString(), false};
}

SheetCell durationCell(const QVariant& hours, const QVariant& minutes)
{
    return {durationText(hours.toLongLong(), minutes.toInt()), false};
}

// A project-time record's End Time and Hours cells.
QList<SheetCell> recordEndCells(bool running, const QString& runningEnd, const QSqlQuery& q, int endColumn,
                                int hoursColumn)
{
    // The minutes are read from the column right after the hours, so callers must select Hours and
    // Minutes side by side: columns 6 and 7 in ownDaySheet, 8 and 9 in the members' log.
    const RecordEnd end =
        recordEnd(running, runningEnd, q.value(endColumn).toTime(), q.value(hoursColumn), q.value(hoursColumn + 1));
    return {{end.endTime, false}, {end.hours, false}};
}

SheetCell countCell(int count)
{
    return {QString::number(count), false};
}

// Empty only when both names are null. When just one is null the space is still added, so a first
// name alone gives that name followed by a space.
QString fullName(const QVariant& first, const QVariant& last)
{
    if (first.isNull() && last.isNull())
        return QString();
    return first.toString() + QLatin1Char(' ') + last.toString();
}

} // namespace

// A running record shows the caller's text as its end and a single space as its hours. A closed
// record shows its end only when that time is valid, and its hours only when both hours and
// minutes are non-null, so a record without minutes gets an empty Hours cell.
RecordEnd recordEnd(bool running, const QString& runningEnd, const QTime& end, const QVariant& hours,
                    const QVariant& minutes)
{
    if (running)
        return {runningEnd, QStringLiteral(" ")};
    return {end.isValid() ? timeText(end) : QString(),
            hours.isNull() || minutes.isNull() ? QString() : closedDurationText(hours.toLongLong(), minutes.toInt())};
}

// Reads all of the user's rows in the calendar month that contains `month`, newest day first and
// by RecordId within a day. The time cells follow three cases, chosen by the day and by the
// sign-in time.
Sheet attendanceSheet(QSqlDatabase db, int empId, const QDate& month, const QDateTime& serverNow)
{
    Sheet sheet;
    // Any day of the month works: a date on the 17th of a 30-day month reads days 1 to 30.
    const QDate first(month.year(), month.month(), 1);
    const QDate last(month.year(), month.month(), first.daysInMonth());
    const QString fiveBlanks = QStringLiteral("     ");
    const QString blank = QStringLiteral(" ");
    sheet.ok = readRows(
        db,
        QStringLiteral("select Tapondate, Tapontime, SignOuttime, DailyHours, DailyMinutes, ShortLeave, Leave, "
                       "Comments, ApprovedBy, SignOutdate from Empattendance where Emp_Id = ? and Tapondate "
                       "between ? and ? order by Tapondate desc, RecordId"),
        {empId, first, last}, [&](const QSqlQuery& q) {
            SheetRow row;
            const QDate day = q.value(0).toDate();
            const QTime in = q.value(1).toTime();
            const QTime out = q.value(2).toTime();
            // Open while not signed out, as the desk and the reports tell it: no time out and no hours yet.
            const bool open = q.value(9).toDate() == kOpenDay;
            SheetCell timeIn;
            SheetCell timeOut;
            // A day later than the server's date, because its midnight is ahead of serverNow. With
            // serverNow at 14:00, tomorrow's row gets five blanks, while today's row falls through
            // because today's midnight is not later than now.
            if (day.isValid() && QDateTime(day, QTime(0, 0)) > serverNow) {
                // entered ahead by a leave request for a day still to come
                timeIn.text = timeOut.text = fiveBlanks;
            } else if (in == QTime(0, 0)) {
                timeIn.text = timeOut.text = blank; // a request row, or a sign-in at midnight
            } else {
                timeIn = timeCell(in);
                timeOut = open ? SheetCell{blank, false} : timeCell(out);
            }
            // Eight cells in a fixed order: date, in, out, hours, short leave, leave, comments and
            // approved by. An open row shows a blank for its hours, and the last three cells show
            // an apostrophe when null.
            row.cells << dateCell(q.value(0)) << timeIn << timeOut
                      << (open ? SheetCell{blank, false} : durationCell(q.value(3), q.value(4))) << textCell(q.value(5))
                      << markedTextCell(q.value(6)) << markedTextCell(q.value(7)) << markedTextCell(q.value(8));
            // The test is against the single blank only. Future rows (five blanks) and closed rows
            // whose out time is invalid (empty text) therefore stay plain.
            if (timeOut.text == blank)
                row.cells[0].bold = row.cells[1].bold = true; // no time out shown: open, a request row, midnight
            sheet.rows << row;
        });
    // readRows may have appended rows before it failed, so they are dropped and the sheet is left
    // with ok false and no rows.
    if (!sheet.ok)
        sheet.rows.clear();
    return sheet;
}

// The u columns come from the join in kTaskOfRecord. The cells are project, task, date, start,
// end, hours, owner, assigned to and corrections. A running record shows a blank end and blank
// hours, and its first four cells are bold.
Sheet ownDaySheet(QSqlDatabase db, int empId, const QDate& day)
{
    Sheet sheet;
    sheet.ok =
        readRows(db,
                 QStringLiteral("select t.Projectname, t.Projecttasks, t.StartDate, t.StartTime, t.EndTime, t.Status, "
                                "t.Hours, t.Minutes, t.Corrections, u.Owner, u.AssignTo from Tasks t ") +
                     kTaskOfRecord + QStringLiteral("where t.Emp_Id = ? and t.StartDate = ? order by t.RecordId"),
                 {empId, day}, [&](const QSqlQuery& q) {
                     SheetRow row;
                     const bool running = q.value(5).toString() == kRunning;
                     row.cells << textCell(q.value(0)) << textCell(q.value(1)) << dateCell(q.value(2))
                               << timeCell(q.value(3).toTime()) << recordEndCells(running, QStringLiteral(" "), q, 4, 6)
                               << textCell(q.value(9)) << textCell(q.value(10)) << textCell(q.value(8));
                     if (running) {
                         for (int i = 0; i < 4; ++i)
                             row.cells[i].bold = true;
                     }
                     sheet.rows << row;
                 });
    if (!sheet.ok)
        sheet.rows.clear();
    return sheet;
}

// With a member, lists that member's in-progress projects from UserProject, taking type and
// deadline from the earliest in-progress CompanyProjects row of the same name. Without a member,
// lists every in-progress company project. It then reads that day's records of the same projects.
std::optional<ProjectsInProgress> projectsInProgress(QSqlDatabase db, std::optional<int> memberId, const QDate& day)
{
    ProjectsInProgress result;
    // Each %1 becomes the project-name column. The two placeholders take kInProgress and
    // kCompleted, which is why projectValues starts with those two.
    const QString counts = QStringLiteral("(select count(*) from UserTasks where UserProject = %1 and Status = ?), "
                                          "(select count(*) from UserTasks where UserProject = %1 and Status = ?) ");
    // The projects with their counts, type and deadline; and the members' log of the day on the same projects,
    // in the same order.
    QString projectsSql;
    QString logSource;
    QVariantList projectValues{kInProgress, kCompleted};
    QVariantList logValues{day};
    if (memberId) {
        projectsSql = QStringLiteral("select p.UserProject, c.ProjectType, c.Deadline, ") +
                      counts.arg(QStringLiteral("p.UserProject")) +
                      QStringLiteral("from UserProject p left join CompanyProjects c on c.RecordId = "
                                     "(select min(RecordId) from CompanyProjects where ProjectName = p.UserProject "
                                     "and Status = ?) where p.Emp_Id = ? and p.Status = ? "
                                     "order by p.UserProject, p.RecordId");
        // Bound in text order: the CompanyProjects status inside the join, then the member, then
        // the UserProject status.
        projectValues << kInProgress << *memberId << kInProgress;
        logSource = QStringLiteral("from UserProject p join Tasks t on t.Projectname = p.UserProject "
                                   "and t.StartDate = ? ");
        // The day comes first because its placeholder sits in logSource's join, ahead of the where
        // clause.
        logValues << *memberId << kInProgress;
    } else {
        projectsSql = QStringLiteral("select c.ProjectName, c.ProjectType, c.Deadline, ") +
                      counts.arg(QStringLiteral("c.ProjectName")) +
                      QStringLiteral("from CompanyProjects c where c.Status = ? order by c.ProjectName, c.RecordId");
        projectValues << kInProgress;
        logSource = QStringLiteral("from CompanyProjects c join Tasks t on t.Projectname = c.ProjectName "
                                   "and t.StartDate = ? ");
        logValues << kInProgress;
    }

    const bool read = readRows(db, projectsSql, projectValues, [&](const QSqlQuery& q) {
        ProjectRow project;
        project.name = q.value(0).toString();
        project.row.cells << SheetCell{project.name, false} << countCell(q.value(3).toInt())
                          << countCell(q.value(4).toInt());
        // Only a type of exactly "Project" gets the icon and a fourth cell with the deadline.
        // Other types, and projects with no matching CompanyProjects row, keep three cells.
        if (q.value(1).toString() == QLatin1String("Project")) {
            project.smallIcon = kProjectIcon;
            project.row.cells << dateCell(q.value(2));
        }
        result.projects << project;
    });
    if (!read)
        return std::nullopt; // nothing is listed: a failure is no "No project assigned"
    // With no projects the log is not read, and it counts as an empty sheet that succeeded;
    // noProjectAssigned is set only when a member was given.
    if (result.projects.isEmpty()) {
        result.noProjectAssigned = memberId.has_value();
        result.membersLog.ok = true;
        return result;
    }

    // The ordering starts with the same keys as the project query, so the log's rows follow the
    // project list, with the latest start first within each project.
    const QString where = memberId ? QStringLiteral("where p.Emp_Id = ? and p.Status = ? "
                                                    "order by p.UserProject, p.RecordId, ")
                                   : QStringLiteral("where c.Status = ? order by c.ProjectName, c.RecordId, ");
    Sheet& log = result.membersLog;
    log.ok = readRows(
        db,
        QStringLiteral("select e.first_name, e.last_name, t.Projectname, t.Projecttasks, t.StartDate, t.StartTime, "
                       "t.EndTime, t.Status, t.Hours, t.Minutes, t.Corrections, u.Owner, u.AssignTo ") +
            logSource + QStringLiteral("left join Employees e on e.Emp_Id = t.Emp_Id ") + kTaskOfRecord + where +
            QStringLiteral("t.StartTime desc, t.RecordId"),
        logValues, [&](const QSqlQuery& q) {
            SheetRow row;
            const bool running = q.value(7).toString() == kRunning;
            // Ten cells: member, project, task, date, start, end, hours, owner, assigned to and
            // corrections. A running record reads "Working" in its end cell and a blank in its
            // hours, and the member's name and the end cell are bold.
            row.cells << SheetCell{fullName(q.value(0), q.value(1)), false} << textCell(q.value(2))
                      << textCell(q.value(3)) << dateCell(q.value(4)) << timeCell(q.value(5).toTime())
                      << recordEndCells(running, QStringLiteral("Working"), q, 6, 8) << textCell(q.value(11))
                      << textCell(q.value(12)) << textCell(q.value(10));
            if (running)
                row.cells[0].bold = row.cells[5].bold = true;
            log.rows << row;
        });
    // A failed log keeps the project list: the result is still returned, with the log's ok false
    // and no rows in it.
    if (!log.ok)
        log.rows.clear();
    return result;
}

} // namespace trevo
