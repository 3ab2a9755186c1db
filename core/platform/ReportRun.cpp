#include "ReportRun.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trevo {

namespace {

using Row = QList<QVariant>;

QString stripBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QDate toDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QTime toTime(const QVariant& value)
{
    if (value.typeId() == QMetaType::QTime || value.typeId() == QMetaType::QDateTime)
        return value.toTime();
    const QString text = value.toString().trimmed();
    return QTime::fromString(text.right(8), QStringLiteral("HH:mm:ss"));
}

bool isTrue(const QVariant& value)
{
    if (value.isNull())
        return false;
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
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch match = digits.match(value.toString());
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// A value as plain text: dates as reports write them, everything else without surrounding blanks.
QString plainText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return reportDate(value.toDate());
    return value.toString().trimmed();
}

class Binder
{
public:
    explicit Binder(const QSqlRecord& record)
    {
        for (int i = 0; i < record.count(); ++i)
            m_index.insert(record.fieldName(i).toLower(), i);
    }

    bool has(const QString& field) const { return m_index.contains(field.toLower()); }
    int index(const QString& field) const { return field.isEmpty() ? -1 : m_index.value(field.toLower(), -1); }
    static QVariant at(const Row& row, int index) { return index < 0 ? QVariant() : row.at(index); }

    // {field} references replaced by the row's values.
    QString fill(const QString& text, const Row& row) const
    {
        static const QRegularExpression pattern(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
        QString result;
        qsizetype copied = 0;
        for (auto it = pattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            result += text.mid(copied, m.capturedStart() - copied) + plainText(at(row, index(m.captured(1))));
            copied = m.capturedEnd();
        }
        return result + text.mid(copied);
    }

    QString key(const QStringList& fields, const Row& row) const
    {
        QStringList parts;
        for (const QString& f : fields)
            parts << plainText(at(row, index(f)));
        return parts.join(QChar(0x1f));
    }

private:
    QHash<QString, int> m_index;
};

struct Accumulator
{
    qint64 sum = 0;
    qint64 count = 0;
    QSet<QString> distinct;
    QSet<QString> seen; // oncePer keys already counted
};

class Layout
{
public:
    Layout(const ReportTemplate& report, const Binder& binder, ReportResult& result)
        : m_report(report), m_binder(binder), m_result(result)
    {
    }

    void run(const QList<Row>& rows)
    {
        const int levels = int(m_report.groups.size());
        const bool summary = !m_report.details && levels > 0;
        QStringList current;
        m_levelAcc.resize(levels);
        m_firstRow.resize(levels);
        m_grandAcc = newAccumulators();
        QList<QString> lastOnce(m_report.columns.size());

        for (const Row& row : rows) {
            QStringList keys;
            for (const ReportGroup& g : m_report.groups)
                keys << plainText(Binder::at(row, m_binder.index(g.key)));
            int change = 0;
            if (!current.isEmpty()) {
                while (change < levels && keys.at(change) == current.at(change))
                    ++change;
                for (int level = levels - 1; level >= change; --level)
                    close(level, summary);
            }
            for (int level = change; level < levels; ++level) {
                m_firstRow[level] = row;
                m_levelAcc[level] = newAccumulators();
                const ReportGroup& g = m_report.groups.at(level);
                if (!(summary && level == levels - 1) && !g.header.isEmpty())
                    emitLine(ReportLine::GroupHeader, level, m_binder.fill(g.header, row), {});
            }
            current = keys;

            for (int level = 0; level < levels; ++level)
                add(m_levelAcc[level], row);
            add(m_grandAcc, row);

            if (!summary) {
                QStringList cells;
                for (int c = 0; c < m_report.columns.size(); ++c) {
                    const ReportColumn& column = m_report.columns.at(c);
                    if (!column.oncePer.isEmpty()) {
                        const QString key = m_binder.key(column.oncePer, row);
                        if (key == lastOnce.at(c)) {
                            cells << QString();
                            continue;
                        }
                        lastOnce[c] = key;
                    }
                    cells << cell(column, row);
                }
                emitLine(ReportLine::Detail, levels, QString(), cells);
            }
        }
        if (!current.isEmpty()) {
            for (int level = levels - 1; level >= 0; --level)
                close(level, summary);
        }
        if (!m_report.grandTotal.isEmpty())
            emitLine(ReportLine::GrandTotal, -1, m_report.grandTotal, totals(m_grandAcc, nullptr));
    }

private:
    QList<Accumulator> newAccumulators() const { return QList<Accumulator>(m_report.columns.size()); }

    QVariant value(const Row& row, const QString& field) const { return Binder::at(row, m_binder.index(field)); }

    bool marked(const ReportColumn& column, const Row& row) const
    {
        return !column.markField.isEmpty() && isTrue(value(row, column.markField));
    }

