#include "core/platform/ReportRun.h"

#include "core/Database.h"
#include "core/InputRules.h"
#include "core/TimeText.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <string>
#include <unordered_set>

namespace trevo {

namespace {

using Row = QList<QVariant>;

// Digits at `at` of a text, -1 when they are not all digits.
int digits(const QString& text, qsizetype at, int count)
{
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
    const qsizetype at = text.size() - 8;
    if (text.at(at + 2) != QLatin1Char(':') || text.at(at + 5) != QLatin1Char(':'))
        return QTime();
    return QTime(digits(text, at, 2), digits(text, at + 3, 2), digits(text, at + 6, 2));
}

bool isBlank(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

bool isTrue(const QVariant& value)
{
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
    bool number = false;
    const qlonglong n = value.toString().trimmed().toLongLong(&number);
    if (number)
        return n != 0;
    return value.toBool();
}

qint64 wholeNumber(const QVariant& value)
{
    return value.isNull() ? 0 : value.toLongLong();
}

// The leading whole number of a text such as " 2 hrs".
qint64 leadingNumber(const QVariant& value)
{
    const QString text = value.toString();
    qsizetype i = 0;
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
        for (int i = 0; i < record.count(); ++i)
            m_index.insert(record.fieldName(i).toLower(), i);
    }
    bool has(const QString& field) const { return m_index.contains(field.toLower()); }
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
    return index < 0 ? QVariant() : row.at(index);
}

// A text with {field} references, taken apart once.
class FillText
{
public:
    FillText() = default;
    FillText(const QString& text, const Fields& fields)
    {
        static const QRegularExpression pattern(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
        qsizetype copied = 0;
        for (auto it = pattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            m_parts.append({text.mid(copied, m.capturedStart() - copied), fields.index(m.captured(1))});
            copied = m.capturedEnd();
        }
        m_parts.append({text.mid(copied), -1});
    }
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
        if (const QString* mark = marked(row))
            return *mark;
        if (!def->text.isEmpty())
            return text.fill(row);
        const QVariant v = at(row, field);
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
            const qint64 hours = leadingNumber(v);
            return hours == 0 ? QString()
                              : QString::number(hours) + (hours == 1 ? QLatin1String(" hr") : QLatin1String(" hrs"));
        }
        case Format::Date: {
            const QDate date = toDate(v);
            return date.isValid() ? dateText(date) : QString();
        }
        case Format::Time: {
            const QTime time = toTime(v);
            return time.isValid() ? shortTimeText(time) : QString();
        }
        case Format::Number:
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
    qint64 sum = 0;
    qint64 count = 0;
    std::unordered_set<std::string> distinct;
};

// Whether two rows hold the same values in these fields.
bool sameValues(const Row& a, const Row& b, const QList<int>& fields)
{
    for (int f : fields) {
        if (at(a, f) != at(b, f))
            return false;
    }
    return true;
}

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
        const bool summary = !m_report.details && levels > 0;
        QList<QVariant> current;
        m_levelAcc.resize(levels);
        m_firstRow.resize(levels);
        m_grandAcc = newAccumulators();
        const Row* previous = nullptr;
        QList<bool> repeats(m_columns.size());

