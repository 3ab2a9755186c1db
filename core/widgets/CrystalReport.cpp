/*
 * run drives one report. It loads the template, finds the connection's data source, reads the data
 * once through readReport, and sends the result to a preview window, the printer or an active
 * ReportRecorder. Each failure along the way is told once in a message box owned by m_owner and
 * ends the run. m_lastResult holds the last full result and is cleared as each run starts;
 * m_preview points at the last preview shown.
 */
#include "core/widgets/CrystalReport.h"

#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/platform/ReportTemplate.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ReportPages.h"
#include "core/widgets/ReportPreview.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace trevo {

namespace {
// The server's time for the page header; nothing when the clock cannot be read.
std::optional<QDateTime> serverTime()
{
    DataAccess clock;
    return clock.readServerTime();
}

} // namespace

CrystalReport::CrystalReport(QWidget* owner) : QObject(owner), m_owner(owner) {}

void CrystalReport::setAction(int action)
{
    // Only action 1 starts a run; every other value is ignored.
    if (action == 1)
        run();
}

void CrystalReport::fail(const QString& text, bool information)
{
    messageBox(text, MsgButtons::Ok, information ? MsgIcon::Information : MsgIcon::Critical, kTitle, m_owner);
}

void CrystalReport::run()
{
    // The result is cleared first, so a run that fails leaves no result of an earlier run behind.
    m_lastResult.reset();
    const QString fileName = QFileInfo(m_templateFile).fileName();
    const TemplateLoad load = loadReportTemplate(m_templateFile);
    if (load.status == TemplateLoad::Missing) {
        fail(QStringLiteral("The report cannot be shown: its template \"%1\" is missing from the program's folder.")
                 .arg(fileName));
        return;
    }
    if (load.status == TemplateLoad::Broken) {
        fail(QStringLiteral("The report cannot be shown: its template \"%1\" is damaged (%2).")
                 .arg(fileName, load.detail));
        return;
    }
    const QString dataSource = dataSourceOf(m_connection);
    if (dataSource.isEmpty()) {
        fail(QStringLiteral("The report cannot be shown: it has no connection to the database."));
        return;
    }

    // A preview of a report read by groups reads only the pages shown; printing and recorded runs read it whole.
    const bool byGroups = load.report.readsByGroups() && m_destination != 1 && !ReportRecorder::active();
    const std::optional<QDateTime> ranAt = serverTime();
    // Whatever the watch catches during the read is added as the cause of the busy message.
    const FailureWatch watch;
    ReportOutcome outcome;
    // The outcome is filled only inside the callback; when the read cannot be opened, it is not
    // looked at.
    const bool opened = readReport(dataSource, [&](QSqlDatabase db) {
        outcome = byGroups ? runReportSummary(db, load.report, m_parameterFields, ranAt)
                           : runReport(db, load.report, m_parameterFields, ranAt);
        return true;
    });
    if (!opened) {
        fail(withCause(kReportBusy, watch.failure()));
        return;
    }
    switch (outcome.status) {
    case ReportOutcome::Done:
        break;
    case ReportOutcome::BadParameters:
        fail(QStringLiteral("The report cannot be shown: %1.").arg(outcome.detail));
        return;
    case ReportOutcome::BrokenTemplate:
        fail(QStringLiteral("The report cannot be shown: its template \"%1\" is damaged (%2).")
                 .arg(fileName, outcome.detail));
        return;
    case ReportOutcome::QueryFailed:
        // The query's own error goes only to the log; the user sees the busy message with its
        // cause.
        qWarning("report %s: %s", qPrintable(fileName), qPrintable(outcome.detail));
        fail(withCause(kReportBusy, watch.failure()));
        return;
    case ReportOutcome::Empty:
        // The second argument makes an empty report an information message, not an error.
        fail(QStringLiteral("There is nothing to show in this report for the chosen options."), true);
        return;
    }
    // A grouped outcome opens a preview that reads its pages from the data source as they are
    // shown; m_lastResult stays empty in that case.
    if (outcome.grouped) {
        showPreview(new ReportPreview(outcome.grouped, dataSource, m_title, m_owner));
        return;
    }
    m_lastResult = outcome.result;

    if (ReportRecorder* recorder = ReportRecorder::active()) {
        const ReportPages pages(*m_lastResult, ReportPages::defaultPagePoints(m_lastResult->landscape));
        recorder->runs.append(ReportRunRecord{m_title, m_connection, m_templateFile, m_parameterFields, m_destination,
                                              *m_lastResult, pages.pageCount()});
        // A recorder without showPreview ends the run here, so nothing is printed or shown.
        if (!recorder->showPreview)
            return;
    }
    // Destination 1 prints through the print dialog and opens no preview.
    if (m_destination == 1) {
        ReportPreview::printWithDialog(*m_lastResult, m_owner);
        return;
    }
    showPreview(new ReportPreview(*m_lastResult, m_title, m_owner));
}

void CrystalReport::showPreview(ReportPreview* preview)
{
    // Each run overwrites m_preview; this code does not close earlier previews.
    m_preview = preview;
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
}

} // namespace trevo
