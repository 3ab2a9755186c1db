#include "core/widgets/ReportPreview.h"
#include "ui_ReportPreview.h"

#include "core/widgets/MessageBox.h"
#include "core/widgets/ReportPageView.h"
#include "core/widgets/ReportPages.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPrintDialog>
#include <QStandardPaths>

namespace trevo {

namespace {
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
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(windowTitle);
    usePaper(m_printer, m_result);

    // The pages as the printer would print them.
    const QPageLayout paper = m_printer.pageLayout();
    m_pages = std::make_unique<ReportPages>(m_result, paper.paintRectPoints().size());
    m_preview = new ReportPageView(m_ui->centralwidget);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_ui->previewLayout->addWidget(m_preview);
    connect(m_preview, &ReportPageView::previewChanged, this, &ReportPreview::showPageNumber);

    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    m_ui->toolBar->insertWidget(m_ui->actionNext, m_pageLabel);

    m_preview->setZoomMode(ReportPageView::FitToWidth);
    m_preview->setPages(m_pages->pageCount(), paper.fullRectPoints().size(), paper.paintRectPoints(),
                        [this](QPainter& painter, int page, double scale) { m_pages->paintPage(painter, page, scale); });
    showPageNumber();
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
    printWithDialog(m_result, this);
}

namespace {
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
    QString name = m_result.title.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.isEmpty())
        name = QStringLiteral("Report");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void ReportPreview::on_actionSavePdf_triggered()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"), suggestedPdfPath(),
                                                      QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!saveReportPdf(m_result, path)) {
        messageBox(QStringLiteral("The PDF file \"%1\" could not be written.").arg(QDir::toNativeSeparators(path)),
                   MsgButtons::Ok, MsgIcon::Critical, kTitle, this);
        return;
    }
    lastPdfFolder() = QFileInfo(path).absolutePath();
}

void ReportPreview::on_actionClose_triggered()
{
    close();
}

} // namespace trevo
