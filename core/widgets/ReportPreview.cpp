/*
 * A main window that lays a report out on the pages the printer would print and paints them in a
 * page view, with page navigation, zoom, printing and saving to PDF. It holds either a filled
 * result or a grouped report whose detail lines are read from the data source only as each page is
 * painted. When a page cannot be read, a database that did not answer sets m_readRefused and shows
 * a notice until the user moves on. Otherwise the rows are taken to have changed: the summary is
 * run again, up to three times in a row, and then the report is run whole. Printing and saving
 * first read every line, or run the report whole, and m_runningWhole stops page reads while a
 * rerun waits or after a whole run failed.
 */
#include "core/widgets/ReportPreview.h"
#include "ui_ReportPreview.h"

#include "core/Database.h"
#include "core/platform/BusyWhileWaiting.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ReportPageView.h"
#include "core/widgets/ReportPages.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QStandardPaths>
#include <QTimer>

namespace trevo {

// Opens the shared connection under a busy indicator and runs `read` only when it opened; the
// connection is closed either way, and the result is true only when both the open and `read`
// succeed.
bool readReport(const QString& dataSource, const std::function<bool(QSqlDatabase)>& read)
{
    const BusyWhileWaiting busy;
    QSqlDatabase db = openSharedDatabase(dataSource);
    const bool done = db.isOpen() && read(db);
    closeConnection(db);
    return done;
}

namespace {
// The preview lays out m_printer's paint rect, so the preview window and printWithDialog set the
// same orientation and the same 15 mm margins on every side.
void usePaper(QPrinter& printer, const ReportResult& result)
{
    printer.setPageOrientation(result.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}
} // namespace

ReportPreview::ReportPreview(ReportResult result, const QString& windowTitle, QWidget* owner)
    : QMainWindow(owner), m_ui(std::make_unique<Ui::ReportPreview>()), m_result(std::move(result)),
      m_printer(QPrinter::HighResolution)
{
    setUp(windowTitle);
}

// No result is filled here; shown() and the pages rest on the grouped report, whose lines are read
// from dataSource while pages are painted.
ReportPreview::ReportPreview(std::shared_ptr<GroupedReport> grouped, const QString& dataSource,
                             const QString& windowTitle, QWidget* owner)
    : QMainWindow(owner), m_ui(std::make_unique<Ui::ReportPreview>()), m_grouped(std::move(grouped)),
      m_dataSource(dataSource), m_printer(QPrinter::HighResolution)
{
    setUp(windowTitle);
}

void ReportPreview::setUp(const QString& windowTitle)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(windowTitle);
    // The paper must be set before layOut reads m_printer's page layout at the end of setUp.
    usePaper(m_printer, shown());

    m_preview = new ReportPageView(m_ui->centralwidget);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_ui->previewLayout->addWidget(m_preview);
    connect(m_preview, &ReportPageView::previewChanged, this, &ReportPreview::showPageNumber);
    // A page the database did not give is read again once the user moves through the report.
    connect(m_preview, &ReportPageView::previewChanged, this, [this] { m_readRefused = false; });

    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    m_ui->toolBar->insertWidget(m_ui->actionNext, m_pageLabel);

