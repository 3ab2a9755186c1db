/*
 * Turns a report template's JSON into a ReportTemplate, checks it, and supplies the query helpers
 * that work on its named placeholders. loadReportTemplate tells a missing file from an unreadable
 * one and hands the bytes to parseReportTemplate. That function reads parameters, groups, columns
 * and the optional summary through one Reader, which keeps only the first error while the reading
 * goes on. byGroupsProblem then checks whether a summary can stand in for the whole query. Last,
 * both queries are checked for stray "?" and for placeholders that no parameter declares.
 */
#include "core/platform/ReportTemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace trevo {

namespace {

// The formats a column may name; a column that names none has already become "text" when it is
// checked against this list.
const QStringList kFormats = {QStringLiteral("text"), QStringLiteral("number"),   QStringLiteral("date"),
                              QStringLiteral("time"), QStringLiteral("duration"), QStringLiteral("hours")};

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Walks the query, outside quoted text, calling `onPlaceholder` for each :Name with its position and length.
template <class F> void forEachPlaceholder(const QString& query, F onPlaceholder)
{
    // Null outside quoted text; inside, it holds the opening quote, and only that same character
    // ends the quote, so a ' inside "..." is plain text.
    QChar quote;
    for (qsizetype i = 0; i < query.size(); ++i) {
        const QChar c = query.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        // A ':' that no letter or '_' follows, such as one in "a : b", is skipped, and so is a
        // bare ':' at the end of the query.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(':') && i + 1 < query.size() && isNameStart(query.at(i + 1))) {
            // In "d >= :From and", the ':' sits at i and end stops at the blank after "From", so
            // the callback gets (i, 5, "From").
            qsizetype end = i + 1;
            while (end < query.size() && isNameChar(query.at(end)))
                ++end;
            onPlaceholder(i, end - i, query.mid(i + 1, end - i - 1));
            // Resumes after the name, since the loop's ++i brings i to end.
            i = end - 1;
        }
    }
}

// A value that is not an array gives an empty list; an entry that is not a string becomes an empty
// string.
QStringList stringList(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& v : value.toArray())
        list << v.toString();
    return list;
}