        for (const Row& row : rows) {
            int change = 0;
            if (!current.isEmpty()) {
                while (change < levels && at(row, m_keys.at(change)) == current.at(change))
                    ++change;
                for (int level = levels - 1; level >= change; --level)
                    close(level, summary);
            }
            for (int level = change; level < levels; ++level) {
                m_firstRow[level] = row;
                m_levelAcc[level] = newAccumulators();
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
            for (int level = 0; level < levels; ++level)
                add(m_levelAcc[level], row, level >= change ? QList<bool>(m_columns.size()) : repeats);
            add(m_grandAcc, row, repeats);

            if (!summary) {
                QStringList cells;
                cells.reserve(m_columns.size());
                for (int c = 0; c < m_columns.size(); ++c) {
                    const Column& column = m_columns.at(c);
                    if (!column.oncePer.isEmpty() && previous && sameValues(row, *previous, column.oncePer))
                        cells << QString();
                    else
                        cells << column.cell(row);
                }
                emitLine(ReportLine::Detail, levels, QString(), cells);
            }
            previous = &row;
        }
        if (!current.isEmpty()) {
            for (int level = levels - 1; level >= 0; --level)
                close(level, summary);
        }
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
            if (kind == ReportTotal::None || column.marked(row))
                continue;
            if (column.totalWhen >= 0 && !isTrue(row.at(column.totalWhen)))
                continue;
            Accumulator& acc = accumulators[c];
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
                if (!v.isNull() && !isBlank(v.toString()))
                    ++acc.count;
                break;
            case ReportTotal::CountDistinct:
                if (!v.isNull()) {
                    if (v.typeId() == QMetaType::QDate ? !v.toDate().isValid() : isBlank(v.toString()))
                        break;
                    std::string key;
                    appendDistinctKey(key, v);
                    // With `oncePer` a value counts once for each combination of those fields (a day of each employee).
                    for (int f : column.totalOncePer) {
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
        QStringList cells;
        for (int c = 0; c < m_columns.size(); ++c) {
            const Column& column = m_columns.at(c);
            const Accumulator& acc = accumulators.at(c);
            QString figure;
            switch (column.def->total.kind) {
            case ReportTotal::None:
                cells << (firstRow ? column.cell(*firstRow) : QString());
                continue;
            case ReportTotal::Sum:
                if (column.format == Format::Duration)
                    figure = sumText(0, acc.sum);
                else if (column.format == Format::Hours)
                    figure = sumText(0, acc.sum * 60);
                else
                    figure = QString::number(acc.sum);
                break;
            case ReportTotal::Count:
                figure = QString::number(acc.count);
                break;
            case ReportTotal::CountDistinct:
                figure = QString::number(qulonglong(acc.distinct.size()));
                break;
            }
            cells << (column.def->total.label.isEmpty() ? figure : column.def->total.label.arg(figure));
        }
        return cells;
    }

    void close(int level, bool summary)
    {
        const Row& first = m_firstRow.at(level);
        if (summary && level == m_report.groups.size() - 1) {
            emitLine(ReportLine::Detail, level + 1, QString(), totals(m_levelAcc.at(level), &first));
            return;
        }
        if (!m_footers.at(level).isEmpty())
            emitLine(ReportLine::GroupFooter, level, m_footers.at(level).fill(first),
                     totals(m_levelAcc.at(level), nullptr));
    }

    void emitLine(ReportLine::Kind kind, int level, const QString& text, const QStringList& cells)
    {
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
    if (first < 0 || last == first)
        return std::nullopt;
    ParameterField field;
    field.name = trimBlanks(text.left(first));
    field.value = trimBlanks(text.mid(first + 1, last - first - 1));
    const QString flag = trimBlanks(text.mid(last + 1));
    if (flag.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        field.flag = true;
    else if (flag.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (field.name.isEmpty())
        return std::nullopt;
    return field;
}

ReportOutcome runReport(QSqlDatabase db, const ReportTemplate& report, const QMap<int, QString>& parameterFields,
                        const std::optional<QDateTime>& runAt)
{
    ReportOutcome outcome;
    auto fail = [&outcome](ReportOutcome::Status status, const QString& detail) {
        outcome.status = status;
        outcome.detail = detail;
        return outcome;
    };

    // The values, by parameter name.
    QHash<QString, QString> given;
    for (const QString& text : parameterFields) {
        const std::optional<ParameterField> field = parseParameterField(text);
        if (!field)
            return fail(ReportOutcome::BadParameters,
                        QStringLiteral("the parameter text \"%1\" cannot be read").arg(text));
        const ReportParameter* parameter = report.parameter(field->name);
        if (!parameter || parameter->isFixed())
            return fail(ReportOutcome::BadParameters,
                        QStringLiteral("the report has no parameter \"%1\"").arg(field->name));
        if (field->flag)
            given.insert(parameter->name, field->value);
    }
    QHash<QString, QVariant> values;
    for (const ReportParameter& parameter : report.parameters) {
        const QString text = parameter.isFixed() ? parameter.fixedValue : given.value(parameter.name);
        if (!parameter.isFixed() && !given.contains(parameter.name))
            return fail(ReportOutcome::BadParameters,
                        QStringLiteral("no value was given for \"%1\"").arg(parameter.name));
        if (parameter.type == QLatin1String("date")) {
            const QDate date = parameter.isFixed() ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd"))
                                                   : QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
            if (!date.isValid())
                return fail(ReportOutcome::BadParameters,
                            QStringLiteral("\"%1\" is not a date of the form mm/dd/yyyy").arg(text));
            values.insert(parameter.name, date);
            if (!parameter.caption.isEmpty())
                outcome.result.parameters.append({parameter.caption, dateText(date)});
        } else {
            values.insert(parameter.name, text);
            if (!parameter.caption.isEmpty() && !parameter.isFixed())
                outcome.result.parameters.append({parameter.caption, text});
        }
    }

    QSqlQuery query(db);
    query.setForwardOnly(true);
    QVariantList bound;
    for (const QString& name : queryPlaceholders(report.query))
        bound.append(values.value(report.parameter(name)->name));
    if (!execBound(query, positionalQuery(report.query), bound))
        return fail(ReportOutcome::QueryFailed, query.lastError().text());

    const QSqlRecord record = query.record();
    QList<Row> rows;
    const int fieldCount = record.count();
    while (query.next()) {
        Row row;
        row.reserve(fieldCount);
        for (int i = 0; i < fieldCount; ++i)
            row.append(query.value(i));
        rows.append(std::move(row));
    }
    if (query.lastError().isValid())
        return fail(ReportOutcome::QueryFailed, query.lastError().text());
    query.finish();

    const Fields fields(record);
    for (const QString& field : report.referencedFields()) {
        if (!fields.has(field))
            return fail(ReportOutcome::BrokenTemplate, QStringLiteral("the query gives no field \"%1\"").arg(field));
    }
    if (rows.isEmpty())
        return fail(ReportOutcome::Empty, QString());

    ReportResult& result = outcome.result;
    result.title = report.title;
    result.landscape = report.landscape;
    result.runAt = runAt;
    result.rowCount = int(rows.size());
    for (const ReportColumn& column : report.columns) {
        result.captions << column.caption;
        result.widths << column.width;
        result.alignRight << column.alignRight;
    }
    {
        QSqlQuery company(db);
        if (company.exec(QStringLiteral("select CompanyName from Company")) && company.next())
            result.company = company.value(0).toString().trimmed();
    }
    Layout(report, fields, result).run(rows);
    return outcome;
}

} // namespace trevo