    QString cell(const ReportColumn& column, const Row& row) const
    {
        if (marked(column, row))
            return column.markText;
        if (!column.text.isEmpty())
            return m_binder.fill(column.text, row);
        const QVariant v = value(row, column.field);
        const QString& format = column.format;
        if (format == QLatin1String("duration")) {
            const QVariant minutes = value(row, column.minutesField);
            if (v.isNull() && minutes.isNull())
                return QString();
            return reportDuration(wholeNumber(v) * 60 + wholeNumber(minutes));
        }
        if (v.isNull())
            return QString();
        if (format == QLatin1String("date")) {
            const QDate date = toDate(v);
            return date.isValid() ? reportDate(date) : QString();
        }
        if (format == QLatin1String("time")) {
            const QTime time = toTime(v);
            return time.isValid() ? QLocale::c().toString(time, QStringLiteral("h:mm AP")) : QString();
        }
        if (format == QLatin1String("number"))
            return QString::number(v.toLongLong());
        return plainText(v);
    }

    void add(QList<Accumulator>& accumulators, const Row& row) const
    {
        for (int c = 0; c < m_report.columns.size(); ++c) {
            const ReportColumn& column = m_report.columns.at(c);
            const ReportTotal& total = column.total;
            if (total.kind == ReportTotal::None || marked(column, row))
                continue;
            Accumulator& acc = accumulators[c];
            if (!total.oncePer.isEmpty()) {
                const QString key = m_binder.key(total.oncePer, row);
                if (acc.seen.contains(key))
                    continue;
                acc.seen.insert(key);
            }
            const QVariant v = value(row, total.field);
            switch (total.kind) {
            case ReportTotal::Sum:
                if (column.format == QLatin1String("duration"))
                    acc.sum += wholeNumber(v) * 60 + wholeNumber(value(row, total.minutesField));
                else if (column.format == QLatin1String("hours"))
                    acc.sum += leadingNumber(v);
                else
                    acc.sum += wholeNumber(v);
                break;
            case ReportTotal::Count:
                if (!plainText(v).isEmpty())
                    ++acc.count;
                break;
            case ReportTotal::CountDistinct:
                if (!plainText(v).isEmpty())
                    acc.distinct.insert(plainText(v));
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
        for (int c = 0; c < m_report.columns.size(); ++c) {
            const ReportColumn& column = m_report.columns.at(c);
            const Accumulator& acc = accumulators.at(c);
            QString figure;
            switch (column.total.kind) {
            case ReportTotal::None:
                cells << (firstRow ? cell(column, *firstRow) : QString());
                continue;
            case ReportTotal::Sum:
                if (column.format == QLatin1String("duration"))
                    figure = reportDuration(acc.sum);
                else if (column.format == QLatin1String("hours"))
                    figure = reportDuration(acc.sum * 60);
                else
                    figure = QString::number(acc.sum);
                break;
            case ReportTotal::Count:
                figure = QString::number(acc.count);
                break;
            case ReportTotal::CountDistinct:
                figure = QString::number(acc.distinct.size());
                break;
            }
            cells << (column.total.label.isEmpty() ? figure : column.total.label.arg(figure));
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
        const ReportGroup& g = m_report.groups.at(level);
        if (!g.footer.isEmpty())
            emitLine(ReportLine::GroupFooter, level, m_binder.fill(g.footer, first),
                     totals(m_levelAcc.at(level), nullptr));
    }

    void emitLine(ReportLine::Kind kind, int level, const QString& text, const QStringList& cells)
    {
        m_result.lines.append(ReportLine{kind, level, text, cells});
    }

    const ReportTemplate& m_report;
    const Binder& m_binder;
    ReportResult& m_result;
    QList<QList<Accumulator>> m_levelAcc;
    QList<Accumulator> m_grandAcc;
    QList<Row> m_firstRow;
};

} // namespace

QString reportDate(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString reportDuration(qint64 minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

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
    field.name = stripBlanks(text.left(first));
    field.value = stripBlanks(text.mid(first + 1, last - first - 1));
    const QString flag = stripBlanks(text.mid(last + 1));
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
                outcome.result.parameters.append({parameter.caption, reportDate(date)});
        } else {
            values.insert(parameter.name, text);
            if (!parameter.caption.isEmpty() && !parameter.isFixed())
                outcome.result.parameters.append({parameter.caption, text});
        }
    }

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(positionalQuery(report.query)))
        return fail(ReportOutcome::QueryFailed, query.lastError().text());
    for (const QString& name : queryPlaceholders(report.query))
        query.addBindValue(values.value(report.parameter(name)->name));
    if (!query.exec())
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

    const Binder binder(record);
    for (const QString& field : report.referencedFields()) {
        if (!binder.has(field))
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
    Layout(report, binder, result).run(rows);
    return outcome;
}

} // namespace trevo