    m_preview->setZoomMode(ReportPageView::FitToWidth);
    layOut();
}

// The pages as the printer would print them.
void ReportPreview::layOut()
{
    const QPageLayout paper = m_printer.pageLayout();
    // A new layout after a rerun keeps the user's page; the page is set again only when it is
    // beyond the first.
    const int current = m_preview->currentPage();
    m_pages = std::make_unique<ReportPages>(shown(), paper.paintRectPoints().size());
    m_preview->setPages(m_pages->pageCount(), paper.fullRectPoints().size(), paper.paintRectPoints(),
                        [this](QPainter& painter, int page, double scale) {
                            // Each page reads its lines just before it is painted, so a grouped
                            // report reads only the pages the user looks at.
                            readPage(page);
                            m_pages->paintPage(painter, page, scale);
                            paintUnread(painter, page, scale);
                        });
    if (current > 1)
        m_preview->setCurrentPage(current);
    showPageNumber();
}

// Does nothing for a filled result, while a rerun waits, or after a refused read until the user
// moves. Otherwise it reads the span from the page's first to its last line index, and a
// successful read clears the count of summaries run in a row.
void ReportPreview::readPage(int page)
{
    if (!m_grouped || m_runningWhole || m_readRefused)
        return;
    const QList<int> lines = m_pages->pageLines(page);
    if (lines.isEmpty() || m_grouped->linesRead(lines.first(), lines.last()))
        return;
    // The watch tells a database that did not answer apart from a read that failed because the
    // rows no longer match the summary.
    const FailureWatch watch;
    if (readReport(m_dataSource,
                   [&](QSqlDatabase db) { return m_grouped->readLines(db, lines.first(), lines.last()); })) {
        m_summaryRuns = 0;
        return;
    }
    if (watch.failed()) {
        // The database did not answer: running the report whole would only wait again. Not while the view paints.
        m_readRefused = true;
        const DatabaseFailure failure = watch.failure();
        QTimer::singleShot(0, this, [this, failure] { tellUnreadable(kReportPageBusy, failure); });
        return;
    }
    // The rows changed since the summary. Not while the view paints: the pages are laid out anew.
    m_runningWhole = true;
    QTimer::singleShot(0, this, [this] { runSummaryAgain(); });
}

// The pages of the data as they are now, from a new summary; a report whose data change between every summary and
// its page is run whole once instead.
void ReportPreview::runSummaryAgain()
{
    // The count is cleared only when a page read succeeds, so the fourth summary in a row without
    // one, where 4 > 3, runs the report whole instead.
    constexpr int kSummaryRuns = 3;
    if (++m_summaryRuns > kSummaryRuns) {
        runWhole();
        return;
    }
    const FailureWatch watch;
    ReportOutcome outcome;
    const bool opened = readReport(m_dataSource, [&](QSqlDatabase db) {
        outcome = m_grouped->runSummaryAgain(db);
        return true;
    });
    if (!opened || (outcome.status == ReportOutcome::QueryFailed && watch.failed())) {
        // The database did not answer: running the report whole would only wait again. The pages keep what was
        // read, those not read say so, and the summary is read again once the user moves through the report.
        --m_summaryRuns;
        m_runningWhole = false;
        m_readRefused = true;
        // The repaint lets paintUnread put its notice over the pages not yet read.
        m_preview->viewport()->update();
        tellUnreadable(kReportPageBusy, watch.failure());
        return;
    }
    if (outcome.status != ReportOutcome::Done || !outcome.grouped) {
        runWhole(); // it tells an empty report or a failed query
        return;
    }
    // The new summary can change the number of lines, so the pages are laid out anew from it.
    m_grouped = std::move(outcome.grouped);
    m_runningWhole = false;
    layOut();
}

// A page whose lines could not be read says so over its empty lines.
void ReportPreview::paintUnread(QPainter& painter, int page, double scale) const
{
    if (!m_grouped || !m_readRefused)
        return;
    const QList<int> lines = m_pages->pageLines(page);
    if (lines.isEmpty() || m_grouped->linesRead(lines.first(), lines.last()))
        return;
    // The box is in points on the paint rect and then scaled to device units: on a rect 500 points
    // wide it starts at x 75 and is 350 wide, 40% down the page and 60 points high.
    const QRectF paper = m_printer.pageLayout().paintRectPoints();
    const QRectF box(paper.width() * 0.15, paper.height() * 0.4, paper.width() * 0.7, 60);
    const QRectF shown(box.x() * scale, box.y() * scale, box.width() * scale, box.height() * scale);
    painter.save();
    painter.fillRect(shown, QColor(255, 248, 220));
    painter.setPen(QPen(QColor(160, 120, 0), 1.5 * scale));
    painter.drawRect(shown);
    QFont type;
    type.setPointSizeF(10);
    painter.setFont(type);
    painter.setPen(Qt::black);
    // The text is inset 8 points at the sides and 4 points at the top and bottom, and wraps within
    // the box.
    painter.drawText(shown.adjusted(8 * scale, 4 * scale, -8 * scale, -4 * scale),
                     int(Qt::AlignCenter | Qt::TextWordWrap),
                     QStringLiteral("The lines of this page could not be read from the database. Move to the page "
                                    "again to read them."));
    painter.restore();
}

void ReportPreview::tellUnreadable(const QString& text, const DatabaseFailure& failure)
{
    messageBox(withCause(text, failure), MsgButtons::Ok, MsgIcon::Critical, kTitle, this);
}

// On success the filled result replaces the grouped report, which is dropped, so no further page
// is read and printing needs no reads. On failure m_runningWhole stays true and stops page reads;
// an empty report gets an information message and any other failure the database cause. Returns
// true only on success.
bool ReportPreview::runWhole()
{
    const FailureWatch watch;
    ReportOutcome outcome;
    const bool opened = readReport(m_dataSource, [&](QSqlDatabase db) {
        outcome = m_grouped->runWhole(db);
        return true;
    });
    if (!opened || outcome.status != ReportOutcome::Done) {
        // The pages keep what was read; no further page is read.
        m_runningWhole = true;
        if (opened && outcome.status == ReportOutcome::Empty)
            messageBox(QStringLiteral("There is nothing to show in this report for the chosen options."),
                       MsgButtons::Ok, MsgIcon::Information, kTitle, this);
        else
            tellUnreadable(kReportBusy, watch.failure());
        return false;
    }
    m_result = std::move(outcome.result);
    m_grouped.reset();
    m_runningWhole = false;
    layOut();
    return true;
}

// A filled result is already complete. A grouped report reads every line not yet read; a failure
// that is not the database's means the rows changed, and the report is run whole. Returns whether
// printing or saving may go on.
bool ReportPreview::readAll()
{
    if (!m_grouped)
        return true;
    const FailureWatch watch;
    if (readReport(m_dataSource, [this](QSqlDatabase db) { return m_grouped->readAll(db); }))
        return true;
    if (watch.failed()) {
        tellUnreadable(kReportBusy, watch.failure());
        return false;
    }
    return runWhole();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return m_preview->pageCount();
}

int ReportPreview::currentPage() const
{
    return m_preview->currentPage();
}

void ReportPreview::showPageNumber()
{
    m_pageLabel->setText(QStringLiteral("Page %1 of %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void ReportPreview::on_actionFirst_triggered()
{
    m_preview->setCurrentPage(1);
    showPageNumber();
}

void ReportPreview::on_actionPrevious_triggered()
{
    m_preview->setCurrentPage(qMax(1, m_preview->currentPage() - 1));
    showPageNumber();
}

void ReportPreview::on_actionNext_triggered()
{
    m_preview->setCurrentPage(qMin(m_preview->pageCount(), m_preview->currentPage() + 1));
    showPageNumber();
}

void ReportPreview::on_actionLast_triggered()
{
    m_preview->setCurrentPage(m_preview->pageCount());
    showPageNumber();
}

void ReportPreview::on_actionZoomIn_triggered()
{
    m_preview->zoomIn();
}

void ReportPreview::on_actionZoomOut_triggered()
{
    m_preview->zoomOut();
}

void ReportPreview::on_actionFitWidth_triggered()
{
    m_preview->fitToWidth();
}

void ReportPreview::on_actionFitPage_triggered()
{
    m_preview->fitInView();
}

// The report is laid out again for the page the user chose in the dialog. Returns false when the
// dialog is cancelled or when painting fails, and only the failure shows a message.
bool ReportPreview::printWithDialog(const ReportResult& result, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    usePaper(printer, result);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!ReportPages::paint(result, &printer)) {
        messageBox(QStringLiteral("The report could not be printed. Please check the printer."), MsgButtons::Ok,
                   MsgIcon::Critical, kTitle, parent);
        return false;
    }
    return true;
}

void ReportPreview::on_actionPrint_triggered()
{
    // Every line is read before the dialog opens, so no printed page is left empty.
    if (readAll())
        printWithDialog(shown(), this);
}

namespace {
// The function-local static keeps the folder for the program's run, shared by every preview
// window.
QString& lastPdfFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString ReportPreview::suggestedPdfPath() const
{
    // The folder last saved to, else the user's documents (when there is such a folder), else his home: never the
    // program's folder, where a user cannot or should not write.
    QString folder = lastPdfFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // Slashes in the title become hyphens, so "Sales 1/2" gives "Sales 1-2.pdf" rather than a
    // subfolder; a title that is empty after trimming gives "Report.pdf".
    QString name = shown().title.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.isEmpty())
        name = QStringLiteral("Report");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void ReportPreview::on_actionSavePdf_triggered()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"), suggestedPdfPath(),
                                                      QStringLiteral("PDF files (*.pdf)"));
    // A cancelled dialog gives an empty path.
    if (path.isEmpty())
        return;
    // Lines are read only after a path is chosen, so a cancel reads nothing from the database.
    if (!readAll())
        return;
    if (!saveReportPdf(shown(), path)) {
        messageBox(QStringLiteral("The PDF file \"%1\" could not be written.").arg(QDir::toNativeSeparators(path)),
                   MsgButtons::Ok, MsgIcon::Critical, kTitle, this);
        return;
    }
    // The folder is remembered only after the file was written.
    lastPdfFolder() = QFileInfo(path).absolutePath();
}

void ReportPreview::on_actionClose_triggered()
{
    close();
}

} // namespace trevo
