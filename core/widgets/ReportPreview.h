#pragma once

#include "core/DatabaseFailure.h"
#include "core/platform/ReportRun.h"

#include <QMainWindow>
#include <QPrinter>

#include <functional>
#include <memory>

namespace Ui {
class ReportPreview;
}
class QLabel;
class QPainter;

namespace trevo {

class ReportPageView;
class ReportPages;

// What the report windows say when the database cannot be read for a report (the cause follows on a line of its
// own), and for a page of a report read by groups.
inline const QString kReportBusy =
    QStringLiteral("This report cannot be prepared at this time (database may be locked by another user or "
                   "overloaded). Please try later");
inline const QString kReportPageBusy =
    QStringLiteral("This page of the report cannot be read at this time (database may be locked by another user or "
                   "overloaded). Please try later");

// Runs `read` on a connection of its own to the data source, with the busy cursor while another program's lock keeps
// them waiting; false when the database cannot be opened or `read` fails.
bool readReport(const QString& dataSource, const std::function<bool(QSqlDatabase)>& read);

// The preview window of a report: its pages one under the other (laid out at once, painted as they come into view),
// page navigation, zoom, Print (through the print dialog) and Save as PDF. A window of its own, owned by the dialog
// that ran the report.
class ReportPreview : public QMainWindow
{
    Q_OBJECT
public:
    ReportPreview(ReportResult result, const QString& windowTitle, QWidget* owner);
    // A report read by groups: the rows of a page are read through the data source when the page comes into view;
    // printing and Save as PDF read the rest first. Should the rows have changed since the summary, the summary is
    // read again and the pages laid out anew (the report is run whole when the data keep changing). Should the database
    // not answer, the user is told and the page says that its lines are missing; they are read when the user moves
    // through the report again.
    ReportPreview(std::shared_ptr<GroupedReport> grouped, const QString& dataSource, const QString& windowTitle,
                  QWidget* owner);
    ~ReportPreview() override;

    int pageCount() const;
    int currentPage() const; // from 1
    // The report shown; of a report read by groups, the lines of the pages not yet shown are still empty.
    const ReportResult& result() const { return shown(); }
    const ReportPages& pages() const { return *m_pages; }

    // Where Save as PDF proposes to write: the report's name in the folder last saved to, else in the user's
    // documents folder, else in his home.
    QString suggestedPdfPath() const;

    // Print dialog, then the printer; false when the user cancels.
    static bool printWithDialog(const ReportResult& result, QWidget* parent);

private slots:
    void on_actionFirst_triggered();
    void on_actionPrevious_triggered();
    void on_actionNext_triggered();
    void on_actionLast_triggered();
    void on_actionZoomIn_triggered();
    void on_actionZoomOut_triggered();
    void on_actionFitWidth_triggered();
    void on_actionFitPage_triggered();
    void on_actionPrint_triggered();
    void on_actionSavePdf_triggered();
    void on_actionClose_triggered();

private:
    void setUp(const QString& windowTitle);
    void layOut();
    void showPageNumber();
    const ReportResult& shown() const { return m_grouped ? m_grouped->result() : m_result; }
    void readPage(int page);
    void paintUnread(QPainter& painter, int page, double scale) const;
    // Reads every line; false (with a message) when the report cannot be read.
    bool readAll();
    bool runWhole();
    void runSummaryAgain();
    void tellUnreadable(const QString& text, const DatabaseFailure& failure);

    std::unique_ptr<Ui::ReportPreview> m_ui;
    ReportResult m_result;
    std::shared_ptr<GroupedReport> m_grouped;
    QString m_dataSource;
    bool m_runningWhole = false; // or the whole run failed: no page is read any more
    bool m_readRefused = false;  // the database did not answer: no page is read until the user moves
    int m_summaryRuns = 0;       // summaries read again since a page's rows last matched
    QPrinter m_printer;
    std::unique_ptr<ReportPages> m_pages;
    ReportPageView* m_preview;
    QLabel* m_pageLabel;
};

} // namespace trevo