// The {field} references of a text.
QStringList references(const QString& text)
{
    // Only plain names match, so "{a b}" is no reference; the names keep their order and repeats,
    // so "{a}{a}" gives two.
    static const QRegularExpression pattern(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QStringList names;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// Only the first error is kept; after a failure, reads go on and still return texts or empty
// strings, so the template is filled as far as it goes.
struct Reader
{
    QString error;

    QString text(const QJsonObject& object, const char* key, bool required, const QString& where)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        // A missing key and a JSON null are both treated as absent; only a required key makes that
        // an error.
        if (value.isUndefined() || value.isNull()) {
            if (required && error.isEmpty())
                error = QStringLiteral("%1 has no \"%2\"").arg(where, QLatin1String(key));
            return QString();
        }
        // A number or object in place of a text is an error even for an optional key, and it reads
        // as empty.
        if (!value.isString()) {
            if (error.isEmpty())
                error = QStringLiteral("\"%2\" of %1 is not a text").arg(where, QLatin1String(key));
            return QString();
        }
        return value.toString();
    }
};

// Whether a total's figures add up across the groups of levels 0 to `level`: a value counted once per combination
// of fields is counted again in the next group only when those fields hold every key that tells the groups apart.
bool addsUpAcross(const ReportTotal& total, const QList<ReportGroup>& groups, int level)
{
    // Plain sums and counts without oncePer add up across groups.
    if (total.kind != ReportTotal::CountDistinct && total.oncePer.isEmpty())
        return true;
    // Each key from the outermost group down to `level` must be among oncePer, compared without
    // regard to case. With groups [dept, person] and oncePer [person], level 1 fails on dept, so
    // the figures do not add up.
    for (int l = 0; l <= level; ++l) {
        if (!total.oncePer.contains(groups.at(l).key, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// Why a template with a summary cannot be read by groups; empty when it can. A group's lines then come from its
// own rows alone (or, without a line for each row, from the summary alone), and a figure that no field of the
// summary gives is the sum of the figures of the groups inside.
QString byGroupsProblem(const ReportTemplate& t)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // With no groups there is nothing for the summary to describe. With details, the group rows
    // come from groupRowsQuery, which ranges over the first key only.
    if (t.groups.isEmpty() || (t.details && t.groups.size() != 1))
        return QStringLiteral("a summary needs a group level, and only one when there is a line for each row");
    for (const ReportGroup& g : t.groups) {
        // The key is put into groupRowsQuery as "q.<key>", so it must be a bare name.
        if (!name.match(g.key).hasMatch())
            return QStringLiteral("the group key \"%1\" is not a plain field name").arg(g.key);
    }
    const QString key = t.groups.first().key;
    const int levels = int(t.groups.size());
    for (const ReportColumn& c : t.columns) {
        // With details, a value shown once must restart in each group, since each group's rows are
        // read apart from the others.
        if (t.details && !c.oncePer.isEmpty() && !c.oncePer.contains(key, Qt::CaseInsensitive))
            return QStringLiteral("column \"%1\" shows values once across groups, which a summary cannot")
                .arg(c.caption);
        if (c.total.kind == ReportTotal::None)
            continue;
        const QStringList& figures = c.total.summaryFields;
        if (figures.isEmpty())
            return QStringLiteral("column \"%1\"'s total names no summary field").arg(c.caption);
        // One field is allowed only when figures add up through every level.
        if (figures.size() == 1 && !addsUpAcross(c.total, t.groups, levels - 1))
            return QStringLiteral("column \"%1\" counts across groups: its summary needs a field for each group "
                                  "level and the grand total")
                .arg(c.caption);
        // With two group levels a column names either 1 field or 3: one per level plus the grand
        // total.
        if (figures.size() != 1 && figures.size() != levels + 1)
            return QStringLiteral("column \"%1\"'s summary names %2 fields: one, or one for each group level and "
                                  "the grand total")
                .arg(c.caption)
                .arg(figures.size());
    }
    return QString();
}

} // namespace

// The first parameter whose name matches without regard to case; the pointer points into
// `parameters` and stays valid only while that list is unchanged.
const ReportParameter* ReportTemplate::parameter(const QString& name) const
{
    for (const ReportParameter& p : parameters) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

// Empty names are skipped and repeats are dropped with case taken into account, so "Id" and "id"
// both stay; the order is that of first mention.
QStringList ReportTemplate::referencedFields() const
{
    QStringList fields;
    auto add = [&fields](const QString& f) {
        if (!f.isEmpty() && !fields.contains(f))
            fields << f;
    };
    for (const ReportGroup& g : groups) {
        add(g.key);
        for (const QString& f : references(g.header) + references(g.footer))
            add(f);
    }
    for (const ReportColumn& c : columns) {
        // The total's `when` field is listed too, because rows are tested on it.
        for (const QString& f :
             QStringList{c.field, c.minutesField, c.total.field, c.total.minutesField, c.total.when} + c.oncePer +
                 c.total.oncePer + references(c.text))
            add(f);
        for (const ReportMark& m : c.marks)
            add(m.field);
    }
    return fields;
}

QStringList ReportTemplate::summaryFieldsNeeded() const
{
    // Begins with the row-count field; empty names and repeats are removed at the end rather than
    // one at a time.
    QStringList fields{summaryRows};
    for (const ReportGroup& g : groups)
        fields << g.key << references(g.header) << references(g.footer);
    for (const ReportColumn& c : columns) {
        fields << c.total.summaryFields;
        // Without a line for each row, a column without a total shows the group's first row.
        if (!details && c.total.kind == ReportTotal::None) {
            fields << c.field << c.minutesField << references(c.text);
            for (const ReportMark& m : c.marks)
                fields << m.field;
        }
    }
    fields.removeAll(QString());
    fields.removeDuplicates();
    return fields;
}

QStringList queryPlaceholders(const QString& query)
{
    QStringList names;
    forEachPlaceholder(query, [&names](qsizetype, qsizetype, const QString& name) { names << name; });
    return names;
}

// "d >= :From and d < :To" gives "d >= ? and d < ?"; `copied` marks where the text after the last
// placeholder begins.
QString positionalQuery(const QString& query)
{
    QString result;
    qsizetype copied = 0;
    // The text between the placeholders is copied unchanged, quoted parts included.
    forEachPlaceholder(query, [&](qsizetype at, qsizetype length, const QString&) {
        result += query.mid(copied, at - copied) + QLatin1Char('?');
        copied = at + length;
    });
    return result + query.mid(copied);
}

QString groupRowsQuery(const ReportTemplate& report)
{
    // Values bind in order: the query's own placeholders first, then the low and high key. With no
    // groups, value(0) gives a default group, whose key is empty.
    return QStringLiteral("select * from (%1) q where q.%2 between ? and ?")
        .arg(positionalQuery(report.query), report.groups.value(0).key);
}

TemplateLoad loadReportTemplate(const QString& path)
{
    TemplateLoad load;
    QFile file(path);
    // Checked before open, so a path that is absent or is a directory gives Missing with no
    // detail.
    if (!QFileInfo(path).isFile()) {
        load.status = TemplateLoad::Missing;
        return load;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        load.status = TemplateLoad::Broken;
        load.detail = file.errorString();
        return load;
    }
    // The file's own status and detail come from the parse.
    return parseReportTemplate(file.readAll());
}

TemplateLoad parseReportTemplate(const QByteArray& json)
{
    TemplateLoad load;
    // Broken stays the status until every check has passed.
    load.status = TemplateLoad::Broken;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        load.detail =
            QStringLiteral("not valid JSON (%1 at offset %2)").arg(parseError.errorString()).arg(parseError.offset);
        return load;
    }
    if (!document.isObject()) {
        load.detail = QStringLiteral("not a template object");
        return load;
    }
    const QJsonObject root = document.object();
    // The format text must match exactly; a missing "format" key reads as empty and fails here.
    if (root.value(QLatin1String("format")).toString() != QLatin1String("trevo-report 1")) {
        load.detail = QStringLiteral("not of the format \"trevo-report 1\"");
        return load;
    }

    Reader read;
    ReportTemplate& t = load.report;
    t.title = read.text(root, "title", true, QStringLiteral("the template"));
    t.query = read.text(root, "query", true, QStringLiteral("the template"));
    t.grandTotal = read.text(root, "grandTotal", false, QStringLiteral("the template"));
    t.landscape = root.value(QLatin1String("orientation")).toString() == QLatin1String("landscape");
    // A template without "details" has a line for each row.
    t.details = root.value(QLatin1String("details")).toBool(true);

    for (const QJsonValue& value : root.value(QLatin1String("parameters")).toArray()) {
        const QJsonObject o = value.toObject();
        ReportParameter p;
        p.name = read.text(o, "name", true, QStringLiteral("a parameter"));
        p.type = read.text(o, "type", true, QStringLiteral("parameter \"%1\"").arg(p.name));
        p.caption = read.text(o, "caption", false, QString());
        p.fixedValue = read.text(o, "value", false, QString());
        // The parameter is appended even on error, so later duplicate checks still see it.
        if (read.error.isEmpty() && p.type != QLatin1String("text") && p.type != QLatin1String("date"))
            read.error = QStringLiteral("parameter \"%1\" has the unknown type \"%2\"").arg(p.name, p.type);
        // The check runs before the append, so parameter() finds only earlier declarations.
        if (read.error.isEmpty() && t.parameter(p.name))
            read.error = QStringLiteral("parameter \"%1\" is declared twice").arg(p.name);
        t.parameters << p;
    }

    for (const QJsonValue& value : root.value(QLatin1String("groups")).toArray()) {
        const QJsonObject o = value.toObject();
        ReportGroup g;
        g.key = read.text(o, "key", true, QStringLiteral("a group"));
        g.header = read.text(o, "header", false, QString());
        g.footer = read.text(o, "footer", false, QString());
        t.groups << g;
    }

    const QJsonArray columns = root.value(QLatin1String("columns")).toArray();
    // Checked before the columns are read, so this error wins over any error in a column.
    if (columns.isEmpty() && read.error.isEmpty())
        read.error = QStringLiteral("the template has no columns");
    for (const QJsonValue& value : columns) {
        const QJsonObject o = value.toObject();
        ReportColumn c;
        c.caption = read.text(o, "caption", true, QStringLiteral("a column"));
        const QString where = QStringLiteral("column \"%1\"").arg(c.caption);
        c.field = read.text(o, "field", false, where);
        c.text = read.text(o, "text", false, where);
        c.minutesField = read.text(o, "minutes", false, where);
        c.format = read.text(o, "format", false, where);
        if (c.format.isEmpty())
            c.format = QStringLiteral("text");
        const QJsonValue marks = o.value(QLatin1String("mark"));
        // "mark" may be one object or a list of them; any other value gives no marks.
        const QJsonArray markList = marks.isArray()    ? marks.toArray()
                                    : marks.isObject() ? QJsonArray{marks}
                                                       : QJsonArray();
        for (const QJsonValue& entry : markList) {
            const QJsonObject mark = entry.toObject();
            c.marks.append({read.text(mark, "field", true, where + QStringLiteral("'s mark")),
                            read.text(mark, "text", false, where)});
        }
        c.oncePer = stringList(o.value(QLatin1String("oncePer")));
        // A missing or non-numeric width becomes 1; an explicit 0 or a negative width is rejected
        // at the width check below.
        c.width = o.value(QLatin1String("width")).toDouble(1);
        c.alignRight = o.value(QLatin1String("align")).toString() == QLatin1String("right");
        if (o.contains(QLatin1String("total"))) {
            const QJsonObject total = o.value(QLatin1String("total")).toObject();
            const QString kind = read.text(total, "kind", true, where + QStringLiteral("'s total"));
            if (kind == QLatin1String("sum"))
                c.total.kind = ReportTotal::Sum;
            else if (kind == QLatin1String("count"))
                c.total.kind = ReportTotal::Count;
            else if (kind == QLatin1String("countDistinct"))
                c.total.kind = ReportTotal::CountDistinct;
            else if (read.error.isEmpty())
                read.error = QStringLiteral("%1 has the unknown total \"%2\"").arg(where, kind);
            c.total.field = read.text(total, "field", false, where);
            c.total.minutesField = read.text(total, "minutes", false, where);
            // Without a total field, the column's field and minutes are both taken, which replaces
            // any minutes the total named itself.
            if (c.total.field.isEmpty()) {
                c.total.field = c.field;
                c.total.minutesField = c.minutesField;
            }
            c.total.oncePer = stringList(total.value(QLatin1String("oncePer")));
            c.total.when = read.text(total, "when", false, where);
            c.total.label = read.text(total, "label", false, where);
            const QJsonValue figures = total.value(QLatin1String("summary"));
            c.total.summaryFields = figures.isArray()    ? stringList(figures)
                                    : figures.isString() ? QStringList{figures.toString()}
                                                         : QStringList();
            // A total may name no field only when it is a sum of minutes alone.
            if (read.error.isEmpty() && c.total.field.isEmpty() &&
                (c.total.kind != ReportTotal::Sum || c.total.minutesField.isEmpty()))
                read.error = QStringLiteral("%1's total names no field").arg(where);
        }
        // A column must show something: a field, minutes, a text or a total.
        if (read.error.isEmpty() && c.field.isEmpty() && c.minutesField.isEmpty() && c.text.isEmpty() &&
            c.total.kind == ReportTotal::None)
            read.error = QStringLiteral("%1 names no field").arg(where);
        if (read.error.isEmpty() && !kFormats.contains(c.format))
            read.error = QStringLiteral("%1 has the unknown format \"%2\"").arg(where, c.format);
        // A duration column whose only source is its total fails here, although it passed the
        // check above.
        if (read.error.isEmpty() && c.format == QLatin1String("duration") && c.text.isEmpty() &&
            c.minutesField.isEmpty() && c.field.isEmpty())
            read.error = QStringLiteral("%1 is a duration without hours or minutes").arg(where);
        if (read.error.isEmpty() && c.width <= 0)
            read.error = QStringLiteral("%1 has no width").arg(where);
        t.columns << c;
    }

    if (root.contains(QLatin1String("summary"))) {
        const QJsonObject summary = root.value(QLatin1String("summary")).toObject();
        t.summaryQuery = read.text(summary, "query", true, QStringLiteral("the summary"));
        t.summaryRows = read.text(summary, "rows", true, QStringLiteral("the summary"));
        // Runs only when nothing failed earlier, so its checks see a completely read layout.
        if (read.error.isEmpty())
            read.error = byGroupsProblem(t);
    }

    // A template without a summary has an empty summaryQuery, which holds no "?" and no
    // placeholders, so it passes.
    for (const QString& query : {t.query, t.summaryQuery}) {
        if (!read.error.isEmpty())
            break;
        // Any "?" counts, even one inside quoted text.
        if (query.contains(QLatin1Char('?')))
            read.error = QStringLiteral("the query has a \"?\"; parameters are named (:Name)");
        for (const QString& name : queryPlaceholders(query)) {
            // Names compare without regard to case, as parameter() does, so ":from" matches a
            // parameter "From".
            if (read.error.isEmpty() && !t.parameter(name))
                read.error = QStringLiteral("the query uses :%1, which is not declared").arg(name);
        }
    }
    // A broken load still carries whatever was read up to the failure.
    if (!read.error.isEmpty()) {
        load.detail = read.error;
        return load;
    }
    load.status = TemplateLoad::Loaded;
    return load;
}

} // namespace trevo
