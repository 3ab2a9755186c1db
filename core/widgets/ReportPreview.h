#pragma once

#include "core/platform/ReportRun.h"

#include <QMainWindow>
#include <QPrinter>

#include <memory>

namespace Ui {
class ReportPreview;
}
class QLabel;

namespace trevo {

class ReportPageView;
class ReportPages;

// The preview window of a report: its pages one under the other (laid out at once, painted as they come into view),
// page navigation, zoom, Print (through the print dialog) and Save as PDF. A window of its own, owned by the dialog
// that ran the report.
class ReportPreview : public QMainWindow
{
    Q_OBJECT
public:
    ReportPreview(ReportResult result, const QString& windowTitle, QWidget* owner);
    ~ReportPreview() override;

    int pageCount() const;
    int currentPage() const; // from 1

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
    void showPageNumber();

    std::unique_ptr<Ui::ReportPreview> m_ui;
    ReportResult m_result;
    QPrinter m_printer;
    std::unique_ptr<ReportPages> m_pages;
    ReportPageView* m_preview;
    QLabel* m_pageLabel;
};

} // namespace trevo
