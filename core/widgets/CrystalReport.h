#pragma once

#include "core/platform/ActiveWhileAlive.h"

#include "core/widgets/ReportPreview.h"
#include "core/platform/ReportRun.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace trevo {

// The report control that lies on a report dialog, one per report template. A run sets, in this order, the
// connection text, the template file, the parameter texts by index, calls the preparation, sets the destination
// and then the action 1, which runs the report: the template's query is read through the connection and the
// filled report shows in a preview window (destination 0) or goes to the printer after the print dialog
// (destination 1). A missing or damaged template, a failing query or an empty report is told in a message box;
// the dialog stays as it was.
class CrystalReport : public QObject
{
    Q_OBJECT
public:
    explicit CrystalReport(QWidget* owner);

    // Stored with the instance when the dialog is built.
    void setReportTitle(const QString& title) { m_title = title; } // the preview window's caption
    void setStoredFileName(const QString& fileName) { m_storedFileName = fileName; }
    QString storedFileName() const { return m_storedFileName; }

    // Set by each run.
    void setConnection(const QString& connectionText) { m_connection = connectionText; }
    QString connection() const { return m_connection; }
    void setTemplateFile(const QString& path) { m_templateFile = path; }
    QString templateFile() const { return m_templateFile; }
    void setParameterField(int index, const QString& text) { m_parameterFields.insert(index, text); }
    const QMap<int, QString>& parameterFields() const { return m_parameterFields; }
    // Preparation: the next run reads the database afresh (nothing is kept between runs anyway).
    void prepare() { m_lastResult.reset(); }
    void setDestination(int destination) { m_destination = destination; }
    int destination() const { return m_destination; }
    // 1 runs the report; any other value does nothing.
    void setAction(int action);

    // What the last run produced, when it got as far as a filled report.
    const std::optional<ReportResult>& lastResult() const { return m_lastResult; }
    ReportPreview* lastPreview() const { return m_preview; }

private:
    void run();
    void showPreview(ReportPreview* preview);
    void fail(const QString& text, bool information = false);

    QWidget* m_owner;
    QString m_title;
    QString m_storedFileName;
    QString m_connection;
    QString m_templateFile;
    QMap<int, QString> m_parameterFields;
    int m_destination = 0;
    std::optional<ReportResult> m_lastResult;
    QPointer<ReportPreview> m_preview;
};

// While one lives, report runs show no preview and print nothing: each filled report is recorded instead.
// Failures still show their message boxes (record those with a MessageRecorder).
struct ReportRunRecord
{
    QString title;
    QString connection;
    QString templateFile;
    QMap<int, QString> parameterFields;
    int destination = 0;
    ReportResult result;
    int pages = 0;
};

class ReportRecorder : public ActiveWhileAlive<ReportRecorder>
{
public:
    QList<ReportRunRecord> runs;
    // Set: the recorder also shows the preview windows (screenshots, preview tests).
    bool showPreview = false;
};

} // namespace trevo
