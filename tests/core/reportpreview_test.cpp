// The report preview window: moving between pages and zooming.
#include "core/widgets/ReportPageView.h"
#include "core/widgets/ReportPages.h"
#include "core/widgets/ReportPreview.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

using namespace trevo;

namespace {

// A report of plain detail lines, long enough for several pages.
ReportResult longReport()
{
    ReportResult result;
    result.company = QStringLiteral("Varnel");
    result.title = QStringLiteral("Users");
    result.captions = {QStringLiteral("Name"), QStringLiteral("Hours")};
    // One width per caption, in the same order as captions and alignRight.
    result.widths = {3000, 1500};
    result.alignRight = {false, true};
    // 200 lines, so the report spans several pages and the navigation rows have room to move.
    for (int i = 1; i <= 200; ++i) {
        ReportLine line;
        line.cells = {QStringLiteral("User %1").arg(i), QString::number(i)};
        result.lines << line;
    }
    result.rowCount = 200;
    return result;
}

// The preview shown at a fixed size, so that the fitting zooms have a view to fit.
struct ShownPreview
{
    // Declared before `preview` so it exists as its parent. As its parent, it deletes the preview
    // when the struct goes out of scope.
    QWidget owner;
    ReportPreview* preview = new ReportPreview(longReport(), QStringLiteral("User Information Report"), &owner);

    ShownPreview()
    {
        preview->resize(900, 700);
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
    }
    // Actions are found by object name, as the data rows list them.
    void trigger(const QString& action) { preview->findChild<QAction*>(action)->trigger(); }
    ReportPageView* view() const { return preview->findChild<ReportPageView*>(QStringLiteral("preview")); }
    QString pageText() const { return preview->findChild<QLabel*>(QStringLiteral("pageLabel"))->text(); }
};

} // namespace

class ReportPreviewTest : public QObject
{
    Q_OBJECT
private slots:
    void navigation_data();
    void navigation();
    void zoom_data();
    void zoom();
};

void ReportPreviewTest::navigation_data()
{
    // The page reached, counted from the last page when negative (-1 is the last).
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("page");
    QTest::newRow("opens on the first page") << QStringList{} << 1;
    QTest::newRow("next") << QStringList{"actionNext", "actionNext"} << 3;
    QTest::newRow("previous on the first stays") << QStringList{"actionPrevious"} << 1;
    QTest::newRow("last") << QStringList{"actionLast"} << -1;
    QTest::newRow("next on the last stays") << QStringList{"actionLast", "actionNext"} << -1;
    QTest::newRow("previous from the last") << QStringList{"actionLast", "actionPrevious"} << -2;
    QTest::newRow("first from the last") << QStringList{"actionLast", "actionFirst"} << 1;
}

void ReportPreviewTest::navigation()
{
    QFETCH(QStringList, actions);
    QFETCH(int, page);
    ShownPreview shown;
    // The window's page count must match that of the same report paged by ReportPages at the
    // default page size.
    const int pages = shown.preview->pageCount();
    QCOMPARE(pages, ReportPages(longReport(), ReportPages::defaultPagePoints(false)).pageCount());
    // At least 4 pages, so pages 3, last-1 and last are each reached and differ from the first.
    QVERIFY(pages >= 4);
    for (const QString& action : actions)
        shown.trigger(action);
    // Negative rows count from the end. For example, with 5 pages, -1 gives 5 and -2 gives 4.
    const int expected = page > 0 ? page : pages + 1 + page;
    QCOMPARE(shown.preview->currentPage(), expected);
    QCOMPARE(shown.pageText(), QStringLiteral("Page %1 of %2").arg(expected).arg(pages));
}

void ReportPreviewTest::zoom_data()
{
    // The zoom against the page width's: 0 the same, 1 larger, -1 smaller.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("againstWidth");
    // The window opens in FitToWidth, which is the mode captured as `width` below.
    QTest::newRow("opens fitting the width") << QStringList{} << int(ReportPageView::FitToWidth) << 0;
    QTest::newRow("whole page") << QStringList{"actionFitPage"} << int(ReportPageView::FitInView) << -1;
    QTest::newRow("zoom in") << QStringList{"actionZoomIn", "actionZoomIn"} << int(ReportPageView::CustomZoom)
                             << 1;
    QTest::newRow("zoom out") << QStringList{"actionZoomOut"} << int(ReportPageView::CustomZoom) << -1;
    QTest::newRow("fit width after zooming")
        << QStringList{"actionZoomIn", "actionFitPage", "actionFitWidth"} << int(ReportPageView::FitToWidth) << 0;
    // One step in from the whole page still stays below the width fit.
    QTest::newRow("zoom in from the whole page")
        << QStringList{"actionFitPage", "actionZoomIn"} << int(ReportPageView::CustomZoom) << -1;
}

void ReportPreviewTest::zoom()
{
    QFETCH(QStringList, actions);
    QFETCH(int, mode);
    QFETCH(int, againstWidth);
    ShownPreview shown;
    // Captured before any action, while the window still fits the width.
    const qreal width = shown.view()->zoomFactor();
    QVERIFY(width > 0);
    for (const QString& action : actions)
        shown.trigger(action);
    QCOMPARE(int(shown.view()->zoomMode()), mode);
    const qreal factor = shown.view()->zoomFactor();
    // Fitting the width again must give exactly the first factor, not just one close to it.
    if (againstWidth == 0)
        QCOMPARE(factor, width);
    else
        QCOMPARE(factor > width, againstWidth > 0);
    // Zooming keeps the page the user was on.
    QCOMPARE(shown.preview->currentPage(), 1);
}

QTEST_MAIN(ReportPreviewTest)
#include "reportpreview_test.moc"
