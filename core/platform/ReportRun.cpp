/*
 * Runs a report template's query and turns its rows into report lines: group headers, detail
 * lines, group footers with totals and a grand total. runReport reads every row and lays them all
 * out with Layout in one pass. runReportSummary instead reads a summary query with one row per
 * innermost group and builds headers, footers and totals from its figures. With details on, it
 * leaves empty detail lines that a GroupedReport later fills, one range of groups at a time,
 * through readLines. Parameter texts are parsed and bound before any query runs, fields are found
 * by name without regard to case, and failures go into the ReportOutcome's status and detail.
 */
#include "core/platform/ReportRun.h"

#include "core/Database.h"
#include "core/InputRules.h"
#include "core/TimeText.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <string>
#include <unordered_set>

namespace trevo {

namespace {

using Row = QList<QVariant>;

// Digits at `at` of a text, -1 when they are not all digits.
int digits(const QString& text, qsizetype at, int count)
{
    // The caller keeps at + count within the text. For example, digits("ab12", 2, 2) gives 12 and
    // digits("1x", 0, 2) gives -1.
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text.at(at + i);
        if (!c.isDigit())
            return -1;
        value = value * 10 + c.digitValue();
    }
    return value;
}

// The driver gives dates and times of computed columns as texts: "yyyy-MM-dd", "HH:mm:ss".
QDate toDate(const QVariant& value)
{
    // Native date values are used as they are. A text is read from its first ten characters only,
    // so a trailing time is ignored.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    const QString text = value.toString();
    if (text.size() < 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return QDate();
    return QDate(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
}

QTime toTime(const QVariant& value)
{
    if (value.typeId() == QMetaType::QTime || value.typeId() == QMetaType::QDateTime)
        return value.toTime();
    const QString text = value.toString().trimmed();
    if (text.size() < 8)
        return QTime();
    // The time is taken from the last eight characters, so both "yyyy-MM-dd HH:mm:ss" and a bare
    // "HH:mm:ss" work. For a 19-character text, at is 11.
    const qsizetype at = text.size() - 8;
    if (text.at(at + 2) != QLatin1Char(':') || text.at(at + 5) != QLatin1Char(':'))
        return QTime();
    return QTime(digits(text, at, 2), digits(text, at + 3, 2), digits(text, at + 6, 2));
}

bool isBlank(const QString& text)
{
    // An empty text counts as blank.
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

bool isTrue(const QVariant& value)
{
    // A null value is false whatever its type.
    if (value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
        return value.toLongLong() != 0;
    default:
        break;
    }
    // Texts such as " 1 " or "-1" are read as numbers. Any other text falls back to QVariant's own
    // bool conversion.
    bool number = false;
    const qlonglong n = value.toString().trimmed().toLongLong(&number);
    if (number)
        return n != 0;
    return value.toBool();
}

qint64 wholeNumber(const QVariant& value)
{
    // Null counts as 0, so a missing value adds nothing to a sum.
    return value.isNull() ? 0 : value.toLongLong();
}

// The leading whole number of a text such as " 2 hrs".
qint64 leadingNumber(const QVariant& value)
{
    const QString text = value.toString();
    qsizetype i = 0;
    // Leading blanks are skipped, then reading stops at the first non-digit. " 2 hrs" gives 2,
    // while "x2" and "-3" give 0 because signs are not read.
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    qint64 n = 0;
    for (; i < text.size() && text.at(i).isDigit(); ++i)
        n = n * 10 + text.at(i).digitValue();
    return n;
}

// A value as plain text: dates as reports write them, everything else without surrounding blanks.
QString plainText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return dateText(value.toDate());
    return value.toString().trimmed();
}

// A value as a key of the distinct counts. Numbers and dates (by their day number) make short keys that need no
// allocation of their own, which matters when a year of rows is counted.
void appendDistinctKey(std::string& key, const QVariant& value)
{
    // The one-letter prefix keeps kinds apart. The number 5 becomes "n5" and the text "5" becomes
    // "t5", so they never count as the same value.
    switch (value.typeId()) {
    case QMetaType::QDate:
        key += 'd';
        key += std::to_string(value.toDate().toJulianDay());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        key += 'n';
        key += std::to_string(value.toLongLong());
        break;
    default:
        key += 't';
        key += value.toString().toStdString();
        break;
    }
}

// The fields of the query's rows, by name (without regard to case).
class Fields
{
public:
    explicit Fields(const QSqlRecord& record)
    {
        // Names are lowercased. A later field whose lowercased name matches an earlier one
        // replaces it in the index.
        for (int i = 0; i < record.count(); ++i)
            m_index.insert(record.fieldName(i).toLower(), i);
    }
    bool has(const QString& field) const { return m_index.contains(field.toLower()); }
    // An empty name or an unknown field gives -1, which at() reads as a null value.
    int index(const QString& field) const { return field.isEmpty() ? -1 : m_index.value(field.toLower(), -1); }
    QList<int> indexes(const QStringList& fields) const
    {
        QList<int> list;
        for (const QString& f : fields)
            list << index(f);
        return list;
    }

private:
    QHash<QString, int> m_index;
};

QVariant at(const Row& row, int index)
{
    // A negative index stands for an absent field and reads as null instead of indexing the row.
    return index < 0 ? QVariant() : row.at(index);
}

// A text with {field} references, taken apart once.
class FillText
{
public:
    FillText() = default;
    FillText(const QString& text, const Fields& fields)
    {
        // Only {name}, where name is an identifier, is a reference. Other braces and their
        // contents stay literal.
        static const QRegularExpression pattern(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
        qsizetype copied = 0;
        for (auto it = pattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Each part is the literal before a reference plus that field's index. A name the
            // query lacks gets -1, and the reference then fills as nothing.
            m_parts.append({text.mid(copied, m.capturedStart() - copied), fields.index(m.captured(1))});
            copied = m.capturedEnd();
        }
        // A trailing literal always ends the list, so a text with no references is a single part.
        m_parts.append({text.mid(copied), -1});
    }
    // Only a wholly empty text is empty. A text made of one reference alone has two parts and is
    // not empty.
    bool isEmpty() const { return m_parts.size() == 1 && m_parts.first().literal.isEmpty(); }
    QString fill(const Row& row) const
    {
        QString result;
        for (const Part& part : m_parts) {
            result += part.literal;
            if (part.field >= 0)
                result += plainText(row.at(part.field));
        }
        return result;
    }

private:
    struct Part
    {
        QString literal;
        int field = -1;
    };
    QList<Part> m_parts;
};

enum class Format { Text, Number, Date, Time, Duration, Hours };

// A column of the template with its fields found in the query's rows.
struct Column
{
    // The template's field names are resolved once to record indexes, and -1 marks a name that is
    // empty or absent.
    Column(const ReportColumn& source, const Fields& fields)
        : def(&source), text(source.text.isEmpty() ? FillText() : FillText(source.text, fields)),
          field(fields.index(source.field)), minutes(fields.index(source.minutesField)),
          totalField(fields.index(source.total.field)), totalMinutes(fields.index(source.total.minutesField)),
          totalWhen(fields.index(source.total.when)), oncePer(fields.indexes(source.oncePer)),
          totalOncePer(fields.indexes(source.total.oncePer))
    {
        static const QHash<QString, Format> formats{{QStringLiteral("number"), Format::Number},
                                                    {QStringLiteral("date"), Format::Date},
                                                    {QStringLiteral("time"), Format::Time},
                                                    {QStringLiteral("duration"), Format::Duration},
                                                    {QStringLiteral("hours"), Format::Hours}};
        // A format name missing from the table, including an empty one, means plain text.
        format = formats.value(source.format, Format::Text);
        for (const ReportMark& m : source.marks)
            marks.append({fields.index(m.field), m.text});
    }

    // The mark that applies to the row, if any.
    const QString* marked(const Row& row) const
    {
        for (const auto& [markField, markText] : marks) {
            if (isTrue(row.at(markField)))
                return &markText;
        }
        return nullptr;
    }

    QString cell(const Row& row) const
    {
        // Precedence: a mark replaces the whole cell, then a fill text, then the field formatted
        // by the column's format.
        if (const QString* mark = marked(row))
            return *mark;
        if (!def->text.isEmpty())
            return text.fill(row);
        const QVariant v = at(row, field);
        // Duration cells combine whole hours from the field with minutes from the minutes field.
        // For example, 2 and 15 pass 135 minutes to sumText. The cell is empty only when both
        // values are null.
        if (format == Format::Duration) {
            const QVariant m = at(row, minutes);
            if (v.isNull() && m.isNull())
                return QString();
            return sumText(0, wholeNumber(v) * 60 + wholeNumber(m));
        }
        if (v.isNull())
            return QString();
        switch (format) {
        case Format::Hours: {
            // " 3 hrs" shows "3 hrs" and 1 shows "1 hr". A value of 0, or one with no leading
            // digits, gives an empty cell.
            const qint64 hours = leadingNumber(v);
            return hours == 0 ? QString()
                              : QString::number(hours) + (hours == 1 ? QLatin1String(" hr") : QLatin1String(" hrs"));
        }
        case Format::Date: {
            const QDate date = toDate(v);
            // Texts that toDate cannot read give an empty cell rather than an error.
            return date.isValid() ? dateText(date) : QString();
        }
        case Format::Time: {
            const QTime time = toTime(v);
            return time.isValid() ? shortTimeText(time) : QString();
        }
        case Format::Number:
            // Number cells always show whole numbers, converted by QVariant.
            return QString::number(v.toLongLong());
        default:
            return plainText(v);
        }
    }

    const ReportColumn* def;
    FillText text;
    Format format = Format::Text;
    int field, minutes, totalField, totalMinutes, totalWhen;
    QList<int> oncePer, totalOncePer;
    QList<QPair<int, QString>> marks;
};

struct Accumulator
{
    // For a sum, this holds minutes in duration columns and whole hours in hours columns. distinct
    // holds keys built by appendDistinctKey.
    qint64 sum = 0;
    qint64 count = 0;
    std::unordered_set<std::string> distinct;
};

qint64 figureOf(const Accumulator& acc, ReportTotal::Kind kind)
{
    switch (kind) {
    case ReportTotal::Sum:
        return acc.sum;
    case ReportTotal::Count:
        return acc.count;
    case ReportTotal::CountDistinct:
        return qint64(acc.distinct.size());
    case ReportTotal::None:
        break;
    }
    // Columns without a total give 0, which totalCells never shows.
    return 0;
}

// The cells of a total line from each column's figure (minutes of a duration, hours of "hours"), or (summary lines)
// the first row's values where a column has no total.
QStringList totalCells(const QList<Column>& columns, const QList<qint64>& figures, const Row* firstRow)
{
    QStringList cells;
    for (int c = 0; c < columns.size(); ++c) {
        const Column& column = columns.at(c);
        const qint64 n = figures.at(c);
        QString figure;
        switch (column.def->total.kind) {
        case ReportTotal::None:
            // A column without a total shows the group's first row on summary lines. It stays
            // blank on footers and the grand total, which pass no row.
            cells << (firstRow ? column.cell(*firstRow) : QString());
            continue;
        case ReportTotal::Sum:
            if (column.format == Format::Duration)
                figure = sumText(0, n);
            else if (column.format == Format::Hours)
                figure = sumText(0, n * 60);
            else
                figure = QString::number(n);
            break;
        case ReportTotal::Count:
        case ReportTotal::CountDistinct:
            figure = QString::number(n);
            break;
        }
        // A label is used as a QString::arg pattern: "Total: %1" with a figure of 12 gives "Total:
        // 12".
        cells << (column.def->total.label.isEmpty() ? figure : column.def->total.label.arg(figure));
    }
    return cells;
}

// Whether two rows hold the same values in these fields.
bool sameValues(const Row& a, const Row& b, const QList<int>& fields)
{
    for (int f : fields) {
        // Absent fields compare as two nulls and therefore match.
        if (at(a, f) != at(b, f))
            return false;
    }
    return true;
}

// A group is a run of consecutive rows whose keys match at its level and at every outer level.
// Rows must therefore arrive ordered by the group keys for each group to appear only once. Each
// open level keeps its first row and its own accumulators, and all lines are appended to the
// result given to the constructor.
class Layout
{
public:
    Layout(const ReportTemplate& report, const Fields& fields, ReportResult& result)
        : m_report(report), m_result(result)
    {
        for (const ReportColumn& c : report.columns)
            m_columns.append(Column(c, fields));
        for (const ReportGroup& g : report.groups) {
            m_keys << fields.index(g.key);
            m_headers << FillText(g.header, fields);
            m_footers << FillText(g.footer, fields);
        }
    }

    void run(const QList<Row>& rows)
    {
        const int levels = int(m_report.groups.size());
        // With no details but with groups, each innermost group becomes one detail line of totals
        // instead of a line for each row.
        const bool summary = !m_report.details && levels > 0;
        QList<QVariant> current;
        // One accumulator list and one first row are kept for each level. They are reset when a
        // row opens that level.
        m_levelAcc.resize(levels);
        m_firstRow.resize(levels);
        m_grandAcc = newAccumulators();
        const Row* previous = nullptr;
        QList<bool> repeats(m_columns.size());

        for (const Row& row : rows) {
            int change = 0;
            if (!current.isEmpty()) {
                // change becomes the outermost level whose key differs from the open group's. For
                // example, keys (A,X) followed by (A,Y) give change 1, which closes and reopens
                // only level 1.
                while (change < levels && at(row, m_keys.at(change)) == current.at(change))
                    ++change;
                // Groups close innermost first, so inner footers come before those of the groups
                // around them.
                for (int level = levels - 1; level >= change; --level)
                    close(level, summary);
            }
            for (int level = change; level < levels; ++level) {
                m_firstRow[level] = row;
                m_levelAcc[level] = newAccumulators();
                // In summary mode the innermost header is left out, because that group is a single
                // line.
                if (!(summary && level == levels - 1) && !m_headers.at(level).isEmpty())
                    emitLine(ReportLine::GroupHeader, level, m_headers.at(level).fill(row), {});
            }
            current.resize(levels);
            for (int level = change; level < levels; ++level)
                current[level] = at(row, m_keys.at(level));

            // A value counted once per run of rows with the same key still counts in a group this row opens.
            for (int c = 0; c < m_columns.size(); ++c)
                repeats[c] = previous && !m_columns.at(c).totalOncePer.isEmpty() &&
                             sameValues(row, *previous, m_columns.at(c).totalOncePer);
            // Levels opened by this row get an all-false list, so they count the row in full.
            // Levels still open, and the grand total, skip repeats.
            for (int level = 0; level < levels; ++level)
                add(m_levelAcc[level], row, level >= change ? QList<bool>(m_columns.size()) : repeats);
            add(m_grandAcc, row, repeats);

            if (!summary) {
                QStringList cells;
                cells.reserve(m_columns.size());
                for (int c = 0; c < m_columns.size(); ++c) {
                    const Column& column = m_columns.at(c);
                    // With oncePer, a cell that equals the previous row's in those fields is left
                    // blank. For example, a name shows only on the first of its consecutive rows.
                    if (!column.oncePer.isEmpty() && previous && sameValues(row, *previous, column.oncePer))
                        cells << QString();
                    else
                        cells << column.cell(row);
                }
                emitLine(ReportLine::Detail, levels, QString(), cells);
            }
            // This points into rows, which lives throughout the loop, so it stays valid for the
            // next row.
            previous = &row;
        }
        // current stays empty when there are no rows or no groups, and then there is nothing to
        // close.
        if (!current.isEmpty()) {
            for (int level = levels - 1; level >= 0; --level)
                close(level, summary);
        }
        // No first row is passed here, so columns without a total stay blank on the grand-total
        // line.
        if (!m_report.grandTotal.isEmpty())
            emitLine(ReportLine::GrandTotal, -1, m_report.grandTotal, totals(m_grandAcc, nullptr));
    }

private:
    QList<Accumulator> newAccumulators() const { return QList<Accumulator>(m_columns.size()); }

    void add(QList<Accumulator>& accumulators, const Row& row, const QList<bool>& repeats) const
    {
        for (int c = 0; c < m_columns.size(); ++c) {
            const Column& column = m_columns.at(c);
            const ReportTotal::Kind kind = column.def->total.kind;
            // Marked rows, and rows whose totalWhen field is not true, add nothing to any total of
            // this column.
            if (kind == ReportTotal::None || column.marked(row))
                continue;
            if (column.totalWhen >= 0 && !isTrue(row.at(column.totalWhen)))
                continue;
            Accumulator& acc = accumulators[c];
            // Repeats are skipped by sums and counts, but they still reach a distinct count, whose
            // key already includes the totalOncePer fields.
            if (repeats.at(c) && kind != ReportTotal::CountDistinct)
                continue;
            const QVariant v = at(row, column.totalField);
            switch (kind) {
            case ReportTotal::Sum:
                if (column.format == Format::Duration)
                    acc.sum += wholeNumber(v) * 60 + wholeNumber(at(row, column.totalMinutes));
                else if (column.format == Format::Hours)
                    acc.sum += leadingNumber(v);
                else
                    acc.sum += wholeNumber(v);
                break;
            case ReportTotal::Count:
                // A row is counted only when its value is present and not all blanks.
                if (!v.isNull() && !isBlank(v.toString()))
                    ++acc.count;
                break;
            case ReportTotal::CountDistinct:
                if (!v.isNull()) {
                    // Invalid dates and blank texts do not enter the distinct set.
                    if (v.typeId() == QMetaType::QDate ? !v.toDate().isValid() : isBlank(v.toString()))
                        break;
                    std::string key;
                    appendDistinctKey(key, v);
                    // With `oncePer` a value counts once for each combination of those fields (a day of each employee).
                    for (int f : column.totalOncePer) {
                        // The separator keeps the parts apart, so the pair t1,t23 never makes the
                        // same key as t12,t3.
                        key += '\x1f';
                        appendDistinctKey(key, at(row, f));
                    }
                    acc.distinct.insert(std::move(key));
                }
                break;
            case ReportTotal::None:
                break;
            }
        }
    }

    // The totals of a group, or (summary lines) the first row's values where a column has no total.
    QStringList totals(const QList<Accumulator>& accumulators, const Row* firstRow) const
    {
        QList<qint64> figures;
        for (int c = 0; c < m_columns.size(); ++c)
            figures << figureOf(accumulators.at(c), m_columns.at(c).def->total.kind);
        return totalCells(m_columns, figures, firstRow);
    }

    void close(int level, bool summary)
    {
        const Row& first = m_firstRow.at(level);
        // The innermost summary group becomes one detail line at level + 1, the level detail lines
        // use. Where a column has no total, it shows the first row's values.
        if (summary && level == m_report.groups.size() - 1) {
            emitLine(ReportLine::Detail, level + 1, QString(), totals(m_levelAcc.at(level), &first));
            return;
        }
        // A footer with an empty text is dropped together with its totals.
        if (!m_footers.at(level).isEmpty())
            emitLine(ReportLine::GroupFooter, level, m_footers.at(level).fill(first),
                     totals(m_levelAcc.at(level), nullptr));
    }

    void emitLine(ReportLine::Kind kind, int level, const QString& text, const QStringList& cells)
    {
        // Lines are only ever appended, so their order is the order of the calls in run.
        m_result.lines.append(ReportLine{kind, level, text, cells});
    }

    const ReportTemplate& m_report;
    ReportResult& m_result;
    QList<Column> m_columns;
    QList<int> m_keys;
    QList<FillText> m_headers;
    QList<FillText> m_footers;
    QList<QList<Accumulator>> m_levelAcc;
    QList<Accumulator> m_grandAcc;
    QList<Row> m_firstRow;
};

} // namespace

// Detail lines keep every cell, blanks included, so their columns stay in place. Other lines drop
// empty cells. All parts are joined with " | ".
QStringList ReportResult::plainLines() const
{
    QStringList out;
    for (const ReportLine& line : lines) {
        QStringList parts;
        if (!line.text.isEmpty())
            parts << line.text;
        if (line.kind == ReportLine::Detail) {
            parts << line.cells;
        } else {
            for (const QString& c : line.cells) {
                if (!c.isEmpty())
                    parts << c;
            }
        }
        out << parts.join(QStringLiteral(" | "));
    }
    return out;
}

std::optional<ParameterField> parseParameterField(const QString& text)
{
    const qsizetype first = text.indexOf(QLatin1Char(';'));
    const qsizetype last = text.lastIndexOf(QLatin1Char(';'));
    // Reads "name;value;flag". The value is everything between the first and the last semicolon,
    // so "a;b;c;true" gives the value "b;c". Fewer than two semicolons rejects the text.
    if (first < 0 || last == first)
        return std::nullopt;
    ParameterField field;
    field.name = trimBlanks(text.left(first));
    field.value = trimBlanks(text.mid(first + 1, last - first - 1));
    const QString flag = trimBlanks(text.mid(last + 1));
    // The flag must be true or false, in any letter case. Anything else rejects the text.
    if (flag.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        field.flag = true;
    else if (flag.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (field.name.isEmpty())
        return std::nullopt;
    return field;
}

namespace {

// The parameter texts bound to the template's parameters, by name; nullopt (and the outcome failed) when they do not
// fit. The captions and values shown in the page header go into the outcome's result.
std::optional<QHash<QString, QVariant>>
bindParameters(const ReportTemplate& report, const QMap<int, QString>& parameterFields, ReportOutcome& outcome)
{
    // The lambda sets the BadParameters status and its detail, and gives nullopt for the caller to
    // return.
    auto fail = [&outcome](const QString& detail) {
        outcome.status = ReportOutcome::BadParameters;
        outcome.detail = detail;
        return std::nullopt;
    };
    QHash<QString, QString> given;
    for (const QString& text : parameterFields) {
        const std::optional<ParameterField> field = parseParameterField(text);
        if (!field)
            return fail(QStringLiteral("the parameter text \"%1\" cannot be read").arg(text));
        const ReportParameter* parameter = report.parameter(field->name);
        // A fixed parameter cannot be set from outside, so naming one fails just like an unknown
        // name.
        if (!parameter || parameter->isFixed())
            return fail(QStringLiteral("the report has no parameter \"%1\"").arg(field->name));
        // Only a text whose flag is true gives a value. A parameter named only with false is not
        // given, and binding fails below unless it is fixed.
        if (field->flag)
            given.insert(parameter->name, field->value);
    }
    QHash<QString, QVariant> values;
    for (const ReportParameter& parameter : report.parameters) {
        const QString text = parameter.isFixed() ? parameter.fixedValue : given.value(parameter.name);
        if (!parameter.isFixed() && !given.contains(parameter.name))
            return fail(QStringLiteral("no value was given for \"%1\"").arg(parameter.name));
        if (parameter.type == QLatin1String("date")) {
            // A fixed date is written yyyy-MM-dd in the template, while a given date must be
            // MM/dd/yyyy.
            const QDate date = parameter.isFixed() ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd"))
                                                   : QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
            if (!date.isValid())
                return fail(QStringLiteral("\"%1\" is not a date of the form mm/dd/yyyy").arg(text));
            values.insert(parameter.name, date);
            // Date parameters with a caption appear in the page header even when fixed. Text
            // parameters appear only when given.
            if (!parameter.caption.isEmpty())
                outcome.result.parameters.append({parameter.caption, dateText(date)});
        } else {
            values.insert(parameter.name, text);
            if (!parameter.caption.isEmpty() && !parameter.isFixed())
                outcome.result.parameters.append({parameter.caption, text});
        }
    }
    return values;
}

// The values of a query's placeholders, in their order.
QVariantList boundValues(const ReportTemplate& report, const QString& query, const QHash<QString, QVariant>& values)
{
    QVariantList bound;
    for (const QString& name : queryPlaceholders(query))
        bound.append(values.value(report.parameter(name)->name));
    return bound;
}

// Runs a statement and reads all its rows; false (with the error) when it fails.
bool readAllRows(QSqlDatabase db, const QString& sql, const QVariantList& bound, QSqlRecord& record, QList<Row>& rows,
                 QString& error)
{
    QSqlQuery query(db);
    // Rows are read once, in order, and copied out, so no scrolling is needed.
    query.setForwardOnly(true);
    if (!execBound(query, sql, bound)) {
        error = query.lastError().text();
        return false;
    }
    record = query.record();
    // Every row holds one value for each field of the record, in the record's order.
    const int fieldCount = record.count();
    while (query.next()) {
        Row row;
        row.reserve(fieldCount);
        for (int i = 0; i < fieldCount; ++i)
            row.append(query.value(i));
        rows.append(std::move(row));
    }
    // The loop stops at the end of the rows and also on an error. When readToEnd reports a
    // failure, the call fails even though rows were appended.
    if (!readToEnd(query)) {
        error = query.lastError().text();
        return false;
    }
    return true;
}

// The first of `fields` the record lacks; empty when it has them all.
QString missingField(const Fields& fields, const QStringList& wanted)
{
    for (const QString& field : wanted) {
        // Names are compared without regard to case, as Fields does.
        if (!fields.has(field))
            return field;
    }
    return QString();
}

// What every page shows beside the lines.
void startResult(QSqlDatabase db, const ReportTemplate& report, const std::optional<QDateTime>& runAt,
                 ReportResult& result)
{
    result.title = report.title;
    result.landscape = report.landscape;
    result.runAt = runAt;
    for (const ReportColumn& column : report.columns) {
        result.captions << column.caption;
        result.widths << column.width;
        result.alignRight << column.alignRight;
        // Any format name other than "text" marks the column as a figure.
        result.figures << (column.format != QLatin1String("text"));
    }
    QSqlQuery company(db);
    // The company name is optional: a failed query or an empty table leaves it unset.
    if (company.exec(QStringLiteral("select CompanyName from Company")) && company.next())
        result.company = company.value(0).toString().trimmed();
}

ReportOutcome failed(ReportOutcome& outcome, ReportOutcome::Status status, const QString& detail)
{
    outcome.status = status;
    outcome.detail = detail;
    // Resetting grouped means a failed outcome never carries a half-built GroupedReport.
    outcome.grouped.reset();
    return outcome;
}

struct QueryRows
{
    QHash<QString, QVariant> values; // the parameters' values, by name
    QSqlRecord record;
    QList<Row> rows;
};

// Binds the parameter texts and reads every row of one of the template's queries; nullopt (and the outcome failed)
// when either fails.
std::optional<QueryRows> readQuery(QSqlDatabase db, const ReportTemplate& report, const QString& query,
                                   const QMap<int, QString>& parameterFields, ReportOutcome& outcome)
{
    const std::optional<QHash<QString, QVariant>> bound = bindParameters(report, parameterFields, outcome);
    if (!bound)
        return std::nullopt;
    QueryRows read{*bound, {}, {}};
    QString error;
    // The query is run in its positional form, with the values bound in placeholder order.
    if (!readAllRows(db, positionalQuery(query), boundValues(report, query, read.values), read.record, read.rows,
                     error)) {
        failed(outcome, ReportOutcome::QueryFailed, error);
        return std::nullopt;
    }
    return read;
}

} // namespace

ReportOutcome runReport(QSqlDatabase db, const ReportTemplate& report, const QMap<int, QString>& parameterFields,
                        const std::optional<QDateTime>& runAt)
{
    ReportOutcome outcome;
    const std::optional<QueryRows> read = readQuery(db, report, report.query, parameterFields, outcome);
    if (!read)
        return outcome;
    const QList<Row>& rows = read->rows;

    const Fields fields(read->record);
    // Every field the template names must exist before any line is laid out.
    const QString missing = missingField(fields, report.referencedFields());
    if (!missing.isEmpty())
        return failed(outcome, ReportOutcome::BrokenTemplate,
                      QStringLiteral("the query gives no field \"%1\"").arg(missing));
    // Emptiness is checked after the template, so a broken template is reported even when there
    // are no rows.
    if (rows.isEmpty())
        return failed(outcome, ReportOutcome::Empty, QString());

    ReportResult& result = outcome.result;
    startResult(db, report, runAt, result);
    // rowCount is the number of query rows, including those folded into summary lines.
    result.rowCount = int(rows.size());
    Layout(report, fields, result).run(rows);
    return outcome;
}

ReportOutcome runReportSummary(QSqlDatabase db, const ReportTemplate& report, const QMap<int, QString>& parameterFields,
                               const std::optional<QDateTime>& runAt)
{
    ReportOutcome outcome;
    // Only a template that reads by groups has a summary query to run.
    if (!report.readsByGroups())
        return failed(outcome, ReportOutcome::BrokenTemplate, QStringLiteral("the template has no summary"));
    const std::optional<QueryRows> read = readQuery(db, report, report.summaryQuery, parameterFields, outcome);
    if (!read)
        return outcome;

    const Fields fields(read->record);
    const QString missing = missingField(fields, report.summaryFieldsNeeded());
    if (!missing.isEmpty())
        return failed(outcome, ReportOutcome::BrokenTemplate,
                      QStringLiteral("the summary gives no field \"%1\"").arg(missing));

    auto grouped = std::make_shared<GroupedReport>();
    grouped->m_report = report;
    grouped->m_parameterFields = parameterFields;
    grouped->m_runAt = runAt;
    // The main query's values are kept so that readLines can bind them again, followed by the two
    // group keys of a range.
    grouped->m_bound = boundValues(report, report.query, read->values);
    ReportResult& result = grouped->m_result;
    // Binding put the parameter captions on the outcome's own result, and they are copied to the
    // result this run fills.
    result.parameters = outcome.result.parameters;

    const int levels = int(report.groups.size());
    const int inner = levels - 1;
    QList<Column> columns;
    // Of each column, the summary's field with its figure for each level and (last) the grand total; -1 where the
    // figure is the sum of the groups inside.
    QList<QList<int>> figureFields;
    for (const ReportColumn& c : report.columns) {
        columns.append(Column(c, fields));
        // There is one slot for each level plus one for the grand total, so two groups give three
        // slots.
        QList<int> figure(levels + 1, -1);
        const QStringList& named = c.total.summaryFields;
        // A single named field feeds only the innermost level. Several names fill the levels from
        // the outermost, and names beyond the grand total's slot are ignored.
        if (named.size() == 1)
            figure[inner] = fields.index(named.first());
        else
            for (int i = 0; i < named.size() && i <= levels; ++i)
                figure[i] = fields.index(named.at(i));
        figureFields << figure;
    }
    QList<int> keys;
    QList<FillText> headers, footers;
    for (const ReportGroup& g : report.groups) {
        keys << fields.index(g.key);
        headers << FillText(g.header, fields);
        footers << FillText(g.footer, fields);
    }
    // This field tells how many detail rows each summary row stands for.
    const int rowCount = fields.index(report.summaryRows);

    // The open groups: the summary row each began with and the figures added up in it so far; the grand total's
    // last.
    QList<const Row*> first(levels, nullptr);
    QList<QList<qint64>> sums(levels + 1, QList<qint64>(columns.size()));
    // A level's figures are its accumulated sums, replaced wherever the summary names a field for
    // that level.
    auto figures = [&](int level, const Row& row) {
        QList<qint64> shown = sums.at(level);
        for (int c = 0; c < columns.size(); ++c) {
            const int f = figureFields.at(c).at(level);
            if (f >= 0)
                shown[c] = wholeNumber(row.at(f));
        }
        return shown;
    };
    // A group's last line: without a line for each row, the innermost group is one line with its totals.
    auto close = [&](int level) {
        const Row& row = *first.at(level);
        // With details off, the innermost group is its single detail line. Otherwise it is its
        // footer, if the footer has text.
        if (level == inner && !report.details)
            result.lines.append(
                ReportLine{ReportLine::Detail, levels, QString(), totalCells(columns, figures(level, row), &row)});
        else if (!footers.at(level).isEmpty())
            result.lines.append(ReportLine{ReportLine::GroupFooter, level, footers.at(level).fill(row),
                                           totalCells(columns, figures(level, row), nullptr)});
    };
    const Row* firstOfAll = nullptr;
    for (const Row& row : read->rows) {
        // A summary row that stands for no detail rows opens no group and adds nothing.
        const int count = int(wholeNumber(row.at(rowCount)));
        if (count <= 0)
            continue;
        // With a line for each row there is one level, and each group is closed as soon as it is laid out.
        int change = 0;
        if (firstOfAll && !report.details) {
            // Only levels outside the innermost are compared. The innermost always closes, because
            // each summary row is its own innermost group.
            while (change < inner && row.at(keys.at(change)) == first.at(change)->at(keys.at(change)))
                ++change;
            for (int level = inner; level >= change; --level)
                close(level);
        }
        if (!firstOfAll)
            firstOfAll = &row;
        // This is where the group's lines start: its header if any, otherwise its first detail
        // line.
        const int firstLine = int(result.lines.size());
        for (int level = change; level < levels; ++level) {
            first[level] = &row;
            // The sums of levels this row opens start again from zero.
            sums[level].fill(0);
            if ((level < inner || report.details) && !headers.at(level).isEmpty())
                result.lines.append(ReportLine{ReportLine::GroupHeader, level, headers.at(level).fill(row), {}});
        }
        for (int c = 0; c < columns.size(); ++c) {
            const int f = figureFields.at(c).at(inner);
            // Each row's innermost figure is added to every level and to the grand total. For
            // example, rows giving 3 and 4 within one outer group give that group 7.
            const qint64 own = f < 0 ? 0 : wholeNumber(row.at(f));
            for (int level = 0; level <= levels; ++level)
                sums[level][c] += own;
        }
        if (report.details) {
            // The detail lines stay empty until the group's rows are read.
            result.lines.insert(result.lines.size(), count, ReportLine{ReportLine::Detail, 1, QString(), {}});
            close(inner);
            // Each group records its innermost key, its first line and its line count (header,
            // details and footer). readLines uses these to find and check the group.
            grouped->m_groups.append({row.at(keys.at(inner)), firstLine, int(result.lines.size()) - firstLine});
        }
        // rowCount adds up the detail rows the summary stands for, not the summary rows
        // themselves.
        result.rowCount += count;
    }
    // When no row has a positive count, the report is empty even if the summary had rows.
    if (!firstOfAll)
        return failed(outcome, ReportOutcome::Empty, QString());
    if (!report.details) {
        for (int level = inner; level >= 0; --level)
            close(level);
    }
    if (!report.grandTotal.isEmpty())
        result.lines.append(ReportLine{ReportLine::GrandTotal, -1, report.grandTotal,
                                       totalCells(columns, figures(levels, *firstOfAll), nullptr)});
    startResult(db, report, runAt, result);
    outcome.grouped = std::move(grouped);
    return outcome;
}

int GroupedReport::groupOfLine(int line) const
{
    const auto after =
        std::upper_bound(m_groups.begin(), m_groups.end(), line, [](int l, const Group& g) { return l < g.firstLine; });
    return qMax(0, int(after - m_groups.begin()) - 1);
}

bool GroupedReport::linesRead(int first, int last) const
{
    // The walk starts at the first line's group and goes on while groups begin at or before the
    // last line.
    for (int g = groupOfLine(first); g < m_groups.size() && m_groups.at(g).firstLine <= last; ++g) {
        if (!m_groups.at(g).read)
            return false;
    }
    return true;
}

bool GroupedReport::readLines(QSqlDatabase db, int first, int last)
{
    if (m_groups.isEmpty())
        return true;
    int from = groupOfLine(first);
    int to = groupOfLine(last);
    // The range is trimmed to its first and last unread groups. Groups between them that are
    // already read are read again.
    while (from <= to && m_groups.at(from).read)
        ++from;
    while (to >= from && m_groups.at(to).read)
        --to;
    if (from > to)
        return true;

    QVariantList bound = m_bound;
    // The rows query takes the main query's values, followed by the keys of the first and last
    // group of the range.
    bound << m_groups.at(from).key << m_groups.at(to).key;
    QSqlRecord record;
    QList<Row> rows;
    QString error;
    if (!readAllRows(db, groupRowsQuery(m_report), bound, record, rows, error))
        return false;
    const Fields fields(record);
    if (!missingField(fields, m_report.referencedFields()).isEmpty())
        return false;

    // The groups' lines from their rows must be those of the summary, but for the details.
    ReportTemplate groupsOnly = m_report;
    // Without a grand total, the lines laid out correspond one for one to the groups' lines in the
    // summary.
    groupsOnly.grandTotal.clear();
    ReportResult read;
    Layout(groupsOnly, fields, read).run(rows);
    const int start = m_groups.at(from).firstLine;
    // The count runs from the first group's first line to the end of the last group's lines.
    const int count = m_groups.at(to).firstLine + m_groups.at(to).lineCount - start;
    if (read.lines.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        const ReportLine& now = read.lines.at(i);
        const ReportLine& laid = m_result.lines.at(start + i);
        // The lines from the rows must match the summary's lines in number, kind and level, and in
        // text and cells for all but detail lines. Otherwise nothing is replaced and the call
        // fails.
        if (now.kind != laid.kind || now.level != laid.level ||
            (now.kind != ReportLine::Detail && (now.text != laid.text || now.cells != laid.cells)))
            return false;
    }
    // Only detail lines are replaced. Headers and footers stay as the summary laid them out.
    for (int i = 0; i < count; ++i) {
        if (read.lines.at(i).kind == ReportLine::Detail)
            m_result.lines[start + i] = std::move(read.lines[i]);
    }
    // A group is marked read only after its lines are in place, so a failed call leaves it unread.
    for (int g = from; g <= to; ++g)
        m_groups[g].read = true;
    return true;
}

ReportOutcome GroupedReport::runWhole(QSqlDatabase db) const
{
    // The whole report runs again with the same template, parameter texts and run time, reading
    // every row.
    return runReport(db, m_report, m_parameterFields, m_runAt);
}

ReportOutcome GroupedReport::runSummaryAgain(QSqlDatabase db) const
{
    return runReportSummary(db, m_report, m_parameterFields, m_runAt);
}

} // namespace trevo
